/*
 * Builds the pieces the screens share: labels, buttons, list grids, a record navigator, search
 * panels and line edits that hold at most a number of characters. CharacterLimit changes the typed
 * text instead of rejecting it: it converts case and cuts to a count of characters in which a
 * surrogate pair counts as one. pickFromGrid marks its grid with kKeepsEnter so EnterAsTab leaves
 * Enter to it, and its filter then calls the pick. openSearchPanel sets the "Nome Pesquisa"
 * heading whose "Nome" prefix searchByName checks before it runs a search.
 */
#include "FormParts.h"
#include "EnterAsTab.h"
#include "MessageBoxes.h"
#include "platform/db/DbError.h"

#include <QKeyEvent>

#include <QLabel>
#include <QLineEdit>
#include <QHeaderView>
#include <QPushButton>
#include <QHBoxLayout>
#include <QTableView>
#include <algorithm>
#include <utility>
#include <QToolButton>
#include <QSignalBlocker>
#include <QValidator>

namespace ui {

namespace {
class CharacterLimit : public QValidator
{
public:
    CharacterLimit(int characters, TextCase textCase, QObject *parent)
        : QValidator(parent), m_characters(characters), m_case(textCase)
    {
    }
    State validate(QString &input, int &pos) const override
    {
        // Case is converted before counting, so the limit applies to the converted text.
        if (m_case == TextCase::Upper)
            input = input.toUpper(); // some letters grow (ß gives SS): the limit still holds
        else if (m_case == TextCase::Lower)
            input = input.toLower();
        // The box's own unit limit may have cut a pair in two: drop the half.
        if (!input.isEmpty() && input.back().isHighSurrogate())
            input.chop(1);
        // Cuts to the units that cover m_characters characters. Example: limit 3 and "ab😀c" count
        // 4; the units are 1+1+2 = 4, leaving "ab😀".
        if (characterCount(input) > m_characters) {
            qsizetype units = 0;
            for (int c = 0; c < m_characters && units < input.size(); ++c)
                units += (input[units].isHighSurrogate() && units + 1 < input.size()) ? 2 : 1;
            input.truncate(units);
        }
        // The cursor is clamped so it cannot point past the shortened text.
        pos = std::min<int>(pos, static_cast<int>(input.size()));
        // Always Acceptable: the input has already been made to fit, so nothing is refused.
        return Acceptable;
    }

private:
    int m_characters;
    TextCase m_case;
};
} // namespace

int characterCount(const QString &text)
{
    int n = 0;
    // A surrogate pair counts as one character; an unpaired surrogate counts as one on its own.
    for (qsizetype i = 0; i < text.size(); ++i, ++n)
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
    return n;
}

void limitCharacters(QLineEdit *edit, int characters, TextCase textCase)
{
    // Two units hold any character: the box cuts no further than the validator will.
    edit->setMaxLength(2 * characters);
    edit->setValidator(new CharacterLimit(characters, textCase, edit));
}

QLabel *titleLabel(QWidget *parent, const QString &objectName, const QString &text, int pointSize)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(objectName);
    QFont font = label->font();
    font.setPointSize(pointSize);
    font.setBold(true);
    label->setFont(font);
    // The palette is set on the label itself, so only the title's text turns white.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    return label;
}

QPushButton *titleCloseButton(QWidget *parent, const QString &objectName)
{
    auto *button = new QPushButton(QStringLiteral("X"), parent);
    button->setObjectName(objectName);
    button->setAccessibleName(QStringLiteral("Fechar"));
    button->setToolTip(QStringLiteral("Fechar"));
    button->setAutoDefault(false);
    // Without focus and without auto-default, Tab skips the button and Enter in the window never
    // presses it.
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(30, 26);
    return button;
}

QLabel *namedLabel(QWidget *parent, const QString &objectName, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(objectName);
    return label;
}

int navigatorRow(NavButton button, int row, int count)
{
    // An empty list gives -1. Prior and Next stop at the ends; with row 4 and count 5, Next stays
    // at 4.
    if (count <= 0)
        return -1;
    switch (button) {
    case NavButton::First: return 0;
    case NavButton::Prior: return std::max(0, row - 1);
    case NavButton::Next: return std::min(count - 1, row + 1);
    case NavButton::Last: break;
    }
    return count - 1;
}

void connectNavigator(QToolButton *first, QToolButton *prior, QToolButton *next, QToolButton *last, QObject *context,
                      const std::function<void(NavButton)> &handler)
{
    const std::pair<QToolButton *, NavButton> buttons[] = {
        {first, NavButton::First}, {prior, NavButton::Prior}, {next, NavButton::Next}, {last, NavButton::Last}};
    for (const auto &[button, which] : buttons)
        QObject::connect(button, &QToolButton::clicked, context, [handler, which] { handler(which); });
}

