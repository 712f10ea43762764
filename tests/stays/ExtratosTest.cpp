// The statement texts of a stay: consumption lines with their total, payments with what
// is still due or the change, in columns of a 62-character line.

#include "finance/Financeiro.h"
#include "report/DataSource.h"
#include "stays/Consumo.h"
#include "stays/Extratos.h"
#include "support/ModuleTest.h"

namespace {

// Formats as 10/03/25 in every statement line.
const QDate kDay(2025, 3, 10);
// A full-width rule: statement lines are 62 characters wide.
const QString kRule(62, u'-');

// A closing line is 19 blanks, the caption padded to 31, one space and the amount right-aligned in
// 11: 19 + 31 + 1 + 11 = 62.
QString closing(const char *caption, const char *amount)
{
    return QString(19, u' ') + QString::fromUtf8(caption).leftJustified(31) + u' '
           + QString::fromLatin1(amount).rightJustified(11);
}

class ExtratosTest : public test::ModuleTest
{
protected:
    // Used both as the reservation and as the bill number in the rows that the tests insert.
    static constexpr int kReserva = 4711;

    // Inserts one credit with CREDITO and VALOR both set to the amount, bound as a double.
    void payment(double credito, const char *historico = "Pagamento Check-In")
    {
        sql(QStringLiteral("insert into FINANCEIRO (ID, DATA, CREDITO, VALOR, HISTORICO, RESERVA, NOTA) values "
                           "(gen_id(FINANCEIRO, 1), :D, :C, :C, :H, :R, :R)"),
            {{QStringLiteral("D"), db::BoundValue::date(kDay)},
             {QStringLiteral("C"), db::BoundValue::dbl(credito)},
             {QStringLiteral("H"), db::BoundValue::string(QString::fromUtf8(historico))},
             {QStringLiteral("R"), db::BoundValue::integer(kReserva)}});
    }

    // Lists the reservation's receipts and builds the payment lines; paid and balance are written
    // back through the references.
    QStringList payments(const db::Decimal &total, db::Decimal &paid, db::Decimal &balance)
    {
        ds::Query q(dm.Logon);
        finance::ListarRecebimentosReserva(q, kReserva);
        QStringList lines;
        stays::BuildPaymentsStatement(q, lines, paid, balance, total);
        return lines;
    }
};

db::Decimal money(const char *text) { return *db::Decimal::parse(QString::fromLatin1(text)); }

} // namespace

// Two units at 4,50 from the stock ledger and a service of 30,00: 39,00, the service at
// quantity 1 in the working table.
TEST_F(ExtratosTest, ConsumptionListsProductsThenServicesAndTheirTotal)
{
    // The product name is read from the seeded data, so the expected line follows whatever name
    // product 1 has.
    const QString product = scalar(QStringLiteral("select first 1 NOME from PRODUTOS where CODIGO = 1")).toString();
    // A stock exit of 2 units at 4.50, tied to the stay through NFISCAL: 9.00 of products.
    sql(QStringLiteral("insert into ESTFIC (ID, CODIGO, DATA, HISTORICO, SAIDA, VALOR, NFISCAL) values "
                       "(gen_id(ESTFIC, 1), '1', :D, 'Venda', 2, 4.5, :R)"),
        {{QStringLiteral("D"), db::BoundValue::date(kDay)}, {QStringLiteral("R"), db::BoundValue::integer(kReserva)}});
    sql(QStringLiteral("insert into SERVICOS (ID, NOME, VALOR, RESERVA, DATA) values (1, 'LAVANDERIA', 30, :R, :D)"),
        {{QStringLiteral("D"), db::BoundValue::date(kDay)}, {QStringLiteral("R"), db::BoundValue::integer(kReserva)}});

    ds::Query services(dm.Logon), products(dm.Logon);
    stays::ListReservationServices(services, kReserva);
    stays::ListBillProducts(products, kReserva);
    report::MemoryTable consumo(stays::ConsumoFields());
    db::Decimal total;
    QStringList lines;
    // 9.00 of products plus 30.00 of service gives the total of 39.00.
    stays::BuildConsumptionStatement(services, products, consumo, total, lines);

    EXPECT_EQ(total, money("39"));
    EXPECT_EQ(lines, (QStringList{
                         QStringLiteral("Consumo    : "),
                         QStringLiteral("Data     Produto/Servico           Quant     Valor     Total  "),
                         kRule,
                         QStringLiteral("10/03/25 ") + product.left(20).leftJustified(20)
                             + QStringLiteral("        2        4,50        9,00"),
                         QStringLiteral("10/03/25 ") + QStringLiteral("LAVANDERIA").leftJustified(41)
                             + QStringLiteral("       30,00"),
                         kRule,
                         closing("Total de Produtos e servicos", "39,00"),
                     }));
    // From the column heading onwards, every line must be exactly 62 characters wide.
    for (const QString &line : lines.mid(2))
        EXPECT_EQ(line.size(), 62) << line.toStdString();
    // The working table holds the product row first and the service row second, with the service
    // at quantity 1.
    ASSERT_EQ(consumo.rowCount(), 2);
    EXPECT_EQ(consumo.value(1, 1).toString(), QStringLiteral("LAVANDERIA"));
    EXPECT_EQ(consumo.value(1, 2).toDouble(), 1.0);
    EXPECT_EQ(consumo.value(1, 4).toDouble(), 30.0);
    EXPECT_EQ(consumo.value(0, 4).toDouble(), 9.0);

    // A stay with nothing consumed has no consumption section at all.
    stays::ListReservationServices(services, kReserva + 1);
    stays::ListBillProducts(products, kReserva + 1);
    QStringList none;
    stays::BuildConsumptionStatement(services, products, consumo, total, none);
    EXPECT_TRUE(none.isEmpty());
    EXPECT_EQ(total, db::Decimal());
}

// 450,00 due: 200,00 paid leaves 250,00; 500,00 paid leaves nothing and 50,00 of change;
// no payment appends nothing and leaves the whole amount due.
TEST_F(ExtratosTest, PaymentsShowWhatIsStillDueOrTheChange)
{
    const db::Decimal total = money("450");
    db::Decimal paid, balance;
    // With no receipts, no lines are added and the whole 450 remains as the balance.
    EXPECT_TRUE(payments(total, paid, balance).isEmpty());
    EXPECT_EQ(paid, db::Decimal());
    EXPECT_EQ(balance, total);

    payment(200);
    const QString entry200 =
        QStringLiteral("10/03/25 ") + QStringLiteral("Pagamento Check-In").leftJustified(41) + QStringLiteral("      200,00");
    // The payment section opens with an empty line, then a heading, one line for each receipt, a
    // rule and the amount still due: 450 − 200 = 250.
    EXPECT_EQ(payments(total, paid, balance),
              (QStringList{QString(), QStringLiteral("Pagamento(s) recebido(s)"), entry200, kRule,
                           closing("Total a pagar", "250,00")}));
    EXPECT_EQ(paid, money("200"));
    EXPECT_EQ(balance, money("250"));

    payment(300, "Pagamento saldo");
    const QStringList lines = payments(total, paid, balance);
    // 200 + 300 = 500 paid against 450 leaves a balance of −50, printed as 0,00 still due followed
    // by 50,00 of change.
    EXPECT_EQ(lines.mid(lines.size() - 2),
              (QStringList{closing("Total a pagar", "0,00"), closing("Troco", "50,00")}));
    EXPECT_EQ(paid, money("500"));
    EXPECT_EQ(balance, money("-50"));
}
