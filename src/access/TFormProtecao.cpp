/*
 * Runs the login dialog: the typed name and password are looked up through qUsuario, and a match
 * records in the session that someone is logged in, the user's name and the access type before the
 * dialog is accepted. FormCreate first marks the session as not logged in, gives qUsuario its
 * statement and loads the logo. SpeedButton2Click guards against re-entry with m_processando and
 * shows a wait cursor around Autenticar; each wrong attempt counts toward kMaxAttempts. Every
 * ending runs done and then FormClose, which close the query and set m_encerrar unless an operator
 * got in. RunLogin reads that flag, the dialog result and the session flag.
 */
#include "TFormProtecao.h"

#include "ui/common/FormParts.h"

#include "CaixaAlta.h"
#include "Sessao.h"
#include "Usuarios.h"
#include "data/ModuleConnection.h"
#include "data/TLogon.h"
#include "site/Home.h"
#include "ui/common/Appearance.h"
#include "ui/common/Arredondador.h"
#include "ui/common/Mensagem.h"
#include "ui/common/MessageBoxes.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextStream>
#include <QVBoxLayout>

namespace acesso {

namespace {
const QString kAtencao = QStringLiteral("ATENÇÃO");

// Accepts both the main Return key and the keypad Enter.
bool isEnter(const QKeyEvent *key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }
} // namespace

TFormProtecao::TFormProtecao(QWidget *parent)
    : ui::Tela(QStringLiteral("Acesso ao sistema"), QString(), parent,
               {.titulo = QStringLiteral("LabelTitulo"), .fechar = {}, .corpo = QStringLiteral("Corpo"),
                .semFaixa = true}),
      qUsuario(data::moduleConnection())
{
    setObjectName(QStringLiteral("TFormProtecao"));
    resize(640, 360);

    Panel1 = new QFrame(body());
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Image2 = new QLabel(Panel1);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setAlignment(Qt::AlignCenter);
    Image2->setMinimumSize(220, 220);
    Image2->setAccessibleName(QStringLiteral("Logotipo"));

    Panel2 = new QFrame(body());
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Label5 = new QLabel(QStringLiteral("Acesso sistema"), Panel2);
    Label5->setObjectName(QStringLiteral("Label5"));
    QFont heading = Label5->font();
    heading.setPointSize(16);
    heading.setBold(true);
    Label5->setFont(heading);
    Label2 = new QLabel(QStringLiteral("Escolha o usuario e digite a senha Trevandoria"), Panel2);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    // Label3 and Label4 are filled in by captionedEdit, which is why the layout below can place
    // them.
    EditNome = ui::captionedEdit(Panel2, Label3, QStringLiteral("Label3"), QStringLiteral("👤 Usuário"),
                                 QStringLiteral("EditNome"));
    EditSenha = ui::captionedEdit(Panel2, Label4, QStringLiteral("Label4"), QStringLiteral("🔒 Senha"),
                                  QStringLiteral("EditSenha"));
    EditSenha->setEchoMode(QLineEdit::Password);
    makeUpperCaseEdit(EditNome, kTypedWidth);
    makeUpperCaseEdit(EditSenha, kTypedWidth);

    SpeedButton2 = new QPushButton(QStringLiteral("Entrar"), Panel2);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton1 = new QPushButton(QStringLiteral("Sair"), Panel2);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    for (QPushButton *b : {SpeedButton2, SpeedButton1}) {
        // Without auto-default, Enter in a box does not press a button through QDialog; the event
        // filter decides what Enter does.
        b->setAutoDefault(false);
        b->setAccessibleName(b->text());
        b->setMinimumHeight(32);
    }
    connect(SpeedButton2, &QPushButton::clicked, this, &TFormProtecao::SpeedButton2Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &TFormProtecao::SpeedButton1Click);

    auto *logo = new QVBoxLayout(Panel1);
    logo->setContentsMargins(15, 15, 15, 15);
    logo->addWidget(Image2);
    auto *fields = new QVBoxLayout(Panel2);
    fields->setContentsMargins(20, 15, 20, 15);
    fields->addWidget(Label5);
    fields->addWidget(Label2);
    fields->addSpacing(10);
    fields->addWidget(Label3);
    fields->addWidget(EditNome);
    fields->addWidget(Label4);
    fields->addWidget(EditSenha);
    fields->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(SpeedButton1);
    buttons->addStretch();
    buttons->addWidget(SpeedButton2);
    fields->addLayout(buttons);
    auto *outer = new QHBoxLayout(body());
    outer->setContentsMargins(4, 4, 4, 4);
    outer->setSpacing(10);
    outer->addWidget(Panel1, 1);
    outer->addWidget(Panel2, 1);

    // The screen sees every key first, whichever control has the focus.
    installEventFilter(this);
    // Only the widgets that exist at this point get the filter.
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);

    FormCreate();
}

void TFormProtecao::FormCreate()
{
    m_tentativas = 0;
    // Any close before a successful login leaves the session at "N".
    setLoggedIn(QStringLiteral("N"));
    setLoginUserName({});
    m_processando = false;
    // Gives qUsuario its statement before any Autenticar call uses it.
    SetLoginStatement(qUsuario);
    // Read once. mostrarLogo rescales this original on each resize, so repeated scaling never
    // compounds.
    m_logo = CarregarLogo(data::dataModule().home());
    mostrarLogo();
}

QPixmap TFormProtecao::CarregarLogo(const QString &home)
{
    // For a home of "/srv/loja", the file read is "/srv/loja/" followed by kLogoFileName.
    QFile file(home + u'/' + QLatin1String(site::kLogoFileName));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QTextStream in(&file);
    // Only the file's first line is used, trimmed, as the picture's path.
    const QString path = in.readLine().trimmed();
    if (path.isEmpty())
        return {};
    return QPixmap(path); // null when the picture is missing or unreadable
}

