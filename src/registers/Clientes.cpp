/*
 * Guest-record helpers over a query and a table the caller supplies: finding a guest by exact CPF,
 * creating an id-only row, and counting or deleting with a reservation guard.
 */
#include "Clientes.h"

#include "data/Lookups.h"
#include "platform/dataset/Table.h"

namespace registers {

QString cpfAsTyped(const QString &typed) { return typed.trimmed(); }

std::optional<int> guestWithCpf(ds::Query &q, const QString &cpf)
{
    data::FindGuestByTaxNumber(q, cpf);
    // Only a row whose cnpj column equals cpf exactly counts, whatever FindGuestByTaxNumber left
    // open; an empty result gives nullopt.
    if (q.isEmpty() || q.field(QStringLiteral("cnpj")).asString() != cpf)
        return std::nullopt;
    return q.field(QStringLiteral("id")).asInteger();
}

int createGuest(ds::Table &guests, ds::Query &q)
{
    const int id = static_cast<int>(data::NextGeneratorValue(q, QStringLiteral("CLIENTES")));
    // Any pending edit or insert on guests is dropped before the new row starts.
    guests.cancel();
    guests.insert();
    guests.setValue(QStringLiteral("ID"), id);
    try {
        guests.post();
    } catch (...) {
        guests.cancel();
        throw;
    }
    return id;
}

int ReservasDoHospede(ds::Query &q, int id)
{
    q.clearSql();
    q.addSql(QStringLiteral("select count(*) as N from RESERVA where CLIENTE = :ID"));
    q.param(QStringLiteral("ID")).setInteger(id);
    q.open();
    const int n = q.field(QStringLiteral("N")).asInteger();
    q.close();
    return n;
}

bool ExcluirHospede(ds::Query &q, int id)
{
    q.clearSql();
    q.addSql(QStringLiteral("delete from CLIENTES where ID = :ID"));
    q.addSql(QStringLiteral("and not exists (select 1 from RESERVA where CLIENTE = :ID)"));
    q.param(QStringLiteral("ID")).setInteger(id);
    q.execSql();
    return q.rowsAffected() == 1;
}

} // namespace registers
