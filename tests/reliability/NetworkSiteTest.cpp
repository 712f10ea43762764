// A network site under load and faults: the Firebird server and five terminals in network
// namespaces of their own (scripts/site-lab.sh), each terminal a site_worker process
// running the program's own record operations.

#include "SiteChecks.h"
#include "SiteLab.h"
#include "access/Sessao.h"
#include "finance/Caixa.h"
#include "platform/db/Credentials.h"
#include "site/Home.h"
#include "stays/Checkout.h"
#include "stays/ReservaHotel.h"
#include "support/TestSite.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QThread>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Twelve room codes that the races and link-cut trials cycle through by round number, as kRooms[r
// % 12], so round 13 wraps back to the second code, 0102.
const QStringList kRooms = {QStringLiteral("0101"), QStringLiteral("0102"), QStringLiteral("0103"), QStringLiteral("0104"),
                            QStringLiteral("0105"), QStringLiteral("0201"), QStringLiteral("0202"), QStringLiteral("0203"),
                            QStringLiteral("0204"), QStringLiteral("0301"), QStringLiteral("0302"), QStringLiteral("0303")};

// One SiteLab, with the server and five terminals, is shared by the whole suite. Each test gets a
// fresh TestSite and its own TLogon attached through the lab's server from inside the server
// namespace, and a cash session is opened before the test body runs. Terminals are site_worker
// processes started per test through the lab.
class NetworkSiteTest : public ::testing::Test
{
protected:
    // Starts the lab once for the suite. If start fails, the lab is deleted and left null, and
    // SetUp turns that into a skip carrying skipReason instead of a failure.
    static void SetUpTestSuite()
    {
        lab = new test::SiteLab;
        if (!lab->start(5, &skipReason)) {
            delete lab;
            lab = nullptr;
        }
    }
    // Stops the lab only if it started. Deleting a null pointer does nothing, and resetting to
    // null keeps later code from reaching a freed lab.
    static void TearDownTestSuite()
    {
        if (lab)
            lab->stop();
        delete lab;
        lab = nullptr;
    }

    // Runs in this order: skip if there is no lab, create the site, share it, enter the server
    // namespace, then open the connection to lab->server() followed by the site's database path.
    // The operator name and the open cash session are in place before any terminal acts.
    void SetUp() override
    {
        // GTEST_SKIP inside SetUp keeps the test body from running; TearDown still runs and copes
        // with a null lab.
        if (!lab)
            GTEST_SKIP() << skipReason.toStdString();
        site = std::make_unique<test::TestSite>(true);
        home = site->home() + QStringLiteral("/site");
        test::shareWithServer(site->home());
        ASSERT_TRUE(lab->enterServerNamespace());
        dm = std::make_unique<data::TLogon>(home);
        dm->Logon.setDatabase(lab->server() + u':' + site->databasePath());
        dm->Logon.open();
        acesso::SetOperatorName(QStringLiteral("TESTE"));
        finance::OpenCashSession(*dm, 0);
    }
    // Drops the test's connection before leaving the namespace, the reverse of SetUp.
    void TearDown() override
    {
        dm.reset();
        if (lab)
            lab->leave();
    }

    // Starts site_worker in "steps" mode inside terminal k's namespace, against this test's site
    // and the lab server. If it is not ready, its stderr goes into the failure message, but the
    // worker is still returned.
    std::unique_ptr<test::Worker> terminal(int k)
    {
        auto w = std::make_unique<test::Worker>(
            lab->inTerminal(k, QStringLiteral(SITE_WORKER), {home, lab->server(), QStringLiteral("steps")}));
        EXPECT_TRUE(w->ready()) << w->process().readAllStandardError().toStdString();
        return w;
    }
    // Gives the first column of the first row. It gives an invalid QVariant when there is no row,
    // which toInt() reads as 0.
    QVariant scalar(const QString &statement, const db::Params &params = {})
    {
        const db::ResultSet rs = dm->Logon.execute(statement, params);
        return rs.rows.isEmpty() ? QVariant() : rs.rows.first().value(0);
    }
    // The server let go of terminal k's attachment (its transaction, if any, rolled back).
    bool attachmentGone(int k)
    {
        // Polls every 200 ms for at most 60 s (about 300 checks) until the monitoring table lists
        // no attachment whose remote address starts with terminal k's. That address ends in 10 +
        // k, so 11 for terminal 1. It returns false on timeout.
        QElapsedTimer t;
        t.start();
        const QString address = QStringLiteral("10.213.0.%1").arg(10 + k);
        while (t.elapsed() < 60000) {
            if (scalar(QStringLiteral("select count(*) from MON$ATTACHMENTS where MON$REMOTE_ADDRESS starting with :A"),
                       {{QStringLiteral("A"), db::BoundValue::string(address)}})
                    .toInt() == 0)
                return true;
            QThread::msleep(200);
        }
        return false;
    }

