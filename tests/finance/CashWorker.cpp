// A second terminal in its own process, for the cash tests:
//   cash_worker HOME open-rounds SYNCDIR ROUNDS  opens the cash once per round when
//                                                SYNCDIR/go-N appears; writes done-N-PID
//   cash_worker HOME open-once                   says "pronto", opens the cash once on a
//                                                line of input and ends
// Prints one line per attempt: "N OK" or "N RECUSADO".

#include "access/Sessao.h"
#include "data/TLogon.h"
#include "finance/Caixa.h"
#include "platform/db/FirebirdEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QThread>
#include <cstdio>

namespace {

bool open(data::TLogon &dm)
{
    try {
        finance::OpenCashSession(dm, 10);
        return true;
    } catch (const finance::CashStateChanged &) {
        return false;
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    db::prepareFirebirdEnvironment(QCoreApplication::applicationDirPath());
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    data::TLogon dm(args[1]);
    dm.DataModuleCreate();
    acesso::SetOperatorName(QStringLiteral("TERMINAL %1").arg(QCoreApplication::applicationPid()));
    try {
        if (args[2] == QLatin1String("open-once")) {
            // Connected and ready: the caller kills this process at some moment after "go".
            std::printf("pronto\n");
            std::fflush(stdout);
            char line[16];
            if (!std::fgets(line, sizeof line, stdin))
                return 2;
            std::printf("1 %s\n", open(dm) ? "OK" : "RECUSADO");
            return 0;
        }
        const QDir sync(args.value(3));
        const int rounds = args.value(4).toInt();
        const QString pid = QString::number(QCoreApplication::applicationPid());
        QFile(sync.filePath(QStringLiteral("ready-") + pid)).open(QIODevice::WriteOnly);
        for (int r = 1; r <= rounds; ++r) {
            // Both terminals wait for the same signal, then press the button at once.
            while (!sync.exists(QStringLiteral("go-%1").arg(r)))
                QThread::usleep(200);
            std::printf("%d %s\n", r, open(dm) ? "OK" : "RECUSADO");
            std::fflush(stdout);
            QFile(sync.filePath(QStringLiteral("done-%1-%2").arg(r).arg(pid))).open(QIODevice::WriteOnly);
        }
    } catch (const db::DbError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
