// Cash sessions: opening and closing through the screen, the state kept in EMPRESA,
// the session rows, and what a terminal sees when another one got there first.

#include "FinanceFixture.h"
#include "finance/Caixa.h"
#include "finance/TFormCaixa.h"
#include "ui/common/MessageBoxes.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using finance::TFormCaixa;

namespace {

// Shows a TFormCaixa and finds its widgets by object name; findChild gives null for a name the
// form lacks, and the tests then crash on use.
struct CashScreen
{
    CashScreen()
    {
        form.show();
        state = form.findChild<QLabel *>(QStringLiteral("Label6"));
        number = form.findChild<QLabel *>(QStringLiteral("Label7"));
        date = form.findChild<QLabel *>(QStringLiteral("Label8"));
        amount = form.findChild<QLabel *>(QStringLiteral("Label9"));
        box = form.findChild<QLineEdit *>(QStringLiteral("Edit1"));
        confirm = form.findChild<QPushButton *>(QStringLiteral("BitBtn3"));
    }
    // Clears the box, then sends real key presses, so the box's character filter sees each one;
    // the tests use insert() instead when they mean a paste.
    void type(const QString &keys)
    {
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, keys);
    }
    TFormCaixa form;
    QLabel *state, *number, *date, *amount;
    QLineEdit *box;
    QPushButton *confirm;
};

// Uses sql(), count() and dm from the FinanceTest fixture, which all work on the same database the
// screen uses.
class CashTest : public test::FinanceTest
{
protected:
    struct CompanyState
    {
        QVariant caixa, data, hora, valor;
    };
    // Reads the first EMPRESA row; the tests expect CAIXA to hold the open session's number and 0
    // with null DATA and HORA when closed.
    CompanyState company()
    {
        const auto rs = sql(QStringLiteral("select CAIXA, DATA, HORA, VALOR from EMPRESA"));
        const auto &r = rs.rows.first();
        return {r[0], r[1], r[2], r[3]};
    }
    QList<QVariant> sessionRow(int id)
    {
        const auto rs = sql(QStringLiteral("select ID, DATA, ATEND, VALOR from CAIXA where ID = :ID"),
                            {{QStringLiteral("ID"), db::BoundValue::integer(id)}});
        // value(0) gives an empty list when no row matches, so a missing session fails the
        // comparison instead of crashing.
        return rs.rows.value(0);
    }
};

} // namespace

