#pragma once

// The site lab (scripts/site-lab.sh) from a test: a Firebird server and five terminals in
// network namespaces, and terminals as site_worker processes in them. The test itself
// reaches the server from inside the server's namespace (its thread joins it), since
// nothing is routed from this computer's own network to the lab.

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace test {

class SiteLab
{
public:
    // Starts the lab; false with the reason when this computer cannot run one (not root,
    // no network namespaces, no Firebird server).
    bool start(int terminals, QString *why);
    void stop();
    // "10.213.0.1/3051".
    QString server() const { return m_server; }
    // Runs the lab script with `args`; true when it exits 0.
    bool script(const QStringList &args, QString *output = nullptr) const;
    bool link(int terminal, bool up) const { return script({QStringLiteral("link"), up ? QStringLiteral("up") : QStringLiteral("down"), QString::number(terminal)}); }
    // "restart", "halt" or "resume" the lab's Firebird server.
    bool controlServer(const char *action) const { return script({QStringLiteral("server"), QString::fromLatin1(action)}); }
    // This thread's connections go through the server's namespace until leave().
    bool enterServerNamespace();
    void leave();
    // The command line that runs `program` in terminal `terminal`'s namespace.
    QStringList inTerminal(int terminal, const QString &program, const QStringList &args) const;

private:
    QTemporaryDir m_state;
    QString m_id, m_server;
    int m_ownNamespace = -1;
};

// A terminal: site_worker in `steps` mode, one command at a time.
class Worker
{
public:
    // `command`: the program and its arguments (SiteLab::inTerminal, or the worker alone).
    explicit Worker(const QStringList &command);
    ~Worker();
    bool ready() const { return m_ready; }
    // Sends one command; the answer line, "" when none came within `timeoutMs`.
    QString ask(const QString &command, int timeoutMs = 60000);
    void send(const QString &command);
    QString answer(int timeoutMs = 60000);
    QProcess &process() { return m_p; }

private:
    QProcess m_p;
    bool m_ready = false;
};

// TREV_RELIABILITY_FULL=1 runs the long counts.
int trials(int ci, int full);

} // namespace test
