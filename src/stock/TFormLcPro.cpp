/*
 * Lists products whose names match the typed text and reports the highlighted product's code in
 * Label1. Two queries, each with its own model, take turns: a search fills the one not on screen
 * and only on success switches the grid to it and closes the other. showCurrentCode copies the
 * CODIGO of the grid's current row into Label1 when the selection moves, after each search and on
 * close, and result() reads that label. Enter moves from the search box to the grid and, in the
 * grid, accepts.
 */
#include "TFormLcPro.h"

#include "data/Lookups.h"
#include "data/ModuleConnection.h"
#include "platform/dataset/DatasetModel.h"
#include "platform/db/DbError.h"
#include "ui/common/Biblioteca.h"
#include "ui/common/FormParts.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace stock {

namespace {

QString money(const QVariant &v)
{
    if (v.isNull())
        return {};
    return ui::formatNumber(QStringLiteral("0.00"),
                            v.userType() == qMetaTypeId<db::Decimal>() ? v.value<db::Decimal>().toDouble() : v.toDouble());
}
} // namespace

TFormLcPro::TFormLcPro(QWidget *parent)
    : Tela(QStringLiteral("Localiza Produto"), QStringLiteral("Pesquisa Produtos"), parent, ui::TelaPartes::tituloProprio()),
      m_rows{ds::Query(data::moduleConnection()), ds::Query(data::moduleConnection())}
{
    setObjectName(QStringLiteral("FormLcPro"));
    resize(560, 440);
    // The base's title label shares the name the result label must have.

    Edit1 = ui::captionedEdit(body(), Label2, QStringLiteral("Label2"), QStringLiteral("Digite"), QStringLiteral("Edit1"));
    ui::limitCharacters(Edit1, data::kMaxNameSearchText);
    Edit1->installEventFilter(this);
    connect(Edit1, &QLineEdit::textChanged, this, &TFormLcPro::Edit1Change);

    DBGrid1 = ui::listGrid(body(), QStringLiteral("DBGrid1"), QStringLiteral("Produtos"));
    DBGrid1->horizontalHeader()->setStretchLastSection(false);
    DBGrid1->installEventFilter(this);
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { accept(); });

    for (int i = 0; i < 2; ++i) {
        m_models[i] = new ds::DatasetModel(&m_rows[i], this);
        // Both models get the same columns, so switching between them keeps the grid's layout of
        // fields.
        m_models[i]->setColumns({
            {QStringLiteral("CODIGO"), QStringLiteral("Código"), {}, Qt::AlignRight | Qt::AlignVCenter},
            {QStringLiteral("NOME"), QStringLiteral("Nome")},
            {QStringLiteral("VALOR"), QStringLiteral("Valor"), money, Qt::AlignRight | Qt::AlignVCenter},
        });
    }
    DBGrid1->setModel(m_models[m_shown]);
    DBGrid1->setColumnWidth(0, 80);
    DBGrid1->setColumnWidth(1, 330);

    Label1 = new QLabel(body());
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setToolTip(QStringLiteral("Código do produto selecionado"));

    auto *layout = new QVBoxLayout(body());
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(Label2);
    layout->addWidget(Edit1);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(Label1);
}

QString TFormLcPro::result() const { return Label1->text(); }

void TFormLcPro::FormShow()
{
    search(Edit1->text());
    Edit1->setFocus();
}

void TFormLcPro::Edit1Change() { search(Edit1->text()); }

void TFormLcPro::search(const QString &text)
{
    // next is the set not on screen: 0 when 1 is shown and 1 when 0 is shown.
    const int next = 1 - m_shown;
    try {
        data::SearchProductsFull(m_rows[next], text);
    } catch (const db::DbError &) {
        // The list on screen stays as it was.
        return;
    }
    m_shown = next;
    DBGrid1->setModel(m_models[m_shown]);
    // setModel gives the grid a new selection model, so the connection is made after each switch,
    // and Qt::UniqueConnection stops it from being made twice on the same one.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TFormLcPro::showCurrentCode, Qt::UniqueConnection);
    // The old set is closed only after the grid has stopped showing it.
    m_rows[1 - m_shown].close();
    // The first row is highlighted when there is one, and an empty list leaves nothing selected.
    if (!m_rows[m_shown].isEmpty())
        DBGrid1->selectRow(0);
    showCurrentCode();
}

void TFormLcPro::showCurrentCode()
{
    const ds::Query &rows = m_rows[m_shown];
    const QModelIndex current = DBGrid1->currentIndex();
    // Without a current index row 0 is tried. The bounds check that follows makes an empty or
    // closed set give an empty label.
    const int row = current.isValid() ? current.row() : 0;
    const int column = rows.fieldIndex(QStringLiteral("CODIGO"));
    Label1->setText(rows.isOpen() && row < rows.recordCount() && column >= 0 ? rows.value(row, column).toString()
                                                                            : QString());
}

void TFormLcPro::done(int r)
{
    // The label is refreshed before the sets close, because a closed set would make
    // showCurrentCode give an empty code.
    showCurrentCode();
    m_rows[0].close();
    m_rows[1].close();
    Tela::done(r);
}

bool TFormLcPro::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter in the search box moves to the grid instead of accepting, so the operator can
            // check the highlighted row first.
            if (watched == Edit1) {
                DBGrid1->setFocus();
                return true;
            }
            if (watched == DBGrid1) {
                accept();
                return true;
            }
        }
    }
    // Every other event goes to the base filter.
    return Tela::eventFilter(watched, event);
}

} // namespace stock
