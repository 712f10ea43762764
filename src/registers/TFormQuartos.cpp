/*
 * Maintains the rooms. The top fields hold an editable copy of one room keyed by its code;
 * TabQuartos feeds the read-only list, TabCategoria the category drop-down, and QueryPesquisa a
 * floating search panel. Moving in the list through a grid click, a current-row change, the
 * navigator or a search pick ends in BuscaClick, which copies the current row into the fields.
 * Leaving the code field runs MaskEdit1Exit, which looks the typed code up in the database.
 * BitBtn1Click saves and rereads the list, SpeedButton5Click deletes after checks, and Timer1Timer
 * keeps Salvar enabled only while a code is present.
 */
#include "TFormQuartos.h"

#include "Quartos.h"

#include "data/Lookups.h"
#include "data/ModuleConnection.h"
#include "data/TLogon.h"
#include "platform/dataset/DatasetModel.h"
#include "stays/ReservaHotel.h"
#include "ui/common/Appearance.h"
#include "ui/common/Arredondador.h"
#include "ui/common/FormParts.h"
#include "ui/common/Mensagem.h"
#include "ui/common/MessageBoxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalBlocker>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace registers {

namespace {

// Field names of the room and category datasets, plus the title used by every MostrarMensagem on
// this form.
const QString kId = QStringLiteral("ID");
const QString kCodigo = QStringLiteral("CODIGO");
const QString kAtencao = QStringLiteral("ATENÇÃO");

// The label becomes the field's buddy, and its text also becomes the field's accessible name.
QLabel *caption(QWidget *parent, const QString &text, QWidget *buddy)
{
    auto *label = new QLabel(text, parent);
    label->setBuddy(buddy);
    buddy->setAccessibleName(text);
    return label;
}

} // namespace

