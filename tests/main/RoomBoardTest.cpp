// The room board: layout, colours, and what a click on a tile does.

#include "data/HandOver.h"
#include "data/TLogon.h"
#include "stays/ReservaHotel.h"
#include "stays/StayScreens.h"
#include "support/TestSite.h"
#include "ui/common/MessageBoxes.h"
#include "ui/main/RoomBoard.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using ui::RoomBoard;

namespace {

// Records one call to a stay screen. The hand-over fields are copied during the call because the
// board clears the globals once the screen returns.
struct Opened
{
    QString screen;
    QString code;
    QString handOverText;
    QDate handOverDate;
    bool checkInRequested = false;
};

} // namespace

// The board lays its tiles out in a frameless scroll area 1047 wide with no scroll bars. Tests
// switch the cash state by setting the cashClosed field, which the board's lambda reads at click
// time.
class RoomBoardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        logon.DataModuleCreate();
        // Without a frame or scroll bars, the client width is the full 1047, which gives six
        // columns.
        scroll.setFrameShape(QFrame::NoFrame);
        scroll.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll.setWidget(new QWidget);
        scroll.resize(1047, 600);
        scroll.show();
        // The stay screens are replaced with recorders. The first callback stands for the
        // check-out screen and keeps the room code. The second stands for the reservation screen
        // and copies the hand-over globals as they are during the call. The third is left empty.
        stays::stayScreens() = {
            [this](QWidget *, const QString &code, const QString &) { opened << Opened{QStringLiteral("saida"), code, {}, {}, false}; },
            [this](QWidget *) {
                opened << Opened{QStringLiteral("reserva"), {}, data::handOverText, data::handOverDate,
                                 data::checkInRequested};
            },
            {},
        };
    }
    // The recorders capture this, so they are cleared before the fixture goes away.
    void TearDown() override { stays::stayScreens() = {}; }

    void exec(const QString &sql) { logon.Logon.execute(sql); }
    // Inserts the category when one is named, then count rooms whose codes are zero-padded to four
    // digits. For example, firstCode 101 with count 7 gives "0101" to "0107". A null category
    // gives rooms with a null CATEGORIA.
    void addRooms(const char *category, int categoryId, int count, int firstCode)
    {
        if (category)
            exec(QStringLiteral("insert into CATEGORIA (ID, NOME, VALOR, ADCIONAL) values (%1, '%2', 100, 80)")
                     .arg(categoryId)
                     .arg(QLatin1String(category)));
        for (int i = 0; i < count; ++i)
            exec(QStringLiteral("insert into QUARTOS (NOME, CATEGORIA, BLOQUEADO, CODIGO) values ('Q', %1, 0, '%2')")
                     .arg(category ? QString::number(categoryId) : QStringLiteral("null"))
                     .arg(firstCode + i, 4, 10, QLatin1Char('0')));
    }
    // Returns null for a code the board has no tile for; the rebuild test relies on that.
    QFrame *tile(const char *code) { return board.tile(QString::fromLatin1(code)); }
    QString stateWord(const char *code)
    {
        return tile(code)->findChild<QLabel *>(QStringLiteral("LBLSTS") + QLatin1String(code))->text();
    }
    void click(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(2, 2)); }

    // board is declared after scroll, wait and cashClosed, so it is built after them and destroyed
    // before them.
    test::TestSite site;
    data::TLogon logon{site.home() + QStringLiteral("/site")};
    QScrollArea scroll;
    QLabel wait{QStringLiteral("AGUARDE... Atualizando mapa")};
    bool cashClosed = false;
    RoomBoard board{&scroll, &wait, [this] { return cashClosed; }};
    QList<Opened> opened;
};

// The change from five to six columns lies between the widths 1033 and 1047. A width of 100 or
// even 0 still gives one column.
TEST_F(RoomBoardTest, ColumnsFollowTheClientWidth)
{
    const std::pair<int, int> cases[] = {{1047, 6}, {1033, 5}, {100, 1}, {0, 1}};
    for (const auto &[width, columns] : cases)
        EXPECT_EQ(RoomBoard::columnsFor(width), columns) << width;
}

