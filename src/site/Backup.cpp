/*
 * Backs up and restores a site's database with the Firebird gbak tool, keeping beside each backup
 * a ".linhas" file with the row count of each table, taken from gbak's verbose output. backupSite
 * writes under a ".parcial" name, stores the counts, and renames only when both have succeeded.
 * restoreSite restores into a ".restaurando" file, checks it with gfix, compares every table's row
 * count with the stored file, and only then renames it to the database path. Neither overwrites an
 * existing backup or database. Tools run through runTool, which a termination signal can stop, and
 * matchSite gives the written files the home's owner and the database's permissions.
 */
#include "Backup.h"

#include "Home.h"
#include "SiteCreator.h"
#include "platform/db/Connection.h"
#include "platform/db/Credentials.h"
#include "platform/db/DbError.h"
#include "platform/process/Termination.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTextStream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace site {

namespace {

using Progress = std::function<void(const QString &)>;

struct ToolRun
{
    // -1 means the tool crashed, was killed or was stopped here. Otherwise it is the tool's exit
    // code.
    int status = -1;
    QString output;
};

// Runs a Firebird command-line tool with this process's FIREBIRD and FIREBIRD_LOCK, so it
// shares the site's lock table; hands each output line to `line`. A termination signal
// stops the tool, and the run counts as failed, so the caller removes what it began.
ToolRun runTool(const QString &name, const QStringList &args, const std::function<void(const QString &)> &line)
{
    const QString exe = QStandardPaths::findExecutable(name);
    if (exe.isEmpty())
        throw SiteError(QStringLiteral("O programa %1 do Firebird não foi encontrado: instale o pacote firebird3.0-utils.")
                            .arg(name));
    QProcess p;
    // Merging stderr into stdout lets error text reach both the line callback and the output kept
    // for messages.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(exe, args);
    if (!p.waitForStarted())
        throw SiteError(QStringLiteral("Não foi possível executar %1: %2").arg(exe, p.errorString()));
    ToolRun run;
    // Each line is trimmed, kept in the output, and passed on when there is a callback.
    const auto take = [&](const QByteArray &raw) {
        const QString text = QString::fromLocal8Bit(raw).trimmed();
        run.output += text + u'\n';
        if (line)
            line(text);
    };
    for (;;) {
        // Waiting at most 200 ms means a quiet tool still has the termination check run about five
        // times a second.
        const bool more = p.waitForReadyRead(200);
        while (p.canReadLine())
            take(p.readLine());
        // The loop ends only when a wait brings nothing new and the process has ended, so every
        // complete line is read first.
        if (!more && p.state() == QProcess::NotRunning)
            break;
        if (proc::terminationRequested()) {
            p.kill();
            p.waitForFinished(-1);
            run.output += QStringLiteral("Interrompido por um sinal.\n");
            // The status is left at -1, so every caller treats the run as failed and removes its
            // partial file.
            return run;
        }
    }
    p.waitForFinished(-1);
    // A last line without a newline is not a complete line for canReadLine(), so it is collected
    // here.
    const QByteArray rest = p.readAll();
    if (!rest.isEmpty())
        take(rest);
    run.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return run;
}

QString lastLines(const QString &output, int count = 6)
{
    QStringList lines = output.split(u'\n', Qt::SkipEmptyParts);
    if (lines.size() > count)
        lines = lines.mid(lines.size() - count);
    return lines.join(u'\n');
}

// Files the site tool writes in a home take the home's owner when it runs as root, and
// the database file's permissions, so the site's users keep them and nobody else reads them.
// A folder gets the home's owner and group permissions, never any for others.
void matchSite(const QString &path, const QString &home, const QString &model)
{
    struct stat st {};
    if (::stat(QFile::encodeName(model).constData(), &st) == 0)
        ::chmod(QFile::encodeName(path).constData(), st.st_mode & (S_ISDIR(st.st_mode) ? 02770 : 0660));
    if (::geteuid() == 0 && ::stat(QFile::encodeName(home).constData(), &st) == 0)
        (void)::fchownat(AT_FDCWD, QFile::encodeName(path).constData(), st.st_uid, st.st_gid, AT_SYMLINK_NOFOLLOW);
}

void writeRowCounts(const QString &file, const QString &backup, const RowCounts &rows)
{
    // QSaveFile writes the counts whole or not at all, so a failed write never leaves a
    // half-written file.
    QSaveFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
        throw SiteError(QStringLiteral("Não foi possível gravar %1: %2").arg(file, f.errorString()));
    QTextStream out(&f);
    // The first line is a comment naming the backup. Each line after it is a table name, a tab and
    // its row count.
    out << "# Linhas por tabela da cópia " << QFileInfo(backup).fileName() << '\n';
    for (auto it = rows.cbegin(); it != rows.cend(); ++it)
        out << it.key() << '\t' << it.value() << '\n';
    out.flush();
    if (!f.commit())
        throw SiteError(QStringLiteral("Não foi possível gravar %1: %2").arg(file, f.errorString()));
}

RowCounts readRowCounts(const QString &file)
{
    QFile f(file);
    // Without the counts, restoreSite stops here, before it creates anything.
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        throw SiteError(QStringLiteral("Falta o arquivo de contagens %1, gravado junto com a cópia: sem ele a "
                                       "restauração não pode ser conferida.")
                            .arg(file));
    RowCounts rows;
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList parts = line.split(u'\t');
        bool ok = false;
        // Exactly one tab is required: "TABLE\t12" gives 12, while "TABLE 12" or a negative count
        // is rejected.
        const qint64 n = parts.size() == 2 ? parts[1].toLongLong(&ok) : -1;
        if (!ok || n < 0)
            throw SiteError(QStringLiteral("Linha inválida no arquivo de contagens %1: %2").arg(file, line));
        rows.insert(parts[0], n);
    }
    // A file with no tables would let any restored database pass the comparison, so it is refused.
    if (rows.isEmpty())
        throw SiteError(QStringLiteral("O arquivo de contagens %1 não lista nenhuma tabela.").arg(file));
    return rows;
}

