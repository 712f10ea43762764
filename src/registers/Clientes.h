#pragma once

#include <QString>
#include <optional>

namespace ds {
class Query;
class Table;
} // namespace ds

// Guest records (CLIENTES) for the register and the screens that pick a guest.
namespace registers {

// The CPF as it is compared and stored: as typed, without the blanks around it.
// Never rewritten as a number, so leading zeros and punctuation survive.
QString cpfAsTyped(const QString &typed);

// The guest whose CPF is exactly `cpf`, if any.
std::optional<int> guestWithCpf(ds::Query &q, const QString &cpf);

// A new guest holding only its id from the CLIENTES generator, written at once and
// left current on `guests`. Returns the id; throws DbError.
int createGuest(ds::Table &guests, ds::Query &q);

// How many reservations name the guest.
int ReservasDoHospede(ds::Query &q, int id);
// Deletes the guest unless a reservation names it (checked in the same statement);
// false when no row went: named by a reservation, or already gone.
bool ExcluirHospede(ds::Query &q, int id);

} // namespace registers
