// The product, group and supplier registers: saving, the initial stock, deleting and
// closing, and the supplier lookup.

#include "StockFixture.h"

#include "access/Sessao.h"
#include "data/HandOver.h"
#include "finance/Caixa.h"
#include "finance/Financeiro.h"
#include "stock/Estoque.h"
#include "stock/TFormBuscaFor.h"
#include "stock/TFormEstIni.h"
#include "stock/TFormForne.h"
#include "stock/TFormProd.h"
#include "stock/TFormTipos.h"
#include "ui/common/MessageBoxes.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

// Covers the product, group and supplier registers and the dialogs they open, against the stock
// fixture's database. Tests call the forms' click handlers directly or click buttons found by
// object name. test::onNextModal registers a callback that acts as the user in the next modal
// dialog of the given type. ScriptedDialogs queues answers for message boxes and records the ones
// shown. Results are read back with texto queries on PRODUTOS, ESTFIC, TIPOS and FORNECEDOR, and
// through the forms' tables and boxes.
class ProdutosTest : public test::StockFixture
{
protected:
    // findChild searches all descendants, so the name must be unique within the form. It returns
    // null when no QLineEdit has that name.
    static QLineEdit *edit(QWidget &form, const char *name)
    {
        return form.findChild<QLineEdit *>(QString::fromLatin1(name));
    }
};

} // namespace

TEST_F(ProdutosTest, ANewProductIsSavedWithItsUnitAndAsksForItsInitialStockOnce)
{
    stock::TFormProd form;
    form.show();
    // Adicionar puts a new row in the table and fills DBEdit1 with its six-character code.
    form.SpbAdicionarClick();
    const QString code = edit(form, "DBEdit1")->text();
    ASSERT_EQ(code.size(), 6); // "000000"
    // Typed in lower case; the saved name comes back in upper case.
    QTest::keyClicks(edit(form, "DBEdit2"), QStringLiteral("cerveja long neck"));
    auto *unidade = form.findChild<QComboBox *>(QStringLiteral("DBComboBox1"));
    unidade->setCurrentIndex(unidade->findText(QStringLiteral("KG-Quilo")));
    // setCurrentIndex does not emit activated, which Qt sends only on user interaction. It is
    // emitted by hand so the form takes the chosen unit, which is saved as KG.
    emit unidade->activated(unidade->currentIndex());
    QTest::keyClicks(edit(form, "DBEdit4"), QStringLiteral("7,50"));

    int asked = 0;
    // Registered before saving because the save opens the initial-stock dialog modally. The
    // callback types "12,5", confirms, and counts each appearance.
    test::onNextModal<stock::TFormEstIni>([&asked](stock::TFormEstIni *dialog) {
        ++asked;
        dialog->findChild<QLineEdit *>(QStringLiteral("Edit1"))->setText(QStringLiteral("12,5"));
        dialog->findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
    });
    form.BitBtn1Click();
    EXPECT_EQ(asked, 1);
    // toInt drops the code's leading zeros to match the numeric CODIGO column in PRODUTOS.
    const QString where = QStringLiteral(" where CODIGO = %1").arg(code.toInt());
    EXPECT_EQ(texto(QStringLiteral("select NOME from PRODUTOS") + where), QStringLiteral("CERVEJA LONG NECK"));
    EXPECT_EQ(texto(QStringLiteral("select UNIDADE from PRODUTOS") + where), QStringLiteral("KG"));
    EXPECT_EQ(texto(QStringLiteral("select VALOR from PRODUTOS") + where), QStringLiteral("7.5"));
    EXPECT_EQ(texto(QStringLiteral("select ESTGERAL from PRODUTOS") + where), QStringLiteral("12.5"));
    // The initial stock is also written as an ESTFIC line with the history Estoque Inicial.
    EXPECT_EQ(texto(QStringLiteral("select HISTORICO from ESTFIC") + where), QStringLiteral("Estoque Inicial"));
    EXPECT_EQ(edit(form, "DBEdit6")->text(), QStringLiteral("12,5")); // the stock it now has

    // Saved again: it has a stock line now, nothing to ask.
    test::onNextModal<stock::TFormEstIni>([&asked](stock::TFormEstIni *dialog) {
        ++asked;
        // If a second dialog did appear, rejecting it keeps the test from blocking, and asked
        // would reach 2.
        dialog->reject();
    });
    form.BitBtn1Click();
    EXPECT_EQ(asked, 1);
    // Still one stock line, so the second save wrote none.
    EXPECT_EQ(texto(QStringLiteral("select count(*) from ESTFIC") + where), QStringLiteral("1"));
}

