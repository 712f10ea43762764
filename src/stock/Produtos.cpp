#include "Produtos.h"

#include "data/Lookups.h"
#include "platform/dataset/Query.h"
#include "platform/db/Connection.h"

namespace stock {

namespace {

void setLines(ds::Query &q, std::initializer_list<const char *> lines)
{
    q.close();
    q.clearSql();
    for (const char *line : lines)
        q.addSql(QString::fromUtf8(line));
}

// Consumption lines keep the code as typed ("0008"): compared without blanks or leading
// zeros, a "|" after it so that a code of zero ("000") still compares.
constexpr const char *kOnOpenBill =
    "exists (select 1 from CONSUMO c where trim(leading '0' from trim(c.CODIGO) || '|') = :TEXTO)";

QString codeOnABill(int codigo) { return (codigo == 0 ? QString() : QString::number(codigo)) + u'|'; }

} // namespace

ExclusaoProduto ExcluirProduto(ds::Query &q, int codigo)
{
    db::Transaction tr(q.connection());
    // The open-bill check is part of the delete itself, so a line added on another terminal
    // cannot slip in between a check and the delete.
    q.clearSql();
    q.addSql(QStringLiteral("delete from PRODUTOS where CODIGO = :CODIGO and not ") + QLatin1String(kOnOpenBill));
    q.param(QStringLiteral("CODIGO")).setInteger(codigo);
    q.param(QStringLiteral("TEXTO")).setString(codeOnABill(codigo));
    q.execSql();
    if (q.rowsAffected() < 1) {
        q.clearSql();
        q.addSql(QStringLiteral("select iif(") + QLatin1String(kOnOpenBill) + QStringLiteral(", 1, 0) as NA_CONTA from RDB$DATABASE"));
        q.param(QStringLiteral("TEXTO")).setString(codeOnABill(codigo));
        q.open();
        const bool naConta = q.field(QStringLiteral("NA_CONTA")).asInteger() == 1;
        q.close();
        return naConta ? ExclusaoProduto::NaConta : ExclusaoProduto::NaoEncontrado; // nothing written
    }
    // Sale lines (with a bill number) stay: closed bills keep their consumption in the reports.
    setLines(q, {"delete from ESTFIC where codigo = :CODIGO and NFISCAL is null"});
    q.param(QStringLiteral("CODIGO")).setString(QString::number(codigo));
    q.execSql();
    tr.commit();
    return ExclusaoProduto::Excluido;
}

void ExcluirProdutoSemNome(ds::Query &q, int id)
{
    setLines(q, {"delete from PRODUTOS where ID = :ID and (NOME = '' or NOME is null)"});
    q.param(QStringLiteral("ID")).setInteger(id);
    q.execSql();
}

void ListarGruposPorNome(ds::Query &q)
{
    setLines(q, {"select ID, NOME from TIPOS order by NOME"});
    q.open();
    q.first();
}

void ListarFornecedoresPorNome(ds::Query &q)
{
    setLines(q, {"select CODIGO, NOME from FORNECEDOR order by NOME"});
    q.open();
    q.first();
}

void BuscarFornecedores(ds::Query &q, const QString &texto)
{
    if (texto.isEmpty()) {
        setLines(q, {"select first 30 * from fornecedor order by nome"});
    } else {
        setLines(q, {"SELECT first 30 * FROM fornecedor WHERE NOME LIKE :FILTRO order by nome "});
        // NOME holds 40 characters: a longer filter could never match.
        q.param(QStringLiteral("FILTRO")).setString(
            (QStringLiteral("%") + texto.toUpper() + QStringLiteral("%")).left(40));
    }
    q.open();
    q.first();
}

void ListarBalancoEstoque(ds::Query &q, bool somenteComEstoque)
{
    setLines(q, {"select (PRODUTOS.VALOR * pRODUTOS.eSTgERAL) AS TOTAL, (PRODUTOS.MEDIO * PRODUTOS.ESTGERAL) AS "
                 "TOTALMEDIO, produtos.*,tipos.nome as NOMECLASSE from produtos left Join tipos on produtos.classe = "
                 "tipos.id"});
    if (somenteComEstoque)
        q.addSql(QStringLiteral("where Produtos.estgeral > 0 "));
    q.addSql(QStringLiteral("order by Produtos.Classe,Produtos.id "));
    q.open();
    q.first();
}

void ListarFichaEstoque(ds::Query &q, int codigo, const QDate &inicio, const QDate &fim)
{
    setLines(q, {"select * from EstFic where codigo = :CODIGO", " and (data between :INICIO and :FIM)",
                 " order by data, id"});
    q.param(QStringLiteral("CODIGO")).setString(QString::number(codigo));
    q.param(QStringLiteral("INICIO")).setDate(inicio);
    q.param(QStringLiteral("FIM")).setDate(fim);
    q.open();
    q.first();
}

} // namespace stock
