// The stock position and the stock card, read through their laid-out text.

#include "StockFixture.h"

#include "report/Report.h"
#include "stock/Estoque.h"
#include "stock/TformEstBalanco.h"
#include "stock/TformEstFicha.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// Runs the stock position and stock card forms against the stock fixture's database and reads
// their reports as text. printed wraps an action in a ReportCapture and expects exactly one report
// sent to preview. It flattens that report's pages into one list of lines. The tests then look for
// whole lines in that list, or for fragments in the joined text. In the expected lines, columns
// are separated by " | ", and numbers use a comma for decimals and a point for thousands.
class RelatoriosTest : public test::StockFixture
{
protected:
    // Every line of every page of the one report the action produced.
    template<class Action>
    QStringList printed(Action action)
    {
        // Created before the action so the report the action produces is captured.
        report::ReportCapture capture;
        action();
        // A missing or extra report fails the test without stopping it, so lines are still
        // returned.
        EXPECT_EQ(capture.reports().size(), 1);
        QStringList lines;
        // Guarded so that a missing report yields an empty list instead of indexing an empty
        // capture.
        if (!capture.reports().isEmpty()) {
            EXPECT_EQ(capture.reports()[0].destination.kind, report::Destination::Kind::Preview);
            for (const QStringList &page : capture.reports()[0].text())
                lines << page;
        }
        return lines;
    }
};

} // namespace

TEST_F(RelatoriosTest, TheStockPositionGroupsProductsAndTotalsThemAtPriceAndAtAverageCost)
{
    // TIPOS is emptied so only the two groups below exist.
    dm.Logon.execute(QStringLiteral("delete from TIPOS"));
    dm.Logon.execute(QStringLiteral("insert into TIPOS (ID, NOME) values (1, 'BEBIDAS')"));
    dm.Logon.execute(QStringLiteral("insert into TIPOS (ID, NOME) values (2, 'DOCES')"));
    //          code name         stock  group  price   average cost
    addProduct(10, QStringLiteral("CERVEJA"), QStringLiteral("1250"), 1, QStringLiteral("6.5"), QStringLiteral("3.2"));
    addProduct(11, QStringLiteral("SUCO"), QStringLiteral("2.25"), 1, QStringLiteral("4"), QStringLiteral("2"));
    addProduct(12, QStringLiteral("AGUA"), QStringLiteral("0"), 1, QStringLiteral("3"), QStringLiteral("1"));
    // Negative stock.
    addProduct(20, QStringLiteral("CHOCOLATE"), QStringLiteral("-2"), 2, QStringLiteral("5"), QStringLiteral("2"));
    // No group, so it is listed first under an empty group name.
    addProduct(30, QStringLiteral("ISQUEIRO"), QStringLiteral("4"), {}, QStringLiteral("2.5"), QStringLiteral("1"));

    stock::TformEstBalanco form;
    form.show();
    // The default option lists only products with stock above zero. AGUA at 0 and CHOCOLATE at -2
    // are left out, and with them the DOCES group.
    const QStringList somente = printed([&] { form.BitBtn1Click(); });
    const QString text = somente.join(u'\n');
    EXPECT_TRUE(text.contains(QStringLiteral("Posição atual do Estoque")));
    // Without a group first (an empty group name), then by group and code.
    const QStringList expected = {
        QStringLiteral("000030 | ISQUEIRO | UN | 4,0 | 2,50 | 10,00 | 1,00 | 4,00"),
        QStringLiteral("TOTAL | 10,00 | 4,00"),
        QStringLiteral("BEBIDAS"),
        QStringLiteral("000010 | CERVEJA | UN | 1.250,0 | 6,50 | 8.125,00 | 3,20 | 4.000,00"),
        QStringLiteral("000011 | SUCO | UN | 2,25 | 4,00 | 9,00 | 2,00 | 4,50"),
        QStringLiteral("TOTAL | 8.134,00 | 4.004,50"),
        QStringLiteral("TOTAL GERAL | 8.144,00 | 4.008,50"),
    };
    // Each line must be found at or after the previous match, so the order is checked too.
    // CERVEJA's 1250 × 6,50 gives 8.125,00 and 1250 × 3,20 gives 4.000,00. Adding SUCO's 9,00 and
    // 4,50 gives the BEBIDAS totals of 8.134,00 and 4.004,50.
    qsizetype at = 0;
    for (const QString &line : expected) {
        const qsizetype found = somente.indexOf(line, at);
        EXPECT_GE(found, 0) << line.toStdString() << "\n" << text.toStdString();
        // max keeps the search position from moving back when a line is missing and indexOf
        // returns -1.
        at = std::max(at, found);
    }
    EXPECT_FALSE(text.contains(QStringLiteral("AGUA")));
    EXPECT_FALSE(text.contains(QStringLiteral("CHOCOLATE")));
    EXPECT_FALSE(text.contains(QStringLiteral("DOCES")));

    // RadioTodos lists every product, zero and negative stock included.
    form.findChild<QRadioButton *>(QStringLiteral("RadioTodos"))->setChecked(true);
    const QStringList todos = printed([&] { form.BitBtn1Click(); });
    EXPECT_TRUE(todos.contains(QStringLiteral("000012 | AGUA | UN | 0,0 | 3,00 | 0,00 | 1,00 | 0,00")));
    EXPECT_TRUE(todos.contains(QStringLiteral("DOCES")));
    EXPECT_TRUE(todos.contains(QStringLiteral("000020 | CHOCOLATE | UN | -2,0 | 5,00 | -10,00 | 2,00 | -4,00")));
    // Now the grand total is 8.144,00 minus CHOCOLATE's 10,00 plus AGUA's 0,00, giving 8.134,00.
    // At average cost it is 4.008,50 minus 4,00, giving 4.004,50.
    EXPECT_TRUE(todos.contains(QStringLiteral("TOTAL GERAL | 8.134,00 | 4.004,50")));
}

