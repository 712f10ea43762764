/*
 * Reads and writes the site's two-line network settings file in the home folder, and checks typed
 * server addresses. The file is found by name in any case, so reading and writing use the same
 * existing file. A missing file reads as default settings. The address checkers return the
 * canonical text, or nothing when the input is refused.
 */
#include "NetworkSettings.h"

#include "site/Home.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>

namespace data {

QString findNetworkSettingsFile(const QString &home)
{
    const QDir dir(home);
    const QStringList entries = dir.entryList(QDir::Files);
    // Takes the first entry whose name matches kNetworkSettingsFileName in any case. Empty when
    // there is none or the folder cannot be listed.
    for (const QString &name : entries)
        if (name.compare(QLatin1String(site::kNetworkSettingsFileName), Qt::CaseInsensitive) == 0)
            return dir.filePath(name);
    return {};
}

NetworkSettings readNetworkSettings(const QString &home, QString *error)
{
    NetworkSettings s;
    const QString path = findNetworkSettingsFile(home);
    if (path.isEmpty())
        return s;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        if (error)
            *error = f.errorString();
        return s;
    }
    QTextStream in(&f);
    s.serverAddress = in.readLine().trimmed();
    // Only a second line of exactly "1" marks the server computer; a missing line reads as false.
    s.serverComputer = in.readLine().trimmed() == QLatin1String("1");
    return s;
}

QString writeNetworkSettings(const QString &home, const NetworkSettings &settings)
{
    if (!QDir().mkpath(home))
        return QStringLiteral("Não foi possível criar a pasta de configuração %1.").arg(home);
    const QString existing = findNetworkSettingsFile(home);
    const QString path = existing.isEmpty() ? QDir(home).filePath(QLatin1String(site::kNetworkSettingsFileName)) : existing;
    // QSaveFile writes aside and replaces the file only at commit, so a failed write leaves the
    // old settings in place.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
        return f.errorString();
    QTextStream out(&f);
    out << settings.serverAddress << '\n' << (settings.serverComputer ? "1" : "0") << '\n';
    out.flush();
    if (!f.commit())
        return f.errorString();
    return {};
}

std::optional<QString> checkedServerAddress(const QString &address)
{
    const QStringList parts = address.trimmed().split(u'.');
    if (parts.size() != 4)
        return std::nullopt;
    QStringList numbers;
    for (const QString &part : parts) {
        if (part.isEmpty())
            return std::nullopt;
        int n = 0;
        for (const QChar c : part) {
            if (c < u'0' || c > u'9')
                return std::nullopt;
            n = n * 10 + (c.unicode() - u'0');
            if (n > 255) // leading zeros are fine, a large value is not
                return std::nullopt;
        }
        numbers << QString::number(n);
    }
    return numbers.join(u'.');
}

std::optional<QString> checkedServerEndpoint(const QString &endpoint)
{
    const QString text = endpoint.trimmed();
    const qsizetype slash = text.indexOf(u'/');
    if (slash < 0)
        return checkedServerAddress(text);
    const std::optional<QString> address = checkedServerAddress(text.left(slash));
    bool ok = false;
    const int port = text.mid(slash + 1).toInt(&ok);
    if (!address || !ok || port < 1 || port > 65535 || !text.mid(slash + 1).at(0).isDigit())
        return std::nullopt;
    return *address + u'/' + QString::number(port);
}

} // namespace data
