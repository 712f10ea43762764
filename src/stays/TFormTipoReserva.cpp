/*
 * Maintains the agreement types stored in TIPORESERVA: the current row of TabTipoReserva is shown
 * in the edit fields, each keystroke is written back into that row, and the row is posted on
 * Salvar or before the cursor moves. showCurrent repaints the fields whenever the table's current
 * row changes or it resets, with the editors' signals blocked so repainting is not taken as
 * editing. New rows get their ID from a generator, deletion is refused while reservations use the
 * agreement, and a floating search panel runs a name search in QueryPesquisa and jumps to the
 * picked ID. Closing cancels unsaved edits and closes the table.
 */
#include "TFormTipoReserva.h"

#include "Convenios.h"

#include "data/Lookups.h"
#include "data/ModuleConnection.h"
#include "data/TLogon.h"
#include "platform/dataset/DatasetModel.h"
#include "ui/common/FormParts.h"
#include "ui/common/Mensagem.h"
#include "ui/common/MessageBoxes.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace stays {

namespace {

// Column names shared by the grids, the bound editors and the field reads; kAtencao is the title
// of every message box.
const QString kId = QStringLiteral("ID");
const QString kNome = QStringLiteral("NOME");
const QString kContato = QStringLiteral("CONTATO");
const QString kFone = QStringLiteral("FONE");
const QString kObs = QStringLiteral("OBS");
const QString kAtencao = QStringLiteral("ATENÇÃO");

// Ties the label to its field for focus and gives the field the same accessible name.
QLabel *caption(QWidget *parent, const QString &text, QWidget *buddy)
{
    auto *label = new QLabel(text, parent);
    label->setBuddy(buddy);
    buddy->setAccessibleName(text);
    return label;
}

// Called only with a positive count: 1 gives the singular sentence, 3 gives "... 3 reservas o
// usam."
QString inUse(int n)
{
    return n == 1 ? QStringLiteral("Este convênio não pode ser excluído: uma reserva o usa.")
                  : QStringLiteral("Este convênio não pode ser excluído: %1 reservas o usam.").arg(n);
}

} // namespace