// Tiles are 156 by 118 and start 14 from the left. They step 170 across and 132 down, which is 14
// of gap each way. Rooms without a category come first at y 0 with no heading. Each heading sits
// 14 below the rows above it, and its tiles start 14 below the heading.
TEST_F(RoomBoardTest, TilesFlowInRowsUnderTheirCategoryHeadings)
{
    addRooms(nullptr, 0, 2, 1);     // rooms without a category come first, without a heading
    addRooms("STANDARD", 1, 7, 101);
    addRooms("LUXO", 2, 1, 201);
    board.BuildRoomBoard();
    ASSERT_EQ(board.tileCount(), 10);

    EXPECT_EQ(tile("0001")->geometry(), QRect(14, 0, 156, 118));
    EXPECT_EQ(tile("0002")->pos(), QPoint(14 + 170, 0));

    const QList<QLabel *> headings = board.board()->findChildren<QLabel *>(QStringLiteral("heading"),
                                                                            Qt::FindDirectChildrenOnly);
    ASSERT_EQ(headings.size(), 2);
    EXPECT_EQ(headings[0]->text(), QStringLiteral("STANDARD"));
    // One gap below the no-category row, plus one more gap.
    EXPECT_EQ(headings[0]->y(), 0 + 132 * 1 + 14);
    const int rowsTop = headings[0]->y() + headings[0]->height() + 14;
    EXPECT_EQ(tile("0101")->pos(), QPoint(14, rowsTop));
    EXPECT_EQ(tile("0106")->pos(), QPoint(14 + 5 * 170, rowsTop)); // six columns at 1047
    EXPECT_EQ(tile("0107")->pos(), QPoint(14, rowsTop + 132));
    // Seven STANDARD rooms at six columns fill two rows: 0101 to 0106, then 0107 alone. So LUXO's
    // heading follows two rows plus a gap.
    EXPECT_EQ(headings[1]->y(), rowsTop + 132 * 2 + 14);

    scroll.resize(1033, 600);
    board.BuildRoomBoard();
    EXPECT_EQ(board.tileCount(), 10);
    EXPECT_EQ(tile("0106")->pos(), QPoint(14, rowsTop + 132)); // five columns at 1033
    // This search is recursive, so a rebuild that left old headings anywhere under the board would
    // fail here.
    EXPECT_EQ(board.board()->findChildren<QLabel *>(QStringLiteral("heading")).size(), 2);
}

// An empty table gives no tiles and no heading. A code that is not a number maps to "0000", and "
// 7 " maps to "0007". A state of 5 or null reads LIVRE with the free colour, and an unknown or
// null category still gets a tile.
TEST_F(RoomBoardTest, NoRoomsNoHeadingAndOddCodesAndStatesNeverCrash)
{
    board.BuildRoomBoard();
    EXPECT_EQ(board.tileCount(), 0);
    EXPECT_TRUE(board.board()->findChildren<QLabel *>(QStringLiteral("heading")).isEmpty());

    exec(QStringLiteral("insert into QUARTOS (NOME, CATEGORIA, BLOQUEADO, CODIGO) values ('X', 99, 5, 'AB')"));
    exec(QStringLiteral("insert into QUARTOS (NOME, CATEGORIA, BLOQUEADO, CODIGO) values ('Y', null, null, ' 7 ')"));
    board.BuildRoomBoard();
    EXPECT_EQ(board.tileCount(), 2);
    ASSERT_NE(tile("0000"), nullptr); // "AB" is not a number
    EXPECT_EQ(stateWord("0000"), QStringLiteral("LIVRE"));
    EXPECT_EQ(tile("0000")->palette().color(QPalette::Window), QColor(226, 248, 239));
    ASSERT_NE(tile("0007"), nullptr);
    EXPECT_EQ(stateWord("0007"), QStringLiteral("LIVRE"));
}

// The tile frame and each of its five direct child widgets must start the check-in. During the
// call, the hand-over reads "<code>#Fazer CheckIn", today's date and a set check-in flag. After
// the call, all of it is cleared again.
TEST_F(RoomBoardTest, EveryPartOfAFreeTileStartsACheckInAndTheHandOverIsCleared)
{
    addRooms("STANDARD", 1, 1, 101);
    board.BuildRoomBoard();
    QFrame *t = tile("0101");
    QList<QWidget *> parts{t};
    for (QObject *child : t->children())
        if (auto *w = qobject_cast<QWidget *>(child))
            parts << w;
    // Fixes the number of parts, so a new child widget added to the tile is also checked for the
    // click.
    ASSERT_EQ(parts.size(), 6);
    for (QWidget *part : parts) {
        SCOPED_TRACE(part->objectName().toStdString());
        opened.clear();
        click(part);
        ASSERT_EQ(opened.size(), 1);
        EXPECT_EQ(opened[0].screen, QStringLiteral("reserva"));
        EXPECT_EQ(opened[0].handOverText, QStringLiteral("0101#Fazer CheckIn"));
        EXPECT_EQ(opened[0].handOverDate, QDate::currentDate());
        EXPECT_TRUE(opened[0].checkInRequested);
        EXPECT_TRUE(data::handOverText.isEmpty());
        EXPECT_FALSE(data::checkInRequested);
    }
}

