/*
 * Maintains the payment-method table FORMAPAGA: a grid and a record navigator over the FormaPaga
 * dataset, with a description box that writes into the current row as the operator types. Every
 * move to another row goes through moveTo, which first posts a pending edit through saveCurrent
 * and stays on the row when that fails. showCurrent is the one path that copies the current row
 * into the boxes and the grid selection, and the dataset's signals call it. New rows take their ID
 * from the generator. Deleting is refused while ledger entries use the method, asks for
 * confirmation, runs through ExcluirFormaPaga and then reopens the dataset.
 */
#include "TFormFormaPaga.h"

#include "ui/common/FormParts.h"
#include "Financeiro.h"

#include "access/CaixaAlta.h"
#include "data/Lookups.h"
#include "data/ModuleConnection.h"
#include "data/TLogon.h"
#include "platform/dataset/DatasetModel.h"
#include "ui/common/Mensagem.h"
#include "ui/common/MessageBoxes.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace finance {

namespace {
// The longest description saveCurrent accepts, counted after trimming. The box allows twice as
// much so that a longer name is refused, not silently cut.
constexpr int kNomeWidth = 40;

// One use gets the singular sentence; any other count gets the plural one with the number.
QString emUso(int usos)
{
    return usos == 1 ? QStringLiteral("Esta forma de pagamento não pode ser excluída: um lançamento do financeiro a usa.")
                     : QStringLiteral("Esta forma de pagamento não pode ser excluída: %1 lançamentos do financeiro a "
                                      "usam.")
                           .arg(usos);
}

QPushButton *newButton(const QString &name, const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setAccessibleName(text);
    // Enter moves focus on this screen, so no button may be the default that a stray Enter would
    // press.
    button->setAutoDefault(false);
    return button;
}

} // namespace

