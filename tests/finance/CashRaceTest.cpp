// Opening the cash from several terminals at once, and an opening that dies half way:
// the company row and the session rows always agree.

#include "FinanceFixture.h"
#include "finance/Caixa.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

namespace {

class CashRaceTest : public test::FinanceTest
{
protected:
    // Every session row but the open one must be closed, and the open one must exist:
    // a session row that EMPRESA does not point at was opened by nobody's button.
    void expectAgreement(int expectedSessions)
    {
        const int open = scalar(QStringLiteral("select CAIXA from EMPRESA")).toInt();
        EXPECT_EQ(count(QStringLiteral("CAIXA")), expectedSessions);
        if (expectedSessions > 0) {
            EXPECT_EQ(open, scalar(QStringLiteral("select max(ID) from CAIXA")).toInt());
        } else {
            EXPECT_EQ(open, 0);
        }
    }
    void closeCash() { sql(QStringLiteral("update EMPRESA set CAIXA = 0, DATA = null, HORA = null, VALOR = 0")); }

    static bool waitFor(const std::function<bool()> &condition)
    {
        QElapsedTimer t;
        t.start();
        while (!condition()) {
            if (t.elapsed() > 30000)
                return false;
            QThread::usleep(500);
        }
        return true;
    }
};

TEST_F(CashRaceTest, TwoTerminalsOpeningAtOnceMakeExactlyOneSessionEveryRound)
{
    constexpr int kRounds = 50;
    QTemporaryDir sync;
    QProcess a, b;
    for (QProcess *p : {&a, &b})
        p->start(QStringLiteral(CASH_WORKER),
                 {dm.home(), QStringLiteral("open-rounds"), sync.path(), QString::number(kRounds)});
    ASSERT_TRUE(waitFor([&] { return QDir(sync.path()).entryList({QStringLiteral("ready-*")}).size() == 2; }));

    for (int r = 1; r <= kRounds; ++r) {
        SCOPED_TRACE(r);
        closeCash();
        const int before = count(QStringLiteral("CAIXA"));
        QFile(sync.filePath(QStringLiteral("go-%1").arg(r))).open(QIODevice::WriteOnly);
        ASSERT_TRUE(waitFor([&] {
            return QDir(sync.path()).entryList({QStringLiteral("done-%1-*").arg(r)}).size() == 2;
        }));
        expectAgreement(before + 1);
    }
    QStringList lines;
    for (QProcess *p : {&a, &b}) {
        ASSERT_TRUE(p->waitForFinished(30000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        lines << QString::fromLatin1(p->readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    }
    // Every round one terminal opened and the other was told.
    EXPECT_EQ(lines.filter(QStringLiteral(" OK")).size(), kRounds);
    EXPECT_EQ(lines.filter(QStringLiteral(" RECUSADO")).size(), kRounds);
}

TEST_F(CashRaceTest, AnOpeningThatFailsHalfWayLeavesNoSessionAndTheCashClosed)
{
    // The company row refuses the change after the session row was written.
    dm.Logon.executeScript(QStringLiteral(
        "create exception CAIXA_RECUSADO 'recusado'"));
    dm.Logon.executeScript(QStringLiteral(
        "create trigger EMPRESA_RECUSA for EMPRESA before update as\n"
        "begin\n  if (new.CAIXA <> 0) then exception CAIXA_RECUSADO;\nend"));
    EXPECT_TRUE(finance::AbrirCaixa(dm, 10).startsWith(QLatin1String("ERRO: ")));
    expectAgreement(0);
}

TEST_F(CashRaceTest, AProgramKilledWhileOpeningNeverLeavesAnOrphanSession)
{
    // kill -9 at any moment of the opening: either the whole opening is there or nothing.
    int opened = 0;
    for (int trial = 0; trial < 50; ++trial) {
        SCOPED_TRACE(trial);
        closeCash();
        const int before = count(QStringLiteral("CAIXA"));
        // A process killed inside the engine's lock table leaves it locked for every other
        // process attached then: the program runs alone on its computer's engine (the
        // site's lock folder), so this terminal lets go of the database meanwhile.
        dm.Logon.close();
        QProcess p;
        p.start(QStringLiteral(CASH_WORKER), {dm.home(), QStringLiteral("open-once")});
        ASSERT_TRUE(p.waitForReadyRead(30000));
        p.write("go\n");
        p.waitForBytesWritten();
        // An opening takes a few milliseconds: most kills land inside it.
        QThread::usleep(QRandomGenerator::global()->bounded(8000));
        p.kill();
        p.waitForFinished();
        const int open = scalar(QStringLiteral("select CAIXA from EMPRESA")).toInt();
        // A session row exists exactly when the company row says this opening went through.
        EXPECT_EQ(count(QStringLiteral("CAIXA")) - before, open != 0 ? 1 : 0) << "open " << open;
        if (open != 0) {
            EXPECT_EQ(scalar(QStringLiteral("select max(ID) from CAIXA")).toInt(), open);
        }
        opened += open != 0;
    }
    std::printf("kills: 50, openings through before the kill: %d\n", opened);
}

} // namespace
