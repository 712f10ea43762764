// Amounts typed or pasted by the operator, read as a whole.

#include "ui/common/Valor.h"

#include <gtest/gtest.h>

using ui::parseAmount;

namespace {
// Each test passes the locale it needs explicitly, so the machine's own locale never changes the
// results.
const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
const QLocale usa(QLocale::English, QLocale::UnitedStates);
} // namespace

TEST(ParseAmount, ReadsTheComputersFormatAndRefusesWithAReason)
{
    const QString notANumber = QStringLiteral("não é um valor válido");
    const QString max = QStringLiteral("O valor máximo é 131.071,99");
    const struct
    {
        const char *text;
        // -1 marks input that must be refused. Any other value is the expected amount in cents,
        // always with a scale of 2.
        qint64 cents; // -1: refused
        QString error; // what the message starts with or contains
    } cases[] = {
        {"1.000,50", 100050, {}},
        {"1000,50", 100050, {}},
        {" R$ 12,5 ", 1250, {}},
        {"0", 0, {}},
        {"0,05", 5, {}},
        {"12,", 1200, {}},
        {",5", 50, {}},
        {"1.234.567", -1, max},
        {"131.071,99", 13107199, {}},
        {"131071,991", -1, QStringLiteral("no máximo dois decimais")},
        {"131.072,00", -1, max},
        {"99999999999999", -1, max},
        {"999999999999999999999999", -1, max},
        {"10.50", 1050, {}},   // the other mark, unambiguous: a decimal point
        {"10.5", 1050, {}},
        {"1.000", 100000, {}}, // three digits after it: thousands
        {"1,000.50", -1, notANumber},
        {"1.00.0", -1, notANumber},
        {"12.34,5", -1, notANumber},
        {"", -1, QStringLiteral("Informe o valor.")},
        {"   ", -1, QStringLiteral("Informe o valor.")},
        {"abc", -1, notANumber},
        {",", -1, notANumber},
        {"1e5", -1, notANumber},
        {"-5", -1, QStringLiteral("O valor não pode ser negativo.")},
        {"- 5,00", -1, QStringLiteral("O valor não pode ser negativo.")},
        {"١٢", -1, notANumber}, // digits of another script
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const ui::ParsedAmount a = parseAmount(QString::fromUtf8(c.text), brazil);
        // For refusals, the expected text only has to appear somewhere in the error, so the
        // messages can carry more detail.
        if (c.cents < 0) {
            EXPECT_FALSE(a.ok());
            EXPECT_TRUE(a.error.contains(c.error)) << a.error.toStdString();
        } else {
            EXPECT_TRUE(a.ok()) << a.error.toStdString();
            EXPECT_EQ(a.value, db::Decimal(c.cents, 2));
            EXPECT_EQ(a.value.scale(), 2);
        }
    }
}

TEST(ParseAmount, FollowsTheComputersLocale)
{
    // Under the US locale the comma groups and the point is decimal, so "1,000.50" is 100050
    // cents. "12,5" still reads as 1250 cents, by the same single-mark rule as above.
    EXPECT_EQ(parseAmount(QStringLiteral("1,000.50"), usa).value, db::Decimal(100050, 2));
    EXPECT_EQ(parseAmount(QStringLiteral("12,5"), usa).value, db::Decimal(1250, 2));
    EXPECT_FALSE(parseAmount(QStringLiteral("1.000,50"), usa).ok());
    // The limit in the error message is formatted in the locale that was passed in.
    EXPECT_TRUE(parseAmount(QStringLiteral("131072"), usa).error.contains(QStringLiteral("131,071.99")));
}
