/*
 * Reads, adds and deletes a room's consumption lines, and runs the lookups around a bill.
 * VerConsumo gives the data module's Consumo dataset a calculated TOTAL once, then reopens it on
 * one room or on every room. IncluirConsumo inserts through the shared Atualiza query, and
 * IncluirConsumoNaConta wraps that insert in InRoomTransaction behind HoldOpenAccount, so it lands
 * only while the room is still held under the given bill. NumeroDigitado checks a typed quantity
 * or price before it reaches these calls. The list functions fill a query the caller passes in and
 * leave it on its first row.
 */
#include "Consumo.h"
#include "RoomTransaction.h"

#include "ReservaHotel.h"
#include "Cobranca.h"
#include "platform/db/Connection.h"
#include "data/TLogon.h"
#include "platform/db/DbError.h"

#include <QLocale>
#include <stdexcept>

namespace stays {

namespace {
// A dynamic property kept on the dataset object, so later calls see that TOTAL is already there
// and do not add it again.
const char *const kTotalInstalled = "trevConsumoTotal";
} // namespace

std::optional<db::Decimal> NumeroDigitado(const QString &text, int scale)
{
    const QString decimalPoint = QLocale().decimalPoint();
    for (const QChar c : text)
        if ((c == u'.' || c == u',') && decimalPoint != c)
            return std::nullopt;
    const std::optional<db::Decimal> n = db::Decimal::parse(text);
    if (!n)
        return std::nullopt;
    try {
        // A value that changes when rescaled has more decimals than the column keeps: with scale
        // 4, "0,12345" is refused and "0,5" passes. A DbError from the rescaling refuses too.
        if (!(n->rescaled(scale) == *n))
            return std::nullopt;
    } catch (const db::DbError &) {
        return std::nullopt;
    }
    return n;
}

void ConsumoCalcFields(data::TLogon &dm)
{
    if (dm.Consumo.property(kTotalInstalled).toBool())
        return;
    dm.Consumo.setProperty(kTotalInstalled, true);
    dm.Consumo.addCalculatedField(QStringLiteral("TOTAL"), [](const ds::Dataset &d, int row) -> QVariant {
        // Column indexes are looked up on each call; a dataset without VALOR or QUANT gets a null
        // TOTAL.
        const int valor = d.fieldIndex(QStringLiteral("VALOR"));
        const int quant = d.fieldIndex(QStringLiteral("QUANT"));
        if (valor < 0 || quant < 0)
            return {};
        const db::Decimal total =
            LineTotal(d.value(row, valor).value<db::Decimal>(), d.value(row, quant).value<db::Decimal>());
        return QVariant::fromValue(total);
    });
}

void VerConsumo(data::TLogon &dm, const QString &roomCode)
{
    ConsumoCalcFields(dm);
    dm.Consumo.clearSql();
    dm.Consumo.addSql(QStringLiteral("select * from Consumo "));
    // With an empty code no WHERE is added, and every room's lines are listed.
    if (!roomCode.isEmpty()) {
        dm.Consumo.addSql(QStringLiteral(" where Quarto = :quarto"));
        dm.Consumo.param(QStringLiteral("quarto")).setString(roomCode);
    }
    dm.Consumo.open();
    dm.Consumo.first();
}

void IncluirConsumo(data::TLogon &dm, const QString &roomCode, const QString &name, const db::Decimal &quantity,
                    const db::Decimal &unitPrice, const QString &productCode)
{
    bool ok = false;
    // The code is parsed after trimming: " 12 " gives 12, while "12a" or an empty code raises
    // before anything is sent.
    const int codigo = productCode.trimmed().toInt(&ok);
    if (!ok)
        throw db::DbError(QStringLiteral("'%1' não é um código de produto válido.").arg(productCode));

    ds::Query &q = dm.Atualiza;
    q.clearSql();
    q.addSql(QStringLiteral("INSERT INTO CONSUMO"));
    q.addSql(QStringLiteral("  (ID, QUARTO, CODIGO, QUANT, VALOR, NOME)"));
    q.addSql(QStringLiteral("VALUES"));
    // The ID comes from the database generator CONSUMO, which is advanced by one for each insert.
    q.addSql(QStringLiteral("  (GEN_ID(CONSUMO,1), :QUARTO, :CODIGO, :QUANT, :VALOR, :NOME)"));
    q.param(QStringLiteral("QUARTO")).setString(roomCode);
    q.param(QStringLiteral("CODIGO")).setInteger(codigo);
    q.param(QStringLiteral("QUANT")).setDecimal(quantity);
    q.param(QStringLiteral("VALOR")).setDecimal(unitPrice);
    // Product names may be longer than the line keeps.
    q.param(QStringLiteral("NOME")).setString(name.left(kNomeConsumoLength));
    q.execSql();
}

bool IncluirConsumoNaConta(data::TLogon &dm, const QString &roomCode, int billNumber, const QString &name,
                           const db::Decimal &quantity, const db::Decimal &unitPrice, const QString &productCode)
{
    // A terminal that waited for the room's row (another line, or the closing) starts over
    // and then sees what the other one saved.
    struct Added
    {
        bool added = false;
        bool ok() const { return added; }
    };
    return InRoomTransaction(dm.Atualiza, [&]() -> Added {
               // Without the room row held under billNumber, nothing is inserted and the default
               // Added returns false.
               if (!HoldOpenAccount(dm.Atualiza, roomCode, billNumber))
                   return {};
               IncluirConsumo(dm, roomCode, name, quantity, unitPrice, productCode);
               return {true};
           })
        .added;
}

void limpaConsumo(data::TLogon &dm, const QString &roomCode)
{
    ds::Query &q = dm.Atualiza;
    q.clearSql();
    // Deletes by room only, whatever bill the lines were added under.
    q.addSql(QStringLiteral("Delete from CONSUMO "));
    q.addSql(QStringLiteral("  where quarto = :quarto"));
    q.param(QStringLiteral("quarto")).setString(roomCode);
    q.execSql();
}

void DeleteConsumptionLine(ds::Query &q, int lineId)
{
    q.clearSql();
    q.addSql(QStringLiteral("delete from CONSUMO where ID = :ID"));
    q.param(QStringLiteral("ID")).setInteger(lineId);
    q.execSql();
}

void ListReservationServices(ds::Query &q, int reservationId)
{
    q.clearSql();
    q.addSql(QStringLiteral("select * from SERVICOS where RESERVA = :RESERVA"));
    q.param(QStringLiteral("RESERVA")).setInteger(reservationId);
    q.open();
    q.first();
}

void ListBillProducts(ds::Query &q, int billNumber)
{
    q.clearSql();
    q.addSql(QStringLiteral("select estfic.*, produtos.nome"));
    q.addSql(QStringLiteral("from ESTFIC"));
    // A left join keeps the movements whose product no longer exists, with a null name. The
    // RESERVA parameter carries the bill number that is matched against nfiscal.
    q.addSql(QStringLiteral("left join produtos on estfic.codigo = produtos.codigo"));
    q.addSql(QStringLiteral("where estfic.nfiscal = :RESERVA"));
    q.param(QStringLiteral("RESERVA")).setInteger(billNumber);
    q.open();
    q.first();
}

void ListOpenBillLines(ds::Query &q, const QString &roomCode, int billNumber)
{
    q.clearSql();
    q.addSql(QStringLiteral("select cast(null as date) as DATA, c.NOME, cast(null as varchar(50)) as HISTORICO,"));
    q.addSql(QStringLiteral("c.QUANT as SAIDA, c.VALOR, c.CODIGO"));
    q.addSql(QStringLiteral("from CONSUMO c"));
    q.addSql(QStringLiteral("join QUARTOS r on r.CODIGO = c.QUARTO"));
    q.addSql(QStringLiteral("where c.QUARTO = :QUARTO and r.NOTA = :NOTA and r.BLOQUEADO = :OCUPADO"));
    // Ordered by ID, so lines come back in the order the generator numbered them.
    q.addSql(QStringLiteral("order by c.ID"));
    q.param(QStringLiteral("QUARTO")).setString(roomCode);
    q.param(QStringLiteral("NOTA")).setInteger(billNumber);
    q.param(QStringLiteral("OCUPADO")).setInteger(Ocupado);
    q.open();
    q.first();
}

} // namespace stays
