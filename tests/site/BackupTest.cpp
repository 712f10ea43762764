// Backup and restore with the site tool, while another process writes to the database.

#include "ProcessHelpers.h"
#include "platform/db/Connection.h"
#include "platform/db/Credentials.h"
#include "platform/db/FirebirdEnvironment.h"
#include "site/Backup.h"
#include "site/Home.h"
#include "support/TestSite.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>

namespace {

// Runs the site tool binary whose path is baked in as SITE_TOOL.
test::ToolRun siteTool(const QStringList &args) { return test::runProgram(QStringLiteral(SITE_TOOL), args); }

// Runs gfix -v -full on a database with the site's lock folder, as the tool does.
QString validate(const QString &home)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Points gfix at the same lock folder the site uses.
    env.insert(QStringLiteral("FIREBIRD_LOCK"), db::siteLockFolder(home));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("gfix"), {QStringLiteral("-v"), QStringLiteral("-full"), QStringLiteral("-user"),
                                     QStringLiteral("SYSDBA"), site::databasePath(home)});
    p.waitForFinished(120000);
    // Success returns gfix's trimmed output, which callers expect to be empty. A non-zero exit
    // gives "gfix failed", so a comparison with an empty string fails with a readable value.
    return p.exitCode() == 0 ? QString::fromUtf8(p.readAll()).trimmed() : QStringLiteral("gfix failed");
}

qint64 count(const QString &database, const QString &table)
{
    // A new connection per call with the fixed credentials; rows[0][0] is the single value of
    // count(*).
    db::Connection c;
    c.setDatabase(database);
    c.setCredentials(db::kUser, db::kPassword);
    return c.execute(QStringLiteral("select count(*) from ") + table).rows[0][0].toLongLong();
}

} // namespace

// Another terminal of the same computer: opens the site (its own lock folder arrangement,
// like the program) and writes history rows, one transaction each, until told to stop.
TEST(Backup, DISABLED_HelperWriter)
{
    // Runs only when launched with TREV_WRITER_HOME. The DISABLED_ prefix keeps gtest from running
    // it in ordinary runs.
    const QString home = qEnvironmentVariable("TREV_WRITER_HOME");
    ASSERT_FALSE(home.isEmpty());
    // An empty string from prepareFirebirdEnvironment means success.
    ASSERT_EQ(db::prepareFirebirdEnvironment(QCoreApplication::applicationDirPath(), home), QString());
    db::Connection c;
    c.setDatabase(site::databasePath(home));
    c.setCredentials(db::kUser, db::kPassword);
    QFile stop(home + QStringLiteral("/parar"));
    int written = 0;
    // Stops when the "parar" file appears, or after 200000 rows as a cap if it never does.
    while (!stop.exists() && written < 200000) {
        c.beginTransaction();
        // IDs start at 1000000, so they stay clear of the IDs the site starts with.
        c.execute(QStringLiteral("insert into HISTORICO (ID, HORA, OPERADOR, ACAO) values (:ID, 'agora', 'TESTE', :ACAO)"),
                  {{QStringLiteral("ID"), db::BoundValue::integer(1000000 + written)},
                   {QStringLiteral("ACAO"), db::BoundValue::string(QStringLiteral("linha %1").arg(written))}});
        c.commit();
        // Printed once, after the first commit, so the parent knows a row is committed before it
        // starts the backup. The flush is needed because piped stdout is buffered.
        if (++written == 1) {
            std::printf("escrevendo\n");
            std::fflush(stdout);
        }
    }
    c.close();
    // The final count goes to stdout and is shown when the exit check fails.
    std::printf("escritas: %d\n", written);
    std::fflush(stdout);
}

