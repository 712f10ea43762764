/*
 * Builds the guest register over the CLIENTES table and keeps its widgets and the current row in
 * step. Line edits are listed in m_bound with their columns, and each user keystroke is written
 * straight into the current row; the spin box, date edit and combo box do the same through their
 * change signals. showCurrent runs whenever the table moves or resets, and refills every widget
 * with its signals blocked. Every move, new guest, search pick and the Salvar button first goes
 * through saveCurrent, which passes the CPF through DBEdit18Exit before anything is posted.
 * Closing drops pending edits and leaves the shown guest's id in data::handOverText.
 */
#include "TFormCliente.h"

#include "Clientes.h"

#include "data/HandOver.h"
#include "data/Lookups.h"
#include "data/ModuleConnection.h"
#include "data/TLogon.h"
#include "platform/dataset/DatasetModel.h"
#include "ui/common/Appearance.h"
#include "ui/common/Arredondador.h"
#include "ui/common/FormParts.h"
#include "ui/common/Mensagem.h"
#include "ui/common/MessageBoxes.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace registers {

namespace {

const QString kId = QStringLiteral("ID");
// The column named CNPJ is the one captioned CPF and checked by the CPF rule; only it is kept out
// of per-keystroke writes.
const QString kCpf = QStringLiteral("CNPJ");
const QString kAtencao = QStringLiteral("ATENÇÃO");
// A date edit cannot be blank: its lowest date stands for "no birth date".
const QDate kNoDate(1900, 1, 1);
constexpr ui::TextCase kUpper = ui::TextCase::Upper;

// Pairs a caption with its field: the buddy lets the label's mnemonic focus the field, and the
// field gets the same text as its accessible name.
QLabel *caption(QWidget *parent, const QString &text, QWidget *buddy)
{
    auto *label = new QLabel(text, parent);
    label->setBuddy(buddy);
    buddy->setAccessibleName(text);
    return label;
}

} // namespace

