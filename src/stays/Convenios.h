#pragma once

namespace ds {
class Query;
}

// The agreements register's statements (TIPORESERVA). Errors raise DbError.
namespace stays {

inline constexpr int kNomeConvenioLength = 40;   // TIPORESERVA.NOME
inline constexpr int kContatoConvenioLength = 40; // CONTATO
inline constexpr int kFoneConvenioLength = 20;    // FONE
inline constexpr int kObsConvenioLength = 2000;   // OBS

// Every agreement, as the database returns them.
void ListarConvenios(ds::Query &q);
// How many reservations name agreement `id`.
int ReservasDoConvenio(ds::Query &q, int id);
// Deletes agreement `id` unless a reservation names it, in one statement: its report
// and the reservation form would lose the name. False, nothing deleted, when one does
// or the row is already gone.
bool ExcluirConvenio(ds::Query &q, int id);

} // namespace stays
