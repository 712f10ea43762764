/*
 * Shows the reservation map: a scroll area that paints a grid of rooms by days, and the form that
 * fills it from the database and acts on the picked cell. MapGrid handles only geometry and
 * scrolling; it calls back through drawCell for each visible cell and through cellPressed on a
 * click, and TFrmHotelMap supplies both. The form keeps the room list, the span index, the start
 * date and the selection. loadSpans refreshes the reservations for FDays days from FStartDate,
 * setUpGrid sizes the grid and clears the selection, and writeStatus reports the selected cell.
 * Reserve and edit pass their values to the reservation form through the data hand-over fields,
 * then reload the spans.
 */
#include "TFrmHotelMap.h"

#include "data/HandOver.h"
#include "data/ModuleConnection.h"
#include "platform/dataset/Query.h"
#include "stays/StayScreens.h"
#include "ui/common/Appearance.h"
#include "ui/common/Biblioteca.h"
#include "ui/common/FormParts.h"
#include "ui/common/MessageBoxes.h"

#include <QDateEdit>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

namespace ui {

namespace {

constexpr int kNavy = 4006164;        // RGB(20,33,61)
constexpr int kPage = 16118253;       // RGB(237,241,245)
constexpr int kCaption = 7232334;     // RGB(78,91,110)
constexpr int kWeekday = 14470077;    // RGB(189,203,220)
constexpr int kOddRow = 16579320;     // RGB(248,250,252)
constexpr int kEvenRow = 16447218;    // RGB(242,246,250)
constexpr int kRoomPen = 15656156;    // RGB(220,228,238)
constexpr int kRoomName = 8285022;    // RGB(94,107,126)
constexpr int kSelected = 15426339;   // RGB(35,99,235)
constexpr int kFreePen = 11851153;    // RGB(145,213,180)
constexpr int kReservedPen = 11182325; // RGB(245,160,170)
constexpr int kFreeBadge = 6854174;   // RGB(30,150,104)
constexpr int kReservedBadge = 4800469; // RGB(213,63,73)

const QString kPickCell = QStringLiteral("Selecione um quarto e um dia no mapa.");

QFont segoe(int pointSize, bool bold = false)
{
    QFont font(QStringLiteral("Segoe UI"), pointSize);
    font.setBold(bold);
    return font;
}

// Text with its top-left corner at (x, y), as the cells lay their texts out.
void textOut(QPainter &p, int x, int y, const QString &text)
{
    // The huge box only gives the text room; with left and top alignment the text starts exactly
    // at (x, y).
    p.drawText(QRect(x, y, 10000, 10000), Qt::AlignLeft | Qt::AlignTop, text);
}

void centreText(QPainter &p, const QRect &r, const QString &text)
{
    const QFontMetrics fm = p.fontMetrics();
    // Offsets by half the free space on each axis: a 50-pixel-wide text in a 72-pixel badge starts
    // 11 pixels in.
    textOut(p, r.left() + (r.width() - fm.horizontalAdvance(text)) / 2, r.top() + (r.height() - fm.height()) / 2, text);
}

// A negative fill draws an outline only, which the selection frame uses.
void roundRect(QPainter &p, const QRect &r, int corner, int fill, int pen, int penWidth = 1)
{
    p.setPen(QPen(toQColor(pen), penWidth));
    p.setBrush(fill < 0 ? QBrush(Qt::NoBrush) : QBrush(toQColor(fill)));
    // The corner is the ellipse's width, as a rounded rectangle takes it.
    p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), corner / 2.0, corner / 2.0);
}

// Two-digit day and month separated by a slash, used in headers and in the status line.
QString dayMonth(const QDate &d) { return d.toString(QStringLiteral("dd/MM")); }

} // namespace

// ---- grid ----

MapGrid::MapGrid(QWidget *parent) : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    viewport()->setAutoFillBackground(true);
    QPalette pal = viewport()->palette();
    pal.setColor(QPalette::Window, Qt::white);
    viewport()->setPalette(pal);
    // One scroll step moves exactly one day column or one room row.
    horizontalScrollBar()->setSingleStep(kColumnWidth);
    verticalScrollBar()->setSingleStep(kRowHeight);
}

