#pragma once

// What must hold on a site whatever happened to it, read through one connection.

#include "data/TLogon.h"

#include <QMap>
#include <QStringList>

namespace test {

// Every acknowledged consumption line, "bill product quantity", as the workers print it.
using Acks = QStringList;

// The problems found, in words; empty when the site adds up:
// - every closed stay has exactly one check-out entry (FINANCEIRO with NOTA = its bill and
//   no RESERVA), and its stock lines are exactly the consumption acknowledged on its bill;
//   a stay still open has exactly those lines in its room's consumption;
// - no room is occupied without its unfinished checked-in reservation, and no checked-in
//   reservation lacks its occupied room;
// - each cash session's report total equals the sum of its ledger entries;
// - each product's stock equals its ledger lines, entries minus exits.
QStringList SiteInconsistencies(data::TLogon &dm, const Acks &acks);

// A stay's state: "aberta" (nothing of the closing written), "fechada" (all of it), or
// "meio fechada: ..." with what disagrees. `lines`: the consumption lines it had open.
QString StayState(data::TLogon &dm, const QString &room, int bill, int lines);

// Puts a room back to free, its stay (if any) finished and its consumption gone.
void ResetRoom(data::TLogon &dm, const QString &room);

// Checks a stay in on `room` through the record operations and adds `lines` consumption
// lines of product 1; the reservation number, which is the room's bill.
int OpenStay(data::TLogon &dm, const QString &room, int lines);

} // namespace test
