/*
 * Works out where the site's files live and remembers the folder a user chose between starts.
 * resolveHome tries, in order, the given option, TREVANDORIA_HOME, the folder remembered in a
 * per-user config file, and a folder under the XDG data directory, then makes the result absolute.
 * rememberHome writes that config file through QSaveFile and reports failure as a message instead
 * of throwing.
 */
#include "Home.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace site {

QString defaultHome()
{
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return base + QStringLiteral("/trevandoria");
}

QString resolveHome(const QString &option)
{
    QString home = option;
    if (home.isEmpty())
        home = qEnvironmentVariable("TREVANDORIA_HOME");
    if (home.isEmpty())
        home = rememberedHome();
    if (home.isEmpty())
        home = defaultHome();
    // A relative choice is made absolute against the folder the program was started in, once,
    // here.
    return QFileInfo(home).absoluteFilePath();
}

QString databasePath(const QString &home)
{
    return QDir(home).absoluteFilePath(QLatin1String(kDatabaseFileName));
}

QString rememberedHomeFile()
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/trevandoria/home");
}

QString rememberedHome()
{
    QFile f(rememberedHomeFile());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Only a bounded first line is read; anything after its newline is ignored.
    const QString line = QString::fromUtf8(f.readLine(4096)).trimmed();
    // Only a full path: a relative one would change with the folder the program starts in.
    return QFileInfo(line).isAbsolute() ? line : QString();
}

QString rememberHome(const QString &home)
{
    const QString file = rememberedHomeFile();
    if (!QDir().mkpath(QFileInfo(file).absolutePath()))
        return QStringLiteral("Não foi possível criar a pasta %1.").arg(QFileInfo(file).absolutePath());
    // QSaveFile writes to a temporary file and replaces the old one only on commit, so a failed
    // write keeps the previous remembered home.
    QSaveFile f(file);
    if (!f.open(QIODevice::WriteOnly))
        return QStringLiteral("Não foi possível gravar %1: %2").arg(file, f.errorString());
    f.write(QFileInfo(home).absoluteFilePath().toUtf8() + '\n');
    if (!f.commit())
        return QStringLiteral("Não foi possível gravar %1: %2").arg(file, f.errorString());
    return {};
}

} // namespace site
