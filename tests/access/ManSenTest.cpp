// User maintenance through its screen.

#include "AccessSite.h"
#include "access/Sessao.h"
#include "access/TFormAcessos.h"
#include "access/TFormManSen.h"
#include "access/TFormProtecao.h"
#include "access/Usuarios.h"
#include "ui/common/MessageBoxes.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using acesso::TFormManSen;

namespace {

// Fixture for the user-maintenance screen: builds on AccessSite's database and adds two users. The
// grid then holds ADMIN, CAIXA with access type 1, and NULO with no access type.
class ManSenTest : public test::AccessSite
{
protected:
    // The base SetUp must run first so the site's database exists before addUser writes rows. The
    // returned IDs are kept so userRow can read those rows back.
    void SetUp() override
    {
        AccessSite::SetUp();
        // The third argument becomes the stored access type. The first test expects CAIXA, stored
        // with 1, to show the cash-only button.
        caixa = addUser(QStringLiteral("CAIXA"), QStringLiteral("C1"), 1);
        // std::nullopt leaves the access type empty. The tests expect NULO to show as full access
        // and to count as a full-access user.
        nulo = addUser(QStringLiteral("NULO"), QStringLiteral("N1"), std::nullopt);
    }

    // Drives one shown TFormManSen the way an operator would, with clicks, key presses and focus
    // events. Widgets are found by object name rather than by calling the form's methods.
    struct Screen
    {
        // The form is shown at once because visualRect and mouse clicks need laid-out, visible
        // widgets.
        Screen() { form.show(); }
        // findChild returns null when no child has that name, so the names used here must match
        // the form's object names.
        template <typename W> W *get(const char *name) { return form.findChild<W *>(QString::fromLatin1(name)); }
        QTableView *grid() { return get<QTableView>("DBGrid1"); }
        QLineEdit *nome() { return get<QLineEdit>("DBEdit1"); }
        QLineEdit *senha() { return get<QLineEdit>("DBEdit2"); }
        // Index 0 is the full-access button; any other index gives the cash-only one.
        QRadioButton *choice(int i) { return get<QRadioButton>(i == 0 ? "RadioGroup1_0" : "RadioGroup1_1"); }
        // A real mouse click, so the button's clicked handling and any focus change run as they
        // would for the operator.
        void click(const char *button) { QTest::mouseClick(get<QPushButton>(button), Qt::LeftButton); }
        // Clicks the centre of the row's first cell inside the viewport. The current index then
        // moves through the view's own selection path, which the save-on-leave tests depend on.
        void clickRow(int row)
        {
            const QRect cell = grid()->visualRect(grid()->model()->index(row, 0));
            QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, cell.center());
        }
        // The access type shown: "total", "caixa" or "none".
        QString shownType()
        {
            // With neither button checked it returns "none". No test expects that, so seeing it
            // means the form set no access type.
            return choice(0)->isChecked() ? QStringLiteral("total")
                                          : choice(1)->isChecked() ? QStringLiteral("caixa") : QStringLiteral("none");
        }
        // Reads column 0 of every model row, in the order the grid shows them.
        QStringList names()
        {
            QStringList out;
            for (int r = 0; r < grid()->model()->rowCount(); ++r)
                out << grid()->model()->index(r, 0).data().toString();
            return out;
        }
        // Gives -1 when the grid has no current index, as after Novo.
        int currentRow() { return grid()->currentIndex().row(); }

        TFormManSen form;
    };

    // What the box receives when the operator tabs or clicks away from it.
    static void leaveNameBox(Screen &s)
    {
        // The event is sent straight to the box, so its focus-out handling runs without moving
        // real focus. The test then does not depend on the window being active.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(s.nome(), &out);
    }

    // IDs returned by addUser, passed to userRow to read the stored rows.
    int caixa = 0;
    int nulo = 0;
};

} // namespace