// Follows gbak's verbose output (`-v`): the table it is on and the rows it has done, with a
// progress line per table and every 100,000 rows of a long one.
class TableProgress
{
public:
    // gbak's verb for the work ("writing"/"written", "restoring"/"restored") and ours.
    TableProgress(const char *doing, const char *done, const QString &label, Progress progress)
        : m_table(QStringLiteral("%1 data for table (\\S+)").arg(QLatin1String(doing))),
          m_count(QStringLiteral("^gbak:\\s*(\\d+) records %1").arg(QLatin1String(done))), m_label(label),
          m_progress(std::move(progress))
    {
    }

    void operator()(const QString &line)
    {
        // A new table line records that table with 0 rows, so a table gbak copies with no rows is
        // still listed.
        if (const auto m = m_table.match(line); m.hasMatch()) {
            m_current = m.captured(1);
            m_reported = 0;
            rows.insert(m_current, 0);
            say(QStringLiteral("%1 a tabela %2").arg(m_label, m_current));
        } else if (const auto c = m_count.match(line); c.hasMatch() && !m_current.isEmpty()) {
            const qint64 n = c.captured(1).toLongLong();
            rows.insert(m_current, n);
            // A line goes out only at each new multiple of 100000: 200000 is reported, 250000 is
            // not, and a repeated 200000 is not reported twice.
            if (n % 100000 == 0 && n > m_reported) {
                m_reported = n;
                say(QStringLiteral("  %1: %2 linhas").arg(m_current).arg(n));
            }
        }
    }

    // Public, so the caller can read the counts after runTool returns.
    RowCounts rows;

private:
    void say(const QString &text) const
    {
        if (m_progress)
            m_progress(text);
    }

    // m_table matches lines such as "writing data for table X", and m_count matches lines such as
    // "gbak: 20000 records written".
    QRegularExpression m_table, m_count;
    QString m_label;
    Progress m_progress;
    QString m_current;
    qint64 m_reported = 0;
};

