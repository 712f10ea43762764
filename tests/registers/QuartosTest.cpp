// The room and category registers: four-digit codes, the room state changed only by
// guarded writes read fresh, deletes refused while something depends on the row, and
// rooms found again by code.

#include "registers/Quartos.h"
#include "registers/TFormCategoria.h"
#include "registers/TFormQuartos.h"
#include "support/ModuleTest.h"
#include "ui/common/MessageBoxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using registers::TFormCategoria;
using registers::TFormQuartos;

namespace {

// Fixture for the room and category tests; its helpers find widgets, type into them, and read or
// set QUARTOS columns by four-digit room code.
class QuartosTest : public test::ModuleTest
{
protected:
    // Finds a child by object name and type; a missing or differently typed widget records a
    // failure and returns nullptr.
    template <typename T>
    T *child(QWidget &form, const char *name)
    {
        auto *w = form.findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Selects all and presses Backspace before typing, so the form's key handlers see operator
    // input.
    void type(QLineEdit *e, const QString &text)
    {
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, text);
    }
    // The column name is pasted into the SQL text and only the code is bound; the code must
    // already have four digits, e.g. "0101", not "101".
    QVariant room(const QString &code, const char *column)
    {
        return scalar(QStringLiteral("select ") + QString::fromLatin1(column)
                          + QStringLiteral(" from QUARTOS where CODIGO = :C"),
                      {{QStringLiteral("C"), db::BoundValue::string(code)}});
    }
    // Writes BLOQUEADO directly, behind any open form, as another terminal would; in these tests 0
    // is free, 1 occupied, 2 cleaning and 3 maintenance, as the case labels below show.
    void setState(const QString &code, int state)
    {
        sql(QStringLiteral("update QUARTOS set BLOQUEADO = :B where CODIGO = :C"),
            {{QStringLiteral("B"), db::BoundValue::integer(state)}, {QStringLiteral("C"), db::BoundValue::string(code)}});
    }
    int categoryId(const char *name)
    {
        return scalar(QStringLiteral("select ID from CATEGORIA where NOME = :N"),
                      {{QStringLiteral("N"), db::BoundValue::string(QString::fromLatin1(name))}})
            .toInt();
    }
    // Types a code into the room register and leaves the field.
    void typeCode(TFormQuartos &form, const QString &code)
    {
        // MaskEdit1Exit is called directly because typing does not move focus; it pads the code
        // and loads that room.
        type(child<QLineEdit>(form, "MaskEdit1"), code);
        form.MaskEdit1Exit();
    }
};

} // namespace

// Digits are padded to four and blanks trimmed, while an empty text, more than four digits or a
// non-digit give an empty code: " 12 " gives "0012", "12345" and "1a" give "".
TEST_F(QuartosTest, CodesAreWrittenWithFourDigits)
{
    const struct
    {
        const char *typed, *code;
    } cases[] = {{"7", "0007"}, {" 12 ", "0012"}, {"0101", "0101"}, {"9999", "9999"}, {"", ""}, {"12345", ""}, {"1a", ""}};
    for (const auto &c : cases)
        EXPECT_EQ(registers::roomCode(QString::fromLatin1(c.typed)), QString::fromLatin1(c.code)) << c.typed;
}

// A new room: 7 becomes "0007", the operator agrees to register it, chooses a category
// and ticks maintenance; without a category nothing is written.
TEST_F(QuartosTest, NewRoomNeedsACategoryAndMayStartInMaintenance)
{
    ui::ScriptedDialogs dialogs;
    // Every question here is answered "S", the "Cadastrar?" question included.
    dialogs.answer(QStringLiteral("S"));
    TFormQuartos form;
    form.show();
    form.SpeedButton2Click();
    typeCode(form, QStringLiteral("7"));
    EXPECT_EQ(child<QLineEdit>(form, "MaskEdit1")->text(), QStringLiteral("0007"));
    ASSERT_EQ(dialogs.shown().size(), 1);
    // 0007 is not in QUARTOS yet, so leaving the field asks to register it.
    EXPECT_EQ(dialogs.shown().last().text, QStringLiteral("Quarto nao cadastrado. Cadastrar?"));
    type(child<QLineEdit>(form, "Edit2"), QStringLiteral("chale 7"));
    child<QCheckBox>(form, "CheckBox1")->setChecked(true);
    auto *combo = child<QComboBox>(form, "DBLookupComboBox1");
    // cat() is 0 while no category is chosen.
    ASSERT_EQ(form.cat(), 0);
    // Counted before the refused save to show that it inserts nothing.
    const int before = scalar(QStringLiteral("select count(*) from QUARTOS")).toInt();
    child<QPushButton>(form, "BitBtn1")->click();
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown().last().text, QStringLiteral("Escolha a categoria do quarto antes de salvar."));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from QUARTOS")).toInt(), before);
    const int luxo = categoryId("LUXO");
    // Emitted as the operator's pick would be, with the combo index whose data is LUXO's id.
    combo->activated(combo->findData(luxo));
    child<QPushButton>(form, "BitBtn1")->click();
    EXPECT_EQ(room(QStringLiteral("0007"), "NOME").toString(), QStringLiteral("CHALE 7"));
    EXPECT_EQ(room(QStringLiteral("0007"), "CATEGORIA").toInt(), luxo);
    // The ticked box stores state 3 on the new room.
    EXPECT_EQ(room(QStringLiteral("0007"), "BLOQUEADO").toInt(), 3);
}