TEST_F(ProdutosTest, TheInitialStockClosedByItsTitleButtonRecordsZero)
{
    addProduct(7, QStringLiteral("SUCO"), QStringLiteral("3"));
    // Opened directly for product 7, whose stock starts at 3.
    stock::TFormEstIni dialog(QStringLiteral("7"), QStringLiteral("SUCO"));
    dialog.show();
    // SpeedButton3 is the title-bar close button. Closing that way still records an initial stock,
    // of 0.
    dialog.findChild<QPushButton *>(QStringLiteral("SpeedButton3"))->click();
    EXPECT_EQ(texto(QStringLiteral("select ESTGERAL from PRODUTOS where CODIGO = 7")), QStringLiteral("0"));
    // ESTFIC keeps CODIGO as text, hence the quoted '7', while PRODUTOS compares it as a number.
    EXPECT_EQ(texto(QStringLiteral("select ENTRADA from ESTFIC where CODIGO = '7'")), QStringLiteral("0"));
}

TEST_F(ProdutosTest, SavingRequiresTheNameAndThePriceAndRefusesAPriceThatIsNoNumber)
{
    // The three-space name shows that blanks alone count as no name. The two price cases separate
    // a missing value from one that does not parse.
    struct Caso
    {
        const char *nome, *valor, *mensagem;
    } casos[] = {
        {"", "5,00", "Obrigatório informar o Nome do produto"},
        {"   ", "5,00", "Obrigatório informar o Nome do produto"},
        {"SUCO", "", "Obrigatório informar o Valor do produto"},
        {"SUCO", "cinco", "Vlr Avista: "},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mensagem);
        ui::ScriptedDialogs dialogs;
        stock::TFormProd form;
        form.show();
        form.SpbAdicionarClick();
        edit(form, "DBEdit2")->setText(QString::fromUtf8(c.nome));
        // setText does not emit textEdited, so it is emitted by hand for the form to take the name
        // as typed.
        emit edit(form, "DBEdit2")->textEdited(edit(form, "DBEdit2")->text());
        edit(form, "DBEdit4")->setText(QString::fromUtf8(c.valor));
        form.BitBtn1Click(); // an initial stock dialog here would block: the test would not end
        ASSERT_EQ(dialogs.shown().size(), 1);
        // Only the start is compared; for the unparseable price the expected text is just the "Vlr
        // Avista: " prefix.
        EXPECT_TRUE(dialogs.shown()[0].text.startsWith(QString::fromUtf8(c.mensagem))) << dialogs.shown()[0].text.toStdString();
        // A refused save writes no stock line.
        EXPECT_EQ(texto(QStringLiteral("select count(*) from ESTFIC")), QStringLiteral("0"));
    }
}

TEST_F(ProdutosTest, ClosingRemovesOnlyTheUnnamedRowsThisScreenCreated)
{
    // Another terminal's "Novo", still being named.
    addProduct(500, QString(), QStringLiteral("0"));
    {
        stock::TFormProd form;
        form.show();
        form.SpbAdicionarClick();
        form.SpbAdicionarClick(); // the first one abandoned
        // Product 500 plus the two rows the two Adicionar calls inserted before any name was
        // given.
        EXPECT_EQ(texto(QStringLiteral("select count(*) from PRODUTOS")), QStringLiteral("3"));
        // Closing deletes the two rows this form inserted and leaves product 500, though it has no
        // name either.
        form.SpbSairClick();
    }
    EXPECT_EQ(texto(QStringLiteral("select CODIGO from PRODUTOS")), QStringLiteral("500"));
    EXPECT_EQ(texto(QStringLiteral("select count(*) from PRODUTOS")), QStringLiteral("1"));
}

