/*
 * Prices stays, works out the small money sums and reads and writes the EMPRESA settings.
 * openCategoryOfRoom leaves the room's row on the Quartos query and its category on Categoria, and
 * the Pesq functions read the rates from there. ComputeStayCharge turns two dates and two rates
 * into the amounts and the fixed-width texts that the check-out screen and the receipt show.
 * BalanceDue, AmountDue and ChangeDue split total − paid into an amount to pay and the change due.
 * SaveChargeSettings writes through the shared Atualiza query after clearing it.
 */
#include "Cobranca.h"

#include "data/Lookups.h"
#include "data/TLogon.h"
#include "platform/db/DbError.h"
#include "ui/common/Biblioteca.h"

#include <limits>
#include <stdexcept>

namespace stays {

namespace {

// The category row of the room, open on the Categoria query (empty when there is none).
void openCategoryOfRoom(data::TLogon &dm, const QString &roomCode)
{
    dm.Quartos.clearSql();
    dm.Quartos.addSql(QStringLiteral("select * from quartos "));
    if (!roomCode.isEmpty()) {
        dm.Quartos.addSql(QStringLiteral(" where codigo = :codigo1"));
        dm.Quartos.param(QStringLiteral("codigo1")).setString(roomCode);
    }
    dm.Quartos.open();
    // When no room is found, category 0 is looked up; if no category has that ID, Categoria is
    // left empty and the rates are 0.
    const int categoria = dm.Quartos.isEmpty() ? 0 : dm.Quartos.field(QStringLiteral("CATEGORIA")).asInteger();

    dm.Categoria.clearSql();
    dm.Categoria.addSql(QStringLiteral("select * from categoria"));
    dm.Categoria.addSql(QStringLiteral(" where ID = :codigo2"));
    dm.Categoria.param(QStringLiteral("codigo2")).setInteger(categoria);
    dm.Categoria.open();
}

db::Decimal categoryRate(data::TLogon &dm, const QString &roomCode, const QString &column)
{
    openCategoryOfRoom(dm, roomCode);
    return dm.Categoria.isEmpty() ? db::Decimal() : dm.Categoria.field(column).asMoney();
}

// The aligning helpers take doubles, so amounts become doubles only for display.
double shown(const db::Decimal &v) { return v.toDouble(); }

// Receipt texts are upper-cased letter by letter a to z only: "diÁria" keeps its accent.
QString upperAscii(QString text)
{
    for (QChar &c : text)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 'a' + 'A');
    return text;
}

// Written as 0 − v so that negation stays in Decimal arithmetic.
db::Decimal negated(const db::Decimal &v) { return db::Decimal() - v; }

} // namespace

db::Decimal PesqQuartoValor(data::TLogon &dm, const QString &roomCode)
{
    return categoryRate(dm, roomCode, QStringLiteral("Valor"));
}

CategoryRates PesqQuartoTarifas(data::TLogon &dm, const QString &roomCode)
{
    // Both rates come from one read of the room and its category, instead of two separate reads
    // through categoryRate.
    openCategoryOfRoom(dm, roomCode);
    if (dm.Categoria.isEmpty())
        return {};
    return {dm.Categoria.field(QStringLiteral("Valor")).asMoney(), dm.Categoria.field(QStringLiteral("Adcional")).asMoney()};
}

db::Decimal PesqQuartoAdcional(data::TLogon &dm, const QString &roomCode)
{
    return categoryRate(dm, roomCode, QStringLiteral("Adcional"));
}

StayChargeResult ComputeStayCharge(const QDate &start, const QDate &end, const db::Decimal &firstDayRate,
                                   const db::Decimal &furtherDayRate)
{
    StayChargeResult r;
    // abs makes the order of the dates irrelevant, and max makes a same-day stay one day. The 10th
    // to the 13th gives 3 days and 2 extra; equal dates give 1 day and 0 extra.
    r.days = std::max<qint64>(1, std::abs(start.daysTo(end)));
    r.extra = r.days - 1;
    r.minimum = firstDayRate;
    // With rates 100 and 80 over 3 days, minimum is 100, excess is 160 and total is 260.
    r.excess = LineTotal(furtherDayRate, db::Decimal::fromInt(r.extra));
    r.total = r.minimum + r.excess;

    const QString extraText = ui::formatNumber(QStringLiteral("00"), r.extra);
    r.minimumLine = ui::AlinharEsquerda(QStringLiteral("Diaria minima (1 diaria)"), 29)
                    + ui::AlinharDireita(QStringLiteral("0.00"), 9, shown(r.minimum));
    // A zero excess, from no extra days or a further-day rate of 0, takes the fixed "0 diaria
    // adicional" text with an amount of 0.
    if (db::Decimal() < r.excess)
        r.excessLine = ui::AlinharEsquerda(QStringLiteral("Excedente (") + extraText + QStringLiteral(" diaria(s) adicionais)"), 29)
                       + ui::AlinharDireita(QStringLiteral("0.00"), 9, shown(r.excess));
    else
        r.excessLine = ui::AlinharEsquerda(QStringLiteral("Excedente (0 diaria adicional)"), 29)
                       + ui::AlinharDireita(QStringLiteral("0.00"), 9, 0);
    r.estadia = upperAscii(ui::AlinharEsquerda(QStringLiteral("Diaria minima 1 Diaria"), 25));
    r.excedente = upperAscii(ui::AlinharEsquerda(QStringLiteral("Excedente (") + extraText + QStringLiteral(" diÁria(s) )"), 25));
    return r;
}

