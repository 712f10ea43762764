// The item screen driven through its widgets, on a room occupied under bill 40.

#include "StaysFixture.h"
#include "stays/Consumo.h"
#include "stays/TFormInsItens2.h"
#include "stock/TFormLcPro.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Each test opens the item screen on room 0101, which is marked occupied under bill 40, and waits
// until the window is active.
class InsItens2Test : public test::StaysTest
{
protected:
    InsItens2Test()
    {
        occupy(QStringLiteral("0101"), 40);
        form.setRoomCode(QStringLiteral("0101"));
        form.show();
        form.activateWindow();
        // Focus and key checks need an active window, because keyboard focus is delivered only to
        // the active window.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    // Returns null when the screen has no child with that name.
    template <typename W> W *child(const char *name) { return form.findChild<W *>(QString::fromLatin1(name)); }

    // Types the code and leaves the box with Tab, as the operator does.
    void typeCode(const QString &code)
    {
        auto *edit = child<QLineEdit>("Edit1");
        edit->setFocus();
        edit->clear();
        QTest::keyClicks(edit, code);
        // Leaving the box is the step that looks the product up and fills in its name and price.
        QTest::keyClick(edit, Qt::Key_Tab);
    }
    void setQuantity(const QString &text) { child<QLineEdit>("Edit3")->setText(text); }
    void confirm() { QTest::mouseClick(child<QPushButton>("BitBtn1"), Qt::LeftButton); }

    QList<QList<QVariant>> lines()
    {
        // Each row is code, quantity, unit price and name for a line on room 0101, in insertion
        // order.
        return sql(QStringLiteral("select CODIGO, QUANT, VALOR, NOME from CONSUMO where QUARTO = '0101' order by ID")).rows;
    }

    stays::TFormInsItens2 form;
};

// The single message shown for every refused code, quantity or price.
const QString kVerifique = QStringLiteral("Verifique, codigo, quantidade ou valor do produto");

} // namespace

TEST_F(InsItens2Test, HalfAUnitWithTheDecimalComma)
{
    typeCode(QStringLiteral("3"));
    EXPECT_EQ(child<QLabel>("Label4")->text(), QStringLiteral("CERVEJA LONG NECK"));
    EXPECT_EQ(child<QLabel>("Label2")->text(), QStringLiteral("12,00"));
    EXPECT_TRUE(child<QLineEdit>("Edit3")->hasFocus());
    // With the decimal comma, 0,5 is half a unit.
    setQuantity(QStringLiteral("0,5"));
    confirm();
    EXPECT_EQ(form.result(), QDialog::Accepted);

    const auto rows = lines();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0].toString(), QStringLiteral("3"));
    EXPECT_EQ(rows[0][1].value<db::Decimal>(), db::Decimal(5, 1));
    EXPECT_EQ(rows[0][2].value<db::Decimal>(), db::Decimal(12, 0));
    // The bill total is 0,5 x 12,00 = 6,00.
    stays::VerConsumo(dm, QStringLiteral("0101"));
    EXPECT_EQ(dm.Consumo.field(QStringLiteral("TOTAL")).asDecimal(), db::Decimal(6, 0));
}

TEST_F(InsItens2Test, BadCodeQuantityOrPriceIsRefusedWithTheMessage)
{
    ui::ScriptedDialogs dialogs;
    typeCode(QStringLiteral("999")); // no such product
    // An unknown code is wiped, and focus stays in the box so the operator can retype it.
    EXPECT_EQ(child<QLineEdit>("Edit1")->text(), QString());
    EXPECT_TRUE(child<QLineEdit>("Edit1")->hasFocus());
    confirm();

    typeCode(QStringLiteral("abc"));
    EXPECT_EQ(child<QLineEdit>("Edit1")->text(), QString());

    // Tries an empty quantity, trailing letters, a dot decimal, a word, a five-decimal value and a
    // twenty-digit number; each one leaves no line on the bill.
    for (const char *quantity : {"", "1,5a", "1.5", "meia", "0,00001", "99999999999999999999"}) {
        SCOPED_TRACE(quantity);
        typeCode(QStringLiteral("1"));
        setQuantity(QString::fromLatin1(quantity));
        confirm();
    }
    // A code typed and confirmed before leaving its box is looked up first.
    child<QLineEdit>("Edit1")->setText(QStringLiteral("12345"));
    setQuantity(QStringLiteral("1"));
    child<QPushButton>("BitBtn1")->click();

    // All eight messages are the same warning, the screen stays open, and no line was stored.
    ASSERT_EQ(dialogs.shown().size(), 8);
    for (const ui::ShownDialog &d : dialogs.shown()) {
        EXPECT_EQ(d.title, QStringLiteral("ATENÇÃO"));
        EXPECT_EQ(d.text, kVerifique);
    }
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(lines().isEmpty());
}

