/*
 * Reads and writes the company identification in EMPRESA through a caller's query. LerDadosEmpresa
 * copies the first row's seven text columns into DadosEmpresa. SalvarDadosEmpresa updates or
 * inserts them inside one transaction. bind fills the parameter names that both SQL forms share.
 */
#include "DadosEmpresa.h"

#include "data/Empresa.h"
#include "platform/dataset/Query.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

namespace registers {

namespace {

void bind(ds::Query &q, const DadosEmpresa &d)
{
    q.param(QStringLiteral("EMPRESA")).setString(d.empresa);
    q.param(QStringLiteral("ENDERECO")).setString(d.endereco);
    q.param(QStringLiteral("CIDADE")).setString(d.cidade);
    // The state is upper-cased while binding, so "sp" is stored as "SP".
    q.param(QStringLiteral("ESTADO")).setString(d.estado.toUpper());
    q.param(QStringLiteral("CNPJ")).setString(d.cnpj);
    q.param(QStringLiteral("IESTADUAL")).setString(d.iestadual);
    q.param(QStringLiteral("TELEFONE")).setString(d.telefone);
}

} // namespace

bool LerDadosEmpresa(ds::Query &q, DadosEmpresa &dados)
{
    data::OpenFirstCompanyRow(q);
    q.first();
    const bool found = !q.isEmpty();
    // With no row, every member becomes an empty string, so dados is always overwritten.
    const auto text = [&](const char *column) { return found ? q.field(QString::fromLatin1(column)).asString() : QString(); };
    dados = {text("EMPRESA"), text("ENDERECO"), text("CIDADE"), text("ESTADO"), text("CNPJ"), text("IESTADUAL"),
             text("TELEFONE")};
    q.close();
    return found;
}

void SalvarDadosEmpresa(ds::Query &q, const DadosEmpresa &dados)
{
    db::Transaction transaction(q.connection());
    data::OpenFirstCompanyRow(q);
    const bool exists = !q.isEmpty();
    q.close();
    q.clearSql();
    // The UPDATE carries no WHERE clause, so it writes whatever rows EMPRESA holds.
    if (exists)
        q.addSql(QStringLiteral("UPDATE EMPRESA SET EMPRESA = :EMPRESA, ENDERECO = :ENDERECO, CIDADE = :CIDADE, "
                                "ESTADO = :ESTADO, CNPJ = :CNPJ, IESTADUAL = :IESTADUAL, TELEFONE = :TELEFONE"));
    else
        q.addSql(QStringLiteral("INSERT INTO EMPRESA (EMPRESA, ENDERECO, CIDADE, ESTADO, CNPJ, IESTADUAL, TELEFONE) "
                                "VALUES (:EMPRESA, :ENDERECO, :CIDADE, :ESTADO, :CNPJ, :IESTADUAL, :TELEFONE)"));
    bind(q, dados);
    q.execSql();
    // Zero rows means the row read as existing was deleted before the update; the throw skips the
    // commit.
    if (q.rowsAffected() < 1)
        throw db::DbError(QStringLiteral("O cadastro da empresa foi removido em outro terminal; nada foi gravado."));
    transaction.commit();
}

} // namespace registers