StayChargeResult StayCharge(data::TLogon &dm, const QString &roomCode, const QDateTime &now)
{
    // The start date is read on Pesquisa2, so the Quartos and Categoria queries are left on the
    // room by PesqQuartoTarifas alone.
    data::FindRoomByCode(dm.Pesquisa2, roomCode);
    const QDate start = dm.Pesquisa2.isEmpty() ? QDate() : dm.Pesquisa2.field(QStringLiteral("INICIADATA")).asDate();
    if (!start.isValid())
        throw ui::ConversionError(QStringLiteral("O quarto %1 não tem data de início da estadia.").arg(roomCode));
    const CategoryRates rates = PesqQuartoTarifas(dm, roomCode);
    return ComputeStayCharge(start, now.date(), rates.firstDay, rates.furtherDay);
}

int NightsBetween(const QDate &arrival, const QDate &departure)
{
    if (!arrival.isValid() || !departure.isValid())
        return 0;
    // The 10th to the 13th gives 3; a departure before the arrival is clamped to 0.
    return static_cast<int>(std::max<qint64>(0, arrival.daysTo(departure)));
}

db::Decimal StayFee(int kind, int basis, const db::Decimal &rate, int nights, const db::Decimal &dailyRate)
{
    if (kind == 0)
        return {};
    // A percentage is the rate with its point moved two places: exact, no division.
    const db::Decimal base =
        basis != 0 ? LineTotal(dailyRate, db::Decimal(rate.units(), rate.scale() + 2)) : rate;
    // With kind 1, base is multiplied by the nights: 20.00 over 3 nights gives 60.00. Any other
    // non-zero kind charges base once.
    return kind == 1 ? LineTotal(base, db::Decimal::fromInt(nights)) : base;
}

db::Decimal LineTotal(const db::Decimal &unitPrice, const db::Decimal &quantity)
{
    return db::multiply(unitPrice, quantity);
}

db::Decimal SumOfThree(const db::Decimal &a, const db::Decimal &b, const db::Decimal &c) { return a + b + c; }

db::Decimal BalanceDue(const db::Decimal &paid, const db::Decimal &total) { return (total - paid).rescaled(2); }

db::Decimal AmountDue(const db::Decimal &x) { return db::Decimal() < x ? x : db::Decimal(); }

db::Decimal ChangeDue(const db::Decimal &x) { return x < db::Decimal() ? negated(x) : db::Decimal(); }

ChargeSettings ReadChargeSettings(data::TLogon &dm)
{
    // VerEmpresa refreshes the Empresa dataset. With no row, the defaults are returned: preview,
    // 58 mm and an empty printer name.
    dm.VerEmpresa();
    ChargeSettings s;
    if (dm.Empresa.isEmpty())
        return s;
    s.opcao = dm.Empresa.field(QStringLiteral("OPCAO")).asInteger() == 1 ? 1 : 0;
    s.tipo = dm.Empresa.field(QStringLiteral("TIPO")).asInteger() == 1 ? 1 : 0;
    s.impressora = dm.Empresa.field(QStringLiteral("IMPRESSORA")).asString();
    return s;
}

void SaveChargeSettings(data::TLogon &dm, const ChargeSettings &settings)
{
    ds::Query &q = dm.Atualiza;
    // Cleared first because Atualiza is the data module's shared write query and may still hold
    // another statement.
    q.clearSql();
    // EMPRESA has one row: no WHERE.
    q.addSql(QStringLiteral("update EMPRESA set"));
    q.addSql(QStringLiteral("TIPOTAXA = :TIPOTAXA,"));
    q.addSql(QStringLiteral("OPCAO = :OPCAO,"));
    q.addSql(QStringLiteral("TIPO = :TIPO,"));
    q.addSql(QStringLiteral("TOLERANCA = :TOLERANCA,"));
    q.addSql(QStringLiteral("IMPRESSORA = :IMPRESSORA"));
    q.param(QStringLiteral("TIPOTAXA")).setInteger(kTipoTaxaFixo);
    q.param(QStringLiteral("OPCAO")).setInteger(settings.opcao);
    q.param(QStringLiteral("TIPO")).setInteger(settings.tipo);
    q.param(QStringLiteral("TOLERANCA")).setInteger(0);
    q.param(QStringLiteral("IMPRESSORA")).setString(settings.impressora);
    q.execSql();
    if (q.rowsAffected() < 1)
        throw db::DbError(QStringLiteral("a tabela EMPRESA não tem a linha de configuração."));
}

} // namespace stays
