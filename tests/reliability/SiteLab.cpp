/*
 * Runs the site lab script for a test and starts terminal processes inside the lab. Each lab
 * action runs the script with the lab directory and this process's ID in its environment. start
 * reads the lab id and server address from the script's export lines, and the namespace and
 * terminal names are derived from that id. enterServerNamespace and leave move the calling thread
 * into the server's network namespace and back, keeping the original namespace open between the
 * two calls. Worker speaks the site worker's line protocol over a child process's stdin and
 * stdout.
 */
#include "SiteLab.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcessEnvironment>
#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

namespace test {

// Picks the long count only when TREV_RELIABILITY_FULL is exactly "1"; any other value, or none,
// gives the CI count.
int trials(int ci, int full) { return qEnvironmentVariable("TREV_RELIABILITY_FULL") == u"1" ? full : ci; }

bool SiteLab::script(const QStringList &args, QString *output) const
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TREV_SITE_LAB_DIR"), m_state.path() + QStringLiteral("/lab"));
    env.insert(QStringLiteral("TREV_SITE_LAB_OWNER"), QString::number(QCoreApplication::applicationPid()));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(SITE_LAB_SCRIPT), args);
    p.waitForFinished(120000);
    if (output)
        *output = QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError());
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool SiteLab::start(int terminals, QString *why)
{
    // Network namespaces need root, so a non-root run fails at once with a reason instead of a
    // script error.
    if (geteuid() != 0) {
        *why = QStringLiteral("the site lab needs root (network namespaces)");
        return false;
    }
    // What a killed run left behind goes first.
    script({QStringLiteral("clean")});
    QString out;
    if (!script({QStringLiteral("start"), QString::number(terminals)}, &out)) {
        *why = QStringLiteral("the site lab did not start: ") + out;
        // stop also runs after a failed start, so whatever the script created gets removed.
        stop();
        return false;
    }
    for (const QString &line : out.split(u'\n')) {
        if (line.startsWith(u"export TREV_SITE_LAB="))
            m_id = line.section(u'=', 1);
        if (line.startsWith(u"export TREV_SITE_LAB_SERVER="))
            m_server = line.section(u'=', 1);
    }
    if (m_id.isEmpty() || m_server.isEmpty()) {
        *why = QStringLiteral("the site lab said nothing usable: ") + out;
        stop();
        return false;
    }
    return true;
}

void SiteLab::stop()
{
    leave();
    script({QStringLiteral("stop")});
}

bool SiteLab::enterServerNamespace()
{
    // The thread's own namespace is opened only on the first entry, so leave can return to it; a
    // later entry keeps the descriptor saved first.
    if (m_ownNamespace < 0)
        m_ownNamespace = ::open("/proc/self/ns/net", O_RDONLY | O_CLOEXEC);
    // The server's namespace is the lab id with "-s", next to the "-tN" names inTerminal uses for
    // terminals.
    const QByteArray path = QStringLiteral("/run/netns/%1-s").arg(m_id).toLocal8Bit();
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::setns(fd, CLONE_NEWNET) == 0;
    ::close(fd);
    return ok;
}

void SiteLab::leave()
{
    // Does nothing unless a namespace was saved; the descriptor is closed and reset, so the next
    // enter saves whichever namespace is current then.
    if (m_ownNamespace >= 0) {
        ::setns(m_ownNamespace, CLONE_NEWNET);
        ::close(m_ownNamespace);
        m_ownNamespace = -1;
    }
}

QStringList SiteLab::inTerminal(int terminal, const QString &program, const QStringList &args) const
{
    return QStringList{QStringLiteral("ip"), QStringLiteral("netns"), QStringLiteral("exec"),
                       QStringLiteral("%1-t%2").arg(m_id).arg(terminal), program} +
           args;
}

Worker::Worker(const QStringList &command)
{
    m_p.start(command.first(), command.mid(1));
    // The worker prints "pronto" once its connection is open; any other line, or a minute of
    // silence, leaves it not ready.
    m_ready = answer(60000) == u"pronto";
}

Worker::~Worker()
{
    // Closing stdin ends the worker's read loop so it exits by itself; it is killed only if it is
    // still running after five seconds.
    if (m_p.state() != QProcess::NotRunning) {
        m_p.closeWriteChannel();
        if (!m_p.waitForFinished(5000)) {
            m_p.kill();
            m_p.waitForFinished();
        }
    }
}

void Worker::send(const QString &command)
{
    m_p.write(command.toUtf8() + '\n');
    m_p.waitForBytesWritten();
}

QString Worker::answer(int timeoutMs)
{
    // Returns whole lines only: partial output keeps it waiting, and each wait gets the full
    // timeout, so a slow trickle can take longer than timeoutMs in total.
    while (!m_p.canReadLine()) {
        if (!m_p.waitForReadyRead(timeoutMs))
            return {};
    }
    return QString::fromUtf8(m_p.readLine()).trimmed();
}

QString Worker::ask(const QString &command, int timeoutMs)
{
    send(command);
    return answer(timeoutMs);
}

} // namespace test