// Rooms and categories are read at the end of the constructor; a DbError from either read is not
// caught and leaves the constructor.
TFormQuartos::TFormQuartos(QWidget *parent)
    : ui::Tela(QStringLiteral("Cadastro de quartos"), QStringLiteral("Cadastro de Quartos"), parent,
               {.fechar = QStringLiteral("SpeedButton3"), .enterAsTab = true}),
      TabQuartos(data::moduleConnection()), TabCategoria(data::moduleConnection()),
      QueryPesquisa(data::moduleConnection())
{
    setObjectName(QStringLiteral("FormQuartos"));

    SpeedButton2 = ui::namedButton(body(), QStringLiteral("SpeedButton2"), QStringLiteral("Novo"));
    SpeedButton5 = ui::namedButton(body(), QStringLiteral("SpeedButton5"), QStringLiteral("Excluir"));
    SpeedButton8 = ui::namedButton(body(), QStringLiteral("SpeedButton8"), QStringLiteral("Pesquisar"));
    SpeedButton6 = ui::namedButton(body(), QStringLiteral("SpeedButton6"), QStringLiteral("Voltar"));
    BitBtn1 = ui::namedButton(body(), QStringLiteral("BitBtn1"), QStringLiteral("Salvar"));
    // Auto-default off keeps Enter from pressing any of these buttons as the dialog's default.
    for (QPushButton *b : {SpeedButton2, SpeedButton5, SpeedButton8, SpeedButton6, BitBtn1})
        b->setAutoDefault(false);
    // The navigator's four buttons are kept separately so connectNavigator below can route each
    // one to DBNavigator1Click.
    const ui::Navegador nav = ui::recordNavigator(body(), QStringLiteral("DBNavigator1"));
    DBNavigator1 = nav.widget;
    nbFirst = nav.first;
    nbPrior = nav.prior;
    nbNext = nav.next;
    nbLast = nav.last;
    auto *toolbar = new QHBoxLayout;
    toolbar->addWidget(SpeedButton2);
    toolbar->addWidget(SpeedButton5);
    toolbar->addWidget(DBNavigator1);
    toolbar->addWidget(SpeedButton8);
    toolbar->addStretch();
    toolbar->addWidget(SpeedButton6);

    MaskEdit1 = new QLineEdit(body());
    MaskEdit1->setObjectName(QStringLiteral("MaskEdit1"));
    // Accepts zero to four digits and nothing else. The empty string is valid, so the field can be
    // cleared. Normalisation to the stored form happens in roomCode, not here.
    MaskEdit1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), MaskEdit1));
    MaskEdit1->setMaximumWidth(80);
    Edit2 = new QLineEdit(body());
    Edit2->setObjectName(QStringLiteral("Edit2"));
    // The description is limited to 40 characters and upper-cased on entry.
    ui::limitCharacters(Edit2, 40, ui::TextCase::Upper);
    DBLookupComboBox1 = new QComboBox(body());
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    CheckBox1 = new QCheckBox(QStringLiteral("Em Manutenção"), body());
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    auto *dados = new QGridLayout;
    dados->addWidget(caption(body(), QStringLiteral("Codigo"), MaskEdit1), 0, 0);
    dados->addWidget(MaskEdit1, 0, 1, Qt::AlignLeft);
    dados->addWidget(caption(body(), QStringLiteral("Descrição"), Edit2), 1, 0);
    dados->addWidget(Edit2, 1, 1);
    dados->addWidget(caption(body(), QStringLiteral("Categorias"), DBLookupComboBox1), 2, 0);
    dados->addWidget(DBLookupComboBox1, 2, 1);
    dados->addWidget(CheckBox1, 3, 1);
    dados->addWidget(BitBtn1, 3, 2);

    DBGrid1 = ui::listGrid(body(), QStringLiteral("DBGrid1"), QStringLiteral("Quartos cadastrados"));
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    // The list is a view over TabQuartos, so rereading that query is what refreshes the grid.
    auto *list = new ds::DatasetModel(&TabQuartos, this);
    list->setColumns({{kCodigo, QStringLiteral("Quarto")},
                      {QStringLiteral("CATNOME"), QStringLiteral("Categoria")},
                      {QStringLiteral("NOME"), QStringLiteral("Descricao")}});
    DBGrid1->setModel(list);

    auto *layout = new QVBoxLayout(body());
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addLayout(toolbar);
    layout->addLayout(dados);
    layout->addWidget(DBGrid1, 1);

    // The search panel floats over the list until it is closed.
    Panel3 = new QFrame(body());
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setAutoFillBackground(true);
    // The panel belongs to no layout, so its size is set by hand here; SpeedButton8Click passes
    // openSearchPanel the point (100, 32) for it.
    Panel3->resize(480, 380);
    auto *panelTitle = new QFrame(Panel3);
    Label5 = new QLabel(QStringLiteral("Nome Pesquisa"), panelTitle);
    Label5->setObjectName(QStringLiteral("Label5"));
    SpeedButton4 = ui::titleCloseButton(panelTitle, QStringLiteral("SpeedButton4"));
    auto *header = new QHBoxLayout(panelTitle);
    header->addWidget(Label5, 1);
    header->addWidget(SpeedButton4);
    Edit1 = new QLineEdit(Panel3);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setAccessibleName(QStringLiteral("Pesquisa por descrição"));
    // Search text is capped at data::kMaxNameSearchText and upper-cased.
    ui::limitCharacters(Edit1, data::kMaxNameSearchText, ui::TextCase::Upper);
    DBGrid2 = ui::listGrid(Panel3, QStringLiteral("DBGrid2"), QStringLiteral("Quartos encontrados"));
    DBGrid2->horizontalHeader()->setStretchLastSection(true);
    auto *found = new ds::DatasetModel(&QueryPesquisa, this);
    // Search results show the code and the name under their raw field names.
    found->setColumns({{kCodigo, kCodigo}, {QStringLiteral("NOME"), QStringLiteral("NOME")}});
    DBGrid2->setModel(found);
    auto *searchLayout = new QVBoxLayout(Panel3);
    searchLayout->setContentsMargins(6, 6, 6, 6);
    searchLayout->addWidget(panelTitle);
    searchLayout->addWidget(Edit1);
    searchLayout->addWidget(DBGrid2, 1);
    Panel3->hide();

    // Every 100 ms the timer reruns Timer1Timer. textChanged below does the same at once, so the
    // timer also catches code changes made while MaskEdit1's signals were blocked.
    Timer1 = new QTimer(this);
    Timer1->setInterval(100);

    connect(SpeedButton2, &QPushButton::clicked, this, &TFormQuartos::SpeedButton2Click);
    connect(SpeedButton5, &QPushButton::clicked, this, &TFormQuartos::SpeedButton5Click);
    connect(SpeedButton8, &QPushButton::clicked, this, &TFormQuartos::SpeedButton8Click);
    connect(SpeedButton6, &QPushButton::clicked, this, &TFormQuartos::SpeedButton6Click);
    connect(SpeedButton4, &QPushButton::clicked, this, &TFormQuartos::SpeedButton4Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormQuartos::BitBtn1Click);
    ui::connectNavigator(nbFirst, nbPrior, nbNext, nbLast, this, [this](NavButton b) { DBNavigator1Click(b); });
    // editingFinished fires on Enter or on focus loss, and that is when the typed code is checked
    // against the database.
    connect(MaskEdit1, &QLineEdit::editingFinished, this, &TFormQuartos::MaskEdit1Exit);
    connect(MaskEdit1, &QLineEdit::textChanged, this, &TFormQuartos::Timer1Timer);
    // activated fires only on a user's choice, so setCat's own setCurrentIndex does not overwrite
    // Cat. Cat takes the item's ID data, not its index.
    connect(DBLookupComboBox1, &QComboBox::activated, this,
            [this](int i) { Cat = DBLookupComboBox1->itemData(i).toInt(); });
    connect(Edit1, &QLineEdit::textChanged, this, &TFormQuartos::Edit1Change);
    // A click or a key in the list lands here through the current row.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &i) { DBGrid1CellClick(i.row()); });
    // The plain click is also connected because clicking the row that is already current changes
    // no current row, yet it must still reload the fields from that row.
    connect(DBGrid1, &QTableView::clicked, this, [this](const QModelIndex &i) { DBGrid1CellClick(i.row()); });
    // A row picked in the search grid reaches DBGrid2DblClick by its row index.
    ui::pickFromGrid(DBGrid2, [this](const QModelIndex &i) { DBGrid2DblClick(i.row()); });
    connect(Timer1, &QTimer::timeout, this, &TFormQuartos::Timer1Timer);

    // FormCreate: every room and every category; no category chosen yet.
    ListRoomsForRegister(TabQuartos);
    ListCategories(TabCategoria);
    // Each category becomes a combo item that shows NOME and carries ID as item data; setCat and
    // the activated handler find items by that ID.
    for (int r = 0; r < TabCategoria.recordCount(); ++r)
        DBLookupComboBox1->addItem(TabCategoria.value(r, TabCategoria.fieldIndex(QStringLiteral("NOME"))).toString(),
                                   TabCategoria.value(r, TabCategoria.fieldIndex(kId)));
    // If no category has ID 0, findData returns -1 and the box starts with nothing selected.
    setCat(0);
    Edit2->clear();
    // Sets Salvar's state before the timer's first tick; it starts disabled because the code field
    // was never filled.
    Timer1Timer();
    Timer1->start();
}

