/*
 * Records stock movements and keeps the stock and cost columns of PRODUTOS in step with them. Each
 * public movement first holds the product's row, reads its stock and costs, inserts an ESTFIC
 * line, then updates PRODUTOS, all through the one query passed in, whose SQL text is replaced at
 * each step. inMovement decides whether that work joins a transaction already open on the query's
 * connection or runs in one it commits itself. Codes are parsed to integers and amounts rescaled
 * to kEscalaEstoque before they are bound, so bad text throws DbError before its statement runs.
 */
#include "Estoque.h"

#include "data/Lookups.h"
#include "platform/dataset/Query.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

#include <optional>
#include <stdexcept>

namespace stock {

namespace {

// Replaces the whole statement text; parameters are bound afterwards by name, so each step must
// call this before setting them.
void setLines(ds::Query &q, std::initializer_list<const char *> lines)
{
    q.clearSql();
    for (const char *line : lines)
        q.addSql(QString::fromUtf8(line));
}

// Surrounding blanks are trimmed first, so " 12 " gives 12, while "12a" or an empty text throws
// DbError naming `what`.
int integerCode(const QString &text, const char *what)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok)
        throw db::DbError(QStringLiteral("'%1' não é um %2 válido.").arg(text, QString::fromUtf8(what)));
    return n;
}

int productCode(const QString &codigo) { return integerCode(codigo, "código de produto"); }

db::Decimal kept(const db::Decimal &v) { return v.rescaled(kEscalaEstoque); }


// Runs a movement in the caller's transaction when one is open, else in its own.
template<class Work>
void inMovement(ds::Query &q, Work work)
{
    // Joining leaves commit and rollback to the caller; only an unopened connection gets its own
    // transaction here.
    db::Connection &c = q.connection();
    if (c.inTransaction()) {
        work();
        return;
    }
    db::Transaction tr(c);
    // The commit is reached only when the work returns without throwing.
    work();
    tr.commit();
}

struct Product
{
    db::Decimal estgeral, medio, custo;
    bool hasMedio = false;
};

// Takes the product's row until the transaction ends (a write of its own value) and
// reads it then. A terminal that waited while another moved the product gets a lock
// conflict once the other commits; read committed, the write run again takes the row as
// the other left it.
Product holdProduct(ds::Query &q, const QString &codigo)
{
    // Parsed before the loop, so a code that is not an integer fails before any statement runs.
    const int code = productCode(codigo);
    constexpr int kAttempts = 3;
    // Only lock conflicts are retried, up to 3 attempts: conflict, conflict, success breaks on
    // attempt 3; a third conflict or any other error is rethrown.
    for (int attempt = 1;; ++attempt) {
        setLines(q, {"update PRODUTOS set CODIGO = CODIGO where CODIGO = :CODIGO"});
        q.param(QStringLiteral("CODIGO")).setInteger(code);
        try {
            q.execSql();
            break;
        } catch (const db::DbError &e) {
            if (e.kind() != db::DbError::Kind::LockConflict || attempt == kAttempts)
                throw;
        }
    }
    // No row touched means no product has that code; the movement stops before writing its line.
    if (q.rowsAffected() != 1)
        throw db::DbError(QStringLiteral("O produto %1 não está cadastrado (ou foi excluído em outro terminal). "
                                         "Nada foi gravado.")
                              .arg(code));
    // The values are read after the hold, so they are those a concurrent movement committed, not
    // an earlier snapshot.
    data::FindProductByCode(q, QString::number(code));
    Product p;
    p.estgeral = kept(q.field(QStringLiteral("ESTGERAL")).asDecimal());
    p.medio = kept(q.field(QStringLiteral("MEDIO")).asDecimal());
    p.custo = kept(q.field(QStringLiteral("CUSTO")).asDecimal());
    // A null or zero MEDIO both count as no average; EstoqueInicial uses this flag.
    p.hasMedio = !q.field(QStringLiteral("MEDIO")).isNull() && !(p.medio == db::Decimal());
    // Closed so that the next step can replace the statement on the same query.
    q.close();
    return p;
}

// Every product update of a movement runs on the row held: one row, or the movement fails.
void expectOneRow(const ds::Query &q, const QString &codigo)
{
    if (q.rowsAffected() != 1) {
        // The RowGone kind lets a caller tell a vanished product from other database errors.
        db::DbError e(QStringLiteral("O produto %1 não foi atualizado. Nada foi gravado.").arg(codigo));
        e.setKind(db::DbError::Kind::RowGone);
        throw e;
    }
}

