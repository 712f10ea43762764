/*
 * A supplier search dialog. Every change of the typed text reruns BuscarFornecedores on a query
 * bound to the module connection, and the grid shows its CODIGO, NOME and CNPJ. Enter in the edit
 * or grid, or a double-click, accepts. Whichever way the dialog ends, done() leaves the current
 * row's CODIGO in data::handOverText, or an empty text when none can be read, and callers read it
 * from there.
 */
#include "TFormBuscaFor.h"

#include "Produtos.h"

#include "data/HandOver.h"
#include "data/ModuleConnection.h"
#include "platform/dataset/DatasetModel.h"
#include "platform/db/DbError.h"
#include "ui/common/FormParts.h"
#include "ui/common/MessageBoxes.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace stock {

TFormBuscaFor::TFormBuscaFor(QWidget *parent)
    : ui::Tela(QStringLiteral("Localizar fornecedor"), QStringLiteral("Pesquisar fornecedores"), parent),
      Fornecedores(data::moduleConnection())
{
    setObjectName(QStringLiteral("FormBuscaFor"));
    resize(600, 440);
    Edit1 = ui::captionedEdit(body(), Label2, QStringLiteral("Label2"), QStringLiteral("Buscar por nome"),
                              QStringLiteral("Edit1"));
    // 38 characters plus the two "%" the search adds make 40, so the filter is never cut.
    ui::limitCharacters(Edit1, 38);
    // Both widgets are filtered so that Enter accepts instead of reaching their own key handling.
    Edit1->installEventFilter(this);
    connect(Edit1, &QLineEdit::textChanged, this, &TFormBuscaFor::Edit1Change);

    DBGrid1 = ui::listGrid(body(), QStringLiteral("DBGrid1"), QStringLiteral("Fornecedores"));
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->installEventFilter(this);
    auto *model = new ds::DatasetModel(&Fornecedores, this);
    model->setColumns({{QStringLiteral("CODIGO"), QStringLiteral("CODIGO"), {}, Qt::AlignRight | Qt::AlignVCenter},
                       {QStringLiteral("NOME"), QStringLiteral("NOME")},
                       {QStringLiteral("CNPJ"), QStringLiteral("CNPJ")}});
    DBGrid1->setModel(model);
    // Column 1 is NOME.
    DBGrid1->setColumnWidth(1, 300);
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { accept(); });
    // After each new result the first row is selected, so done() has a current row even if the
    // operator never clicks.
    connect(&Fornecedores, &ds::Dataset::reset, this, [this] {
        if (!Fornecedores.isEmpty())
            DBGrid1->selectRow(0);
    });

    auto *layout = new QVBoxLayout(body());
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(Label2);
    layout->addWidget(Edit1);
    layout->addWidget(DBGrid1, 1);
}

void TFormBuscaFor::FormShow()
{
    // Runs the search once with the current text; an empty text lists the first 30 suppliers.
    Edit1Change();
    Edit1->setFocus();
}

void TFormBuscaFor::Edit1Change()
{
    try {
        BuscarFornecedores(Fornecedores, Edit1->text());
    } catch (const db::DbError &e) {
        ui::critical(this, e.operatorMessage());
    }
}

void TFormBuscaFor::done(int result)
{
    // With no current index row 0 is taken, which the checks below still guard.
    const QModelIndex current = DBGrid1->currentIndex();
    const int row = current.isValid() ? current.row() : 0;
    const int column = Fornecedores.fieldIndex(QStringLiteral("CODIGO"));
    // Set on rejection too; empty when the query is closed, the row is past the end, or there is
    // no CODIGO column.
    data::handOverText = Fornecedores.isOpen() && row < Fornecedores.recordCount() && column >= 0
                             ? Fornecedores.value(row, column).toString()
                             : QString();
    // Closed after the code has been read, since the value comes from the open query.
    Fornecedores.close();
    ui::Tela::done(result);
}

bool TFormBuscaFor::eventFilter(QObject *watched, QEvent *event)
{
    // Only Return and Enter from these two widgets accept; every other event goes on to the base
    // filter.
    if ((watched == Edit1 || watched == DBGrid1) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            accept();
            return true;
        }
    }
    return ui::Tela::eventFilter(watched, event);
}

} // namespace stock
