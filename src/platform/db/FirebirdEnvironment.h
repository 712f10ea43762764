#pragma once

#include <QString>

namespace db {

// The lock folder of a site: inside its home, so that every process of this computer that
// opens the site's database (the program, the site tool, a backup) shares one lock table,
// and only the site's users can write there.
QString siteLockFolder(const QString &home);

// Points the Firebird client at the program's own engine settings (embedded engine in
// SuperClassic mode, so the program and the site tool can share a database file) and at
// the site's lock folder, created when missing: mode 0700, or 02770 with the home's group
// when the home is group-writable; never writable by others. Without a home (or one that
// does not exist yet) a private folder of this user in the temporary folder is used.
// Must run before the first database call. Returns the reason it failed, empty on success.
QString prepareFirebirdEnvironment(const QString &programDir, const QString &home = {});

// The client library shuts its engine down on SIGINT and SIGTERM and leaves the program
// running on a dead connection; after this call it refuses to, so the program's own
// handlers (platform/process/Termination.h) end it.
void keepEngineOnSignals();

// Shuts the engine down; when running as root, gives the lock folder and what the engine
// left in it (the engine hands its files to the firebird user) back to the home's owner,
// so the site's users still open it. Call once every connection is closed.
void releaseFirebirdEnvironment();

} // namespace db