void MapGrid::setCounts(int rows, int columns)
{
    // Clamping to 1 keeps the fixed header row and column even with no rooms, so content sizes
    // never drop below the header.
    m_rows = std::max(rows, 1);
    m_columns = std::max(columns, 1);
    updateScrollBars();
    viewport()->update();
}

void MapGrid::updateScrollBars()
{
    const QSize view = viewport()->size();
    // A page is the viewport minus the fixed header, since only that part scrolls.
    horizontalScrollBar()->setPageStep(std::max(view.width() - kHeaderWidth, 1));
    verticalScrollBar()->setPageStep(std::max(view.height() - kHeaderHeight, 1));
    // The range is content minus viewport, or 0 when it all fits: 16 columns give 150 + 15 * 92 =
    // 1530 pixels, so a 1000-pixel view scrolls 530.
    horizontalScrollBar()->setRange(0, std::max(contentWidth() - view.width(), 0));
    verticalScrollBar()->setRange(0, std::max(contentHeight() - view.height(), 0));
}

QRect MapGrid::cellRect(int row, int column) const
{
    // Row and column 0 ignore the scroll; the others shift by it. Column 3 with a horizontal
    // scroll of 100 starts at 150 + 184 - 100 = 234.
    const int x = column == 0 ? 0 : kHeaderWidth + (column - 1) * kColumnWidth - horizontalScrollBar()->value();
    const int y = row == 0 ? 0 : kHeaderHeight + (row - 1) * kRowHeight - verticalScrollBar()->value();
    return QRect(x, y, column == 0 ? kHeaderWidth : kColumnWidth, row == 0 ? kHeaderHeight : kRowHeight);
}

QPoint MapGrid::cellAt(const QPoint &point) const
{
    int column = 0, row = 0;
    // Inverse of cellRect: x = 160 with no scroll gives 1 + 10 / 92 = column 1. Points over the
    // headers keep index 0.
    if (point.x() >= kHeaderWidth)
        column = 1 + (point.x() - kHeaderWidth + horizontalScrollBar()->value()) / kColumnWidth;
    if (point.y() >= kHeaderHeight)
        row = 1 + (point.y() - kHeaderHeight + verticalScrollBar()->value()) / kRowHeight;
    // Negative points and points past the last row or column return {-1, -1}; header cells are
    // valid results.
    if (point.x() < 0 || point.y() < 0 || column >= m_columns || row >= m_rows)
        return {-1, -1};
    return {column, row};
}

void MapGrid::paintEvent(QPaintEvent *)
{
    // With no drawCell callback the grid paints nothing at all.
    if (!drawCell)
        return;
    QPainter p(viewport());
    const QSize view = viewport()->size();
    const int sx = horizontalScrollBar()->value(), sy = verticalScrollBar()->value();
    // The scrolled cells in view, then the fixed ones over them.
    const int firstColumn = 1 + sx / kColumnWidth;
    // With a horizontal scroll of 100 and a 1000-pixel view, columns 2 to 1 + 950 / 92 = 11 are
    // visible, capped by the last column.
    const int lastColumn = std::min(m_columns - 1, 1 + (sx + std::max(view.width() - kHeaderWidth, 0)) / kColumnWidth);
    const int firstRow = 1 + sy / kRowHeight;
    const int lastRow = std::min(m_rows - 1, 1 + (sy + std::max(view.height() - kHeaderHeight, 0)) / kRowHeight);
    // Each cell is painted between save and restore so the pen, font and render hints a callback
    // sets do not leak into the next cell.
    auto paint = [&](int r, int c) {
        p.save();
        drawCell(p, r, c, cellRect(r, c));
        p.restore();
    };
    p.save();
    // The clip keeps scrolled cells from drawing over the header strips; painting them first lets
    // the fixed cells cover any overlap.
    p.setClipRect(QRect(kHeaderWidth, kHeaderHeight, view.width(), view.height()));
    for (int r = firstRow; r <= lastRow; ++r)
        for (int c = firstColumn; c <= lastColumn; ++c)
            paint(r, c);
    p.restore();
    p.save();
    // The header row is clipped right of the corner, so day headers slide under it.
    p.setClipRect(QRect(kHeaderWidth, 0, view.width(), kHeaderHeight));
    for (int c = firstColumn; c <= lastColumn; ++c)
        paint(0, c);
    p.restore();
    p.save();
    p.setClipRect(QRect(0, kHeaderHeight, kHeaderWidth, view.height()));
    for (int r = firstRow; r <= lastRow; ++r)
        paint(r, 0);
    p.restore();
    // The corner cell goes last, unclipped, on top of everything.
    paint(0, 0);
}