TEST_F(RelatoriosTest, TheStockCardFindsTheLinesOfACodeTypedWithLeadingZeros)
{
    addProduct(12, QStringLiteral("CERVEJA"), QStringLiteral("10"));
    addProduct(13, QStringLiteral("SUCO"), QStringLiteral("10"));
    ds::Query &q = dm.Atualiza;
    const QDate today = QDate::currentDate();
    // Product 12 gets an entry 40 days ago, outside the card's default period, an entry of 2,5
    // thirty days ago and an exit of 1 today. Product 13 gets an exit that must not appear.
    stock::EntradaEstoque(q, QStringLiteral("12"), db::Decimal(5, 0), db::Decimal(2, 0), db::Decimal(4, 0),
                          today.addDays(-40), QStringLiteral("ANTES DO PERIODO"));
    stock::EntradaEstoque(q, QStringLiteral("12"), db::Decimal(25, 1), db::Decimal(2, 0), db::Decimal(4, 0),
                          today.addDays(-30), QStringLiteral("NF 10"));
    stock::SaidaEstoque(q, QStringLiteral("12"), db::Decimal(1, 0), db::Decimal(4, 0), today, QStringLiteral("QUEBRA"));
    stock::SaidaEstoque(q, QStringLiteral("13"), db::Decimal(3, 0), db::Decimal(4, 0), today, QStringLiteral("OUTRO"));

    stock::TformEstFicha form;
    form.show();
    auto *code = form.findChild<QLineEdit *>(QStringLiteral("Edit1"));
    code->setText(QStringLiteral("000012"));
    // Runs the lookup on the typed 000012, and the card's header then shows that code with the
    // product's name.
    form.Edit1Exit();
    const QStringList lines = printed([&] { form.BitBtn1Click(); });
    const QString text = lines.join(u'\n');
    EXPECT_TRUE(text.contains(QStringLiteral("Ficha de Produto")));
    EXPECT_TRUE(text.contains(QStringLiteral("Produto: 000012  CERVEJA"))) << text.toStdString();
    EXPECT_TRUE(lines.contains(today.addDays(-30).toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" | NF 10 | 2,5 | 0")))
        << text.toStdString();
    EXPECT_TRUE(lines.contains(today.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" | QUEBRA | 0 | 1")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("ANTES DO PERIODO")));
    EXPECT_FALSE(text.contains(QStringLiteral("OUTRO")));
    // The period totals count 2,5 in and 1 out and leave out the earlier entry of 5.
    EXPECT_TRUE(lines.contains(QStringLiteral("TOTAL DO PERIODO | 2,5 | 1"))) << text.toStdString();
    // The current stock is 10 + 5 + 2,5 − 1 = 16,5, so the entry before the period still counts
    // here.
    EXPECT_TRUE(lines.contains(QStringLiteral("ESTOQUE ATUAL | 16,5"))) << text.toStdString();

    // A period without movements: the product, totals of 0 and the current stock.
    form.findChild<QDateEdit *>(QStringLiteral("DateTimePicker1"))->setDate(today.addDays(-100));
    form.findChild<QDateEdit *>(QStringLiteral("DateTimePicker2"))->setDate(today.addDays(-90));
    // A period from 100 to 90 days ago holds no movement, yet a card is still produced.
    const QStringList empty = printed([&] { form.BitBtn1Click(); });
    EXPECT_TRUE(empty.join(u'\n').contains(QStringLiteral("Produto: 000012  CERVEJA")));
    EXPECT_TRUE(empty.contains(QStringLiteral("TOTAL DO PERIODO | 0 | 0"))) << empty.join(u'\n').toStdString();
    EXPECT_TRUE(empty.contains(QStringLiteral("ESTOQUE ATUAL | 16,5")));
}

TEST_F(RelatoriosTest, TheStockCardAsksForACode)
{
    ui::ScriptedDialogs dialogs;
    stock::TformEstFicha form;
    form.show();
    // Created after the form, so any report printed on confirming would be captured.
    report::ReportCapture capture;
    form.BitBtn1Click();
    EXPECT_TRUE(capture.reports().isEmpty());
    ASSERT_EQ(dialogs.shown().size(), 1);
    // Exact text, surrounding spaces included.
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("  Favor informar um codigo! "));
}
