#pragma once

#include <QStringList>

namespace db {
class Connection;
}

namespace site {

// Splits an isql script into its statements: ";" ends one, "SET TERM x ;" changes
// the terminator (for triggers), "--" comments and blank lines are dropped.
QStringList splitScript(const QString &script);

// The schema scripts kept with the program, in the order they run.
QStringList schemaStatements();

// Brings a site made by an older version up to date: each script after the first
// tables whose objects are not all in the database is run again, skipping the objects
// already there, so a step cut short finishes at the next start. Several terminals may
// start at once: an object another one made meanwhile is taken as made. Throws DbError.
// Returns the scripts it ran.
QStringList upgradeSchema(db::Connection &conn);

} // namespace site