// When the reservation screen throws a DbError, the hand-over is still cleared, and exactly one
// message shows the error's text.
TEST_F(RoomBoardTest, HandOverIsClearedWhenTheOpenedScreenFails)
{
    addRooms("STANDARD", 1, 1, 101);
    board.BuildRoomBoard();
    stays::stayScreens().reservationForm = [](QWidget *) { throw db::DbError(QStringLiteral("falhou")); };
    ui::ScriptedDialogs dialogs;
    click(tile("0101"));
    EXPECT_TRUE(data::handOverText.isEmpty());
    EXPECT_FALSE(data::handOverDate.isValid());
    EXPECT_FALSE(data::checkInRequested);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("falhou"));
}

// A closed cash is refused first, even on a room in maintenance, which is what the second case
// shows. Only with the cash open does maintenance give its own message. Both texts are compared
// exactly, trailing space included.
TEST_F(RoomBoardTest, ClosedCashAndMaintenanceRefuseWithTheirMessages)
{
    addRooms("STANDARD", 1, 2, 101);
    exec(QStringLiteral("update QUARTOS set BLOQUEADO = 3 where CODIGO = '0102'"));
    board.BuildRoomBoard();
    EXPECT_EQ(stateWord("0102"), QStringLiteral("MANUTENCAO"));

    struct Case
    {
        bool cashClosed;
        const char *code;
        const char *message;
    } cases[] = {
        {true, "0101", "Caixa Fechado. Abrir primeiro o CAIXA! "},
        {true, "0102", "Caixa Fechado. Abrir primeiro o CAIXA! "},
        {false, "0102", "QUARTO EM MANUTENCAO! "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        cashClosed = c.cashClosed;
        ui::ScriptedDialogs dialogs;
        opened.clear();
        click(tile(c.code));
        EXPECT_TRUE(opened.isEmpty());
        ASSERT_EQ(dialogs.shown().size(), 1);
        EXPECT_EQ(dialogs.shown()[0].kind, ui::DialogKind::MessageOk);
        EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("ATENÇÃO"));
        EXPECT_EQ(dialogs.shown()[0].text, QString::fromUtf8(c.message));
    }
}

// The tile is built while the room is free, then the database marks it occupied. The click uses
// the database state, opens the check-out with the code, and then recolours the tile.
TEST_F(RoomBoardTest, StateIsReadFreshOnClickAndTheTileRecolouredAfter)
{
    addRooms("STANDARD", 1, 1, 101);
    board.BuildRoomBoard();
    // Another terminal checked the guest in: the tile still says free.
    exec(QStringLiteral("update QUARTOS set BLOQUEADO = 1 where CODIGO = '0101'"));
    EXPECT_EQ(stateWord("0101"), QStringLiteral("LIVRE"));
    click(tile("0101"));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].screen, QStringLiteral("saida"));
    EXPECT_EQ(opened[0].code, QStringLiteral("0101"));
    EXPECT_EQ(stateWord("0101"), QStringLiteral("OCUPADO"));
    EXPECT_EQ(tile("0101")->palette().color(QPalette::Window), QColor(255, 235, 238));
}

// State 2 shows as LIMPEZA. The release screen is modal, so the click does not return until the
// screen closes. The timer queued before it runs inside the modal loop, reads the room code and
// confirms. Afterwards both the tile and the only QUARTOS row read free.
TEST_F(RoomBoardTest, ReleasingARoomInCleaningTurnsItsTileFree)
{
    addRooms("STANDARD", 1, 1, 101);
    exec(QStringLiteral("update QUARTOS set BLOQUEADO = 2 where CODIGO = '0101'"));
    board.BuildRoomBoard();
    EXPECT_EQ(stateWord("0101"), QStringLiteral("LIMPEZA"));
    QString shownCode;
    QTimer::singleShot(0, [&] {
        QWidget *form = QApplication::activeModalWidget();
        ASSERT_NE(form, nullptr);
        shownCode = form->findChild<QLabel *>(QStringLiteral("Label11"))->text();
        QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("BitBtn3")), Qt::LeftButton);
    });
    click(tile("0101"));
    EXPECT_EQ(shownCode, QStringLiteral("0101"));
    EXPECT_EQ(stateWord("0101"), QStringLiteral("LIVRE"));
    EXPECT_EQ(logon.Logon.execute(QStringLiteral("select BLOQUEADO from QUARTOS")).rows[0][0].toInt(), 0);
}

