// Saving reservations and check-ins: the date check, and two terminals at the same moment.

#include "platform/dataset/Query.h"
#include "platform/db/Credentials.h"
#include "stays/ReservaHotel.h"
#include "support/TestSite.h"

#include <gtest/gtest.h>
#include <iostream>
#include <latch>
#include <thread>

using namespace stays;

namespace {

// Builds a stay for room 0101-style codes with client 1 and daily rate 150; an id of 0 saves a new
// reservation, while a nonzero id makes SaveReservation treat it as an edit of that row, as the
// cases with ownId show.
TReservaHotelDados stay(const QString &room, const QDate &arrival, const QDate &departure, int id = 0)
{
    TReservaHotelDados r;
    r.ID = id;
    r.Quarto = room;
    r.Cliente = 1;
    // Both ends sit at midnight, so nights are counted by date alone: arrival on the 10th and
    // departure on the 13th hold the nights of the 10th, 11th and 12th.
    r.Entrada = QDateTime(arrival, QTime(0, 0));
    r.Saida = QDateTime(departure, QTime(0, 0));
    r.Diaria = 150;
    return r;
}

// Members initialise in declaration order, so site must come before conn and conn before q,
// because q keeps a reference to *conn; each test gets its own fresh site.
class ReservaSaveTest : public ::testing::Test
{
protected:
    test::TestSite site{true};
    std::unique_ptr<db::Connection> conn = site.connect();
    ds::Query q{*conn};

