/*
 * Maintains the system's users in a dialog whose grid shows the logon module's Sorquil query
 * through a DatasetModel, with boxes beside it for the current user's name and password and a
 * two-choice access type. The constructor builds the widgets and wires the buttons, then links the
 * grid selection and the dataset's current row in both directions; FormCreate opens the list.
 * Edits stay in the boxes until gravar() writes them through the Atualiza query and reopens the
 * list on the written row. A move to another row, "&Novo" and "&Confirmar" all pass through
 * gravar(). m_novo, m_tipoEscolhido and the boxes' modified flags together decide what is pending,
 * and m_sincronizando keeps selection changes made by code from being taken as the operator's
 * moves.
 */
#include "TFormManSen.h"

#include "ui/common/FormParts.h"
#include "CaixaAlta.h"
#include "Sessao.h"
#include "Usuarios.h"
#include "data/ModuleConnection.h"
#include "data/TLogon.h"
#include "platform/dataset/DatasetModel.h"
#include "ui/common/Biblioteca.h"
#include "ui/common/Mensagem.h"
#include "ui/common/MessageBoxes.h"

#include <QButtonGroup>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

namespace acesso {

namespace {

// Key field: gives the current user's id and finds the written row again after the list is
// reopened.
const QString kId = QStringLiteral("ID");
// Shown by both gravar and BitBtn2Click when the row to write or delete no longer exists.
const QString kExcluidoEmOutroTerminal = QStringLiteral("Este usuário foi excluído em outro terminal.");

} // namespace

TFormManSen::TFormManSen(QWidget *parent)
    : ui::Tela(QStringLiteral("Cadastro de Usúarios Acesso ao Sistema"), QStringLiteral("Cadastro Usuario do Sistema"),
               parent, {.enterAsTab = true}),
      m_logon(data::dataModule())
{
    setObjectName(QStringLiteral("TFormManSen"));

    QFrame *Panel2 = body();
    DBGrid1 = ui::listGrid(Panel2, QStringLiteral("DBGrid1"), QStringLiteral("Usuários"));

    Label2 = new QLabel(QStringLiteral("Nome"), Panel2);
    Label2->setObjectName(QStringLiteral("Label2"));
    DBEdit1 = new QLineEdit(Panel2);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    Label3 = new QLabel(QStringLiteral("Senha"), Panel2);
    Label3->setObjectName(QStringLiteral("Label3"));
    DBEdit2 = new QLineEdit(Panel2);
    DBEdit2->setObjectName(QStringLiteral("DBEdit2"));
    DBEdit2->setEchoMode(QLineEdit::Password);
    makeUpperCaseEdit(DBEdit1, kTypedWidth);
    makeUpperCaseEdit(DBEdit2, kTypedWidth);
    Label2->setBuddy(DBEdit1);
    Label3->setBuddy(DBEdit2);
    DBEdit1->setAccessibleName(Label2->text());
    DBEdit2->setAccessibleName(Label3->text());
    // The name box starts closed and opens only after "&Novo", so a user already in the list
    // cannot be renamed here.
    DBEdit1->setEnabled(false);

    RadioGroup1 = new QGroupBox(QStringLiteral("Tipo de Acesso"), Panel2);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    m_tipos = new QButtonGroup(RadioGroup1);
    auto *tipos = new QVBoxLayout(RadioGroup1);
    const QString choices[] = {QStringLiteral("Acesso total ao sistema"), QStringLiteral("Somente funções de caixa")};
    // The button ids are the positions 0 and 1. MostrarTipoAcesso maps a SISTEMA of 1 to the
    // second button and anything else to the first.
    for (int i = 0; i < 2; ++i) {
        auto *choice = new QRadioButton(choices[i], RadioGroup1);
        choice->setObjectName(QStringLiteral("RadioGroup1_%1").arg(i));
        choice->setAccessibleName(choices[i]);
        m_tipos->addButton(choice, i);
        tipos->addWidget(choice);
    }

    // idClicked comes only from the operator's clicks, not from setChecked in code, so this flag
    // marks a choice made by hand.
    connect(m_tipos, &QButtonGroup::idClicked, this, [this] { m_tipoEscolhido = true; });

    Panel3 = new QFrame(Panel2);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    BitBtn3 = new QPushButton(QStringLiteral("&Novo"), Panel3);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    BitBtn2 = new QPushButton(QStringLiteral("&Excluir"), Panel3);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn5 = new QPushButton(QStringLiteral("&Confirmar"), Panel3);
    BitBtn5->setObjectName(QStringLiteral("BitBtn5"));
    BitBtn1 = new QPushButton(QStringLiteral("&Retornar"), Panel3);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    for (QPushButton *b : {BitBtn3, BitBtn2, BitBtn5, BitBtn1}) {
        b->setAccessibleName(b->text().remove(u'&'));
        b->setMinimumSize(110, 32);
    }

    connect(BitBtn3, &QPushButton::clicked, this, &TFormManSen::BitBtn3Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormManSen::BitBtn2Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TFormManSen::BitBtn5Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormManSen::BitBtn1Click);

    auto *fields = new QGridLayout;
    fields->addWidget(Label2, 0, 0);
    fields->addWidget(DBEdit1, 1, 0);
    fields->addWidget(Label3, 2, 0);
    fields->addWidget(DBEdit2, 3, 0);
    fields->addWidget(RadioGroup1, 4, 0);
    fields->setRowStretch(5, 1);
    auto *data = new QHBoxLayout;
    data->addWidget(DBGrid1, 3);
    data->addLayout(fields, 2);

    auto *buttons = new QHBoxLayout(Panel3);
    buttons->addWidget(BitBtn3);
    buttons->addWidget(BitBtn2);
    buttons->addWidget(BitBtn5);
    buttons->addStretch();
    buttons->addWidget(BitBtn1);

    auto *layout = new QVBoxLayout(Panel2);
    layout->addLayout(data, 1);
    layout->addWidget(Panel3);

    QWidget::setTabOrder(DBGrid1, DBEdit1);
    QWidget::setTabOrder(DBEdit1, DBEdit2);
    QWidget::setTabOrder(DBEdit2, BitBtn3);

    // The name box's filter catches the focus leaving it; the "&Novo" button's filter catches
    // typing.
    DBEdit1->installEventFilter(this);
    BitBtn3->installEventFilter(this);

    // SENHA is read from the dataset for the password box but is not one of the grid's columns.
    m_model = new ds::DatasetModel(&m_logon.Sorquil, this);
    m_model->setColumns({{QStringLiteral("NOME"), QStringLiteral("NOME"), {}, Qt::AlignLeft | Qt::AlignVCenter},
                         {QStringLiteral("SISTEMA"), QStringLiteral("CRIPTY"), {}, Qt::AlignRight | Qt::AlignVCenter}});
    DBGrid1->setModel(m_model);
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                // Grid to dataset: ignored while selecionarLinhaNaGrade is moving the selection
                // itself, so that move is not taken for an operator's row change.
                if (!m_sincronizando && current.isValid())
                    linhaDaGradeMudou(current.row());
            });
    // Dataset to grid: each move of Sorquil's current row reselects the grid and reloads the
    // boxes. Closing the name box and showing the access type are left to the callers.
    connect(&m_logon.Sorquil, &ds::Dataset::currentChanged, this, [this](int row) {
        selecionarLinhaNaGrade(row);
        carregarLinhaAtual();
    });

    // Runs last, once every widget it touches exists.
    FormCreate();
}

