// The agreements register: new rows drawn from the generator, a new row abandoned by
// "Excluir", agreements in use kept, search picks found again by number, and failed
// writes told to the operator.

#include "stays/TFormTipoReserva.h"
#include "support/ModuleTest.h"
#include "ui/common/MessageBoxes.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

using stays::TFormTipoReserva;

namespace {

class TipoReservaTest : public test::ModuleTest
{
protected:
    template <typename T>
    T *child(QWidget &form, const char *name)
    {
        auto *w = form.findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void type(QLineEdit *e, const QString &text)
    {
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, text);
    }
    int agreements() { return scalar(QStringLiteral("select count(*) from TIPORESERVA")).toInt(); }
    int addAgreement(const QString &name)
    {
        const int id = scalar(QStringLiteral("select gen_id(TIPORESERVA, 1) from GeraID")).toInt();
        sql(QStringLiteral("insert into TIPORESERVA (ID, NOME) values (:ID, :N)"),
            {{QStringLiteral("ID"), db::BoundValue::integer(id)}, {QStringLiteral("N"), db::BoundValue::string(name)}});
        return id;
    }
    void reservationUsing(int agreement)
    {
        sql(QStringLiteral("insert into RESERVA (ID, QUARTO, ENTRADA, CHECKIN, CONVENIO) "
                           "values (gen_id(RESERVA, 1), '0101', current_date, 0, :C)"),
            {{QStringLiteral("C"), db::BoundValue::integer(agreement)}});
    }
    bool exists(int id)
    {
        return scalar(QStringLiteral("select count(*) from TIPORESERVA where ID = :ID"),
                      {{QStringLiteral("ID"), db::BoundValue::integer(id)}})
                   .toInt()
            == 1;
    }
};

} // namespace

// "Novo" draws a number, the fields turn typed letters into capitals, "Salvar" stores the
// row; a second "Novo" before saving abandons the first number.
TEST_F(TipoReservaTest, NewAgreementIsStoredWithItsFieldsInCapitals)
{
    const int before = agreements();
    TFormTipoReserva form;
    form.SpeedButton2Click();
    form.SpeedButton2Click();
    const int id = child<QLineEdit>(form, "DBEdit1")->text().toInt();
    ASSERT_GT(id, 0);
    type(child<QLineEdit>(form, "DBEdit2"), QStringLiteral("booking.com"));
    type(child<QLineEdit>(form, "DBEdit3"), QStringLiteral("ana"));
    type(child<QLineEdit>(form, "DBEdit4"), QStringLiteral("(21) 5555-0101"));
    child<QPlainTextEdit>(form, "DBMemo1")->setPlainText(QStringLiteral("Comissão paga no dia 10"));
    form.BitBtn1Click();

    EXPECT_EQ(agreements(), before + 1);
    const db::ResultSet rs = sql(QStringLiteral("select NOME, CONTATO, FONE, OBS from TIPORESERVA where ID = :ID"),
                                 {{QStringLiteral("ID"), db::BoundValue::integer(id)}});
    ASSERT_EQ(rs.rows.size(), 1);
    EXPECT_EQ(rs.rows[0].value(0).toString(), QStringLiteral("BOOKING.COM"));
    EXPECT_EQ(rs.rows[0].value(1).toString(), QStringLiteral("ANA"));
    EXPECT_EQ(rs.rows[0].value(2).toString(), QStringLiteral("(21) 5555-0101"));
    EXPECT_EQ(rs.rows[0].value(3).toString(), QStringLiteral("Comissão paga no dia 10"));
}

// "Excluir" on a row not yet saved abandons it; the stored row the cursor falls back on
// is neither asked about nor deleted.
TEST_F(TipoReservaTest, DeleteRightAfterNewAbandonsTheNewRowOnly)
{
    const int kept = addAgreement(QStringLiteral("DECOLAR"));
    const int before = agreements();
    ui::ScriptedDialogs dialogs;
    dialogs.answer(QStringLiteral("S"));
    TFormTipoReserva form;
    form.SpeedButton2Click();
    form.SpeedButton5Click();
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_EQ(agreements(), before);
    EXPECT_TRUE(exists(kept));
    EXPECT_EQ(form.table().state(), ds::Table::State::Browse);
}

// An agreement that reservations name stays, and the operator is told why; one that
// none names goes after "S".
TEST_F(TipoReservaTest, AnAgreementInUseIsNotDeleted)
{
    const int used = addAgreement(QStringLiteral("AAA USADO"));
    const int unused = addAgreement(QStringLiteral("AAA LIVRE"));
    reservationUsing(used);
    reservationUsing(used);

    ui::ScriptedDialogs dialogs;
    TFormTipoReserva form;
    ASSERT_TRUE(form.table().locate(QStringLiteral("ID"), used));
    form.SpeedButton5Click();
    EXPECT_TRUE(exists(used));
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("Este convênio não pode ser excluído: 2 reservas o usam."));

    dialogs.answer(QStringLiteral("S"));
    ASSERT_TRUE(form.table().locate(QStringLiteral("ID"), unused));
    form.SpeedButton5Click();
    EXPECT_FALSE(exists(unused));
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_TRUE(dialogs.shown()[1].text.startsWith(QStringLiteral("Deseja Excluir Esse Registro  ?")));
}

// Two agreements with one name: the search pick shows the one picked, not the first.
TEST_F(TipoReservaTest, SearchPickIsFoundAgainByNumber)
{
    addAgreement(QStringLiteral("ZETA VIAGENS"));
    const int second = addAgreement(QStringLiteral("ZETA VIAGENS"));
    TFormTipoReserva form;
    form.SpeedButton8Click();
    type(child<QLineEdit>(form, "Edit1"), QStringLiteral("zeta"));
    ds::Query &found = form.searchResults();
    ASSERT_EQ(found.recordCount(), 2);
    int row = -1;
    for (int i = 0; i < found.recordCount(); ++i)
        if (found.value(i, found.fieldIndex(QStringLiteral("ID"))).toInt() == second)
            row = i;
    ASSERT_GE(row, 0);
    form.DBGrid2DblClick(row);
    EXPECT_EQ(child<QLineEdit>(form, "DBEdit1")->text(), QString::number(second));
    EXPECT_FALSE(child<QWidget>(form, "Panel10")->isVisible());
}

// A row deleted on another terminal while edited here: the save fails, the operator is
// told, and what was typed stays on screen.
TEST_F(TipoReservaTest, AFailedSaveIsShownAndTheEditKept)
{
    const int id = addAgreement(QStringLiteral("AAA SUMIU"));
    ui::ScriptedDialogs dialogs;
    TFormTipoReserva form;
    ASSERT_TRUE(form.table().locate(QStringLiteral("ID"), id));
    sql(QStringLiteral("delete from TIPORESERVA where ID = :ID"), {{QStringLiteral("ID"), db::BoundValue::integer(id)}});
    type(child<QLineEdit>(form, "DBEdit3"), QStringLiteral("PAULO"));
    form.BitBtn1Click();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].kind, ui::DialogKind::Critical);
    EXPECT_TRUE(dialogs.shown()[0].text.startsWith(QStringLiteral("Não foi possível salvar o convênio.")));
    EXPECT_EQ(child<QLineEdit>(form, "DBEdit3")->text(), QStringLiteral("PAULO"));
    EXPECT_EQ(form.table().state(), ds::Table::State::Edit);
}