    // Reads the first column of the first row as an int; it is used for counts and single values.
    int scalar(const QString &sql, const db::Params &params = {})
    {
        return conn->execute(sql, params).rows.value(0).value(0).toInt();
    }
    // Saves a new reservation as operator "ANA" and prints the refusal text if it fails; it
    // returns s.id even on refusal, so the EXPECT is what flags a bad setup.
    int book(const QString &room, const QDate &a, const QDate &d)
    {
        const StaySaved s = SaveReservation(q, stay(room, a, d), QStringLiteral("ANA"));
        EXPECT_TRUE(s.ok()) << StayRefusalText(s.refusal).toStdString();
        return s.id;
    }
};

TEST_F(ReservaSaveTest, DateCheckSeesEveryUnfinishedReservationThatSharesANight)
{
    const QDate d(2026, 12, 10);
    const int booked = book(QStringLiteral("0101"), d, d.addDays(3)); // nights 10, 11, 12
    // A stay that arrived 40 days before and is still running.
    const int running = book(QStringLiteral("0202"), d.addDays(-40), d.addDays(5));
    // CHECKIN 1 is what this test treats as a stay in progress: the row must still hold room
    // 0202's nights from d-40 to d+5.
    conn->execute(QStringLiteral("update RESERVA set CHECKIN = 1 where ID = %1").arg(running));
    // A finished stay holds no night any more.
    const int finished = book(QStringLiteral("0303"), d, d.addDays(3));
    // CHECKIN 2 is what this test treats as finished, so room 0303's nights must no longer
    // conflict.
    conn->execute(QStringLiteral("update RESERVA set CHECKIN = 2 where ID = %1").arg(finished));

    // from and to are day offsets from d. A nonzero ownId saves as an edit of that row, which must
    // not conflict with its own nights.
    struct Case
    {
        const char *what;
        const char *room;
        int from, to; // days after d
        int ownId;
        StayRefusal expected;
    };
    // Departure day is not a night. booked holds d to d+3, so 3..5 and -2..0 touch it without
    // sharing a night, while 2..4 shares night d+2. The two edit cases come last among room 0101's
    // cases, because the accepted move leaves booked on d+1 to d+4.
    const Case cases[] = {
        {"arrives on the other's departure day", "0101", 3, 5, 0, StayRefusal::None},
        {"leaves on the other's arrival day", "0101", -2, 0, 0, StayRefusal::None},
        {"shares the last night", "0101", 2, 4, 0, StayRefusal::DatesConflict},
        {"shares the first night", "0101", -1, 1, 0, StayRefusal::DatesConflict},
        {"lies inside", "0101", 1, 2, 0, StayRefusal::DatesConflict},
        {"covers it", "0101", -5, 9, 0, StayRefusal::DatesConflict},
        {"edit without changing the dates", "0101", 0, 3, booked, StayRefusal::None},
        {"edit moving one night later", "0101", 1, 4, booked, StayRefusal::None},
        {"a stay running for 40 days", "0202", 0, 1, 0, StayRefusal::DatesConflict},
        {"after the running stay leaves", "0202", 5, 6, 0, StayRefusal::None},
        {"a finished stay", "0303", 0, 3, 0, StayRefusal::None},
        {"departure on the arrival day", "0404", 0, 0, 0, StayRefusal::DepartureNotAfterArrival},
        {"departure before the arrival", "0404", 2, 0, 0, StayRefusal::DepartureNotAfterArrival},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Counted before each save, so an accepted new row shows as exactly one more.
        const int before = scalar(QStringLiteral("select count(*) from RESERVA"));
        const StaySaved s = SaveReservation(q, stay(QString::fromLatin1(c.room), d.addDays(c.from), d.addDays(c.to), c.ownId),
                                            QStringLiteral("ANA"), QStringLiteral("0000001"));
        EXPECT_EQ(s.refusal, c.expected) << StayRefusalText(s.refusal).toStdString();
        // Only an accepted save without an id adds a row; an accepted edit changes booked in
        // place, and a refusal writes nothing, so the count stays the same.
        const int added = (c.expected == StayRefusal::None && c.ownId == 0) ? 1 : 0;
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from RESERVA")), before + added);
        // Without this delete, an accepted row would keep its nights and could refuse a later case
        // on the same room that expects them free.
        if (added) // leave the table as the next case expects
            conn->execute(QStringLiteral("delete from RESERVA where ID = %1").arg(s.id));
    }
    // A null arrival date gives InvalidDates, not the date-order refusal.
    EXPECT_TRUE(SaveReservation(q, stay(QStringLiteral("0101"), QDate(), d), QStringLiteral("ANA")).refusal
                == StayRefusal::InvalidDates);
}

// Checks in today, then edits the arrival one day earlier. The room must follow the reservation:
// its INICIADATA moves back a day, and it stays Ocupado under the same reservation number in NOTA.
TEST_F(ReservaSaveTest, EditingTheArrivalOfACheckedInStayMovesTheRoomsStayStart)
{
    const QDate today = QDate::currentDate();
    const StaySaved in = CheckInStay(q, stay(QStringLiteral("0101"), today, today.addDays(2)), QStringLiteral("ANA"),
                                     today, false);
    ASSERT_TRUE(in.ok());
    // The second text is the reservation number padded to seven digits, e.g. id 12 becomes
    // "0000012"; the history line checked below uses the same padded form.
    const StaySaved edited = SaveReservation(q, stay(QStringLiteral("0101"), today.addDays(-1), today.addDays(2), in.id),
                                             QStringLiteral("ANA"), QStringLiteral("%1").arg(in.id, 7, 10, QChar(u'0')));
    ASSERT_TRUE(edited.ok());
    const auto room = conn->execute(QStringLiteral("select INICIADATA, BLOQUEADO, NOTA from QUARTOS where CODIGO = '0101'"))
                          .rows.value(0);
    EXPECT_EQ(room.value(0).toDate(), today.addDays(-1));
    EXPECT_EQ(room.value(1).toInt(), Ocupado);
    EXPECT_EQ(room.value(2).toInt(), in.id);
    EXPECT_EQ(scalar(QStringLiteral("select CHECKIN from RESERVA where ID = %1").arg(in.id)), CheckedIn);
    // Firebird's "first 1 ... order by ID desc" reads the newest history row, which must be the
    // edit rather than the check-in.
    EXPECT_EQ(conn->execute(QStringLiteral("select first 1 ACAO from HISTORICO order by ID desc")).rows.value(0).value(0),
              QStringLiteral("Editou Reserve N.%1").arg(in.id, 7, 10, QChar(u'0')));
}

TEST_F(ReservaSaveTest, CheckInIsRefusedWhenItCannotBeAWholeStay)
{
    const QDate today = QDate::currentDate();
    // Arrival typed in the future.
    EXPECT_EQ(CheckInStay(q, stay(QStringLiteral("0101"), today.addDays(10), today.addDays(11)), QStringLiteral("ANA"),
                          today, false)
                  .refusal,
              StayRefusal::ArrivalInFuture);
    // A room in cleaning is not free.
    conn->execute(QStringLiteral("update QUARTOS set BLOQUEADO = 2 where CODIGO = '0101'"));
    // BLOQUEADO 2 was set on room 0101 just above, so only the room's state can cause this
    // refusal.
    EXPECT_EQ(CheckInStay(q, stay(QStringLiteral("0101"), today, today.addDays(1)), QStringLiteral("ANA"), today, false)
                  .refusal,
              StayRefusal::RoomNotFree);
    // Another guest's reservation for tonight: the room stays free, nothing is written.
    const int booked = book(QStringLiteral("0202"), today, today.addDays(2));
    // Room 0202 is free, yet a reservation for tonight under another number blocks the check-in.
    EXPECT_EQ(CheckInStay(q, stay(QStringLiteral("0202"), today, today.addDays(1)), QStringLiteral("ANA"), today, false)
                  .refusal,
              StayRefusal::DatesConflict);
    // A refused check-in leaves everything as it was: the room still Livre, only the one booked
    // reservation, and no history line starting with 'Fez'.
    EXPECT_EQ(scalar(QStringLiteral("select BLOQUEADO from QUARTOS where CODIGO = '0202'")), Livre);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from RESERVA")), 1);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from HISTORICO where ACAO starting 'Fez'")), 0);

    // That reservation itself checks in under its own number, once.
    const StaySaved in = CheckInStay(q, stay(QStringLiteral("0202"), today, today.addDays(2), booked),
                                     QStringLiteral("ANA"), today, true);
    ASSERT_TRUE(in.ok());
    EXPECT_EQ(in.id, booked);
    EXPECT_EQ(scalar(QStringLiteral("select NOTA from QUARTOS where CODIGO = '0202'")), booked);
    // The room is freed again so that the second refusal can only come from the reservation's
    // state, which is no longer waiting for check-in.
    conn->execute(QStringLiteral("update QUARTOS set BLOQUEADO = 0 where CODIGO = '0202'"));
    EXPECT_EQ(CheckInStay(q, stay(QStringLiteral("0202"), today, today.addDays(2), booked), QStringLiteral("ANA"),
                          today, true)
                  .refusal,
              StayRefusal::NotAwaitingCheckIn);
}