// Room 0101 is shown with one state; before "Salvar" another terminal may have changed
// it. The state is written only from what is read at the save.
TEST_F(QuartosTest, MaintenanceFollowsTheStateReadWhenSaving)
{
    const struct Case
    {
        const char *label;
        int shown;   // state when the room was loaded
        int atSave;  // state another terminal left before "Salvar"
        // Whether CheckBox1 is ticked before "Salvar".
        bool tick;
        int stored;
        const char *refusal; // start of the message, when refused
    } cases[] = {
        {"free into maintenance", 0, 0, true, 3, nullptr},
        {"cleaning into maintenance", 2, 2, true, 3, nullptr},
        {"out of maintenance", 3, 3, false, 0, nullptr},
        {"cleaning left alone", 2, 2, false, 2, nullptr},
        {"checked in meanwhile: no maintenance", 0, 1, true, 1, "Este quarto está ocupado"},
        {"checked in meanwhile: untick keeps it", 3, 1, false, 1, nullptr},
    };
    const QString code = QStringLiteral("0101");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        setState(code, c.shown);
        ui::ScriptedDialogs dialogs;
        TFormQuartos form;
        form.show();
        typeCode(form, code);
        auto *box = child<QCheckBox>(form, "CheckBox1");
        EXPECT_EQ(box->isChecked(), c.shown == 3);
        setState(code, c.atSave);
        box->setChecked(c.tick);
        // A distinct description per case, checked in capitals whenever the save goes through.
        type(child<QLineEdit>(form, "Edit2"), QString::fromLatin1(c.label));
        form.BitBtn1Click();
        // Worked case "checked in meanwhile: no maintenance": loaded as 0, set to 1 before saving,
        // box ticked; the save reads 1, refuses maintenance, and 1 stays; unticking over 1 also
        // keeps 1.
        EXPECT_EQ(room(code, "BLOQUEADO").toInt(), c.stored);
        if (c.refusal) {
            ASSERT_EQ(dialogs.shown().size(), 1);
            EXPECT_TRUE(dialogs.shown().last().text.startsWith(QString::fromUtf8(c.refusal)));
            EXPECT_FALSE(box->isEnabled()); // the box shows the state now
        } else {
            EXPECT_TRUE(dialogs.shown().isEmpty());
            EXPECT_EQ(room(code, "NOME").toString(), QString::fromLatin1(c.label).toUpper());
        }
    }
}

// The box belongs to the room shown: an occupied room typed over one in maintenance is
// shown unticked and disabled, and saving its description leaves it occupied.
TEST_F(QuartosTest, TypedCodeBringsItsOwnState)
{
    // 0101 is in maintenance and 0102 occupied, so the two rooms differ in the box's state.
    setState(QStringLiteral("0101"), 3);
    setState(QStringLiteral("0102"), 1);
    ui::ScriptedDialogs dialogs;
    TFormQuartos form;
    form.show();
    // Moves the form's table to 0101; BuscaClick then shows it, box ticked.
    ASSERT_TRUE(form.rooms().locate(QStringLiteral("CODIGO"), QStringLiteral("0101")));
    form.BuscaClick();
    auto *box = child<QCheckBox>(form, "CheckBox1");
    EXPECT_TRUE(box->isChecked());
    // "102" becomes 0102; loading it replaces 0101's ticked box with 0102's own state.
    typeCode(form, QStringLiteral("102"));
    EXPECT_EQ(child<QLineEdit>(form, "Edit2")->text(), QStringLiteral("QUARTO 102"));
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(box->isEnabled());
    type(child<QLineEdit>(form, "Edit2"), QStringLiteral("QUARTO 102 VISTA MAR"));
    form.BitBtn1Click();
    EXPECT_TRUE(dialogs.shown().isEmpty());
    // Saving only the description leaves 0102 occupied, and 0101, no longer shown, keeps its
    // maintenance.
    EXPECT_EQ(room(QStringLiteral("0102"), "BLOQUEADO").toInt(), 1);
    EXPECT_EQ(room(QStringLiteral("0102"), "NOME").toString(), QStringLiteral("QUARTO 102 VISTA MAR"));
    EXPECT_EQ(room(QStringLiteral("0101"), "BLOQUEADO").toInt(), 3);
}

