#pragma once

#include "platform/db/Decimal.h"

#include <QDate>
#include <QString>

namespace ds {
class Query;
}

// The stock ledger (ESTFIC: one line per movement, never updated) and the stock and cost
// columns of PRODUTOS that the movements keep.
//
// A movement writes its ledger line and its product update as one transaction: the
// product's row is held first (a write of its own value), then its stock and costs are
// read and written, so a movement of the same product on another terminal waits for this
// one and then works on what it wrote; neither is lost. When the caller has a transaction
// open on the query's connection the movement joins it and leaves commit or rollback to
// the caller; otherwise it opens and commits its own. Errors raise DbError, and a
// movement that fails writes nothing.
//
// Product codes are PRODUTOS.CODIGO (an integer) as text; a code that is not an integer
// or names no product refuses the movement. Quantities and amounts are kept with 4
// decimals, as the columns are.
namespace stock {

inline constexpr int kHistoricoEstoqueLength = 50; // ESTFIC.HISTORICO
inline constexpr int kEscalaEstoque = 4;           // decimals of the stock and cost columns
inline constexpr const char *kHistoricoEstoqueInicial = "Estoque Inicial";

// The statements, each run on `q` as one step of a movement. The history keeps its first
// 50 characters.
void GravarMovimentoEstoque(ds::Query &q, const QString &codigo, const QString &historico, const db::Decimal &valor,
                            const QDate &data, const db::Decimal &saida, const db::Decimal &entrada);
void AtualizarCustoProduto(ds::Query &q, const QString &codigo, const db::Decimal &medio, const db::Decimal &custo,
                           const db::Decimal &estgeral, const db::Decimal &valor);
void AtualizarEstoqueProduto(ds::Query &q, const QString &codigo, const db::Decimal &estgeral);

// A stock entry of `quantidade` at unit cost `custo`, the product now sold at `preco`:
// the stock rises by the quantity, CUSTO and VALOR take the entry's values and MEDIO the
// weighted average of the stock before and the entry. With no stock before (0 or less)
// the average is the entry's cost; when the entry does not bring the stock above 0 the
// average stays. An empty history is written "->".
void EntradaEstoque(ds::Query &q, const QString &codigo, const db::Decimal &quantidade, const db::Decimal &custo,
                    const db::Decimal &preco, const QDate &data, const QString &historico);
// A stock exit: the stock falls by the quantity (it may become negative); the costs and
// the price stay. `preco` is the sale price shown, kept on the line.
void SaidaEstoque(ds::Query &q, const QString &codigo, const db::Decimal &quantidade, const db::Decimal &preco,
                  const QDate &data, const QString &historico);
// The initial stock, dated today: the stock becomes the quantity (to 3 decimals). A
// product without an average cost takes its cost as the average.
void EstoqueInicial(ds::Query &q, const QString &codigo, const db::Decimal &quantidade);

// A sale at account closing: the line carries the bill number, the cash number and the
// unit price charged, and the product's stock falls by the quantity sold. The check-out
// calls it once per consumed item inside its own closing transaction (begun on the data
// module's connection), so the stock lines stand or fall with the rest of the closing.
// A bill number that is not an integer refuses the sale.
void GravarSaidaVenda(ds::Query &q, const QString &codigo, const QString &historico, const db::Decimal &valor,
                      const QDate &data, const QString &nfiscal, int caixa, const db::Decimal &saida);

} // namespace stock
