// The stock movement screen: what it hands the ledger, and what it refuses before writing.

#include "StockFixture.h"

#include "stock/TFormMovEst.h"
#include "ui/common/Biblioteca.h"
#include "ui/common/MessageBoxes.h"

#include <QLabel>
#include <QLineEdit>
#include <optional>

namespace {

// Tests the stock movement form against the stock fixture's database. The main test runs a table
// of cases, and each case resets ESTFIC and PRODUTOS and seeds product 12. It then fills the
// form's boxes by object name and calls the leave handlers in the order a user leaves the boxes:
// code first, then movement code. Only then does it confirm with BitBtn1Click. ScriptedDialogs
// records the message boxes the form raises. A refusal must show exactly one dialog and leave the
// database untouched. An accepted movement must show none, write the new ESTGERAL and one ESTFIC
// line, and reset the code and quantity boxes for the next entry.
class MovEstTest : public test::StockFixture
{
};

// One row of the confirm table. It holds the texts typed into each box and, through estoqueDepois,
// whether the movement is expected to go through.
struct Caso
{
    const char *what;
    const char *estoque;  // the product's stock before
    const char *codigo;   // as typed
    // Movement code as typed. The cases treat "1" as an entry and "0" as an exit, and expect
    // anything else, empty included, to be refused.
    const char *movimento;
    // Typed into Edit3. Both "0,5" and "0.5" are expected to add 0.5 to the stock.
    const char *quantidade;
    std::optional<const char *> custo, venda; // unset: as the lookup filled them
    // Typed into the date box as dd/MM/yy. Each case uses 10/03/25, which is checked back as
    // 2025-03-10 in ESTFIC.
    const char *data;
    const char *historico;
    std::optional<const char *> estoqueDepois; // unset: refused, nothing written
    const char *mensagem;                      // part of the refusal
};

} // namespace

TEST_F(MovEstTest, ConfirmingMovesTheStockOrRefusesWithoutWriting)
{
    // Stock values are in the database's point notation and typed amounts in the form's comma
    // notation. For example, 2.25 plus 0,5 gives 2.75, and 1250 minus 2 gives 1248.
    const Caso casos[] = {
        {"exit of 2 from 1250", "1250", "12", "0", "2", {}, {}, "10/03/25", "VENDA BALCAO", "1248", ""},
        {"entry of 0,5 on 2,25", "2.25", "12", "1", "0,5", "3,00", "7,50", "10/03/25", "NF 77", "2.75", ""},
        {"typed point is a decimal comma", "2.25", "12", "1", "0.5", {}, {}, "10/03/25", "", "2.75", ""},
        {"leading zeros", "10", "00012", "0", "1", {}, {}, "10/03/25", "", "9", ""},
        {"movement code 2", "10", "12", "2", "1", {}, {}, "10/03/25", "", {}, "código do movimento"},
        {"movement code empty", "10", "12", "", "1", {}, {}, "10/03/25", "", {}, "código do movimento"},
        {"quantity 0", "10", "12", "0", "0", {}, {}, "10/03/25", "", {}, "maior que zero"},
        {"negative quantity", "10", "12", "1", "-3", {}, {}, "10/03/25", "", {}, "maior que zero"},
        {"quantity not a number", "10", "12", "0", "dois", {}, {}, "10/03/25", "", {}, "não é um número"},
        {"entry with cost empty", "10", "12", "1", "1", "", "7,50", "10/03/25", "", {}, "Custo"},
        {"entry with cost not a number", "10", "12", "1", "1", "abc", "7,50", "10/03/25", "", {}, "Custo"},
        {"entry with price empty", "10", "12", "1", "1", "3,00", "", "10/03/25", "", {}, "Venda"},
        {"entry with price not a number", "10", "12", "1", "1", "3,00", "x", "10/03/25", "", {}, "Venda"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.what);
        // Both tables are emptied so each case starts from one product and no stock lines,
        // whatever the previous case wrote.
        dm.Logon.execute(QStringLiteral("delete from ESTFIC"));
        dm.Logon.execute(QStringLiteral("delete from PRODUTOS"));
        // Product 12 with the case's stock, no group, price 6.5 and average cost 2, in the order
        // the stock fixture takes them.
        addProduct(12, QStringLiteral("CERVEJA"), QString::fromLatin1(c.estoque), {}, QStringLiteral("6.5"),
                   QStringLiteral("2"));
        // Constructed before the form, so the message boxes the form raises during the case end up
        // in shown().
        ui::ScriptedDialogs dialogs;
        stock::TFormMovEst form;
        form.show();
        const auto edit = [&form](const char *name) { return form.findChild<QLineEdit *>(QString::fromLatin1(name)); };
        edit("Edit1")->setText(QString::fromLatin1(c.codigo));
        // setText moves no focus, so the leave handler is called directly. It looks the product up
        // and, as the next check shows, rewrites a code such as 00012 as 12.
        form.Edit1Exit();
        ASSERT_EQ(edit("Edit1")->text(), QStringLiteral("12"));
        edit("MaskEdit1")->setText(QString::fromLatin1(c.data));
        edit("Edit2")->setText(QString::fromLatin1(c.historico));
        edit("MaskEdit2")->setText(QString::fromLatin1(c.movimento));
        // Called before the amounts are typed, since this handler decides, as the next test shows,
        // whether the cost box is visible.
        form.MaskEdit2Exit();
        edit("Edit3")->setText(QString::fromUtf8(c.quantidade));
        // Unset cost and price keep whatever the product lookup put into those boxes.
        if (c.custo)
            edit("Edit4")->setText(QString::fromUtf8(*c.custo));
        if (c.venda)
            edit("Edit5")->setText(QString::fromUtf8(*c.venda));
        form.BitBtn1Click();

        // A refused case must leave ESTGERAL exactly as seeded and compared as text, VALOR at 6.5,
        // and no ESTFIC line.
        if (!c.estoqueDepois) {
            ASSERT_EQ(dialogs.shown().size(), 1);
            EXPECT_TRUE(dialogs.shown()[0].text.contains(QString::fromUtf8(c.mensagem)))
                << dialogs.shown()[0].text.toStdString();
            EXPECT_EQ(texto(QStringLiteral("select count(*) from ESTFIC")), QStringLiteral("0"));
            EXPECT_EQ(texto(QStringLiteral("select ESTGERAL from PRODUTOS")), QString::fromLatin1(c.estoque));
            EXPECT_EQ(texto(QStringLiteral("select VALOR from PRODUTOS")), QStringLiteral("6.5"));
            EXPECT_EQ(edit("Edit1")->text(), QStringLiteral("12")); // kept, to be corrected
            continue;
        }
        // An accepted case writes one ESTFIC line carrying code 12, not the typed 00012, with the
        // date in ISO form.
        EXPECT_TRUE(dialogs.shown().isEmpty());
        EXPECT_EQ(texto(QStringLiteral("select ESTGERAL from PRODUTOS")), QString::fromLatin1(*c.estoqueDepois));
        EXPECT_EQ(texto(QStringLiteral("select CODIGO from ESTFIC")), QStringLiteral("12"));
        EXPECT_EQ(texto(QStringLiteral("select DATA from ESTFIC")), QDate(2025, 3, 10).toString(Qt::ISODate));
        // Only an entry with a typed price changes VALOR, here from "7,50" to 7.5. Exits, and
        // entries left with the looked-up price, keep 6.5.
        const bool entrada = QByteArray(c.movimento) == "1";
        EXPECT_EQ(texto(QStringLiteral("select VALOR from PRODUTOS")), entrada && c.venda ? QStringLiteral("7.5")
                                                                                          : QStringLiteral("6.5"));
        // The next movement starts from the code, with the history and the movement code kept.
        EXPECT_EQ(edit("Edit1")->text(), QString());
        EXPECT_EQ(edit("Edit3")->text(), QString());
        EXPECT_EQ(edit("Edit2")->text(), QString::fromLatin1(c.historico));
        EXPECT_EQ(edit("MaskEdit2")->text(), QString::fromLatin1(c.movimento));
    }
}