    // Null when start failed, and skipReason then holds the reason; both are static so every test
    // in the suite sees them.
    static test::SiteLab *lab;
    static QString skipReason;
    std::unique_ptr<test::TestSite> site;
    QString home;
    std::unique_ptr<data::TLogon> dm;
};

test::SiteLab *NetworkSiteTest::lab = nullptr;
QString NetworkSiteTest::skipReason;

// Five terminals run the "day" mode at once for `seconds`, each with its own random seed and the
// same acks file. Their stdout lines are summed per operation, and then the site is checked
// against every acknowledgment they wrote.
TEST_F(NetworkSiteTest, FiveTerminalsDoAFrontDesksDayAndTheSiteAddsUp)
{
    const int seconds = test::trials(20, 180);
    QTemporaryDir work;
    const QString acks = work.filePath(QStringLiteral("acks"));
    std::vector<std::unique_ptr<QProcess>> terminals;
    // cmd is the whole command line built by inTerminal: its first element is the program and the
    // rest are its arguments.
    for (int k = 1; k <= 5; ++k) {
        const QStringList cmd = lab->inTerminal(k, QStringLiteral(SITE_WORKER),
                                                {home, lab->server(), QStringLiteral("day"), QString::number(seconds),
                                                 QString::number(QRandomGenerator::global()->generate()), acks});
        terminals.push_back(std::make_unique<QProcess>());
        terminals.back()->start(cmd.first(), cmd.mid(1));
    }
    // Per-operation triple: index 0 is done, 1 is refused, 2 is errors, matching the printed
    // columns. A line "checkin 4 1 0" adds 4, 1 and 0 to checkin's triple. Missing fields read as
    // 0 through value() and toInt().
    QMap<QString, std::array<int, 3>> counts;
    QStringList errors;
    for (auto &p : terminals) {
        // Each terminal may take seconds + 120 s, so 140 s for a 20-second run. They are waited on
        // one after another.
        ASSERT_TRUE(p->waitForFinished((seconds + 120) * 1000));
        ASSERT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        for (const QString &line : QString::fromUtf8(p->readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
            // "errors: " lines are kept whole for the report and the final check, not summed into
            // the triples.
            if (line.startsWith(u"errors: ")) {
                errors << line.mid(8);
                continue;
            }
            const QStringList f = line.split(u' ');
            for (int i = 0; i < 3; ++i)
                counts[f.value(0)][i] += f.value(i + 1).toInt();
        }
    }
    // Totals are summed from the triples. The error total printed below counts the "errors: "
    // lines instead.
    int done = 0, refused = 0;
    std::printf("carga: 5 terminais, %d s\n%-16s %8s %8s %8s\n", seconds, "operação", "feitas", "recusas", "erros");
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        std::printf("%-16s %8d %8d %8d\n", qPrintable(it.key()), (*it)[0], (*it)[1], (*it)[2]);
        done += (*it)[0];
        refused += (*it)[1];
    }
    std::printf("total: %d feitas, %d recusas, %lld erros\n", done, refused, qsizetype(errors.size()));
    for (const QString &e : errors)
        std::printf("  erro: %s\n", qPrintable(e));
    // QMap's operator[] inserts a zero triple for an operation that never appeared, so a missing
    // operation fails the comparison.
    EXPECT_GT(counts[QStringLiteral("checkin")][0], 0);
    EXPECT_GT(counts[QStringLiteral("checkout")][0], 0);
    EXPECT_GT(counts[QStringLiteral("consumo")][0], 0);
    // What an operator may see under load is a refusal in words, never an error.
    EXPECT_TRUE(errors.isEmpty());

    // If the acks file cannot be opened, acked stays empty and the site is checked with no
    // acknowledgments.
    QFile f(acks);
    test::Acks acked;
    if (f.open(QIODevice::ReadOnly))
        acked = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    const QStringList problems = test::SiteInconsistencies(*dm, acked);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
}