TEST_F(ReservaSaveTest, ACheckInThatFailsHalfWayLeavesTheRoomFreeAndNoReservation)
{
    // The history refuses its row after the reservation and the room were written.
    conn->executeScript(QStringLiteral("create exception HIST_RECUSADO 'recusado'"));
    // The trigger raises on every HISTORICO insert, so the check-in fails on its history row after
    // its other writes.
    conn->executeScript(QStringLiteral("create trigger HIST_FALHA for HISTORICO before insert as begin "
                                       "exception HIST_RECUSADO; end"));
    const QDate today = QDate::currentDate();
    EXPECT_THROW(CheckInStay(q, stay(QStringLiteral("0101"), today, today.addDays(1)), QStringLiteral("ANA"), today,
                             false),
                 db::DbError);
    // Nothing is left behind, so the reservation, the room and the history row must have been
    // written as one unit that failed together.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from RESERVA")), 0);
    EXPECT_EQ(scalar(QStringLiteral("select BLOQUEADO from QUARTOS where CODIGO = '0101'")), Livre);
}

// Two terminals on their own connections, released at the same moment each round.
class StayRace
{
public:
    // m_qa and m_qb keep references to the connections. m_a and m_b are declared first, so they
    // are set before the queries are built.
    StayRace(std::unique_ptr<db::Connection> a, std::unique_ptr<db::Connection> b)
        : m_a(std::move(a)), m_b(std::move(b)), m_qa(*m_a), m_qb(*m_b)
    {
    }

