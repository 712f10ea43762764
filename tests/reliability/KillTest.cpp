// The program killed (kill -9) in the middle of an account closing or of a payment on
// account, on the embedded engine: the database validates clean, every write the terminal
// saw acknowledged is there, and no stay is half closed.
//
// A process killed inside the engine's lock table leaves it locked for every process attached
// to that table then: as the program does, every process here (the terminals, the one that sets
// up and checks, gfix) uses the site's own lock folder, which only they share, and this test
// program never attaches to the site's database.

#include "SiteLab.h"
#include "platform/db/Credentials.h"
#include "platform/db/FirebirdEnvironment.h"
#include "support/TestSite.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QThread>
#include <cstdio>
#include <gtest/gtest.h>
#include <map>

namespace {

class KillTest : public ::testing::Test
{
protected:
    KillTest() : site(true), home(site.home() + QStringLiteral("/site")) {}

    QStringList terminal() const { return {QStringLiteral(SITE_WORKER), home, QStringLiteral("-"), QStringLiteral("steps")}; }

    // A terminal that sets up and checks, between kills; "OK value" answers give the value.
    QString ask(const QString &command)
    {
        test::Worker w(terminal());
        EXPECT_TRUE(w.ready());
        const QString a = w.ask(command);
        EXPECT_TRUE(a.startsWith(u"OK")) << command.toStdString() << ": " << a.toStdString();
        return a.mid(3);
    }

    // gfix -v -full under the site's lock folder, as the site tool runs it.
    QString validate()
    {
        const QString gfix = QStandardPaths::findExecutable(QStringLiteral("gfix"));
        if (gfix.isEmpty())
            return QStringLiteral("gfix não encontrado");
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("FIREBIRD_LOCK"), db::siteLockFolder(home));
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(gfix, {QStringLiteral("-v"), QStringLiteral("-full"), QStringLiteral("-user"), db::kUser,
                       QStringLiteral("-password"), db::kPassword, site.databasePath()});
        p.waitForFinished(120000);
        const QString out = QString::fromLocal8Bit(p.readAll()).trimmed();
        // A process killed mid-write may leave a page allocated but not yet linked: gfix counts
        // it as a page warning (space only, given back by gfix -mend). Errors are what fails.
        QString errors;
        for (const QString &line : out.split(u'\n')) {
            const QString l = line.trimmed();
            if (l.isEmpty() || l.startsWith(QLatin1String("Summary of validation errors")))
                continue;
            if (l.contains(QLatin1String("warnings"))) {
                ++pageWarnings;
                continue;
            }
            errors += l + u'\n';
        }
        return p.exitCode() == 0 && errors.isEmpty() ? QString()
                                                     : QStringLiteral("gfix %1: %2").arg(p.exitCode()).arg(out);
    }
    int pageWarnings = 0;

    // Starts a terminal, has it run `before`, then sends `command` and kills it at a random
    // moment. What it printed before dying.
    QString killDuring(const QStringList &before, const QString &command, int maxDelayUs)
    {
        test::Worker w(terminal());
        EXPECT_TRUE(w.ready());
        for (const QString &c : before)
            EXPECT_TRUE(w.ask(c).startsWith(u"OK")) << c.toStdString();
        w.send(command);
        QThread::usleep(QRandomGenerator::global()->bounded(maxDelayUs));
        w.process().kill();
        w.process().waitForFinished();
        const QString said = QString::fromUtf8(w.process().readAllStandardOutput()).trimmed();
        const QString validation = validate();
        EXPECT_TRUE(validation.isEmpty()) << validation.toStdString();
        return said;
    }

    test::TestSite site;
    QString home;
};

TEST_F(KillTest, KilledDuringAccountClosingTheStayIsOpenOrClosedNeverHalf)
{
    const int trials = test::trials(10, 50);
    ask(QStringLiteral("opencash"));
    std::map<QString, int> outcomes;
    for (int r = 0; r < trials; ++r) {
        SCOPED_TRACE(r);
        ask(QStringLiteral("reset 0101"));
        const int bill = ask(QStringLiteral("openstay 0101 3")).toInt();
        ASSERT_GT(bill, 0);
        const QString said = killDuring({QStringLiteral("read 0101")}, QStringLiteral("close"), 15000);
        const QString state = ask(QStringLiteral("state 0101 %1 3").arg(bill));
        EXPECT_TRUE(state == u"aberta" || state == u"fechada") << state.toStdString();
        if (said.contains(QStringLiteral("OK %1").arg(bill)))
            EXPECT_EQ(state, QStringLiteral("fechada")) << "a closing acknowledged is lost";
        ++outcomes[state + (said.contains(u"OK") ? QStringLiteral(" (confirmada)") : QString())];
    }
    for (const auto &[k, n] : outcomes)
        std::printf("kill -9 no fechamento, %s: %d\n", qPrintable(k), n);
    std::printf("kill -9 no fechamento: %d avisos de página do gfix, nenhum erro\n", pageWarnings);
}

TEST_F(KillTest, KilledDuringAPaymentTheEntryAndItsHistoryStandTogether)
{
    const int trials = test::trials(10, 50);
    ask(QStringLiteral("opencash"));
    const int reserva = ask(QStringLiteral("openstay 0102 0")).toInt();
    ASSERT_GT(reserva, 0);
    int acknowledged = 0, kept = 0;
    for (int r = 0; r < trials; ++r) {
        SCOPED_TRACE(r);
        const QString said = killDuring({}, QStringLiteral("pay 0102 25"), 20000);
        acknowledged += said.contains(QStringLiteral("OK %1").arg(reserva));
        const int entries = ask(QStringLiteral("count select count(*) from FINANCEIRO where RESERVA = %1").arg(reserva)).toInt();
        const int history =
            ask(QStringLiteral("count select count(*) from HISTORICO where ACAO like '%na Reserve N.%1'").arg(reserva)).toInt();
        EXPECT_EQ(entries, history);
        EXPECT_GE(entries, acknowledged) << "a payment acknowledged is lost";
        kept = entries;
    }
    std::printf("kill -9 no pagamento: %d tentativas, %d confirmados, %d gravados, %d avisos de página do gfix\n", trials,
                acknowledged, kept, pageWarnings);
}

} // namespace
