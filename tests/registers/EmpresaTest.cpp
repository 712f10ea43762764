// The company profile: loaded as stored, validated, written back exactly as typed (only
// its own columns), and never closed over unsaved changes without asking.

#include "registers/TFormEmpresa.h"
#include "support/ModuleTest.h"
#include "ui/common/MessageBoxes.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using registers::TFormEmpresa;

namespace {

class EmpresaTest : public test::ModuleTest
{
protected:
    EmpresaTest()
    {
        sql(QStringLiteral("update EMPRESA set EMPRESA = 'POUSADA Mar Azul LTDA', ENDERECO = 'Rua da Praia, 120', "
                           "CIDADE = 'PARATY', ESTADO = 'sp', CNPJ = '11.111.111/0001-11', TELEFONE = '(24) 3371-0000', "
                           "FAX = '(24) 3371-0001', CAIXA = 7, TIPOTAXA = 1, TAXA = 10"));
    }
    QLineEdit *edit(QWidget &form, const char *name)
    {
        auto *w = form.findChild<QLineEdit *>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void type(QLineEdit *e, const QString &text)
    {
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, text);
    }
    QStringList row()
    {
        const db::ResultSet rs = sql(QStringLiteral(
            "select EMPRESA, ENDERECO, CIDADE, ESTADO, CNPJ, IESTADUAL, TELEFONE, FAX, CAIXA, TIPOTAXA, TAXA from EMPRESA"));
        QStringList out;
        for (const QVariant &v : rs.rows.value(0))
            out << v.toString();
        return out;
    }
    QString mode(QWidget &form) { return form.findChild<QLabel *>(QStringLiteral("lblModo"))->text(); }
};

} // namespace

// Changing only the CNPJ and pressing Ctrl+S writes the CNPJ, the UF in capitals, and
// leaves name, address, city and every other column exactly as stored.
TEST_F(EmpresaTest, ChangingOnlyTheCnpjKeepsEverythingElseAsStored)
{
    ui::ScriptedDialogs dialogs;
    TFormEmpresa form;
    EXPECT_EQ(edit(form, "edtEmpresa")->text(), QStringLiteral("POUSADA Mar Azul LTDA"));
    EXPECT_EQ(mode(form), QStringLiteral("Cadastro atualizado"));
    EXPECT_FALSE(form.findChild<QPushButton *>(QStringLiteral("btnSalvar"))->isEnabled());

    type(edit(form, "edtCNPJ"), QStringLiteral("22.222.222/0001-22"));
    EXPECT_EQ(mode(form), QStringLiteral("Alterações não salvas"));
    QTest::keyClick(edit(form, "edtCNPJ"), Qt::Key_S, Qt::ControlModifier);

    EXPECT_EQ(row(), (QStringList{"POUSADA Mar Azul LTDA", "Rua da Praia, 120", "PARATY", "SP", "22.222.222/0001-22", "",
                                  "(24) 3371-0000", "(24) 3371-0001", "7", "1", "10"}));
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].kind, ui::DialogKind::Information);
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("Dados da empresa salvos com sucesso."));
    EXPECT_EQ(edit(form, "edtUF")->text(), QStringLiteral("SP"));
    EXPECT_EQ(mode(form), QStringLiteral("Cadastro atualizado"));
    EXPECT_FALSE(form.alterado());
}

// The name is required and the UF has two letters or none; a refused save writes nothing
// and keeps the change marked as unsaved.
TEST_F(EmpresaTest, ValidationRefusesWithoutWriting)
{
    const struct
    {
        const char *name, *uf, *message;
    } cases[] = {
        {"   ", "RJ", "Informe o nome da empresa."},
        {"POUSADA NOVA", "R", "Informe a UF com duas letras."},
    };
    const QStringList stored = row();
    for (const auto &c : cases) {
        ui::ScriptedDialogs dialogs;
        TFormEmpresa form;
        type(edit(form, "edtEmpresa"), QString::fromLatin1(c.name));
        type(edit(form, "edtUF"), QString::fromLatin1(c.uf));
        form.btnSalvarClick();
        ASSERT_EQ(dialogs.shown().size(), 1) << c.message;
        EXPECT_EQ(dialogs.shown()[0].kind, ui::DialogKind::Warning);
        EXPECT_EQ(dialogs.shown()[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(row(), stored) << c.message;
        EXPECT_TRUE(form.alterado());
        dialogs.answer(QStringLiteral("N"));
        form.reject();
    }
}

// Name, address, city, UF and telephone are edited here and stored as typed.
TEST_F(EmpresaTest, NameAddressCityAndTelephoneAreEditable)
{
    ui::ScriptedDialogs dialogs;
    TFormEmpresa form;
    type(edit(form, "edtEmpresa"), QStringLiteral("Pousada Sol & Mar"));
    // Accented letters come in as pasted text: the key simulator types only ASCII.
    edit(form, "edtEndereco")->setText(QStringLiteral("Av. Atlântica, 5"));
    edit(form, "edtCidade")->setText(QStringLiteral("Búzios"));
    type(edit(form, "edtUF"), QStringLiteral("rj"));
    type(edit(form, "edtTelefone"), QStringLiteral("(22) 2623-1000"));
    form.btnSalvarClick();
    const QStringList stored = row();
    EXPECT_EQ(stored.mid(0, 4), (QStringList{"Pousada Sol & Mar", "Av. Atlântica, 5", "Búzios", "RJ"}));
    EXPECT_EQ(stored[6], QStringLiteral("(22) 2623-1000"));
}

// Closing over a change asks: Cancel stays with the change, "Não" closes without saving,
// "Sim" saves and closes.
TEST_F(EmpresaTest, ClosingOverAChangeAsksFirst)
{
    for (const char *answer : {"C", "N", "S"}) {
        ui::ScriptedDialogs dialogs;
        TFormEmpresa form;
        form.show();
        type(edit(form, "edtIE"), QStringLiteral("123.456"));
        dialogs.answer(QString::fromLatin1(answer));
        QTest::keyClick(&form, Qt::Key_Escape);
        ASSERT_GE(dialogs.shown().size(), 1);
        EXPECT_EQ(dialogs.shown()[0].kind, ui::DialogKind::QuestionCancel);
        EXPECT_EQ(dialogs.shown()[0].text,
                  QStringLiteral("Existem alterações não salvas. Deseja salvá-las antes de sair?"));
        const bool cancelled = *answer == 'C';
        EXPECT_EQ(form.isVisible(), cancelled) << answer;
        EXPECT_EQ(edit(form, "edtIE")->text(), QStringLiteral("123.456"));
        EXPECT_EQ(row()[5], *answer == 'S' ? QStringLiteral("123.456") : QString()) << answer;
        sql(QStringLiteral("update EMPRESA set IESTADUAL = null"));
    }
}

// An empty table opens as a new record; the first save inserts the row.
TEST_F(EmpresaTest, AnEmptyTableIsFilledByInsert)
{
    sql(QStringLiteral("delete from EMPRESA"));
    ui::ScriptedDialogs dialogs;
    TFormEmpresa form;
    EXPECT_EQ(mode(form), QStringLiteral("Novo cadastro"));
    EXPECT_TRUE(edit(form, "edtEmpresa")->text().isEmpty());
    type(edit(form, "edtEmpresa"), QStringLiteral("Pousada Nova"));
    form.btnSalvarClick();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from EMPRESA")).toInt(), 1);
    EXPECT_EQ(row()[0], QStringLiteral("Pousada Nova"));
    EXPECT_EQ(mode(form), QStringLiteral("Cadastro atualizado"));
}
