// The reservation map: which days show reserved, what the operator is told, and what the
// reservation form is handed.

#include "data/HandOver.h"
#include "data/TLogon.h"
#include "platform/dataset/Query.h"
#include "stays/ReservaHotel.h"
#include "stays/StayScreens.h"
#include "support/TestSite.h"
#include "ui/common/MessageBoxes.h"
#include "ui/main/TFormPrincipal.h"
#include "ui/main/TFrmHotelMap.h"

#include <QAction>
#include <QDateEdit>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using ui::TFrmHotelMap;

namespace {

const QDate kStart(2030, 3, 1); // a Friday

struct Handed
{
    QString text;
    QDate date;
    bool checkIn;
};

} // namespace

class HotelMapTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        logon.DataModuleCreate();
        exec(QStringLiteral("insert into CLIENTES (ID, NOME) values (1, '  ANA  ')"));
        exec(QStringLiteral("insert into CLIENTES (ID, NOME) values (2, 'BRUNO')"));
        int id = 0;
        for (const char *room : {"0101", "0102", "0103", "AB04", "0105"}) {
            ++id;
            exec(QStringLiteral("insert into QUARTOS (ID, NOME, BLOQUEADO, CODIGO) values (%1, '%2', 0, '%3')")
                     .arg(id)
                     .arg(id == 2 ? QString() : QStringLiteral("Casal"))
                     .arg(QLatin1String(room)));
        }
        stays::stayScreens().reservationForm = [this](QWidget *) {
            handed << Handed{data::handOverText, data::handOverDate, data::checkInRequested};
            if (onForm)
                onForm();
        };
    }
    void TearDown() override
    {
        stays::stayScreens() = {};
        data::clearHandOver();
    }

    void exec(const QString &sql) { logon.Logon.execute(sql); }
    // A reservation from day `from` to day `to` of the map (day 1 = kStart).
    void book(int id, const char *room, int from, int to, int status, int guest = 1)
    {
        exec(QStringLiteral("insert into RESERVA (ID, QUARTO, CLIENTE, ENTRADA, SAIDA, CHECKIN) "
                            "values (%1, '%2', %3, '%4', '%5', %6)")
                 .arg(id)
                 .arg(QLatin1String(room))
                 .arg(guest)
                 .arg(kStart.addDays(from - 1).toString(Qt::ISODate), kStart.addDays(to - 1).toString(Qt::ISODate))
                 .arg(status));
    }
    int count(const QString &sql) { return logon.Logon.execute(sql).rows.first().value(0).toInt(); }
    // The map on kStart, as "Atualizar" shows it after the picker changed.
    void refresh(TFrmHotelMap &map)
    {
        map.picker()->setDate(kStart);
        map.BitBtn3Click();
    }
    int rowOf(TFrmHotelMap &map, const QString &code)
    {
        for (int i = 0; i < map.rooms().size(); ++i)
            if (map.rooms()[i].Code == code)
                return i + 1;
        return -1;
    }
    bool reservedOnScreen(TFrmHotelMap &map, const QImage &shot, const char *room, int day)
    {
        const QRect cell = map.grid()->cellRect(rowOf(map, QString::fromLatin1(room)), day);
        // Just under the badge's top edge, above its text.
        const QColor badge = shot.pixelColor(cell.left() + 24, cell.top() + 13);
        if (badge == QColor(213, 63, 73) || badge == QColor(180, 115, 9))
            return true;
        EXPECT_EQ(badge, QColor(30, 150, 104)) << room << " day " << day;
        return false;
    }
    QString status(TFrmHotelMap &map) { return map.statusLine()->text(); }

    test::TestSite site;
    data::TLogon logon{site.home() + QStringLiteral("/site")};
    QList<Handed> handed;
    std::function<void()> onForm;
};