// Two terminals press the same button at once, `rounds` times: `prepare` sets the round
// up, `commands` gives each terminal's command, `check` judges the answers.
struct Race
{
    const char *name;
    std::function<void(int)> prepare;
    std::function<std::pair<QString, QString>(int)> commands;
    std::function<void(int, const QString &, const QString &)> check;
};

// Both commands are sent before either answer is read, so the two are in flight together. a's
// answer is read first, then b's. The tally counts rounds with exactly one OK and rounds with both
// OK, and then the race's own check judges the round.
void RunRace(test::Worker &a, test::Worker &b, const Race &race, int rounds)
{
    int oneWinner = 0, bothOk = 0;
    for (int r = 0; r < rounds; ++r) {
        SCOPED_TRACE(testing::Message() << race.name << " round " << r);
        race.prepare(r);
        const auto [ca, cb] = race.commands(r);
        a.send(ca);
        b.send(cb);
        const QString ra = a.answer(), rb = b.answer();
        // Comparing the two flags with != is true exactly when one answer is OK and the other is
        // not.
        oneWinner += ra.startsWith(u"OK") != rb.startsWith(u"OK");
        bothOk += ra.startsWith(u"OK") && rb.startsWith(u"OK");
        race.check(r, ra, rb);
    }
    std::printf("corrida %s: %d rodadas, um vencedor %d, ambos corretos %d\n", race.name, rounds, oneWinner, bothOk);
}

// Exactly one went through; the other was told why, in words.
void ExpectOneWinner(const QString &a, const QString &b)
{
    // The loser is whichever answer is not OK, or a when both are. It must start with "RECUSADO:
    // ", which is 10 characters, and be over 20 long, so it carries more than 10 characters of
    // reason.
    EXPECT_NE(a.startsWith(u"OK"), b.startsWith(u"OK")) << a.toStdString() << " / " << b.toStdString();
    const QString loser = a.startsWith(u"OK") ? b : a;
    EXPECT_TRUE(loser.startsWith(u"RECUSADO: ") && loser.size() > 20) << loser.toStdString();
}

