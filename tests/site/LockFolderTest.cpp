// One Firebird lock folder per site, inside its home, that only the site's users can write.

#include "ProcessHelpers.h"
#include "platform/db/FirebirdEnvironment.h"
#include "support/TestSite.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct stat statOf(const QString &path)
{
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st;
}

// Prepares the environment for `home` and puts this process's own lock folder back.
QString prepareFor(const QString &home)
{
    const QByteArray before = qgetenv("FIREBIRD_LOCK");
    const QString error = db::prepareFirebirdEnvironment(QString(), home);
    qputenv("FIREBIRD_LOCK", before);
    return error;
}

} // namespace

TEST(LockFolder, FollowsTheHomesOwnerAndIsNeverWritableByOthers)
{
    struct Case
    {
        const char *name;
        mode_t homeMode;
        mode_t plantedMode; // 0: no folder there yet
        mode_t expected;
    };
    const Case cases[] = {
        {"private home", 0755, 0, 0700},
        {"home shared with a group", 02770, 0, 02770},
        {"folder left open to everyone", 0755, 0777, 0700},
    };
    for (const Case &c : cases) {
        QTemporaryDir tmp;
        const QString home = tmp.path() + QStringLiteral("/site");
        ASSERT_TRUE(QDir().mkpath(home));
        ::chmod(QFile::encodeName(home).constData(), c.homeMode);
        const QString lock = db::siteLockFolder(home);
        if (c.plantedMode) {
            ASSERT_TRUE(QDir().mkpath(lock));
            ::chmod(QFile::encodeName(lock).constData(), c.plantedMode);
        }
        EXPECT_EQ(prepareFor(home), QString()) << c.name;
        const struct stat st = statOf(lock);
        EXPECT_TRUE(S_ISDIR(st.st_mode)) << c.name;
        EXPECT_EQ(st.st_mode & 07777, c.expected) << c.name;
        EXPECT_EQ(st.st_gid, statOf(home).st_gid) << c.name;
    }

    // A link in its place could send the engine's files anywhere: refused.
    QTemporaryDir tmp;
    ASSERT_TRUE(QFile::link(QDir::tempPath(), db::siteLockFolder(tmp.path())));
    EXPECT_TRUE(prepareFor(tmp.path()).contains(QStringLiteral("não é uma pasta")));
}

// After the program ran as root on a site of an ordinary user, that user still opens it:
// the engine hands the files it makes to the firebird user, and the program gives them back.
TEST(LockFolder, OrdinaryUserOpensTheSiteAfterARootRun)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root";
    // Copied at once: the engine looks users up too, in the same static buffer.
    const struct passwd *entry = ::getpwnam("nobody");
    if (!entry || QProcess::execute(QStringLiteral("setpriv"), {QStringLiteral("--version")}) != 0)
        GTEST_SKIP() << "no user nobody or no setpriv";
    const struct passwd userCopy = *entry;
    const struct passwd *user = &userCopy;
    test::TestSite site(true);
    const QString home = site.home() + QStringLiteral("/site");
    ::chmod(QFile::encodeName(site.home()).constData(), 0755);
    QDir dir(site.home());
    while (dir.cdUp() && !dir.isRoot())
        ::chmod(QFile::encodeName(dir.path()).constData(), statOf(dir.path()).st_mode | 0005);
    ASSERT_EQ(QProcess::execute(QStringLiteral("chown"), {QStringLiteral("-R"),
                                                          QStringLiteral("%1:%2").arg(user->pw_uid).arg(user->pw_gid), home}),
              0);

    QProcess program;
    program.start(QStringLiteral(PROGRAM), {QStringLiteral("--home"), home, QStringLiteral("--report-windows")});
    ASSERT_TRUE(test::waitForLine(program, QStringLiteral("janela: TFormProtecao")));
    // While root's program runs, the engine's files are the firebird user's.
    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    ASSERT_TRUE(program.waitForFinished(15000));
    ASSERT_EQ(program.exitCode(), 0);

    const QString lock = db::siteLockFolder(home);
    EXPECT_EQ(statOf(lock).st_uid, user->pw_uid);
    for (const QString &name : QDir(lock).entryList(QDir::Files | QDir::Hidden))
        EXPECT_EQ(statOf(lock + u'/' + name).st_uid, user->pw_uid) << name.toStdString();

    const test::ToolRun asUser = test::runProgram(
        QStringLiteral("setpriv"),
        {QStringLiteral("--reuid=%1").arg(user->pw_uid), QStringLiteral("--regid=%1").arg(user->pw_gid),
         QStringLiteral("--clear-groups"), QStringLiteral(SITE_TOOL), QStringLiteral("backup"), QStringLiteral("--home"),
         home, QStringLiteral("--to"), home + QStringLiteral("/copia.fbk")});
    EXPECT_EQ(asUser.status, 0) << asUser.err.toStdString();
}