// All widgets exist before the table is opened, because open and first trigger showCurrent, which
// touches every field. showCurrent is also called directly, so the fields reflect the first row
// whatever signals opening emits.
TFormCliente::TFormCliente(QWidget *parent)
    : ui::Tela(QStringLiteral("Cadastro de hospedes"), QStringLiteral("Cadastro de Hospedes"), parent,
               {.fechar = QStringLiteral("SpeedButton5"), .enterAsTab = true}),
      TabCliente(data::moduleConnection(), QStringLiteral("CLIENTES")),
      QueryPesquisa(data::moduleConnection())
{
    setObjectName(QStringLiteral("FormCliente"));

    // Toolbar.
    SpeedButton1 = ui::namedButton(body(), QStringLiteral("SpeedButton1"), QStringLiteral("Novo"));
    SpeedButton2 = ui::namedButton(body(), QStringLiteral("SpeedButton2"), QStringLiteral("Pesquisa"));
    SpeedButton3 = ui::namedButton(body(), QStringLiteral("SpeedButton3"), QStringLiteral("Excluir"));
    SpeedButton4 = ui::namedButton(body(), QStringLiteral("SpeedButton4"), QStringLiteral("Voltar"));
    BitBtn1 = ui::namedButton(body(), QStringLiteral("BitBtn1"), QStringLiteral("Salvar"));
    // Enter acts as Tab on this form, so no button may become the default one that Enter would
    // press.
    for (QPushButton *b : {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4, BitBtn1})
        b->setAutoDefault(false);
    const ui::Navegador nav = ui::recordNavigator(body(), QStringLiteral("DBNavigator1"));
    DBNavigator1 = nav.widget;
    nbFirst = nav.first;
    nbPrior = nav.prior;
    nbNext = nav.next;
    nbLast = nav.last;
    auto *toolbar = new QHBoxLayout;
    for (QPushButton *b : {SpeedButton1, SpeedButton2, SpeedButton3})
        toolbar->addWidget(b);
    toolbar->addStretch();
    toolbar->addWidget(DBNavigator1);
    toolbar->addStretch();
    toolbar->addWidget(BitBtn1);
    toolbar->addWidget(SpeedButton4);

    // The register's own fields.
    auto *dados = new QGridLayout;
    DBEdit1 = new QLineEdit(body());
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    DBEdit1->setReadOnly(true);
    DBEdit1->setMaximumWidth(100);
    dados->addWidget(caption(body(), QStringLiteral("Codigo"), DBEdit1), 0, 0);
    dados->addWidget(DBEdit1, 0, 1, Qt::AlignLeft);
    struct FieldLayout
    {
        const char *name, *caption, *column;
        int width;
        ui::TextCase textCase;
        int row, col;
    };
    // Each entry gives object name, caption, column, character limit, letter case and grid cell.
    // The caption goes at (row, col) and the edit at (row, col + 1), so Estado at (3, 2) puts its
    // label at column 2 and its edit at column 3, beside Cidade.
    const FieldLayout fields[] = {
        {"DBEdit2", "Hospede", "NOME", 40, kUpper, 1, 0},        {"DBEdit3", "Endereço", "ENDERECO", 50, kUpper, 2, 0},
        {"DBEdit5", "Cidade", "CIDADE", 20, kUpper, 3, 0},       {"DBEdit6", "Estado", "ESTADO", 2, kUpper, 3, 2},
        {"DBEdit7", "CEP", "CEP", 9, kUpper, 4, 0},              {"DBEdit8", "Nacionalidade", "NACIONALIDADE", 30, kUpper, 4, 2},
        {"DBEdit9", "Celular", "FONE", 18, kUpper, 5, 0},        {"DBEdit10", "Telefone", "FAX", 18, ui::TextCase::AsTyped, 5, 2},
        {"DBEdit11", "E-mail", "EMAIL", 40, ui::TextCase::Lower, 6, 0}, {"DBEdit18", "CPF", "CNPJ", 18, kUpper, 7, 0},
        {"DBEdit12", "RG", "ESTADUAL", 18, kUpper, 7, 2},
    };
    for (const FieldLayout &s : fields) {
        QLineEdit *edit = addEdit(body(), QString::fromLatin1(s.name), QString::fromUtf8(s.caption),
                                  QString::fromLatin1(s.column), s.width, s.textCase);
        // The label was made by addEdit and stored in the edit's "caption" property; it is only
        // placed here.
        dados->addWidget(edit->property("caption").value<QLabel *>(), s.row, s.col);
        dados->addWidget(edit, s.row, s.col + 1);
    }
    // The loop keeps no pointers, so the two edits needed later are fetched by object name;
    // findChild also searches nested children.
    DBEdit2 = body()->findChild<QLineEdit *>(QStringLiteral("DBEdit2"));
    DBEdit18 = body()->findChild<QLineEdit *>(QStringLiteral("DBEdit18"));
    DBSpinEdit1 = new QSpinBox(body());
    DBSpinEdit1->setObjectName(QStringLiteral("DBSpinEdit1"));
    DBSpinEdit1->setRange(0, 999999);
    // Número shares row 2 with Endereço, in the cells to its right.
    dados->addWidget(caption(body(), QStringLiteral("Número"), DBSpinEdit1), 2, 2);
    dados->addWidget(DBSpinEdit1, 2, 3);

    // What the national guest registration form (FNRH) needs besides the above.
    auto *ficha = new QGroupBox(QStringLiteral("Dados da ficha (FNRH)"), body());
    ficha->setObjectName(QStringLiteral("GroupBoxFnrh"));
    auto *fnrh = new QGridLayout(ficha);
    DBDateEdit1 = new QDateEdit(ficha);
    DBDateEdit1->setObjectName(QStringLiteral("DBDateEdit1"));
    DBDateEdit1->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    // Qt shows the special value text when the date equals the minimum, so kNoDate appears blank.
    DBDateEdit1->setMinimumDate(kNoDate);
    DBDateEdit1->setSpecialValueText(QStringLiteral(" "));
    DBDateEdit1->setCalendarPopup(true);
    fnrh->addWidget(caption(ficha, QStringLiteral("Nascimento"), DBDateEdit1), 0, 0);
    fnrh->addWidget(DBDateEdit1, 0, 1);
    DBComboBox1 = new QComboBox(ficha);
    DBComboBox1->setObjectName(QStringLiteral("DBComboBox1"));
    // The empty first item means "not informed"; showCurrent falls back to it for any stored value
    // not in the list.
    DBComboBox1->addItems({QString(), QStringLiteral("M"), QStringLiteral("F")});
    fnrh->addWidget(caption(ficha, QStringLiteral("Sexo"), DBComboBox1), 0, 2);
    fnrh->addWidget(DBComboBox1, 0, 3);
    const FieldLayout fichaFields[] = {
        {"DBEdit13", "Profissão", "PROFISSAO", 30, kUpper, 1, 0}, {"DBEdit14", "Passaporte", "PASSAPORTE", 30, kUpper, 1, 2},
        {"DBEdit15", "País", "PAIS", 30, kUpper, 2, 0},           {"DBEdit16", "Bairro", "BAIRRO", 20, kUpper, 2, 2},
    };
    for (const FieldLayout &s : fichaFields) {
        QLineEdit *edit = addEdit(ficha, QString::fromLatin1(s.name), QString::fromUtf8(s.caption),
                                  QString::fromLatin1(s.column), s.width, s.textCase);
        fnrh->addWidget(edit->property("caption").value<QLabel *>(), s.row, s.col);
        fnrh->addWidget(edit, s.row, s.col + 1);
    }

    auto *layout = new QVBoxLayout(body());
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addLayout(toolbar);
    layout->addLayout(dados);
    layout->addWidget(ficha);
    layout->addStretch();

    // The search panel floats over the fields until it is closed.
    Panel10 = new QFrame(body());
    Panel10->setObjectName(QStringLiteral("Panel10"));
    Panel10->setAutoFillBackground(true);
    Panel10->resize(480, 380);
    Panel11 = new QFrame(Panel10);
    Panel11->setObjectName(QStringLiteral("Panel11"));
    Panel11->setAutoFillBackground(true);
    Label20 = new QLabel(QStringLiteral("Nome Pesquisa"), Panel11);
    Label20->setObjectName(QStringLiteral("Label20"));
    SpeedButton7 = ui::titleCloseButton(Panel11, QStringLiteral("SpeedButton7"));
    auto *header = new QHBoxLayout(Panel11);
    header->addWidget(Label20, 1);
    header->addWidget(SpeedButton7);
    Edit1 = new QLineEdit(Panel10);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setAccessibleName(QStringLiteral("Pesquisa por nome, CPF ou telefone"));
    ui::limitCharacters(Edit1, data::kMaxNameSearchText, kUpper);
    DBGrid2 = ui::listGrid(Panel10, QStringLiteral("DBGrid2"), QStringLiteral("Hóspedes encontrados"));
    DBGrid2->horizontalHeader()->setStretchLastSection(true);
    // The grid reads QueryPesquisa through this model, showing its ID and NOME fields as two
    // columns.
    auto *found = new ds::DatasetModel(&QueryPesquisa, this);
    found->setColumns({{kId, QStringLiteral("CODIGO"), {}, Qt::AlignRight | Qt::AlignVCenter},
                       {QStringLiteral("NOME"), QStringLiteral("NOME")}});
    DBGrid2->setModel(found);
    auto *searchLayout = new QVBoxLayout(Panel10);
    searchLayout->setContentsMargins(6, 6, 6, 6);
    searchLayout->addWidget(Panel11);
    searchLayout->addWidget(Edit1);
    searchLayout->addWidget(DBGrid2, 1);
    Panel10->hide();

    connect(SpeedButton1, &QPushButton::clicked, this, &TFormCliente::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &TFormCliente::SpeedButton2Click);
    connect(SpeedButton3, &QPushButton::clicked, this, &TFormCliente::SpeedButton3Click);
    connect(SpeedButton4, &QPushButton::clicked, this, &TFormCliente::SpeedButton4Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormCliente::BitBtn1Click);
    connect(SpeedButton7, &QPushButton::clicked, this, &TFormCliente::SpeedButton7Click);
    ui::connectNavigator(nbFirst, nbPrior, nbNext, nbLast, this, [this](NavButton b) { DBNavigator1Click(b); });
    connect(DBEdit18, &QLineEdit::editingFinished, this, &TFormCliente::DBEdit18Exit);
    connect(Edit1, &QLineEdit::textChanged, this, &TFormCliente::Edit1Change);
    ui::pickFromGrid(DBGrid2, [this](const QModelIndex &i) { DBGrid2DblClick(i.row()); });
    // These non-text widgets write their column only while a row is current; with no row, a change
    // stays on screen only.
    connect(DBSpinEdit1, &QSpinBox::valueChanged, this, [this](int v) {
        if (TabCliente.currentRow() >= 0)
            TabCliente.setValue(QStringLiteral("NUMERO"), v);
    });
    connect(DBDateEdit1, &QDateEdit::dateChanged, this, [this](const QDate &d) {
        if (TabCliente.currentRow() >= 0)
            TabCliente.setValue(QStringLiteral("NASCIMENTO"), d == kNoDate ? QVariant() : QVariant(d));
    });
    connect(DBComboBox1, &QComboBox::currentTextChanged, this, [this](const QString &s) {
        if (TabCliente.currentRow() >= 0)
            TabCliente.setValue(QStringLiteral("SEXO"), s);
    });
    // A move and a whole reset both repaint the widgets from the current row.
    connect(&TabCliente, &ds::Dataset::currentChanged, this, &TFormCliente::showCurrent);
    connect(&TabCliente, &ds::Dataset::reset, this, &TFormCliente::showCurrent);

    // FormCreate: the whole table, on its first guest.
    TabCliente.open();
    TabCliente.first();
    showCurrent();
}