// Quotes are doubled inside, so a"b becomes "a""b". A quoted name keeps its exact case in SQL.
QString quotedName(const QString &name) { return u'"' + QString(name).replace(u'"', QLatin1String("\"\"")) + u'"'; }

// Compares every table of the database with the stored counts; returns the differences.
QStringList compareRowCounts(const QString &database, const RowCounts &expected)
{
    db::Connection c;
    c.setDatabase(database);
    c.setCredentials(db::kUser, db::kPassword);
    QStringList differences;
    RowCounts found;
    // A system flag of 0 selects user tables, and a null view BLR leaves out views, matching the
    // tables gbak reports.
    const db::ResultSet tables = c.execute(QStringLiteral(
        "select trim(RDB$RELATION_NAME) from RDB$RELATIONS "
        "where coalesce(RDB$SYSTEM_FLAG, 0) = 0 and RDB$VIEW_BLR is null order by 1"));
    for (const auto &row : tables.rows) {
        const QString table = row[0].toString();
        found.insert(table, c.execute(QStringLiteral("select count(*) from %1").arg(quotedName(table))).rows[0][0].toLongLong());
    }
    // Three kinds of difference are reported: a table that is missing, a different count, and a
    // table the backup did not list.
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        if (!found.contains(it.key()))
            differences << QStringLiteral("%1: tabela ausente (a cópia tinha %2 linhas)").arg(it.key()).arg(it.value());
        else if (found.value(it.key()) != it.value())
            differences << QStringLiteral("%1: %2 linhas, a cópia tinha %3")
                               .arg(it.key())
                               .arg(found.value(it.key()))
                               .arg(it.value());
    }
    for (auto it = found.cbegin(); it != found.cend(); ++it)
        if (!expected.contains(it.key()))
            differences << QStringLiteral("%1: tabela que a cópia não listava").arg(it.key());
    c.close();
    return differences;
}

} // namespace

QString defaultBackupFile(const QString &home, const QDateTime &when)
{
    // Backups go under the home's "copias" folder, with the date and time to the second in the
    // file name.
    return QDir(home).filePath(QStringLiteral("copias/DBTrevandoria-%1.fbk").arg(when.toString(QStringLiteral("yyyyMMdd-HHmmss"))));
}

// For example, x.fbk has its counts in x.fbk.linhas.
QString rowCountsFile(const QString &backupFile) { return backupFile + QStringLiteral(".linhas"); }

BackupResult backupSite(const QString &home, const QString &target, const Progress &progress)
{
    const QString database = databasePath(home);
    if (!QFileInfo::exists(database))
        throw SiteError(QStringLiteral("Não há banco de dados em %1.").arg(database));
    BackupResult result;
    // An empty target means the default name, which is made absolute so the rename and the
    // messages use a full path.
    result.file = QFileInfo(target.isEmpty() ? defaultBackupFile(home) : target).absoluteFilePath();
    const QString counts = rowCountsFile(result.file);
    // Either file already existing stops the backup, so neither the backup nor its counts is ever
    // overwritten.
    if (QFileInfo::exists(result.file) || QFileInfo::exists(counts))
        throw SiteError(QStringLiteral("%1 já existe: a cópia nunca substitui um arquivo.").arg(result.file));
    const QString folder = QFileInfo(result.file).absolutePath();
    if (!QFileInfo::exists(folder)) {
        if (!QDir().mkpath(folder))
            throw SiteError(QStringLiteral("Não foi possível criar a pasta %1.").arg(folder));
        // Only a folder created inside the home gets the home's owner, with the home itself as the
        // model for permissions.
        if (folder.startsWith(QDir(home).absolutePath() + u'/'))
            matchSite(folder, home, home);
    }

    // Written under a working name: a file with the final name is always a whole backup.
    const QString partial = result.file + QStringLiteral(".parcial");
    // A partial file left by an interrupted earlier run would otherwise be in gbak's way.
    QFile::remove(partial);
    TableProgress tables("writing", "written", QStringLiteral("Copiando"), progress);
    const ToolRun run = runTool(
        QStringLiteral("gbak"), {QStringLiteral("-b"), QStringLiteral("-v"), QStringLiteral("-user"), db::kUser, database, partial},
        std::ref(tables));
    result.rows = tables.rows;
    // A run that reports no tables is also treated as a failure, because it would give a counts
    // file with nothing to check.
    if (run.status != 0 || result.rows.isEmpty()) {
        QFile::remove(partial);
        throw SiteError(QStringLiteral("A cópia de %1 falhou:\n%2").arg(database, lastLines(run.output)));
    }
    try {
        // The counts are written before the rename, so a backup under its final name always has
        // its counts beside it.
        writeRowCounts(counts, result.file, result.rows);
    } catch (...) {
        QFile::remove(partial);
        throw;
    }
    // If the rename fails, the counts are removed too, so no counts file is left without its
    // backup.
    if (!QFile::rename(partial, result.file)) {
        QFile::remove(partial);
        QFile::remove(counts);
        throw SiteError(QStringLiteral("Não foi possível dar o nome %1 à cópia.").arg(result.file));
    }
    // The backup and its counts take the database file's permissions.
    matchSite(result.file, home, database);
    matchSite(counts, home, database);
    return result;
}

