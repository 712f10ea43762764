// The stay charge, the reservation fee and the small sums, exact to the cent.

#include "StaysFixture.h"
#include "stays/Cobranca.h"
#include "ui/common/Biblioteca.h"

using db::Decimal;
using namespace stays;

namespace {

// Builds an exact decimal from literal text, so every expectation below compares cent for cent
// with no binary rounding.
Decimal dec(const char *text) { return *Decimal::parse(QString::fromLatin1(text)); }

// Fixture for the tests that need the database: the base class provides dm, sql, scalar and
// occupy, and this class adds nothing.
class CobrancaTest : public test::StaysTest
{
};

} // namespace

TEST(StayChargeTest, CountsCalendarDaysWhateverTheHours)
{
    // Each row holds the two dates, the further-day rate, the expected day and extra-day counts,
    // the excess, the total and the printed excess line; the minimum rate is always 150.
    struct Case
    {
        QDate start, end;
        const char *adicional;
        int days, extra;
        const char *excess, *total;
        const char *excessLine;
    } cases[] = {
        // The worked examples, then the same day, a start after the end, and no further-day rate.
        {{2026, 3, 10}, {2026, 3, 10}, "120", 1, 0, "0", "150", "Excedente (0 diaria adicional     0,00"},
        {{2026, 3, 10}, {2026, 3, 11}, "120", 1, 0, "0", "150", "Excedente (0 diaria adicional     0,00"},
        {{2026, 3, 12}, {2026, 3, 14}, "120", 2, 1, "120", "270", "Excedente (01 diaria(s) adici   120,00"},
        {{2026, 3, 10}, {2026, 3, 13}, "120", 3, 2, "240", "390", "Excedente (02 diaria(s) adici   240,00"},
        {{2026, 3, 13}, {2026, 3, 10}, "120", 3, 2, "240", "390", "Excedente (02 diaria(s) adici   240,00"},
        {{2026, 3, 10}, {2026, 3, 13}, "0", 3, 2, "0", "150", "Excedente (0 diaria adicional     0,00"},
        {{2026, 1, 1}, {2026, 4, 11}, "120.35", 100, 99, "11914.65", "12064.65",
         "Excedente (99 diaria(s) adici 11914,65"},
    };
    // The default locale is saved because the Brazilian one, which prints 240,00 with a comma, is
    // set for the whole process; EXPECT failures do not return, so the restore at the end of the
    // loop still runs.
    QLocale saved;
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    for (const Case &c : cases) {
        // Labels any failure with the row's pair of dates, since the loop body has no other way to
        // tell the rows apart.
        SCOPED_TRACE(c.start.toString().toStdString() + " - " + c.end.toString().toStdString());
        // Traced for 10 to 13 March: 3 days, so 2 extra; 2 × 120 = 240 excess; 150 + 240 = 390
        // total. For 1 January to 11 April: 100 days, 99 extra, 99 × 120.35 = 11914.65, total
        // 12064.65.
        const StayChargeResult r = ComputeStayCharge(c.start, c.end, dec("150"), dec(c.adicional));
        EXPECT_EQ(r.days, c.days);
        EXPECT_EQ(r.extra, c.extra);
        EXPECT_EQ(r.minimum, dec("150"));
        EXPECT_EQ(r.excess, dec(c.excess));
        EXPECT_EQ(r.total, dec(c.total));
        // The minimum line and the estadia text do not vary with the dates or the further-day
        // rate.
        EXPECT_EQ(r.minimumLine, QStringLiteral("Diaria minima (1 diaria)        150,00"));
        EXPECT_EQ(r.excessLine, QString::fromLatin1(c.excessLine));
        EXPECT_EQ(r.estadia, QStringLiteral("DIARIA MINIMA 1 DIARIA   "));
    }
    QLocale::setDefault(saved);

    // Only a to z are upper-cased; the text fills its 25 characters with two digits.
    EXPECT_EQ(ComputeStayCharge({2026, 3, 10}, {2026, 3, 13}, dec("150"), dec("120")).excedente,
              QStringLiteral("EXCEDENTE (02 DIÁRIA(S) )"));
}

