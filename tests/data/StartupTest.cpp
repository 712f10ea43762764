// Where the database is, the connection problem screen and the shared queries.

#include "data/NetworkSettings.h"
#include "data/Lookups.h"
#include "data/TFormErro.h"
#include "data/TLogon.h"
#include "site/SchemaScript.h"
#include "support/TestSite.h"
#include "ui/common/MessageBoxes.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>

using data::TLogon;

namespace {

// A failed open records a fatal failure and returns from this helper only, so the calling test
// carries on without the file and fails later on its own checks.
void writeSettings(const QString &home, const QString &name, const QByteArray &content)
{
    QFile f(home + u'/' + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// Clicks a button of the connection problem screen once it is shown.
void clickOnProblemScreen(const char *button, QString *addressLine = nullptr)
{
    // The zero-delay timer fires from the event loop that the modal screen runs inside
    // DataModuleCreate, so callers must queue it before that call. The lambda captures addressLine
    // by value as a pointer, so the QString it points to has to outlive the screen.
    QTimer::singleShot(0, [=] {
        // qobject_cast yields null when the active modal widget is not a TFormErro, and the ASSERT
        // then leaves only this lambda before anything is looked up on the form.
        auto *form = qobject_cast<data::TFormErro *>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        if (addressLine)
            *addressLine = form->findChild<QLabel *>(QStringLiteral("lblIP"))->text();
        // The button is found by object name: "Button2" is the one the tests expect to fall back
        // to this computer, and "Button1" the one that ends the program.
        QTest::mouseClick(form->findChild<QPushButton *>(QString::fromLatin1(button)), Qt::LeftButton);
    });
}

} // namespace

TEST(ServerAddressCheck, TakesAnyDottedIPv4AddressAndNothingElse)
{
    const std::pair<const char *, const char *> cases[] = {
        {"1.2.3.4", "1.2.3.4"},     {"10.0.0.1", "10.0.0.1"},     {"  127.0.0.1  ", "127.0.0.1"},
        {"192.168.001.010", "192.168.1.10"}, {"0.0.0.0", "0.0.0.0"}, {"255.255.255.255", "255.255.255.255"},
        {"servidor1", nullptr},     {"", nullptr},                {"   ", nullptr},
        {"a192.168.0.1", nullptr},  {"1.2.3", nullptr},           {"1.2.3.4.5", nullptr},
        {"1.2.3.256", nullptr},     {"1..3.4", nullptr},          {"1.2.3.4:3050", nullptr},
        {"-1.2.3.4", nullptr},      {"1. 2.3.4", nullptr},        {"99999999999.1.1.1", nullptr},
        {"0010.0.0.1", "10.0.0.1"}, {"1.2.3.4a", nullptr},
    };
    for (const auto &[in, out] : cases) {
        // Each failing expectation streams the input, so the report names the case that broke.
        const std::optional<QString> got = data::checkedServerAddress(QString::fromLatin1(in));
        if (out)
            EXPECT_EQ(got, std::optional<QString>(QString::fromLatin1(out))) << in;
        else
            EXPECT_EQ(got, std::nullopt) << in;
    }
}

TEST(ServerAddressCheck, StartUpAlsoTakesAPortAfterTheAddress)
{
    const std::pair<const char *, const char *> cases[] = {
        {"10.0.0.1", "10.0.0.1"},         {" 10.0.0.01/3051 ", "10.0.0.1/3051"}, {"10.0.0.1/65535", "10.0.0.1/65535"},
        {"10.0.0.1/0", nullptr},          {"10.0.0.1/65536", nullptr},           {"10.0.0.1/", nullptr},
        {"10.0.0.1/+3050", nullptr},      {"10.0.0.1/30a", nullptr},             {"servidor/3050", nullptr},
    };
    for (const auto &[in, out] : cases) {
        const std::optional<QString> got = data::checkedServerEndpoint(QString::fromLatin1(in));
        if (out)
            EXPECT_EQ(got, std::optional<QString>(QString::fromLatin1(out))) << in;
        else
            EXPECT_EQ(got, std::nullopt) << in;
    }
}

// Each test gets a fresh TestSite, and home is its "site" folder, where the settings file is
// written and where TLogon is started.
class StartupTest : public ::testing::Test
{
protected:
    test::TestSite site;
    QString home = site.home() + QStringLiteral("/site");
};

TEST_F(StartupTest, SettingsFileDecidesTheDatabaseString)
{
    struct Case
    {
        const char *what;
        const char *fileName; // nullptr: no file
        QByteArray content;
        // The expected value of data::GetServerIP() after startup; an empty string means no server
        // address was kept at all.
        const char *address;  // the address kept, empty for the local database
    } cases[] = {
        {"no file", nullptr, "", ""},
        {"empty file", "SetupRede.ini", "", ""},
        // Not an address: never tried, and never silently this computer's database.
        {"a name", "SetupRede.ini", "localhost\n0\n", "localhost"},
        {"a part above 255", "SetupRede.ini", "127.0.0.256\n0\n", "127.0.0.256"},
        {"blanks around, name in other case", "SETUPREDE.INI", "  127.0.0.2  \r\n0\r\n", "127.0.0.2"},
        {"no line break", "setuprede.ini", "127.0.0.2", "127.0.0.2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Settings files left by the previous case are deleted first, so each startup sees only
        // its own file or none.
        for (const QString &old : QDir(home).entryList({QStringLiteral("setuprede*")}, QDir::Files))
            QFile::remove(home + u'/' + old);
        if (c.fileName)
            writeSettings(home, QString::fromLatin1(c.fileName), c.content);
        TLogon logon(home);
        bool asked = false;
        // The callback stands in for the real screen: it records that it was asked and answers
        // Connect, so no window opens and the fallback path runs.
        logon.setProblemScreen([&](QWidget *) {
            asked = true;
            return TLogon::ProblemChoice::Connect;
        });
        // DataModuleCreate reads the settings, tries the server and, on Connect, opens the local
        // database.
        logon.DataModuleCreate();
        EXPECT_EQ(data::GetServerIP(), QString::fromLatin1(c.address));
        // 127.0.0.2 never answers: the problem screen comes, and "Conectar" opens the local database.
        EXPECT_EQ(asked, !QString::fromLatin1(c.address).isEmpty());
        // Every case, with or without an address, must end on the local database string and with
        // the connection open.
        EXPECT_EQ(logon.Logon.database(), logon.localDatabaseString());
        EXPECT_TRUE(logon.Logon.isOpen());
        EXPECT_FALSE(logon.endRequested());
    }
}

TEST_F(StartupTest, ProblemScreenShowsTheAddressAndConectarFallsBackToThisComputer)
{
    // The "0" on the second line matches the other local cases in this file.
    writeSettings(home, QStringLiteral("SetupRede.ini"), "127.0.0.2\n0\n");
    TLogon logon(home);
    QString addressLine;
    // The real TFormErro is used here, so the click is queued before DataModuleCreate shows it.
    clickOnProblemScreen("Button2", &addressLine);
    logon.DataModuleCreate();
    EXPECT_EQ(addressLine, QStringLiteral("IP do servidor : 127.0.0.2"));
    EXPECT_FALSE(logon.endRequested());
    // Reading the company row proves the fallback really opened this site's database, not just
    // some connection.
    logon.VerEmpresa();
    EXPECT_EQ(logon.Empresa.field(QStringLiteral("EMPRESA")).asString(), QStringLiteral("POUSADA TESTE"));
}

TEST_F(StartupTest, AbortarAndEnterEndTheProgramCleanly)
{
    writeSettings(home, QStringLiteral("SetupRede.ini"), "127.0.0.2\n0\n");
    // Abortar and Enter must end the program the same way, with a zero exit code and the
    // connection left closed.
    for (bool enter : {false, true}) {
        SCOPED_TRACE(enter ? "Enter" : "Abortar");
        TLogon logon(home);
        if (enter) {
            QTimer::singleShot(0, [] {
                QWidget *form = QApplication::activeModalWidget();
                ASSERT_NE(form, nullptr);
                // The Return key goes to whatever modal form is active, so this case does not
                // depend on a button name.
                QTest::keyClick(form, Qt::Key_Return);
            });
        } else {
            clickOnProblemScreen("Button1");
        }
        logon.DataModuleCreate();
        EXPECT_TRUE(logon.endRequested());
        // Zero marks an end the user chose; the failures below expect 1.
        EXPECT_EQ(logon.exitCode(), 0);
        EXPECT_FALSE(logon.Logon.isOpen());
    }
}

TEST(StartupWithoutDatabase, TerminalWhoseFallbackFailsGetsAClearErrorAndEnds)
{
    // The empty temporary folder has no database, so Conectar's fallback to this computer cannot
    // succeed.
    QTemporaryDir home;
    writeSettings(home.path(), QStringLiteral("SetupRede.ini"), "127.0.0.2\n0\n");
    // Collects the message boxes raised while it lives, read back through shown(), so the error
    // text can be checked without a window.
    ui::ScriptedDialogs dialogs;
    TLogon logon(home.path());
    clickOnProblemScreen("Button2");
    logon.DataModuleCreate();
    EXPECT_TRUE(logon.endRequested());
    EXPECT_EQ(logon.exitCode(), 1);
    ASSERT_EQ(dialogs.shown().size(), 1);
    // The single error must name the database file that was looked for.
    EXPECT_TRUE(dialogs.shown()[0].text.contains(QLatin1String("DBTrevandoria.FDB")));
}

// With no settings file, startup goes straight to the local database, so no problem screen is
// queued here.
TEST(StartupWithoutDatabase, SingleComputerNamesTheFileAndTheReasonAndEnds)
{
    QTemporaryDir home;
    const QString path = home.path() + QStringLiteral("/DBTrevandoria.FDB");
    const auto write = [&](const QByteArray &content) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    };
    const struct
    {
        const char *what;
        std::function<void()> prepare;
        QString reason;
    } cases[] = {
        {"no such file", [] {},
         QStringLiteral("O arquivo não existe. Para criar o banco de dados deste local, use:\n"
                        "trevandoria-site create --home ") + home.path()},
        {"not a database", [&] { write(QByteArray(8192, 'x')); },
         QStringLiteral("não é um banco de dados do Firebird")},
        {"no permission", [&] { QFile::setPermissions(path, QFileDevice::WriteOwner); },
         QStringLiteral("Sem permissão para ler e gravar o arquivo")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one file and build on each other: the 8192 bytes written for "not a
        // database" stay in place when "no permission" leaves the owner only write access.
        c.prepare();
        // The readability check after setPermissions decides whether the permission case can be
        // tested at all.
        if (QString::fromLatin1(c.what) == u"no permission" && QFileInfo(path).isReadable())
            continue; // root reads every file
        ui::ScriptedDialogs dialogs;
        TLogon logon(home.path());
        logon.DataModuleCreate();
        EXPECT_TRUE(logon.endRequested());
        EXPECT_EQ(logon.exitCode(), 1);
        ASSERT_EQ(dialogs.shown().size(), 1);
        EXPECT_EQ(dialogs.shown()[0].kind, ui::DialogKind::Critical);
        const QString text = dialogs.shown()[0].text;
        // The message opens with a fixed line and the full path, then the reason follows, so
        // contains() checks the reason wherever it lands.
        EXPECT_TRUE(text.startsWith(QStringLiteral("Não foi possível abrir o banco de dados deste computador:\n") + path))
            << text.toStdString();
        EXPECT_TRUE(text.contains(c.reason)) << text.toStdString();
    }
}

TEST_F(StartupTest, NetworkSiteReachesTheDatabaseThroughTheServer)
{
    // Needs a running server named by TREV_TEST_SERVER through test::serverAddress(), otherwise
    // the test is skipped.
    if (test::serverAddress().isEmpty())
        GTEST_SKIP() << "TREV_TEST_SERVER is not set";
    test::shareWithServer(site.home());
    // The tests' server listens on a port of its own: the address line names it.
    writeSettings(home, QStringLiteral("SetupRede.ini"), (test::serverAddress() + QStringLiteral("\n1\n")).toUtf8());
    TLogon logon(home);
    // A reachable server must never bring up the problem screen, so being called is itself a
    // failure.
    logon.setProblemScreen([](QWidget *) -> TLogon::ProblemChoice {
        ADD_FAILURE() << "the server answers: no problem screen";
        return TLogon::ProblemChoice::Abort;
    });
    logon.DataModuleCreate();
    // The database string must be the server form built by the test helper from this site's
    // database path.
    EXPECT_EQ(logon.Logon.database(), test::serverDatabaseString(site.databasePath()));
    EXPECT_EQ(logon.VerPeriodo(), QStringLiteral("24"));
    EXPECT_EQ(logon.Empresa.field(QStringLiteral("CAIXA")).asInteger(), 0);
}

TEST_F(StartupTest, VerEmpresaReadsTheRowAfreshAndFecharConsultasClosesTheShared)
{
    TLogon logon(home);
    logon.DataModuleCreate();
    logon.VerEmpresa();
    // The update goes through the Logon connection, while Empresa keeps the values it read until
    // VerEmpresa runs again.
    logon.Logon.execute(QStringLiteral("update EMPRESA set CAIXA = 7"));
    EXPECT_EQ(logon.Empresa.field(QStringLiteral("CAIXA")).asInteger(), 0);
    logon.VerEmpresa();
    EXPECT_EQ(logon.Empresa.field(QStringLiteral("CAIXA")).asInteger(), 7);

    // Some open, some closed, one whose last statement failed.
    logon.Pesquisa.setSql(QStringLiteral("select * from QUARTOS"));
    logon.Pesquisa.open();
    logon.Atualiza3.setSql(QStringLiteral("select * from NO_TABLE"));
    // Atualiza3 keeps a failed statement, so FecharConsultas must cope with a query in that state.
    EXPECT_THROW(logon.Atualiza3.open(), db::DbError);
    logon.Clientes.open();
    logon.Sorquil.open();
    logon.FecharConsultas();
    // Atualiza and Atualiza2 were never opened; every shared query must be closed afterwards
    // whatever state it was in.
    for (ds::Query *q : {&logon.Pesquisa, &logon.Atualiza, &logon.Atualiza3, &logon.Atualiza2, &logon.Clientes,
                         &logon.Sorquil})
        EXPECT_FALSE(q->isOpen());
    // Empresa is left open by FecharConsultas.
    EXPECT_TRUE(logon.Empresa.isOpen());
}

TEST_F(StartupTest, ASiteMadeBeforeTheGuestSearchCopyGetsItAtStartAndAStepCutShortFinishesNextTime)
{
    {
        // A site as an older version made it: no search copy, guests already there.
        auto conn = site.connect();
        // Drops what a later schema step makes, the guest search copy and the index, so startup
        // has to make them again.
        for (const char *sql : {"drop trigger CLIENTES_BUSCA_APAGA", "drop trigger CLIENTES_BUSCA_GRAVA",
                                "drop function TEXTO_BUSCA_CLIENTE", "drop table CLIENTES_BUSCA",
                                "drop index IX_FINANCEIRO_NOTA"})
            conn->executeScript(QString::fromLatin1(sql));
        conn->execute(QStringLiteral("insert into CLIENTES (ID, NOME, CNPJ) values (1, 'Ana Paula', '012.345.678-90')"));
        conn->execute(QStringLiteral("insert into CLIENTES (ID, NOME) values (2, 'Bruno Lima')"));
    }
    // Each call builds a fresh TLogon and runs a full startup, so pending schema steps are applied
    // before every search.
    const auto startAndSearch = [&](const char *text) {
        TLogon logon(home);
        logon.DataModuleCreate();
        EXPECT_FALSE(logon.endRequested());
        data::SearchGuests(logon.Clientes, QString::fromLatin1(text));
        QStringList names;
        for (logon.Clientes.first(); !logon.Clientes.eof(); logon.Clientes.next())
            names << logon.Clientes.field(QStringLiteral("NOME")).asString();
        return names;
    };
    // Lives for the whole test; the last check expects the upgrades to have raised no message at
    // all.
    ui::ScriptedDialogs dialogs;
    // "345.678" finds Ana Paula through part of her CNPJ, and "lima" finds Bruno Lima regardless
    // of letter case.
    EXPECT_EQ(startAndSearch("345.678"), QStringList{QStringLiteral("Ana Paula")});
    EXPECT_EQ(startAndSearch("lima"), QStringList{QStringLiteral("Bruno Lima")});
    auto conn = site.connect();
    // The index dropped above must exist again after the startups.
    EXPECT_EQ(conn->execute(QStringLiteral("select count(*) from RDB$INDICES where RDB$INDEX_NAME = 'IX_FINANCEIRO_NOTA'"))
                  .rows[0][0].toInt(), 1);
    // Made by a later start; the next start finds nothing to do.
    EXPECT_TRUE(site::upgradeSchema(*conn).isEmpty());

    // Cut short after the copy's table and first trigger: the rest is made, the missing rows filled.
    conn->executeScript(QStringLiteral("drop trigger CLIENTES_BUSCA_APAGA"));
    conn->execute(QStringLiteral("delete from CLIENTES_BUSCA where ID = 2"));
    // upgradeSchema returns the names of the steps it ran; only the guest search step runs again,
    // and it restores the deleted copy row.
    EXPECT_EQ(site::upgradeSchema(*conn), QStringList{QStringLiteral("005_guest_search.sql")});
    EXPECT_EQ(startAndSearch("lima"), QStringList{QStringLiteral("Bruno Lima")});
    conn->execute(QStringLiteral("delete from CLIENTES where ID = 2"));
    // Only row 1 is left in the copy after the guest is deleted, so deletions reach the copy too.
    EXPECT_EQ(conn->execute(QStringLiteral("select count(*) from CLIENTES_BUSCA")).rows[0][0].toInt(), 1);
    EXPECT_TRUE(dialogs.shown().isEmpty());
}