void restoreSite(const QString &backupFile, const QString &home, const Progress &progress)
{
    const QString database = databasePath(home);
    if (QFileInfo::exists(database))
        throw SiteError(QStringLiteral("Já existe um banco de dados em %1: a restauração nunca substitui um banco.")
                            .arg(database));
    if (!QFileInfo(backupFile).isFile())
        throw SiteError(QStringLiteral("A cópia %1 não existe.").arg(backupFile));
    // The counts are read before anything is created, so a backup without them leaves no folder or
    // file behind.
    const RowCounts expected = readRowCounts(rowCountsFile(backupFile));
    if (!QDir().mkpath(home))
        throw SiteError(QStringLiteral("Não foi possível criar a pasta %1.").arg(home));

    const QString working = database + QStringLiteral(".restaurando");
    QFile::remove(working);
    // Each later failure removes the working file and returns the error for the caller to throw.
    const auto fail = [&](const QString &why) {
        QFile::remove(working);
        return SiteError(why);
    };

    TableProgress tables("restoring", "restored", QStringLiteral("Restaurando"), progress);
    const ToolRun restore = runTool(
        QStringLiteral("gbak"),
        {QStringLiteral("-c"), QStringLiteral("-v"), QStringLiteral("-user"), db::kUser, backupFile, working},
        std::ref(tables));
    if (restore.status != 0)
        throw fail(QStringLiteral("A restauração de %1 falhou:\n%2").arg(backupFile, lastLines(restore.output)));

    if (progress)
        progress(QStringLiteral("Validando o banco restaurado"));
    const ToolRun validate = runTool(QStringLiteral("gfix"),
                                     {QStringLiteral("-v"), QStringLiteral("-full"), QStringLiteral("-user"), db::kUser, working}, {});
    // gfix stays silent on a sound database, so any output counts as errors even when the exit
    // status is 0.
    if (validate.status != 0 || !validate.output.trimmed().isEmpty())
        throw fail(QStringLiteral("A validação do banco restaurado encontrou erros:\n%1").arg(lastLines(validate.output)));

    if (progress)
        progress(QStringLiteral("Conferindo as linhas de cada tabela"));
    QStringList differences;
    try {
        differences = compareRowCounts(working, expected);
    } catch (const db::DbError &e) {
        // Counting opens the working file as a database, so a connection or query error also ends
        // the restore.
        throw fail(QStringLiteral("Não foi possível contar as linhas do banco restaurado: %1").arg(e.message()));
    }
    if (!differences.isEmpty())
        throw fail(QStringLiteral("O banco restaurado não confere com a cópia:\n%1").arg(differences.join(u'\n')));

    // Only a restore that has passed validation and every count check gets the database's name.
    if (!QFile::rename(working, database))
        throw fail(QStringLiteral("Não foi possível dar o nome %1 ao banco restaurado.").arg(database));
    matchSite(database, home, database);
}

} // namespace site
