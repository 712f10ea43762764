#include "FirebirdEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <ibase.h>
#include <sys/stat.h>
#include <unistd.h>

#ifndef TREV_FIREBIRD_ROOT
#define TREV_FIREBIRD_ROOT ""
#endif

namespace db {

namespace {

// The owner the lock folder's files go back to when a root run ends.
struct LockOwner
{
    QByteArray folder;
    uid_t uid = 0;
    gid_t gid = 0;
};
LockOwner g_lockOwner;

QString chooseFirebirdRoot(const QString &programDir)
{
    // Installed beside the program, else the build tree's own.
    const QStringList candidates = {
        programDir + QStringLiteral("/../share/trevandoria/firebird"),
        programDir + QStringLiteral("/../firebird"),
        QStringLiteral(TREV_FIREBIRD_ROOT),
    };
    for (const QString &c : candidates)
        if (!c.isEmpty() && QFileInfo::exists(c + QStringLiteral("/firebird.conf")))
            return QFileInfo(c).canonicalFilePath();
    return {};
}

void giveTo(const QByteArray &path, uid_t uid, gid_t gid)
{
    // Never through a link someone placed there.
    (void)::fchownat(AT_FDCWD, path.constData(), uid, gid, AT_SYMLINK_NOFOLLOW);
}

void giveFolderBack()
{
    if (::geteuid() != 0 || g_lockOwner.folder.isEmpty())
        return;
    giveTo(g_lockOwner.folder, g_lockOwner.uid, g_lockOwner.gid);
    const QDir dir(QFile::decodeName(g_lockOwner.folder));
    for (const QString &name : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        giveTo(QFile::encodeName(dir.filePath(name)), g_lockOwner.uid, g_lockOwner.gid);
}

// Makes `dir` a folder only `owner` (and with `shared`, the group `group`) may write.
QString prepareLockFolder(const QString &dir, uid_t owner, gid_t group, bool shared)
{
    const QByteArray path = QFile::encodeName(dir);
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0 && ::mkdir(path.constData(), 0700) != 0)
        return QStringLiteral("Não foi possível criar a pasta de travas do Firebird %1: %2")
            .arg(dir, QString::fromLocal8Bit(strerror(errno)));
    if (::lstat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return QStringLiteral("%1 deveria ser a pasta de travas do Firebird, mas não é uma pasta.").arg(dir);
    const bool root = ::geteuid() == 0;
    if (root)
        giveTo(path, owner, group);
    const mode_t wanted = shared ? 02770 : 0700;
    if ((root || st.st_uid == ::geteuid()) && (st.st_mode & 07777) != wanted)
        ::chmod(path.constData(), wanted);
    if (::lstat(path.constData(), &st) != 0)
        return QStringLiteral("A pasta de travas do Firebird %1 sumiu.").arg(dir);
    // In a home shared through a group, whichever member came first made the folder.
    const bool ownerOk = st.st_uid == owner || st.st_uid == ::geteuid() || (shared && st.st_gid == group);
    const bool othersWrite = (st.st_mode & S_IWOTH) != 0;
    const bool foreignGroupWrites = (st.st_mode & S_IWGRP) != 0 && st.st_gid != group;
    if (!ownerOk || othersWrite || foreignGroupWrites)
        return QStringLiteral("A pasta de travas do Firebird %1 pode ser alterada por outros usuários: ela deve "
                              "pertencer ao dono da pasta do site, sem escrita para outros.")
            .arg(dir);
    return {};
}

} // namespace

QString siteLockFolder(const QString &home) { return QDir(home).filePath(QStringLiteral(".firebird-lock")); }

QString prepareFirebirdEnvironment(const QString &programDir, const QString &home)
{
    if (qEnvironmentVariableIsEmpty("FIREBIRD")) {
        const QString root = chooseFirebirdRoot(programDir);
        if (!root.isEmpty())
            qputenv("FIREBIRD", root.toLocal8Bit());
    }

    // An inherited FIREBIRD_LOCK is not kept: every process of a site must use the site's.
    QString dir;
    QString error;
    struct stat st {};
    if (!home.isEmpty() && ::stat(QFile::encodeName(home).constData(), &st) == 0 && S_ISDIR(st.st_mode)) {
        dir = siteLockFolder(home);
        error = prepareLockFolder(dir, st.st_uid, st.st_gid, (st.st_mode & S_IWGRP) != 0);
        g_lockOwner = {QFile::encodeName(dir), st.st_uid, st.st_gid};
        // What an earlier root run left there belongs to the site's users again.
        if (error.isEmpty())
            giveFolderBack();
    } else {
        dir = QDir::tempPath() + QStringLiteral("/trevandoria-firebird-%1").arg(::geteuid());
        error = prepareLockFolder(dir, ::geteuid(), ::getegid(), false);
        g_lockOwner = {};
    }
    qputenv("FIREBIRD_LOCK", QFile::encodeName(dir));
    return error;
}

void keepEngineOnSignals()
{
    ISC_STATUS_ARRAY status;
    fb_shutdown_callback(
        status, [](const int reason, const int, void *) -> int { return reason == fb_shutrsn_signal ? 1 : 0; },
        fb_shut_confirmation, nullptr);
}

void releaseFirebirdEnvironment()
{
    fb_shutdown(0, fb_shutrsn_app_stopped);
    giveFolderBack();
}

} // namespace db