// Another terminal changes the room while the release screen is open. Confirming must leave the
// state at 1 and NOTA at 77, show the not-in-cleaning message once, and repaint the tile as
// occupied.
TEST_F(RoomBoardTest, ReleasingARoomAnotherTerminalAlreadyReleasedAndOccupiedLeavesItOccupied)
{
    addRooms("STANDARD", 1, 1, 101);
    exec(QStringLiteral("update QUARTOS set BLOQUEADO = 2 where CODIGO = '0101'"));
    board.BuildRoomBoard();
    ui::ScriptedDialogs dialogs;
    QTimer::singleShot(0, [&] {
        QWidget *form = QApplication::activeModalWidget();
        ASSERT_NE(form, nullptr);
        // Meanwhile another terminal released the room and checked a guest in.
        exec(QStringLiteral("update QUARTOS set BLOQUEADO = 1, NOTA = 77 where CODIGO = '0101'"));
        QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("BitBtn3")), Qt::LeftButton);
    });
    click(tile("0101"));
    const auto room = logon.Logon.execute(QStringLiteral("select BLOQUEADO, NOTA from QUARTOS")).rows.at(0);
    EXPECT_EQ(room[0].toInt(), 1);
    EXPECT_EQ(room[1].toInt(), 77);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].text, QString::fromUtf8(stays::kQuartoNaoEstaEmLimpeza));
    EXPECT_EQ(stateWord("0101"), QStringLiteral("OCUPADO"));
}

// Enter and leave accept a child widget of the tile and sink or raise the whole tile frame.
TEST_F(RoomBoardTest, HoverLowersAndRaisesTheTile)
{
    addRooms("STANDARD", 1, 1, 101);
    board.BuildRoomBoard();
    QLabel *number = tile("0101")->findChild<QLabel *>(QStringLiteral("LBLNUM0101"));
    board.TileMouseEnter(number);
    EXPECT_EQ(tile("0101")->frameShadow(), QFrame::Sunken);
    board.TileMouseLeave(tile("0101")->findChild<QFrame *>(QStringLiteral("FX0101")));
    EXPECT_EQ(tile("0101")->frameShadow(), QFrame::Raised);
}

// hasFocus is only true in the active window, hence the wait. Focus sinks a tile, Tab moves to the
// next one and raises the one it leaves, and Return opens the check-in for the focused tile.
TEST_F(RoomBoardTest, TilesAreReachedAndOpenedFromTheKeyboard)
{
    addRooms("STANDARD", 1, 2, 101);
    board.BuildRoomBoard();
    scroll.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&scroll));
    tile("0101")->setFocus();
    EXPECT_EQ(tile("0101")->frameShadow(), QFrame::Sunken);
    QTest::keyClick(tile("0101"), Qt::Key_Tab);
    EXPECT_TRUE(tile("0102")->hasFocus());
    EXPECT_EQ(tile("0101")->frameShadow(), QFrame::Raised);
    QTest::keyClick(tile("0102"), Qt::Key_Return);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].handOverText, QStringLiteral("0102#Fazer CheckIn"));
    EXPECT_EQ(tile("0102")->accessibleName(), QStringLiteral("Quarto 0102"));
}

// With six tiles per row, Left on the first tile stays put. Down from 0103 goes to 0107, the only
// tile in the next row, even though 0107 is in another column. Down again stays, Up from 0107
// reaches 0101, and Up again stays.
TEST_F(RoomBoardTest, TheArrowsMoveBetweenTilesAsTheyLie)
{
    addRooms("STANDARD", 1, 7, 101); // six in the first row at this width, one below
    board.BuildRoomBoard();
    // The window's focus child: the board's window need not be the active one.
    tile("0101")->setFocus();
    const std::pair<Qt::Key, const char *> steps[] = {
        {Qt::Key_Left, "0101"}, // at the edge the focus stays
        {Qt::Key_Right, "0102"}, {Qt::Key_Right, "0103"}, {Qt::Key_Down, "0107"}, {Qt::Key_Down, "0107"},
        {Qt::Key_Up, "0101"},   {Qt::Key_Up, "0101"},
    };
    for (const auto &[key, code] : steps) {
        // Each key goes to the current focus child, so every step starts where the previous one
        // left off.
        QTest::keyClick(scroll.focusWidget(), key);
        EXPECT_EQ(scroll.focusWidget(), tile(code)) << code;
    }
}