TFormTipoReserva::TFormTipoReserva(QWidget *parent)
    : ui::Tela(QStringLiteral("Tipos de convenio"), QStringLiteral("Tipos de Convenio"), parent,
               {.fechar = QStringLiteral("SpeedButton3"), .enterAsTab = true}),
      TabTipoReserva(data::moduleConnection(), QStringLiteral("TIPORESERVA")),
      QueryPesquisa(data::moduleConnection())
{
    setObjectName(QStringLiteral("FormTipoReserva"));

    SpeedButton2 = ui::namedButton(body(), QStringLiteral("SpeedButton2"), QStringLiteral("Novo"));
    SpeedButton5 = ui::namedButton(body(), QStringLiteral("SpeedButton5"), QStringLiteral("Excluir"));
    SpeedButton8 = ui::namedButton(body(), QStringLiteral("SpeedButton8"), QStringLiteral("Pesquisar"));
    SpeedButton6 = ui::namedButton(body(), QStringLiteral("SpeedButton6"), QStringLiteral("Voltar"));
    BitBtn1 = ui::namedButton(body(), QStringLiteral("BitBtn1"), QStringLiteral("Salvar"));
    for (QPushButton *b : {SpeedButton2, SpeedButton5, SpeedButton8, SpeedButton6, BitBtn1})
        b->setAutoDefault(false);
    const ui::Navegador nav = ui::recordNavigator(body(), QStringLiteral("DBNavigator1"));
    DBNavigator1 = nav.widget;
    nbFirst = nav.first;
    nbPrior = nav.prior;
    nbNext = nav.next;
    nbLast = nav.last;
    auto *toolbar = new QHBoxLayout;
    toolbar->addWidget(SpeedButton2);
    toolbar->addWidget(SpeedButton5);
    toolbar->addWidget(SpeedButton8);
    toolbar->addWidget(DBNavigator1);
    toolbar->addStretch();
    toolbar->addWidget(SpeedButton6);

    // Editable text fields are limited to their column's length and turned to upper case.
    const auto lineEdit = [this](const char *name, int width) {
        auto *e = new QLineEdit(body());
        e->setObjectName(QString::fromLatin1(name));
        ui::limitCharacters(e, width, ui::TextCase::Upper);
        return e;
    };
    // Read-only: the ID is set only from the generator in SpeedButton2Click.
    DBEdit1 = new QLineEdit(body());
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    DBEdit1->setReadOnly(true);
    DBEdit1->setMaximumWidth(100);
    DBEdit2 = lineEdit("DBEdit2", kNomeConvenioLength);
    DBEdit3 = lineEdit("DBEdit3", kContatoConvenioLength);
    DBEdit4 = lineEdit("DBEdit4", kFoneConvenioLength);
    DBMemo1 = new QPlainTextEdit(body());
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setTabChangesFocus(true);
    DBMemo1->setMaximumHeight(80);
    auto *dados = new QGridLayout;
    dados->addWidget(caption(body(), QStringLiteral("Codigo"), DBEdit1), 0, 0);
    dados->addWidget(DBEdit1, 0, 1, Qt::AlignLeft);
    dados->addWidget(caption(body(), QStringLiteral("Descrição"), DBEdit2), 1, 0);
    dados->addWidget(DBEdit2, 1, 1);
    dados->addWidget(caption(body(), QStringLiteral("Contato"), DBEdit3), 2, 0);
    dados->addWidget(DBEdit3, 2, 1);
    dados->addWidget(caption(body(), QStringLiteral("Telefone"), DBEdit4), 3, 0);
    dados->addWidget(DBEdit4, 3, 1, Qt::AlignLeft);
    dados->addWidget(caption(body(), QStringLiteral("Observações"), DBMemo1), 4, 0, Qt::AlignTop);
    dados->addWidget(DBMemo1, 4, 1);
    dados->addWidget(BitBtn1, 4, 2, Qt::AlignBottom);

    DBGrid1 = ui::listGrid(body(), QStringLiteral("DBGrid1"), QStringLiteral("Convênios cadastrados"));
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    auto *list = new ds::DatasetModel(&TabTipoReserva, this);
    list->setColumns({{kId, QStringLiteral("Codigo"), {}, Qt::AlignRight | Qt::AlignVCenter},
                      {kNome, QStringLiteral("DESCRIÇÂO")}});
    DBGrid1->setModel(list);

    auto *layout = new QVBoxLayout(body());
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addLayout(toolbar);
    layout->addLayout(dados);
    layout->addWidget(DBGrid1, 1);

    // The search panel floats over the list until it is closed.
    Panel10 = new QFrame(body());
    Panel10->setObjectName(QStringLiteral("Panel10"));
    Panel10->setAutoFillBackground(true);
    Panel10->setFrameShape(QFrame::Box);
    // Fixed size; its place over the list is given when SpeedButton8Click opens it.
    Panel10->resize(480, 380);
    auto *panelTitle = new QFrame(Panel10);
    Label15 = new QLabel(QStringLiteral("Nome Pesquisa"), panelTitle);
    Label15->setObjectName(QStringLiteral("Label15"));
    SpeedButton4 = ui::titleCloseButton(panelTitle, QStringLiteral("SpeedButton4"));
    auto *header = new QHBoxLayout(panelTitle);
    header->addWidget(Label15, 1);
    header->addWidget(SpeedButton4);
    Edit1 = new QLineEdit(Panel10);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setAccessibleName(QStringLiteral("Pesquisa por nome"));
    ui::limitCharacters(Edit1, data::kMaxNameSearchText, ui::TextCase::Upper);
    DBGrid2 = ui::listGrid(Panel10, QStringLiteral("DBGrid2"), QStringLiteral("Convênios encontrados"));
    DBGrid2->horizontalHeader()->setStretchLastSection(true);
    auto *found = new ds::DatasetModel(&QueryPesquisa, this);
    found->setColumns({{kId, QStringLiteral("CODIGO")}, {kNome, kNome}});
    DBGrid2->setModel(found);
    auto *searchLayout = new QVBoxLayout(Panel10);
    searchLayout->setContentsMargins(6, 6, 6, 6);
    searchLayout->addWidget(panelTitle);
    searchLayout->addWidget(Edit1);
    searchLayout->addWidget(DBGrid2, 1);
    Panel10->hide();

    connect(SpeedButton2, &QPushButton::clicked, this, &TFormTipoReserva::SpeedButton2Click);
    connect(SpeedButton5, &QPushButton::clicked, this, &TFormTipoReserva::SpeedButton5Click);
    connect(SpeedButton6, &QPushButton::clicked, this, &TFormTipoReserva::SpeedButton6Click);
    connect(SpeedButton8, &QPushButton::clicked, this, &TFormTipoReserva::SpeedButton8Click);
    connect(SpeedButton4, &QPushButton::clicked, this, &TFormTipoReserva::SpeedButton4Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormTipoReserva::BitBtn1Click);
    ui::connectNavigator(nbFirst, nbPrior, nbNext, nbLast, this, [this](NavButton b) { DBNavigator1Click(b); });
    connect(DBGrid1, &QTableView::clicked, this, [this](const QModelIndex &i) { moveTo(i.row()); });
    connect(Edit1, &QLineEdit::textChanged, this, &TFormTipoReserva::Edit1Change);
    ui::pickFromGrid(DBGrid2, [this](const QModelIndex &i) { DBGrid2DblClick(i.row()); });
    // Bound only holds a reference to one of the column constants; the lambda copies the name, so
    // the connection does not keep a reference into the temporary list.
    struct Bound
    {
        QLineEdit *edit;
        const QString &column;
    };
    for (const Bound &b : {Bound{DBEdit2, kNome}, Bound{DBEdit3, kContato}, Bound{DBEdit4, kFone}})
        connect(b.edit, &QLineEdit::textEdited, this, [this, column = b.column](const QString &text) {
            if (TabTipoReserva.currentRow() >= 0)
                TabTipoReserva.setValue(column, text);
        });
    // textChanged also fires on setPlainText, which is why showCurrent blocks DBMemo1's signals
    // before filling it.
    connect(DBMemo1, &QPlainTextEdit::textChanged, this, [this] {
        if (TabTipoReserva.currentRow() >= 0)
            TabTipoReserva.setValue(kObs, DBMemo1->toPlainText());
    });
    connect(&TabTipoReserva, &ds::Dataset::currentChanged, this, &TFormTipoReserva::showCurrent);
    connect(&TabTipoReserva, &ds::Dataset::reset, this, &TFormTipoReserva::showCurrent);

    // With an empty table the first showCurrent clears every field.
    TabTipoReserva.open();
    TabTipoReserva.first();
    showCurrent();
}

