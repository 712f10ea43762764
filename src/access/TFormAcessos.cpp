/*
 * A modal dialog asks for a user name and password and records whether they match a user with full
 * access. AskAuthorisation sets the shared authorisation result to "N", runs the dialog and reads
 * the result back. SpeedButton1Click walks the users opened by OpenUsersByName, comparing trimmed
 * upper-case text, and sets "S" only when the matched user's SISTEMA equals kFullAccess. Enter in
 * the name field moves to the password, and Enter there presses Confirma. done closes the user
 * query however the dialog ends.
 */
#include "TFormAcessos.h"

#include "ui/common/FormParts.h"

#include "CaixaAlta.h"
#include "Sessao.h"
#include "Usuarios.h"
#include "data/ModuleConnection.h"
#include "data/TLogon.h"
#include "ui/common/Mensagem.h"
#include "ui/common/MessageBoxes.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace acesso {

namespace {
// Used on both the typed and the stored values, so " ab" and "AB" compare equal.
QString comparable(const QString &text) { return text.toUpper().trimmed(); }
} // namespace

TFormAcessos::TFormAcessos(QWidget *parent)
    : ui::Tela(QStringLiteral("Acesso Restrito"), QStringLiteral("Acesso Restrito"), parent,
               {.fechar = {}, .tamanhoTitulo = 14, .tituloCentrado = true}),
      m_logon(data::dataModule())
{
    setObjectName(QStringLiteral("TFormAcessos"));

    QFrame *Panel2 = body();
    Label2 = new QLabel(QStringLiteral("Informe um usúario com permissão para esse procedimento"), Panel2);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignCenter);
    EditNome = ui::captionedEdit(Panel2, Label3, QStringLiteral("Label3"), QStringLiteral("USUÁRIO"),
                                 QStringLiteral("EditNome"));
    EditSenha = ui::captionedEdit(Panel2, Label4, QStringLiteral("Label4"), QStringLiteral("SENHA"),
                                  QStringLiteral("EditSenha"));
    EditSenha->setEchoMode(QLineEdit::Password);
    // Both fields force upper case and stop at kTypedWidth characters, so typed text already has
    // the form comparable() produces.
    makeUpperCaseEdit(EditNome, kTypedWidth);
    makeUpperCaseEdit(EditSenha, kTypedWidth);
    for (QLineEdit *edit : {EditNome, EditSenha})
        edit->setFixedWidth(220);

    SpeedButton1 = new QPushButton(QStringLiteral("&Confirma"), Panel2);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setAccessibleName(QStringLiteral("Confirma"));
    SpeedButton2 = new QPushButton(QStringLiteral("Cancela"), Panel2);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setAccessibleName(QStringLiteral("Cancela"));
    for (QPushButton *b : {SpeedButton1, SpeedButton2}) {
        // With autoDefault off, Enter in a field does not press a button by itself; eventFilter
        // decides what Enter does instead.
        b->setAutoDefault(false);
        b->setMinimumSize(110, 32);
    }
    connect(SpeedButton1, &QPushButton::clicked, this, &TFormAcessos::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &TFormAcessos::SpeedButton2Click);

    auto *grid = new QGridLayout;
    grid->addWidget(Label3, 0, 0);
    grid->addWidget(EditNome, 0, 1);
    grid->addWidget(Label4, 1, 0);
    grid->addWidget(EditSenha, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(SpeedButton1);
    buttons->addWidget(SpeedButton2);
    buttons->addStretch();
    auto *body = new QVBoxLayout(Panel2);
    body->addStretch();
    body->addWidget(Label2);
    body->addSpacing(15);
    auto *centred = new QHBoxLayout;
    centred->addStretch();
    centred->addLayout(grid);
    centred->addStretch();
    body->addLayout(centred);
    body->addSpacing(15);
    body->addLayout(buttons);
    body->addStretch();

    // The filter on both fields is what lets eventFilter see their Enter keys.
    EditNome->installEventFilter(this);
    EditSenha->installEventFilter(this);
}

void TFormAcessos::FormShow()
{
    // Falls back to the primary screen when the widget is not yet on one. With no screen at all,
    // the geometry is left as it is.
    QScreen *onScreen = screen() ? screen() : QGuiApplication::primaryScreen();
    if (onScreen)
        setGeometry(onScreen->availableGeometry());
    EditNome->setFocus();
}

bool TFormAcessos::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == EditNome) {
                EditSenha->setFocus();
                // Returning true consumes the key, so the field does not handle Enter as well.
                return true;
            }
            if (watched == EditSenha) {
                SpeedButton1->click();
                return true;
            }
        }
    }
    // Other keys and other watched objects go on to the base class.
    return ui::Tela::eventFilter(watched, event);
}

void TFormAcessos::SpeedButton1Click()
{
    // Set first, so every early return (a database error or no match) leaves the result at "N".
    setAuthorisationResult(QStringLiteral("N"));
    const QString nome = comparable(EditNome->text());
    const QString senha = comparable(EditSenha->text());
    ds::Query &sorquil = m_logon.Sorquil;
    bool found = false;
    // Read only after a match has overwritten it; with no match the method returns before reaching
    // it.
    int sistema = kFullAccess;
    try {
        OpenUsersByName(sorquil);
        // Compared here rather than in the statement, so a stored name or password with
        // blanks around it or in lower case still matches.
        for (; !sorquil.eof(); sorquil.next()) {
            if (comparable(sorquil.field(QStringLiteral("SENHA")).asString()) == senha
                && comparable(sorquil.field(QStringLiteral("NOME")).asString()) == nome && !nome.isEmpty()) {
                found = true;
                sistema = sorquil.field(QStringLiteral("SISTEMA")).asInteger(); // empty reads 0
                break;
            }
        }
    } catch (const db::DbError &e) {
        // On a database error the dialog stays open and the result stays "N".
        ui::critical(this, e.operatorMessage());
        return;
    }
    if (!found) {
        ui::MostrarMensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Usuário ou Senha -> Está Incorreta"),
                            QStringLiteral("1"));
        // The dialog stays open for another try.
        EditNome->setFocus();
        return;
    }
    // A user who matches without full access still closes the dialog, but the result is "N", so
    // AskAuthorisation answers false.
    setAuthorisationResult(sistema == kFullAccess ? QStringLiteral("S") : QStringLiteral("N"));
    accept();
}

void TFormAcessos::SpeedButton2Click() { reject(); }

void TFormAcessos::done(int result)
{
    // The user query is closed after every outcome: accept, reject, or the window closed.
    QDialog::done(result);
    m_logon.Sorquil.close();
}

bool AskAuthorisation(QWidget *parent)
{
    // Set again here because the constructor or exec may throw before SpeedButton1Click runs. In
    // that case the error is shown and the answer is false.
    setAuthorisationResult(QStringLiteral("N"));
    try {
        TFormAcessos form(parent);
        form.exec();
    } catch (const db::DbError &e) {
        ui::critical(parent, e.operatorMessage());
    }
    // True only when Confirma matched a user whose SISTEMA is kFullAccess.
    return authorisationResult() == u"S";
}

} // namespace acesso
