/*
 * Keeps register widgets in step with a table dataset's current row. Both currentChanged and reset
 * lead to showCurrent, which copies the row's values into every bound box and combo with their
 * signals blocked and selects the row in the grid. Typing or choosing writes straight into the
 * current row through setValue, and a DbError raised there is shown to the operator. Every
 * movement first cancels a pending edit, so only save keeps changes.
 */
#include "Cadastro.h"
#include "FormParts.h"

#include "Biblioteca.h"
#include "MessageBoxes.h"

#include "platform/db/DbError.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTableView>
#include <QToolButton>

namespace ui {

QString moneyText(const QVariant &value)
{
    // A null value gives an empty text; a db::Decimal goes through double before formatting.
    if (value.isNull())
        return {};
    const double v = value.userType() == qMetaTypeId<db::Decimal>() ? value.value<db::Decimal>().toDouble() : value.toDouble();
    return formatNumber(QStringLiteral("0.00"), v);
}

Cadastro::Cadastro(ds::Table &table, QWidget *screen, const QString &what)
    : QObject(screen), m_table(table), m_screen(screen), m_what(what)
{
    connect(&m_table, &ds::Dataset::currentChanged, this, &Cadastro::showCurrent);
    connect(&m_table, &ds::Dataset::reset, this, &Cadastro::showCurrent);
}

void Cadastro::bindEdit(QLineEdit *edit, const QString &column)
{
    m_bound.append({edit, column, [](const QVariant &v) { return v.isNull() ? QString() : v.toString(); }});
    connect(edit, &QLineEdit::textEdited, this, [this, edit, column] {
        // With no current row, typed text is not written anywhere.
        if (m_table.currentRow() < 0)
            return;
        try {
            m_table.setValue(column, edit->text());
        } catch (const db::DbError &e) {
            // After a failure the box keeps what was typed until the next showCurrent rewrites it.
            critical(m_screen, e.operatorMessage());
        }
    });
}

void Cadastro::bindShown(QLineEdit *edit, const QString &column, std::function<QString(const QVariant &)> format)
{
    m_bound.append({edit, column, std::move(format)});
}

void Cadastro::bindCombo(QComboBox *combo, const QString &column)
{
    // Combos get no formatter; showCurrent matches their item data by string.
    m_bound.append({combo, column, {}});
    connect(combo, &QComboBox::activated, this, [this, combo, column](int index) {
        if (m_table.currentRow() < 0)
            return;
        try {
            m_table.setValue(column, combo->itemData(index));
        } catch (const db::DbError &e) {
            critical(m_screen, e.operatorMessage());
        }
    });
}

void Cadastro::bindGrid(QTableView *grid)
{
    m_grid = grid;
    connect(grid, &QTableView::clicked, this, [this](const QModelIndex &index) { moveTo(index.row()); });
}

void Cadastro::bindNavigator(const Navegador &nav)
{
    connect(nav.first, &QToolButton::clicked, this, [this] { moveTo(0); });
    // moveTo ignores rows out of range, so Prior on the first row and Next on the last only cancel
    // and redraw.
    connect(nav.prior, &QToolButton::clicked, this, [this] { moveTo(m_table.currentRow() - 1); });
    connect(nav.next, &QToolButton::clicked, this, [this] { moveTo(m_table.currentRow() + 1); });
    connect(nav.last, &QToolButton::clicked, this, [this] { moveTo(m_table.recordCount() - 1); });
}

bool Cadastro::editing() const
{
    return m_table.state() == ds::Table::State::Insert || m_table.state() == ds::Table::State::Edit;
}

bool Cadastro::save()
{
    // Nothing pending counts as a successful save.
    if (!editing())
        return true;
    try {
        m_table.post();
    } catch (const db::DbError &e) {
        ui::reportFailure(m_screen, QStringLiteral("Não foi possível salvar %1.").arg(m_what), e);
        return false;
    }
    showCurrent();
    return true;
}

void Cadastro::discard()
{
    m_table.cancel();
    showCurrent();
}

void Cadastro::moveTo(int row)
{
    // The cancel happens even when row is already current, so clicking the current row in the grid
    // throws the pending edit away.
    m_table.cancel();
    if (row >= 0 && row < m_table.recordCount() && row != m_table.currentRow())
        m_table.moveTo(row);
    showCurrent();
}

bool Cadastro::locate(const QString &column, const QVariant &value)
{
    m_table.cancel();
    const bool found = m_table.locate(column, value);
    showCurrent();
    return found;
}

void Cadastro::reopen(const QVariant &key)
{
    m_table.cancel();
    m_table.open();
    // A null key, or a key no longer found in ID, falls back to the first row.
    if (key.isNull() || !m_table.locate(QStringLiteral("ID"), key))
        m_table.first();
    showCurrent();
}

void Cadastro::showCurrent()
{
    const int row = m_table.currentRow();
    for (const Bound &b : m_bound) {
        const QVariant value = row >= 0 ? m_table.field(b.column).value() : QVariant();
        if (auto *edit = qobject_cast<QLineEdit *>(b.widget)) {
            // Blocking keeps other listeners of textChanged or currentIndexChanged from seeing the
            // refresh as operator input.
            const QSignalBlocker block(edit);
            const QString text = b.format(value);
            // Text is replaced only when it differs, so the cursor of a box being typed in is not
            // moved.
            if (edit->text() != text)
                edit->setText(text);
        } else if (auto *combo = qobject_cast<QComboBox *>(b.widget)) {
            const QSignalBlocker block(combo);
            int index = -1;
            // The last matching item wins; a null value or no match leaves the combo with no item
            // chosen (-1).
            for (int i = 0; i < combo->count() && !value.isNull(); ++i)
                if (combo->itemData(i).toString() == value.toString())
                    index = i;
            combo->setCurrentIndex(index);
        }
    }
    if (m_grid) {
        if (row >= 0)
            m_grid->selectRow(row);
        else
            m_grid->clearSelection();
    }
    // Emitted after the boxes, combos and grid selection all show the new row.
    emit shown();
}

} // namespace ui
