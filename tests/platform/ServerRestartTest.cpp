// The access layer when the server goes away and comes back.

#include "ServerFixture.h"

#include <QProcess>
#include <QTemporaryDir>

using namespace db;

namespace {

// A private server of this test alone (scripts/firebird-server.sh in a folder of its own):
// restarting the one the other tests share would break their statements in progress.
class RestartedServer : public ServerTest
{
protected:
    void SetUp() override
    {
        if (test::serverAddress().isEmpty())
            GTEST_SKIP() << "TREV_TEST_SERVER is not set: no Firebird server to test against";
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TREV_TEST_FIREBIRD_DIR"), m_state.path() + QStringLiteral("/server"));
        m_script.setProcessEnvironment(env);
        QString exported;
        ASSERT_TRUE(run(QStringLiteral("start"), &exported)) << "the private server did not start";
        const qsizetype at = exported.indexOf(QLatin1String("TREV_TEST_SERVER="));
        ASSERT_GE(at, 0) << exported.toStdString();
        m_started = true;
        m_shared = test::serverAddress();
        qputenv("TREV_TEST_SERVER", exported.mid(at + 17).trimmed().toUtf8());
        ServerTest::SetUp();
    }

    void TearDown() override
    {
        conn.reset();
        if (m_started) {
            run(QStringLiteral("stop"));
            qputenv("TREV_TEST_SERVER", m_shared.toUtf8());
        }
    }

    // Runs the script: true when it succeeded; `out` gets what it printed.
    bool run(const QString &command, QString *out = nullptr)
    {
        m_script.start(QStringLiteral(FIREBIRD_SERVER_SCRIPT), {command});
        m_script.waitForFinished(120000);
        if (out)
            *out = QString::fromUtf8(m_script.readAllStandardOutput());
        return m_script.exitStatus() == QProcess::NormalExit && m_script.exitCode() == 0;
    }

private:
    QTemporaryDir m_state;
    QProcess m_script;
    QString m_shared;
    bool m_started = false;
};

} // namespace

TEST_F(RestartedServer, AnIdleTerminalsFirstActionAfterAServerRestartSucceeds)
{
    // A read and a write, each the first statement after a restart: nothing of either ran
    // on the dead attachment, so both run on a new one without an error.
    EXPECT_EQ(conn->execute(QStringLiteral("select count(*) from GeraID")).rows[0][0].toInt(), 1);
    ASSERT_TRUE(run(QStringLiteral("restart")));
    EXPECT_EQ(conn->execute(QStringLiteral("select count(*) from GeraID")).rows[0][0].toInt(), 1);
    ASSERT_TRUE(run(QStringLiteral("restart")));
    EXPECT_NO_THROW(conn->execute(QStringLiteral("insert into FORMAPAGA (ID, NOME) values (1, 'PIX')")));
    EXPECT_EQ(conn->execute(QStringLiteral("select count(*) from FORMAPAGA")).rows[0][0].toInt(), 1);
}
