// The payment methods register: new rows take the generator's number, names are kept
// in upper case, deleting asks first, and a save that fails says so.

#include "FinanceFixture.h"
#include "finance/TFormFormaPaga.h"
#include "ui/common/MessageBoxes.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using finance::TFormFormaPaga;

namespace {

class PaymentMethodsTest : public test::FinanceTest
{
protected:
    // The form is shown before its widgets are looked up by object name, so the QTest clicks and
    // key presses in every test reach visible widgets; the three pointers are used by the tests as
    // found here.
    PaymentMethodsTest()
    {
        form.show();
        code = form.findChild<QLineEdit *>(QStringLiteral("DBEdit1"));
        name = form.findChild<QLineEdit *>(QStringLiteral("DBEdit2"));
        grid = form.findChild<QTableView *>(QStringLiteral("DBGrid1"));
    }
    // Any button kind is found by object name; a fatal gtest assertion inside a void helper only
    // returns from the helper, so the calling test goes on after a missing button and fails on its
    // later checks.
    void click(const char *button)
    {
        QAbstractButton *b = form.findChild<QAbstractButton *>(QString::fromLatin1(button));
        ASSERT_NE(b, nullptr) << button;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // The old text is removed by a Backspace key event and the new text typed key by key, so the
    // editor's own key handling runs on each character, as the upper-casing checked after typing
    // shows.
    void typeName(const QString &text)
    {
        name->selectAll();
        QTest::keyClick(name, Qt::Key_Backspace);
        QTest::keyClicks(name, text);
    }
    // The stored methods as "ID NOME", by ID.
    QStringList stored()
    {
        // Rows are read from the database, not from the grid, so this shows only what was
        // committed.
        QStringList rows;
        for (const auto &r : sql(QStringLiteral("select ID, NOME from FORMAPAGA order by ID")).rows)
            rows << r[0].toString() + u' ' + r[1].toString();
        return rows;
    }
    // GEN_ID with a step of 0 reads the generator without advancing it; adding 1 gives the number
    // the next step-1 call will return, so a generator standing at 3 yields 4.
    int nextGenerator() { return scalar(QStringLiteral("select gen_id(FORMAPAGA, 0) from RDB$DATABASE")).toInt() + 1; }

    TFormFormaPaga form;
    QLineEdit *code, *name;
    QTableView *grid;
};

} // namespace

TEST_F(PaymentMethodsTest, NovoTakesAGeneratorNumberAndSalvarStoresTheNameInUpperCase)
{
    const QStringList demo = stored();
    ASSERT_EQ(demo.size(), 3);
    EXPECT_EQ(grid->model()->rowCount(), 3);
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Codigo"));
    EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("DESCRIÇÂO"));

    // Two "Novo" in a row: the first number is spent, only the saved row exists.
    const int first = nextGenerator();
    click("BitBtn1");
    EXPECT_EQ(code->text(), QString::number(first));
    // The second Novo takes first + 1 although the first number was never saved: the generator
    // number is spent on each Novo, and only the saved row appears below.
    click("BitBtn1");
    EXPECT_EQ(code->text(), QString::number(first + 1));
    typeName(QStringLiteral("boleto bancario"));
    EXPECT_EQ(name->text(), QStringLiteral("BOLETO BANCARIO"));
    click("BitBtn2");

    // Exactly one row is added, under first + 1; nothing is stored under first.
    EXPECT_EQ(stored(), demo + QStringList{QStringLiteral("%1 BOLETO BANCARIO").arg(first + 1)});
    EXPECT_EQ(grid->model()->rowCount(), 4);
    EXPECT_EQ(form.table().state(), ds::Table::State::Browse);

    // Changing a name and moving on keeps the change, as a data grid does.
    click("nbFirst");
    // section(u' ', 0, 0) takes the text before the first space of "ID NOME", the ID.
    EXPECT_EQ(code->text(), demo[0].section(u' ', 0, 0));
    typeName(QStringLiteral("especie"));
    click("nbNext");
    EXPECT_EQ(code->text(), demo[1].section(u' ', 0, 0));
    // Moving to the next row posted the pending rename of the first row, which is stored
    // upper-cased.
    EXPECT_EQ(stored().first(), demo[0].section(u' ', 0, 0) + QStringLiteral(" ESPECIE"));
    click("nbLast");
    EXPECT_EQ(name->text(), QStringLiteral("BOLETO BANCARIO"));
}