TEST_F(NetworkSiteTest, TwoTerminalsRacingForOneThingEndWithOneWinnerOrBothRight)
{
    const int rounds = test::trials(20, 100);
    auto a = terminal(1), b = terminal(2);
    ASSERT_TRUE(a->ready() && b->ready());
    // Each round takes the room kRooms[r % 12]. codeParam binds a room code to :Q.
    const auto room = [](int r) { return kRooms[r % kRooms.size()]; };
    const auto codeParam = [](const QString &c) { return db::Params{{QStringLiteral("Q"), db::BoundValue::string(c)}}; };

    // Both terminals check in to the same freshly reset room, with 1 and 2 as the last argument.
    // The room must end with exactly one checked-in reservation, and its NOTA must be the winner's
    // number.
    RunRace(*a, *b,
            {"check-in", [&](int r) { test::ResetRoom(*dm, room(r)); },
             [&](int r) { return std::pair{QStringLiteral("checkin %1 1").arg(room(r)), QStringLiteral("checkin %1 2").arg(room(r))}; },
             [&](int r, const QString &x, const QString &y) {
                 ExpectOneWinner(x, y);
                 // Takes the second word of the OK answer, so "OK 57" gives 57.
                 const int winner = (x.startsWith(u"OK") ? x : y).section(u' ', 1).toInt();
                 EXPECT_EQ(scalar(QStringLiteral("select count(*) from RESERVA where QUARTO = :Q and CHECKIN = 1"), codeParam(room(r))).toInt(), 1);
                 EXPECT_EQ(scalar(QStringLiteral("select NOTA from QUARTOS where CODIGO = :Q and BLOQUEADO = 1"), codeParam(room(r))).toInt(), winner);
             }},
            rounds);

    // Bookings start 200 days ahead and move 10 days per round, so rounds never meet. Terminal a
    // books d to d+3 and b books d+2 to d+5, so they overlap from d+2. For r = 1 the check window
    // is base+10 up to base+15, excluding base+15, and must hold exactly one reservation.
    const QDate base = QDate::currentDate().addDays(200);
    RunRace(*a, *b,
            {"reserva com noites em comum", [](int) {},
             [&](int r) {
                 const QDate d = base.addDays(10 * r);
                 return std::pair{QStringLiteral("book 0105 %1 %2").arg(d.toString(Qt::ISODate), d.addDays(3).toString(Qt::ISODate)),
                                  QStringLiteral("book 0105 %1 %2").arg(d.addDays(2).toString(Qt::ISODate), d.addDays(5).toString(Qt::ISODate))};
             },
             [&](int r, const QString &x, const QString &y) {
                 ExpectOneWinner(x, y);
                 EXPECT_EQ(scalar(QStringLiteral("select count(*) from RESERVA where QUARTO = '0105' and CHECKIN = 0 and ENTRADA >= :D and ENTRADA < :E"),
                                  {{QStringLiteral("D"), db::BoundValue::date(base.addDays(10 * r))},
                                   {QStringLiteral("E"), db::BoundValue::date(base.addDays(10 * r + 5))}})
                               .toInt(),
                           1);
             }},
            rounds);

    // bill is shared between prepare and check through the capture. Both terminals read the same
    // room before the round, so both hold the same open account when both send close.
    int bill = 0;
    RunRace(*a, *b,
            {"fechar a mesma conta",
             [&](int r) {
                 test::ResetRoom(*dm, room(r));
                 bill = test::OpenStay(*dm, room(r), 2);
                 ASSERT_GT(bill, 0);
                 ASSERT_TRUE(a->ask(QStringLiteral("read ") + room(r)).startsWith(u"OK"));
                 ASSERT_TRUE(b->ask(QStringLiteral("read ") + room(r)).startsWith(u"OK"));
             },
             [](int) { return std::pair{QStringLiteral("close"), QStringLiteral("close")}; },
             [&](int r, const QString &x, const QString &y) {
                 ExpectOneWinner(x, y);
                 EXPECT_EQ(test::StayState(*dm, room(r), bill, 2), QStringLiteral("fechada"));
             }},
            rounds);

    // Both take product 3 out, quantities 1 and 2, and both must answer exactly "OK". Stock falls
    // by 3, so 10 becomes 7, and ESTFIC gains two rows.
    db::Decimal stockBefore;
    int linesBefore = 0;
    RunRace(*a, *b,
            {"saída do mesmo produto",
             [&](int) {
                 stockBefore = scalar(QStringLiteral("select ESTGERAL from PRODUTOS where CODIGO = 3")).value<db::Decimal>();
                 linesBefore = scalar(QStringLiteral("select count(*) from ESTFIC where CODIGO = 3")).toInt();
             },
             [](int) { return std::pair{QStringLiteral("stockout 3 1"), QStringLiteral("stockout 3 2")}; },
             [&](int, const QString &x, const QString &y) {
                 // Both are right: neither movement is lost.
                 EXPECT_EQ(x, QStringLiteral("OK"));
                 EXPECT_EQ(y, QStringLiteral("OK"));
                 EXPECT_EQ(scalar(QStringLiteral("select ESTGERAL from PRODUTOS where CODIGO = 3")).value<db::Decimal>(),
                           stockBefore - db::Decimal(3, 0));
                 EXPECT_EQ(scalar(QStringLiteral("select count(*) from ESTFIC where CODIGO = 3")).toInt(), linesBefore + 2);
             }},
            rounds);

    // Any open session is closed first, so exactly one "opencash" can win. CAIXA gains one row,
    // and EMPRESA.CAIXA must name the newest ID.
    int sessions = 0;
    RunRace(*a, *b,
            {"abrir o caixa",
             [&](int) {
                 finance::CloseCashSession(*dm, finance::kAnyOpenSession);
                 sessions = scalar(QStringLiteral("select count(*) from CAIXA")).toInt();
             },
             [](int) { return std::pair{QStringLiteral("opencash"), QStringLiteral("opencash")}; },
             [&](int, const QString &x, const QString &y) {
                 ExpectOneWinner(x, y);
                 EXPECT_EQ(scalar(QStringLiteral("select count(*) from CAIXA")).toInt(), sessions + 1);
                 EXPECT_EQ(scalar(QStringLiteral("select CAIXA from EMPRESA")).toInt(),
                           scalar(QStringLiteral("select max(ID) from CAIXA")).toInt());
             }},
            rounds);
}