TEST_F(CashTest, OpeningAndClosingThroughTheScreenKeepTheCompanyRowAndTheSessionRows)
{
    // The session row keeps only "MARIA APARECIDA" of this name, as the check on row[2] shows.
    acesso::SetOperatorName(QStringLiteral("MARIA APARECIDA DOS SANTOS"));
    int first = 0;
    {
        CashScreen screen;
        EXPECT_EQ(screen.state->text(), QStringLiteral("CAIXA FECHADO"));
        EXPECT_EQ(screen.number->text(), QStringLiteral("0"));
        EXPECT_TRUE(screen.box->isVisible());
        EXPECT_FALSE(screen.amount->isVisible());
        EXPECT_EQ(screen.box->text(), QStringLiteral("0"));
        EXPECT_EQ(screen.confirm->text(), QStringLiteral("Abrir um Caixa ?"));
        // Letters, a point and a second comma are dropped as they are typed.
        screen.type(QStringLiteral("1a2,,5."));
        // From "1a2,,5." the letter, the second comma and the point are dropped, leaving "12,5".
        EXPECT_EQ(screen.box->text(), QStringLiteral("12,5"));
        // Enter in the box opens nothing by itself: only the button does.
        QTest::keyClick(screen.box, Qt::Key_Return);
        EXPECT_TRUE(screen.form.isVisible());
        EXPECT_EQ(count(QStringLiteral("CAIXA")), 0);
        QTest::mouseClick(screen.confirm, Qt::LeftButton);
        EXPECT_EQ(screen.form.result(), QDialog::Accepted);
        EXPECT_FALSE(screen.form.isVisible());
    }
    const CompanyState opened = company();
    first = opened.caixa.toInt();
    EXPECT_GT(first, 0);
    EXPECT_EQ(opened.data.toDate(), QDate::currentDate());
    EXPECT_TRUE(opened.hora.toTime().isValid());
    // The comma is the decimal mark: "12,5" is stored as 12.5.
    EXPECT_FLOAT_EQ(opened.valor.toFloat(), 12.5f);
    const QList<QVariant> row = sessionRow(first);
    ASSERT_EQ(row.size(), 4);
    EXPECT_EQ(row[1].toDate(), QDate::currentDate());
    EXPECT_EQ(row[2].toString(), QStringLiteral("MARIA APARECIDA"));
    // The session's VALOR comes back as a decimal with four places.
    EXPECT_EQ(row[3].value<db::Decimal>().toString(), QStringLiteral("12.5000"));

    {
        CashScreen screen;
        EXPECT_EQ(screen.state->text(), QStringLiteral("CAIXA ABERTO"));
        EXPECT_EQ(screen.number->text(), QString::number(first));
        EXPECT_EQ(screen.date->text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yy")));
        // The open amount is shown with a comma and two decimals.
        EXPECT_EQ(screen.amount->text(), QStringLiteral("12,50"));
        EXPECT_FALSE(screen.box->isVisible());
        EXPECT_EQ(screen.confirm->text(), QStringLiteral("Fechar o Caixa ?"));
        QTest::mouseClick(screen.confirm, Qt::LeftButton);
    }
    const CompanyState closed = company();
    EXPECT_EQ(closed.caixa.toInt(), 0);
    EXPECT_TRUE(closed.data.isNull());
    EXPECT_TRUE(closed.hora.isNull());
    EXPECT_FLOAT_EQ(closed.valor.toFloat(), 0.0f);
    // Closing clears EMPRESA but leaves the session row exactly as it was opened.
    EXPECT_EQ(sessionRow(first), row);

    // The next session takes the generator's next number; the old row stays as it was.
    {
        CashScreen screen;
        screen.type(QStringLiteral("0"));
        QTest::mouseClick(screen.confirm, Qt::LeftButton);
    }
    EXPECT_EQ(company().caixa.toInt(), first + 1);
    // The typed "0" opens a session with a zero amount.
    EXPECT_EQ(sessionRow(first + 1).value(3).value<db::Decimal>().toString(), QStringLiteral("0.0000"));
    EXPECT_EQ(sessionRow(first), row);
    EXPECT_EQ(count(QStringLiteral("CAIXA")), 2);
}

TEST_F(CashTest, ABadOpeningAmountIsRefusedWithItsReasonAndOpensNothing)
{
    const struct
    {
        const char *text;
        bool pasted;
        const char *message; // how the message starts
    } cases[] = {
        {"", false, "Informe o valor."},
        {"abc", false, "Informe o valor."}, // typed letters are dropped, leaving nothing
        {"abc", true, "\"abc\" não é um valor válido."},
        {",", false, "\",\" não é um valor válido."},
        {"-5", true, "O valor não pode ser negativo."},
        {"1.000.000,00", true, "O valor máximo é 131.071,99"},
        {"131072", false, "O valor máximo é 131.071,99"},
        {"99999999999999", true, "O valor máximo é 131.071,99"},
        {"1,505", false, "Informe o valor com no máximo dois decimais"},
    };
    ui::ScriptedDialogs dialogs;
    CashScreen screen;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        if (c.pasted) {
            screen.box->selectAll();
            // insert() bypasses the key filter, so pasted letters, signs and points reach the
            // check.
            screen.box->insert(QString::fromUtf8(c.text)); // what a paste does
        } else {
            screen.type(QString::fromUtf8(c.text));
        }
        const qsizetype before = dialogs.shown().size();
        QTest::mouseClick(screen.confirm, Qt::LeftButton);
        ASSERT_EQ(dialogs.shown().size(), before + 1);
        EXPECT_TRUE(dialogs.shown().last().text.startsWith(QString::fromUtf8(c.message)))
            << dialogs.shown().last().text.toStdString();
        EXPECT_TRUE(screen.form.isVisible());
        EXPECT_EQ(count(QStringLiteral("CAIXA")), 0);
        EXPECT_EQ(company().caixa.toInt(), 0);
    }
    // A pasted amount with thousands separators opens at its value.
    screen.box->selectAll();
    // A pasted "1.000,50" reads the point as a thousands separator and opens at 1000.5.
    screen.box->insert(QStringLiteral("1.000,50"));
    QTest::mouseClick(screen.confirm, Qt::LeftButton);
    EXPECT_FALSE(screen.form.isVisible());
    EXPECT_FLOAT_EQ(company().valor.toFloat(), 1000.5f);
}

