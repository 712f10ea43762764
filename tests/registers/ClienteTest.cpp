// The guest register: the CPF as the register's key, guests found by id, every field of
// the national registration form stored, and failures told to the operator.

#include "data/HandOver.h"
#include "registers/TFormCliente.h"
#include "support/ModuleTest.h"
#include "ui/common/MessageBoxes.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using registers::TFormCliente;

namespace {

// Fixture for the guest register tests; its helpers find the form's widgets by object name, type
// into them key by key, and read or seed CLIENTES rows through the sql and scalar calls it
// inherits from test::ModuleTest.
class ClienteTest : public test::ModuleTest
{
protected:
    // A missing widget only records a non-fatal failure that names it, so the caller still gets
    // nullptr back and must not rely on the test having stopped.
    QLineEdit *edit(TFormCliente &form, const char *name)
    {
        auto *e = form.findChild<QLineEdit *>(QString::fromLatin1(name));
        EXPECT_NE(e, nullptr) << name;
        return e;
    }
    // Clears the field by selecting all and pressing Backspace, then types key by key, so the
    // form's key and text-change handlers run as they would for an operator; an empty text leaves
    // the field cleared.
    void type(QLineEdit *e, const QString &text)
    {
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, text);
    }
    // ASSERT_NE inside a void helper returns from this helper only: a missing button is recorded
    // as a failure, nothing is clicked, and the calling test goes on.
    void click(TFormCliente &form, const char *button)
    {
        auto *b = form.findChild<QAbstractButton *>(QString::fromLatin1(button));
        ASSERT_NE(b, nullptr) << button;
        b->click();
    }
    // Matches NOME exactly, so case and spacing matter; used for names the seeded data holds once.
    int guestId(const QString &name)
    {
        return scalar(QStringLiteral("select ID from CLIENTES where NOME = :N"),
                      {{QStringLiteral("N"), db::BoundValue::string(name)}})
            .toInt();
    }
    // The column name is pasted into the SQL text and only the id is bound, so col must be a plain
    // column name such as FONE or CNPJ.
    QVariant column(int id, const QString &col)
    {
        return scalar(QStringLiteral("select ") + col + QStringLiteral(" from CLIENTES where ID = :ID"),
                      {{QStringLiteral("ID"), db::BoundValue::integer(id)}});
    }
    // Takes the next CLIENTES generator value itself and inserts with it, so the id is known
    // without reading the row back; an empty cpf stores NULL in CNPJ rather than an empty string.
    int addGuest(const QString &name, const QString &cpf = {})
    {
        const int id = scalar(QStringLiteral("select gen_id(CLIENTES, 1) from RDB$DATABASE")).toInt();
        sql(QStringLiteral("insert into CLIENTES (ID, NOME, CNPJ) values (:ID, :N, :C)"),
            {{QStringLiteral("ID"), db::BoundValue::integer(id)},
             {QStringLiteral("N"), db::BoundValue::string(name)},
             {QStringLiteral("C"), cpf.isEmpty() ? db::BoundValue::null() : db::BoundValue::string(cpf)}});
        return id;
    }
};

} // namespace