TEST_F(MovEstTest, AnEmptyDateIsTodayAndAnEmptyHistoryIsAnArrow)
{
    addProduct(12, QStringLiteral("CERVEJA"), QStringLiteral("5"));
    stock::TFormMovEst form;
    form.show();
    const auto edit = [&form](const char *name) { return form.findChild<QLineEdit *>(QString::fromLatin1(name)); };
    edit("Edit1")->setText(QStringLiteral("12"));
    form.Edit1Exit();
    EXPECT_EQ(form.findChild<QLabel *>(QStringLiteral("Label3"))->text(), QStringLiteral("CERVEJA"));
    // Movement 0 is an exit, which hides the cost box.
    edit("MaskEdit2")->setText(QStringLiteral("0"));
    form.MaskEdit2Exit();
    EXPECT_FALSE(edit("Edit4")->isVisibleTo(&form)); // an exit has no cost
    edit("Edit3")->setText(QStringLiteral("1"));
    // Date and history are left empty. Confirming records today's date and the history "->".
    form.BitBtn1Click();
    EXPECT_EQ(texto(QStringLiteral("select DATA from ESTFIC")), QDate::currentDate().toString(Qt::ISODate));
    // The date box is also filled in with today's date in the form's text format.
    EXPECT_EQ(edit("MaskEdit1")->text(), ui::dateToText(QDate::currentDate()));
    EXPECT_EQ(texto(QStringLiteral("select HISTORICO from ESTFIC")), QStringLiteral("->"));
}

TEST_F(MovEstTest, AnUnknownCodeIsNamedAndNothingMoves)
{
    addProduct(12, QStringLiteral("CERVEJA"), QStringLiteral("5"));
    ui::ScriptedDialogs dialogs;
    stock::TFormMovEst form;
    form.show();
    const auto edit = [&form](const char *name) { return form.findChild<QLineEdit *>(QString::fromLatin1(name)); };
    // One code that is not on file and one that is not a number; both fail the lookup.
    for (const char *code : {"99", "12A"}) {
        edit("Edit1")->setText(QString::fromLatin1(code));
        form.Edit1Exit();
        edit("MaskEdit2")->setText(QStringLiteral("0"));
        edit("Edit3")->setText(QStringLiteral("1"));
        form.BitBtn1Click();
    }
    ASSERT_EQ(dialogs.shown().size(), 4); // each code: on leaving the box and on confirming
    for (const ui::ShownDialog &d : dialogs.shown())
        EXPECT_EQ(d.text, QStringLiteral("        Produto Nao Localizado          "));
    // Neither attempt writes a stock line.
    EXPECT_EQ(texto(QStringLiteral("select count(*) from ESTFIC")), QStringLiteral("0"));
}