QPushButton *namedButton(QWidget *parent, const QString &objectName, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(objectName);
    button->setAccessibleName(caption);
    return button;
}

QTableView *listGrid(QWidget *parent, const QString &objectName, const QString &accessibleName)
{
    auto *grid = new QTableView(parent);
    grid->setObjectName(objectName);
    grid->setAccessibleName(accessibleName);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // The row header is hidden; rows are picked whole and one at a time, and cells are never
    // edited in place.
    grid->verticalHeader()->hide();
    // Tab leaves the list for the next control; the arrows move within it.
    grid->setTabKeyNavigation(false);
    return grid;
}

namespace {

class PickOnEnter : public QObject
{
public:
    PickOnEnter(QTableView *grid, std::function<void(const QModelIndex &)> pick)
        : QObject(grid), m_grid(grid), m_pick(std::move(pick))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_grid && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            // Enter is taken only when a current index exists; otherwise it passes on.
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_grid->currentIndex().isValid()) {
                m_pick(m_grid->currentIndex());
                return true;
            }
        }
        return false;
    }

private:
    QTableView *m_grid;
    std::function<void(const QModelIndex &)> m_pick;
};

} // namespace

void pickFromGrid(QTableView *grid, std::function<void(const QModelIndex &)> pick)
{
    // The property keeps EnterAsTab from turning Enter into Tab on this grid; double-click and
    // Enter both reach pick.
    grid->setProperty(kKeepsEnter, true);
    QObject::connect(grid, &QTableView::doubleClicked, grid, pick);
    // The filter is parented to the grid and lives as long as it.
    grid->installEventFilter(new PickOnEnter(grid, std::move(pick)));
}

void showState(QLabel *label, const QString &caption, const QString &text)
{
    label->setText(text);
    const QString spoken = text.simplified();
    // The spoken name is "caption: text" with the whitespace simplified, or the caption alone when
    // the text is blank.
    label->setAccessibleName(spoken.isEmpty() ? caption : caption + QStringLiteral(": ") + spoken);
}

QLineEdit *captionedEdit(QWidget *parent, QLabel *&caption, const QString &captionName, const QString &text,
                         const QString &editName)
{
    caption = new QLabel(text, parent);
    caption->setObjectName(captionName);
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(editName);
    // The buddy lets the caption's mnemonic move the focus to the edit.
    caption->setBuddy(edit);
    edit->setAccessibleName(text);
    return edit;
}

Navegador recordNavigator(QWidget *parent, const QString &objectName)
{
    auto *widget = new QWidget(parent);
    widget->setObjectName(objectName);
    widget->setAccessibleName(QStringLiteral("Navegador"));
    auto *row = new QHBoxLayout(widget);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    const auto button = [&](const char *name, const char *arrow, const QString &text) {
        auto *b = new QToolButton(widget);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(QString::fromLatin1(arrow));
        b->setAccessibleName(text);
        b->setToolTip(text);
        b->setMinimumSize(34, 28);
        row->addWidget(b);
        return b;
    };
    // Navegador holds the container and then the first, prior, next and last buttons in that
    // order.
    Navegador n{widget, nullptr, nullptr, nullptr, nullptr};
    n.first = button("nbFirst", "|<", QStringLiteral("Primeiro"));
    n.prior = button("nbPrior", "<", QStringLiteral("Anterior"));
    n.next = button("nbNext", ">", QStringLiteral("Próximo"));
    n.last = button("nbLast", ">|", QStringLiteral("Último"));
    return n;
}


void reportFailure(QWidget *screen, const QString &what, const db::DbError &e)
{
    // The DbError's operator message follows `what` after a blank line.
    critical(screen, what + QStringLiteral("\n\n") + e.operatorMessage());
}

void openSearchPanel(QLabel *heading, QLineEdit *box, QWidget *panel, QPoint at, const std::function<void()> &fill)
{
    // searchByName later tests this heading's "Nome" prefix.
    heading->setText(QStringLiteral("Nome Pesquisa"));
    {
        // Blocking keeps handlers of the box's text signals from reacting to the clear.
        const QSignalBlocker block(box);
        box->clear();
    }
    // The panel is filled before it is moved and shown; the focus goes to the box last.
    fill();
    panel->move(at);
    panel->show();
    panel->raise();
    box->setFocus();
}

void searchByName(QWidget *screen, const QLabel *heading, const QString &what, const std::function<void()> &search)
{
    // Nothing runs unless the heading starts with "Nome".
    if (!heading->text().startsWith(QLatin1String("Nome")))
        return;
    try {
        search();
    } catch (const db::DbError &e) {
        // Only db::DbError is reported here; any other exception leaves this function.
        reportFailure(screen, what, e);
    }
}

} // namespace ui
