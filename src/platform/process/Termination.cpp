/*
 * Turns SIGTERM, SIGINT and SIGHUP into an orderly end of the Qt event loops through a self-pipe.
 * The handler only sets a flag and writes one byte. A socket notifier on the pipe's read end then
 * wakes the GUI thread, drains the pipe and asks every running and later loop to exit. The flag
 * stays set for terminationRequested().
 */
#include "Termination.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace proc {

namespace {

int g_pipe[2] = {-1, -1};
std::atomic<bool> g_requested{false};

extern "C" void onTerminationSignal(int)
{
    // errno is saved and restored because write() may change it under the interrupted code.
    const int saved = errno;
    g_requested.store(true);
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_pipe[1], &byte, 1);
    errno = saved;
}

void endEveryLoop()
{
    // exit() ends the loops running now; a loop that starts while the stack unwinds
    // (a message after a closed window) is ended by the timer.
    auto *timer = new QTimer(QCoreApplication::instance());
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [] { QCoreApplication::exit(0); });
    timer->start();
    QCoreApplication::exit(0);
}

} // namespace

void endOnTerminationSignals()
{
    // A second call does nothing because the pipe already exists; if pipe2 fails, no handler is
    // installed.
    if (g_pipe[0] >= 0 || ::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto *notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier] {
        char buffer[16];
        while (::read(g_pipe[0], buffer, sizeof buffer) > 0) {
        }
        notifier->setEnabled(false);
        endEveryLoop();
    });
    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int sig : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(sig, &action, nullptr);
}

bool terminationRequested() { return g_requested.load(); }

} // namespace proc