TFormFormaPaga::TFormFormaPaga(QWidget *parent)
    : ui::Tela(QStringLiteral("Formas de pagamento"), QStringLiteral("Formas de Pagamento"), parent,
               {.enterAsTab = true}),
      FormaPaga(data::moduleConnection(), QStringLiteral("FORMAPAGA"))
{
    setObjectName(QStringLiteral("FormFormaPaga"));
    resize(560, 460);

    Label2 = new QLabel(QStringLiteral("Codigo"), body());
    Label2->setObjectName(QStringLiteral("Label2"));
    DBEdit1 = new QLineEdit(body());
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    DBEdit1->setAccessibleName(Label2->text());
    // The code comes from the generator; typing one could collide with another row.
    DBEdit1->setReadOnly(true);
    DBEdit1->setMaximumWidth(100);
    Label2->setBuddy(DBEdit1);
    Label3 = new QLabel(QStringLiteral("Descrição"), body());
    Label3->setObjectName(QStringLiteral("Label3"));
    DBEdit2 = new QLineEdit(body());
    DBEdit2->setObjectName(QStringLiteral("DBEdit2"));
    DBEdit2->setAccessibleName(Label3->text());
    // The box takes more than the column holds: a longer name is refused on saving, never cut.
    acesso::makeUpperCaseEdit(DBEdit2, 2 * kNomeWidth);
    Label3->setBuddy(DBEdit2);

    DBGrid1 = ui::listGrid(body(), QStringLiteral("DBGrid1"), QStringLiteral("Formas de Pagamento"));
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    m_model = new ds::DatasetModel(&FormaPaga, this);
    m_model->setColumns({{QStringLiteral("ID"), QStringLiteral("Codigo"), {}, Qt::AlignRight | Qt::AlignVCenter},
                         {QStringLiteral("NOME"), QStringLiteral("DESCRIÇÂO")}});
    DBGrid1->setModel(m_model);
    DBGrid1->setColumnWidth(0, 80);

    const ui::Navegador nav = ui::recordNavigator(body(), QStringLiteral("DBNavigator1"));
    DBNavigator1 = nav.widget;
    nbFirst = nav.first;
    nbPrior = nav.prior;
    nbNext = nav.next;
    nbLast = nav.last;

    BitBtn1 = newButton(QStringLiteral("BitBtn1"), QStringLiteral("Novo"), body());
    BitBtn2 = newButton(QStringLiteral("BitBtn2"), QStringLiteral("Salvar"), body());
    BitBtn3 = newButton(QStringLiteral("BitBtn3"), QStringLiteral("Excluir"), body());
    BitBtn4 = newButton(QStringLiteral("BitBtn4"), QStringLiteral("Voltar"), body());

    auto *fields = new QGridLayout;
    fields->addWidget(Label2, 0, 0);
    fields->addWidget(DBEdit1, 0, 1, Qt::AlignLeft);
    fields->addWidget(Label3, 1, 0);
    fields->addWidget(DBEdit2, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(DBNavigator1);
    buttons->addStretch();
    for (QPushButton *b : {BitBtn1, BitBtn3, BitBtn4, BitBtn2})
        buttons->addWidget(b);
    auto *layout = new QVBoxLayout(body());
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addLayout(fields);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(buttons);

    connect(BitBtn1, &QPushButton::clicked, this, &TFormFormaPaga::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormFormaPaga::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFormFormaPaga::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TFormFormaPaga::BitBtn4Click);
    // The navigator and grid clicks all go through moveTo, so a pending edit is saved, or the move
    // refused, before the cursor changes.
    connect(nbFirst, &QToolButton::clicked, this, [this] { moveTo(0); });
    connect(nbPrior, &QToolButton::clicked, this, [this] { moveTo(FormaPaga.currentRow() - 1); });
    connect(nbNext, &QToolButton::clicked, this, [this] { moveTo(FormaPaga.currentRow() + 1); });
    connect(nbLast, &QToolButton::clicked, this, [this] { moveTo(FormaPaga.recordCount() - 1); });
    connect(DBGrid1, &QTableView::clicked, this, [this](const QModelIndex &index) { moveTo(index.row()); });

    // textEdited fires only for the operator's typing, not for setText. Each change is written
    // upper-cased into the current row and is ignored when there is none.
    connect(DBEdit2, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (FormaPaga.currentRow() < 0)
            return;
        try {
            FormaPaga.setValue(QStringLiteral("NOME"), text.toUpper());
        } catch (const db::DbError &e) {
            ui::critical(this, e.operatorMessage());
        }
    });
    connect(&FormaPaga, &ds::Dataset::currentChanged, this, &TFormFormaPaga::showCurrent);
    connect(&FormaPaga, &ds::Dataset::reset, this, &TFormFormaPaga::showCurrent);
    // Only a change to the row under the cursor is copied back into the boxes.
    connect(&FormaPaga, &ds::Dataset::rowChanged, this, [this](int row) {
        if (row == FormaPaga.currentRow())
            showCurrent();
    });

}

void TFormFormaPaga::FormShow()
{
    try {
        // showCurrent still runs after a failed open, so the boxes match whatever the dataset then
        // holds.
        FormaPaga.open();
    } catch (const db::DbError &e) {
        ui::critical(this, e.operatorMessage());
    }
    showCurrent();
    DBEdit2->setFocus();
}

void TFormFormaPaga::showCurrent()
{
    const int row = FormaPaga.currentRow();
    // The box's signals are silenced while it is refilled from the row, so refilling does not
    // write back into the row.
    const QSignalBlocker block(DBEdit2);
    if (row < 0) {
        DBEdit1->clear();
        DBEdit2->clear();
        DBGrid1->clearSelection();
        return;
    }
    DBEdit1->setText(FormaPaga.field(QStringLiteral("ID")).asString());
    const QString nome = FormaPaga.field(QStringLiteral("NOME")).asString();
    // The text is left alone when it already matches, such as after a keystroke whose change came
    // back through rowChanged, so the cursor does not jump.
    if (DBEdit2->text() != nome)
        DBEdit2->setText(nome);
    DBGrid1->selectRow(row);
}

