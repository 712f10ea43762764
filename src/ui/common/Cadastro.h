#pragma once

#include "FormParts.h"

#include "platform/dataset/Table.h"

#include <QList>
#include <QObject>
#include <functional>

class QComboBox;
class QLineEdit;
class QTableView;

namespace ui {

// What the register screens over a table dataset share: boxes that show the current row's
// columns and write what is typed into it, a grid and a navigator that move the current
// row (discarding what was not saved), and a save that tells the operator when the row
// could not be written and keeps the edit on screen.
class Cadastro : public QObject
{
    Q_OBJECT
public:
    // `what` names the row for the operator: "o produto", "o fornecedor".
    Cadastro(ds::Table &table, QWidget *screen, const QString &what);

    ds::Table &table() const { return m_table; }

    // The box shows the column; typing writes it into the current row (entering edit).
    void bindEdit(QLineEdit *edit, const QString &column);
    // The box only shows the column, through `format` (null values: empty box). The
    // screen reads and writes it itself (amounts, checked as a whole when saving).
    void bindShown(QLineEdit *edit, const QString &column, std::function<QString(const QVariant &)> format);
    // The item whose data equals the column's value is chosen (none when no item has it);
    // choosing another writes that item's data.
    void bindCombo(QComboBox *combo, const QString &column);
    void bindGrid(QTableView *grid);
    void bindNavigator(const Navegador &nav);

    bool editing() const;
    // Posts a pending edit. A failure is shown to the operator and the edit stays, so it
    // can be corrected or abandoned; false then.
    bool save();
    // Forgets a pending edit and shows the row as stored.
    void discard();
    // Discards what was not saved, then makes row `row` current.
    void moveTo(int row);
    // Discards what was not saved, then makes current the row whose `column` holds `value`.
    bool locate(const QString &column, const QVariant &value);
    // Reads the table again and goes back to the row with this key (the first when gone).
    void reopen(const QVariant &key = {});
    void showCurrent();

signals:
    // After the boxes show the current row.
    void shown();

private:
    struct Bound
    {
        QObject *widget;
        QString column;
        std::function<QString(const QVariant &)> format; // boxes only
    };

    ds::Table &m_table;
    QWidget *m_screen;
    QString m_what;
    QList<Bound> m_bound;
    QTableView *m_grid = nullptr;
};

// Money as the registers show it: "0.00", nothing for null.
QString moneyText(const QVariant &value);

} // namespace ui
