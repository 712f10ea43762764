#pragma once

#include <QString>
#include <optional>

namespace data {

// The network settings file of a site's home ("SetupRede.ini", name matched without
// regard to case). Its presence marks a network installation.
struct NetworkSettings
{
    QString serverAddress;       // line 1, blanks removed
    bool serverComputer = false; // line 2: "1" the server computer, anything else a terminal
};

// The file's path in the home, whatever the case of its name; empty when there is none.
QString findNetworkSettingsFile(const QString &home);
// Reads the file; an absent or unreadable file reads as empty settings, and `error`
// (when given) receives the reason a file that exists could not be read.
NetworkSettings readNetworkSettings(const QString &home, QString *error = nullptr);
// Writes both lines anew, each ended by a line break, creating the folder when
// missing and replacing a file of any case. Returns the error text, empty on success.
QString writeNetworkSettings(const QString &home, const NetworkSettings &settings);

// What start-up and the network setup screen take as a server address: a dotted IPv4
// address, four parts 0-255 (leading zeros allowed), blanks around ignored. Answers it
// normalised ("010.0.0.1" is "10.0.0.1"); nullopt for anything else.
std::optional<QString> checkedServerAddress(const QString &address);
// What start-up takes from the settings file: such an address, optionally followed by
// "/PORT" (1-65535) for a server that listens on another port than 3050, as Firebird
// writes it ("10.0.0.1/3051"). The setup screen writes addresses only.
std::optional<QString> checkedServerEndpoint(const QString &endpoint);

} // namespace data