void MapGrid::mousePressEvent(QMouseEvent *event)
{
    const QPoint cell = cellAt(event->position().toPoint());
    // cellAt returns the column as x and the row as y, so they are swapped here into the
    // callback's (row, column) order.
    if (cell.x() >= 0 && cellPressed)
        cellPressed(cell.y(), cell.x());
    // The base handler still runs after the callback.
    QAbstractScrollArea::mousePressEvent(event);
}

void MapGrid::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // Page steps and ranges depend on the viewport size, so they are recomputed after every
    // resize.
    updateScrollBars();
}

// ---- map ----

TFrmHotelMap::TFrmHotelMap(QWidget *parent)
    : Tela(QStringLiteral("Mapa de reservas"), QStringLiteral("Mapa de Reservas"), parent,
           {.moldura = QStringLiteral("Panel2"), .faixa = QStringLiteral("Panel3"), .titulo = QStringLiteral("Label1"),
            .corpo = QStringLiteral("Panel4"), .tamanhoTitulo = 15})
{
    setObjectName(QStringLiteral("FrmHotelMap"));
    resize(1100, 700);
    QFrame *Panel4 = body();
    auto *layout = new QVBoxLayout(Panel4);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Panel1 = new QFrame(Panel4);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *bar = new QHBoxLayout(Panel1);
    bar->setContentsMargins(10, 8, 10, 8);
    auto *Label1 = new QLabel(QStringLiteral("A partir da"), Panel1);
    Label1->setObjectName(QStringLiteral("LabelInicio"));
    Label1->setFont(segoe(10));
    Label1->setStyleSheet(QStringLiteral("color: %1").arg(toQColor(kCaption).name()));
    // The period picker starts on today.
    dtStart = new QDateEdit(QDate::currentDate(), Panel1);
    dtStart->setObjectName(QStringLiteral("dtStart"));
    dtStart->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    dtStart->setCalendarPopup(true);
    Label1->setBuddy(dtStart);
    dtStart->setAccessibleName(Label1->text());
    BitBtn3 = namedButton(Panel1, QStringLiteral("BitBtn3"), QStringLiteral("Atualizar"));
    btnAnteriores = namedButton(Panel1, QStringLiteral("btnAnteriores"), QStringLiteral("◀ 15 dias"));
    btnAnteriores->setAccessibleName(QStringLiteral("15 dias anteriores"));
    btnProximos = namedButton(Panel1, QStringLiteral("btnProximos"), QStringLiteral("15 dias ▶"));
    btnProximos->setAccessibleName(QStringLiteral("Próximos 15 dias"));
    btnReservar = namedButton(Panel1, QStringLiteral("btnReservar"), QStringLiteral("Reservar Quarto"));
    btnEditarReserva = namedButton(Panel1, QStringLiteral("btnEditarReserva"), QStringLiteral("Editar Reserva"));
    btnDesmarcar = namedButton(Panel1, QStringLiteral("btnDesmarcar"), QStringLiteral("Cancelar Reserva"));
    // autoDefault is off so no button becomes the default one that answers Enter; every button but
    // btnDesmarcar is bold.
    for (QPushButton *b : {BitBtn3, btnAnteriores, btnProximos, btnReservar, btnEditarReserva, btnDesmarcar}) {
        b->setAutoDefault(false);
        b->setFont(segoe(9, b != btnDesmarcar));
    }
    bar->addWidget(Label1);
    bar->addWidget(dtStart);
    bar->addWidget(BitBtn3);
    bar->addWidget(btnAnteriores);
    bar->addWidget(btnProximos);
    // The stretch pushes the three reservation commands to the right end of the bar.
    bar->addStretch();
    bar->addWidget(btnReservar);
    bar->addWidget(btnEditarReserva);
    bar->addWidget(btnDesmarcar);
    layout->addWidget(Panel1);

    grdMap = new MapGrid(Panel4);
    grdMap->setObjectName(QStringLiteral("grdMap"));
    grdMap->setAccessibleName(QStringLiteral("Mapa de reservas"));
    grdMap->setFont(segoe(9));
    // Stretch factor 1 gives the grid all spare height.
    layout->addWidget(grdMap, 1);

    Panel9 = new QFrame(Panel4);
    Panel9->setObjectName(QStringLiteral("Panel9"));
    auto *statusRow = new QHBoxLayout(Panel9);
    statusRow->setContentsMargins(10, 6, 10, 6);
    Label2 = new QLabel(Panel9);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(segoe(10, true));
    Label2->setStyleSheet(QStringLiteral("color: %1").arg(toQColor(kNavy).name()));
    statusRow->addWidget(Label2);
    layout->addWidget(Panel9);

    connect(BitBtn3, &QPushButton::clicked, this, &TFrmHotelMap::BitBtn3Click);
    connect(btnAnteriores, &QPushButton::clicked, this, &TFrmHotelMap::btnAnterioresClick);
    connect(btnProximos, &QPushButton::clicked, this, &TFrmHotelMap::btnProximosClick);
    // btnReservar runs BitBtn4Click and btnDesmarcar runs BitBtn2Click; the handler names do not
    // follow the button names.
    connect(btnReservar, &QPushButton::clicked, this, &TFrmHotelMap::BitBtn4Click);
    connect(btnEditarReserva, &QPushButton::clicked, this, &TFrmHotelMap::btnEditarReservaClick);
    connect(btnDesmarcar, &QPushButton::clicked, this, &TFrmHotelMap::BitBtn2Click);
    // The grid only calls back into the form; it is a child widget, so the captured this outlives
    // it.
    grdMap->drawCell = [this](QPainter &p, int r, int c, const QRect &rect) { grdMapDrawCell(p, r, c, rect); };
    grdMap->cellPressed = [this](int r, int c) { grdMapMouseDown(r, c); };

    // Data loads during construction, so the map is filled before it is shown.
    FormCreate();
}