TEST_F(ProdutosTest, ASaveThatFailsIsShownAndKeepsTheEdit)
{
    addProduct(7, QStringLiteral("SUCO"), QStringLiteral("3"));
    // Group and supplier rows with ID 40 for the other two registers to edit.
    dm.Logon.execute(QStringLiteral("insert into TIPOS (ID, NOME) values (40, 'BEBIDAS')"));
    dm.Logon.execute(QStringLiteral("insert into FORNECEDOR (ID, CODIGO, NOME) values (40, 40, 'DISTRIBUIDORA')"));
    struct Register
    {
        const char *what;
        // A factory, so each register is built fresh inside the loop.
        std::function<std::unique_ptr<ui::Tela>()> make;
        const char *box;
        const char *gone; // deletes the row behind the screen's back
    } registers[] = {
        {"produto", [] { return std::make_unique<stock::TFormProd>(); }, "DBEdit2",
         "delete from PRODUTOS where ID = 7"},
        {"grupo", [] { return std::make_unique<stock::TFormTipos>(); }, "DBEdit2", "delete from TIPOS where ID = 40"},
        {"fornecedor", [] { return std::make_unique<stock::TFormForne>(); }, "DBEdit2",
         "delete from FORNECEDOR where ID = 40"},
    };
    for (const Register &r : registers) {
        SCOPED_TRACE(r.what);
        std::unique_ptr<ui::Tela> form = r.make();
        form->show();
        // Each register class has its own table(). The lambda picks the one that matches the
        // form's dynamic type, and the last cast takes a supplier form.
        auto *table = [&]() -> ds::Table * {
            if (auto *p = dynamic_cast<stock::TFormProd *>(form.get()))
                return &p->table();
            if (auto *t = dynamic_cast<stock::TFormTipos *>(form.get()))
                return &t->table();
            return &dynamic_cast<stock::TFormForne *>(form.get())->table();
        }();
        // Moves to ID 40 if the table has it, otherwise to ID 7: the rows the gone statements
        // delete.
        ASSERT_TRUE(table->locate(QStringLiteral("ID"), 40) || table->locate(QStringLiteral("ID"), 7));
        QLineEdit *box = edit(*form, r.box);
        box->clear();
        // The typed text replaces the name and leaves the table in Edit, as checked after the
        // failed save.
        QTest::keyClicks(box, QStringLiteral("novo nome"));
        // Deleted straight through the logon after the edit began, so the form's save fails.
        dm.Logon.execute(QString::fromLatin1(r.gone));

        ui::ScriptedDialogs dialogs;
        // Clicked through the button, so the failure has to come out as a critical message box
        // naming the register.
        form->findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
        ASSERT_EQ(dialogs.shown().size(), 1);
        EXPECT_EQ(dialogs.shown()[0].kind, ui::DialogKind::Critical);
        EXPECT_TRUE(dialogs.shown()[0].text.startsWith(QStringLiteral("Não foi possível salvar o ") + QString::fromLatin1(r.what)))
            << dialogs.shown()[0].text.toStdString();
        // After the failure the typed text, upper-cased, stays in the box and the table stays in
        // Edit.
        EXPECT_EQ(box->text(), QStringLiteral("NOVO NOME"));
        EXPECT_EQ(table->state(), ds::Table::State::Edit);
        // No initial stock for a product that was not saved.
        EXPECT_EQ(texto(QStringLiteral("select count(*) from ESTFIC")), QStringLiteral("0"));
    }
}