void TFormTipoReserva::FormShow()
{
    // Size is capped at 900 by 600 and at the screen's available area; without a screen the size
    // is left as it is.
    if (const QScreen *screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        resize(std::min(900, area.width()), std::min(600, area.height()));
    }
}

void TFormTipoReserva::showCurrent()
{
    // With no current row every field, the ID included, is emptied.
    const bool has = TabTipoReserva.currentRow() >= 0;
    const QSignalBlocker b1(DBEdit2), b2(DBEdit3), b3(DBEdit4), b4(DBMemo1);
    const auto value = [&](const QString &column) { return has ? TabTipoReserva.field(column).asString() : QString(); };
    DBEdit1->setText(value(kId));
    DBEdit2->setText(value(kNome));
    DBEdit3->setText(value(kContato));
    DBEdit4->setText(value(kFone));
    DBMemo1->setPlainText(value(kObs));
}

bool TFormTipoReserva::hasUnsavedEdits() const
{
    // Only the Edit and Insert states count as unsaved; in any other state saving has nothing to
    // do.
    return TabTipoReserva.state() == ds::Table::State::Edit || TabTipoReserva.state() == ds::Table::State::Insert;
}

bool TFormTipoReserva::saveCurrent()
{
    if (!hasUnsavedEdits())
        return true;
    // A description of only spaces counts as empty. Both checks leave the table in its edit state,
    // with the focus on the field to correct.
    if (DBEdit2->text().trimmed().isEmpty()) {
        ui::MostrarMensagem(kAtencao, QStringLiteral("Informe a descrição do convênio antes de salvar."), QStringLiteral("1"));
        DBEdit2->setFocus();
        return false;
    }
    // Length is measured with ui::characterCount, not with the QString length.
    if (ui::characterCount(DBMemo1->toPlainText()) > kObsConvenioLength) {
        ui::MostrarMensagem(kAtencao,
                            QStringLiteral("As observações passam de %1 caracteres; encurte-as antes de salvar.")
                                .arg(kObsConvenioLength),
                            QStringLiteral("1"));
        DBMemo1->setFocus();
        return false;
    }
    try {
        TabTipoReserva.post();
    } catch (const db::DbError &e) {
        // What was typed stays on screen, to be corrected or abandoned with "Voltar".
        ui::reportFailure(this, QStringLiteral("Não foi possível salvar o convênio."), e);
        return false;
    }
    // Fields are repainted from the row as the table now holds it.
    showCurrent();
    return true;
}