// Creates a limited-length edit, keeps its caption label in a property for the caller to place,
// and lists it in m_bound so showCurrent fills it from its column.
QLineEdit *TFormCliente::addEdit(QWidget *parent, const QString &name, const QString &captionText,
                                 const QString &column, int width, ui::TextCase textCase)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setProperty("caption", QVariant::fromValue(caption(parent, captionText, edit)));
    ui::limitCharacters(edit, width, textCase);
    m_bound.append({column, edit});
    // The CPF reaches the row through its rule, when the field is left.
    if (column != kCpf)
        connect(edit, &QLineEdit::textEdited, this, [this, column](const QString &text) {
            if (TabCliente.currentRow() >= 0)
                TabCliente.setValue(column, text);
        });
    return edit;
}

void TFormCliente::FormShow()
{
    // Fits 1000 by 600 inside the screen's free area: an area of 1366 by 728 gives 1000 by 600,
    // one of 800 by 560 gives 800 by 560.
    if (const QScreen *screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        resize(std::min(1000, area.width()), std::min(600, area.height()));
    }
    const int borda = ui::appearance().CorBorda;
    ui::setBackgroundColour(Panel10, borda);
    ui::setBackgroundColour(Panel11, borda);
    ui::ArredondarPainel(Panel10);
}