TEST_F(ManSenTest, EverySelectionShowsItsRowAndAccessType)
{
    Screen s;
    // The three users appear in name order. The second column's header reads CRIPTY.
    EXPECT_EQ(s.names(), (QStringList{"ADMIN", "CAIXA", "NULO"}));
    EXPECT_EQ(s.grid()->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("CRIPTY"));
    // The form opens on ADMIN with full access shown and the name box locked for editing.
    EXPECT_EQ(s.currentRow(), 0);
    EXPECT_EQ(s.shownType(), QStringLiteral("total"));
    EXPECT_FALSE(s.nome()->isEnabled());
    EXPECT_EQ(s.senha()->echoMode(), QLineEdit::Password);

    // Rows are clicked out of order and end back on row 0, so ADMIN's values must be reloaded
    // after other rows changed the boxes. NULO's empty type shows as total.
    const struct
    {
        int row;
        const char *name;
        const char *password;
        const char *type;
    } rows[] = {{1, "CAIXA", "C1", "caixa"}, {2, "NULO", "N1", "total"}, {0, "ADMIN", "ADMIN", "total"}};
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        s.clickRow(r.row);
        EXPECT_EQ(s.currentRow(), r.row);
        EXPECT_EQ(s.nome()->text(), QString::fromLatin1(r.name));
        EXPECT_EQ(s.senha()->text(), QString::fromLatin1(r.password));
        EXPECT_EQ(s.shownType(), QString::fromLatin1(r.type));
    }
    // Down arrow from row 0 moves to CAIXA, and the boxes follow keyboard movement just as they
    // follow clicks.
    QTest::keyClick(s.grid(), Qt::Key_Down);
    EXPECT_EQ(s.nome()->text(), QStringLiteral("CAIXA"));
    EXPECT_EQ(s.shownType(), QStringLiteral("caixa"));
}

TEST_F(ManSenTest, NovoWritesNothingUntilConfirmarSavesAValidUser)
{
    Screen s;
    // The count is taken before Novo so the next check proves that Novo alone writes no row.
    const int before = userCount();
    s.click("BitBtn3");
    EXPECT_EQ(userCount(), before);
    // Novo leaves the grid with no current row and opens an empty, editable name box.
    EXPECT_EQ(s.currentRow(), -1);
    ASSERT_TRUE(s.nome()->isEnabled());
    EXPECT_EQ(s.nome()->text(), QString());

    // The access type chosen before the name is typed survives leaving the name box.
    s.choice(1)->click();
    // The name is typed in lower case with a quote. The stored row below is upper-cased with the
    // quote intact.
    QTest::keyClicks(s.nome(), QStringLiteral("o'neil"));
    leaveNameBox(s);
    EXPECT_EQ(s.shownType(), QStringLiteral("caixa"));
    QTest::keyClicks(s.senha(), QStringLiteral("a'b"));
    // BitBtn5 is Confirmar.
    s.click("BitBtn5");
    ASSERT_EQ(userCount(), before + 1);
    // After the save, Sorquil is positioned on the new row, so its ID field gives the new user's
    // id.
    const int id = logon.Sorquil.field(QStringLiteral("ID")).asInteger();
    // userRow joins the stored fields with bars: name, password, a column holding N, then the
    // access type, here 1 for cash-only.
    EXPECT_EQ(userRow(id), QStringLiteral("O'NEIL|A'B|N|1"));
    EXPECT_EQ(s.names().at(s.currentRow()), QStringLiteral("O'NEIL"));
    EXPECT_EQ(s.shownType(), QStringLiteral("caixa"));
    // Once written, the user counts as existing and the name box locks again.
    EXPECT_FALSE(s.nome()->isEnabled());

    // Choosing full access and confirming again rewrites the same ID with 0 instead of inserting a
    // second row.
    s.choice(0)->click();
    s.click("BitBtn5");
    EXPECT_EQ(userRow(id), QStringLiteral("O'NEIL|A'B|N|0"));
    // The login lookup prepared on Atualiza accepts surrounding spaces and lower case. These match
    // the trimmed, upper-cased name and password that were stored.
    acesso::SetLoginStatement(logon.Atualiza);
    EXPECT_TRUE(acesso::OpenLoginUser(logon.Atualiza, QStringLiteral(" o'neil"), QStringLiteral("a'b ")));
}

