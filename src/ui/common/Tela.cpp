/*
 * Builds the frameless modal dialog that screens derive from: an outer frame holding a title band,
 * with caption and optional close button, over a body frame that subclasses fill, with object
 * names and sizes taken from TelaPartes. Each show paints colours from appearance(), rounds the
 * window, calls the subclass's FormShow, then orders Tab by reading order and centres the window,
 * in that order. The band's event filter lets the operator drag the window by it.
 */
#include "Tela.h"

#include "Appearance.h"
#include "Arredondador.h"
#include "EnterAsTab.h"
#include "FormParts.h"
#include "TabOrder.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace ui {

Tela::Tela(const QString &caption, const QString &title, QWidget *parent, const TelaPartes &partes)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setWindowTitle(caption);
    setModal(true);

    m_moldura = new QFrame(this);
    m_moldura->setObjectName(partes.moldura);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_moldura);

    m_faixa = new QFrame(m_moldura);
    m_faixa->setObjectName(partes.faixa);
    // The band's presses and moves reach eventFilter, which drags the window.
    m_faixa->installEventFilter(this);
    m_titulo = ui::titleLabel(m_faixa, partes.titulo, title, partes.tamanhoTitulo);
    // Presses on the caption reach the band, which moves the window.
    m_titulo->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (partes.tituloCentrado)
        m_titulo->setAlignment(Qt::AlignCenter);
    auto *band = new QHBoxLayout(m_faixa);
    band->setContentsMargins(12, 4, 6, 4);
    band->addWidget(m_titulo, 1);
    // An empty name leaves the band without a close button.
    if (!partes.fechar.isEmpty()) {
        m_fechar = ui::titleCloseButton(m_faixa, partes.fechar);
        connect(m_fechar, &QPushButton::clicked, this, [this] { closeClicked(); });
        band->addWidget(m_fechar);
    }
    m_faixa->setVisible(!partes.semFaixa);

    m_corpo = new QFrame(m_moldura);
    m_corpo->setObjectName(partes.corpo);

    auto *frame = new QVBoxLayout(m_moldura);
    frame->setContentsMargins(partes.margem, partes.margem, partes.margem, partes.margem);
    frame->setSpacing(0);
    frame->addWidget(m_faixa);
    frame->addWidget(m_corpo, 1);

    // Parented to the dialog, so it lives as long as the dialog.
    if (partes.enterAsTab)
        new EnterAsTab(this);
}

void Tela::showEvent(QShowEvent *event)
{
    const Appearance &colours = appearance();
    setBackgroundColour(this, colours.CorBorda);
    setBackgroundColour(m_moldura, colours.CorBorda);
    setBackgroundColour(m_faixa, colours.CorTitulo);
    setBackgroundColour(m_titulo, colours.CorTitulo);
    setBackgroundColour(m_corpo, colours.CorFundo);
    ArredondarForm(this, 20, true, 1, 0);
    FormShow();
    // After FormShow: what it shows or hides takes its place in the order.
    tabInReadingOrder(this);
    // After FormShow, because it may fix the size (TFormMensagem does) and centring uses rect().
    centre();
    QDialog::showEvent(event);
}

// Centres over the parent's window frame, or the screen's work area without a parent, then clamps
// into the work area; a 400-wide window whose centred left is 1700 on a 1920-wide area moves to
// 1520, and one wider than the area sits at its left edge.
void Tela::centre()
{
    const QScreen *onScreen = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect work = onScreen ? onScreen->availableGeometry() : QRect();
    const QRect over = parentWidget() ? parentWidget()->window()->frameGeometry() : work;
    // No parent and no screen: the window stays where it is.
    if (!over.isValid())
        return;
    QRect placed = rect();
    placed.moveCenter(over.center());
    // Over a parent near the edge, or a window as large as the screen: it stays on the screen.
    if (work.isValid()) {
        placed.moveLeft(std::max(work.left(), std::min(placed.left(), work.right() - placed.width() + 1)));
        placed.moveTop(std::max(work.top(), std::min(placed.top(), work.bottom() - placed.height() + 1)));
    }
    move(placed.topLeft());
}

bool Tela::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_faixa) {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            // The press's offset from the window's corner, so the window follows the cursor
            // without jumping.
            if (mouse->button() == Qt::LeftButton)
                m_dragOffset = mouse->globalPosition().toPoint() - frameGeometry().topLeft();
        } else if (event->type() == QEvent::MouseMove) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            // Moves only while the left button is held.
            if (mouse->buttons() & Qt::LeftButton)
                move(mouse->globalPosition().toPoint() - m_dragOffset);
        }
    }
    // The base result is returned, so the band still receives its own events.
    return QDialog::eventFilter(watched, event);
}

} // namespace ui
