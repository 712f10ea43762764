/*
 * Builds and keeps the room board. BuildRoomBoard lists rooms through the shared Pesquisa query
 * and places a heading per category with a grid of tiles fitted to the viewport's width. It takes
 * back the last build's widgets by four-digit code and deletes what is left over.
 * RefreshRoomStates recolours only tiles whose state changed, without moving anything. The event
 * filter on every part of each tile turns clicks, Enter and Space into RoomTileClick, arrows into
 * moves between tiles, and hover or focus into a sunken frame.
 */
#include "RoomBoard.h"
#include "ui/common/FormParts.h"

#include "CommandIcons.h"
#include "TFormLimpeza.h"
#include "data/HandOver.h"
#include "data/Lookups.h"
#include "data/ModuleConnection.h"
#include "data/TLogon.h"
#include "finance/Caixa.h"
#include "stays/ReservaHotel.h"
#include "stays/StayScreens.h"
#include "ui/common/Biblioteca.h"
#include "ui/common/Mensagem.h"
#include "ui/common/MessageBoxes.h"

#include <QDate>
#include <QFrame>
#include <QLabel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>

#include <cstdlib>
#include <utility>

namespace ui {

namespace {

constexpr int kNumberColour = 3810840; // RGB(24,38,58)
constexpr int kHintColour = 8285022;   // RGB(94,107,126)
constexpr int kHeadingColour = 4006164;

// Giving a SansSerif style hint lets Qt fall back to the platform's sans face when no font is
// named exactly "Sans Serif".
QFont boardFont(int pointSize, bool bold)
{
    QFont f(QStringLiteral("Sans Serif"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSize(pointSize);
    f.setBold(bold);
    return f;
}

// Starts from a default palette and sets one role from a stored colour integer; every other role
// keeps its default.
QPalette paletteWith(QPalette::ColorRole role, int colour)
{
    QPalette p;
    p.setColor(role, toQColor(colour));
    return p;
}

// An empty name leaves the label unnamed, as the hint is. The translucent background lets the
// tile's state colour show through.
QLabel *tileLabel(QWidget *tile, const QString &name, const QRect &geometry, const QFont &font)
{
    auto *label = new QLabel(tile);
    if (!name.isEmpty())
        label->setObjectName(name);
    label->setGeometry(geometry);
    label->setFont(font);
    label->setAttribute(Qt::WA_TranslucentBackground);
    return label;
}

} // namespace

RoomBoard::RoomBoard(QScrollArea *scrollBox, QLabel *waitLabel, std::function<bool()> cashClosed, QObject *parent)
    : QObject(parent), m_scrollBox(scrollBox), m_wait(waitLabel), m_cashClosed(std::move(cashClosed))
{
}

QWidget *RoomBoard::board() const { return m_scrollBox->widget(); }

// Pads to four digits: " 7 " gives "0007", and "12345" stays "12345". Text that is not a number
// goes to formatNumber as 0, and a negative number goes there as itself.
QString RoomBoard::RoomCodeText(const QString &code)
{
    bool ok = false;
    const int n = code.trimmed().toInt(&ok);
    if (!ok || n < 0)
        return formatNumber(QStringLiteral("0000"), ok ? n : 0);
    // The common case without the general number formatter: the board runs it per room.
    return QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
}

int RoomBoard::TileBackgroundColour(int state)
{
    // Any value other than the three named states gets the last colour.
    switch (state) {
    case stays::Ocupado:
        return 15657983;
    case stays::Limpeza:
        return 16774632;
    case stays::Manutencao:
        return 15070463;
    default:
        return 15726818;
    }
}

int RoomBoard::TileAccentColour(int state)
{
    switch (state) {
    case stays::Ocupado:
        return 4800469;
    case stays::Limpeza:
        return 13401387;
    case stays::Manutencao:
        return 2331880;
    default:
        return 6854174;
    }
}

QString RoomBoard::RoomStateText(int state)
{
    // Any value other than the three named states reads LIVRE.
    switch (state) {
    case stays::Ocupado:
        return QStringLiteral("OCUPADO");
    case stays::Limpeza:
        return QStringLiteral("LIMPEZA");
    case stays::Manutencao:
        return QStringLiteral("MANUTENCAO");
    default:
        return QStringLiteral("LIVRE");
    }
}

// Counts the tiles that fit, each taking kTileWidth plus one gap, after a first gap. A width of
// 700 gives (700-14)/170 = 4. It is never below one, so a narrow viewport still holds one tile per
// row.
int RoomBoard::columnsFor(int clientWidth) { return std::max(1, (clientWidth - kGap) / (kTileWidth + kGap)); }

const QPixmap &RoomBoard::picture(int state)
{
    // The cache is keyed by picture kind, not by state, so states sharing a kind share one pixmap,
    // made at size 70 on first use.
    const int i = stays::RoomStatePicture(state);
    if (m_pictures[i].isNull())
        m_pictures[i] = roomStatePicture(i, 70);
    return m_pictures[i];
}

// Forgets the tile map and deletes every child widget of the board, headings included. The next
// build then finds nothing to reuse and makes everything anew.
void RoomBoard::ClearRoomBoard()
{
    m_tiles.clear();
    const QObjectList children = board()->children();
    for (auto it = children.crbegin(); it != children.crend(); ++it)
        if ((*it)->isWidgetType())
            delete *it;
}

void RoomBoard::BuildRoomBoard()
{
    QWidget *viewport = m_scrollBox->viewport();
    // Centred in the area the label lives in: the window's client area.
    const QWidget *area = m_wait->parentWidget() ? m_wait->parentWidget() : viewport;
    // The label is sized, centred, raised and repainted at once because the build below runs
    // without returning to the event loop.
    m_wait->adjustSize();
    m_wait->move((area->width() - m_wait->width()) / 2, (area->height() - m_wait->height()) / 2);
    board()->hide();
    m_wait->show();
    m_wait->raise();
    m_wait->repaint();

    // The tiles and headings of the last build are moved and restated rather than made
    // again: 500 rooms are 3,000 widgets, and making them is most of a rebuild.
    m_reuse.clear();
    // After the swap, m_tiles is empty and fills again as tiles are placed; m_reuse holds what can
    // be taken back by code.
    m_reuse.swap(m_tiles);
    // Headings are found by object name among direct children only and are reused in the order
    // found, whatever category they showed before.
    m_spareHeadings = board()->findChildren<QLabel *>(QStringLiteral("heading"), Qt::FindDirectChildrenOnly);
    m_headingTop = kGap;
    m_rowsTop = 0;
    m_row = 0;
    m_column = 0;
    m_bottom = 0;
    // Starts empty, so the first room opens a heading unless its own category is blank.
    QString category;

    try {
        ds::Query &q = data::dataModule().Pesquisa;
        data::ListRoomsForBoard(q);
        const int nome = q.fieldIndex(QStringLiteral("NOME"));
        const int codigo = q.fieldIndex(QStringLiteral("CODIGO"));
        const int bloqueado = q.fieldIndex(QStringLiteral("BLOQUEADO"));
        for (int r = 0; r < q.recordCount(); ++r) {
            const QString name = q.value(r, nome).toString();
            // Names are compared trimmed, so padding alone does not split a group. A category that
            // returns after another gets a second heading.
            if (name.trimmed() != category.trimmed()) {
                category = name;
                AddCategoryHeader(name);
            }
            // The width is read per room and wrapping happens before placing, so a new row is
            // started only when a tile needs it.
            const int columns = columnsFor(viewport->width());
            if (m_column >= columns) {
                m_column = 0;
                ++m_row;
            }
            // For example, column 2 of row 1 with m_rowsTop 40 gives left 2*170+14 = 354 and top
            // 132+40 = 172.
            createTile(q.value(r, codigo).toString(), q.value(r, bloqueado).toInt(),
                       (kTileWidth + kGap) * m_column + kGap, (kTileHeight + kGap) * m_row + m_rowsTop);
            ++m_column;
        }
        q.close();
    } catch (const db::DbError &e) {
        // The failure is reported, but the cleanup below still runs, so the tiles placed before
        // the error stay.
        ui::reportFailure(m_scrollBox->window(), QStringLiteral("Não foi possível montar o mapa de quartos."), e);
    }

    // What was not reused goes: rooms and categories no longer there, and a second tile
    // of a duplicated code.
    QSet<QObject *> used(m_usedHeadings.cbegin(), m_usedHeadings.cend());
    for (QFrame *t : std::as_const(m_placed))
        used.insert(t);
    // Only direct children are listed; deleting a tile takes its strip and labels with it.
    const QObjectList children = board()->children();
    for (auto it = children.crbegin(); it != children.crend(); ++it)
        if ((*it)->isWidgetType() && !used.contains(*it))
            delete *it;
    m_reuse.clear();
    m_spareHeadings.clear();
    m_usedHeadings.clear();
    m_placed.clear();
    // Tab goes through the tiles in board order, also after rooms were added in between
    // (tiles all made anew are in that order already).
    if (m_order != m_built && m_reusedAny) {
        QWidget *previous = nullptr;
        for (const QString &c4 : std::as_const(m_built))
            if (QFrame *t = m_tiles.value(c4).tile) {
                if (previous)
                    QWidget::setTabOrder(previous, t);
                previous = t;
            }
    }
    // m_order keeps the sequence the tab chain now follows, for the next build to compare against.
    m_order = m_built;
    m_built.clear();
    m_reusedAny = false;

    // The board spans the viewport's width and reaches a gap below the lowest tile or heading,
    // which sets the scroll range.
    board()->resize(viewport->width(), m_bottom + kGap);
    m_wait->hide();
    board()->show();
}

void RoomBoard::AddCategoryHeader(const QString &name)
{
    // The first heading stays at m_headingTop; a later one goes a gap below the current row. With
    // rows starting at 40 and m_row 1, that is 40+132*2+14 = 318.
    if (!m_tiles.isEmpty())
        m_headingTop = m_rowsTop + (kTileHeight + kGap) * (m_row + 1) + kGap;
    // A spare heading only gets new text; font, colour and name are set once, when a heading is
    // made.
    QLabel *heading = m_spareHeadings.isEmpty() ? nullptr : m_spareHeadings.takeFirst();
    if (heading) {
        heading->setText(name);
    } else {
        heading = new QLabel(name, board());
        heading->setObjectName(QStringLiteral("heading"));
        heading->setFont(boardFont(13, true));
        heading->setPalette(paletteWith(QPalette::WindowText, kHeadingColour));
    }
    m_usedHeadings << heading;
    heading->adjustSize();
    heading->move(14, m_headingTop);
    heading->show();
    // Rows under this heading start a gap below it, at column 0 of row 0.
    m_rowsTop = heading->y() + heading->height() + kGap;
    m_row = 0;
    m_column = 0;
    m_bottom = std::max(m_bottom, heading->geometry().bottom());
}

void RoomBoard::createTile(const QString &code, int state, int left, int top)
{
    // Fonts and palettes shared by every tile are made once, on the first call.
    static const QFont numberFont = boardFont(18, true);
    static const QFont stateFont = boardFont(9, true);
    static const QFont hintFont = boardFont(8, false);
    static const QPalette numberPalette = paletteWith(QPalette::WindowText, kNumberColour);
    static const QPalette hintPalette = paletteWith(QPalette::WindowText, kHintColour);

    const QString c4 = RoomCodeText(code);
    bool numeric = false;
    // A code that is not a number gets tag 0; a click rebuilds the room code from the tag.
    const int tag = code.trimmed().toInt(&numeric);
    // Every placed code is recorded, duplicates too, so the tab order can be compared and rebuilt
    // after the build.
    m_built << c4;

    // A code already placed in this build is not taken from m_reuse. Its second tile is made anew
    // and replaces the first in m_tiles, while m_placed keeps both alive.
    if (!m_tiles.contains(c4)) {
        if (const auto old = m_reuse.constFind(c4); old != m_reuse.constEnd()) {
            const Tile t = *old;
            m_reuse.erase(old);
            m_reusedAny = true;
            t.tile->setGeometry(left, top, kTileWidth, kTileHeight);
            t.tile->setProperty("tag", numeric ? tag : 0);
            // The strip copies the tag because a click on it is handled as a panel and reads its
            // own property.
            t.strip->setProperty("tag", t.tile->property("tag"));
            m_tiles.insert(c4, t);
            m_placed << t.tile;
            // The picture and colours are only redone when the state differs from what the tile
            // last showed.
            if (t.state != state) {
                t.image->setPixmap(picture(state));
                ApplyTileState(t.tile, code, state);
            }
            m_bottom = std::max(m_bottom, top + kTileHeight);
            return;
        }
    }

    // Parenting to the board lets ClearRoomBoard and the leftover pass find the tile among the
    // board's children.
    auto *tile = new QFrame(board());
    tile->setObjectName(QStringLiteral("PNL") + c4);
    tile->setGeometry(left, top, kTileWidth, kTileHeight);
    tile->setFrameShape(QFrame::Panel);
    tile->setFrameShadow(QFrame::Raised);
    tile->setLineWidth(1);
    tile->setAutoFillBackground(true);
    tile->setProperty("tag", numeric ? tag : 0);
    tile->setAccessibleName(QStringLiteral("Quarto ") + c4);
    // Tiles are reached with Tab and opened with Enter or Space, as with a click.
    tile->setFocusPolicy(Qt::StrongFocus);

    auto *strip = new QFrame(tile);
    strip->setObjectName(QStringLiteral("FX") + c4);
    strip->setGeometry(0, 0, kTileWidth, 8);
    strip->setAutoFillBackground(true);
    strip->setProperty("tag", tile->property("tag"));

    QLabel *image = tileLabel(tile, QStringLiteral("IMG") + c4, QRect(12, 16, 48, 48), hintFont);
    image->setAlignment(Qt::AlignCenter);
    image->setPixmap(picture(state));

    QLabel *number = tileLabel(tile, QStringLiteral("LBLNUM") + c4, QRect(66, 16, kTileWidth - 76, 28), numberFont);
    number->setPalette(numberPalette);
    QLabel *word = tileLabel(tile, QStringLiteral("LBLSTS") + c4, QRect(66, 48, kTileWidth - 76, 18), stateFont);
    // The hint has no name and is not kept in Tile, since nothing restates its text.
    QLabel *hint = tileLabel(tile, QString(), QRect(12, 82, kTileWidth - 24, 18), hintFont);
    hint->setText(QStringLiteral("Clique para acessar"));
    hint->setAlignment(Qt::AlignCenter);
    hint->setPalette(hintPalette);

    // Each part, the tile included, gets the hand cursor and this filter, so a click or key on any
    // of them reaches eventFilter.
    for (QWidget *part : {static_cast<QWidget *>(tile), static_cast<QWidget *>(strip), static_cast<QWidget *>(image),
                          static_cast<QWidget *>(number), static_cast<QWidget *>(word), static_cast<QWidget *>(hint)}) {
        part->setCursor(Qt::PointingHandCursor);
        part->installEventFilter(this);
    }
    // Inserted before ApplyTileState because that method ignores a tile not held in m_tiles under
    // its code. The state -1 is replaced there.
    m_tiles.insert(c4, Tile{tile, strip, image, number, word, -1});
    m_placed << tile;
    ApplyTileState(tile, code, state);
    tile->show();
    m_bottom = std::max(m_bottom, top + kTileHeight);
}

void RoomBoard::ApplyTileState(QFrame *tile, const QString &code, int state)
{
    if (!tile)
        return;
    const QString c4 = RoomCodeText(code);
    auto it = m_tiles.find(c4);
    // A tile that is not the one m_tiles holds for its code, such as the first tile of a
    // duplicate, is left as it is.
    if (it == m_tiles.end() || it->tile != tile)
        return;
    // Palettes are shared per state: setting the same palette again costs little.
    static QHash<int, QPalette> backgrounds, accents, words;
    const int kind = stays::RoomStatePicture(state);
    if (!backgrounds.contains(kind)) {
        backgrounds.insert(kind, paletteWith(QPalette::Window, TileBackgroundColour(kind)));
        accents.insert(kind, paletteWith(QPalette::Window, TileAccentColour(kind)));
        words.insert(kind, paletteWith(QPalette::WindowText, TileAccentColour(kind)));
    }
    tile->setPalette(backgrounds[kind]);
    it->strip->setPalette(accents[kind]);
    it->number->setText(c4);
    it->word->setText(RoomStateText(state));
    // The tile is what takes the focus: it tells its state, not only its room.
    tile->setAccessibleDescription(RoomStateText(state));
    it->word->setPalette(words[kind]);
    // The recorded state lets RefreshRoomStates and reuse skip tiles that already show it.
    it->state = state;
}

// Only colours and pictures change here; rooms added, removed or moved between categories need
// BuildRoomBoard.
void RoomBoard::RefreshRoomStates()
{
    try {
        ds::Query &q = data::dataModule().Pesquisa;
        data::ListRoomStates(q);
        const int codigo = q.fieldIndex(QStringLiteral("CODIGO"));
        const int bloqueado = q.fieldIndex(QStringLiteral("BLOQUEADO"));
        for (int r = 0; r < q.recordCount(); ++r) {
            const QString code = q.value(r, codigo).toString();
            const int state = q.value(r, bloqueado).toInt();
            const auto it = m_tiles.constFind(RoomCodeText(code));
            if (it == m_tiles.constEnd())
                continue; // added since the last build
            if (it->state == state)
                continue; // already shows this state
            it->image->setPixmap(picture(state));
            ApplyTileState(it->tile, code, state);
        }
        q.close();
    } catch (const db::DbError &e) {
        ui::reportFailure(m_scrollBox->window(), QStringLiteral("Não foi possível atualizar o mapa de quartos."), e);
    }
}

QFrame *RoomBoard::tileOf(QWidget *control) const
{
    if (!control)
        return nullptr;
    // QLabel is itself a QFrame, hence the separate label test. A frame named PNL is the tile; the
    // strip and every label give their parent frame, unless that parent is a label.
    auto *frame = qobject_cast<QFrame *>(control);
    const bool isLabel = qobject_cast<QLabel *>(control) != nullptr;
    if (frame && !isLabel) {
        if (control->objectName().startsWith(QLatin1String("PNL")))
            return frame;
        auto *parent = qobject_cast<QFrame *>(control->parentWidget());
        return parent && !qobject_cast<QLabel *>(parent) ? parent : nullptr;
    }
    if (isLabel) {
        auto *parent = qobject_cast<QFrame *>(control->parentWidget());
        return parent && !qobject_cast<QLabel *>(parent) ? parent : nullptr;
    }
    return nullptr;
}

void RoomBoard::TileMouseEnter(QWidget *control)
{
    if (QFrame *tile = tileOf(control))
        tile->setFrameShadow(QFrame::Sunken);
}

void RoomBoard::TileMouseLeave(QWidget *control)
{
    if (QFrame *tile = tileOf(control))
        tile->setFrameShadow(QFrame::Raised);
}

void RoomBoard::RoomTileClick(QWidget *control)
{
    // Panels carry the tag themselves; a picture or a label takes its parent's.
    QVariant tag;
    if (qobject_cast<QLabel *>(control)) {
        if (control->parentWidget())
            tag = control->parentWidget()->property("tag");
    } else if (qobject_cast<QFrame *>(control)) {
        tag = control->property("tag");
    }
    if (!tag.isValid())
        return;
    // The room code is rebuilt from the numeric tag, so a tile whose code was not a number looks
    // up the code for 0.
    const QString code = formatNumber(QStringLiteral("0000"), tag.toInt());
    QWidget *window = m_scrollBox->window();

    QString name;
    int state = stays::Livre;
    // The room is read again rather than taken from the tile, so the action follows the state
    // stored now.
    try {
        ds::Query &q = data::dataModule().Pesquisa;
        data::FindRoomByCode(q, code);
        name = q.field(QStringLiteral("NOME")).asString();
        state = q.field(QStringLiteral("BLOQUEADO")).asInteger();
        q.close();
    } catch (const db::DbError &e) {
        ui::reportFailure(window, QStringLiteral("Não foi possível ler o quarto %1.").arg(code), e);
        return;
    }

    // This check comes after the read, so a failed read is reported even when the cash is closed.
    if (m_cashClosed && m_cashClosed()) {
        MostrarMensagem(QStringLiteral("ATENÇÃO"), QString::fromUtf8(finance::kCaixaFechadoTexto),
                        QStringLiteral("1"));
        return;
    }
    if (state == stays::Manutencao) {
        MostrarMensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("QUARTO EM MANUTENCAO! "), QStringLiteral("1"));
        return;
    }

    // If this board is deleted while a screen below is open, self becomes null and the refresh at
    // the end is skipped.
    QPointer<RoomBoard> self(this);
    try {
        if (state == stays::Ocupado) {
            if (const auto &open = stays::stayScreens().checkOut)
                open(window, code, name);
        } else if (state == stays::Limpeza) {
            TFormLimpeza form(code, name, window);
            form.exec();
        } else {
            // The hand-over values for the reservation screen: this code with the check-in text,
            // and today's date. They are cleared when the screen returns and also when it throws,
            // before the error is passed on.
            data::checkInRequested = true;
            data::handOverText = code + QStringLiteral("#Fazer CheckIn");
            data::handOverDate = QDate::currentDate();
            try {
                if (const auto &open = stays::stayScreens().reservationForm)
                    open(window);
            } catch (...) {
                data::clearHandOver();
                throw;
            }
            data::clearHandOver();
        }
    } catch (const db::DbError &e) {
        // Database errors show their operator message and other exceptions their what() text.
        // Either way the states are refreshed afterwards.
        critical(window, e.operatorMessage());
    } catch (const std::exception &e) {
        critical(window, QString::fromLocal8Bit(e.what()));
    }
    if (self)
        RefreshRoomStates();
}

// The arrows move between tiles as they lie on the board: along the row first, then to the
// nearest row; at an edge the focus stays.
bool RoomBoard::moveAcrossTiles(QFrame *from, int key)
{
    // Without a tile it returns false, so the key goes on to normal handling. With one it returns
    // true even at an edge, so the arrow is consumed.
    if (!from)
        return false;
    QFrame *best = nullptr;
    qint64 bestScore = 0;
    for (const Tile &t : std::as_const(m_tiles)) {
        // Row distance outweighs column distance. Moving right, a tile 170 along the same row
        // scores 170, while one 340 along the next row scores 13,200,340, so the same row wins.
        const int dx = t.tile->x() - from->x(), dy = t.tile->y() - from->y();
        qint64 score = -1;
        if (key == Qt::Key_Right && dx > 0)
            score = qint64(std::abs(dy)) * 100000 + dx;
        else if (key == Qt::Key_Left && dx < 0)
            score = qint64(std::abs(dy)) * 100000 - dx;
        else if (key == Qt::Key_Down && dy > 0)
            score = qint64(dy) * 100000 + std::abs(dx);
        else if (key == Qt::Key_Up && dy < 0)
            score = qint64(-dy) * 100000 + std::abs(dx);
        // Only a strictly smaller score replaces the best, so on a tie the first found in the
        // hash's order stays.
        if (score >= 0 && (!best || score < bestScore)) {
            best = t.tile;
            bestScore = score;
        }
    }
    if (best) {
        best->setFocus(Qt::TabFocusReason);
        // Scrolls the box so the newly focused tile is in view.
        m_scrollBox->ensureWidgetVisible(best);
    }
    return true;
}

bool RoomBoard::eventFilter(QObject *watched, QEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    switch (event->type()) {
    case QEvent::MouseButtonRelease: {
        const auto *m = static_cast<QMouseEvent *>(event);
        // Only a release inside the widget counts, so pressing on a tile and dragging off it does
        // nothing.
        if (m->button() == Qt::LeftButton && widget && widget->rect().contains(m->position().toPoint())) {
            RoomTileClick(widget);
            return true;
        }
        break;
    }
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Enter, Return and Space act as a click on the focused part, and the key is consumed.
        if (widget && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
            RoomTileClick(widget);
            return true;
        }
        if (widget && (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down))
            return moveAcrossTiles(tileOf(widget), key);
        break;
    }
    // Hover and keyboard focus both sink the tile, and leaving or losing focus raises it. These
    // events still pass on to default handling.
    case QEvent::Enter:
    case QEvent::FocusIn:
        TileMouseEnter(widget);
        break;
    case QEvent::Leave:
    case QEvent::FocusOut:
        TileMouseLeave(widget);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace ui
