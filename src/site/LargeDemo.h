#pragma once

#include <QDate>
#include <QString>
#include <functional>

namespace db {
class Connection;
}

namespace site {

// The size of a busy hotel's site; `scaled` keeps the proportions for fewer rooms.
struct LargeSize
{
    int rooms = 500;
    int categories = 20;
    int years = 10;
    int guests = 20000;
    int products = 5000;
    QDate today = QDate::currentDate();

    static LargeSize scaled(int rooms);
};

// Ten years of a hotel's life up to `today`, written as the program would have left it:
// every finished stay with its sale lines (ESTFIC under the bill = the reservation) and
// its one check-out entry (FINANCEIRO: NOTA = the bill, VALOR = charge + sales − payments
// on account), payments on account stamped with the day's cash, one cash session a day
// (today's open), product stock equal to its ledger, rooms occupied exactly where a stay
// is checked in, and no two unfinished stays of a room sharing a night. Bulk parameterised
// inserts in a few transactions; the generators end past every number used.
void insertLargeDemo(db::Connection &conn, const LargeSize &size,
                     const std::function<void(const QString &)> &progress = {});

} // namespace site
