/*
 * Runs the agreement register's three statements on a caller's query: list every TIPORESERVA row,
 * count the reservations that name one agreement, and delete one agreement guarded by that same
 * reference. Each call replaces the query's SQL first.
 */
#include "Convenios.h"

#include "platform/dataset/Query.h"

namespace stays {

void ListarConvenios(ds::Query &q)
{
    q.close();
    q.clearSql();
    q.addSql(QStringLiteral("select * from tiporeserva"));
    q.open();
    q.first();
}

int ReservasDoConvenio(ds::Query &q, int id)
{
    q.close();
    q.clearSql();
    q.addSql(QStringLiteral("select count(*) as N from RESERVA where CONVENIO = :ID"));
    q.param(QStringLiteral("ID")).setInteger(id);
    q.open();
    const int n = q.field(QStringLiteral("N")).asInteger();
    q.close();
    return n;
}

bool ExcluirConvenio(ds::Query &q, int id)
{
    q.close();
    q.clearSql();
    q.addSql(QStringLiteral("delete from TIPORESERVA where ID = :ID"));
    // Both uses of :ID take the one parameter bound below, so the check and the delete are a
    // single statement rather than a count followed by a delete.
    q.addSql(QStringLiteral("and not exists (select 1 from RESERVA where CONVENIO = :ID)"));
    q.param(QStringLiteral("ID")).setInteger(id);
    q.execSql();
    // Zero rows covers both a referenced agreement and an ID with no row.
    return q.rowsAffected() == 1;
}

} // namespace stays