TEST_F(InsItens2Test, TwoLinesOfOneProductStayTwoLinesAndZeroOrNegativeQuantitiesPass)
{
    typeCode(QStringLiteral("1"));
    // A zero quantity is accepted. The loop then adds -2 and 1 through new screens, calling the
    // handlers directly.
    setQuantity(QStringLiteral("0"));
    confirm();
    for (const char *quantity : {"-2", "1"}) {
        // A new screen is opened for each line, because the previous confirm has accepted the one
        // before it.
        stays::TFormInsItens2 again;
        again.setRoomCode(QStringLiteral("0101"));
        again.show();
        auto *edit = again.findChild<QLineEdit *>(QStringLiteral("Edit1"));
        edit->setText(QStringLiteral("1"));
        again.Edit1Exit();
        again.findChild<QLineEdit *>(QStringLiteral("Edit3"))->setText(QString::fromLatin1(quantity));
        again.BitBtn1Click();
    }
    const auto rows = lines();
    // There are three separate rows: a repeated product is not merged into its earlier line.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[1][1].value<db::Decimal>(), db::Decimal(-2, 0));
    EXPECT_EQ(rows[2][3].toString(), QStringLiteral("ÁGUA MINERAL 500ML"));
}

TEST_F(InsItens2Test, ARoomClosedMeanwhileKeepsTheLineOffTheNextGuestsBill)
{
    // The product is looked up while the room is still on bill 40.
    typeCode(QStringLiteral("3"));

    // Another terminal closes the account and checks the next guest in.
    auto other = site.connect();
    // Another connection first sets BLOQUEADO to 2 and NOTA to 0, then BLOQUEADO to 1 and NOTA to
    // 41.
    other->execute(QStringLiteral("update QUARTOS set BLOQUEADO = 2, NOTA = 0 where CODIGO = '0101'"));
    other->execute(QStringLiteral("update QUARTOS set BLOQUEADO = 1, NOTA = 41 where CODIGO = '0101'"));

    ui::ScriptedDialogs dialogs;
    // The confirm refuses with the closed-account message and rejects the screen, so the item
    // lands on neither bill 40 nor bill 41.
    confirm();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("A conta do quarto 0101 já foi encerrada. O item não foi incluído."));
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(lines().isEmpty());
}

TEST_F(InsItens2Test, F2PicksTheHighlightedProductEvenWhenTheLookupIsLeftWithEscape)
{
    // The lookup opens inside the click: wait for it there.
    QTimer poll;
    // Polls because the lookup runs modally inside f2->click(). Once the lookup is visible, the
    // poll types a filter and leaves with Escape.
    QObject::connect(&poll, &QTimer::timeout, [&poll] {
        auto *lookup = qobject_cast<stock::TFormLcPro *>(QApplication::activeModalWidget());
        if (!lookup || !lookup->isVisible())
            return;
        poll.stop();
        QTest::keyClicks(lookup->findChild<QLineEdit *>(QStringLiteral("Edit1")), QStringLiteral("cerv"));
        QTest::keyClick(lookup, Qt::Key_Escape);
    });
    poll.start(10);
    auto *f2 = child<QPushButton>("SpeedButton1");
    EXPECT_EQ(f2->shortcut(), QKeySequence(Qt::Key_F2));
    f2->click();

    // Escape still hands back the highlighted row, which is product 3.
    EXPECT_EQ(child<QLineEdit>("Edit1")->text(), QStringLiteral("3"));
    EXPECT_EQ(child<QLabel>("Label4")->text(), QStringLiteral("CERVEJA LONG NECK"));
    EXPECT_EQ(child<QLabel>("Label2")->text(), QStringLiteral("12,00"));
}