bool TFormFormaPaga::saveCurrent()
{
    const ds::Table::State state = FormaPaga.state();
    // A row that is not being inserted or edited has nothing to save and counts as saved.
    if (state != ds::Table::State::Insert && state != ds::Table::State::Edit)
        return true;
    const QString nome = FormaPaga.field(QStringLiteral("NOME")).asString().trimmed();
    // Example: a description of 41 characters after trimming is refused, as is one made only of
    // spaces.
    if (nome.isEmpty() || nome.size() > kNomeWidth) {
        // The row stays in edition: the operator corrects the name or discards it with "Excluir".
        ui::MostrarMensagem(QStringLiteral("ATENÇÃO"),
                            nome.isEmpty() ? QStringLiteral("Informe a descrição da forma de pagamento.")
                                           : QStringLiteral("A descrição pode ter no máximo %1 caracteres.").arg(kNomeWidth),
                            QStringLiteral("1"));
        DBEdit2->setFocus();
        return false;
    }
    try {
        FormaPaga.post();
        return true;
    } catch (const db::DbError &e) {
        // The row goes back to what is stored, and the operator learns it was not saved.
        FormaPaga.cancel();
        ui::reportFailure(this, QStringLiteral("Não foi possível salvar a forma de pagamento."), e);
        return false;
    }
}

void TFormFormaPaga::moveTo(int row)
{
    // Out of range or the same row: nothing moves and no save is attempted, as when "prior" is
    // pressed on the first row (row -1).
    if (row < 0 || row >= FormaPaga.recordCount() || row == FormaPaga.currentRow()) {
        showCurrent();
        return;
    }
    // A failed save keeps the cursor on the row being edited.
    if (!saveCurrent())
        return;
    FormaPaga.moveTo(row);
}

void TFormFormaPaga::BitBtn1Click()
{
    // An unsaved edit or new row is dropped here, not saved, before the new row starts.
    FormaPaga.cancel();
    try {
        // The ID is fetched before insert(), so a generator failure leaves no half-made row.
        const qint64 n = data::NextGeneratorValue(data::dataModule().Pesquisa, QStringLiteral("FORMAPAGA"));
        FormaPaga.insert();
        FormaPaga.setValue(QStringLiteral("ID"), static_cast<int>(n));
    } catch (const db::DbError &e) {
        // This undoes the insert when setting the ID fails after it.
        FormaPaga.cancel();
        ui::critical(this, e.operatorMessage());
        return;
    }
    DBEdit2->setFocus();
}

void TFormFormaPaga::BitBtn2Click() { saveCurrent(); }

void TFormFormaPaga::BitBtn3Click()
{
    // Discarding a new row puts another one under the cursor: that one was not chosen.
    const bool discardedNew = FormaPaga.state() == ds::Table::State::Insert;
    FormaPaga.cancel();
    // Without a current stored row there is nothing to delete.
    if (discardedNew || FormaPaga.currentRow() < 0 || FormaPaga.field(QStringLiteral("ID")).isNull())
        return;
    const int forma = FormaPaga.field(QStringLiteral("ID")).asInteger();
    ds::Query &q = data::dataModule().Pesquisa;
    try {
        // Entries of the ledger name their method by number: it must stay.
        const int usos = LancamentosDaFormaPaga(q, forma);
        if (usos > 0) {
            ui::MostrarMensagem(QStringLiteral("ATENÇÃO"), emUso(usos), QStringLiteral("1"));
            return;
        }
        if (ui::MostrarMensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Deseja Excluir Esse Registro  ?"),
                                QStringLiteral("2"))
            != QLatin1String("S"))
            return;
        // The position is remembered so the cursor comes back near it after the reopen; std::min
        // keeps it on the last row when the deleted row was the last one.
        const int row = FormaPaga.currentRow();
        const bool removed = ExcluirFormaPaga(q, forma);
        // The dataset is reopened whether or not the delete happened, so the grid shows the table
        // as stored, including changes from other terminals.
        FormaPaga.open();
        FormaPaga.moveTo(std::min(row, FormaPaga.recordCount() - 1));
        if (!removed) {
            // The count is taken again to tell apart a method that came into use meanwhile from a
            // row that is already gone.
            const int agora = LancamentosDaFormaPaga(q, forma);
            ui::MostrarMensagem(QStringLiteral("ATENÇÃO"),
                                agora > 0 ? emUso(agora)
                                          : QStringLiteral("A forma de pagamento já foi excluída em outro terminal."),
                                QStringLiteral("1"));
        }
    } catch (const db::DbError &e) {
        ui::critical(this, e.operatorMessage());
    }
}

void TFormFormaPaga::BitBtn4Click() { reject(); }

} // namespace finance