TEST_F(HotelMapTest, DaysShowReservedForTheNightsOfUnfinishedStays)
{
    book(1, "0101", 3, 5, 0);      // nights 3 and 4; day 5 is the departure
    book(2, "0102", -2, 2, 1);     // arrived before the map starts, checked in
    book(3, "0103", 1, 10, 2);     // finished: never shows
    book(4, " ab04 ", 6, 7, 0);    // the room's code in other case and with blanks
    book(5, "0105", 15, 18, 0);    // arrives on the last day shown
    book(6, "0105", 8, 8, 0);      // arrives and leaves the same day: no night
    book(7, "0101", 20, 22, 0);    // after the period
    ui::ScriptedDialogs dialogs;
    TFrmHotelMap map;
    map.show();
    refresh(map);
    ASSERT_EQ(map.grid()->rowCount(), 6);
    ASSERT_EQ(map.grid()->columnCount(), 16);
    EXPECT_EQ(map.rooms().first().Code, QStringLiteral("0101")); // ordered by code

    const struct
    {
        const char *room;
        int day;
        bool reserved;
    } cases[] = {
        {"0101", 2, false}, {"0101", 3, true},  {"0101", 4, true},  {"0101", 5, false},
        {"0102", 1, true},  {"0102", 2, false}, {"0103", 1, false}, {"0103", 9, false},
        {"AB04", 6, true},  {"AB04", 7, false}, {"0105", 15, true}, {"0105", 8, false},
    };
    map.grid()->resize(150 + 92 * 15 + 10, 42 + 46 * 5 + 10); // every cell in view
    const QImage shot = map.grid()->viewport()->grab().toImage();
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.room) + " day " + std::to_string(c.day));
        EXPECT_EQ(map.spans().find(QString::fromLatin1(c.room), map.dayOfColumn(c.day)) != nullptr, c.reserved);
        EXPECT_EQ(reservedOnScreen(map, shot, c.room, c.day), c.reserved);
    }
    EXPECT_TRUE(dialogs.shown().isEmpty());

    // A stay's first night in view says it is reserved; the nights after it name the guest.
    const struct
    {
        const char *room;
        int day;
        const char *badge;
    } badges[] = {
        {"0101", 2, "LIVRE"}, {"0101", 3, "RESERVADO"}, {"0101", 4, "ANA"},
        {"0102", 1, "RESERVADO"}, // arrived before the map: its first night in view
        {"0105", 15, "RESERVADO"},
    };
    for (const auto &b : badges) {
        SCOPED_TRACE(std::string(b.room) + " day " + std::to_string(b.day));
        const QDate day = map.dayOfColumn(b.day);
        EXPECT_EQ(map.badgeText(map.spans().find(QString::fromLatin1(b.room), day), day), QString::fromLatin1(b.badge));
    }
    // A guest already in the room shows apart from a booking.
    EXPECT_EQ(shot.pixelColor(map.grid()->cellRect(2, 1).left() + 24, map.grid()->cellRect(2, 1).top() + 13),
              QColor(180, 115, 9));
    EXPECT_EQ(shot.pixelColor(map.grid()->cellRect(1, 3).left() + 24, map.grid()->cellRect(1, 3).top() + 13),
              QColor(213, 63, 73));

    // The next and previous 15 days move the picker and the map together.
    map.findChild<QPushButton *>(QStringLiteral("btnProximos"))->click();
    EXPECT_EQ(map.startDate(), kStart.addDays(15));
    EXPECT_EQ(map.picker()->date(), kStart.addDays(15));
    EXPECT_TRUE(map.spans().find(QStringLiteral("0105"), kStart.addDays(15))); // its second night
    map.findChild<QPushButton *>(QStringLiteral("btnAnteriores"))->click();
    EXPECT_EQ(map.startDate(), kStart);
}