int TFormManSen::exec()
{
    // m_failed is set when FormCreate could not open the list; the operator has already been told,
    // so the screen is never shown.
    return m_failed ? QDialog::Rejected : QDialog::exec();
}

void TFormManSen::FormCreate()
{
    try {
        OpenUserList(m_logon.Sorquil);
    } catch (const db::DbError &e) {
        ui::critical(parentWidget(), e.operatorMessage());
        // The error is not rethrown: construction still finishes, and exec() then refuses to show
        // the screen.
        m_failed = true;
    }
    // Also runs after a failure. With no current row, full access is selected.
    MostrarTipoAcesso();
}

void TFormManSen::FormShow()
{
    // Falls back to the primary screen while the dialog is not yet on any screen.
    QScreen *onScreen = screen() ? screen() : QGuiApplication::primaryScreen();
    if (onScreen) {
        const QRect area = onScreen->availableGeometry();
        // A 1366×728 available area gives a 1000×600 frame centred on it; an 800×560 area gives
        // the whole 800×560.
        QRect frame(0, 0, std::min(1000, area.width()), std::min(600, area.height()));
        frame.moveCenter(area.center());
        setGeometry(frame);
    }
    // The grid's columns are fitted to its final width.
    layout()->activate();
    // The layout is activated first so the grid already has its final width when its columns are
    // fitted.
    ui::AjustarColunasGrid(DBGrid1);
}

bool TFormManSen::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == DBEdit1 && event->type() == QEvent::FocusOut) {
        // Only a move inside this screen counts as leaving the box, not another window.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Other windows taking the focus, and popups such as the warnings gravar shows, report
        // these reasons and do not close the box.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            DBEdit1Exit();
    } else if (watched == BitBtn3 && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Right after "&Novo" the name box is open and typing goes there; otherwise it
        // stays closed, so an existing user is never renamed by a stray key.
        if (!key->text().isEmpty() && key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab
            && DBEdit1->isEnabled()) {
            DBEdit1->setFocus();
            // The key that moved the focus is consumed here and does not reach the button.
            return true;
        }
    }
    return ui::Tela::eventFilter(watched, event);
}

