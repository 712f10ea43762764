// Consumption lines: what is stored, the computed total, and the guard that keeps a line
// off a bill that another terminal closed.

#include "StaysFixture.h"
#include "platform/db/DbError.h"
#include "stays/Consumo.h"

using db::Decimal;
using namespace stays;

namespace {

Decimal dec(const char *text) { return *Decimal::parse(QString::fromLatin1(text)); }

class ConsumoTest : public test::StaysTest
{
protected:
    int lines(const QString &room)
    {
        return scalar(QStringLiteral("select count(*) from CONSUMO where QUARTO = :Q"),
                      {{QStringLiteral("Q"), db::BoundValue::string(room)}})
            .toInt();
    }
};

} // namespace

TEST_F(ConsumoTest, LinesKeepTheirCopyAndCarryTheirTotal)
{
    const QString longName = QStringLiteral("CERVEJA ARTESANAL PILSEN GARRAFA 600 ML"); // 39 characters
    IncluirConsumo(dm, QStringLiteral("0101"), longName, dec("0.5"), dec("12.00"), QStringLiteral(" 3 "));
    IncluirConsumo(dm, QStringLiteral("0101"), QStringLiteral("ÁGUA"), dec("-2"), dec("5.00"), QStringLiteral("1"));
    IncluirConsumo(dm, QStringLiteral("0102"), QStringLiteral("ÁGUA"), dec("1"), dec("5.00"), QStringLiteral("1"));

    VerConsumo(dm, QStringLiteral("0101"));
    ASSERT_EQ(dm.Consumo.recordCount(), 2);
    ASSERT_TRUE(dm.Consumo.locate(QStringLiteral("CODIGO"), QStringLiteral("3")));
    EXPECT_EQ(dm.Consumo.field(QStringLiteral("NOME")).asString(), longName.left(35));
    EXPECT_EQ(dm.Consumo.field(QStringLiteral("TOTAL")).asDecimal(), dec("6"));
    ASSERT_TRUE(dm.Consumo.locate(QStringLiteral("CODIGO"), QStringLiteral("1")));
    EXPECT_EQ(dm.Consumo.field(QStringLiteral("TOTAL")).asDecimal(), dec("-10"));

    VerConsumo(dm, {});
    EXPECT_EQ(dm.Consumo.recordCount(), 3); // every room's
    EXPECT_EQ(dm.Consumo.fieldNames().count(QStringLiteral("TOTAL")), 1);

    EXPECT_THROW(IncluirConsumo(dm, QStringLiteral("0101"), longName, dec("1"), dec("1"), QStringLiteral("3a")),
                 db::DbError);

    dm.Consumo.first();
    DeleteConsumptionLine(dm.Atualiza, dm.Consumo.field(QStringLiteral("ID")).asInteger());
    limpaConsumo(dm, QStringLiteral("0101"));
    EXPECT_EQ(lines(QStringLiteral("0101")), 0);
    EXPECT_EQ(lines(QStringLiteral("0102")), 1);
}

TEST_F(ConsumoTest, ALineReachesOnlyTheBillThatIsStillOpen)
{
    occupy(QStringLiteral("0101"), 40);
    auto other = site.connect(); // a second terminal

    EXPECT_TRUE(IncluirConsumoNaConta(dm, QStringLiteral("0101"), 40, QStringLiteral("ÁGUA"), dec("1"), dec("5"),
                                      QStringLiteral("1")));

    // The other terminal closed the account and checked the next guest in under bill 41.
    other->execute(QStringLiteral("update QUARTOS set BLOQUEADO = 2, NOTA = 0 where CODIGO = '0101'"));
    EXPECT_FALSE(IncluirConsumoNaConta(dm, QStringLiteral("0101"), 40, QStringLiteral("ÁGUA"), dec("1"), dec("5"),
                                       QStringLiteral("1")));
    other->execute(QStringLiteral("update QUARTOS set BLOQUEADO = 1, NOTA = 41 where CODIGO = '0101'"));
    EXPECT_FALSE(IncluirConsumoNaConta(dm, QStringLiteral("0101"), 40, QStringLiteral("ÁGUA"), dec("1"), dec("5"),
                                       QStringLiteral("1")));
    EXPECT_EQ(lines(QStringLiteral("0101")), 1);

    // While the other terminal is closing the account (its change not committed yet), the
    // line waits for it and then fails: it never lands beside a closing that went through.
    dm.Logon.setLockTimeout(1);
    other->beginTransaction();
    other->execute(QStringLiteral("update QUARTOS set BLOQUEADO = 2, NOTA = 0 where CODIGO = '0101'"));
    EXPECT_THROW(IncluirConsumoNaConta(dm, QStringLiteral("0101"), 41, QStringLiteral("ÁGUA"), dec("1"), dec("5"),
                                       QStringLiteral("1")),
                 db::DbError);
    other->commit();
    EXPECT_FALSE(dm.Logon.inTransaction());
    EXPECT_EQ(lines(QStringLiteral("0101")), 1);

    // A failing insert leaves no line and no transaction behind.
    occupy(QStringLiteral("0101"), 42);
    EXPECT_THROW(IncluirConsumoNaConta(dm, QStringLiteral("0101"), 42, QStringLiteral("ÁGUA"), dec("1"), dec("5"),
                                       QStringLiteral("x")),
                 db::DbError);
    EXPECT_FALSE(dm.Logon.inTransaction());
    EXPECT_EQ(lines(QStringLiteral("0101")), 1);
}