// On guest ANA, with an unsaved phone, a CPF is typed and the field left; then "Salvar".
TEST_F(ClienteTest, CpfRuleKeepsEditsUnlessItShowsAnotherGuest)
{
    const QString anaCpf = QStringLiteral("123.456.789-09");
    const QString newPhone = QStringLiteral("(11) 90000-0000");
    // Each case gives the CPF typed over ANA's, the scripted answer when a question is expected,
    // and what the form and the stored row show afterwards.
    struct Case
    {
        const char *label;
        // Typed as is, blanks and punctuation included; the stored CPF shows what is kept, e.g. "
        // 222.333.444-05 " is stored as "222.333.444-05" and "00012345" keeps its zeros.
        QString typed;
        const char *answer;  // to the question about unsaved edits, when one is asked
        const char *shown;   // the guest shown afterwards
        QString storedCpf;   // ANA's CPF after saving
        bool phoneSaved;     // ANA's new phone stored
    } cases[] = {
        {"another guest's CPF, discard", QStringLiteral("987.654.321-00"), "S", "JOÃO CARLOS SILVA", anaCpf, false},
        {"another guest's CPF, keep", QStringLiteral("987.654.321-00"), "N", "ANA PAULA FERREIRA", anaCpf, true},
        {"unknown CPF with leading zeros", QStringLiteral("01234567890"), nullptr, "ANA PAULA FERREIRA",
         QStringLiteral("01234567890"), true},
        {"short number with zeros", QStringLiteral("00012345"), nullptr, "ANA PAULA FERREIRA", QStringLiteral("00012345"), true},
        {"dots and blanks", QStringLiteral("  222.333.444-05 "), nullptr, "ANA PAULA FERREIRA",
         QStringLiteral("222.333.444-05"), true},
        {"empty field", QString(), nullptr, "ANA PAULA FERREIRA", QString(), true},
        {"unchanged CPF", anaCpf, nullptr, "ANA PAULA FERREIRA", anaCpf, true},
    };
    // Read once, before the loop: each case puts these values back first, so a phone saved by an
    // earlier case does not leak into the next.
    const int ana = guestId(QStringLiteral("ANA PAULA FERREIRA"));
    const QString anaPhone = column(ana, QStringLiteral("FONE")).toString();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        sql(QStringLiteral("update CLIENTES set CNPJ = :C, FONE = :F where ID = :ID"),
            {{QStringLiteral("C"), db::BoundValue::string(anaCpf)},
             {QStringLiteral("F"), db::BoundValue::string(anaPhone)},
             {QStringLiteral("ID"), db::BoundValue::integer(ana)}});
        // A new ScriptedDialogs per case keeps shown() counting only this case's dialogs; an
        // answer is scripted only where the case expects the question.
        ui::ScriptedDialogs dialogs;
        if (c.answer)
            dialogs.answer(QString::fromLatin1(c.answer));
        TFormCliente form;
        form.show();
        // Every later check reads ANA's row, so the case stops if the form opened on another
        // guest.
        ASSERT_EQ(edit(form, "DBEdit1")->text().toInt(), ana);
        // The phone is changed first so there are unsaved edits at the moment the CPF is checked.
        type(edit(form, "DBEdit9"), newPhone);
        type(edit(form, "DBEdit18"), c.typed);
        // Run directly, as on leaving the field: typing alone does not move focus.
        form.DBEdit18Exit();
        // Only a CPF that belongs to another guest asks: 987.654.321-00 does, while an unknown,
        // empty or unchanged CPF asks nothing.
        EXPECT_EQ(dialogs.shown().size(), c.answer ? 1 : 0);
        // Answering "S" moves the form to the owner of the typed CPF and drops the unsaved phone;
        // "N" keeps ANA on screen.
        EXPECT_EQ(edit(form, "DBEdit2")->text(), QString::fromUtf8(c.shown));
        click(form, "BitBtn1");
        // In the discard case the save runs on the other guest, so ANA keeps her CPF and old
        // phone; in the keep case ANA's phone is saved but the other guest's CPF is not stored on
        // her.
        EXPECT_EQ(column(ana, QStringLiteral("CNPJ")).toString(), c.storedCpf);
        EXPECT_EQ(column(ana, QStringLiteral("FONE")).toString(), c.phoneSaved ? newPhone : anaPhone);
    }
}

// SpeedButton1 writes the new guest's row at once, and a CPF no guest holds leaves the form on
// that new guest without a question.
TEST_F(ClienteTest, UnknownCpfOnANewGuestStaysOnIt)
{
    ui::ScriptedDialogs dialogs;
    TFormCliente form;
    form.show();
    click(form, "SpeedButton1");
    const int id = edit(form, "DBEdit1")->text().toInt();
    EXPECT_EQ(column(id, QStringLiteral("ID")).toInt(), id); // written at once
    // Focus checks need the window active; qWaitForWindowActive fails the test when it never
    // becomes so.
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    edit(form, "DBEdit18")->setFocus();
    type(edit(form, "DBEdit18"), QStringLiteral("01234567890"));
    // Leaving the field this way runs the same CPF check as DBEdit18Exit above.
    QTest::keyClick(edit(form, "DBEdit18"), Qt::Key_Return); // Enter leaves the field
    EXPECT_FALSE(edit(form, "DBEdit18")->hasFocus());
    EXPECT_EQ(edit(form, "DBEdit1")->text().toInt(), id);
    // Before any save, the CPF is already in the form's table buffer.
    EXPECT_EQ(form.table().field(QStringLiteral("CNPJ")).asString(), QStringLiteral("01234567890"));
    type(edit(form, "DBEdit2"), QStringLiteral("carla dias"));
    click(form, "BitBtn1");
    EXPECT_TRUE(dialogs.shown().isEmpty());
    // Typed in lower case, stored in capitals.
    EXPECT_EQ(column(id, QStringLiteral("NOME")).toString(), QStringLiteral("CARLA DIAS"));
    EXPECT_EQ(column(id, QStringLiteral("CNPJ")).toString(), QStringLiteral("01234567890"));
}