void TFormTipoReserva::moveTo(int row)
{
    // A target outside the table, the current row or a failed save leaves the cursor where it is;
    // saveCurrent runs only for a valid, different row. Fields are repainted only when no edit is
    // pending, so text that failed to save stays visible.
    if (row < 0 || row >= TabTipoReserva.recordCount() || row == TabTipoReserva.currentRow() || !saveCurrent()) {
        if (!hasUnsavedEdits())
            showCurrent();
        return;
    }
    TabTipoReserva.moveTo(row);
}

void TFormTipoReserva::DBNavigator1Click(NavButton button)
{
    // navigatorRow turns the pressed button into a target row, and moveTo validates it.
    moveTo(ui::navigatorRow(button, TabTipoReserva.currentRow(), TabTipoReserva.recordCount()));
}

void TFormTipoReserva::BitBtn1Click() { saveCurrent(); }

void TFormTipoReserva::SpeedButton2Click()
{
    // Pending edits of the current row are discarded, not saved, before the new row; a generator
    // failure still leaves that cancel done and nothing inserted.
    TabTipoReserva.cancel();
    ds::Query &q = data::dataModule().Pesquisa;
    try {
        const int id = static_cast<int>(data::NextGeneratorValue(q, QStringLiteral("TIPORESERVA")));
        q.close();
        // Any earlier search result is closed along with the generator query.
        QueryPesquisa.close();
        TabTipoReserva.insert();
        TabTipoReserva.setValue(kId, id);
    } catch (const db::DbError &e) {
        ui::reportFailure(this, QStringLiteral("Não foi possível incluir o convênio."), e);
        return;
    }
    showCurrent();
    DBEdit2->setFocus();
}