TEST(Backup, CopyWhileAnotherProcessWritesRestoresValidAndEqual)
{
    test::TestSite site(true);
    const QString home = site.home() + QStringLiteral("/site");

    QProcess writer;
    QProcessEnvironment env;
    env.insert(QStringLiteral("TREV_WRITER_HOME"), home);
    test::startHelper(writer, QStringLiteral("Backup.DISABLED_HelperWriter"), env);
    // The backup starts only once the writer has committed a row.
    ASSERT_TRUE(test::waitForLine(writer, QStringLiteral("escrevendo"))) << writer.readAllStandardError().toStdString();

    const QString file = site.home() + QStringLiteral("/copia.fbk");
    // The backup runs to completion while the writer keeps inserting.
    const test::ToolRun backup = siteTool({QStringLiteral("backup"), QStringLiteral("--home"), home, QStringLiteral("--to"), file});

    // Creating the stop file ends the writer's loop.
    QFile(home + QStringLiteral("/parar")).open(QIODevice::WriteOnly);
    ASSERT_TRUE(writer.waitForFinished(60000));
    ASSERT_EQ(writer.exitCode(), 0) << writer.readAllStandardOutput().toStdString();
    ASSERT_EQ(backup.status, 0) << backup.err.toStdString();
    EXPECT_TRUE(backup.out.contains(QStringLiteral("Copiando a tabela HISTORICO"))) << backup.out.toStdString();
    ASSERT_TRUE(QFile::exists(file));
    ASSERT_TRUE(QFile::exists(site::rowCountsFile(file)));
    EXPECT_EQ(validate(home), QString()) << "the source database after the backup";

    const QString restored = site.home() + QStringLiteral("/restaurado");
    const test::ToolRun restore = siteTool({QStringLiteral("restore"), QStringLiteral("--from"), file, QStringLiteral("--home"), restored});
    ASSERT_EQ(restore.status, 0) << restore.err.toStdString();
    EXPECT_EQ(validate(restored), QString());

    // The restored database holds what the backup counted: the writer's rows up to the
    // backup's moment, never a half-written one.
    QFile countsFile(site::rowCountsFile(file));
    ASSERT_TRUE(countsFile.open(QIODevice::ReadOnly));
    const QString counts = QString::fromUtf8(countsFile.readAll());
    const qint64 history = count(site::databasePath(restored), QStringLiteral("HISTORICO"));
    // The counts file holds lines such as "HISTORICO\t1234\n", and the restored row count must
    // match the counted number exactly.
    EXPECT_TRUE(counts.contains(QStringLiteral("HISTORICO\t%1\n").arg(history))) << counts.toStdString();
    EXPECT_GT(history, 0);
    // The source can only have grown after the backup, since the writer went on committing.
    EXPECT_LE(history, count(site.databasePath(), QStringLiteral("HISTORICO")));
    EXPECT_EQ(count(site::databasePath(restored), QStringLiteral("QUARTOS")),
              count(site.databasePath(), QStringLiteral("QUARTOS")));
}

TEST(Backup, RefusesToReplaceAndReportsWhatDoesNotMatch)
{
    test::TestSite site;
    const QString home = site.home() + QStringLiteral("/site");
    const QString file = site.home() + QStringLiteral("/copia.fbk");
    ASSERT_EQ(siteTool({QStringLiteral("backup"), QStringLiteral("--home"), home, QStringLiteral("--to"), file}).status, 0);

    // Never over an existing database, nor over an existing backup.
    const QByteArray before = [&] {
        QFile f(site.databasePath());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    const test::ToolRun onto = siteTool({QStringLiteral("restore"), QStringLiteral("--from"), file, QStringLiteral("--home"), home});
    // A refusal ends with status 1.
    EXPECT_EQ(onto.status, 1);
    EXPECT_TRUE(onto.err.contains(QStringLiteral("nunca substitui um banco"))) << onto.err.toStdString();
    QFile db(site.databasePath());
    ASSERT_TRUE(db.open(QIODevice::ReadOnly));
    EXPECT_EQ(db.readAll(), before);
    // A second backup to an existing file is refused with the same status.
    EXPECT_EQ(siteTool({QStringLiteral("backup"), QStringLiteral("--home"), home, QStringLiteral("--to"), file}).status, 1);

    // Counts that do not match what was restored: refused, and no database is left.
    QFile counts(site::rowCountsFile(file));
    ASSERT_TRUE(counts.open(QIODevice::Append));
    // A second QUARTOS line claiming 999 makes the counts disagree with what the restore produces.
    counts.write("QUARTOS\t999\n");
    counts.close();
    const QString other = site.home() + QStringLiteral("/outro");
    const test::ToolRun mismatch = siteTool({QStringLiteral("restore"), QStringLiteral("--from"), file, QStringLiteral("--home"), other});
    EXPECT_EQ(mismatch.status, 1);
    EXPECT_TRUE(mismatch.err.contains(QStringLiteral("QUARTOS: 0 linhas, a cópia tinha 999"))) << mismatch.err.toStdString();
    // The refused restore leaves neither the database nor any other file in the target folder.
    EXPECT_FALSE(QFile::exists(site::databasePath(other)));
    EXPECT_TRUE(QDir(other).entryList(QDir::Files).isEmpty());

    // Without its counts a backup cannot be checked, so it is not restored.
    ASSERT_TRUE(QFile::remove(site::rowCountsFile(file)));
    // Without its counts file the backup is refused before anything is restored.
    const test::ToolRun noCounts = siteTool({QStringLiteral("restore"), QStringLiteral("--from"), file, QStringLiteral("--home"), other});
    EXPECT_EQ(noCounts.status, 1);
    EXPECT_TRUE(noCounts.err.contains(QStringLiteral("Falta o arquivo de contagens"))) << noCounts.err.toStdString();
}
