/*
 * An application-wide event filter that, for widgets of one window, turns an unmodified Return or
 * Enter key press into a Tab key press sent to the same widget, so focus moves on. Widgets that
 * keep Enter are passed over: those with the kKeepsEnter property, editable multi-line text and
 * push buttons.
 */
#include "EnterAsTab.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

namespace ui {

namespace {

bool keepsEnter(const QWidget *w)
{
    // The property wins in every case, even for read-only text.
    if (w->property(kKeepsEnter).toBool())
        return true;
    if (const auto *text = qobject_cast<const QTextEdit *>(w))
        return !text->isReadOnly();
    if (const auto *text = qobject_cast<const QPlainTextEdit *>(w))
        return !text->isReadOnly();
    return qobject_cast<const QPushButton *>(w) != nullptr;
}

} // namespace

// Keys go to the focused child first, so the filter sits on the application and picks
// out this window's widgets.
EnterAsTab::EnterAsTab(QWidget *window) : QObject(window), m_window(window)
{
    qApp->installEventFilter(this);
}

bool EnterAsTab::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    // Only the keypad modifier is tolerated, so keypad Enter counts, while Shift+Enter or
    // Ctrl+Enter pass through untouched.
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != m_window || keepsEnter(widget))
        return false;
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &tab);
    // Returning true swallows the original Enter once the Tab has been delivered.
    return true;
}

} // namespace ui
