#pragma once

#include <QDateTime>
#include <QMap>
#include <QString>
#include <functional>

namespace site {

// Rows per table of a backup, as gbak wrote them (one snapshot of the database).
using RowCounts = QMap<QString, qint64>;

struct BackupResult
{
    QString file;
    RowCounts rows;
};

// "<home>/copias/DBTrevandoria-AAAAMMDD-HHMMSS.fbk".
QString defaultBackupFile(const QString &home, const QDateTime &when = QDateTime::currentDateTime());
// The row counts stored beside a backup file.
QString rowCountsFile(const QString &backupFile);

// Backs the site's database up with gbak (the embedded engine of this process's
// environment, so it runs while the program has the database open) into `target`
// (empty: defaultBackupFile), with the row counts beside it. Never overwrites a file;
// a failed backup leaves nothing behind. Throws SiteError.
BackupResult backupSite(const QString &home, const QString &target,
                        const std::function<void(const QString &)> &progress = {});

// Restores a backup into a home that has no database: gbak into a working file, full
// validation, every table's rows compared with the counts stored with the backup, and
// only then the file gets the database's name. Throws SiteError; nothing is left behind.
void restoreSite(const QString &backupFile, const QString &home,
                 const std::function<void(const QString &)> &progress = {});

} // namespace site