void TFormQuartos::FormShow()
{
    if (const QScreen *screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        resize(std::min(1000, area.width()), std::min(600, area.height()));
    }
    // Background colour and rounding of the search panel are applied at show time.
    ui::setBackgroundColour(Panel3, ui::appearance().CorFundo);
    ui::ArredondarPainel(Panel3);
}

// Keeps Cat and the combo box in step. An id with no matching item leaves the box with no
// selection, while Cat still holds that id.
void TFormQuartos::setCat(int id)
{
    Cat = id;
    DBLookupComboBox1->setCurrentIndex(DBLookupComboBox1->findData(id));
}

// The maintenance box is ticked only for the maintenance state and locked for an occupied room, so
// an occupied room cannot be moved into or out of maintenance here. Any other state leaves the box
// unticked and editable.
void TFormQuartos::showRoomState(int state)
{
    CheckBox1->setChecked(state == stays::Manutencao);
    CheckBox1->setEnabled(state != stays::Ocupado);
}

// With no current row, for example on an empty list, the fields are left as they are. MaskEdit1's
// signals are blocked, so neither textChanged nor editingFinished runs the code rule, and
// Timer1Timer is called by hand to refresh Salvar.
void TFormQuartos::BuscaClick()
{
    if (TabQuartos.currentRow() < 0)
        return;
    const QSignalBlocker block(MaskEdit1);
    MaskEdit1->setText(TabQuartos.field(kCodigo).asString());
    Edit2->setText(TabQuartos.field(QStringLiteral("NOME")).asString());
    showRoomState(TabQuartos.field(QStringLiteral("BLOQUEADO")).asInteger());
    setCat(TabQuartos.field(QStringLiteral("CATEGORIA")).asInteger());
    Timer1Timer();
}