TEST_F(NetworkSiteTest, AServerRestartedInTheMiddleOfAStayIsReportedAndLosesNothing)
{
    auto t = terminal(1);
    ASSERT_TRUE(t->ready());
    test::Acks acks;
    int reported = 0;
    // A step that fails is reported to the operator, who tries it once more.
    const auto step = [&](const QString &command) {
        QString a = t->ask(command);
        if (a.startsWith(u"ERRO")) {
            ++reported;
            std::printf("  informado ao operador: %s\n", qPrintable(a));
            EXPECT_TRUE(a.startsWith(u"ERRO conexao")) << a.toStdString();
            a = t->ask(command);
        }
        EXPECT_TRUE(a.startsWith(u"OK")) << command.toStdString() << ": " << a.toStdString();
        if (command.startsWith(u"consume"))
            acks << a.mid(3);
        return a;
    };
    step(QStringLiteral("checkin 0101 1"));
    step(QStringLiteral("consume 0101 1"));
    // Restarts the server between two consumes, so the second runs on a connection the server
    // dropped.
    ASSERT_TRUE(lab->controlServer("restart"));
    step(QStringLiteral("consume 0101 2"));
    step(QStringLiteral("pay 0101 40"));
    // Down while the operator works: told so, and the same step goes through once it is back.
    ASSERT_TRUE(lab->controlServer("halt"));
    // Sent with ask, not step, because a retry could not succeed while the server is halted. After
    // resume, the same consume is sent again through step.
    const QString down = t->ask(QStringLiteral("consume 0101 3"));
    EXPECT_TRUE(down.startsWith(u"ERRO conexao")) << down.toStdString();
    std::printf("  com o servidor parado: %s\n", qPrintable(down));
    ASSERT_TRUE(lab->controlServer("resume"));
    step(QStringLiteral("consume 0101 3"));
    step(QStringLiteral("read 0101"));
    // Restarts the server after read and before close. The close must still go through, at once or
    // on the retry, and its number is the bill.
    ASSERT_TRUE(lab->controlServer("restart"));
    const int bill = step(QStringLiteral("close")).section(u' ', 1).toInt();
    std::printf("reinícios do servidor: 2, parada: 1, erros informados nos reinícios: %d\n", reported);

    EXPECT_EQ(test::StayState(*dm, QStringLiteral("0101"), bill, 3), QStringLiteral("fechada"));
    // A count of one for the bill means no retried step left a second row.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from FINANCEIRO where RESERVA = :R"),
                     {{QStringLiteral("R"), db::BoundValue::integer(bill)}})
                  .toInt(),
              1);
    const QStringList problems = test::SiteInconsistencies(*dm, acks);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
}