bool TFormManSen::temLinhaAtual() const
{
    return m_logon.Sorquil.isOpen() && m_logon.Sorquil.currentRow() >= 0;
}

int TFormManSen::idAtual() const { return m_logon.Sorquil.field(kId).asInteger(); }

void TFormManSen::MostrarTipoAcesso()
{
    // SISTEMA 1 selects "Somente funções de caixa". A SISTEMA of 0, a null SISTEMA or no current
    // row selects full access.
    const bool somenteCaixa = temLinhaAtual() && !m_logon.Sorquil.field(QStringLiteral("SISTEMA")).isNull()
                              && m_logon.Sorquil.field(QStringLiteral("SISTEMA")).asInteger() == 1;
    m_tipos->button(somenteCaixa ? 1 : 0)->setChecked(true);
    // The radio buttons now match what is stored, so nothing is pending from them.
    m_tipoEscolhido = false;
}

void TFormManSen::carregarLinhaAtual()
{
    const bool linha = temLinhaAtual();
    // QLineEdit::setText also clears isModified, which is what keeps pendente() false right after
    // a load. With no row, both boxes are emptied.
    DBEdit1->setText(linha ? m_logon.Sorquil.field(QStringLiteral("NOME")).asString() : QString());
    DBEdit2->setText(linha ? m_logon.Sorquil.field(QStringLiteral("SENHA")).asString() : QString());
}

