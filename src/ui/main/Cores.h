#pragma once

namespace db {
class Connection;
}

namespace ui {

// The appearance colours kept in the company row.

inline constexpr int kCorPadrao = 9726208; // "Azul Petróleo"
inline constexpr int kAccentCount = 5;

struct CoresSalvas
{
    int cor = kCorPadrao; // CORTITULO
    int destaque = 0;     // CORMENU, an accent index
};

// The stored colour and accent, each falling back to its default when blank, not a
// whole number, out of range, or when the company row is missing. Throws DbError.
CoresSalvas LerCores(db::Connection &connection);

// Stores the colours in one transaction. Refused with DbError when another
// transaction is open on the connection, and when no company row was changed.
void SalvarCores(db::Connection &connection, int borda, int fundo, int titulo, int destaque);

} // namespace ui
