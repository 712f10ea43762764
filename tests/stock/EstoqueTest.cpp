// The stock ledger: each movement's ledger line and product update, as one.

#include "stock/Estoque.h"
#include "support/ModuleTest.h"

#include <QElapsedTimer>
#include <QThread>
#include <functional>
#include <thread>

namespace {

using db::Decimal;
using stock::EntradaEstoque;
using stock::EstoqueInicial;
using stock::GravarSaidaVenda;
using stock::SaidaEstoque;

// The code is passed to the stock functions as text, while PRODUTOS stores it as the number 900
// and ESTFIC as the text '900'.
const QString kCodigo = QStringLiteral("900");

// The result of parse is dereferenced directly; it is only called with the decimal literals
// written in these tests.
Decimal dec(const char *text) { return *Decimal::parse(QString::fromUtf8(text)); }

class EstoqueTest : public test::ModuleTest
{
protected:
    // A product of its own, so the demo's lines do not mix with the test's.
    void addProduct(const std::optional<Decimal> &estgeral, const std::optional<Decimal> &medio,
                    const std::optional<Decimal> &custo)
    {
        // An empty optional binds a default BoundValue, which the "nulls" case uses to store
        // ESTGERAL or MEDIO as null.
        auto value = [](const std::optional<Decimal> &v) { return v ? db::BoundValue::decimal(*v) : db::BoundValue(); };
        // VALOR starts at 4 and CUSTO at the value given (1 in every test), which is why cases
        // that do not touch them expect "4.0000" and "1.0000".
        sql(QStringLiteral("insert into PRODUTOS (ID, CODIGO, NOME, VALOR, ESTGERAL, MEDIO, CUSTO) values "
                           "(GEN_ID(PRODUTOS, 1), 900, 'TESTE', 4, :E, :M, :C)"),
            {{QStringLiteral("E"), value(estgeral)},
             {QStringLiteral("M"), value(medio)},
             {QStringLiteral("C"), value(custo)}});
    }
    // Formats the column as Decimal text, which shows four places, e.g. "15.0000".
    QString product(const char *column)
    {
        return scalar(QStringLiteral("select %1 from PRODUTOS where CODIGO = 900").arg(QString::fromUtf8(column)))
            .value<Decimal>()
            .toString();
    }
    int lines() { return scalar(QStringLiteral("select count(*) from ESTFIC where CODIGO = '900'")).toInt(); }
    // The test's lines as the data module's dataset shows them, TOTAL included.
    ds::Query &ledger()
    {
        dm.ESTFIC.close();
        dm.ESTFIC.clearSql();
        dm.ESTFIC.addSql(QStringLiteral("select estfic.*,produtos.nome from ESTFIC left join produtos on "
                                        "estfic.codigo = produtos.codigo where estfic.codigo = '900' order by id"));
        dm.ESTFIC.open();
        dm.ESTFIC.first();
        return dm.ESTFIC;
    }
};

// The expected values are text. An empty entrada or saida means the column is null.
struct RuleCase
{
    const char *name;
    std::optional<Decimal> estgeral, medio;
    std::function<void(ds::Query &)> movement;
    const char *estgeralAfter, *medioAfter, *custoAfter, *valorAfter;
    const char *entrada, *saida, *historico;
};

const QDate kDia(2026, 3, 10);

TEST_F(EstoqueTest, StockRules)
{
    // For the first case, (10 × 2 + 5 × 3.5) ÷ 15 = 2.5, and CUSTO and VALOR take the entry's 3.5
    // and 6. For the second, (3 × 1 + 3 × 1.0001) ÷ 6 = 1.00005, which only shows as 1.0001 when
    // rounded at the column. Negative, zero or null stock skips the averaging and takes the
    // entry's cost. The initial stock 12.34567 is kept at three places, 12.346.
    const RuleCase cases[] = {
        {"entry averages the stock before with the entry", dec("10"), dec("2"),
         [](ds::Query &q) { EntradaEstoque(q, kCodigo, dec("5"), dec("3.5"), dec("6"), kDia, QStringLiteral("NF 12")); },
         "15.0000", "2.5000", "3.5000", "6.0000", "5.0000", "0.0000", "NF 12"},
        {"entry rounds the average to the column, not before", dec("3"), dec("1"),
         [](ds::Query &q) { EntradaEstoque(q, kCodigo, dec("3"), dec("1.0001"), dec("2"), kDia, QString()); },
         "6.0000", "1.0001", "1.0001", "2.0000", "3.0000", "0.0000", "->"},
        {"entry on stock 0 takes the entry's cost", dec("0"), dec("9"),
         [](ds::Query &q) { EntradaEstoque(q, kCodigo, dec("4"), dec("1.2"), dec("3"), kDia, QString()); },
         "4.0000", "1.2000", "1.2000", "3.0000", "4.0000", "0.0000", "->"},
        {"entry on negative stock takes the entry's cost", dec("-3"), dec("2"),
         [](ds::Query &q) { EntradaEstoque(q, kCodigo, dec("5"), dec("1.5"), dec("3"), kDia, QString()); },
         "2.0000", "1.5000", "1.5000", "3.0000", "5.0000", "0.0000", "->"},
        {"entry without stock or average (nulls) takes the entry's cost", std::nullopt, std::nullopt,
         [](ds::Query &q) { EntradaEstoque(q, kCodigo, dec("2"), dec("0.75"), dec("3"), kDia, QString()); },
         "2.0000", "0.7500", "0.7500", "3.0000", "2.0000", "0.0000", "->"},
        {"entry of quantity 0 on stock 0 is written, no division by zero", dec("0"), dec("2"),
         [](ds::Query &q) { EntradaEstoque(q, kCodigo, dec("0"), dec("1.2"), dec("3"), kDia, QString()); },
         "0.0000", "1.2000", "1.2000", "3.0000", "0.0000", "0.0000", "->"},
        {"entry that leaves the stock at 0 keeps the average", dec("4"), dec("2"),
         [](ds::Query &q) { EntradaEstoque(q, kCodigo, dec("-4"), dec("1.2"), dec("3"), kDia, QString()); },
         "0.0000", "2.0000", "1.2000", "3.0000", "-4.0000", "0.0000", "->"},
        {"exit may leave the stock negative; costs stay", dec("3"), dec("2"),
         [](ds::Query &q) { SaidaEstoque(q, kCodigo, dec("5"), dec("4"), kDia, QStringLiteral("Quebra")); },
         "-2.0000", "2.0000", "1.0000", "4.0000", "0.0000", "5.0000", "Quebra"},
        {"initial stock sets the stock to 3 decimals and the average to the cost", dec("7"), std::nullopt,
         [](ds::Query &q) { EstoqueInicial(q, kCodigo, dec("12.34567")); },
         "12.3460", "1.0000", "1.0000", "4.0000", "12.3460", "", "Estoque Inicial"},
        {"initial stock keeps an average the product has", dec("7"), dec("2"),
         [](ds::Query &q) { EstoqueInicial(q, kCodigo, dec("3")); },
         "3.0000", "2.0000", "1.0000", "4.0000", "3.0000", "", "Estoque Inicial"},
        {"initial stock then entry averages against the cost", dec("0"), dec("0"),
         [](ds::Query &q) {
             // A MEDIO of 0 is replaced by the cost 1: the entry then gives (10 × 1 + 10 × 3) ÷ 20
             // = 2 and a stock of 20.
             EstoqueInicial(q, kCodigo, dec("10"));
             EntradaEstoque(q, kCodigo, dec("10"), dec("3"), dec("5"), kDia, QString());
         },
         "20.0000", "2.0000", "3.0000", "5.0000", "10.0000", "0.0000", "->"},
        {"sale lowers the stock, costs stay", dec("10"), dec("2"),
         [](ds::Query &q) {
             // The arguments are the history text, unit price 5.5, date, bill "0042", cash 7 and
             // quantity 2; stock falls from 10 to 8.
             GravarSaidaVenda(q, kCodigo, QStringLiteral("Nota:0042 DINHEIRO"), dec("5.5"), kDia,
                              QStringLiteral("0042"), 7, dec("2"));
         },
         "8.0000", "2.0000", "1.0000", "4.0000", "", "2.0000", "Nota:0042 DINHEIRO"},
    };
    for (const RuleCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing both the product and its ledger lines lets each case start from its own product
        // row alone.
        sql(QStringLiteral("delete from ESTFIC where CODIGO = '900'"));
        sql(QStringLiteral("delete from PRODUTOS where CODIGO = 900"));
        addProduct(c.estgeral, c.medio, dec("1"));
        c.movement(dm.Atualiza);
        // Called with no transaction open, each movement must commit its own work before it
        // returns.
        EXPECT_FALSE(dm.Logon.inTransaction());
        EXPECT_EQ(product("ESTGERAL"), QString::fromUtf8(c.estgeralAfter));
        EXPECT_EQ(product("MEDIO"), QString::fromUtf8(c.medioAfter));
        EXPECT_EQ(product("CUSTO"), QString::fromUtf8(c.custoAfter));
        EXPECT_EQ(product("VALOR"), QString::fromUtf8(c.valorAfter));
        ds::Query &l = ledger();
        // The line with the highest id is the one this case's movement wrote, e.g. the entry's
        // line rather than the initial stock's in the combined case.
        l.last(); // the movement's own line
        // A null column becomes an empty string, which matches the "" in the cases.
        EXPECT_EQ(l.field(QStringLiteral("ENTRADA")).isNull() ? QString() : l.field(QStringLiteral("ENTRADA")).asDecimal().toString(),
                  QString::fromUtf8(c.entrada));
        EXPECT_EQ(l.field(QStringLiteral("SAIDA")).isNull() ? QString() : l.field(QStringLiteral("SAIDA")).asDecimal().toString(),
                  QString::fromUtf8(c.saida));
        EXPECT_EQ(l.field(QStringLiteral("HISTORICO")).asString(), QString::fromUtf8(c.historico));
        EXPECT_EQ(l.field(QStringLiteral("NOME")).asString(), QStringLiteral("TESTE"));
    }
}

TEST_F(EstoqueTest, SaleLineCarriesBillAndCashAndTotalsPriceTimesQuantity)
{
    addProduct(dec("10"), dec("2"), dec("1"));
    // The history text is 70 characters long (10 + 60), and the line keeps only its first 50.
    GravarSaidaVenda(dm.Atualiza, kCodigo, QStringLiteral("Nota:0042 ") + QString(60, u'X'), dec("5.5"), kDia,
                     QStringLiteral("0042"), 7, dec("2"));
    EstoqueInicial(dm.Atualiza, kCodigo, dec("3"));
    ds::Query &l = ledger();
    ASSERT_EQ(l.recordCount(), 2);
    // The ledger is ordered by id, so the cursor is on the sale's line: NFISCAL comes from the
    // bill "0042" as 42.
    EXPECT_EQ(l.field(QStringLiteral("NFISCAL")).asInteger(), 42);
    EXPECT_EQ(l.field(QStringLiteral("CAIXA")).asInteger(), 7);
    EXPECT_EQ(l.field(QStringLiteral("DATA")).asDate(), kDia);
    // A long payment method's name is cut to the column rather than failing the closing.
    EXPECT_EQ(l.field(QStringLiteral("HISTORICO")).asString(), QStringLiteral("Nota:0042 ") + QString(40, u'X'));
    // TOTAL is price times quantity: 5.5 × 2 = 11.
    EXPECT_EQ(l.field(QStringLiteral("TOTAL")).asDecimal().toString(), QStringLiteral("11.0000"));
    l.next(); // the initial stock: no SAIDA, no VALOR
    EXPECT_EQ(l.field(QStringLiteral("TOTAL")).asDecimal().toString(), QStringLiteral("0"));
}

TEST_F(EstoqueTest, SaleInsideTheCallersTransactionStandsOrFallsWithIt)
{
    addProduct(dec("10"), dec("2"), dec("1"));
    {
        // GravarSaidaVenda leaves the caller's open transaction alone. When the Transaction goes
        // out of scope without commit, the sale is undone with it.
        db::Transaction closing(dm.Logon);
        GravarSaidaVenda(dm.Atualiza, kCodigo, QStringLiteral("Nota:0042"), dec("5.5"), kDia, QStringLiteral("42"),
                         7, dec("2"));
        EXPECT_TRUE(dm.Logon.inTransaction()); // left to the caller
        // The closing fails after the sale: no rollback() called, the scope ends.
    }
    // No line and stock still 10 confirm that the sale rolled back along with the scope.
    EXPECT_EQ(lines(), 0);
    EXPECT_EQ(product("ESTGERAL"), QStringLiteral("10.0000"));
    {
        db::Transaction closing(dm.Logon);
        GravarSaidaVenda(dm.Atualiza, kCodigo, QStringLiteral("Nota:0042"), dec("5.5"), kDia, QStringLiteral("42"),
                         7, dec("2"));
        // Once committed, the same sale stays: 10 − 2 = 8.
        closing.commit();
    }
    EXPECT_EQ(lines(), 1);
    EXPECT_EQ(product("ESTGERAL"), QStringLiteral("8.0000"));
}

TEST_F(EstoqueTest, AMovementWhoseProductUpdateFailsLeavesNoLedgerLine)
{
    addProduct(dec("10"), dec("2"), dec("1"));
    // The product refuses the update after the ledger line was written.
    dm.Logon.executeScript(QStringLiteral("create exception PROD_RECUSADO 'recusado'"));
    // The trigger refuses any update that changes ESTGERAL, and each movement below changes it,
    // e.g. 10 to 15, 5 or 8.
    dm.Logon.executeScript(QStringLiteral("create trigger PROD_FALHA for PRODUTOS before update as begin "
                                          "if (new.ESTGERAL <> old.ESTGERAL) then exception PROD_RECUSADO; end"));
    const std::function<void()> movements[] = {
        [&] { EntradaEstoque(dm.Atualiza, kCodigo, dec("5"), dec("3"), dec("4"), kDia, QString()); },
        [&] { SaidaEstoque(dm.Atualiza, kCodigo, dec("5"), dec("4"), kDia, QString()); },
        [&] { EstoqueInicial(dm.Atualiza, kCodigo, dec("5")); },
        [&] { GravarSaidaVenda(dm.Atualiza, kCodigo, QStringLiteral("Nota:1"), dec("4"), kDia, QStringLiteral("1"), 1,
                               dec("5")); },
    };
    for (const auto &move : movements) {
        // Each movement throws and leaves no transaction open, so the next movement starts clean.
        EXPECT_THROW(move(), db::DbError);
        EXPECT_FALSE(dm.Logon.inTransaction());
    }
    // No ledger lines remain, so each line written before the refused update was rolled back with
    // it.
    EXPECT_EQ(lines(), 0);
    EXPECT_EQ(product("ESTGERAL"), QStringLiteral("10.0000"));
}

TEST_F(EstoqueTest, AMovementOfAProductThatIsNotThereWritesNothing)
{
    // Before addProduct, code 900 has no product, and "abc" is not a number at all.
    for (const QString &code : {QStringLiteral("900"), QStringLiteral("abc")}) {
        SCOPED_TRACE(code.toStdString());
        EXPECT_THROW(EntradaEstoque(dm.Atualiza, code, dec("5"), dec("3"), dec("4"), kDia, QString()), db::DbError);
        EXPECT_THROW(GravarSaidaVenda(dm.Atualiza, code, QStringLiteral("Nota:1"), dec("4"), kDia,
                                      QStringLiteral("1"), 1, dec("1")),
                     db::DbError);
    }
    addProduct(dec("10"), dec("2"), dec("1"));
    // A bill that is not a number also makes the sale throw and write nothing.
    EXPECT_THROW(GravarSaidaVenda(dm.Atualiza, kCodigo, QStringLiteral("Nota:x"), dec("4"), kDia, QStringLiteral("x"),
                                  1, dec("1")),
                 db::DbError);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from ESTFIC where CODIGO in ('900', 'abc')")).toInt(), 0);
}

// Another terminal holds the product in its open closing while this one books an entry:
// this one waits, and when the other commits works on the stock the other left.
TEST_F(EstoqueTest, TwoTerminalsMovingOneProductLoseNeitherMovement)
{
    addProduct(dec("10"), dec("2"), dec("1"));
    std::unique_ptr<db::Connection> other = site.connect();
    std::unique_ptr<db::Connection> watcher = site.connect();
    ds::Query qOther(*other);

    // The other terminal's transaction stays open after its sale of 4, so it keeps the product row
    // until it commits.
    auto closing = std::make_unique<db::Transaction>(*other);
    GravarSaidaVenda(qOther, kCodigo, QStringLiteral("Nota:0042"), dec("5.5"), kDia, QStringLiteral("42"), 7,
                     dec("4"));

    std::string error;
    // The entry runs on dm.Atualiza in its own thread, because it has to block on the row the
    // other terminal holds.
    std::thread entry([&] {
        try {
            EntradaEstoque(dm.Atualiza, kCodigo, dec("6"), dec("5"), dec("4"), kDia, QString());
        } catch (const db::DbError &e) {
            error = e.message().toStdString();
        }
    });
    // Commit only once the entry is waiting for the product's row.
    QElapsedTimer t;
    t.start();
    bool waiting = false;
    // Polls Firebird's monitoring table for a running statement (MON$STATE 1) from another
    // attachment whose text contains 'CODIGO = CODIGO'. This only detects the entry if its SQL
    // contains that text. It gives up after 30 s and sleeps 500 µs between tries.
    while (!waiting && t.elapsed() < 30000) {
        waiting = watcher
                      ->execute(QStringLiteral("select count(*) from MON$STATEMENTS where MON$STATE = 1 and "
                                               "MON$SQL_TEXT containing 'CODIGO = CODIGO' and "
                                               "MON$ATTACHMENT_ID <> CURRENT_CONNECTION"))
                      .rows.value(0)
                      .value(0)
                      .toInt()
                  > 0;
        if (!waiting)
            QThread::usleep(500);
    }
    EXPECT_TRUE(waiting);
    // The commit releases the row; the entry then continues and works on the stock of 6 that the
    // sale left.
    closing->commit();
    entry.join();
    closing.reset();

    EXPECT_EQ(error, "");
    // Two lines, the sale and the entry: neither movement was lost.
    EXPECT_EQ(lines(), 2);
    // 10 − 4 sold + 6 in; the average over the 6 left by the sale: (6 × 2 + 6 × 5) ÷ 12.
    EXPECT_EQ(product("ESTGERAL"), QStringLiteral("12.0000"));
    // (6 × 2 + 6 × 5) ÷ 12 = 3.5, the average taken over the 6 left after the sale, not the 10
    // there before it.
    EXPECT_EQ(product("MEDIO"), QStringLiteral("3.5000"));
}

} // namespace