TEST_F(PaymentMethodsTest, ExcluirAsksFirstAndRefusesAMethodTheLedgerUses)
{
    const QStringList demo = stored();
    const int used = demo[1].section(u' ', 0, 0).toInt();
    // Two ledger rows whose TIPO is the second method's ID; the refusal message counts them, hence
    // "2 lançamentos".
    for (int id : {1, 2})
        sql(QStringLiteral("insert into FINANCEIRO (ID, VALOR, TIPO, RESERVA, CREDITO) values (:ID, 10, :TIPO, 5, 10)"),
            {{QStringLiteral("ID"), db::BoundValue::integer(id)}, {QStringLiteral("TIPO"), db::BoundValue::integer(used)}});
    ui::ScriptedDialogs dialogs;
    // The click on column 1 of grid row 1 makes the second method the current record.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(1, 1)).center());
    ASSERT_EQ(code->text(), QString::number(used));
    click("BitBtn3");
    // The refusal is the only dialog: no yes/no question comes before it.
    ASSERT_EQ(dialogs.shown().size(), 1); // refused before asking
    EXPECT_EQ(dialogs.shown()[0].kind, ui::DialogKind::MessageOk);
    EXPECT_EQ(dialogs.shown()[0].text,
              QStringLiteral("Esta forma de pagamento não pode ser excluída: 2 lançamentos do financeiro a usam."));
    EXPECT_EQ(stored(), demo);

    click("nbFirst");
    // The scripted answer is used for the next yes/no question; after "N" nothing is deleted.
    dialogs.answer(QStringLiteral("N"));
    click("BitBtn3");
    EXPECT_EQ(stored(), demo);
    dialogs.answer(QStringLiteral("S"));
    click("BitBtn3");
    // Three dialogs in all: the refusal, the question answered "N" and the question answered "S".
    ASSERT_EQ(dialogs.shown().size(), 3);
    EXPECT_EQ(dialogs.shown()[2].kind, ui::DialogKind::MessageYesNo);
    EXPECT_EQ(dialogs.shown()[2].title, QStringLiteral("ATENÇÃO"));
    EXPECT_EQ(dialogs.shown()[2].text, QStringLiteral("Deseja Excluir Esse Registro  ?"));
    EXPECT_EQ(stored(), QStringList({demo[1], demo[2]}));
    EXPECT_EQ(grid->model()->rowCount(), 2);

    // A new row that was never saved is only discarded: the row the cursor falls back on
    // was not chosen, so nothing is asked and nothing deleted.
    dialogs.answer(QStringLiteral("S"));
    click("BitBtn1");
    click("BitBtn3");
    // The count stays at 3, so no question was asked for the unsaved row.
    EXPECT_EQ(dialogs.shown().size(), 3);
    EXPECT_EQ(stored(), QStringList({demo[1], demo[2]}));
    EXPECT_EQ(grid->model()->rowCount(), 2);
}

TEST_F(PaymentMethodsTest, AMethodWithoutAFittingNameIsNeverWritten)
{
    const QStringList demo = stored();
    const QString empty = QStringLiteral("Informe a descrição da forma de pagamento.");
    const QString tooLong = QStringLiteral("A descrição pode ter no máximo 40 caracteres.");
    const struct
    {
        // When false, the first stored method is renamed instead of a new row being added.
        bool novo;     // a new row, or the first stored one renamed
        bool pasted;
        const char *text;
        // The button whose click tries to post the edit: Salvar or a navigator move.
        const char *leave; // the button that tries to write it
        QString message;
    } cases[] = {
        {true, false, "", "BitBtn2", empty},
        {true, true, "   ", "BitBtn2", empty},
        {true, false, "", "nbFirst", empty},
        {false, false, "", "BitBtn2", empty},
        {false, true, "  ", "nbNext", empty},
        {true, true, "CARTAO DE CREDITO PARCELADO EM DOZE VEZES SEM JUROS", "BitBtn2", tooLong},
        {false, false, "CARTAO DE CREDITO PARCELADO EM DOZE VEZES", "nbNext", tooLong},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.leave) + (c.novo ? " new" : " stored") + (c.pasted ? " pasted" : " typed"));
        click("nbFirst");
        if (c.novo)
            click("BitBtn1");
        if (c.pasted) {
            name->selectAll();
            // Pasted text skips per-key handling, so the blank and too-long checks must hold for
            // text that never went through a keystroke.
            name->insert(QString::fromLatin1(c.text));
        } else {
            typeName(QString::fromLatin1(c.text));
        }
        // A new scripted-dialog recorder for each case, so shown() holds only this case's message.
        ui::ScriptedDialogs dialogs;
        click(c.leave);
        ASSERT_EQ(dialogs.shown().size(), 1);
        EXPECT_EQ(dialogs.shown()[0].text, c.message);
        EXPECT_EQ(stored(), demo);
        EXPECT_NE(form.table().state(), ds::Table::State::Browse); // still being edited
        // Cancel discards the rejected edit so the next case starts from a record in Browse state.
        form.table().cancel();
    }
    EXPECT_EQ(stored(), demo);
}

TEST_F(PaymentMethodsTest, ASaveThatFailsSaysSoAndKeepsWhatIsStored)
{
    const QStringList demo = stored();
    click("BitBtn1");
    // The number Novo showed, which the other terminal's row takes before Salvar.
    const int taken = code->text().toInt();
    typeName(QStringLiteral("cheque"));
    // Another terminal stored a row under the same number meanwhile.
    sql(QStringLiteral("insert into FORMAPAGA (ID, NOME) values (:ID, 'TRANSFERENCIA')"),
        {{QStringLiteral("ID"), db::BoundValue::integer(taken)}});

    ui::ScriptedDialogs dialogs;
    // The form's insert collides with the row just written under the same ID.
    click("BitBtn2");
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].kind, ui::DialogKind::Critical);
    EXPECT_TRUE(dialogs.shown()[0].text.startsWith(QStringLiteral("Não foi possível salvar a forma de pagamento.")));
    // After the failure the form is back in Browse, with the unsaved row dropped rather than left
    // pending.
    EXPECT_EQ(form.table().state(), ds::Table::State::Browse);
    // The grid still shows the three rows it had; the other terminal's row is only in the
    // database, as the next check shows.
    EXPECT_EQ(grid->model()->rowCount(), 3);
    EXPECT_EQ(stored(), demo + QStringList{QStringLiteral("%1 TRANSFERENCIA").arg(taken)});
}
