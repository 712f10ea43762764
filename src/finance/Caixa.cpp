#include "Caixa.h"

#include "access/Sessao.h"
#include "data/Lookups.h"
#include "data/TLogon.h"
#include "platform/db/DbError.h"

#include <QDateTime>
#include <QSet>

namespace finance {

namespace {

constexpr int kAtendWidth = 15;
constexpr int kHistoricoWidth = 40;
constexpr int kProdutoWidth = 30;
constexpr int kPermanenciaWidth = 30;

void bindSessionNumber(ds::Query &q, const QString &busca)
{
    bool ok = false;
    const int n = busca.trimmed().toInt(&ok);
    if (!ok)
        throw db::DbError(QStringLiteral("Número de caixa inválido: %1").arg(busca));
    q.param(QStringLiteral("CAIXA")).setInteger(n);
}

// Sets the company row's cash state, but only while it still holds `expected`: another
// terminal may have opened or closed the cash since this one read it.
void setCompanyCashState(ds::Query &q, int expected, int caixa, const QDateTime &when, double valor)
{
    q.clearSql();
    q.addSql(QStringLiteral("update EMPRESA set CAIXA = :CAIXA, DATA = :DATA, HORA = :HORA, VALOR = :VALOR"));
    q.addSql(expected == kAnyOpenSession ? QStringLiteral("where CAIXA <> 0") : QStringLiteral("where CAIXA = :ATUAL"));
    q.param(QStringLiteral("CAIXA")).setInteger(caixa);
    if (expected != kAnyOpenSession)
        q.param(QStringLiteral("ATUAL")).setInteger(expected);
    if (when.isValid()) {
        q.param(QStringLiteral("DATA")).setDate(when.date());
        q.param(QStringLiteral("HORA")).setTime(QTime(when.time().hour(), when.time().minute(), when.time().second()));
    } else {
        q.param(QStringLiteral("DATA")).clear();
        q.param(QStringLiteral("HORA")).clear();
    }
    q.param(QStringLiteral("VALOR")).setDouble(valor);
    try {
        q.execSql();
        if (q.rowsAffected() == 1)
            return;
    } catch (const db::DbError &e) {
        // The other terminal's change was committed while this one waited for the row.
        if (e.kind() != db::DbError::Kind::LockConflict)
            throw;
    }
    const int now = CurrentCashNumber(q);
    QString text;
    if (expected == now)
        text = QStringLiteral("Outro terminal está mudando o caixa neste momento. Tente de novo.");
    else if (expected == 0)
        text = QStringLiteral("O caixa %1 acabou de ser aberto em outro terminal.").arg(now);
    else if (now == 0)
        text = expected == kAnyOpenSession ? QStringLiteral("O caixa já foi fechado em outro terminal.")
                                           : QStringLiteral("O caixa %1 já foi fechado em outro terminal.").arg(expected);
    else
        text = QStringLiteral("O caixa %1 já foi fechado em outro terminal e o caixa %2 foi aberto.").arg(expected).arg(now);
    throw CashStateChanged(text, now);
}

} // namespace

int CurrentCashNumber(ds::Query &q)
{
    data::OpenCompanySettings(q);
    return q.isEmpty() ? 0 : q.field(QStringLiteral("CAIXA")).asInteger();
}

int HoldOpenCash(ds::Query &q)
{
    // Writing the row's own value takes its lock without changing it; a terminal that was
    // closing the cash meanwhile makes this one wait, then see the cash closed.
    q.clearSql();
    q.addSql(QStringLiteral("update EMPRESA set CAIXA = CAIXA where CAIXA <> 0"));
    q.execSql();
    if (q.rowsAffected() < 1)
        return 0;
    return CurrentCashNumber(q);
}

void OpenCashSession(data::TLogon &dm, double valor)
{
    if (!db::fitsFloatMoney(db::Decimal::fromDouble(valor, 2)) || valor < 0)
        throw db::DbError(QStringLiteral("Valor de abertura fora do limite: %1").arg(valor, 0, 'f', 2));
    // The session row and the company's state stand or fall together, and the company
    // row decides which of two terminals opening at once gets the cash.
    db::Transaction tr(dm.Logon);
    dm.Atualiza.clearSql();
    dm.Atualiza.addSql(QStringLiteral("select GEN_ID(CAIXA, 1) as ID from RDB$DATABASE"));
    dm.Atualiza.open();
    const int n = dm.Atualiza.field(QStringLiteral("ID")).asInteger();

    const QDateTime now = QDateTime::currentDateTime();
    dm.Caixa.clearSql();
    dm.Caixa.addSql(QStringLiteral("insert into CAIXA (ID, DATA, ATEND, VALOR) values (:ID, :DATA, :ATEND, :VALOR)"));
    dm.Caixa.param(QStringLiteral("ID")).setInteger(n);
    dm.Caixa.param(QStringLiteral("DATA")).setDateTime(now);
    dm.Caixa.param(QStringLiteral("ATEND")).setString(acesso::GetOperatorName().left(kAtendWidth));
    dm.Caixa.param(QStringLiteral("VALOR")).setDouble(valor);
    dm.Caixa.execSql();

    setCompanyCashState(dm.Atualiza, 0, n, now, valor);
    tr.commit();
}

void CloseCashSession(data::TLogon &dm, int caixa)
{
    db::Transaction tr(dm.Logon);
    setCompanyCashState(dm.Atualiza, caixa, 0, {}, 0);
    tr.commit();
}

QString AbrirCaixa(data::TLogon &dm, double valor)
{
    try {
        OpenCashSession(dm, valor);
        return QStringLiteral("OK");
    } catch (const db::DbError &e) {
        return QStringLiteral("ERRO: ") + e.message();
    }
}

QString FecharCaixa(data::TLogon &dm, int caixa)
{
    CloseCashSession(dm, caixa);
    return QStringLiteral("OK");
}

QString ListarCaixa(data::TLogon &dm)
{
    dm.Caixa.clearSql();
    dm.Caixa.addSql(QStringLiteral("select first 60 * from CAIXA"));
    dm.Caixa.addSql(QStringLiteral("order by ID desc"));
    dm.Caixa.open();
    dm.Caixa.first();
    return QStringLiteral("OK");
}

QString VerCaixa(data::TLogon &dm, const QString &busca)
{
    dm.Caixa.clearSql();
    dm.Caixa.addSql(QStringLiteral("select * from CAIXA"));
    if (!busca.isEmpty()) {
        dm.Caixa.addSql(QStringLiteral("where ID = :CAIXA"));
        bindSessionNumber(dm.Caixa, busca);
    }
    dm.Caixa.open();
    dm.Caixa.first();
    return QStringLiteral("OK");
}

void ListarfINANCEIRO(data::TLogon &dm, const QString &busca)
{
    dm.FINANCEIRO.clearSql();
    dm.FINANCEIRO.addSql(QStringLiteral("select * from FINANCEIRO"));
    if (!busca.isEmpty()) {
        dm.FINANCEIRO.addSql(QStringLiteral("where CAIXA = :CAIXA"));
        bindSessionNumber(dm.FINANCEIRO, busca);
    }
    dm.FINANCEIRO.open();
    dm.FINANCEIRO.first();
}

void VerFichaNota(data::TLogon &dm, int nota)
{
    dm.Pesquisa.clearSql();
    dm.Pesquisa.addSql(QStringLiteral(
        "select estfic.saida,produtos.nome from EStFic left join produtos  on estfic.codigo = produtos.codigo "));
    if (nota != 0) {
        dm.Pesquisa.addSql(QStringLiteral(" where estfic.NFiscal = :Nota"));
        dm.Pesquisa.param(QStringLiteral("Nota")).setInteger(nota);
    }
    dm.Pesquisa.open();
    dm.Pesquisa.first();
}

report::MemoryTable MontarCDSCaixa(data::TLogon &dm, int caixa, const ui::Progresso &progresso)
{
    const QString n = QString::number(caixa);
    VerCaixa(dm, n);
    ListarfINANCEIRO(dm, n);

    // Amounts travel as exact decimals so the session total adds up to the cent.
    QList<QVariantList> rows;
    db::Decimal grand;
    QSet<int> listedBills;
    ds::Query &entries = dm.FINANCEIRO;
    const int total = entries.recordCount();
    int feitas = 0;
    for (entries.first(); !entries.eof(); entries.next()) {
        if (progresso && !progresso(feitas++, total))
            break;
        const int nota = entries.field(QStringLiteral("NOTA")).asInteger();
        const QString historico = entries.field(QStringLiteral("HISTORICO")).asString().left(kHistoricoWidth);
        const QString permanencia = entries.field(QStringLiteral("PERMANENCIA")).asString().left(kPermanenciaWidth);
        const db::Decimal valor = entries.field(QStringLiteral("VALOR")).asMoney();
        grand = grand + valor;

        // NOTA 0 is an entry without a bill: the stock lines that carry no bill are
        // not its consumption, so it prints as "Sem Consumo". A bill paid in several
        // entries (payment at check-in, then check-out) lists its products once, under
        // its first entry; a later entry shows its amount with no product line, since
        // "Sem Consumo" there would deny the consumption listed above.
        if (nota != 0 && listedBills.contains(nota)) {
            rows << QVariantList{nota, historico, QVariant::fromValue(valor), QVariant(), QString(), QVariant(),
                                 permanencia};
            continue;
        }
        bool hasLines = false;
        if (nota != 0) {
            listedBills.insert(nota);
            VerFichaNota(dm, nota);
            ds::Query &lines = dm.Pesquisa;
            for (lines.first(); !lines.eof(); lines.next()) {
                rows << QVariantList{nota,
                                     historico,
                                     QVariant::fromValue(hasLines ? db::Decimal() : valor),
                                     QVariant::fromValue(lines.field(QStringLiteral("SAIDA")).asDecimal()),
                                     lines.field(QStringLiteral("NOME")).asString().left(kProdutoWidth),
                                     QVariant(),
                                     permanencia};
                hasLines = true;
            }
        }
        if (!hasLines)
            rows << QVariantList{nota,
                                 historico,
                                 QVariant::fromValue(valor),
                                 QVariant::fromValue(db::Decimal()),
                                 QStringLiteral("Sem Consumo"),
                                 QVariant(),
                                 permanencia};
    }

    if (progresso && feitas == total)
        progresso(total, total);

    report::MemoryTable table({QStringLiteral("Nota"), QStringLiteral("Historico"), QStringLiteral("Total"),
                               QStringLiteral("Quant"), QStringLiteral("Produto"), QStringLiteral("geral"),
                               QStringLiteral("Permanencia")});
    constexpr int kGeral = 5;
    for (QVariantList &row : rows) {
        row[kGeral] = QVariant::fromValue(grand);
        table.append(row);
    }
    return table;
}

} // namespace finance