TEST_F(QuartosTest, DeleteIsRefusedWhileSomethingNeedsTheRoom)
{
    setState(QStringLiteral("0102"), 1);
    // Both dates of this 0103 reservation lie in the past, yet the delete is still refused because
    // the reservation names the room.
    sql(QStringLiteral("insert into RESERVA (ID, QUARTO, CHECKIN, ENTRADA, SAIDA) "
                       "values (gen_id(RESERVA, 1), '0103', 2, current_date - 3, current_date - 1)"));
    const struct
    {
        const char *code;
        const char *refusal;
    } cases[] = {
        {"0102", "Este quarto não pode ser excluído: está ocupado."},
        {"0103", "Este quarto não pode ser excluído: uma reserva o cita."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        ui::ScriptedDialogs dialogs;
        TFormQuartos form;
        // The form is not shown; the code is loaded through MaskEdit1Exit alone.
        typeCode(form, QString::fromLatin1(c.code));
        form.SpeedButton5Click();
        ASSERT_EQ(dialogs.shown().size(), 1);
        EXPECT_EQ(dialogs.shown().last().text, QString::fromUtf8(c.refusal));
        // The refused room's row is still in QUARTOS.
        EXPECT_FALSE(room(QString::fromLatin1(c.code), "ID").isNull());
    }

    // A free room with no reservation goes, after a question that names it.
    ui::ScriptedDialogs dialogs;
    dialogs.answer(QStringLiteral("S"));
    TFormQuartos form;
    typeCode(form, QStringLiteral("104"));
    form.SpeedButton5Click();
    ASSERT_EQ(dialogs.shown().size(), 1);
    // The question names the room by code and description.
    EXPECT_EQ(dialogs.shown().last().text, QStringLiteral("Deseja Excluir Esse Registro ?\n\nQuarto 0104 - QUARTO 104"));
    EXPECT_TRUE(room(QStringLiteral("0104"), "ID").isNull());
    // After the delete the form is no longer on 0104.
    EXPECT_NE(child<QLineEdit>(form, "MaskEdit1")->text(), QStringLiteral("0104"));
}

// "Excluir" right after "Novo" with a code not yet saved abandons it: no question, no delete.
TEST_F(QuartosTest, DeleteAfterNewAbandonsTheUnsavedRoom)
{
    ui::ScriptedDialogs dialogs;
    dialogs.answer(QStringLiteral("S")); // "Cadastrar?"
    TFormQuartos form;
    // Counted before "Novo" so the check proves nothing was inserted or deleted.
    const int before = scalar(QStringLiteral("select count(*) from QUARTOS")).toInt();
    form.SpeedButton2Click();
    typeCode(form, QStringLiteral("55"));
    form.SpeedButton5Click();
    // Only the "Cadastrar?" question: SpeedButton5 asks nothing for the unsaved room.
    EXPECT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from QUARTOS")).toInt(), before);
}

// Two rooms with one description: the one picked in the search is the one shown.
TEST_F(QuartosTest, SearchPicksTheRoomByCode)
{
    // Two rooms share one description, so only the code tells them apart.
    sql(QStringLiteral("update QUARTOS set NOME = 'GEMEO' where CODIGO in ('0201', '0202')"));
    ui::ScriptedDialogs dialogs;
    TFormQuartos form;
    form.show();
    form.SpeedButton8Click();
    type(child<QLineEdit>(form, "Edit1"), QStringLiteral("gemeo"));
    auto &found = *form.findChild<QTableView *>(QStringLiteral("DBGrid2"));
    ASSERT_EQ(found.model()->rowCount(), 2);
    for (int row = 0; row < 2; ++row) {
        // The search is opened and filled again before each pick.
        form.SpeedButton8Click();
        type(child<QLineEdit>(form, "Edit1"), QStringLiteral("gemeo"));
        // The code is read from grid column 0 before the pick, so the check does not depend on the
        // grid order.
        const QString code = found.model()->index(row, 0).data().toString();
        form.DBGrid2DblClick(row);
        EXPECT_EQ(child<QLineEdit>(form, "MaskEdit1")->text(), code);
        // Both the code field and the form's table cursor must be on the picked room.
        EXPECT_EQ(form.rooms().field(QStringLiteral("CODIGO")).asString(), code);
    }
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(QuartosTest, SaveButtonNeedsACode)
{
    TFormQuartos form;
    auto *save = child<QPushButton>(form, "BitBtn1");
    form.SpeedButton2Click();
    // Timer1Timer is called directly, to run its enabling check without waiting for the timer.
    form.Timer1Timer();
    EXPECT_FALSE(save->isEnabled());
    // One digit in MaskEdit1 is enough to enable "Salvar".
    QTest::keyClicks(child<QLineEdit>(form, "MaskEdit1"), QStringLiteral("3"));
    form.Timer1Timer();
    EXPECT_TRUE(save->isEnabled());
}

// DBEdit2KeyPress returns true when it discards the key: digits and a first comma pass, a second
// comma, a letter or a period are discarded, Backspace passes.
TEST_F(QuartosTest, CategoryPriceKeys)
{
    TFormCategoria form;
    auto *valor = child<QLineEdit>(form, "DBEdit3");
    const struct
    {
        const char *before;
        Qt::Key key;
        const char *text;
        bool discarded;
    } cases[] = {
        {"1", Qt::Key_Comma, ",", false}, {"1,", Qt::Key_5, "5", false},  {"1,5", Qt::Key_Comma, ",", true},
        {"1", Qt::Key_A, "a", true},      {"1", Qt::Key_Period, ".", true}, {"1", Qt::Key_Backspace, "\b", false},
    };
    for (const auto &c : cases) {
        // Set before each key because the decision depends on the text already there: "1," accepts
        // 5, while "1,5" refuses another comma.
        valor->setText(QString::fromLatin1(c.before));
        // The event carries its text as well as its key; Backspace's text is "\b".
        const QKeyEvent key(QEvent::KeyPress, c.key, Qt::NoModifier, QString::fromLatin1(c.text));
        EXPECT_EQ(form.DBEdit2KeyPress(valor, key), c.discarded) << c.before << " + " << c.text;
    }
}

TEST_F(QuartosTest, CategoryIsSavedWithItsPricesAndKeptWhileRoomsUseIt)
{
    ui::ScriptedDialogs dialogs;
    TFormCategoria form;
    form.show();
    form.SpeedButton2Click();
    const int id = child<QLineEdit>(form, "DBEdit1")->text().toInt();
    // "Novo" gives the category an id above 0 at once.
    ASSERT_GT(id, 0);
    type(child<QLineEdit>(form, "DBEdit2"), QStringLiteral("chale"));
    // The comma is the decimal separator: "1,5" is stored as 1.5.
    type(child<QLineEdit>(form, "DBEdit3"), QStringLiteral("1,5"));
    type(child<QLineEdit>(form, "DBEdit4"), QStringLiteral("120"));
    form.BitBtn1Click();
    EXPECT_TRUE(dialogs.shown().isEmpty());
    const db::Params byId{{QStringLiteral("ID"), db::BoundValue::integer(id)}};
    EXPECT_EQ(scalar(QStringLiteral("select NOME from CATEGORIA where ID = :ID"), byId).toString(), QStringLiteral("CHALE"));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select VALOR from CATEGORIA where ID = :ID"), byId).toDouble(), 1.5);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select ADCIONAL from CATEGORIA where ID = :ID"), byId).toDouble(), 120.0);

    // "Excluir" right after "Novo" abandons the new row without a question.
    form.SpeedButton2Click();
    // "Excluir" right after "Novo" asks nothing and the form goes back to the category saved
    // above.
    form.SpeedButton5Click();
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_EQ(child<QLineEdit>(form, "DBEdit1")->text().toInt(), id);

    // A category rooms use stays: its rooms would be charged nothing.
    const int luxo = categoryId("LUXO");
    // Moves the form's table to LUXO so that "Excluir" targets it.
    ASSERT_TRUE(form.table().locate(QStringLiteral("ID"), luxo));
    form.SpeedButton5Click();
    ASSERT_EQ(dialogs.shown().size(), 1);
    // The refusal counts the rooms that use LUXO.
    EXPECT_EQ(dialogs.shown().last().text, QStringLiteral("Esta categoria não pode ser excluída: 4 quartos a usam."));
    // LUXO's row is still in CATEGORIA.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from CATEGORIA where ID = :ID"),
                     {{QStringLiteral("ID"), db::BoundValue::integer(luxo)}})
                  .toInt(),
              1);
}