void TFormTipoReserva::SpeedButton5Click()
{
    // Cancelling a pending insert is all that happens; nothing is deleted from the database.
    if (TabTipoReserva.state() == ds::Table::State::Insert) {
        // A new agreement not yet saved: abandoned, never the row the cursor falls back on.
        TabTipoReserva.cancel();
        showCurrent();
        return;
    }
    // Other pending edits are discarded first, so the question and the deletion concern the row as
    // stored.
    TabTipoReserva.cancel();
    showCurrent();
    if (TabTipoReserva.currentRow() < 0 || TabTipoReserva.field(kId).isNull())
        return;
    const int id = TabTipoReserva.field(kId).asInteger();
    ds::Query &q = data::dataModule().Pesquisa;
    try {
        // Any reservation using the agreement blocks the deletion before the question is asked.
        if (const int n = ReservasDoConvenio(q, id); n > 0) {
            ui::MostrarMensagem(kAtencao, inUse(n), QStringLiteral("1"));
            return;
        }
        const QString question = QStringLiteral("Deseja Excluir Esse Registro  ?\n\nConvênio %1 - %2")
                                     .arg(TabTipoReserva.field(kId).asString(), TabTipoReserva.field(kNome).asString());
        // Only an answer of "S" goes on to the deletion.
        if (ui::MostrarMensagem(kAtencao, question, QStringLiteral("2")) != QLatin1String("S"))
            return;
        // Row kept so that after the reopen the cursor lands on the same position, or on the last
        // row when the deleted one was last; with an emptied table the target is -1.
        const int row = TabTipoReserva.currentRow();
        const bool removed = ExcluirConvenio(q, id);
        TabTipoReserva.open();
        TabTipoReserva.moveTo(std::min(row, TabTipoReserva.recordCount() - 1));
        if (!removed) {
            // A false result is told apart by counting again: reservations added meanwhile, or a
            // row already removed elsewhere.
            const int n = ReservasDoConvenio(q, id);
            ui::MostrarMensagem(kAtencao,
                                n > 0 ? inUse(n) : QStringLiteral("O convênio já foi excluído em outro terminal."),
                                QStringLiteral("1"));
        }
    } catch (const db::DbError &e) {
        ui::reportFailure(this, QStringLiteral("Não foi possível excluir o convênio."), e);
    }
    showCurrent();
}

void TFormTipoReserva::SpeedButton8Click()
{
    // Opens the panel at a fixed point with Edit1Change as its search callback.
    ui::openSearchPanel(Label15, Edit1, Panel10, QPoint(100, 32), [this] { Edit1Change(); });
}

void TFormTipoReserva::Edit1Change()
{
    // Every change of Edit1 runs the name search again; failures are reported through searchByName
    // with this message.
    ui::searchByName(this, Label15, QStringLiteral("Não foi possível pesquisar os convênios."),
                     [this] { data::SearchAgreements(QueryPesquisa, Edit1->text()); });
}

void TFormTipoReserva::DBGrid2DblClick(int row)
{
    // Rows outside the search result are ignored.
    if (row < 0 || row >= QueryPesquisa.recordCount())
        return;
    // By the number picked: two agreements may share a name.
    const QVariant id = QueryPesquisa.value(row, QueryPesquisa.fieldIndex(kId));
    // The ID is read before saving; when the save fails, the panel stays open and the cursor does
    // not move.
    if (!saveCurrent())
        return;
    Panel10->hide();
    QueryPesquisa.close();
    try {
        if (!TabTipoReserva.locate(kId, id)) {
            // A second attempt after reopening the table finds agreements added elsewhere; only
            // when both fail is the agreement taken as deleted.
            TabTipoReserva.open();
            if (!TabTipoReserva.locate(kId, id))
                ui::MostrarMensagem(kAtencao, QStringLiteral("Este convênio foi excluído em outro terminal."),
                                    QStringLiteral("1"));
        }
    } catch (const db::DbError &e) {
        ui::reportFailure(this, QStringLiteral("Não foi possível ler os convênios."), e);
    }
    showCurrent();
}

void TFormTipoReserva::SpeedButton4Click()
{
    Panel10->hide();
    // The search result is dropped with the panel.
    QueryPesquisa.close();
}

void TFormTipoReserva::SpeedButton6Click() { reject(); }
// Does the same as "Voltar".
void TFormTipoReserva::SpeedButton3Click() { reject(); }

void TFormTipoReserva::done(int result)
{
    // Closing discards what was not saved.
    if (TabTipoReserva.isOpen()) {
        // Cancel runs before the close so unsaved edits are dropped, and the isOpen check skips
        // both on a table that is already closed.
        TabTipoReserva.cancel();
        TabTipoReserva.close();
    }
    ui::Tela::done(result);
}

} // namespace stays
