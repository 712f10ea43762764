// The program ends when told (SIGTERM, SIGINT, SIGHUP), whatever window is open.

#include "ProcessHelpers.h"
#include "platform/process/Termination.h"
#include "support/TestSite.h"

#include <QDialog>
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>

namespace {

struct EndCase
{
    const char *name;
    int signal;
    const char *settings; // SetupRede.ini, or nullptr for a single-computer site; "server": the test server
    const char *window;   // what is open when the signal comes
};

void writeFile(const QString &path, const QByteArray &content)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// Sends `sig` once `window` shows and expects the process to end by itself with status 0.
void expectEndsOnSignal(QProcess &p, const QString &window, int sig, const char *name)
{
    ASSERT_TRUE(p.waitForStarted()) << name;
    ASSERT_TRUE(test::waitForLine(p, QStringLiteral("janela: ") + window))
        << name << ": " << p.readAllStandardError().toStdString();
    ::kill(static_cast<pid_t>(p.processId()), sig);
    // A bound for hanging, not a measure of speed: it ends in a few milliseconds.
    const bool ended = p.waitForFinished(15000);
    if (!ended) {
        p.kill();
        p.waitForFinished();
    }
    ASSERT_TRUE(ended) << name << ": still running after the signal";
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << name;
    EXPECT_EQ(p.exitCode(), 0) << name << ": " << p.readAllStandardError().toStdString();
}

} // namespace

TEST(Termination, ProgramEndsCleanlyOnEachSignalWhateverWindowIsOpen)
{
    const EndCase cases[] = {
        {"login, SIGTERM", SIGTERM, nullptr, "TFormProtecao"},
        {"login, SIGINT", SIGINT, nullptr, "TFormProtecao"},
        {"login, SIGHUP", SIGHUP, nullptr, "TFormProtecao"},
        // The connection problem screen: a modal window before the main window exists.
        {"server unreachable, SIGTERM", SIGTERM, "127.0.0.2\n0\n", "FormErro"},
        {"login through the server, SIGTERM", SIGTERM, "server", "TFormProtecao"},
    };
    for (const EndCase &c : cases) {
        if (c.settings && QByteArray(c.settings) == "server" && test::serverAddress().isEmpty())
            continue; // no server to reach: TREV_TEST_SERVER is not set
        test::TestSite site;
        const QString home = site.home() + QStringLiteral("/site");
        if (c.settings && QByteArray(c.settings) == "server") {
            test::shareWithServer(site.home());
            writeFile(home + QStringLiteral("/SetupRede.ini"), (test::serverAddress() + QStringLiteral("\n1\n")).toUtf8());
        } else if (c.settings) {
            writeFile(home + QStringLiteral("/SetupRede.ini"), c.settings);
        }
        QProcess p;
        p.start(QStringLiteral(PROGRAM), {QStringLiteral("--home"), home, QStringLiteral("--report-windows")});
        expectEndsOnSignal(p, QString::fromLatin1(c.window), c.signal, c.name);
    }
}

// A modal screen opened from the main window's event loop, as the ribbon's commands do:
// the signal ends the screen's loop and the main loop, and the process returns 0.
TEST(Termination, DISABLED_HelperModalScreenOverTheMainWindow)
{
    proc::endOnTerminationSignals();
    QWidget window;
    window.setObjectName(QStringLiteral("TFormPrincipal"));
    window.show();
    bool screenClosed = false;
    QTimer::singleShot(0, [&] {
        QDialog screen(&window);
        screen.setObjectName(QStringLiteral("TelaModal"));
        QTimer::singleShot(0, [] {
            std::printf("janela: TelaModal\n");
            std::fflush(stdout);
        });
        screen.exec();
        screenClosed = true;
    });
    const int status = QCoreApplication::exec();
    EXPECT_TRUE(screenClosed);
    EXPECT_TRUE(proc::terminationRequested());
    std::printf("fim: %d\n", status);
    std::fflush(stdout);
}

TEST(Termination, ModalScreenOverTheMainWindowEndsOnSigterm)
{
    QProcess p;
    test::startHelper(p, QStringLiteral("Termination.DISABLED_HelperModalScreenOverTheMainWindow"));
    expectEndsOnSignal(p, QStringLiteral("TelaModal"), SIGTERM, "modal screen");
    EXPECT_TRUE(p.readAllStandardOutput().contains("fim: 0"));
}
