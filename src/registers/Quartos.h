#pragma once

#include <QString>
#include <optional>

namespace data {
class TLogon;
}
namespace ds {
class Query;
} // namespace ds

// Room and category records (QUARTOS, CATEGORIA) for their registers.
namespace registers {

// The room code as stored: the typed number written with four digits ("12" gives
// "0012"); empty when nothing, or no number of at most four digits, was typed.
QString roomCode(const QString &typed);

struct QuartoLido
{
    int id = 0;
    QString codigo;
    QString nome;
    int categoria = 0;
    int bloqueado = 0; // any state the board does not know counts as free
};

// The room whose code is exactly `code`, read now.
std::optional<QuartoLido> roomWithCode(ds::Query &q, const QString &code);

// Every room with its category's name (CATNOME), by code, for the register's list.
void ListRoomsForRegister(ds::Query &q);
// Every category (ID, NOME) by name, for the register's drop-down.
void ListCategories(ds::Query &q);

// What the register wants written: the working copy on screen.
struct QuartoEditado
{
    QString codigo; // already four digits
    QString nome;
    int categoria = 0;
    bool manutencao = false;
};

enum class SalvarQuarto {
    Salvo,
    SemCategoria,      // no category chosen, or it was deleted meanwhile
    Ocupado,           // maintenance asked for a room that is occupied now
    MudouDeSituacao,   // the state read changed before the write: nothing written
    CodigoEmUso,       // another terminal created the code meanwhile
};

// Writes the room, in one transaction with a fresh read of its state: maintenance only
// while it is not occupied, free only while it is in maintenance, and the state left
// alone otherwise. A room that does not exist yet is created. Throws DbError.
SalvarQuarto SalvarQuartoEditado(data::TLogon &dm, const QuartoEditado &room);
QString salvarQuartoMessage(SalvarQuarto result);

// Why the room may not be deleted (occupied, or named by reservations); empty when it may.
QString roomDeleteRefusal(ds::Query &q, int id);
// Deletes the room unless it is occupied or a reservation names it (checked in the same
// statement); false when no row went.
bool ExcluirQuarto(ds::Query &q, int id);

// How many rooms are of the category.
int QuartosDaCategoria(ds::Query &q, int id);
// Deletes the category unless a room uses it (checked in the same statement); false
// when no row went.
bool ExcluirCategoria(ds::Query &q, int id);

} // namespace registers