// Each widget is filled with its signals blocked, so the change handlers that write to the row do
// not fire for a value just read from it.
void TFormCliente::showCurrent()
{
    const bool has = TabCliente.currentRow() >= 0;
    for (const Bound &b : m_bound) {
        const QSignalBlocker block(b.edit);
        b.edit->setText(has ? TabCliente.field(b.column).asString() : QString());
    }
    DBEdit1->setText(has ? TabCliente.field(kId).asString() : QString());
    const QSignalBlocker b1(DBSpinEdit1), b2(DBDateEdit1), b3(DBComboBox1);
    DBSpinEdit1->setValue(has ? TabCliente.field(QStringLiteral("NUMERO")).asInteger() : 0);
    const QDate birth = has ? TabCliente.field(QStringLiteral("NASCIMENTO")).asDate() : QDate();
    // A null or invalid stored date shows kNoDate, that is, a blank field.
    DBDateEdit1->setDate(birth.isValid() ? birth : kNoDate);
    // findText gives -1 for text not in the list; max turns that into 0, the empty item, so a
    // stored "X" shows blank.
    DBComboBox1->setCurrentIndex(std::max(0, DBComboBox1->findText(has ? TabCliente.field(QStringLiteral("SEXO")).asString() : QString())));
}

bool TFormCliente::hasUnsavedEdits() const
{
    // Only the Edit and Insert states count as pending; Browse means nothing to post.
    return TabCliente.state() == ds::Table::State::Edit || TabCliente.state() == ds::Table::State::Insert;
}

