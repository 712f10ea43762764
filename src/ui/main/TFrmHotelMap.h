#pragma once

#include "stays/ReservaHotel.h"
#include "ui/common/Tela.h"

#include <QAbstractScrollArea>
#include <QDate>
#include <functional>

class QDateEdit;
class QLabel;
class QPainter;
class QPushButton;

namespace ui {

// The map's grid: one fixed header row and column that stay put while the days and rooms
// scroll under them. Only the cells in view are painted.
class MapGrid : public QAbstractScrollArea
{
    Q_OBJECT
public:
    static constexpr int kHeaderHeight = 42, kRowHeight = 46, kHeaderWidth = 150, kColumnWidth = 92;

    explicit MapGrid(QWidget *parent = nullptr);

    void setCounts(int rows, int columns); // fixed row and column included
    int rowCount() const { return m_rows; }
    int columnCount() const { return m_columns; }
    // A cell's rectangle in the viewport as it is scrolled now.
    QRect cellRect(int row, int column) const;
    // The cell under a viewport point; {-1, -1} outside every cell.
    QPoint cellAt(const QPoint &point) const;

    std::function<void(QPainter &, int row, int column, const QRect &)> drawCell;
    std::function<void(int row, int column)> cellPressed;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateScrollBars();
    int contentWidth() const { return kHeaderWidth + (m_columns - 1) * kColumnWidth; }
    int contentHeight() const { return kHeaderHeight + (m_rows - 1) * kRowHeight; }

    int m_rows = 1;
    int m_columns = 1;
};

// The reservation map: one row per room and one column per day for 15 days, each day of
// a room "LIVRE" or "RESERVADO". From a selected cell the operator reserves the room,
// edits the reservation covering the day or cancels it while it waits for its check-in.
class TFrmHotelMap : public Tela
{
    Q_OBJECT
public:
    explicit TFrmHotelMap(QWidget *parent = nullptr);

    void FormCreate();
    void FormShow() override;
    void grdMapDrawCell(QPainter &painter, int row, int column, const QRect &rect);
    void grdMapMouseDown(int row, int column);
    void BitBtn3Click();
    void BitBtn4Click();
    void btnEditarReservaClick();
    void BitBtn2Click();
    void SpeedButton3Click() { reject(); }
    // The 15 days before or after those shown: the picker moves and the map follows.
    void btnAnterioresClick() { shiftPeriod(-FDays); }
    void btnProximosClick() { shiftPeriod(FDays); }

    const QList<stays::TRoomInfo> &rooms() const { return FRooms; }
    const stays::SpanIndex &spans() const { return FResList; }
    QDate startDate() const { return FStartDate; }
    QDate dayOfColumn(int column) const { return FStartDate.addDays(column - 1); }
    int selectedRoomIndex() const { return FSelRoomIndex; }
    QDate selectedDate() const { return FSelDate; }
    MapGrid *grid() const { return grdMap; }
    QLabel *statusLine() const { return Label2; }
    QDateEdit *picker() const { return dtStart; }

    // Fill of a day cell's rounded rectangle.
    static int cellFillColour(bool reserved) { return reserved ? 15658239 : 15464416; }
    // A checked-in stay's day has colours of its own: the guest is in the room.
    static constexpr int kCheckedInFill = 14742520;  // RGB(248,243,224)
    static constexpr int kCheckedInBadge = 619444;   // RGB(180,115,9)
    // What a day's badge says: "LIVRE" for a free night; the first night of a stay in view
    // "RESERVADO", each later night its guest's name (so a stay reads as one bar with its
    // guest), or "RESERVADO" when the guest has no name.
    QString badgeText(const stays::TResSpan *span, const QDate &day) const;
    // The weekday under a day header: three upper-case Portuguese letters ("SEG").
    static QString weekdayAbbreviation(const QDate &day);

private:
    void loadRooms();
    void loadSpans();
    void setUpGrid();
    void writeStatus();
    const stays::TResSpan *findSpan(const QString &roomCode, const QDate &day) const;
    bool hasSelection() const;
    void shiftPeriod(int days);
    // Runs the reservation form on the hand-over values, clearing them however it ends.
    void openReservationForm();

    QList<stays::TRoomInfo> FRooms;
    stays::SpanIndex FResList;
    QDate FStartDate;
    int FDays = 15;
    int FSelRoomIndex = -1;
    QDate FSelDate; // null: none

    QDateEdit *dtStart;
    QPushButton *BitBtn3;
    QPushButton *btnAnteriores;
    QPushButton *btnProximos;
    QPushButton *btnReservar;
    QPushButton *btnEditarReserva;
    QPushButton *btnDesmarcar;
    MapGrid *grdMap;
    QLabel *Label2;
    QFrame *Panel1;
    QFrame *Panel9;
};

} // namespace ui