TEST_F(CashTest, VoltarAndTheCloseButtonChangeNothing)
{
    // Voltar and the close button must both reject the dialog, leaving the typed 100 unused.
    for (const char *button : {"BitBtn2", "SpeedButton3"}) {
        CashScreen screen;
        screen.type(QStringLiteral("100"));
        QTest::mouseClick(screen.form.findChild<QPushButton *>(QString::fromLatin1(button)), Qt::LeftButton);
        EXPECT_FALSE(screen.form.isVisible()) << button;
        EXPECT_EQ(screen.form.result(), QDialog::Rejected) << button;
    }
    EXPECT_EQ(count(QStringLiteral("CAIXA")), 0);
    EXPECT_EQ(company().caixa.toInt(), 0);
}

TEST_F(CashTest, ASessionOpenedMeanwhileByAnotherTerminalIsShownNotReplaced)
{
    ui::ScriptedDialogs dialogs;
    CashScreen screen;
    ASSERT_EQ(screen.confirm->text(), QStringLiteral("Abrir um Caixa ?"));
    // Another terminal opens the cash while this window still shows it closed.
    ASSERT_EQ(finance::AbrirCaixa(dm, 80), QStringLiteral("OK"));
    const int other = company().caixa.toInt();

    screen.type(QStringLiteral("50"));
    QTest::mouseClick(screen.confirm, Qt::LeftButton);

    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].kind, ui::DialogKind::MessageOk);
    // The message names the other session's number, and the window switches to show it open
    // without inserting a second row.
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("O caixa %1 acabou de ser aberto em outro terminal.").arg(other));
    EXPECT_TRUE(screen.form.isVisible());
    EXPECT_EQ(screen.state->text(), QStringLiteral("CAIXA ABERTO"));
    EXPECT_EQ(screen.number->text(), QString::number(other));
    EXPECT_EQ(count(QStringLiteral("CAIXA")), 1);
    EXPECT_EQ(company().caixa.toInt(), other);

    // Closed and reopened elsewhere: this window does not close the session it never saw.
    finance::FecharCaixa(dm);
    ASSERT_EQ(finance::AbrirCaixa(dm, 0), QStringLiteral("OK"));
    const int newer = company().caixa.toInt();
    QTest::mouseClick(screen.confirm, Qt::LeftButton);
    ASSERT_EQ(dialogs.shown().size(), 2);
    // Both numbers are named, and the newer session stays open.
    EXPECT_EQ(dialogs.shown()[1].text,
              QStringLiteral("O caixa %1 já foi fechado em outro terminal e o caixa %2 foi aberto.").arg(other).arg(newer));
    EXPECT_EQ(company().caixa.toInt(), newer);
    EXPECT_EQ(screen.number->text(), QString::number(newer));
}

TEST_F(CashTest, AFailedOpeningIsReportedAndLeavesTheCashClosed)
{
    // The session table is gone: the insert fails after the number was drawn.
    sql(QStringLiteral("drop table CAIXA"));
    EXPECT_TRUE(finance::AbrirCaixa(dm, 10).startsWith(QLatin1String("ERRO: ")));

    ui::ScriptedDialogs dialogs;
    CashScreen screen;
    QTest::mouseClick(screen.confirm, Qt::LeftButton);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].kind, ui::DialogKind::Critical);
    EXPECT_TRUE(dialogs.shown()[0].text.startsWith(QStringLiteral("Não foi possível abrir o caixa.\n\n")))
        << dialogs.shown()[0].text.toStdString();
    // The database's own error text is passed on in the message.
    EXPECT_TRUE(dialogs.shown()[0].text.contains(QStringLiteral("Dynamic SQL Error")));
    EXPECT_EQ(company().caixa.toInt(), 0);
    EXPECT_TRUE(screen.form.isVisible()); // never closed as if it had opened
    EXPECT_EQ(screen.state->text(), QStringLiteral("CAIXA FECHADO"));
}

TEST_F(CashTest, TheAmountBoxFiltersTypedCharactersOnlyAndTabLeavesIt)
{
    CashScreen s;
    s.form.activateWindow();
    // The window must be active before Tab can be checked to move focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&s.form));
    s.type(QStringLiteral("12a,5,0x"));
    // "12a,5,0x" loses its letters and its second comma.
    EXPECT_EQ(s.box->text(), QStringLiteral("12,50"));
    s.box->setFocus();
    s.box->setCursorPosition(0);
    // Delete at the start still removes the "1": only typed characters are filtered, not editing
    // keys.
    QTest::keyClick(s.box, Qt::Key_Delete);
    EXPECT_EQ(s.box->text(), QStringLiteral("2,50"));
    QTest::keyClick(s.box, Qt::Key_Tab);
    EXPECT_FALSE(s.box->hasFocus());
}