bool TFormCliente::saveCurrent()
{
    // A CPF typed but not yet checked goes through its rule before anything is written;
    // an emptied one is saved empty, as shown.
    const QString cpf = cpfAsTyped(DBEdit18->text());
    if (TabCliente.currentRow() >= 0 && cpf != TabCliente.field(kCpf).asString()) {
        if (cpf.isEmpty())
            TabCliente.setValue(kCpf, cpf);
        else
            DBEdit18Exit();
        // If the rule did not put the typed CPF into the row (the operator declined, or the lookup
        // failed), field and row still differ, and nothing is saved.
        if (cpfAsTyped(DBEdit18->text()) != TabCliente.field(kCpf).asString())
            return false;
    }
    // Nothing pending reads as success, so navigation goes on without a write.
    if (!hasUnsavedEdits())
        return true;
    // A blank or spaces-only name blocks the save, and focus goes to the name field.
    if (TabCliente.field(QStringLiteral("NOME")).asString().trimmed().isEmpty()) {
        ui::MostrarMensagem(kAtencao, QStringLiteral("Informe o nome do hóspede antes de salvar."), QStringLiteral("1"));
        DBEdit2->setFocus();
        return false;
    }
    // If post throws, the row stays in its editing state with the typed values.
    try {
        TabCliente.post();
        return true;
    } catch (const db::DbError &e) {
        // What was typed stays on screen, to be corrected or abandoned with "Voltar".
        ui::reportFailure(this, QStringLiteral("Não foi possível salvar o hóspede."), e);
        return false;
    }
}

// An index outside 0..recordCount-1, the current row itself, or a failed save leaves the position
// unchanged; showCurrent then redraws the widgets from the row.
void TFormCliente::moveTo(int row)
{
    if (row < 0 || row >= TabCliente.recordCount() || row == TabCliente.currentRow() || !saveCurrent()) {
        showCurrent();
        return;
    }
    TabCliente.moveTo(row);
}

// Positions on the guest by id, reading the table again when another terminal added it.
bool TFormCliente::showGuest(int id)
{
    // The loaded rows are tried first; only a miss reloads the whole table and tries again, and a
    // second miss returns false.
    if (TabCliente.locate(kId, id))
        return true;
    try {
        TabCliente.open();
    } catch (const db::DbError &e) {
        ui::reportFailure(this, QStringLiteral("Não foi possível ler o cadastro de hóspedes."), e);
        return false;
    }
    return TabCliente.locate(kId, id);
}

