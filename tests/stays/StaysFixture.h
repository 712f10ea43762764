#pragma once

// The stay screens' site: the data module on a demo site, and rooms occupied as a
// check-in leaves them.

#include "stays/ReservaHotel.h"
#include "support/ModuleTest.h"

namespace test {

class StaysTest : public ModuleTest
{
protected:
    // The room as a check-in leaves it: occupied under the bill, the stay begun on `start`.
    void occupy(const QString &room, int bill, const QDate &start = QDate::currentDate())
    {
        sql(QStringLiteral("update QUARTOS set BLOQUEADO = :B, NOTA = :N, INICIADATA = :D, INICIAHORA = '14:00' "
                           "where CODIGO = :C"),
            {{QStringLiteral("B"), db::BoundValue::integer(stays::Ocupado)},
             {QStringLiteral("N"), db::BoundValue::integer(bill)},
             {QStringLiteral("D"), db::BoundValue::date(start)},
             {QStringLiteral("C"), db::BoundValue::string(room)}});
    }
};

} // namespace test