void TFrmHotelMap::FormCreate()
{
    setBackgroundColour(this, kPage);
    setBackgroundColour(titleBand(), kNavy);
    setBackgroundColour(Panel1, 0xFFFFFF);
    showState(Label2, QStringLiteral("Situação"), kPickCell);
    FResList.reset({});
    FDays = 15;
    // On a database error a message is shown and setUpGrid is skipped, leaving the grid with only
    // its corner cell.
    try {
        FStartDate = dtStart->date();
        loadRooms();
        loadSpans();
        setUpGrid();
    } catch (const db::DbError &e) {
        showMessage(this, QStringLiteral("Erro ao iniciar: ") + e.operatorMessage());
    }
}

void TFrmHotelMap::FormShow()
{
    // The form fills the available area of its own screen, or of the primary screen when it has
    // none yet.
    QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (screen)
        setGeometry(screen->availableGeometry());
    const Appearance &colours = appearance();
    for (QWidget *w : {static_cast<QWidget *>(Panel1), static_cast<QWidget *>(Panel9)})
        setBackgroundColour(w, colours.CorFundo);
}

void TFrmHotelMap::loadRooms()
{
    ds::Query query(data::moduleConnection());
    FRooms = stays::LoadMapRooms(query);
}

void TFrmHotelMap::loadSpans()
{
    // Emptying the index before the query means a failed load leaves no spans from the previous
    // period.
    FResList.reset({});
    ds::Query query(data::moduleConnection());
    // The window is inclusive: with 15 days it runs from FStartDate to FStartDate plus 14.
    FResList.reset(stays::LoadReservationSpans(query, FStartDate, FStartDate.addDays(FDays - 1)));
}