TEST_F(ClienteTest, PickingTheSecondOfTwoNamesakesEditsAndHandsOverTheSecond)
{
    // Only the first namesake has a CPF and only the second a phone, so each search term below
    // matches exactly one of them.
    const int first = addGuest(QStringLiteral("MARIA SOUZA"), QStringLiteral("555.111.222-33"));
    const int second = addGuest(QStringLiteral("MARIA SOUZA"));
    sql(QStringLiteral("update CLIENTES set FONE = '(48) 3333-2222' where ID = :ID"),
        {{QStringLiteral("ID"), db::BoundValue::integer(second)}});
    TFormCliente form;
    form.show();
    auto *grid = form.findChild<QTableView *>(QStringLiteral("DBGrid2"));
    click(form, "SpeedButton2");

    // By name, by CPF and by phone.
    const auto listed = [&] {
        QList<int> ids;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            ids << grid->model()->index(r, 0).data().toInt();
        return ids;
    };
    QTest::keyClicks(edit(form, "Edit1"), QStringLiteral("souza"));
    const QList<int> namesakes = listed();
    // Compared as sets because this test does not fix the order of the two namesakes in the grid.
    EXPECT_EQ(QSet<int>(namesakes.begin(), namesakes.end()), (QSet<int>{first, second}));
    type(edit(form, "Edit1"), QStringLiteral("111.222"));
    EXPECT_EQ(listed(), QList<int>{first});
    type(edit(form, "Edit1"), QStringLiteral("3333-2222"));
    EXPECT_EQ(listed(), QList<int>{second});

    type(edit(form, "Edit1"), QStringLiteral("souza"));
    // The second namesake's row index is looked up in the listing, so the pick does not depend on
    // the grid order.
    form.DBGrid2DblClick(listed().indexOf(second));
    EXPECT_EQ(edit(form, "DBEdit1")->text().toInt(), second);
    type(edit(form, "DBEdit3"), QStringLiteral("RUA DAS FLORES"));
    click(form, "BitBtn1");
    EXPECT_EQ(column(second, QStringLiteral("ENDERECO")).toString(), QStringLiteral("RUA DAS FLORES"));
    // Only the picked guest changed; the other namesake's ENDERECO is still null.
    EXPECT_TRUE(column(first, QStringLiteral("ENDERECO")).isNull());

    // Cleared first so the check sees only what SpeedButton4 hands over.
    data::handOverText.clear();
    click(form, "SpeedButton4");
    // The handed-over text is the guest id as a decimal string.
    EXPECT_EQ(data::handOverText, QString::number(second));
}

TEST_F(ClienteTest, NovoStoresEveryFieldOfTheRegistrationForm)
{
    TFormCliente form;
    form.show();
    click(form, "SpeedButton1");
    const int id = edit(form, "DBEdit1")->text().toInt();
    // Fields are typed in mixed case; the stored row shows which go to capitals and that the
    // e-mail goes to lower case.
    type(edit(form, "DBEdit2"), QStringLiteral("Pedro Lima"));
    type(edit(form, "DBEdit11"), QStringLiteral("Pedro@Exemplo.com"));
    type(edit(form, "DBEdit13"), QStringLiteral("engenheiro"));
    type(edit(form, "DBEdit14"), QStringLiteral("ab123456"));
    type(edit(form, "DBEdit15"), QStringLiteral("portugal"));
    type(edit(form, "DBEdit16"), QStringLiteral("centro"));
    // Date and sex are set on the widgets directly, not with keys.
    form.findChild<QDateEdit *>(QStringLiteral("DBDateEdit1"))->setDate(QDate(1980, 5, 17));
    form.findChild<QComboBox *>(QStringLiteral("DBComboBox1"))->setCurrentText(QStringLiteral("M"));
    click(form, "BitBtn1");
    const db::ResultSet rs = sql(QStringLiteral("select NOME, EMAIL, PROFISSAO, PASSAPORTE, PAIS, BAIRRO, NASCIMENTO, SEXO "
                                                "from CLIENTES where ID = :ID"),
                                 {{QStringLiteral("ID"), db::BoundValue::integer(id)}});
    // Stops the test before rows[0] is read if the row for this id is missing.
    ASSERT_EQ(rs.rows.size(), 1);
    EXPECT_EQ(rs.rows[0], (QList<QVariant>{QStringLiteral("PEDRO LIMA"), QStringLiteral("pedro@exemplo.com"),
                                           QStringLiteral("ENGENHEIRO"), QStringLiteral("AB123456"),
                                           QStringLiteral("PORTUGAL"), QStringLiteral("CENTRO"), QDate(1980, 5, 17),
                                           QStringLiteral("M")}));

    // "Novo" then "Voltar": the guest with only its id stays, and is handed over.
    click(form, "SpeedButton1");
    // The second "Novo" makes another row with its own id, and nothing is typed into it.
    const int bare = edit(form, "DBEdit1")->text().toInt();
    click(form, "SpeedButton4");
    EXPECT_EQ(data::handOverText, QString::number(bare));
    EXPECT_EQ(column(bare, QStringLiteral("ID")).toInt(), bare);
}