QString movementHistory(const QString &historico)
{
    // Only blank or whitespace-only text becomes "->"; other text is written untrimmed.
    return historico.trimmed().isEmpty() ? QStringLiteral("->") : historico;
}

// The weighted average of the stock before and the entry. Stock of 0 or less has no
// cost worth averaging with: the entry's cost is the average. An entry that leaves the
// stock at 0 or below has nothing to average over: the average stays.
db::Decimal averageCost(const Product &before, const db::Decimal &q, const db::Decimal &c)
{
    // Example: 10 in stock at average 5 plus an entry of 10 at 7 gives (50 + 70) / 20 = 6; stock
    // of -2 with an entry at 7 returns 7; stock 3 with an entry of -5 leaves after = -2 and keeps
    // the old average.
    const db::Decimal zero;
    // Written with operator< only, meaning stock less than or equal to zero.
    if (!(zero < before.estgeral))
        return c;
    const db::Decimal after = before.estgeral + q;
    if (!(zero < after))
        return before.medio;
    return db::divide(db::multiply(before.estgeral, before.medio) + db::multiply(q, c), after, kEscalaEstoque);
}

} // namespace

void GravarMovimentoEstoque(ds::Query &q, const QString &codigo, const QString &historico, const db::Decimal &valor,
                            const QDate &data, const db::Decimal &saida, const db::Decimal &entrada)
{
    setLines(q, {"insert into ESTFIC", "(ID, CODIGO, VALOR, DATA, HISTORICO, SAIDA, ENTRADA)", "values",
                 "(GEN_ID(ESTFIC, 1), :CODIGO, :VALOR, :DATA, :HISTORICO, :SAIDA, :ENTRADA)"});
    // The parsed code is bound as text, so "0008" is written as "8".
    q.param(QStringLiteral("CODIGO")).setString(QString::number(productCode(codigo)));
    q.param(QStringLiteral("VALOR")).setDecimal(kept(valor));
    q.param(QStringLiteral("DATA")).setDate(data);
    q.param(QStringLiteral("HISTORICO")).setString(historico.left(kHistoricoEstoqueLength));
    q.param(QStringLiteral("SAIDA")).setDecimal(kept(saida));
    q.param(QStringLiteral("ENTRADA")).setDecimal(kept(entrada));
    q.execSql();
}

void AtualizarCustoProduto(ds::Query &q, const QString &codigo, const db::Decimal &medio, const db::Decimal &custo,
                           const db::Decimal &estgeral, const db::Decimal &valor)
{
    // Rows touched are not checked here; the movements call expectOneRow after it.
    setLines(q, {"update PRODUTOS set", "MEDIO = :MEDIO,", "CUSTO = :CUSTO,", "ESTGERAL = :ESTGERAL,",
                 "VALOR = :VALOR", "where CODIGO = :CODIGO"});
    q.param(QStringLiteral("MEDIO")).setDecimal(kept(medio));
    q.param(QStringLiteral("CUSTO")).setDecimal(kept(custo));
    q.param(QStringLiteral("ESTGERAL")).setDecimal(kept(estgeral));
    q.param(QStringLiteral("VALOR")).setDecimal(kept(valor));
    q.param(QStringLiteral("CODIGO")).setInteger(productCode(codigo));
    q.execSql();
}

void AtualizarEstoqueProduto(ds::Query &q, const QString &codigo, const db::Decimal &estgeral)
{
    setLines(q, {"update PRODUTOS set", "ESTGERAL = :ESTGERAL", "where CODIGO = :CODIGO"});
    q.param(QStringLiteral("ESTGERAL")).setDecimal(kept(estgeral));
    q.param(QStringLiteral("CODIGO")).setInteger(productCode(codigo));
    q.execSql();
}