TEST_F(HotelMapTest, StatusLineNamesTheStayOrOffersTheDay)
{
    book(1, "0101", 3, 5, 0, 1);
    book(2, "0101", 4, 6, 0, 2); // overlaps the first on day 4
    book(3, "0102", 3, 4, 0, 99); // a guest that is not registered
    ui::ScriptedDialogs dialogs;
    TFrmHotelMap map;
    map.resize(1600, 900);
    map.show();
    refresh(map);
    EXPECT_EQ(status(map), QStringLiteral("Selecione um quarto e um dia no mapa."));

    // The first span the database returned for the room decides the overlapped day.
    const stays::TResSpan *first = nullptr;
    for (const stays::TResSpan &s : map.spans().spans())
        if (s.RoomCode == QStringLiteral("0101") && !first)
            first = &s;
    ASSERT_TRUE(first);
    const QString overlapped = first->ResID == 1 ? QStringLiteral("ANA (03/03 a 05/03)")
                                                 : QStringLiteral("BRUNO (04/03 a 06/03)");
    const struct
    {
        int row, day;
        QString text;
    } cases[] = {
        {1, 3, QStringLiteral("Selecionado: quarto 0101 em 03/03 - ocupado por ANA (03/03 a 05/03)")},
        {1, 4, QStringLiteral("Selecionado: quarto 0101 em 04/03 - ocupado por ") + overlapped},
        {1, 6, QStringLiteral("Selecionado: quarto 0101 em 06/03 - livre para reserva")},
        {2, 3, QStringLiteral("Selecionado: quarto 0102 em 03/03 - ocupado por (sem nome informado) (03/03 a 04/03)")},
    };
    for (const auto &c : cases) {
        const QRect cell = map.grid()->cellRect(c.row, c.day);
        QTest::mouseClick(map.grid()->viewport(), Qt::LeftButton, {}, cell.center());
        EXPECT_EQ(status(map), c.text);
        EXPECT_EQ(map.statusLine()->accessibleName(), QStringLiteral("Situação: ") + c.text);
    }
    // Headers select nothing; "Atualizar" clears the selection.
    QTest::mouseClick(map.grid()->viewport(), Qt::LeftButton, {}, map.grid()->cellRect(0, 3).center());
    EXPECT_EQ(map.selectedRoomIndex(), 1);
    map.BitBtn3Click();
    EXPECT_EQ(map.selectedRoomIndex(), -1);
    EXPECT_EQ(status(map), QStringLiteral("Selecione um quarto e um dia no mapa."));
    EXPECT_EQ(TFrmHotelMap::weekdayAbbreviation(kStart), QStringLiteral("SEX"));
    EXPECT_EQ(TFrmHotelMap::weekdayAbbreviation(kStart.addDays(1)), QStringLiteral("SÁB"));
}

TEST_F(HotelMapTest, EachButtonRefusesWhatItCannotDo)
{
    book(1, "0101", 3, 5, 0);
    book(2, "0102", 3, 5, 1);
    TFrmHotelMap map;
    refresh(map);
    using Handler = void (TFrmHotelMap::*)();
    const struct
    {
        int row, day; // 0: no selection
        Handler button;
        const char *refusal;
    } cases[] = {
        {0, 0, &TFrmHotelMap::BitBtn4Click, "Selecione um quarto e um dia no mapa."},
        {0, 0, &TFrmHotelMap::btnEditarReservaClick, "Selecione uma reserva no mapa."},
        {0, 0, &TFrmHotelMap::BitBtn2Click, "Selecione um quarto e um dia no mapa."},
        {1, 3, &TFrmHotelMap::BitBtn4Click, "Este dia ja esta reservado para este quarto."},
        {1, 5, &TFrmHotelMap::btnEditarReservaClick, "Nao ha reserva para editar nesse dia."},
        {1, 5, &TFrmHotelMap::BitBtn2Click, "Nao ha reserva para esse dia."},
        {2, 4, &TFrmHotelMap::BitBtn2Click, "Somente reservas sem check-in podem ser canceladas pelo mapa."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.refusal);
        map.BitBtn3Click();
        if (c.row)
            map.grdMapMouseDown(c.row, c.day);
        ui::ScriptedDialogs dialogs;
        (map.*c.button)();
        ASSERT_EQ(dialogs.shown().size(), 1);
        EXPECT_EQ(dialogs.shown().first().kind, ui::DialogKind::Plain);
        EXPECT_EQ(dialogs.shown().first().text, QString::fromUtf8(c.refusal));
    }
    EXPECT_TRUE(handed.isEmpty());
    EXPECT_EQ(count(QStringLiteral("select count(*) from RESERVA")), 2);
}