// The link of terminal 1 cut while it runs a closing or a check-in: half the trials with the
// terminal held inside its transaction by a row another connection keeps (the cut lands
// mid-way for sure), half at a random moment. Then the terminal is ended, the link restored
// and the server lets go of it: what it did is all there or not at all.
TEST_F(NetworkSiteTest, ALinkCutDuringAccountClosingOrCheckInLeavesAllOrNothing)
{
    // holder is a separate connection that takes row locks, to keep the terminal waiting inside
    // its transaction.
    const int trials = test::trials(4, 20);
    db::Connection holder;
    holder.setDatabase(lab->server() + u':' + site->databasePath());
    holder.setCredentials(db::kUser, db::kPassword);
    holder.open();
    const auto room = [](int r) { return kRooms[r % kRooms.size()]; };
    std::map<QString, int> outcomes;

    // All closing trials run first, then all check-in trials; bill stays 0 for check-ins.
    for (const bool closing : {true, false}) {
        for (int r = 0; r < trials; ++r) {
            SCOPED_TRACE(testing::Message() << (closing ? "closing" : "check-in") << " trial " << r);
            test::ResetRoom(*dm, room(r));
            int bill = 0;
            auto w = terminal(1);
            ASSERT_TRUE(w->ready());
            if (closing) {
                bill = test::OpenStay(*dm, room(r), 2);
                ASSERT_TRUE(w->ask(QStringLiteral("read ") + room(r)).startsWith(u"OK"));
            }
            // Reservation count before the command; the check-in branch compares against it.
            const int reservations = scalar(QStringLiteral("select count(*) from RESERVA")).toInt();
            // Even rounds (0, 2, …) are held; odd rounds cut the link after 0 to 29 ms.
            const bool held = r % 2 == 0;
            std::unique_ptr<db::Transaction> hold;
            if (held) {
                // The closing waits for the product's row, a check-in for the room's.
                hold = std::make_unique<db::Transaction>(holder);
                // A no-op update locks the row without changing it. The lock lasts until the
                // rollback that comes after the cut.
                holder.execute(closing ? QStringLiteral("update PRODUTOS set ESTGERAL = ESTGERAL where CODIGO = 1")
                                       : QStringLiteral("update QUARTOS set BLOQUEADO = BLOQUEADO where CODIGO = :Q"),
                               closing ? db::Params{} : db::Params{{QStringLiteral("Q"), db::BoundValue::string(room(r))}});
            }
            w->send(closing ? QStringLiteral("close") : QStringLiteral("checkin %1 1").arg(room(r)));
            // 300 ms lets a held terminal reach the locked row before the link goes down.
            QThread::msleep(held ? 300 : QRandomGenerator::global()->bounded(30));
            // The hold is rolled back only after the cut, so a held terminal cannot finish while
            // its link is still up.
            ASSERT_TRUE(lab->link(1, false));
            if (hold)
                hold->rollback();
            // The terminal notices the dead link by itself (or is ended, as an operator would).
            const QString answer = w->answer(15000);
            w->process().kill();
            w->process().waitForFinished();
            // The link is restored and the server must drop the attachment before the state is
            // read, so whatever the terminal left open has been rolled back by then.
            ASSERT_TRUE(lab->link(1, true));
            ASSERT_TRUE(attachmentGone(1));
            const bool acknowledged = answer.startsWith(u"OK");
            if (closing) {
                const QString state = test::StayState(*dm, room(r), bill, 2);
                EXPECT_TRUE(state == u"aberta" || state == u"fechada") << state.toStdString();
                if (acknowledged)
                    EXPECT_EQ(state, QStringLiteral("fechada"));
                // Keys such as "fechamento aberta (sem resposta)" count how each trial ended.
                ++outcomes[QStringLiteral("fechamento ") + state + (answer.isEmpty() ? QStringLiteral(" (sem resposta)") : QString())];
            } else {
                // The check-in is whole or absent: one new reservation with the room occupied, or
                // none with the room free. An acknowledged check-in must be the first case.
                const int added = scalar(QStringLiteral("select count(*) from RESERVA")).toInt() - reservations;
                const int occupied = scalar(QStringLiteral("select count(*) from QUARTOS where CODIGO = :Q and BLOQUEADO = 1"),
                                            {{QStringLiteral("Q"), db::BoundValue::string(room(r))}})
                                         .toInt();
                EXPECT_EQ(added, occupied) << "reservas novas " << added << ", quarto ocupado " << occupied;
                if (acknowledged)
                    EXPECT_EQ(added, 1);
                ++outcomes[QStringLiteral("check-in ") + (added ? QStringLiteral("feito") : QStringLiteral("desfeito")) +
                           (answer.isEmpty() ? QStringLiteral(" (sem resposta)") : QString())];
            }
            // No acknowledgments are passed here. Only problems about occupied rooms, entries or
            // lodging fail the trial.
            const QStringList problems = test::SiteInconsistencies(*dm, {});
            for (const QString &p : problems)
                EXPECT_FALSE(p.contains(u"ocupado") || p.contains(u"lançamentos") || p.contains(u"hospedagem")) << p.toStdString();
        }
    }
    for (const auto &[k, n] : outcomes)
        std::printf("cabo cortado, %s: %d\n", qPrintable(k), n);
}

} // namespace