TEST_F(ProdutosTest, DeletingKeepsTheSalesOfClosedBillsAndRefusesAProductOnAnOpenBill)
{
    // Operator name for the cash and financial records written below.
    acesso::SetOperatorName(QStringLiteral("ADMIN"));
    addProduct(7, QStringLiteral("SUCO"), QStringLiteral("10"));
    addProduct(8, QStringLiteral("CAFE"), QStringLiteral("10"));
    // Opens a cash session with 100. Its number ties the sale and the cash report together.
    finance::AbrirCaixa(dm, 100);
    const int caixa = finance::CurrentCashNumber(dm.Pesquisa);
    // Product 7 gets an entry and then a sale of 2 on bill 0012 in this cash session, so it has
    // two stock lines.
    stock::EntradaEstoque(dm.Atualiza, QStringLiteral("7"), db::Decimal(5, 0), db::Decimal(2, 0), db::Decimal(4, 0),
                          QDate::currentDate(), QStringLiteral("NF 1"));
    stock::GravarSaidaVenda(dm.Atualiza, QStringLiteral("7"), QStringLiteral("Nota:0012 DINHEIRO"), db::Decimal(4, 0),
                            QDate::currentDate(), QStringLiteral("12"), caixa, db::Decimal(2, 0));
    // The financial record for bill 0012, which gives the cash report a closed bill that lists the
    // sale.
    finance::GravarFinanceiro(dm, QStringLiteral("N:0012 APTO:0101 01 DINHEIRO"), QStringLiteral("12"),
                              QStringLiteral("ADMIN"), QStringLiteral("Hospedagem"), 58);
    // Café is on the open bill of an occupied room, typed with leading zeros.
    dm.Logon.execute(QStringLiteral("insert into CONSUMO (ID, CODIGO, QUARTO, QUANT, VALOR, NOME) "
                                    "values (GEN_ID(CONSUMO, 1), '0008', '0101', 1, 3, 'CAFE')"));

    ui::ScriptedDialogs dialogs;
    stock::TFormProd form;
    form.show();
    ASSERT_TRUE(form.table().locate(QStringLiteral("CODIGO"), 7));
    // Queues the answer "S" for the confirmation the delete asks for.
    dialogs.answer(QStringLiteral("S"));
    form.SpbExcluirClick();
    EXPECT_EQ(texto(QStringLiteral("select count(*) from PRODUTOS where CODIGO = 7")), QStringLiteral("0"));
    // Of product 7's two stock lines, only the sale, with NFISCAL 12, stays after the product row
    // is deleted.
    EXPECT_EQ(texto(QStringLiteral("select count(*) from ESTFIC where CODIGO = '7'")), QStringLiteral("1"));
    EXPECT_EQ(texto(QStringLiteral("select NFISCAL from ESTFIC where CODIGO = '7'")), QStringLiteral("12"));
    // The cash report still lists the 2 units sold on bill 12, though the product row is gone.
    const report::MemoryTable cash = finance::MontarCDSCaixa(dm, caixa);
    bool listed = false;
    for (int r = 0; r < cash.rowCount(); ++r)
        listed = listed || (cash.value(r, cash.fieldIndex(QStringLiteral("Nota"))).toInt() == 12
                            && cash.value(r, cash.fieldIndex(QStringLiteral("Quant"))).value<db::Decimal>().toDouble() == 2);
    EXPECT_TRUE(listed) << "the cash report lost the sale of the deleted product";

    ASSERT_TRUE(form.table().locate(QStringLiteral("CODIGO"), 8));
    dialogs.answer(QStringLiteral("S"));
    form.SpbExcluirClick();
    // Three dialogs in all: the first delete's confirmation, then the second delete's confirmation
    // and its refusal, which mentions the bill (conta).
    ASSERT_EQ(dialogs.shown().size(), 3);
    EXPECT_TRUE(dialogs.shown()[2].text.contains(QStringLiteral("conta"))) << dialogs.shown()[2].text.toStdString();
    // CONSUMO holds '0008' while the product's code is 8, so the refusal shows that the match
    // ignores leading zeros.
    EXPECT_EQ(texto(QStringLiteral("select count(*) from PRODUTOS where CODIGO = 8")), QStringLiteral("1"));
    // The item count label still counts one product, CAFE.
    EXPECT_EQ(form.findChild<QLabel *>(QStringLiteral("Label9"))->text(), QStringLiteral("Total Itens : 00001"));
}

