/*
 * Shows a label with the Caps, Num and Scroll lock states and the insert or overwrite mode, for
 * example "CAPS  NUM  INS". An application-wide event filter flips the shown state at once on each
 * lock key press. 50 ms later it rereads the real lock states through readX11LockStates. The
 * overwrite flag lives only in this panel and is never reread.
 */
#include "KeyboardState.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

#include "X11LockState.h"

namespace platform {

KeyboardStatePanel::KeyboardStatePanel(QWidget *parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("keyboardState"));
    // Installed on qApp so that key presses reach the panel whatever widget has focus; the
    // destructor removes it while qApp still exists.
    qApp->installEventFilter(this);
    readLockStates();
    refresh();
}

KeyboardStatePanel::~KeyboardStatePanel()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

QString KeyboardStatePanel::text(bool caps, bool num, bool scroll, bool overwrite)
{
    QStringList parts;
    if (caps)
        parts << QStringLiteral("CAPS");
    if (num)
        parts << QStringLiteral("NUM");
    if (scroll)
        parts << QStringLiteral("SCRL");
    parts << (overwrite ? QStringLiteral("OVR") : QStringLiteral("INS"));
    return parts.join(QStringLiteral("  "));
}

void KeyboardStatePanel::readLockStates()
{
    readX11LockStates(m_caps, m_num, m_scroll);
}

bool KeyboardStatePanel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // A key no widget takes travels up through its parents as the same event.
        if (key == m_lastKey && key->timestamp() == m_lastKeyTime)
            return QLabel::eventFilter(watched, event);
        // Pointer and timestamp together mark one press, so each key toggles once even as the
        // event is delivered again to each parent.
        m_lastKey = key;
        m_lastKeyTime = key->timestamp();
        bool changed = true;
        switch (key->key()) {
        case Qt::Key_CapsLock:
            m_caps = !m_caps;
            break;
        case Qt::Key_NumLock:
            m_num = !m_num;
            break;
        case Qt::Key_ScrollLock:
            m_scroll = !m_scroll;
            break;
        case Qt::Key_Insert:
            m_overwrite = !m_overwrite;
            break;
        default:
            changed = false;
        }
        if (changed) {
            refresh();
            // The X server's own state is the truth once the key has been handled.
            QTimer::singleShot(50, this, [this] {
                readLockStates();
                refresh();
            });
        }
    }
    // The event is never consumed: the watched widget still gets every key.
    return QLabel::eventFilter(watched, event);
}

void KeyboardStatePanel::refresh()
{
    setText(text(m_caps, m_num, m_scroll, m_overwrite));
    // A screen reader hears the state, not only what the panel is.
    setAccessibleName(QStringLiteral("Estado do teclado: ") + QLabel::text().simplified());
}

} // namespace platform
