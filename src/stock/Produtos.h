#pragma once

#include <QDate>
#include <QString>

namespace ds {
class Query;
}

// The statements of the product, group and supplier registers and of the two stock
// reports. Each replaces the query's statement and opens or executes it; errors raise
// DbError.
namespace stock {

// The unit list of the product register; the column keeps the first two characters.
inline constexpr const char *kUnidades[] = {"UN-Unidade", "LT-Litro", "DS-Dose",  "KG-Quilo",
                                            "CX-Caixa",   "MT-Metro", "CR-Cartela", "PA-Par"};

enum class ExclusaoProduto {
    Excluido,
    NaConta,      // refused: a room's open bill has it
    NaoEncontrado // already deleted on another terminal
};
// Deletes the product and its stock lines, in one transaction. Sale lines (those with a
// bill number) stay, so the cash and agreement reports keep the consumption of closed
// bills; a product still on an open bill is not deleted.
ExclusaoProduto ExcluirProduto(ds::Query &q, int codigo);
// Deletes the product row `id` only while it has no name: the row a register's "Novo"
// created and its operator abandoned, never one another terminal is still naming.
void ExcluirProdutoSemNome(ds::Query &q, int id);

// ID and NOME of every group, by name.
void ListarGruposPorNome(ds::Query &q);
// CODIGO and NOME of every supplier, by name.
void ListarFornecedoresPorNome(ds::Query &q);
// The first 30 suppliers by name, those whose name contains `texto` (any text, quotes
// included) when it is not empty.
void BuscarFornecedores(ds::Query &q, const QString &texto);

// The stock position's rows: every product column, NOMECLASSE (its group's name),
// TOTAL = sale price × stock and TOTALMEDIO = average cost × stock; by group, then product.
void ListarBalancoEstoque(ds::Query &q, bool somenteComEstoque);
// The ledger lines of a product (CODIGO as the ledger writes it) dated within the
// period, both ends included, by date.
void ListarFichaEstoque(ds::Query &q, int codigo, const QDate &inicio, const QDate &fim);

} // namespace stock
