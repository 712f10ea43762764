#pragma once

#include "platform/db/Decimal.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace data {
class TLogon;
}

// The money rules of a stay: the charge at check-out, the reservation fee and the small
// sums that the reservation form, the check-out and the agreement report share, plus the
// charging and printing settings of the EMPRESA row. Amounts are exact decimals; they
// are rounded only where a rule says so, and shown with "0.00".
namespace stays {

// The rates of the room's category: VALOR for the first day, ADCIONAL for each further one.
// A room without a category, or whose category no longer exists, has rates of 0. An empty
// code takes the first room the database returns. Run on the data module's Quartos and
// Categoria queries.
db::Decimal PesqQuartoValor(data::TLogon &dm, const QString &roomCode);
db::Decimal PesqQuartoAdcional(data::TLogon &dm, const QString &roomCode);
// Both rates from one read of the room and its category, as a charge needs them.
struct CategoryRates
{
    db::Decimal firstDay;
    db::Decimal furtherDay;
};
CategoryRates PesqQuartoTarifas(data::TLogon &dm, const QString &roomCode);

// What a checked-in stay costs at check-out, counted in calendar days (at least one): the
// first day at the first-day rate, each further day at the further-day rate.
struct StayChargeResult
{
    int days = 1;
    int extra = 0;
    db::Decimal minimum;
    db::Decimal excess;
    db::Decimal total;
    QString minimumLine; // 29 + 9 characters, as the check-out screen lists it
    QString excessLine;
    QString estadia;     // the receipt's texts, 25 characters, upper case
    QString excedente;
};

// The charge of a stay from its start date to `end`; only the dates count.
StayChargeResult ComputeStayCharge(const QDate &start, const QDate &end, const db::Decimal &firstDayRate,
                                   const db::Decimal &furtherDayRate);
// The charge of the stay in room `roomCode` if it ended at `now`: the start is the room's
// INICIADATA. A room that cannot be found or has no start date raises
// ui::ConversionError: nothing can be charged.
StayChargeResult StayCharge(data::TLogon &dm, const QString &roomCode, const QDateTime &now);

// Whole days from arrival to departure; 0 when departure comes first or a date is missing.
int NightsBetween(const QDate &arrival, const QDate &departure);
// The fee of a reservation. kind: 0 none, 1 per night, other once per stay; basis: 0 the rate
// is an amount, other a percentage of the daily rate.
db::Decimal StayFee(int kind, int basis, const db::Decimal &rate, int nights, const db::Decimal &dailyRate);
// unit price × quantity (db::multiply).
db::Decimal LineTotal(const db::Decimal &unitPrice, const db::Decimal &quantity);
db::Decimal SumOfThree(const db::Decimal &a, const db::Decimal &b, const db::Decimal &c);
// total − paid, to the cent (halves away from zero).
db::Decimal BalanceDue(const db::Decimal &paid, const db::Decimal &total);
// x when positive, else 0.
db::Decimal AmountDue(const db::Decimal &x);
// −x when negative, else 0.
db::Decimal ChangeDue(const db::Decimal &x);

// The charging and printing settings as the settings screen edits them.
struct ChargeSettings
{
    int opcao = 0;      // report output: 0 preview, 1 printer
    int tipo = 0;       // receipt width: 0 58 mm, 1 80 mm
    QString impressora; // printer name, "Nao Imprimir" or "Visualizar"
};

inline constexpr int kTipoTaxaFixo = 5;   // fee once per stay, what the settings screen stores
inline constexpr int kImpressoraMaxLength = 50;

// Reads the EMPRESA row into the data module's Empresa dataset and returns its settings
// (OPCAO 1 → printer, TIPO 1 → 80 mm, any other value the first choice).
ChargeSettings ReadChargeSettings(data::TLogon &dm);
// Writes the settings on the data module's write query, with the fee kind 5 and the
// tolerance 0 whatever they were. Raises DbError when it fails or changes no row.
void SaveChargeSettings(data::TLogon &dm, const ChargeSettings &settings);

} // namespace stays
