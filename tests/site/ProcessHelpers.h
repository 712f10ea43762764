#pragma once

// Runs the program, the site tool or a helper case of this test program as a separate
// process, as an administrator or another terminal would.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

namespace test {

struct ToolRun
{
    int status; // -1 when it crashed or did not end
    QString out;
    QString err;
};

// Runs a program to its end (a generous bound for hanging).
inline ToolRun runProgram(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(300000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// Reads the process's standard output until a line holds `text` or `ms` pass.
inline bool waitForLine(QProcess &p, const QString &text, int ms = 60000)
{
    QElapsedTimer clock;
    clock.start();
    QString seen;
    while (clock.elapsed() < ms) {
        while (p.canReadLine()) {
            seen = QString::fromUtf8(p.readLine());
            if (seen.contains(text))
                return true;
        }
        if (p.state() == QProcess::NotRunning)
            return false;
        p.waitForReadyRead(200);
    }
    return false;
}

// Starts a disabled case of this test program (a helper, never run on its own) in a child
// process, with `env` added to its environment.
inline void startHelper(QProcess &p, const QString &testName, const QProcessEnvironment &extra = {})
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(extra);
    p.setProcessEnvironment(env);
    p.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=") + testName});
}

} // namespace test
