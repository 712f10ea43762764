/*
 * Checks a site's database for what must hold after any mix of terminal work, and builds or tears
 * down single stays for the reliability tests, all through the one TLogon it is given.
 * SiteInconsistencies runs independent SQL checks and adds a readable line for each mismatch. It
 * also compares the consumption lines that workers acknowledged with what the database holds for
 * each bill. StayState sorts one stay into open, closed or partly closed from six counts. OpenStay
 * and ResetRoom use the program's own record operations, so a test can put a room into a known
 * state before and after each trial.
 */
#include "SiteChecks.h"

#include "finance/Caixa.h"
#include "stays/Checkout.h"
#include "stays/Consumo.h"
#include "stays/ReservaHotel.h"

#include <QDateTime>
#include <cmath>

namespace test {

namespace {

// Every query goes through dm.Logon, so the checks see whatever that connection shows; params
// default to none for the plain statements.
db::ResultSet sql(data::TLogon &dm, const QString &statement, const db::Params &params = {})
{
    return dm.Logon.execute(statement, params);
}
// Gives the first column of the first row as an int, and 0 when no row comes back; a null count or
// sum also turns into 0 through QVariant::toInt.
int scalar(data::TLogon &dm, const QString &statement, const db::Params &params = {})
{
    const db::ResultSet rs = sql(dm, statement, params);
    return rs.rows.isEmpty() ? 0 : rs.rows.first().value(0).toInt();
}

} // namespace

QStringList SiteInconsistencies(data::TLogon &dm, const Acks &acks)
{
    QStringList problems;
    // Each finished stay (CHECKIN = 2) must have exactly one FINANCEIRO row for its bill with no
    // RESERVA; zero rows and two rows are both reported, with the count found.
    for (const QVariantList &r : sql(dm, QStringLiteral("select r.ID, (select count(*) from FINANCEIRO f where f.NOTA = r.ID "
                                                        "and f.RESERVA is null) from RESERVA r where r.CHECKIN = 2"))
                                     .rows) {
        if (r[1].toInt() != 1)
            problems << QStringLiteral("a estadia %1 fechada tem %2 lançamentos de check-out").arg(r[0].toInt()).arg(r[1].toInt());
    }

    // Lines per bill as acknowledged, and as found: stock lines of closed bills, the room's
    // consumption for open ones.
    QMap<int, QStringList> acked, found;
    for (const QString &a : acks) {
        const QStringList p = a.split(u' ');
        acked[p.value(0).toInt()] << QString::number(p.value(1).toInt()) + u'x' + QString::number(p.value(2).toDouble());
    }
    // Stock lines written at closing carry the bill in NFISCAL; lines whose NFISCAL is null or 0
    // belong to no bill and are left out.
    for (const QVariantList &r : sql(dm, QStringLiteral("select NFISCAL, cast(CODIGO as integer), cast(SAIDA as integer) "
                                                        "from ESTFIC where coalesce(NFISCAL, 0) <> 0"))
                                     .rows)
        found[r[0].toInt()] << QString::number(r[1].toInt()) + u'x' + QString::number(r[2].toInt());
    // Consumption of open stays is keyed by the room's current NOTA, so a room's lines count
    // toward the bill it holds now.
    for (const QVariantList &r : sql(dm, QStringLiteral("select q.NOTA, cast(c.CODIGO as integer), cast(c.QUANT as integer) "
                                                        "from CONSUMO c join QUARTOS q on q.CODIGO = c.QUARTO"))
                                     .rows)
        found[r[0].toInt()] << QString::number(r[1].toInt()) + u'x' + QString::number(r[2].toInt());
    // Sorting makes the comparison ignore order, so "1x2 3x1" matches "3x1 1x2". Duplicates
    // remain, so a line stored twice differs from one acknowledged once.
    for (auto *m : {&acked, &found})
        for (QStringList &l : *m)
            l.sort();
    // A bill acknowledged but stored with fewer, more or other lines is reported; found.value
    // gives an empty list for a bill with nothing stored, so lost lines show as an empty gravado.
    for (auto it = acked.cbegin(); it != acked.cend(); ++it) {
        if (found.value(it.key()) != *it)
            problems << QStringLiteral("conta %1: consumo confirmado [%2], gravado [%3]")
                            .arg(it.key())
                            .arg(it->join(u' '), found.value(it.key()).join(u' '));
    }
    // The reverse direction: lines stored under a bill for which no terminal printed an ack.
    for (auto it = found.cbegin(); it != found.cend(); ++it) {
        if (!acked.contains(it.key()))
            problems << QStringLiteral("conta %1: consumo gravado que ninguém confirmou [%2]").arg(it.key()).arg(it->join(u' '));
    }

    // Room and reservation must agree both ways: an occupied room (BLOQUEADO = 1) needs a
    // reservation with CHECKIN = 1, its ID equal to the room's NOTA and the same room; the next
    // query checks the converse.
    for (const QVariantList &r :
         sql(dm, QStringLiteral("select q.CODIGO from QUARTOS q where q.BLOQUEADO = 1 and not exists (select 1 from RESERVA r "
                                "where r.ID = q.NOTA and r.QUARTO = q.CODIGO and r.CHECKIN = 1)"))
             .rows)
        problems << QStringLiteral("quarto %1 ocupado sem hospedagem em aberto").arg(r[0].toString());
    for (const QVariantList &r :
         sql(dm, QStringLiteral("select r.ID from RESERVA r where r.CHECKIN = 1 and not exists (select 1 from QUARTOS q "
                                "where q.CODIGO = r.QUARTO and q.BLOQUEADO = 1 and q.NOTA = r.ID)"))
             .rows)
        problems << QStringLiteral("hospedagem %1 sem o quarto ocupado").arg(r[0].toInt());

    // For each cash session with entries, the report built by MontarCDSCaixa must total the same
    // as the ledger sum. Both sides are rounded to whole cents before comparing, so float noise
    // below a cent does not count as a mismatch.
    for (const QVariantList &r :
         sql(dm, QStringLiteral("select CAIXA, sum(VALOR) from FINANCEIRO where CAIXA > 0 group by CAIXA")).rows) {
        const int caixa = r[0].toInt();
        const report::MemoryTable t = finance::MontarCDSCaixa(dm, caixa);
        // Column 5 of the report's first row is read as the general total; an empty report counts
        // as 0.
        const double geral = t.rowCount() == 0 ? 0 : t.value(0, 5).value<db::Decimal>().toDouble();
        if (std::llround(geral * 100) != std::llround(r[1].toDouble() * 100))
            problems << QStringLiteral("caixa %1: relatório %2, lançamentos %3").arg(caixa).arg(geral).arg(r[1].toDouble());
    }

    // For every product, the sum of entries minus exits over its stock lines must equal ESTGERAL,
    // compared as db::Decimal rather than as double.
    for (const QVariantList &r :
         sql(dm, QStringLiteral("select p.CODIGO, p.ESTGERAL, (select sum(coalesce(e.ENTRADA, 0) - coalesce(e.SAIDA, 0)) "
                                "from ESTFIC e where e.CODIGO = p.CODIGO) from PRODUTOS p"))
             .rows) {
        if (!(r[1].value<db::Decimal>() == r[2].value<db::Decimal>()))
            problems << QStringLiteral("produto %1: estoque %2, fichas %3")
                            .arg(r[0].toInt())
                            .arg(r[1].value<db::Decimal>().toString(), r[2].value<db::Decimal>().toString());
    }
    return problems;
}

QString StayState(data::TLogon &dm, const QString &room, int bill, int lines)
{
    // The bound values are built once, then passed to each of the queries that follow.
    const db::Params p{{QStringLiteral("Q"), db::BoundValue::string(room)}, {QStringLiteral("N"), db::BoundValue::integer(bill)}};
    const QVariantList q = sql(dm, QStringLiteral("select BLOQUEADO, NOTA from QUARTOS where CODIGO = :Q"), p).rows.value(0);
    const int status = scalar(dm, QStringLiteral("select CHECKIN from RESERVA where ID = :N"), p);
    const int consumo = scalar(dm, QStringLiteral("select count(*) from CONSUMO where QUARTO = :Q"), p);
    const int entries = scalar(dm, QStringLiteral("select count(*) from FINANCEIRO where NOTA = :N and RESERVA is null"), p);
    const int stockLines = scalar(dm, QStringLiteral("select count(*) from ESTFIC where NFISCAL = :N"), p);
    // Closing writes a HISTORICO line that starts with the bill padded to four digits, then the
    // room. Bill 37 in room 0101 gives the prefix "Fechou a conta N.0037 APTO:0101 ". The trailing
    // space stops room 01 from matching 0101.
    const int history = scalar(dm, QStringLiteral("select count(*) from HISTORICO where ACAO starting with :H"),
                               {{QStringLiteral("H"), db::BoundValue::string(QStringLiteral("Fechou a conta N.%1 APTO:%2 ")
                                                                                 .arg(bill, 4, 10, QLatin1Char('0'))
                                                                                 .arg(room))}});
    const QString seen = QStringLiteral("quarto %1/%2, reserva %3, consumo %4, lançamentos %5, fichas %6, histórico %7")
                             .arg(q.value(0).toInt()).arg(q.value(1).toInt()).arg(status).arg(consumo).arg(entries)
                             .arg(stockLines).arg(history);
    // Open means the room is still occupied with this bill, the reservation is checked in, there
    // are exactly `lines` consumption rows, and nothing of the closing has been written.
    if (q.value(0).toInt() == stays::Ocupado && q.value(1).toInt() == bill && status == stays::CheckedIn &&
        consumo == lines && entries == 0 && stockLines == 0 && history == 0)
        return QStringLiteral("aberta");
    // Closed means every closing step landed: the room is in cleaning with NOTA cleared, and the
    // reservation is finalized. The consumption has moved to exactly `lines` stock lines, with one
    // checkout entry and one history line. Any other mix is partly closed and returns the counts
    // seen.
    if (q.value(0).toInt() == stays::Limpeza && q.value(1).toInt() == 0 && status == stays::Finalizada && consumo == 0 &&
        entries == 1 && stockLines == lines && history == 1)
        return QStringLiteral("fechada");
    return QStringLiteral("meio fechada: ") + seen;
}

void ResetRoom(data::TLogon &dm, const QString &room)
{
    // A stay left open is closed as the front desk closes it, so the site keeps adding up.
    const QVariantList q = sql(dm, QStringLiteral("select BLOQUEADO, NOTA from QUARTOS where CODIGO = :Q"),
                               {{QStringLiteral("Q"), db::BoundValue::string(room)}})
                               .rows.value(0);
    // Only an occupied room that holds a bill is closed first, using the first payment method
    // listed; every room then goes through FreeRoom, whose result is ignored.
    if (q.value(0).toInt() == stays::Ocupado && q.value(1).toInt() > 0) {
        const stays::Conta conta = stays::LerConta(dm, room, QDateTime::currentDateTime());
        stays::FecharConta(dm, conta, stays::ListarFormasPagamento(dm).value(0), QStringLiteral("TESTE"),
                           QDate::currentDate());
    }
    stays::FreeRoom(dm.Atualiza, room);
}

int OpenStay(data::TLogon &dm, const QString &room, int lines)
{
    stays::TReservaHotelDados r;
    r.Quarto = room;
    // The guest is the lowest client ID; with no clients, scalar gives 0.
    r.Cliente = scalar(dm, QStringLiteral("select first 1 ID from CLIENTES order by ID"));
    // Entry is at midnight today and exit is at noon two days later.
    r.Entrada = QDateTime(QDate::currentDate(), QTime(0, 0));
    r.Saida = QDateTime(QDate::currentDate().addDays(2), QTime(12, 0));
    r.Diaria = 100;
    const stays::StaySaved s = stays::CheckInStay(dm.Atualiza, r, QStringLiteral("TESTE"), QDate::currentDate(), false);
    // A refused check-in returns 0 and adds no consumption.
    if (!s.ok())
        return 0;
    // IncluirConsumoNaConta's result is ignored here, so a refused line still counts toward
    // `lines` as the caller passed it.
    for (int i = 0; i < lines; ++i)
        stays::IncluirConsumoNaConta(dm, room, s.id, QStringLiteral("ÁGUA"), db::Decimal(1, 0), db::Decimal(550, 2),
                                     QStringLiteral("1"));
    return s.id;
}

} // namespace test