TEST_F(ProdutosTest, GroupsAreCreatedFromTheGeneratorAndDeletedOnYes)
{
    ui::ScriptedDialogs dialogs;
    stock::TFormTipos form;
    form.show();
    // The count before adding, to check that the delete brings it back.
    const int before = form.table().recordCount();
    form.SpeedButton1Click();
    QTest::keyClicks(edit(form, "DBEdit2"), QStringLiteral("petiscos"));
    form.BitBtn1Click();
    // The name is saved in upper case, with an ID above 0 from the generator.
    EXPECT_EQ(texto(QStringLiteral("select count(*) from TIPOS where NOME = 'PETISCOS' and ID > 0")), QStringLiteral("1"));
    dialogs.answer(QStringLiteral("S"));
    form.SpeedButton2Click();
    ASSERT_EQ(dialogs.shown().size(), 1);
    // Exact confirmation text, double space included.
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("Deseja Excluir Esse Registro  ?"));
    EXPECT_EQ(form.table().recordCount(), before);
    EXPECT_EQ(texto(QStringLiteral("select count(*) from TIPOS where NOME = 'PETISCOS'")), QStringLiteral("0"));
}

TEST_F(ProdutosTest, SuppliersKeepTheirCaseAndAreFoundByAnyPartOfTheName)
{
    stock::TFormForne form;
    form.show();
    // SpeedButton1 adds a supplier, and its ID box is read to find the row after saving.
    form.SpeedButton1Click();
    const QString id = form.edit(QStringLiteral("ID"))->text();
    QTest::keyClicks(form.edit(QStringLiteral("NOME")), QStringLiteral("casa d'avila"));
    QTest::keyClicks(form.edit(QStringLiteral("EMAIL")), QStringLiteral("Vendas@DAvila.com.BR"));
    form.BitBtn1Click();
    // The name goes to upper case and the e-mail to lower case, and CODIGO is set equal to ID.
    EXPECT_EQ(texto(QStringLiteral("select NOME from FORNECEDOR where ID = ") + id), QStringLiteral("CASA D'AVILA"));
    EXPECT_EQ(texto(QStringLiteral("select EMAIL from FORNECEDOR where ID = ") + id), QStringLiteral("vendas@davila.com.br"));
    EXPECT_EQ(texto(QStringLiteral("select CODIGO from FORNECEDOR where ID = ") + id), id);

    // Moves off the new row so the lookup has something to move back to.
    form.table().first();
    ASSERT_NE(form.edit(QStringLiteral("ID"))->text(), id);
    // The lookup's search must accept an apostrophe. Only if CASA D'AVILA is the single match does
    // the callback close the lookup with its title-bar button.
    test::onNextModal<stock::TFormBuscaFor>([](stock::TFormBuscaFor *busca) {
        QTest::keyClicks(busca->findChild<QLineEdit *>(QStringLiteral("Edit1")), QStringLiteral("d'a"));
        const QAbstractItemModel *listed = busca->findChild<QTableView *>(QStringLiteral("DBGrid1"))->model();
        if (listed->rowCount() == 1 && listed->index(0, 1).data().toString() == QStringLiteral("CASA D'AVILA"))
            busca->findChild<QPushButton *>(QStringLiteral("SpeedButton3"))->click(); // the title-bar button
    });
    form.SpeedButton2Click();
    // The code the lookup hands back arrives in data::handOverText, and the form moves to that
    // supplier.
    EXPECT_EQ(data::handOverText, id);
    EXPECT_EQ(form.edit(QStringLiteral("ID"))->text(), id);

    // "Novo" then "Voltar": the unnamed supplier stays.
    form.SpeedButton1Click();
    // SpeedButton4 leaves without deleting the new, unnamed supplier, unlike the product
    // register's close.
    form.SpeedButton4Click();
    EXPECT_EQ(texto(QStringLiteral("select count(*) from FORNECEDOR where NOME is null")), QStringLiteral("1"));
}
