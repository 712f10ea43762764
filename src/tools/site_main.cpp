// trevandoria-site: creates a site (home folder and database) for the program, backs it
// up and restores it, and sets the site password of a network site's server.

#include "platform/db/FirebirdEnvironment.h"
#include "platform/process/Termination.h"
#include "site/Backup.h"
#include "site/Home.h"
#include "site/SiteCreator.h"
#include "site/SitePassword.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTextStream>

// Parses the command line, checks it and runs one of four commands (create, backup, restore,
// password) on one site home, reporting progress through a line printer. Usage errors exit with
// status 2 before any folder or database work; a home folder or engine environment that cannot be
// prepared exits with 1. The home is resolved, and for a restore created, before the Firebird
// environment is prepared, and signal handling is installed before the command runs. Only a
// site::SiteError thrown by the command is caught: it is printed and gives status 1, and the
// environment is released on that path as well as on success.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("trevandoria-site"));
    QTextStream out(stdout), err(stderr);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Cria, copia e restaura o site do Trevandoria: a pasta do site e o banco DBTrevandoria.FDB.\n\n"
        "Uso: trevandoria-site create --home PASTA [opções]\n"
        "     trevandoria-site backup --home PASTA [--to ARQUIVO]\n"
        "     trevandoria-site restore --from ARQUIVO --home PASTA_NOVA\n"
        "     trevandoria-site password --home PASTA --server ENDEREÇO[/PORTA] [--new-password SENHA]\n\n"
        "Nunca substitui um banco nem um arquivo que já existe. Pode ser usado com o programa aberto\n"
        "no mesmo computador (motor embarcado em modo SuperClassic, pasta de travas do site)."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("comando"),
                                 QStringLiteral("create: cria o site; backup: copia o banco (com o programa aberto, "
                                                "se preciso); restore: restaura uma cópia numa pasta sem banco; password: troca a "
                                                "senha do SYSDBA no servidor e a guarda em PASTA/SenhaSite.ini."));
    const QCommandLineOption home(QStringLiteral("home"),
                                  QStringLiteral("Pasta do site (padrão: $TREVANDORIA_HOME, senão %1).")
                                      .arg(site::defaultHome()),
                                  QStringLiteral("PASTA"));
    const QCommandLineOption company(QStringLiteral("company"), QStringLiteral("Nome da empresa (até 40 caracteres)."),
                                     QStringLiteral("NOME"), QStringLiteral("MINHA POUSADA"));
    const QCommandLineOption address(QStringLiteral("address"), QStringLiteral("Endereço (até 40 caracteres)."),
                                     QStringLiteral("TEXTO"));
    const QCommandLineOption city(QStringLiteral("city"), QStringLiteral("Cidade (até 20 caracteres)."),
                                  QStringLiteral("TEXTO"));
    const QCommandLineOption state(QStringLiteral("state"), QStringLiteral("Estado: sigla de duas letras (ex.: RJ)."),
                                   QStringLiteral("UF"));
    const QCommandLineOption user(QStringLiteral("user"),
                                  QStringLiteral("Usuário com acesso total (até 15 caracteres; guardado em maiúsculas)."),
                                  QStringLiteral("NOME"), QStringLiteral("ADMIN"));
    const QCommandLineOption password(QStringLiteral("password"),
                                      QStringLiteral("Senha desse usuário (até 10 caracteres; guardada em maiúsculas)."),
                                      QStringLiteral("SENHA"), QStringLiteral("ADMIN"));
    const QCommandLineOption demo(QStringLiteral("demo"),
                                  QStringLiteral("Acrescenta uma pousada de demonstração: categorias, quartos, formas de "
                                                 "pagamento, produtos com estoque, hóspedes e um convênio."));
    const QCommandLineOption to(QStringLiteral("to"),
                                QStringLiteral("backup: arquivo da cópia (padrão: PASTA/copias/DBTrevandoria-data-hora.fbk)."),
                                QStringLiteral("ARQUIVO"));
    const QCommandLineOption from(QStringLiteral("from"), QStringLiteral("restore: a cópia a restaurar."),
                                  QStringLiteral("ARQUIVO"));
    const QCommandLineOption demoSize(QStringLiteral("size"),
                                      QStringLiteral("Com --demo: small (a pousada, padrão) ou large (500 quartos, 20 "
                                                     "categorias e dez anos de movimento; alguns minutos)."),
                                      QStringLiteral("TAMANHO"), QStringLiteral("small"));
    // The large site with fewer rooms, same proportions: for tests.
    QCommandLineOption scale(QStringLiteral("scale"), QStringLiteral("Quartos do site grande."), QStringLiteral("QUARTOS"));
    scale.setFlags(QCommandLineOption::HiddenFromHelp);
    const QCommandLineOption server(QStringLiteral("server"),
                                    QStringLiteral("password: o servidor Firebird do site, ENDEREÇO ou ENDEREÇO/PORTA."),
                                    QStringLiteral("ENDEREÇO"));
    const QCommandLineOption newPassword(QStringLiteral("new-password"),
                                         QStringLiteral("password: a senha nova (8 a 32 letras ou algarismos); sem ela, "
                                                        "uma senha aleatória."),
                                         QStringLiteral("SENHA"));
    parser.addOptions({home, company, address, city, state, user, password, demo, demoSize, scale, to, from, server, newPassword});
    parser.process(app);

    const QStringList args = parser.positionalArguments();
    // Exactly one positional argument is accepted; none or several leave the command empty, so the
    // check below rejects it with status 2.
    const QString command = args.size() == 1 ? args.first() : QString();
    if (command != u"create" && command != u"backup" && command != u"restore" && command != u"password") {
        err << "Uso: trevandoria-site create|backup|restore|password --home PASTA [opções]  (veja --help)\n";
        return 2;
    }
    // The command-specific requirements are checked here, after the command name is known and
    // before the home is touched.
    if (command == u"password" && !parser.isSet(server)) {
        err << "trevandoria-site: password precisa de --server ENDEREÇO[/PORTA]\n";
        return 2;
    }
    if (command == u"restore" && !parser.isSet(from)) {
        err << "trevandoria-site: restore precisa de --from ARQUIVO\n";
        return 2;
    }

    // The size is checked for every command, but its default "small" keeps largeRooms at 0 unless
    // --size large or --scale is given.
    int largeRooms = 0;
    const QString sizeName = parser.value(demoSize);
    if (sizeName != u"small" && sizeName != u"large") {
        err << "trevandoria-site: --size deve ser small ou large\n";
        return 2;
    }
    // --scale alone turns the large site on. Examples: "--size large" gives 500 rooms; "--scale
    // 50" gives 50 even with size small; "--scale abc" clears ok, and "--scale 0" or "--scale
    // 2001" is out of range, so each of these exits with 2.
    if (sizeName == u"large" || parser.isSet(scale)) {
        bool ok = true;
        largeRooms = parser.isSet(scale) ? parser.value(scale).toInt(&ok) : 500;
        if (!ok || largeRooms < 1 || largeRooms > 2000) {
            err << "trevandoria-site: --scale deve ser um número de quartos de 1 a 2000\n";
            return 2;
        }
    }

    // The site's lock folder is in its home: the home must be known before the first
    // database call. A restore's new home is made first, so its lock folder is the site's.
    const QString siteHome = site::resolveHome(parser.value(home));
    // Only a restore creates a missing home here. An existing path is accepted as it is, and a
    // folder that cannot be made exits with 1 before any engine setup.
    if (command == u"restore" && !QFileInfo::exists(siteHome) && !QDir().mkpath(siteHome)) {
        err << "trevandoria-site: não foi possível criar a pasta " << siteHome << '\n';
        return 1;
    }
    // An empty result means success; any other text is the reason the environment could not be
    // prepared. The engine is looked for next to this executable, and the site home comes along.
    const QString problem = db::prepareFirebirdEnvironment(QCoreApplication::applicationDirPath(), siteHome);
    if (!problem.isEmpty()) {
        err << "trevandoria-site: " << problem << '\n';
        return 1;
    }
    // A signal stops a backup or restore cleanly (the tools' files removed) instead of
    // shutting the engine down under it.
    db::keepEngineOnSignals();
    proc::endOnTerminationSignals();
    // Each line is flushed at once so progress shows while a long backup, restore or create is
    // still running; the same printer is passed to all three as their progress callback.
    const auto say = [&](const QString &line) { out << line << '\n' << Qt::flush; };

    int status = 0;
    // Started before the command runs, so the seconds reported cover the whole operation; for
    // example 12345 ms prints as "12.3".
    QElapsedTimer clock;
    clock.start();
    try {
        if (command == u"password") {
            site::changeSitePassword(siteHome,
                                     parser.value(server),
                                     parser.isSet(newPassword) ? parser.value(newPassword) : site::newSitePassword());
            say(QStringLiteral("Senha do servidor trocada e guardada em %1 (leitura só do dono e do grupo da pasta "
                               "do site). Copie esse arquivo para a pasta do site de cada terminal.")
                    .arg(site::sitePasswordFile(siteHome)));
        } else if (command == u"backup") {
            // r.rows holds one count per table; the message reports how many counts there are and
            // their sum.
            const site::BackupResult r = site::backupSite(siteHome, parser.value(to), say);
            qint64 rows = 0;
            for (const qint64 n : r.rows)
                rows += n;
            say(QStringLiteral("Cópia gravada em %1 (%2 tabelas, %3 linhas; contagens em %4) em %5 s.")
                    .arg(r.file)
                    .arg(r.rows.size())
                    .arg(rows)
                    .arg(site::rowCountsFile(r.file))
                    .arg(clock.elapsed() / 1000.0, 0, 'f', 1));
        } else if (command == u"restore") {
            // The copy's path is made absolute against the current working folder before it is
            // handed on.
            site::restoreSite(QFileInfo(parser.value(from)).absoluteFilePath(), siteHome, say);
            say(QStringLiteral("Banco restaurado em %1: validação sem erros e linhas iguais às da cópia (%2 s).")
                    .arg(site::databasePath(siteHome))
                    .arg(clock.elapsed() / 1000.0, 0, 'f', 1));
        } else {
            // Company, user and password fall back to their option defaults ("MINHA POUSADA",
            // "ADMIN", "ADMIN"); address, city and state are empty when not given.
            site::SiteOptions o;
            o.home = siteHome;
            o.company = parser.value(company);
            o.address = parser.value(address);
            o.city = parser.value(city);
            o.state = parser.value(state);
            o.user = parser.value(user);
            o.password = parser.value(password);
            o.demo = parser.isSet(demo);
            o.largeRooms = largeRooms;
            // A large site always includes the demonstration data, even without --demo.
            o.demo = o.demo || largeRooms > 0;
            site::createSite(o, say);
        }
    } catch (const site::SiteError &e) {
        err << "trevandoria-site: " << e.message() << '\n';
        status = 1;
    }
    // Reached after success and after a caught SiteError, so the environment prepared above is
    // released on both paths.
    db::releaseFirebirdEnvironment();
    return status;
}