// StayFee with a 5 percentage, 3 nights and a daily rate of 200: 5% of 600 is 30. With the second
// argument 0, the 15 gives 45, which is 15 for each of the 3 nights. A first argument of 0 gives
// nothing.
TEST(StayChargeTest, FeeAndSmallSums)
{
    // Daily rate 200.00 and 3 nights.
    EXPECT_EQ(StayFee(1, 1, dec("5"), 3, dec("200.00")), dec("30"));
    EXPECT_EQ(StayFee(5, 1, dec("5"), 3, dec("200.00")), dec("10"));
    EXPECT_EQ(StayFee(1, 0, dec("15"), 3, dec("200.00")), dec("45"));
    EXPECT_EQ(StayFee(0, 1, dec("5"), 3, dec("200.00")), dec("0"));
    // A percentage that binary floating point cannot hold stays exact.
    EXPECT_EQ(StayFee(1, 1, dec("0.1"), 3, dec("0.30")), dec("0.0009"));

    // An end before the start, or a null start, counts as zero nights rather than a negative
    // count.
    EXPECT_EQ(NightsBetween({2026, 3, 10}, {2026, 3, 13}), 3);
    EXPECT_EQ(NightsBetween({2026, 3, 13}, {2026, 3, 10}), 0);
    EXPECT_EQ(NightsBetween({}, {2026, 3, 10}), 0);

    // LineTotal keeps the sign and the exact decimal digits (0.285 × 3 = 0.855); a product near
    // 10^20 raises DbError instead of wrapping.
    EXPECT_EQ(LineTotal(dec("12.00"), dec("0.5")), dec("6"));
    EXPECT_EQ(LineTotal(dec("0.285"), dec("3")), dec("0.855"));
    EXPECT_EQ(LineTotal(dec("-7.5"), dec("2")), dec("-15"));
    EXPECT_THROW(LineTotal(dec("999999999999999"), dec("100000")), db::DbError);
    EXPECT_EQ(SumOfThree(dec("0.1"), dec("0.2"), dec("0.3")), dec("0.6"));

    // The expectations show the balance rounded to cents: 150.004 becomes 150.00, and the half
    // cent in 0.005 goes up to 0.01.
    EXPECT_EQ(BalanceDue(dec("100.00"), dec("250.004")), dec("150.00"));
    EXPECT_EQ(BalanceDue(dec("100.00"), dec("100.005")), dec("0.01"));
    // AmountDue clamps a negative balance to zero, and ChangeDue turns that negative balance into
    // a positive change, so each sum shows on one side only.
    EXPECT_EQ(AmountDue(dec("-3.5")), dec("0"));
    EXPECT_EQ(AmountDue(dec("3.5")), dec("3.5"));
    EXPECT_EQ(ChangeDue(dec("-3.5")), dec("3.5"));
    EXPECT_EQ(ChangeDue(dec("0")), dec("0"));
}

TEST_F(CobrancaTest, RatesComeFromTheRoomsCategoryAndAreZeroWithoutOne)
{
    // Demo room 0201 is LUXO: 260.00 the first day, 220.00 each further one.
    EXPECT_EQ(PesqQuartoValor(dm, QStringLiteral("0201")), dec("260"));
    EXPECT_EQ(PesqQuartoAdcional(dm, QStringLiteral("0201")), dec("220"));

    // One room loses its category and another points at a category that does not exist; together
    // with the absent room 9999, all three must yield a zero Decimal instead of failing.
    sql(QStringLiteral("update QUARTOS set CATEGORIA = null where CODIGO = '0101'"));
    sql(QStringLiteral("update QUARTOS set CATEGORIA = 9999 where CODIGO = '0102'"));
    for (const char *room : {"0101", "0102", "9999"}) {
        SCOPED_TRACE(room);
        EXPECT_EQ(PesqQuartoValor(dm, QString::fromLatin1(room)), Decimal());
        EXPECT_EQ(PesqQuartoAdcional(dm, QString::fromLatin1(room)), Decimal());
    }
}

TEST_F(CobrancaTest, StayChargeOfAnOccupiedRoomAndOfOneWithoutAStart)
{
    occupy(QStringLiteral("0201"), 7, QDate(2026, 3, 10));
    // The stay runs from 10 March to 16:00 on 13 March, which counts as 3 days.
    const StayChargeResult r = StayCharge(dm, QStringLiteral("0201"), QDateTime(QDate(2026, 3, 13), QTime(16, 0)));
    EXPECT_EQ(r.days, 3);
    EXPECT_EQ(r.total, dec("700")); // 260 + 2 × 220

    // The stored tolerance changes nothing.
    sql(QStringLiteral("update EMPRESA set TOLERANCA = 30"));
    // Even with TOLERANCA set to 30, the later hour on the last day adds nothing.
    EXPECT_EQ(StayCharge(dm, QStringLiteral("0201"), QDateTime(QDate(2026, 3, 13), QTime(16, 0))).total, dec("700"));

    // Room 0202 is not occupied in this test and room 9999 does not exist; both throw
    // ConversionError instead of pricing a stay that has no start.
    EXPECT_THROW(StayCharge(dm, QStringLiteral("0202"), QDateTime::currentDateTime()), ui::ConversionError);
    EXPECT_THROW(StayCharge(dm, QStringLiteral("9999"), QDateTime::currentDateTime()), ui::ConversionError);
}
