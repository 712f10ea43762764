// The site password against a Firebird server of this test's own: the site tool changes
// SYSDBA's password there and keeps it in the home, the program connects with it, and the
// fixed password no longer opens the server.

#include "data/NetworkSettings.h"
#include "data/TLogon.h"
#include "platform/db/Connection.h"
#include "platform/db/Credentials.h"
#include "platform/db/DbError.h"
#include "site/SitePassword.h"
#include "support/TestSite.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Each test gets its own Firebird server, started by the test server script in a private state
// directory with wire encryption required, and stopped in TearDown.
class SitePasswordTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Without the server program the tests are skipped rather than failed.
        if (!QFile::exists(QStringLiteral("/usr/sbin/firebird")))
            GTEST_SKIP() << "no Firebird server program (firebird3.0-server)";
        QString out;
        if (!serverScript(QStringLiteral("start"), &out) || !out.contains(u"TREV_TEST_SERVER="))
            GTEST_SKIP() << "the private server did not start: " << out.toStdString();
        // The server address is the script output after its first '='; every connection and the
        // tool use it.
        server = out.section(u'=', 1);
        home = site.home() + QStringLiteral("/site");
        test::shareWithServer(site.home());
    }
    void TearDown() override { serverScript(QStringLiteral("stop")); }

    bool serverScript(const QString &command, QString *out = nullptr)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TREV_TEST_FIREBIRD_DIR"), state.path() + QStringLiteral("/fb"));
        env.insert(QStringLiteral("TREV_TEST_FIREBIRD_WIRECRYPT"), QStringLiteral("Required"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(FIREBIRD_SERVER_SCRIPT), {command});
        p.waitForFinished(60000);
        if (out)
            *out = QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
        return p.exitCode() == 0;
    }
    int tool(const QStringList &extra)
    {
        QProcess p;
        p.start(QStringLiteral(SITE_TOOL),
                QStringList{QStringLiteral("password"), QStringLiteral("--home"), home, QStringLiteral("--server"), server} + extra);
        p.waitForFinished(60000);
        toolOutput = QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError());
        // A crash or a kill returns -1, so it never reads as the tool's success code 0.
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
    // Whether SYSDBA gets in with `password`.
    bool opens(const QString &password)
    {
        db::Connection c;
        c.setDatabase(server + u':' + site.databasePath());
        c.setCredentials(db::kUser, password);
        try {
            c.open();
            return true;
        } catch (const db::DbError &e) {
            // Any failure other than a refused login also fails the test, so an unreachable server
            // cannot pass for a rejected password.
            EXPECT_EQ(e.kind(), db::DbError::Kind::LoginRefused) << e.message().toStdString();
            return false;
        }
    }
    QString stored()
    {
        QFile f(site::sitePasswordFile(home));
        // An absent or unreadable file reads as an empty string.
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    QTemporaryDir state;
    test::TestSite site;
    QString server, home, toolOutput;
};

TEST_F(SitePasswordTest, TheToolChangesTheServersPasswordAndTheProgramConnectsWithIt)
{
    ASSERT_TRUE(opens(db::kPassword));
    ASSERT_EQ(tool({QStringLiteral("--new-password"), QStringLiteral("Maresia2026x")}), 0) << toolOutput.toStdString();
    // The file holds the password followed by a single newline.
    EXPECT_EQ(stored(), QStringLiteral("Maresia2026x\n"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(site::sitePasswordFile(home)).constData(), &st), 0);
    // The permission bits must be exactly owner read-write and group read, with nothing for
    // others.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_FALSE(toolOutput.contains(u"Maresia2026x")); // never printed
    EXPECT_FALSE(opens(db::kPassword));
    EXPECT_TRUE(opens(QStringLiteral("Maresia2026x")));

    // A terminal whose home names the server and holds the file connects.
    ASSERT_EQ(data::writeNetworkSettings(home, {server, false}), QString());
    {
        // This TLogon reads the home's network settings and password file. The problem screen
        // answers Abort, so a failed connection ends with endRequested set instead of waiting on a
        // dialog.
        data::TLogon dm(home);
        dm.setProblemScreen([](QWidget *) { return data::TLogon::ProblemChoice::Abort; });
        dm.DataModuleCreate();
        EXPECT_FALSE(dm.endRequested());
        EXPECT_TRUE(dm.Logon.isOpen());
    }

    // A password that would need quoting is refused before anything changes.
    EXPECT_NE(tool({QStringLiteral("--new-password"), QStringLiteral("abc'defgh")}), 0);
    // The refusal explains the allowed letters, and neither the stored password nor the server's
    // has changed.
    EXPECT_TRUE(toolOutput.contains(QStringLiteral("letras"))) << toolOutput.toStdString();
    EXPECT_EQ(stored(), QStringLiteral("Maresia2026x\n"));
    EXPECT_TRUE(opens(QStringLiteral("Maresia2026x")));

    // Without one a random password replaces the current one, which the tool read from the file.
    ASSERT_EQ(tool({}), 0) << toolOutput.toStdString();
    // With no new password given, the tool generates a 24-character one; it also had to read the
    // current password from the file to change it on the server.
    const QString generated = stored().trimmed();
    EXPECT_EQ(generated.size(), 24);
    EXPECT_TRUE(opens(generated));
    EXPECT_FALSE(opens(QStringLiteral("Maresia2026x")));
}

TEST_F(SitePasswordTest, WithoutTheFileTheFixedPasswordIsUsed)
{
    // With no password file, connectionPassword falls back to db::kPassword.
    EXPECT_EQ(site::connectionPassword(home), db::kPassword);
    ASSERT_EQ(data::writeNetworkSettings(home, {server, false}), QString());
    data::TLogon dm(home);
    dm.setProblemScreen([](QWidget *) { return data::TLogon::ProblemChoice::Abort; });
    dm.DataModuleCreate();
    EXPECT_TRUE(dm.Logon.isOpen());
}

TEST_F(SitePasswordTest, AClientThatWillNotEncryptIsRefused)
{
    QTemporaryDir client;
    // A client firebird.conf, found through the FIREBIRD variable, turns wire encryption off for
    // this isql only.
    QFile conf(client.filePath(QStringLiteral("firebird.conf")));
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    conf.write("WireCrypt = Disabled\n");
    conf.close();
    QProcess isql;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FIREBIRD"), client.path());
    isql.setProcessEnvironment(env);
    isql.setProcessChannelMode(QProcess::MergedChannels);
    isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-user"), db::kUser, QStringLiteral("-password"),
                                           db::kPassword, server + u':' + site.databasePath()});
    isql.write("select 1 from RDB$DATABASE;\nquit;\n");
    isql.closeWriteChannel();
    ASSERT_TRUE(isql.waitForFinished(30000));
    // The server requires encryption, so the attach is refused with this message, whatever the
    // query.
    EXPECT_TRUE(isql.readAll().contains("Incompatible wire encryption levels"));
}

} // namespace