    template<class Attempt>
    std::pair<StaySaved, StaySaved> round(Attempt attempt)
    {
        // With a count of 2, neither thread starts its attempt until both have arrived, which
        // brings the two saves as close together as possible.
        std::latch go(2);
        StaySaved ra, rb;
        std::string errA, errB;
        // Each thread catches its own DbError. An exception leaving a std::thread function would
        // call std::terminate.
        auto run = [&](ds::Query &q, StaySaved &out, std::string &err, int terminal) {
            go.arrive_and_wait();
            try {
                out = attempt(q, terminal);
            } catch (const db::DbError &e) {
                err = e.message().toStdString();
            }
        };
        // std::thread copies its arguments. std::ref makes each thread write into ra, rb, errA and
        // errB rather than into copies.
        std::thread ta(run, std::ref(m_qa), std::ref(ra), std::ref(errA), 0);
        std::thread tb(run, std::ref(m_qb), std::ref(rb), std::ref(errB), 1);
        // Both threads must be joined before ra and rb are read or returned.
        ta.join();
        tb.join();
        // A database error on either side fails the round: a lost race must end in a refusal, not
        // an exception.
        EXPECT_EQ(errA, "");
        EXPECT_EQ(errB, "");
        return {ra, rb};
    }

private:
    std::unique_ptr<db::Connection> m_a, m_b;
    ds::Query m_qa, m_qb;
};

constexpr int kRounds = 50;

// Round r uses days 4r to 4r+3 from base. Terminal 0 books 4r to 4r+2 and terminal 1 books 4r+1 to
// 4r+3, so they share night 4r+1. For r = 2 that is days 8–10 and 9–11, sharing night 9. The next
// round starts at 4r+4, so rounds never touch.
void raceBookings(db::Connection &check, StayRace &race)
{
    const QDate base(2027, 1, 1);
    int winsA = 0;
    for (int r = 0; r < kRounds; ++r) {
        SCOPED_TRACE(r);
        // Terminal 1 asks for the second night of terminal 0's two: they share one.
        const auto [a, b] = race.round([&](ds::Query &q, int t) {
            const QDate arrival = base.addDays(4 * r + t);
            return SaveReservation(q, stay(QStringLiteral("0101"), arrival, arrival.addDays(2)), QStringLiteral("T"));
        });
        EXPECT_NE(a.ok(), b.ok());
        EXPECT_EQ((a.ok() ? b : a).refusal, StayRefusal::DatesConflict);
        winsA += a.ok();
        // Exactly one reservation arriving on day 4r or 4r+1 means the refused terminal left no
        // row.
        const auto rows = check.execute(QStringLiteral("select count(*) from RESERVA where ENTRADA between :A and :B"),
                                        {{QStringLiteral("A"), db::BoundValue::date(base.addDays(4 * r))},
                                         {QStringLiteral("B"), db::BoundValue::date(base.addDays(4 * r + 1))}});
        EXPECT_EQ(rows.rows.value(0).value(0).toInt(), 1);
    }
    // The split shows whether both terminals ever win, not only which finishes first.
    std::cout << "booking race: " << kRounds << " rounds, terminal A won " << winsA << ", B " << kRounds - winsA
              << std::endl;
}