// Creates the guest through createGuest with the shared Pesquisa query; any DbError is shown and
// gives false.
bool TFormCliente::newGuest()
{
    try {
        createGuest(TabCliente, data::dataModule().Pesquisa);
        return true;
    } catch (const db::DbError &e) {
        ui::reportFailure(this, QStringLiteral("Não foi possível incluir o hóspede."), e);
        return false;
    }
}

// The pending row is saved first, so a failed save creates nothing; then focus goes to the CPF
// field, since the CPF is what identifies the guest.
void TFormCliente::SpeedButton1Click()
{
    if (!saveCurrent() || !newGuest())
        return;
    showCurrent();
    DBEdit18->setFocus();
}

void TFormCliente::DBEdit18Exit()
{
    // The guard stops a second run while this one is active, because a message box shown here
    // takes the focus and the field may report editing finished again.
    if (m_inCpfRule)
        return; // a question shown by the rule takes the focus away
    m_inCpfRule = true;
    // The scope guard clears the flag on every return below, including the early ones.
    const auto done = qScopeGuard([this] { m_inCpfRule = false; });

    const QString cpf = cpfAsTyped(DBEdit18->text());
    // An empty CPF is not checked here; saveCurrent stores an emptied CPF directly.
    if (cpf.isEmpty())
        return;
    // A current row whose ID is null counts as no guest shown.
    const bool hasGuest = TabCliente.currentRow() >= 0 && !TabCliente.field(kId).isNull();
    std::optional<int> owner;
    try {
        owner = guestWithCpf(data::dataModule().Pesquisa, cpf);
    } catch (const db::DbError &e) {
        ui::reportFailure(this, QStringLiteral("Não foi possível procurar o CPF."), e);
        return;
    }
    // The CPF belongs to the shown guest: the field gets its cpfAsTyped form, and the row and its
    // edits are left alone.
    if (owner && hasGuest && *owner == TabCliente.field(kId).asInteger()) {
        DBEdit18->setText(cpf);
        return; // the shown guest's own CPF: its other edits stay
    }
    // Another guest owns the CPF. With pending edits the operator is asked; declining puts the
    // row's CPF back into the field and keeps the edits, while accepting (or having nothing
    // pending) drops them and shows the owner.
    if (owner) {
        if (hasUnsavedEdits()
            && ui::MostrarMensagem(kAtencao,
                                   QStringLiteral("Este CPF pertence a outro hóspede. Descartar as alterações não "
                                                  "salvas deste hóspede e mostrar o outro?"),
                                   QStringLiteral("2"))
                   != QLatin1String("S")) {
            DBEdit18->setText(TabCliente.field(kCpf).asString());
            return;
        }
        TabCliente.cancel();
        showGuest(*owner);
        showCurrent();
        return;
    }
    // An unknown CPF with no guest shown: declining the offer to register drops pending edits and
    // goes back to the first row; accepting creates a guest, and the CPF is written to it below.
    if (!hasGuest) {
        if (ui::MostrarMensagem(kAtencao, QStringLiteral("Hospede nao Localizado, Cadastra?"), QStringLiteral("2"))
            != QLatin1String("S")) {
            TabCliente.cancel();
            TabCliente.first();
            showCurrent();
            return;
        }
        if (!newGuest())
            return;
    }
    // Only here does a checked CPF reach the row, either the shown guest or the one just created.
    TabCliente.setValue(kCpf, cpf);
    showCurrent();
}

void TFormCliente::BitBtn1Click() { saveCurrent(); }

void TFormCliente::DBNavigator1Click(NavButton button)
{
    moveTo(ui::navigatorRow(button, TabCliente.currentRow(), TabCliente.recordCount()));
}

void TFormCliente::SpeedButton2Click()
{
    ui::openSearchPanel(Label20, Edit1, Panel10, QPoint(33, 32), [this] { Edit1Change(); });
}

