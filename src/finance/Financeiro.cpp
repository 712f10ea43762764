/*
 * SQL helpers for the FINANCEIRO ledger and the FORMAPAGA payment forms: listing entries by
 * reservation or by period, summing credits, writing reservation payments and general entries, and
 * deleting. Every helper starts by replacing the given query's SQL with clearSql, so whatever that
 * query held before is lost. Callers pass the data module's shared queries.
 */
#include "Financeiro.h"

#include "data/TLogon.h"
#include "platform/dataset/Query.h"

#include <QDateTime>

namespace finance {

void ListarFinanceiroReserva(ds::Query &q, int reserva)
{
    q.clearSql();
    q.addSql(QStringLiteral("select * from financeiro where reserva = :reserva order by data"));
    q.param(QStringLiteral("reserva")).setInteger(reserva);
    q.open();
}

void ListarRecebimentosReserva(ds::Query &q, int reserva)
{
    q.clearSql();
    q.addSql(QStringLiteral("select f.ID, f.DATA, f.HORA,"));
    // Entries tied to the reservation show their own CREDITO. Entries matched only through NOTA
    // show their VALOR as the credit.
    q.addSql(QStringLiteral("case when f.RESERVA = :RESERVA then f.CREDITO else f.VALOR end as CREDITO,"));
    q.addSql(QStringLiteral("f.DEBITO, f.VALOR, f.HISTORICO, f.RESERVA, f.CLIENTE, f.TIPO, f.NOTA, p.NOME as PAGAMENTO"));
    q.addSql(QStringLiteral("from FINANCEIRO f"));
    // A left join, so an entry with a null or unknown TIPO is still listed, with a null PAGAMENTO.
    q.addSql(QStringLiteral("left join FORMAPAGA p on p.ID = f.TIPO"));
    q.addSql(QStringLiteral("where f.RESERVA = :RESERVA"));
    // Also takes entries written with NOTA equal to the reservation but no RESERVA; coalesce
    // treats a null RESERVA as 0. Example: NOTA 42, RESERVA null, VALOR 100 is listed for
    // reservation 42 with CREDITO 100.
    q.addSql(QStringLiteral("or (f.NOTA = :RESERVA and coalesce(f.RESERVA, 0) = 0)"));
    q.addSql(QStringLiteral("order by f.DATA, f.ID"));
    q.param(QStringLiteral("RESERVA")).setInteger(reserva);
    q.open();
}

void ListarFinanceiroPeriodo(ds::Query &q, const QDate &inicio, const QDate &fim)
{
    q.clearSql();
    q.addSql(QStringLiteral("select * from financeiro"));
    // Between includes both end dates.
    q.addSql(QStringLiteral("where data between :DATAINI and :DATAFIM"));
    q.addSql(QStringLiteral("order by data, historico"));
    q.param(QStringLiteral("DATAINI")).setDate(inicio);
    q.param(QStringLiteral("DATAFIM")).setDate(fim);
    q.open();
}

double SomarCreditos(ds::Query &q)
{
    // A query that is not open sums to 0 without being read.
    if (!q.isOpen())
        return 0;
    // Added as exact decimals: single-precision amounts would drift over many rows.
    db::Decimal total;
    // Walks the whole result, leaving the cursor at eof.
    for (q.first(); !q.eof(); q.next())
        total = total + q.field(QStringLiteral("CREDITO")).asMoney();
    return total.toDouble();
}

void GravarPagamentoReserva(ds::Query &q, const QString &historico, int reserva, double valor, int cliente, int tipo,
                            const QString &atendente, int caixa)
{
    // One clock reading serves both DATA and HORA; the time keeps only whole seconds.
    const QDateTime now = QDateTime::currentDateTime();
    q.clearSql();
    q.addSql(QStringLiteral("insert into financeiro"));
    q.addSql(QStringLiteral(
        "(ID, DATA, HORA, CREDITO, VALOR, HISTORICO, RESERVA, CLIENTE, PERMANENCIA, TIPO, ATENDENTE, CAIXA, NOTA)"));
    q.addSql(QStringLiteral("values"));
    // The ID comes from the generator inside the insert itself.
    q.addSql(QStringLiteral("(GEN_ID(FINANCEIRO,1), :DATA, :HORA, :CREDITO, :VALOR, :HISTORICO, :RESERVA, :CLIENTE, "
                            ":PERMANENCIA, :TIPO, :ATENDENTE, :CAIXA, :NOTA)"));
    q.param(QStringLiteral("DATA")).setDate(now.date());
    q.param(QStringLiteral("HORA")).setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
    q.param(QStringLiteral("CREDITO")).setDouble(valor);
    q.param(QStringLiteral("VALOR")).setDouble(valor);
    q.param(QStringLiteral("HISTORICO")).setString(historico);
    q.param(QStringLiteral("RESERVA")).setInteger(reserva);
    q.param(QStringLiteral("CLIENTE")).setInteger(cliente);
    // For example, reservation 42 is stored as "Reserva 42".
    q.param(QStringLiteral("PERMANENCIA")).setString(QStringLiteral("Reserva ") + QString::number(reserva));
    q.param(QStringLiteral("TIPO")).setInteger(tipo);
    q.param(QStringLiteral("ATENDENTE")).setString(atendente);
    q.param(QStringLiteral("CAIXA")).setInteger(caixa);
    // NOTA carries the reservation number, so the cash report finds this reservation's stock lines
    // under it.
    q.param(QStringLiteral("NOTA")).setInteger(reserva);
    q.execSql();
}

void ExcluirFinanceiro(ds::Query &q, int id)
{
    q.clearSql();
    // Removes at most the row with that ID; an ID with no row deletes nothing.
    q.addSql(QStringLiteral("delete from financeiro where id = :id"));
    q.param(QStringLiteral("id")).setInteger(id);
    q.execSql();
}

int LancamentosDaFormaPaga(ds::Query &q, int forma)
{
    q.clearSql();
    q.addSql(QStringLiteral("select count(*) as N from FINANCEIRO where TIPO = :TIPO"));
    q.param(QStringLiteral("TIPO")).setInteger(forma);
    q.open();
    const int n = q.field(QStringLiteral("N")).asInteger();
    q.close();
    return n;
}

// The use check and the delete run as one statement. Returns false both when the form has entries
// and when no row has that ID.
bool ExcluirFormaPaga(ds::Query &q, int forma)
{
    q.clearSql();
    q.addSql(QStringLiteral("delete from FORMAPAGA where ID = :ID"));
    q.addSql(QStringLiteral("and not exists (select 1 from FINANCEIRO where TIPO = :ID)"));
    q.param(QStringLiteral("ID")).setInteger(forma);
    q.execSql();
    return q.rowsAffected() == 1;
}

void GravarFinanceiro(data::TLogon &dm, const QString &historico, const QString &nota, const QString &atendente,
                      const QString &permanencia, double valor, int tipo)
{
    dm.VerEmpresa();
    const int caixa = dm.Empresa.isEmpty() ? 0 : dm.Empresa.field(QStringLiteral("CAIXA")).asInteger();
    bool ok = false;
    // Bill text that is not a number stores 0, the entry without a bill. Example: " 17 " stores
    // 17, while "" or "A12" stores 0.
    int numero = nota.trimmed().toInt(&ok);
    if (!ok)
        numero = 0;

    const QDateTime now = QDateTime::currentDateTime();
    // Writes through dm.FINANCEIRO, so any listing that dataset held is replaced.
    ds::Query &q = dm.FINANCEIRO;
    q.clearSql();
    q.addSql(QStringLiteral("INSERT INTO FINANCEIRO (ID, DATA, HORA, HISTORICO, ATENDENTE, VALOR, NOTA, PERMANENCIA, "
                            "CAIXA, TIPO) VALUES (GEN_ID(FINANCEIRO, 1), :DATA, :HORA, :HISTORICO, :ATENDENTE, :VALOR, :NOTA, "
                            ":PERMANENCIA,  :CAIXA, :TIPO)"));
    q.param(QStringLiteral("DATA")).setDate(now.date());
    q.param(QStringLiteral("HORA")).setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
    q.param(QStringLiteral("HISTORICO")).setString(historico);
    q.param(QStringLiteral("ATENDENTE")).setString(atendente);
    q.param(QStringLiteral("VALOR")).setDouble(valor);
    q.param(QStringLiteral("NOTA")).setInteger(numero);
    q.param(QStringLiteral("PERMANENCIA")).setString(permanencia);
    q.param(QStringLiteral("CAIXA")).setInteger(caixa);
    // kSemFormaPaga stores a null TIPO. Such entries get no PAGAMENTO name in the receipts list
    // and do not block ExcluirFormaPaga.
    if (tipo == kSemFormaPaga)
        q.param(QStringLiteral("TIPO")).clear();
    else
        q.param(QStringLiteral("TIPO")).setInteger(tipo);
    q.execSql();
}

} // namespace finance
