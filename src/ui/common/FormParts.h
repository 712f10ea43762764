#pragma once

#include <QPoint>
#include <QString>
#include <functional>

class QLabel;
class QObject;
class QModelIndex;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;
class QWidget;

namespace db {
class DbError;
}

namespace ui {

// Pieces that most screens share, built one way.

// The caption of a screen's own title bar: bold, white, at the given size.
QLabel *titleLabel(QWidget *parent, const QString &objectName, const QString &text, int pointSize = 12);
// The "X" close button of a screen's own title bar; it never takes the focus or Enter.
QPushButton *titleCloseButton(QWidget *parent, const QString &objectName);
// A label with its object name; its text is what a screen reader says of it.
QLabel *namedLabel(QWidget *parent, const QString &objectName, const QString &text = {});
// A push button with its object name; its caption is its accessible name.
QPushButton *namedButton(QWidget *parent, const QString &objectName, const QString &caption);
// A caption and its edit box: the caption is the box's buddy and accessible name.
// A list that is read, not typed into: whole rows selected one at a time, no row numbers.
QTableView *listGrid(QWidget *parent, const QString &objectName, const QString &accessibleName);
// A list the operator picks a row from: a double click or Enter on the current row picks it
// (Enter-as-Tab leaves such a list its Enter).
void pickFromGrid(QTableView *grid, std::function<void(const QModelIndex &)> pick);
// Shows a state in a label and carries it to screen readers: the label's accessible
// name is its caption followed by the state ("Situação do caixa: CAIXA ABERTO ...").
void showState(QLabel *label, const QString &caption, const QString &text);
// A failure a register tells: what could not be done, then the database's reason.
void reportFailure(QWidget *screen, const QString &what, const db::DbError &e);
// A register's search panel opened: its heading says "Nome Pesquisa", the box starts empty
// (cleared without a search per character), `fill` lists the first rows, and the panel
// shows at `at` over the rest with the cursor in the box.
void openSearchPanel(QLabel *heading, QLineEdit *box, QWidget *panel, QPoint at, const std::function<void()> &fill);
// Runs a search typed in a register's panel when its heading says it searches by name;
// a failure is told with `what`.
void searchByName(QWidget *screen, const QLabel *heading, const QString &what, const std::function<void()> &search);
// A register's navigator: "Primeiro", "Anterior", "Próximo" and "Último" buttons
// (nbFirst, nbPrior, nbNext, nbLast) in a row.
struct Navegador
{
    QWidget *widget;
    QToolButton *first, *prior, *next, *last;
};
Navegador recordNavigator(QWidget *parent, const QString &objectName);
// A navigator button, as a register's DBNavigator1Click takes it.
enum class NavButton { First, Prior, Next, Last };
// The row a navigator button leads to from `row` of `count` rows, kept inside them.
int navigatorRow(NavButton button, int row, int count);
// Each of the four buttons calls `handler` with its NavButton.
void connectNavigator(QToolButton *first, QToolButton *prior, QToolButton *next, QToolButton *last, QObject *context,
                      const std::function<void(NavButton)> &handler);
QLineEdit *captionedEdit(QWidget *parent, QLabel *&caption, const QString &captionName, const QString &text,
                         const QString &editName);

// At most `characters` characters in the box, counted as a person counts them: an emoji
// is one and is never cut in half (a half would be stored as "?"). Typed or pasted text
// turns upper or lower case when asked.
enum class TextCase { AsTyped, Upper, Lower };
void limitCharacters(QLineEdit *edit, int characters, TextCase textCase = TextCase::AsTyped);
// The number of characters of a text as a person counts them (not UTF-16 units).
int characterCount(const QString &text);

} // namespace ui