void TFormProtecao::mostrarLogo()
{
    if (m_logo.isNull()) {
        Image2->clear();
        return;
    }
    Image2->setPixmap(m_logo.scaled(Image2->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TFormProtecao::resizeEvent(QResizeEvent *event)
{
    ui::Tela::resizeEvent(event);
    mostrarLogo();
}

void TFormProtecao::FormShow()
{
    const ui::Appearance &colours = ui::appearance();
    // The two panels stand on the border colour.
    ui::setBackgroundColour(body(), colours.CorBorda);
    for (QFrame *panel : {Panel1, Panel2}) {
        ui::setBackgroundColour(panel, colours.CorFundo);
        ui::ArredondarPainel(panel, 25, true, 1, 0);
    }
    EditNome->selectAll();
    EditNome->setFocus();
}

bool TFormProtecao::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses are handled here; everything else goes to the base class.
    if (event->type() != QEvent::KeyPress)
        return ui::Tela::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() == Qt::Key_Escape) {
        // Escape from any control acts as "Sair".
        SpeedButton1->click();
        return true;
    }
    if (watched == EditNome && isEnter(key)) {
        EditSenha->setFocus();
        return true;
    }
    if (watched == EditSenha && isEnter(key)) {
        SpeedButton2->click();
        return true;
    }
    return ui::Tela::eventFilter(watched, event);
}

void TFormProtecao::SpeedButton2Click()
{
    // Message boxes run their own event loop, so a second click or Enter can arrive while a login
    // is still in progress.
    if (m_processando)
        return;
    if (EditNome->text().trimmed().isEmpty()) {
        ui::MostrarMensagem(kAtencao, QStringLiteral("Informe o nome do usuário. "), QStringLiteral("1"));
        EditNome->setFocus();
        return;
    }
    if (EditSenha->text().trimmed().isEmpty()) {
        ui::MostrarMensagem(kAtencao, QStringLiteral("nforme a senha. "), QStringLiteral("1"));
        EditSenha->setFocus();
        return;
    }

    m_processando = true;
    SpeedButton2->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool cursorRestored = false;
    // Runs at most once, so the single override pushed above is popped once. On success it runs
    // inside the try, and the call after the try does nothing.
    auto restoreCursor = [&] {
        if (!cursorRestored)
            QApplication::restoreOverrideCursor();
        cursorRestored = true;
    };
    try {
        const bool ok = Autenticar();
        // The operator reads the messages that follow with the normal pointer.
        restoreCursor();
        if (ok) {
            m_tentativas = 0;
            // accept() passes through done and FormClose; m_tentativas is back to 0.
            accept();
        } else {
            TentativaErrada();
        }
    } catch (const db::DbError &e) {
        restoreCursor();
        ui::MostrarMensagem(kAtencao, QStringLiteral("Erro ao entrar no sistema: ") + e.operatorMessage(),
                            QStringLiteral("1"));
    } catch (const std::exception &e) {
        restoreCursor();
        ui::MostrarMensagem(kAtencao, QStringLiteral("Erro ao entrar no sistema: ") + QString::fromLocal8Bit(e.what()),
                            QStringLiteral("1"));
    }
    restoreCursor();
    SpeedButton2->setEnabled(true);
    m_processando = false;
}

bool TFormProtecao::Autenticar()
{
    // False when no user matches the name and password.
    if (!OpenLoginUser(qUsuario, EditNome->text(), EditSenha->text()))
        return false;
    setLoggedIn(QStringLiteral("S"));
    setLoginUserName(qUsuario.field(QStringLiteral("NOME")).asString());
    setAccessType(qUsuario.field(QStringLiteral("SISTEMA")).asInteger());
    // Closed once the fields are read; FormClose closes it again on every ending.
    qUsuario.close();
    return true;
}

void TFormProtecao::TentativaErrada()
{
    ++m_tentativas;
    setLoggedIn(QStringLiteral("N"));
    EditSenha->clear();
    ui::warning(this, QStringLiteral("Usuário ou senha incorretos."));
    // With kMaxAttempts 4, attempts 1 to 3 return to the name box and the fourth closes the
    // dialog.
    if (m_tentativas < kMaxAttempts) {
        EditNome->setFocus();
        EditNome->selectAll();
        return;
    }
    QApplication::beep();
    ui::critical(this, QStringLiteral("Número de tentativas esgotado."));
    // The session flag is "N", so FormClose sets m_encerrar and RunLogin returns false.
    done(QDialog::Rejected);
}

void TFormProtecao::SpeedButton1Click()
{
    setLoggedIn(QStringLiteral("N"));
    done(QDialog::Rejected);
}

void TFormProtecao::done(int result)
{
    QDialog::done(result);
    // Runs after QDialog::done, so result() already holds the ending that FormClose checks.
    FormClose();
}

void TFormProtecao::FormClose()
{
    qUsuario.close();
    // An accepted dialog with the session at "S" is the only ending that keeps the program
    // running.
    if (loggedIn() != u"S" && result() != QDialog::Accepted)
        m_encerrar = true;
}

bool RunLogin(QWidget *parent)
{
    std::unique_ptr<TFormProtecao> form;
    try {
        // Construction throws DbError when there is no data module; the error is reported and the
        // login counts as failed.
        form = std::make_unique<TFormProtecao>(parent);
    } catch (const db::DbError &e) {
        ui::critical(parent, e.operatorMessage());
        return false;
    }
    form->exec();
    // exec()'s return value is not used. All three conditions must hold, so an accepted dialog
    // with the session still at "N" also ends the program.
    return !form->endRequested() && form->result() == QDialog::Accepted && loggedIn() == u"S";
}

} // namespace acesso