void TFormQuartos::reload(int id)
{
    try {
        ListRoomsForRegister(TabQuartos);
    } catch (const db::DbError &e) {
        ui::reportFailure(this, QStringLiteral("Não foi possível ler o cadastro de quartos."), e);
        return;
    }
    // An id of -1, as DBGrid2DblClick passes, matches no row unless some room has that ID, so the
    // list stands on its first row.
    if (!TabQuartos.locate(kId, id))
        TabQuartos.first();
}

// The m_inCodeRule guard stops re-entry. Showing the question below moves focus and can emit
// editingFinished again, and BitBtn1Click also calls this method directly. The scope guard clears
// the flag on every return path.
void TFormQuartos::MaskEdit1Exit()
{
    if (m_inCodeRule)
        return; // the question below takes the focus away
    m_inCodeRule = true;
    const auto done = qScopeGuard([this] { m_inCodeRule = false; });

    // A blank code is left alone, so leaving an empty field asks nothing.
    if (MaskEdit1->text().trimmed().isEmpty())
        return;
    // The field takes roomCode's normalised form, so BitBtn1Click can tell that this code has
    // already been through the rule.
    const QString code = roomCode(MaskEdit1->text());
    MaskEdit1->setText(code);
    std::optional<QuartoLido> room;
    try {
        room = roomWithCode(data::dataModule().Pesquisa, code);
    } catch (const db::DbError &e) {
        ui::reportFailure(this, QStringLiteral("Não foi possível procurar o quarto."), e);
        return;
    }
    if (room) {
        // The typed room with its own state, read now: the box never speaks for another room.
        Edit2->setText(room->nome);
        setCat(room->categoria);
        showRoomState(room->bloqueado);
        return;
    }
    // Only the answer "N" clears the code, description and category and returns focus to the code
    // field. Any other answer keeps what was typed, to be saved as a new room.
    if (ui::MostrarMensagem(kAtencao, QStringLiteral("Quarto nao cadastrado. Cadastrar?"), QStringLiteral("2"))
        == QLatin1String("N")) {
        MaskEdit1->clear();
        Edit2->clear();
        setCat(0);
        MaskEdit1->setFocus();
        return;
    }
    // A room still to be created is free: it may be put into maintenance.
    CheckBox1->setEnabled(true);
}