void TFormManSen::selecionarLinhaNaGrade(int row)
{
    // The earlier value is put back rather than false, so a nested call does not end an outer
    // one's guard.
    const bool before = m_sincronizando;
    m_sincronizando = true;
    // Rows out of range, such as -1 for a new user, leave no grid row current.
    if (row >= 0 && row < m_model->rowCount())
        DBGrid1->selectionModel()->setCurrentIndex(m_model->index(row, 0),
                                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    else
        DBGrid1->selectionModel()->clearCurrentIndex();
    m_sincronizando = before;
}

bool TFormManSen::pendente() const
{
    return m_novo || DBEdit1->isModified() || DBEdit2->isModified() || m_tipoEscolhido;
}

void TFormManSen::linhaDaGradeMudou(int row)
{
    ds::Query &sorquil = m_logon.Sorquil;
    // Same row while editing an existing user: this is only the echo of the dataset's own move.
    if (row == sorquil.currentRow() && !m_novo)
        return;
    // A new user left with both boxes blank is dropped without a write and without a warning.
    if (m_novo && DBEdit1->text().trimmed().isEmpty() && DBEdit2->text().trimmed().isEmpty()) {
        m_novo = false; // a new user left before anything was typed: nothing to write
    } else if (pendente()) {
        // As a bound list does: what the boxes hold is saved before the row changes, and
        // the row stays when it cannot be.
        if (!gravar()) {
            // After a refusal, the grid goes back to no row while the new user stays in the boxes,
            // or to the dataset's row otherwise. The boxes keep what was typed.
            selecionarLinhaNaGrade(m_novo ? -1 : sorquil.currentRow());
            return;
        }
    }
    // Leaving a new user for the row that was already current is no move at all, so currentChanged
    // does not fire.
    sorquil.moveTo(row);
    // Back on the row that was current before "&Novo": no move, so show it here.
    selecionarLinhaNaGrade(sorquil.currentRow());
    carregarLinhaAtual();
    // Closes the name box again in case "&Novo" had opened it.
    DBEdit1->setEnabled(false);
    MostrarTipoAcesso();
}

void TFormManSen::reabrirEm(int id)
{
    OpenUserList(m_logon.Sorquil);
    // Reopening the list moves the current row, so locate makes the user just written current
    // again.
    m_logon.Sorquil.locate(kId, id);
}

void TFormManSen::DBEdit1Exit()
{
    // A user already written keeps his name unless "&Novo" opened the box for a new one.
    if (!m_novo)
        DBEdit1->setEnabled(false);
    // Showing the stored type again would silently undo a choice made before the name
    // was typed, and "&Confirmar" would then save the wrong access type.
    if (!m_tipoEscolhido && !m_novo)
        MostrarTipoAcesso();
}

void TFormManSen::BitBtn3Click()
{
    // Nothing is written until the new user has a name and "&Confirmar" (or a move to
    // another row) saves him.
    if (m_novo || pendente()) {
        if (!gravar())
            return;
    }
    m_novo = true;
    // No grid row is left looking like the one being edited.
    selecionarLinhaNaGrade(-1);
    DBEdit1->clear();
    DBEdit2->clear();
    // A new user starts as full access until the operator picks a type.
    m_tipos->button(kFullAccess)->setChecked(true);
    m_tipoEscolhido = false;
    DBEdit1->setEnabled(true);
    DBEdit1->setFocus();
}

bool TFormManSen::gravar()
{
    // An existing-user write with no current row has nothing to write. It returns false and shows
    // no message.
    if (!m_novo && !temLinhaAtual())
        return false;
    // A new user has no id yet, so 0 goes to CheckUser.
    const int id = m_novo ? 0 : idAtual();
    // Any checked id other than kCashOnly, including none (-1), is saved as full access.
    const int tipo = m_tipos->checkedId() == kCashOnly ? kCashOnly : kFullAccess;
    try {
        const QString problema = CheckUser(m_logon.Atualiza, id, DBEdit1->text(), DBEdit2->text());
        if (!problema.isEmpty()) {
            ui::warning(this, problema);
            // A refused new user gets the name box back, open for correction.
            if (m_novo)
                DBEdit1->setEnabled(true);
            return false;
        }
        // Starts as the existing id and becomes the id InsertUser returns, so reabrirEm finds the
        // row in both cases.
        int gravado = id;
        if (m_novo) {
            gravado = InsertUser(m_logon.Atualiza, DBEdit1->text(), DBEdit2->text(), tipo);
        } else if (const UserWrite w = SaveUser(m_logon.Atualiza, id, DBEdit1->text(), DBEdit2->text(), tipo);
                   w != UserWrite::Done) {
            ui::warning(this, w == UserWrite::Gone
                                  ? kExcluidoEmOutroTerminal
                                  : QStringLiteral("É preciso ao menos um usuário com acesso total ao sistema: este "
                                                   "não pode passar a somente funções de caixa."));
            // A user deleted elsewhere is reloaded away; a refused demotion leaves the list as it
            // is.
            if (w == UserWrite::Gone)
                OpenUserList(m_logon.Sorquil);
            return false;
        }
        // Cleared before the reopen, so the handlers that the reopen triggers treat the row as an
        // existing user.
        m_novo = false;
        reabrirEm(gravado);
    } catch (const db::DbError &e) {
        ui::critical(this, e.operatorMessage());
        return false;
    }
    DBEdit1->setEnabled(false);
    // Also resets m_tipoEscolhido, leaving nothing pending after a successful write.
    MostrarTipoAcesso();
    return true;
}

void TFormManSen::BitBtn5Click() { gravar(); }

void TFormManSen::BitBtn2Click()
{
    if (m_novo) {
        // The new user was never written: dropping him is all there is to do.
        m_novo = false;
        // The dataset's row never moved during "&Novo", so this shows that row again.
        selecionarLinhaNaGrade(m_logon.Sorquil.currentRow());
        carregarLinhaAtual();
        DBEdit1->setEnabled(false);
        MostrarTipoAcesso();
        return;
    }
    if (!temLinhaAtual())
        return;
    const QString nome = normalisedUserText(m_logon.Sorquil.field(QStringLiteral("NOME")).asString());
    // Both names go through normalisedUserText before comparing. An empty stored name skips this
    // guard.
    if (!nome.isEmpty() && nome == normalisedUserText(loginUserName())) {
        ui::warning(this, QStringLiteral("O usuário %1 está usando o sistema agora e não pode ser excluído.").arg(nome));
        return;
    }
    const QString resposta =
        ui::MostrarMensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Excluir Usuario?"), QStringLiteral("2"));
    try {
        // Any answer but "S" writes nothing and counts as Done.
        const UserWrite w = resposta == u"S" ? DeleteUser(m_logon.Atualiza, idAtual()) : UserWrite::Done;
        if (w == UserWrite::LastFullAccess)
            ui::warning(this, QStringLiteral("O usuário %1 é o último com acesso total ao sistema e não pode ser "
                                             "excluído.")
                                  .arg(nome));
        else if (w == UserWrite::Gone)
            ui::warning(this, kExcluidoEmOutroTerminal);
        // The list is reloaded after every answer, which also drops a row already deleted
        // elsewhere.
        OpenUserList(m_logon.Sorquil);
    } catch (const db::DbError &e) {
        ui::critical(this, e.operatorMessage());
    }
    // Shows the type of whichever row is current after the reload.
    MostrarTipoAcesso();
}

void TFormManSen::BitBtn1Click() { close(); }

// Does the same as "&Retornar".
void TFormManSen::SpeedButton3Click() { BitBtn1Click(); }

void TFormManSen::done(int result)
{
    QDialog::done(result);
    // Sorquil is closed on every way out: "&Retornar", Escape or the window's close button.
    m_logon.Sorquil.close();
}

} // namespace acesso