TEST_F(ManSenTest, BadUsersAreRefusedWithTheirReasonAndNothingIsWritten)
{
    // Pasted cases put the whole text in with one edit and typed cases go key by key. The same
    // refusal message is expected either way.
    const struct
    {
        const char *name;
        const char *password;
        bool pasted;
        const char *message;
    } cases[] = {
        {"", "X1", false, "Informe o nome do usuário."},
        {"   ", "X1", true, "Informe o nome do usuário."},
        {"BARS", "", false, "Informe a senha do usuário."},
        {"BARS", "  ", true, "Informe a senha do usuário."},
        {"BARS", "ABCDEFGHIJK", false, "A senha pode ter no máximo 10 caracteres."},
        {"BARS", "012345678901234567890123456789012345678901234567890123456789", true,
         "A senha pode ter no máximo 10 caracteres."},
        {"ABCDEFGHIJKLMNOP", "X1", true, "O nome do usuário pode ter no máximo 15 caracteres."},
        {"caixa", "X1", false, "Já existe um usuário com o nome CAIXA."},
        {" Caixa ", "X1", true, "Já existe um usuário com o nome CAIXA."},
    };
    Screen s;
    // One count is taken for all cases: every refused case must leave it unchanged.
    const int before = userCount();
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.name) + "/" + c.password);
        // Each case starts from a fresh unsaved user made by Novo.
        s.click("BitBtn3");
        // The same loop fills both boxes: the name box gets c.name and the password box gets
        // c.password.
        for (QLineEdit *box : {s.nome(), s.senha()}) {
            const QString text = QString::fromUtf8(box == s.nome() ? c.name : c.password);
            // Focus comes first so both keyClicks and insert reach this box.
            box->setFocus();
            if (c.pasted) {
                box->selectAll();
                box->insert(text); // what a paste does
            } else {
                QTest::keyClicks(box, text);
            }
        }
        // ScriptedDialogs records each message box raised while it lives. Exactly one refusal is
        // expected per case.
        ui::ScriptedDialogs dialogs;
        s.click("BitBtn5");
        ASSERT_EQ(dialogs.shown().size(), 1);
        EXPECT_EQ(dialogs.shown()[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(userCount(), before);
        EXPECT_TRUE(s.nome()->isEnabled()); // the new user can still be corrected
        s.click("BitBtn2");                 // and dropped
    }
    // Renaming an existing user to another's name is refused the same way.
    s.clickRow(2);
    // The box is enabled directly because the screen only opens it for Novo. This lets the
    // duplicate check be reached on an existing row.
    s.get<QLineEdit>("DBEdit1")->setEnabled(true);
    s.nome()->selectAll();
    QTest::keyClicks(s.nome(), QStringLiteral("admin"));
    ui::ScriptedDialogs dialogs;
    s.click("BitBtn5");
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("Já existe um usuário com o nome ADMIN."));
    // After the refused rename, NULO's stored row is exactly as it was created.
    EXPECT_EQ(userRow(nulo), QStringLiteral("NULO|N1|N|"));

    // Deleted by another terminal while shown here: said so, and nothing comes back.
    logon.Logon.execute(QStringLiteral("delete from SORQUIL where ID = :ID"),
                        {{QStringLiteral("ID"), db::BoundValue::integer(nulo)}});
    // The count is taken after the row is deleted elsewhere. The failing save must neither
    // re-insert nor remove anything.
    const int left = userCount();
    s.nome()->selectAll();
    QTest::keyClicks(s.nome(), QStringLiteral("outro"));
    s.click("BitBtn5");
    // The same recorder is still alive, so the new message is at index 1.
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown()[1].text, QStringLiteral("Este usuário foi excluído em outro terminal."));
    EXPECT_EQ(userCount(), left);
    // The grid is refreshed and no longer lists NULO.
    EXPECT_EQ(s.names(), (QStringList{"ADMIN", "CAIXA"}));
}

TEST_F(ManSenTest, TheNameBoxOpensOnlyForNovo)
{
    Screen s;
    // Focus-out on the locked box of an existing user does not reset the radio choice just made.
    s.clickRow(1);
    s.choice(0)->click();
    leaveNameBox(s);
    EXPECT_EQ(s.shownType(), QStringLiteral("total")); // the operator's choice stays
    // The cash-only choice is made before Novo. After returning to row 1, the shown type is
    // CAIXA's own stored 1.
    s.choice(1)->click();
    s.click("BitBtn3");
    EXPECT_TRUE(s.nome()->isEnabled());
    leaveNameBox(s);
    EXPECT_TRUE(s.nome()->isEnabled()); // until the new user is written
    s.clickRow(1);                      // nothing typed: nothing written
    EXPECT_FALSE(s.nome()->isEnabled());
    EXPECT_EQ(s.shownType(), QStringLiteral("caixa"));
    // A stray key on "&Novo" never opens the box of an existing user.
    QTest::keyClick(s.get<QPushButton>("BitBtn3"), Qt::Key_A);
    EXPECT_FALSE(s.nome()->isEnabled());
}