void TFrmHotelMap::setUpGrid()
{
    // One extra row and column for the headers: 20 rooms over 15 days give a 21 by 16 grid.
    grdMap->setCounts(static_cast<int>(FRooms.size()) + 1, FDays + 1);
    grdMap->viewport()->update();
    // The selection is cleared because the same cell may now stand for another day.
    FSelRoomIndex = -1;
    FSelDate = {};
    writeStatus();
}

const stays::TResSpan *TFrmHotelMap::findSpan(const QString &roomCode, const QDate &day) const
{
    return FResList.find(roomCode, day);
}

bool TFrmHotelMap::hasSelection() const
{
    // The index is checked against the room list as well, and a null date means nothing is
    // selected.
    return FSelRoomIndex >= 0 && FSelRoomIndex < FRooms.size() && FSelDate.isValid();
}

void TFrmHotelMap::writeStatus()
{
    QString text = kPickCell;
    if (hasSelection()) {
        const QString code = FRooms[FSelRoomIndex].Code.trimmed();
        // An occupied day shows the guest and the whole stay's span; a free one says it can be
        // booked.
        if (const stays::TResSpan *span = findSpan(code, FSelDate))
            text = QStringLiteral("Selecionado: quarto %1 em %2 - ocupado por %3 (%4 a %5)")
                       .arg(code, dayMonth(FSelDate),
                            span->GuestName.isEmpty() ? QStringLiteral("(sem nome informado)") : span->GuestName,
                            dayMonth(span->DateFrom), dayMonth(span->DateTo));
        else
            text = QStringLiteral("Selecionado: quarto %1 em %2 - livre para reserva").arg(code, dayMonth(FSelDate));
    }
    showState(Label2, QStringLiteral("Situação"), text);
}

QString TFrmHotelMap::weekdayAbbreviation(const QDate &day)
{
    // Built once and reused on every header paint.
    static const QLocale portuguese(QLocale::Portuguese, QLocale::Brazil);
    // dayOfWeek's Monday-first numbering is what QLocale::dayName takes; abbreviation dots are
    // removed before the first three letters are kept.
    QString name = portuguese.dayName(day.dayOfWeek(), QLocale::ShortFormat);
    name.remove(QLatin1Char('.'));
    return name.left(3).toUpper();
}

