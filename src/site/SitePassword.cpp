/*
 * Manages the site password kept in the home's file. connectionPassword falls back to the fixed
 * password when the file is missing, so a site with no file still connects. changeSitePassword
 * checks the new password and the server form, writes the password beside the real file with the
 * home's owner and group, changes SYSDBA on the server using the current password, and only then
 * renames the file into place.
 */
#include "SitePassword.h"

#include "Home.h"
#include "SiteCreator.h"
#include "platform/db/Connection.h"
#include "platform/db/Credentials.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <sys/stat.h>
#include <unistd.h>

namespace site {

QString sitePasswordFile(const QString &home) { return QDir(home).filePath(QString::fromLatin1(kSitePasswordFileName)); }

QString connectionPassword(const QString &home)
{
    QFile f(sitePasswordFile(home));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return db::kPassword;
    // Only the first line counts, without surrounding whitespace.
    const QString line = QString::fromUtf8(f.readLine()).trimmed();
    return line.isEmpty() ? db::kPassword : line;
}

QString checkSitePassword(const QString &password)
{
    // Restricting the password to ASCII letters and digits is what lets changeSitePassword splice
    // it into ALTER USER unquoted.
    static const QRegularExpression allowed(QStringLiteral("^[A-Za-z0-9]{8,32}$"));
    if (!allowed.match(password).hasMatch())
        return QStringLiteral("A senha do site deve ter de 8 a 32 letras (sem acento) ou algarismos.");
    return {};
}

QString newSitePassword()
{
    // The alphabet has 57 characters (24 upper-case, 25 lower-case, 8 digits); `sizeof digits - 1`
    // leaves out the terminating zero. Twenty-four of them always pass checkSitePassword.
    static const char digits[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
    QString p;
    for (int i = 0; i < 24; ++i)
        p += QLatin1Char(digits[QRandomGenerator::system()->bounded(int(sizeof digits - 1))]);
    return p;
}

void changeSitePassword(const QString &home, const QString &server, const QString &newPassword)
{
    if (const QString why = checkSitePassword(newPassword); !why.isEmpty())
        throw SiteError(why);
    if (server.trimmed().isEmpty() || server.contains(u':'))
        throw SiteError(QStringLiteral("Informe o servidor como ENDEREÇO ou ENDEREÇO/PORTA (ex.: 192.168.0.10)."));
    const QFileInfo homeInfo(home);
    if (!homeInfo.isDir())
        throw SiteError(QStringLiteral("A pasta do site %1 não existe.").arg(home));

    const QString target = sitePasswordFile(home);
    const QString aside = target + QStringLiteral(".nova");
    QFile f(aside);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        throw SiteError(QStringLiteral("Não foi possível gravar %1: %2").arg(aside, f.errorString()));
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    f.write(newPassword.toUtf8() + '\n');
    f.close();
    const QByteArray asideName = QFile::encodeName(aside);
    // The site's users read it through the home's group, whoever runs the tool.
    if (::chown(asideName.constData(), homeInfo.ownerId(), homeInfo.groupId()) != 0 && geteuid() == 0) {
        QFile::remove(aside);
        throw SiteError(QStringLiteral("Não foi possível dar %1 ao dono da pasta do site.").arg(aside));
    }
    ::chmod(asideName.constData(), 0640);

    try {
        db::Connection c;
        c.setDatabase(server.trimmed() + u':' + databasePath(home));
        // The current password is used, which is the fixed one on a site without the file, so the
        // first change works.
        c.setCredentials(db::kUser, connectionPassword(home));
        c.open();
        // ALTER USER takes no parameters: the password is letters and digits only (checked above).
        c.executeScript(QStringLiteral("alter user SYSDBA password '%1'").arg(newPassword));
    } catch (const db::DbError &e) {
        // The aside file is removed so the file stays as it was when the server refused the
        // change.
        QFile::remove(aside);
        throw SiteError(QStringLiteral("O servidor não aceitou a troca da senha: %1").arg(e.operatorMessage()));
    }
    // The server already holds the new password at this point, so a failed rename leaves the
    // operator to move the aside file by hand.
    if (::rename(asideName.constData(), QFile::encodeName(target).constData()) != 0)
        throw SiteError(QStringLiteral("A senha foi trocada no servidor e está em %1, mas não pôde ir para %2: "
                                       "renomeie o arquivo à mão.")
                            .arg(aside, target));
}

} // namespace site