TEST_F(ManSenTest, NovoThenRetornarWritesNothing)
{
    const int before = userCount();
    {
        Screen s;
        s.click("BitBtn3");
        QTest::keyClicks(s.nome(), QStringLiteral("meio"));
        // BitBtn1 is Retornar: it hides the form and closes the Sorquil dataset.
        s.click("BitBtn1");
        EXPECT_FALSE(s.form.isVisible());
        EXPECT_FALSE(logon.Sorquil.isOpen());
    }
    EXPECT_EQ(userCount(), before);
    // A fresh form is used, because the first one is already closed.
    Screen again;
    again.click("SpeedButton3"); // the title band's close acts like Retornar
    EXPECT_FALSE(again.form.isVisible());
}

TEST_F(ManSenTest, ExcluirAsksAndNeverRemovesTheOperatorOrTheLastFullAccessUser)
{
    // The logged-in name differs from the stored CAIXA in case and has a trailing space, yet the
    // refusal still names CAIXA.
    acesso::setLoginUserName(QStringLiteral("caixa "));
    Screen s;
    ui::ScriptedDialogs dialogs;
    s.clickRow(0); // ADMIN
    // answer queues the reply to the next yes/no question; N declines and nothing is removed.
    dialogs.answer(QStringLiteral("N"));
    s.click("BitBtn2");
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].kind, ui::DialogKind::MessageYesNo);
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("ATENÇÃO"));
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("Excluir Usuario?"));
    EXPECT_EQ(s.names(), (QStringList{"ADMIN", "CAIXA", "NULO"}));

    // S confirms, and ADMIN goes, so CAIXA becomes row 0.
    dialogs.answer(QStringLiteral("S"));
    s.click("BitBtn2");
    EXPECT_EQ(s.names(), (QStringList{"CAIXA", "NULO"}));

    // The operator logged in: refused before asking.
    s.clickRow(0);
    // CAIXA is the operator, so the count goes from 2 to 3: one message and no question.
    s.click("BitBtn2");
    ASSERT_EQ(dialogs.shown().size(), 3);
    EXPECT_EQ(dialogs.shown()[2].text,
              QStringLiteral("O usuário CAIXA está usando o sistema agora e não pode ser excluído."));
    // NULO (an empty access type is full access) is the last one with full access.
    s.clickRow(1);
    // Row 1 is now NULO. CAIXA is cash-only, so NULO is the last full-access user. The question is
    // asked and answered first, then the refusal follows, which makes dialogs 4 and 5.
    dialogs.answer(QStringLiteral("S"));
    s.click("BitBtn2");
    ASSERT_EQ(dialogs.shown().size(), 5);
    EXPECT_EQ(dialogs.shown()[4].text,
              QStringLiteral("O usuário NULO é o último com acesso total ao sistema e não pode ser excluído."));
    // Neither refused delete touched a row.
    EXPECT_EQ(userRow(caixa), QStringLiteral("CAIXA|C1|N|1"));
    EXPECT_EQ(userRow(nulo), QStringLiteral("NULO|N1|N|"));
}

TEST_F(ManSenTest, LeavingARowByAClickSavesTheWholeUserWithItsAccessType)
{
    Screen s;
    // An existing user: the cash-only choice is written as 1, never left empty.
    s.clickRow(2);
    // NULO starts with an empty type. Choosing cash-only and leaving for row 1 stores 1.
    s.choice(1)->click();
    s.clickRow(1);
    EXPECT_EQ(userRow(nulo), QStringLiteral("NULO|N1|N|1"));
    // The save does not block the move; the grid lands on the clicked row.
    EXPECT_EQ(s.currentRow(), 1);
    EXPECT_EQ(s.shownType(), QStringLiteral("caixa"));

    // A new one, left for another row without "&Confirmar".
    s.click("BitBtn3");
    // A new user typed in lower case and left by a click is inserted whole, with password B1 and
    // access type 1.
    QTest::keyClicks(s.nome(), QStringLiteral("bars"));
    QTest::keyClicks(s.senha(), QStringLiteral("b1"));
    s.choice(1)->click();
    s.clickRow(0);
    // The literal upper-case name works because the save upper-cases names.
    const auto rs = logon.Logon.execute(QStringLiteral("select SENHA, SISTEMA from SORQUIL where NOME = 'BARS'"));
    ASSERT_EQ(rs.rows.size(), 1);
    EXPECT_EQ(rs.rows[0][0].toString(), QStringLiteral("B1"));
    EXPECT_EQ(rs.rows[0][1].toInt(), 1);
    EXPECT_EQ(s.currentRow(), 0);
    EXPECT_EQ(s.nome()->text(), QStringLiteral("ADMIN"));

    // Moving on without typing writes nothing.
    s.clickRow(1);
    // Only the row that was left can be written; CAIXA, the row arrived at, is only read.
    EXPECT_EQ(userRow(caixa), QStringLiteral("CAIXA|C1|N|1"));
}