// After the database changes, a rebuild must match a board built from scratch. That means the same
// tiles, positions, colours, state words, headings and board height. It also means no leftover
// direct children, and every tile visible, including the new 0100.
TEST_F(RoomBoardTest, ARebuildAfterChangesElsewhereShowsWhatANewBoardWould)
{
    addRooms("STANDARD", 1, 4, 101);
    addRooms("LUXO", 2, 3, 201);
    addRooms("SUITE", 3, 2, 301);
    board.BuildRoomBoard();
    // Another terminal: a room goes, one comes before the others, one changes state, a
    // category empties and another is renamed.
    exec(QStringLiteral("delete from QUARTOS where CODIGO = '0103'"));
    exec(QStringLiteral("insert into QUARTOS (NOME, CATEGORIA, BLOQUEADO, CODIGO) values ('Q', 1, 1, '0100')"));
    exec(QStringLiteral("update QUARTOS set BLOQUEADO = 2 where CODIGO = '0201'"));
    exec(QStringLiteral("delete from QUARTOS where CATEGORIA = 3"));
    exec(QStringLiteral("update CATEGORIA set NOME = 'LUXO SUPERIOR' where ID = 2"));
    board.BuildRoomBoard();

    // Set up like the fixture's scroll area and given the same size, so both boards get the same
    // column count.
    QScrollArea freshScroll;
    freshScroll.setFrameShape(QFrame::NoFrame);
    freshScroll.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    freshScroll.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    freshScroll.setWidget(new QWidget);
    freshScroll.resize(scroll.size());
    freshScroll.show();
    QLabel freshWait{QStringLiteral("AGUARDE... Atualizando mapa")};
    RoomBoard fresh{&freshScroll, &freshWait, [] { return false; }};
    fresh.BuildRoomBoard();

    ASSERT_EQ(board.tileCount(), 7);
    ASSERT_EQ(fresh.tileCount(), 7);
    for (const char *code : {"0100", "0101", "0102", "0104", "0201", "0202", "0203"}) {
        const QString c = QString::fromLatin1(code);
        ASSERT_NE(board.tile(c), nullptr) << code;
        EXPECT_EQ(board.tile(c)->geometry(), fresh.tile(c)->geometry()) << code;
        EXPECT_EQ(board.tile(c)->palette().color(QPalette::Window), fresh.tile(c)->palette().color(QPalette::Window)) << code;
        EXPECT_EQ(stateWord(code), fresh.tile(c)->findChild<QLabel *>(QStringLiteral("LBLSTS") + c)->text()) << code;
        // Widgets added to a parent that is already shown stay hidden until they are shown, so new
        // tiles must be made visible by the rebuild itself.
        EXPECT_TRUE(board.tile(c)->isVisible()) << code;
    }
    EXPECT_EQ(board.tile(QStringLiteral("0103")), nullptr);
    EXPECT_EQ(stateWord("0201"), QStringLiteral("LIMPEZA"));
    const auto headings = [](const RoomBoard &b) {
        QStringList out;
        for (const QLabel *h : b.board()->findChildren<QLabel *>(QStringLiteral("heading"), Qt::FindDirectChildrenOnly))
            out << QStringLiteral("%1@%2,%3").arg(h->text()).arg(h->x()).arg(h->y());
        out.sort();
        return out;
    };
    EXPECT_EQ(headings(board), headings(fresh));
    EXPECT_EQ(board.board()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).size(),
              fresh.board()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).size());
    EXPECT_EQ(board.board()->height(), fresh.board()->height());

    // Tab still goes through the tiles in board order, the new room first.
    scroll.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&scroll));
    // The new 0100 now comes before 0101. Tab skips the deleted 0103 and goes on across the
    // category boundary to 0201.
    const std::pair<const char *, const char *> steps[] = {{"0100", "0101"}, {"0102", "0104"}, {"0104", "0201"}};
    for (const auto &[from, to] : steps) {
        tile(from)->setFocus();
        QTest::keyClick(tile(from), Qt::Key_Tab);
        EXPECT_TRUE(tile(to)->hasFocus()) << from << " -> " << to;
    }
}
