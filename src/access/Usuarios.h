#pragma once

#include "platform/dataset/Query.h"

// The statements on the user table SORQUIL.
namespace acesso {

// Gives the login query its statement, once.
void SetLoginStatement(ds::Query &q);
// Runs the login statement with the name and password trimmed and in upper case.
// True when a user matched: the query stays open on that row. False: the query is closed.
bool OpenLoginUser(ds::Query &q, const QString &name, const QString &password);

// Every user in name order (the authorisation walks them in that order).
void OpenUsersByName(ds::Query &sorquil);
// Every user, in the database's order (the user list).
void OpenUserList(ds::Query &sorquil);

// The widths of SORQUIL's NOME and SENHA.
inline constexpr int kNameWidth = 15;
inline constexpr int kPasswordWidth = 10;
// What the name and password boxes take: more than the columns hold, so a longer text
// is refused or fails to match, never silently cut to a stored user's.
inline constexpr int kTypedWidth = 40;

// How users are compared and stored: as the login compares them, blanks around cut and
// in upper case.
QString normalisedUserText(const QString &text);

// Why a user cannot be written as typed, in words for the operator; empty when it can:
// a name, a password neither empty nor wider than its column, and no other user (any
// but `id`; 0 for a new one) with the same name. Reads on `q`.
QString CheckUser(ds::Query &q, int id, const QString &name, const QString &password);

// Writes a new user with its name, password and access type; answers its number.
int InsertUser(ds::Query &atualiza, const QString &name, const QString &password, int accessType);
// What a guarded write of a user did: anything but Done wrote nothing.
enum class UserWrite {
    Done,
    LastFullAccess, // it would leave the site without a user with full access
    Gone,           // another terminal deleted the user meanwhile
};
// Saves name, password and access type of user `id`; MASTER becomes "N".
UserWrite SaveUser(ds::Query &atualiza, int id, const QString &name, const QString &password, int accessType);
UserWrite DeleteUser(ds::Query &atualiza, int id);

} // namespace acesso