// Saves the room in the fields; a blank code does nothing. If the text differs from its roomCode
// form, the code was typed but not checked yet, so MaskEdit1Exit runs first. If the user declines
// to register it, the field is cleared and saving stops.
void TFormQuartos::BitBtn1Click()
{
    if (MaskEdit1->text().trimmed().isEmpty())
        return;
    if (roomCode(MaskEdit1->text()) != MaskEdit1->text()) {
        MaskEdit1Exit(); // typed but not yet taken through its rule
        if (MaskEdit1->text().isEmpty())
            return;
    }
    // The description is trimmed. The category is Cat, the last one chosen or loaded, not a fresh
    // read of the combo box.
    const QuartoEditado room{MaskEdit1->text(), Edit2->text().trimmed(), Cat, CheckBox1->isChecked()};
    SalvarQuarto result;
    try {
        result = SalvarQuartoEditado(data::dataModule(), room);
    } catch (const db::DbError &e) {
        // What was typed stays on screen, to be corrected or abandoned.
        ui::reportFailure(this, QStringLiteral("Não foi possível salvar o quarto."), e);
        return;
    }
    // Any result other than Salvo is a refusal with its own message. For Ocupado and
    // MudouDeSituacao the room is read again so the maintenance box matches the database. A second
    // read error is ignored because the refusal was already shown.
    if (result != SalvarQuarto::Salvo) {
        ui::MostrarMensagem(kAtencao, salvarQuartoMessage(result), QStringLiteral("1"));
        if (result == SalvarQuarto::Ocupado || result == SalvarQuarto::MudouDeSituacao) {
            try {
                if (const auto now = roomWithCode(data::dataModule().Pesquisa, room.codigo))
                    showRoomState(now->bloqueado);
            } catch (const db::DbError &) {
                // The refusal was said; the box keeps what it showed.
            }
        }
        return;
    }
    // After a successful save the list is reread, and if the saved code is found, that row is
    // loaded back into the fields so they show the stored values. If the reread fails, the save
    // still stands and only the list is stale.
    try {
        ListRoomsForRegister(TabQuartos);
    } catch (const db::DbError &e) {
        ui::reportFailure(this, QStringLiteral("O quarto foi salvo, mas a lista não pôde ser lida de novo."), e);
        return;
    }
    if (TabQuartos.locate(kCodigo, room.codigo))
        BuscaClick();
}

// Novo clears only the code, with signals blocked so no lookup runs. Description, category and
// maintenance box keep their values until a code is typed and checked.
void TFormQuartos::SpeedButton2Click()
{
    const QSignalBlocker block(MaskEdit1);
    MaskEdit1->clear();
    Timer1Timer();
    MaskEdit1->setFocus();
}

// Excluir works from the code in the field, not from the selected list row. A blank code, or one
// not in the database, only reloads the fields from the current row. A saved room is checked by
// roomDeleteRefusal, confirmed (only "S" goes on), deleted, and the list is reread.
void TFormQuartos::SpeedButton5Click()
{
    const QString code = roomCode(MaskEdit1->text());
    ds::Query &q = data::dataModule().Pesquisa;
    try {
        const std::optional<QuartoLido> room = code.isEmpty() ? std::nullopt : roomWithCode(q, code);
        if (!room) {
            // A room not yet saved: abandoned, nothing to ask.
            BuscaClick();
            return;
        }
        if (const QString refusal = roomDeleteRefusal(q, room->id); !refusal.isEmpty()) {
            ui::MostrarMensagem(kAtencao, refusal, QStringLiteral("1"));
            return;
        }
        const QString question = QStringLiteral("Deseja Excluir Esse Registro ?\n\nQuarto %1 - %2").arg(room->codigo, room->nome);
        if (ui::MostrarMensagem(kAtencao, question, QStringLiteral("2")) != QLatin1String("S"))
            return;
        // The position is kept across the reread, and std::min pulls it onto the new last row.
        // Example: deleting at row 4 of rows 0–4 leaves four rows, and min(4, 3) moves to row 3.
        // An emptied list gives -1.
        const int row = TabQuartos.currentRow();
        const bool removed = ExcluirQuarto(q, room->id);
        // When ExcluirQuarto removed nothing, the refusal is asked again. A non-empty reason means
        // something now blocks the delete; an empty one means the room no longer exists.
        const QString refusal = removed ? QString() : roomDeleteRefusal(q, room->id);
        ListRoomsForRegister(TabQuartos);
        TabQuartos.moveTo(std::min(row, TabQuartos.recordCount() - 1));
        if (!removed)
            ui::MostrarMensagem(kAtencao,
                                refusal.isEmpty() ? QStringLiteral("O quarto já foi excluído em outro terminal.") : refusal,
                                QStringLiteral("1"));
    } catch (const db::DbError &e) {
        ui::reportFailure(this, QStringLiteral("Não foi possível excluir o quarto."), e);
        return;
    }
    // Reached after a delete or a refused delete; the fields are refreshed from whatever row is
    // now current.
    BuscaClick();
}

