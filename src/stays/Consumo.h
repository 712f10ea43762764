#pragma once

#include "platform/db/Decimal.h"

#include <QString>
#include <optional>

namespace data {
class TLogon;
}

namespace ds {
class Query;
}

// Consumption lines (CONSUMO): what a guest took during a stay, kept by room until the
// room's account is closed. Price and name are copied when a line is added. Errors of
// the statements raise DbError.
namespace stays {

inline constexpr int kNomeConsumoLength = 35; // CONSUMO.NOME
inline constexpr int kEscalaConsumo = 4;      // decimals of CONSUMO.QUANT and VALOR

// A number as typed in the computer's format (on a Brazilian system "0,5"; the other
// separator is refused), when a column with `scale` decimals holds it exactly.
std::optional<db::Decimal> NumeroDigitado(const QString &text, int scale = kEscalaConsumo);

// Reopens the data module's Consumo dataset on the room's lines; every room's when the
// code is empty. Each row carries TOTAL = VALOR × QUANT.
void VerConsumo(data::TLogon &dm, const QString &roomCode);
// Gives the Consumo dataset its TOTAL column (once).
void ConsumoCalcFields(data::TLogon &dm);
// Adds one line on the data module's write query. The name keeps its first 35 characters;
// a product code that is not an integer raises DbError.
void IncluirConsumo(data::TLogon &dm, const QString &roomCode, const QString &name, const db::Decimal &quantity,
                    const db::Decimal &unitPrice, const QString &productCode);
// Adds the line only while the room is still occupied under bill `billNumber`, checked in
// the same transaction that inserts it, so a line can never reach the next guest's bill.
// False when the room's account was closed (nothing added).
bool IncluirConsumoNaConta(data::TLogon &dm, const QString &roomCode, int billNumber, const QString &name,
                           const db::Decimal &quantity, const db::Decimal &unitPrice, const QString &productCode);
// Deletes every line of the room.
void limpaConsumo(data::TLogon &dm, const QString &roomCode);

void DeleteConsumptionLine(ds::Query &q, int lineId);
// The services charged to a reservation (SERVICOS).
void ListReservationServices(ds::Query &q, int reservationId);
// The stock movements of a bill with the product names.
void ListBillProducts(ds::Query &q, int billNumber);

// The open bill of a stay still in its room, shaped as ListBillProducts' rows (DATA null,
// NOME, HISTORICO null, SAIDA the quantity, VALOR): the room's consumption lines while the
// room is occupied under bill `billNumber`; none otherwise (another stay's bill, or closed).
void ListOpenBillLines(ds::Query &q, const QString &roomCode, int billNumber);

} // namespace stays
