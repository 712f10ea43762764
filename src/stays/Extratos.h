#pragma once

#include "platform/db/Decimal.h"

#include <QStringList>

namespace ds {
class Query;
}

namespace report {
class MemoryTable;
}

// The plain-text statement of a stay, as the agreement report shows it: lines 62
// characters wide (longer only when a number needs more room than its column).
namespace stays {

inline constexpr int kLarguraExtrato = 62;

// The fields of the working table BuildConsumptionStatement fills, in its order.
QStringList ConsumoFields();

// Appends the consumption of a stay: the product lines (ListBillProducts, or the open
// bill's lines, with Data, Nome, Historico, Saida and Valor), then the services
// (ListReservationServices: Data, Nome, Valor) at quantity 1, and their total. Each
// line also goes into `consumo` (ConsumoFields). Nothing is appended when both lists
// are empty. Both queries are read from their first row.
void BuildConsumptionStatement(ds::Query &services, ds::Query &products, report::MemoryTable &consumo,
                               db::Decimal &total, QStringList &lines);

// Appends the payments received (Data, Historico, Credito) and what is still due of
// `total`, or the change when more was paid. With no entries nothing is appended,
// `paid` is 0 and `balance` is `total`.
void BuildPaymentsStatement(ds::Query &payments, QStringList &lines, db::Decimal &paid, db::Decimal &balance,
                            const db::Decimal &total);

} // namespace stays