TEST_F(HotelMapTest, ReservationFormGetsTheRoomAndDayOrTheNumber)
{
    book(7, "0102", 3, 5, 0);
    ui::ScriptedDialogs dialogs;
    TFrmHotelMap map;
    refresh(map);

    // The form books the room while it is open: the map shows the day taken afterwards.
    onForm = [this] { book(8, "0101", 4, 6, 0, 2); };
    map.grdMapMouseDown(1, 4);
    map.BitBtn4Click();
    ASSERT_EQ(handed.size(), 1);
    EXPECT_EQ(handed[0].text, QStringLiteral("0101#Reservar Quarto"));
    EXPECT_EQ(handed[0].date, kStart.addDays(3));
    EXPECT_FALSE(handed[0].checkIn);
    EXPECT_TRUE(data::handOverText.isEmpty());
    EXPECT_FALSE(data::handOverDate.isValid());
    EXPECT_EQ(status(map), QStringLiteral("Selecionado: quarto 0101 em 04/03 - ocupado por BRUNO (04/03 a 06/03)"));

    onForm = [] { throw std::runtime_error("falhou"); };
    map.grdMapMouseDown(2, 4);
    map.btnEditarReservaClick();
    ASSERT_EQ(handed.size(), 2);
    EXPECT_EQ(handed[1].text, QStringLiteral("0000007#Editando Reserva"));
    EXPECT_TRUE(data::handOverText.isEmpty()); // cleared though the form failed
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().first().text, QStringLiteral("falhou"));
}

TEST_F(HotelMapTest, CancelDeletesTheWholeReservationOnlyWhileItWaitsForCheckIn)
{
    book(1, "0101", 3, 6, 0); // three nights
    book(2, "0102", 3, 6, 0);
    TFrmHotelMap map;
    refresh(map);
    map.grdMapMouseDown(1, 5); // its last night
    {
        ui::ScriptedDialogs dialogs;
        dialogs.answer(QStringLiteral("N"));
        map.BitBtn2Click();
        EXPECT_EQ(count(QStringLiteral("select count(*) from RESERVA where ID = 1")), 1);
    }
    {
        ui::ScriptedDialogs dialogs;
        dialogs.answer(QStringLiteral("S"));
        map.BitBtn2Click();
        ASSERT_EQ(dialogs.shown().size(), 1);
        EXPECT_EQ(dialogs.shown().first().text, QStringLiteral("Cancelar a reserva deste dia?"));
    }
    EXPECT_EQ(count(QStringLiteral("select count(*) from RESERVA where ID = 1")), 0);
    EXPECT_EQ(map.selectedRoomIndex(), 0); // the selection stays, now on a free day
    EXPECT_EQ(status(map), QStringLiteral("Selecionado: quarto 0101 em 05/03 - livre para reserva"));
    for (int day = 3; day <= 5; ++day)
        EXPECT_FALSE(map.spans().find(QStringLiteral("0101"), map.dayOfColumn(day)));

    // Checked in on another terminal after the map read it: the guarded delete leaves it.
    exec(QStringLiteral("update RESERVA set CHECKIN = 1 where ID = 2"));
    ds::Query query(logon.Logon);
    EXPECT_FALSE(stays::CancelReservationWithoutCheckIn(query, 2));
    EXPECT_EQ(count(QStringLiteral("select count(*) from RESERVA where ID = 2")), 1);
}

TEST_F(HotelMapTest, RibbonOpensTheMap)
{
    ui::TFormPrincipal window;
    QAction *command = window.ribbon()->command(QStringLiteral("dxBarLargeButton36"));
    ASSERT_TRUE(command);
    EXPECT_TRUE(command->isEnabled());
}