void EntradaEstoque(ds::Query &q, const QString &codigo, const db::Decimal &quantidade, const db::Decimal &custo,
                    const db::Decimal &preco, const QDate &data, const QString &historico)
{
    // The line is written before the product update, both after the hold, so the average is
    // computed from the values held.
    inMovement(q, [&] {
        const Product before = holdProduct(q, codigo);
        const db::Decimal quantity = kept(quantidade);
        const db::Decimal cost = kept(custo);
        GravarMovimentoEstoque(q, codigo, movementHistory(historico), preco, data, db::Decimal(), quantity);
        // VALOR takes the entry's sale price and CUSTO the entry's cost; stock rises by the
        // quantity.
        AtualizarCustoProduto(q, codigo, averageCost(before, quantity, cost), cost, before.estgeral + quantity, preco);
        expectOneRow(q, codigo);
    });
}

void SaidaEstoque(ds::Query &q, const QString &codigo, const db::Decimal &quantidade, const db::Decimal &preco,
                  const QDate &data, const QString &historico)
{
    inMovement(q, [&] {
        const Product before = holdProduct(q, codigo);
        const db::Decimal quantity = kept(quantidade);
        GravarMovimentoEstoque(q, codigo, movementHistory(historico), preco, data, quantity, db::Decimal());
        // No check on available stock: 2 in stock minus 5 gives -3.
        AtualizarEstoqueProduto(q, codigo, before.estgeral - quantity);
        expectOneRow(q, codigo);
    });
}

void EstoqueInicial(ds::Query &q, const QString &codigo, const db::Decimal &quantidade)
{
    // Rescaled to 3 decimals before the transaction, not through kept.
    const db::Decimal quantity = quantidade.rescaled(3);
    inMovement(q, [&] {
        const Product before = holdProduct(q, codigo);
        setLines(q, {"insert into ESTFIC (id,codigo,data,historico,entrada)",
                     "values (GEN_ID(ESTFIC, 1), :CODIGO, :DATA, :HISTORICO, :ENTRADA)"});
        q.param(QStringLiteral("CODIGO")).setString(QString::number(productCode(codigo)));
        q.param(QStringLiteral("DATA")).setDate(QDate::currentDate());
        q.param(QStringLiteral("HISTORICO")).setString(QString::fromUtf8(kHistoricoEstoqueInicial));
        q.param(QStringLiteral("ENTRADA")).setDecimal(quantity);
        q.execSql();
        // The stock is set to the quantity, not added to what was there.
        AtualizarEstoqueProduto(q, codigo, quantity);
        expectOneRow(q, codigo);
        // The flag was read under the hold, before this movement wrote anything.
        if (!before.hasMedio) {
            // Without an average the first entry after it would average against nothing.
            setLines(q, {"update PRODUTOS set MEDIO = CUSTO where CODIGO = :CODIGO"});
            q.param(QStringLiteral("CODIGO")).setInteger(productCode(codigo));
            q.execSql();
            expectOneRow(q, codigo);
        }
    });
}

void GravarSaidaVenda(ds::Query &q, const QString &codigo, const QString &historico, const db::Decimal &valor,
                      const QDate &data, const QString &nfiscal, int caixa, const db::Decimal &saida)
{
    // Parsed before the transaction, so a bad bill number throws before any write.
    const int bill = integerCode(nfiscal, "número de nota");
    inMovement(q, [&] {
        const Product before = holdProduct(q, codigo);
        const db::Decimal quantity = kept(saida);
        setLines(q, {"insert into ESTFIC", "(ID, CODIGO, VALOR, DATA, HISTORICO, NFISCAL, CAIXA, SAIDA)", "values",
                     "(GEN_ID(ESTFIC, 1), :CODIGO, :VALOR, :DATA, :HISTORICO, :NFISCAL, :CAIXA, :SAIDA)"});
        q.param(QStringLiteral("CODIGO")).setString(QString::number(productCode(codigo)));
        q.param(QStringLiteral("VALOR")).setDecimal(kept(valor));
        q.param(QStringLiteral("DATA")).setDate(data);
        // The history is truncated but, unlike the other movements, not replaced with "->" when
        // blank.
        q.param(QStringLiteral("HISTORICO")).setString(historico.left(kHistoricoEstoqueLength));
        q.param(QStringLiteral("NFISCAL")).setInteger(bill);
        q.param(QStringLiteral("CAIXA")).setInteger(caixa);
        q.param(QStringLiteral("SAIDA")).setDecimal(quantity);
        q.execSql();
        AtualizarEstoqueProduto(q, codigo, before.estgeral - quantity);
        expectOneRow(q, codigo);
    });
}

} // namespace stock