void TFormQuartos::DBNavigator1Click(NavButton button)
{
    // The navigator does nothing on an empty list; otherwise navigatorRow turns the button and the
    // current position into the target row.
    if (TabQuartos.isEmpty())
        return;
    TabQuartos.moveTo(ui::navigatorRow(button, TabQuartos.currentRow(), TabQuartos.recordCount()));
}

void TFormQuartos::DBGrid1CellClick(int row)
{
    // Rejects indexes outside the list, such as -1 from an invalid model index.
    if (row < 0 || row >= TabQuartos.recordCount())
        return;
    TabQuartos.moveTo(row);
    BuscaClick();
}

void TFormQuartos::SpeedButton8Click()
{
    ui::openSearchPanel(Label5, Edit1, Panel3, QPoint(100, 32), [this] { Edit1Change(); });
}

void TFormQuartos::Edit1Change()
{
    // Reruns the name search into QueryPesquisa on each change of the search text, with the
    // message to show if the search fails.
    ui::searchByName(this, Label5, QStringLiteral("Não foi possível pesquisar os quartos."),
                     [this] { data::SearchRooms(QueryPesquisa, Edit1->text()); });
}

void TFormQuartos::DBGrid2DblClick(int row)
{
    // Picks a room by code, closes the panel and its query, then stands TabQuartos on that code. A
    // room missing from the list triggers one reread; if it is still missing, it was deleted
    // elsewhere and the fields stay unchanged.
    if (row < 0 || row >= QueryPesquisa.recordCount())
        return;
    // By the code picked: two rooms may share a description.
    const QString code = QueryPesquisa.value(row, QueryPesquisa.fieldIndex(kCodigo)).toString();
    // The code was read just above, before QueryPesquisa is closed and its rows are gone.
    Panel3->hide();
    QueryPesquisa.close();
    if (!TabQuartos.locate(kCodigo, code)) {
        reload(-1);
        if (!TabQuartos.locate(kCodigo, code)) {
            ui::MostrarMensagem(kAtencao, QStringLiteral("Este quarto foi excluído em outro terminal."), QStringLiteral("1"));
            return;
        }
    }
    BuscaClick();
}

void TFormQuartos::SpeedButton4Click()
{
    Panel3->hide();
    // Closing the panel also closes QueryPesquisa and drops its results.
    QueryPesquisa.close();
}

// Salvar is enabled exactly when the code field holds non-blank text. This runs from the timer,
// from textChanged, and directly after code changes made with signals blocked.
void TFormQuartos::Timer1Timer() { BitBtn1->setEnabled(!MaskEdit1->text().trimmed().isEmpty()); }

void TFormQuartos::SpeedButton6Click() { reject(); }
void TFormQuartos::SpeedButton3Click() { reject(); }

void TFormQuartos::done(int result)
{
    // Leaving never saves: the working copy is dropped.
    Timer1->stop();
    // Every way of closing ends here; the timer is stopped and the three queries are closed before
    // the base class finishes.
    QueryPesquisa.close();
    TabCategoria.close();
    TabQuartos.close();
    ui::Tela::done(result);
}

} // namespace registers
