#include "Clientes.h"

#include "data/Lookups.h"
#include "platform/dataset/Table.h"

namespace registers {

QString cpfAsTyped(const QString &typed) { return typed.trimmed(); }

std::optional<int> guestWithCpf(ds::Query &q, const QString &cpf)
{
    data::FindGuestByTaxNumber(q, cpf);
    if (q.isEmpty() || q.field(QStringLiteral("cnpj")).asString() != cpf)
        return std::nullopt;
    return q.field(QStringLiteral("id")).asInteger();
}

int createGuest(ds::Table &guests, ds::Query &q)
{
    const int id = static_cast<int>(data::NextGeneratorValue(q, QStringLiteral("CLIENTES")));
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

} // namespace registers
