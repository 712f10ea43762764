#pragma once

#include <QString>

// The site password: the server's SYSDBA password of a network site, replacing the fixed
// one of the connection settings. The site tool sets it on the server computer and keeps it
// in <home>/SenhaSite.ini (owner and the home's group may read it, nobody else); every
// terminal whose home holds the file connects with it. Without the file the fixed password
// is used, so a site set up before keeps starting.
namespace site {

inline constexpr const char *kSitePasswordFileName = "SenhaSite.ini";

QString sitePasswordFile(const QString &home);
// The password the program's connection uses: the file's first line, or the fixed one
// when there is no file (or it is empty or unreadable).
QString connectionPassword(const QString &home);

// Letters and digits only, 8 to 32 of them: it travels inside an ALTER USER statement,
// which takes no parameters. Empty when usable, else the reason.
QString checkSitePassword(const QString &password);
// A new random password of 24 letters and digits.
QString newSitePassword();

// Changes SYSDBA's password on the server `server` ("ADDR" or "ADDR/PORT"), attached to the
// site's database with the current password, and keeps the new one in the home's file
// (mode 0640, the home's owner and group). The file is written aside first and put in place
// only once the server took the password, so a failure leaves the site as it was. Throws
// SiteError.
void changeSitePassword(const QString &home, const QString &server, const QString &newPassword);

} // namespace site
