// trevandoria: the front-desk program.

#include "data/TLogon.h"
#include "platform/db/FirebirdEnvironment.h"
#include "platform/process/Termination.h"
#include "site/Home.h"
#include "ui/common/MessageBoxes.h"
#include "ui/main/TFormPrincipal.h"
#include "ui/setup/TFormPrimeiroInicio.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QScreen>
#include <QTimer>

#include <cstdio>

namespace {

// Watches the windows that appear: ends the program at the first (start-up timing) or
// names each on standard output (tests that drive the program from outside).
class WindowWatcher : public QObject
{
public:
    bool quitWhenShown = false;
    bool reportWindows = false;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show || !watched->isWidgetType() || !static_cast<QWidget *>(watched)->isWindow())
            return false;
        if (reportWindows) {
            const QString name = watched->objectName().isEmpty() ? QString::fromLatin1(watched->metaObject()->className())
                                                                 : watched->objectName();
            std::printf("janela: %s\n", name.toUtf8().constData());
            std::fflush(stdout);
        }
        if (quitWhenShown)
            QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        return false;
    }
};

int run(QApplication &app, const QString &home)
{
    data::TLogon logon(home);
    logon.DataModuleCreate();
    // A signal during start-up ends it normally, whatever the windows it closed would have led to.
    if (proc::terminationRequested())
        return 0;
    if (logon.endRequested())
        return logon.exitCode();

    ui::TFormPrincipal window;
    if (!window.FormCreate() || proc::terminationRequested())
        return 0;
    // Without a window manager "maximised" means nothing: take the screen's work area too.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        window.setGeometry(screen->availableGeometry());
    window.showMaximized();
    return app.exec();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Trevandoria"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Trevandoria: recepção da pousada."));
    parser.addHelpOption();
    const QCommandLineOption home(
        QStringLiteral("home"),
        QStringLiteral("Pasta do site (padrão: $TREVANDORIA_HOME, senão %1).").arg(site::defaultHome()),
        QStringLiteral("PASTA"));
    const QCommandLineOption quitWhenShown(QStringLiteral("quit-when-shown"),
                                           QStringLiteral("Sai assim que a primeira janela aparece (medições)."));
    const QCommandLineOption reportWindows(QStringLiteral("report-windows"),
                                           QStringLiteral("Escreve o nome de cada janela que aparece (testes)."));
    parser.addOptions({home, quitWhenShown, reportWindows});
    parser.process(app);

    WindowWatcher watcher;
    watcher.quitWhenShown = parser.isSet(quitWhenShown);
    watcher.reportWindows = parser.isSet(reportWindows);
    if (watcher.quitWhenShown || watcher.reportWindows)
        app.installEventFilter(&watcher);

    // The home decides the lock folder, which must be set before the first database call.
    QString siteHome = site::resolveHome(parser.value(home));
    if (ui::TFormPrimeiroInicio::needed(siteHome)) {
        ui::TFormPrimeiroInicio first(siteHome);
        bool engineStarted = false;
        // The creation is the first database call: the engine is set up for the new home, and a
        // signal during it lets the creation finish instead of shutting the engine down under it.
        first.setBeforeCreate([&engineStarted](const QString &newHome) {
            const QString problem = db::prepareFirebirdEnvironment(QCoreApplication::applicationDirPath(), newHome);
            if (problem.isEmpty() && !engineStarted) {
                engineStarted = true;
                db::keepEngineOnSignals();
                proc::endOnTerminationSignals();
            }
            return problem;
        });
        const bool goOn = first.exec() == QDialog::Accepted && !proc::terminationRequested();
        if (!goOn) {
            if (engineStarted)
                db::releaseFirebirdEnvironment();
            return 0;
        }
        siteHome = first.home();
    }
    const QString problem = db::prepareFirebirdEnvironment(QCoreApplication::applicationDirPath(), siteHome);
    if (!problem.isEmpty()) {
        ui::critical(nullptr, problem);
        return 1;
    }
    db::keepEngineOnSignals();
    proc::endOnTerminationSignals();

    const int status = run(app, siteHome);
    db::releaseFirebirdEnvironment();
    return status;
}