void raceCheckIns(db::Connection &check, StayRace &race)
{
    const QDate today = QDate::currentDate();
    int winsA = 0;
    for (int r = 0; r < kRounds; ++r) {
        SCOPED_TRACE(r);
        // Each round starts by marking every room 0101 reservation as finished and freeing the
        // room. Without this, the last round's winner would block the new round, and in the server
        // test the booking race's rows are cleared the same way.
        check.execute(QStringLiteral("update RESERVA set CHECKIN = 2 where QUARTO = '0101'"));
        check.execute(QStringLiteral("update QUARTOS set BLOQUEADO = 0, NOTA = 0 where CODIGO = '0101'"));
        const auto [a, b] = race.round([&](ds::Query &q, int) {
            return CheckInStay(q, stay(QStringLiteral("0101"), today, today.addDays(1)), QStringLiteral("T"), today,
                               false);
        });
        // ASSERT stops the round when it does not have exactly one winner, before a winner is
        // picked below.
        ASSERT_NE(a.ok(), b.ok());
        // The loser is refused with RoomNotFree rather than DatesConflict, since the winner has
        // already taken the room.
        EXPECT_EQ((a.ok() ? b : a).refusal, StayRefusal::RoomNotFree);
        winsA += a.ok();
        const int winner = (a.ok() ? a : b).id;
        const auto room = check.execute(QStringLiteral("select BLOQUEADO, NOTA from QUARTOS where CODIGO = '0101'")).rows;
        EXPECT_EQ(room.value(0).value(0).toInt(), Ocupado);
        EXPECT_EQ(room.value(0).value(1).toInt(), winner);
        // Only one reservation is checked in, because each round first set earlier winners' rows
        // to CHECKIN 2.
        EXPECT_EQ(check.execute(QStringLiteral("select count(*) from RESERVA where CHECKIN = 1")).rows.value(0).value(0).toInt(),
                  1);
    }
    std::cout << "check-in race: " << kRounds << " rounds, terminal A won " << winsA << ", B " << kRounds - winsA
              << std::endl;
}

TEST_F(ReservaSaveTest, TwoTerminalsBookingOverlappingNightsAtOnceExactlyOneWinsEachRound)
{
    StayRace race(site.connect(), site.connect());
    raceBookings(*conn, race);
}

TEST_F(ReservaSaveTest, TwoTerminalsCheckingInOneRoomAtOnceExactlyOneWinsEachRound)
{
    StayRace race(site.connect(), site.connect());
    raceCheckIns(*conn, race);
}

// The same races through the Firebird server on 127.0.0.1, as two computers of a site.
class StayServerRaceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // GTEST_SKIP in SetUp skips the test body as well.
        if (test::serverAddress().isEmpty())
            GTEST_SKIP() << "TREV_TEST_SERVER is not set: no Firebird server to test against";
        site = std::make_unique<test::TestSite>(true);
        // The site is shared with the server before check connects through it.
        test::shareWithServer(site->home());
        check = connect();
    }
    // Each call opens a new attachment through the server's database string with the fixed
    // credentials, so the race's two terminals and check are separate clients.
    std::unique_ptr<db::Connection> connect()
    {
        auto c = std::make_unique<db::Connection>();
        c->setDatabase(test::serverDatabaseString(site->databasePath()));
        c->setCredentials(db::kUser, db::kPassword);
        c->open();
        return c;
    }
    std::unique_ptr<test::TestSite> site;
    std::unique_ptr<db::Connection> check;
};

TEST_F(StayServerRaceTest, BookingAndCheckInRacesHaveExactlyOneWinnerEachRound)
{
    // Both races share one StayRace. raceCheckIns resets room 0101 at the start of each round, so
    // the reservations left by raceBookings do not stand in its way.
    StayRace race(connect(), connect());
    raceBookings(*check, race);
    raceCheckIns(*check, race);
}

} // namespace