void TFrmHotelMap::grdMapDrawCell(QPainter &p, int row, int column, const QRect &rect)
{
    // Rows past the room list paint nothing, in case the grid is larger than the current rooms.
    if (row - 1 >= FRooms.size())
        return;
    p.setFont(segoe(9));
    p.setPen(QPen(Qt::black, 1));
    if (row == 0 || column == 0) {
        const bool header = row == 0;
        if (header) {
            p.fillRect(rect, toQColor(kNavy));
            p.setPen(Qt::white);
            p.setFont(segoe(9, true));
            if (column == 0) {
                textOut(p, rect.left() + 14, rect.top() + 13, QStringLiteral("Quarto / Data"));
            } else {
                const QDate day = dayOfColumn(column);
                centreText(p, rect, dayMonth(day));
                p.setFont(segoe(7));
                p.setPen(toQColor(kWeekday));
                // QRect::bottom is one pixel above the lower edge, so the weekday starts 14 pixels
                // above that edge.
                textOut(p, rect.left() + 12, rect.bottom() + 1 - 14, weekdayAbbreviation(day));
            }
        } else {
            const stays::TRoomInfo &room = FRooms[row - 1];
            // Odd and even rows alternate shading, in the room column and in the day cells alike.
            p.fillRect(rect, toQColor(row % 2 ? kOddRow : kEvenRow));
            const QRect inner = rect.adjusted(8, 6, -8, -6);
            roundRect(p, inner, 10, 0xFFFFFF, kRoomPen);
            p.setFont(segoe(9, true));
            p.setPen(toQColor(kNavy));
            textOut(p, inner.left() + 12, inner.top() + 6, QStringLiteral("Quarto ") + room.Code.trimmed());
            p.setFont(segoe(8));
            p.setPen(toQColor(kRoomName));
            const QString name = room.Name.trimmed();
            // A room with no name shows "Hospedagem".
            textOut(p, inner.left() + 12, inner.top() + 24, name.isEmpty() ? QStringLiteral("Hospedagem") : name);
        }
        // Fixed cells carry grid lines; the day cells none.
        p.setPen(QPen(toQColor(kNavy).lighter(160), 1));
        p.drawLine(rect.topRight(), rect.bottomRight());
        p.drawLine(rect.bottomLeft(), rect.bottomRight());
        return;
    }
    const QDate day = dayOfColumn(column);
    const stays::TResSpan *span = findSpan(FRooms[row - 1].Code, day);
    const bool reserved = span != nullptr;
    const bool checkedIn = reserved && span->Status == stays::CheckedIn;
    const bool selected = row - 1 == FSelRoomIndex && day == FSelDate;
    p.fillRect(rect, toQColor(row % 2 ? kOddRow : kEvenRow));
    const QRect box = rect.adjusted(6, 6, -6, -6);
    p.setRenderHint(QPainter::Antialiasing);
    // The frame colour goes by priority: selection, then check-in, then reserved, then free.
    const int pen = selected ? kSelected : checkedIn ? kCheckedInBadge : reserved ? kReservedPen : kFreePen;
    roundRect(p, box, 10, checkedIn ? kCheckedInFill : cellFillColour(reserved), pen);
    const int badgeColour = checkedIn ? kCheckedInBadge : reserved ? kReservedBadge : kFreeBadge;
    // In a 92 by 46 cell the box is 80 by 34 and the badge 72 by 24.
    const QRect badge = rect.adjusted(10, 11, -10, -11);
    roundRect(p, badge, 8, badgeColour, badgeColour);
    p.setFont(segoe(9, true));
    p.setPen(Qt::white);
    QString text = badgeText(span, day);
    // Any text other than the two state words is taken as a guest name.
    const bool guestName = text != QLatin1String("RESERVADO") && text != QLatin1String("LIVRE");
    // Where the interface font is wider than the one the badge was drawn for, the state
    // words shrink a little rather than run over the badge.
    for (int size = 8; !guestName && size >= 6 && p.fontMetrics().horizontalAdvance(text) > badge.width() - 4; --size)
        p.setFont(segoe(size, true));
    if (guestName && p.fontMetrics().horizontalAdvance(text) > badge.width() - 6) {
        // A name that does not fit is cut with an ellipsis; one that would keep only a few
        // letters says the state instead.
        const QString cut = p.fontMetrics().elidedText(text, Qt::ElideRight, badge.width() - 6);
        // A cut that keeps fewer than four characters, such as two letters and the ellipsis, is
        // replaced by "RESERVADO".
        text = cut.size() >= 4 ? cut : QStringLiteral("RESERVADO");
    }
    centreText(p, badge, text);
    if (selected)
        roundRect(p, box.adjusted(1, 1, -1, -1), 10, -1, kSelected, 3);
}

QString TFrmHotelMap::badgeText(const stays::TResSpan *span, const QDate &day) const
{
    if (!span)
        return QStringLiteral("LIVRE");
    // A stay that began before the map starts shows "RESERVADO" on the map's first day and its
    // guest from the second.
    const QDate firstInView = qMax(span->DateFrom, FStartDate);
    if (day == firstInView || span->GuestName.isEmpty())
        return QStringLiteral("RESERVADO");
    return span->GuestName;
}

void TFrmHotelMap::grdMapMouseDown(int row, int column)
{
    // Clicks on headers or on rows past the room list change nothing.
    if (row < 1 || column < 1 || row - 1 >= FRooms.size())
        return;
    FSelRoomIndex = row - 1;
    FSelDate = dayOfColumn(column);
    writeStatus();
    // Repaints so the selection frame moves to the new cell.
    grdMap->viewport()->update();
}

void TFrmHotelMap::BitBtn3Click()
{
    // Refreshing always returns to a 15-day window starting at the picker's date.
    FDays = 15;
    FStartDate = dtStart->date();
    try {
        loadSpans();
    } catch (const db::DbError &e) {
        showMessage(this, e.operatorMessage());
    }
    setUpGrid();
}