TEST_F(ManSenTest, TheLastFullAccessUserCannotBecomeCashOnly)
{
    Screen s;
    // Making NULO cash-only is allowed while ADMIN still has full access.
    s.clickRow(2); // NULO, full access while empty
    s.choice(1)->click();
    s.click("BitBtn5");
    EXPECT_EQ(userRow(nulo), QStringLiteral("NULO|N1|N|1"));

    // CAIXA and NULO are now both 1, so ADMIN is the only full-access user.
    s.clickRow(0); // ADMIN, now the only one
    s.choice(1)->click();
    ui::ScriptedDialogs dialogs;
    s.click("BitBtn5");
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_TRUE(dialogs.shown()[0].text.startsWith(QStringLiteral("É preciso ao menos um usuário com acesso total")));
    const auto rs = logon.Logon.execute(QStringLiteral("select SISTEMA from SORQUIL where NOME = 'ADMIN'"));
    // ADMIN's stored type stays 0 after the refusal.
    EXPECT_EQ(rs.rows[0][0].toInt(), 0);
    // Leaving the row by a click keeps the operator on it.
    s.clickRow(1);
    // The refusal also blocks the move to another row.
    EXPECT_EQ(s.currentRow(), 0);
}

TEST_F(ManSenTest, SizedInTheWorkAreaWithTheSpareWidthForTheName)
{
    Screen s;
    const QRect area = s.form.screen()->availableGeometry();
    // The form fits within the smaller of 1000×600 and the screen's available area, and is centred
    // on it.
    EXPECT_LE(s.form.width(), std::min(1000, area.width()));
    EXPECT_LE(s.form.height(), std::min(600, area.height()));
    EXPECT_EQ(s.form.geometry().center(), area.center());
    EXPECT_EQ(s.form.windowTitle(), QStringLiteral("Cadastro de Usúarios Acesso ao Sistema"));
    EXPECT_EQ(s.get<QLabel>("Label1")->text(), QStringLiteral("Cadastro Usuario do Sistema"));
    const QFontMetrics metrics(s.grid()->font());
    // The password column is narrower than "CRIPTYAAA" in the grid's font, and the name column
    // takes more than half the viewport.
    EXPECT_LT(s.grid()->columnWidth(1), metrics.horizontalAdvance(QStringLiteral("CRIPTYAAA")));
    EXPECT_GT(s.grid()->columnWidth(0), s.grid()->viewport()->width() / 2);
}

TEST_F(ManSenTest, EveryControlOfTheAccessScreensHasAnAccessibleName)
{
    acesso::TFormProtecao login;
    acesso::TFormAcessos authorisation;
    TFormManSen users;
    // The three access dialogs are only constructed; findChildren walks the widget tree without
    // the dialogs being shown.
    for (QDialog *form : std::initializer_list<QDialog *>{&login, &authorisation, &users}) {
        for (QWidget *w : form->findChildren<QWidget *>()) {
            if (w->objectName().isEmpty()) // the grid's own parts
                continue;
            // Only line edits, buttons and the grid must have a name; labels and group boxes are
            // not checked.
            if (qobject_cast<QLineEdit *>(w) || qobject_cast<QAbstractButton *>(w) || qobject_cast<QTableView *>(w)) {
                EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
            }
        }
    }
}

TEST(ManSenWithoutDatabase, ReportsTheErrorAndDoesNotOpen)
{
    QTemporaryDir home;
    // The logon points at an empty temporary directory, so DataModuleCreate finds no database.
    data::TLogon logon(home.path());
    {
        // Scoped so the start-up message goes to its own recorder and is not counted below.
        ui::ScriptedDialogs startup; // the start-up reports the missing database
        logon.DataModuleCreate();
    }
    ui::ScriptedDialogs dialogs;
    TFormManSen form;
    // exec returns Rejected without opening; the failure shows as a single critical box.
    EXPECT_EQ(form.exec(), QDialog::Rejected);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].kind, ui::DialogKind::Critical);
}
