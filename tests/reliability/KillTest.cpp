// The program killed (kill -9) in the middle of an account closing or of a payment on
// account, on the embedded engine: the database validates clean, every write the terminal
// saw acknowledged is there, and no stay is half closed.

#include "SiteChecks.h"
#include "SiteLab.h"
#include "access/Sessao.h"
#include "finance/Caixa.h"
#include "platform/db/Credentials.h"
#include "support/ModuleTest.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QThread>
#include <cstdio>
#include <map>

namespace {

class KillTest : public test::ModuleTest
{
protected:
    KillTest()
    {
        acesso::SetOperatorName(QStringLiteral("TESTE"));
        finance::OpenCashSession(dm, 0);
    }

    // gfix -v -full with the lock folder this process and the terminals share (inherited).
    QString validate()
    {
        const QString gfix = QStandardPaths::findExecutable(QStringLiteral("gfix"));
        if (gfix.isEmpty())
            return QStringLiteral("gfix não encontrado");
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(gfix, {QStringLiteral("-v"), QStringLiteral("-full"), QStringLiteral("-user"), db::kUser,
                       QStringLiteral("-password"), db::kPassword, site.databasePath()});
        p.waitForFinished(120000);
        const QString out = QString::fromLocal8Bit(p.readAll()).trimmed();
        return p.exitCode() == 0 && out.isEmpty() ? QString() : QStringLiteral("gfix %1: %2").arg(p.exitCode()).arg(out);
    }

    // Starts a terminal on the embedded engine, has it run `before`, then sends `command` and
    // kills it at a random moment. What it printed before dying.
    QString killDuring(const QStringList &before, const QString &command, int maxDelayUs)
    {
        // A process killed inside the engine's lock table leaves it locked for every other
        // process attached then: this one lets go of the database meanwhile.
        dm.Logon.close();
        test::Worker w({QStringLiteral(SITE_WORKER), site.home() + QStringLiteral("/site"), QStringLiteral("-"),
                        QStringLiteral("steps")});
        EXPECT_TRUE(w.ready());
        for (const QString &c : before)
            EXPECT_TRUE(w.ask(c).startsWith(u"OK")) << c.toStdString();
        w.send(command);
        QThread::usleep(QRandomGenerator::global()->bounded(maxDelayUs));
        w.process().kill();
        w.process().waitForFinished();
        const QString said = QString::fromUtf8(w.process().readAllStandardOutput()).trimmed();
        EXPECT_EQ(validate(), QString());
        dm.Logon.open();
        return said;
    }
    QVariant scalar(const QString &statement, const db::Params &params = {})
    {
        const db::ResultSet rs = dm.Logon.execute(statement, params);
        return rs.rows.isEmpty() ? QVariant() : rs.rows.first().value(0);
    }
};

TEST_F(KillTest, KilledDuringAccountClosingTheStayIsOpenOrClosedNeverHalf)
{
    const int trials = test::trials(10, 50);
    std::map<QString, int> outcomes;
    for (int r = 0; r < trials; ++r) {
        SCOPED_TRACE(r);
        test::ResetRoom(dm, QStringLiteral("0101"));
        const int bill = test::OpenStay(dm, QStringLiteral("0101"), 3);
        ASSERT_GT(bill, 0);
        const QString said = killDuring({QStringLiteral("read 0101")}, QStringLiteral("close"), 15000);
        const QString state = test::StayState(dm, QStringLiteral("0101"), bill, 3);
        EXPECT_TRUE(state == u"aberta" || state == u"fechada") << state.toStdString();
        if (said.contains(QStringLiteral("OK %1").arg(bill)))
            EXPECT_EQ(state, QStringLiteral("fechada")) << "a closing acknowledged is lost";
        ++outcomes[state + (said.contains(u"OK") ? QStringLiteral(" (confirmada)") : QString())];
        const QStringList problems = test::SiteInconsistencies(dm, {});
        for (const QString &p : problems)
            EXPECT_TRUE(p.startsWith(u"conta ")) << p.toStdString(); // the test's own lines carry no acks
    }
    for (const auto &[k, n] : outcomes)
        std::printf("kill -9 no fechamento, %s: %d\n", qPrintable(k), n);
}

TEST_F(KillTest, KilledDuringAPaymentTheEntryAndItsHistoryStandTogether)
{
    const int trials = test::trials(10, 50);
    const int reserva = test::OpenStay(dm, QStringLiteral("0102"), 0);
    ASSERT_GT(reserva, 0);
    const db::Params p{{QStringLiteral("R"), db::BoundValue::integer(reserva)},
                       {QStringLiteral("H"), db::BoundValue::string(QStringLiteral("na Reserve N.%1").arg(reserva))}};
    int acknowledged = 0, kept = 0;
    for (int r = 0; r < trials; ++r) {
        SCOPED_TRACE(r);
        const QString said = killDuring({}, QStringLiteral("pay 0102 25"), 20000);
        acknowledged += said.contains(QStringLiteral("OK %1").arg(reserva));
        const int entries = scalar(QStringLiteral("select count(*) from FINANCEIRO where RESERVA = :R"), p).toInt();
        const int history = scalar(QStringLiteral("select count(*) from HISTORICO where ACAO containing :H"), p).toInt();
        EXPECT_EQ(entries, history);
        EXPECT_GE(entries, acknowledged) << "a payment acknowledged is lost";
        kept = entries;
    }
    std::printf("kill -9 no pagamento: %d tentativas, %d confirmados, %d gravados\n", trials, acknowledged, kept);
}

} // namespace