void TFormCliente::Edit1Change()
{
    ui::searchByName(this, Label20, QStringLiteral("Não foi possível pesquisar os hóspedes."),
                     [this] { data::SearchGuests(QueryPesquisa, Edit1->text()); });
}

void TFormCliente::DBGrid2DblClick(int row)
{
    // A row outside the query's results, such as -1 from a click off the grid, is ignored.
    if (row < 0 || row >= QueryPesquisa.recordCount())
        return;
    // By the id picked: two guests may share a name.
    const int id = QueryPesquisa.value(row, QueryPesquisa.fieldIndex(kId)).toInt();
    // The current guest is saved before jumping; if that fails, the panel stays open on the same
    // results.
    if (!saveCurrent())
        return;
    // The panel and its query are closed whether or not the guest was found.
    if (!showGuest(id))
        ui::MostrarMensagem(kAtencao, QStringLiteral("Este hóspede foi excluído em outro terminal."), QStringLiteral("1"));
    Panel10->hide();
    QueryPesquisa.close();
}

// Closing the panel also closes its query, so the next search starts from an empty result.
void TFormCliente::SpeedButton7Click()
{
    Panel10->hide();
    QueryPesquisa.close();
}

// Refuses while any reservation names the guest, then asks for confirmation, drops pending edits,
// deletes, and reloads the table.
void TFormCliente::SpeedButton3Click()
{
    if (TabCliente.currentRow() < 0 || TabCliente.field(kId).isNull())
        return;
    const int id = TabCliente.field(kId).asInteger();
    ds::Query &q = data::dataModule().Pesquisa;
    // A reservation names its guest by id: deleting the guest would leave it nameless.
    const auto emUso = [](int n) {
        // n = 1 gives the singular text; n = 3 gives "3 reservas o citam".
        return n == 1 ? QStringLiteral("Este hóspede não pode ser excluído: uma reserva o cita.")
                      : QStringLiteral("Este hóspede não pode ser excluído: %1 reservas o citam.").arg(n);
    };
    try {
        if (const int n = ReservasDoHospede(q, id); n > 0) {
            ui::MostrarMensagem(kAtencao, emUso(n), QStringLiteral("1"));
            return;
        }
        if (ui::MostrarMensagem(kAtencao, QStringLiteral("Deseja Excluir Esse Cliente ?"), QStringLiteral("2"))
            != QLatin1String("S"))
            return;
        TabCliente.cancel();
        const int row = TabCliente.currentRow();
        const bool removed = ExcluirHospede(q, id);
        TabCliente.open();
        // Stays at the same index, clamped to the new last row: deleting row 9 of 10 reloads 9
        // rows and moves to min(9, 8) = 8.
        TabCliente.moveTo(std::min(row, TabCliente.recordCount() - 1));
        // A delete that removed nothing is counted again, to tell a reservation made meanwhile
        // from a guest already removed elsewhere.
        if (!removed) {
            const int n = ReservasDoHospede(q, id);
            ui::MostrarMensagem(kAtencao,
                                n > 0 ? emUso(n) : QStringLiteral("O hóspede já foi excluído em outro terminal."),
                                QStringLiteral("1"));
        }
    } catch (const db::DbError &e) {
        ui::reportFailure(this, QStringLiteral("Não foi possível excluir o hóspede."), e);
    }
    showCurrent();
}

// Both Voltar and the title-bar close go through reject, and so through done.
void TFormCliente::SpeedButton4Click() { reject(); }
void TFormCliente::SpeedButton5Click() { reject(); }

void TFormCliente::done(int result)
{
    // Leaving never saves.
    if (TabCliente.isOpen()) {
        TabCliente.cancel();
        // The id is read after cancel, so it belongs to the row shown once pending edits are
        // dropped.
        data::handOverText = TabCliente.currentRow() >= 0 ? TabCliente.field(kId).asString() : QString();
        QueryPesquisa.close();
        TabCliente.close();
    }
    ui::Tela::done(result);
}

} // namespace registers