TEST_F(ClienteTest, FailedSavesAndDeletesAreToldAndKeepWhatWasTyped)
{
    // Dialogs pile up over the whole test, so each step checks the total reached so far.
    ui::ScriptedDialogs dialogs;
    TFormCliente form;
    form.show();
    const int ana = edit(form, "DBEdit1")->text().toInt();

    // No name: refused, the text stays.
    type(edit(form, "DBEdit2"), QString());
    // A second field is changed so the check can see that a refused save keeps other typed text.
    type(edit(form, "DBEdit5"), QStringLiteral("CAMPINAS"));
    click(form, "BitBtn1");
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(column(ana, QStringLiteral("NOME")).toString(), QStringLiteral("ANA PAULA FERREIRA"));
    EXPECT_EQ(edit(form, "DBEdit5")->text(), QStringLiteral("CAMPINAS"));

    // Deleted on another terminal while being edited: the save says so.
    type(edit(form, "DBEdit2"), QStringLiteral("ANA P FERREIRA"));
    // Deleted behind the form, as another terminal would.
    sql(QStringLiteral("delete from CLIENTES where ID = :ID"), {{QStringLiteral("ID"), db::BoundValue::integer(ana)}});
    click(form, "BitBtn1");
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown().last().kind, ui::DialogKind::Critical);
    EXPECT_TRUE(dialogs.shown().last().text.startsWith(QStringLiteral("Não foi possível salvar o hóspede.")));
    EXPECT_EQ(edit(form, "DBEdit2")->text(), QStringLiteral("ANA P FERREIRA"));

    // Deleting it again says it is gone instead of passing as done.
    dialogs.answer(QStringLiteral("S"));
    // The confirmation answered "S" and then the message that the guest is already gone: two more
    // dialogs, four in all.
    click(form, "SpeedButton3");
    ASSERT_EQ(dialogs.shown().size(), 4);
    EXPECT_EQ(dialogs.shown().last().text, QStringLiteral("O hóspede já foi excluído em outro terminal."));

    // A guest a reservation names stays.
    const int named = edit(form, "DBEdit1")->text().toInt();
    // A reservation naming the guest now shown, with an id from the RESERVA generator.
    sql(QStringLiteral("insert into RESERVA (ID, QUARTO, CLIENTE, CHECKIN) values (gen_id(RESERVA, 1), '0101', :C, 0)"),
        {{QStringLiteral("C"), db::BoundValue::integer(named)}});
    click(form, "SpeedButton3");
    // The delete is refused with a message naming the reservation, and the row stays.
    EXPECT_EQ(dialogs.shown().last().text, QStringLiteral("Este hóspede não pode ser excluído: uma reserva o cita."));
    EXPECT_EQ(column(named, QStringLiteral("ID")).toInt(), named);

    // A guest that exists goes.
    click(form, "nbNext");
    // nbNext moves to the next guest; its id is kept to check that it is gone afterwards.
    const int next = edit(form, "DBEdit1")->text().toInt();
    dialogs.answer(QStringLiteral("S"));
    click(form, "SpeedButton3");
    // The last dialog is the confirmation itself: a delete that goes through adds no further
    // message.
    EXPECT_EQ(dialogs.shown().last().text, QStringLiteral("Deseja Excluir Esse Cliente ?"));
    // After the delete the form shows some other record.
    EXPECT_NE(edit(form, "DBEdit1")->text().toInt(), next);
    EXPECT_TRUE(sql(QStringLiteral("select ID from CLIENTES where ID = :ID"),
                    {{QStringLiteral("ID"), db::BoundValue::integer(next)}})
                    .rows.isEmpty());
}