void TFrmHotelMap::shiftPeriod(int days)
{
    // The shift counts from the date shown, not from any unapplied picker value: a map starting on
    // the 16th moves back to the 1st.
    dtStart->setDate(FStartDate.addDays(days));
    BitBtn3Click();
}

void TFrmHotelMap::openReservationForm()
{
    try {
        // The form runs only when a reservation-form opener is registered; without one the map
        // just reloads.
        if (const auto &open = stays::stayScreens().reservationForm)
            open(this);
    } catch (const db::DbError &e) {
        data::clearHandOver();
        showMessage(this, e.operatorMessage());
    } catch (const std::exception &e) {
        data::clearHandOver();
        showMessage(this, QString::fromLocal8Bit(e.what()));
    }
    // The hand-over is cleared on every path, after errors as well as after a normal return.
    data::clearHandOver();
    try {
        loadSpans();
    } catch (const db::DbError &e) {
        showMessage(this, e.operatorMessage());
    }
    // The day just booked no longer reads "livre para reserva".
    writeStatus();
    grdMap->viewport()->update();
}

void TFrmHotelMap::BitBtn4Click()
{
    if (!hasSelection()) {
        showMessage(this, kPickCell);
        return;
    }
    const QString code = FRooms[FSelRoomIndex].Code.trimmed();
    // A day already covered by a span is refused before any form opens.
    if (findSpan(code, FSelDate)) {
        showMessage(this, QStringLiteral("Este dia ja esta reservado para este quarto."));
        return;
    }
    // Clearing first keeps values from an earlier hand-over out of this one.
    data::clearHandOver();
    // The form receives the trimmed room code with the command after a '#', plus the selected day.
    data::handOverText = code + QStringLiteral("#Reservar Quarto");
    data::handOverDate = FSelDate;
    openReservationForm();
}

void TFrmHotelMap::btnEditarReservaClick()
{
    if (!hasSelection()) {
        showMessage(this, QStringLiteral("Selecione uma reserva no mapa."));
        return;
    }
    const stays::TResSpan *span = findSpan(FRooms[FSelRoomIndex].Code, FSelDate);
    if (!span) {
        showMessage(this, QStringLiteral("Nao ha reserva para editar nesse dia."));
        return;
    }
    data::clearHandOver();
    // The reservation id is padded to seven digits: id 42 becomes "0000042#Editando Reserva".
    data::handOverText = QStringLiteral("%1#Editando Reserva").arg(span->ResID, 7, 10, QLatin1Char('0'));
    openReservationForm();
}

void TFrmHotelMap::BitBtn2Click()
{
    if (!hasSelection()) {
        showMessage(this, kPickCell);
        return;
    }
    const stays::TResSpan *span = findSpan(FRooms[FSelRoomIndex].Code, FSelDate);
    if (!span) {
        showMessage(this, QStringLiteral("Nao ha reserva para esse dia."));
        return;
    }
    const int id = span->ResID;
    try {
        ds::Query query(data::moduleConnection());
        // The status is read from the database at this moment, not taken from the span loaded
        // earlier.
        if (!stays::IsReservationWithoutCheckIn(stays::ReadReservationStatus(query, id))) {
            showMessage(this, QStringLiteral("Somente reservas sem check-in podem ser canceladas pelo mapa."));
            return;
        }
        if (!question(this, QStringLiteral("Cancelar a reserva deste dia?")))
            return;
        // Another terminal may check the guest in while the question is open.
        if (!stays::CancelReservationWithoutCheckIn(query, id))
            showMessage(this, QStringLiteral("A reserva não foi cancelada: ela recebeu check-in ou foi alterada em "
                                             "outro terminal."));
        // The spans reload whether or not the cancel succeeded, so a stay changed elsewhere shows
        // up now.
        loadSpans();
    } catch (const db::DbError &e) {
        showMessage(this, QStringLiteral("Erro ao cancelar: ") + e.operatorMessage());
    }
    // The status and grid refresh even after an error or when the operator declines.
    writeStatus();
    grdMap->viewport()->update();
}

} // namespace ui
