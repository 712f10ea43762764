// The charging and printing settings screen.

#include "StaysFixture.h"
#include "stays/TFormConfig.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

class ConfigTest : public test::StaysTest
{
protected:
    // The printer lookup is replaced with two fixed names, so the combo's contents do not depend
    // on the printers installed on the machine running the tests.
    ConfigTest()
    {
        stays::TFormConfig::installedPrinters() = [] { return QStringList{"HP_Recepcao", "Bematech"}; };
    }
    // Puts the original lookup back, so later tests see the real printers.
    ~ConfigTest() override { stays::TFormConfig::installedPrinters() = m_printers; }

    // Finds a radio button by its visible text inside the named group box and returns nullptr when
    // no button has that text.
    static QRadioButton *radio(QWidget *form, const char *group, const char *text)
    {
        for (auto *r : form->findChild<QGroupBox *>(QString::fromLatin1(group))->findChildren<QRadioButton *>())
            if (r->text() == QString::fromLatin1(text))
                return r;
        return nullptr;
    }
    // Reads the five saved settings from the first EMPRESA row; the list is empty when the table
    // has no rows.
    QList<QVariant> settings()
    {
        return sql(QStringLiteral("select TIPOTAXA, OPCAO, TIPO, TOLERANCA, IMPRESSORA from EMPRESA")).rows.value(0);
    }

private:
    // Member initializers run before the constructor body, so this captures the original lookup
    // before it is replaced.
    std::function<QStringList()> m_printers = stays::TFormConfig::installedPrinters();
};

} // namespace

TEST_F(ConfigTest, ShowsTheStoredChoicesAndThePrintersWithTheTwoFixedEntries)
{
    // With OPCAO 1, TIPO 7 and no stored printer, the form must show Impressora, 58 mm and
    // Visualizar.
    sql(QStringLiteral("update EMPRESA set OPCAO = 1, TIPO = 7, IMPRESSORA = null"));
    stays::TFormConfig form;
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Configuracoes"));
    auto *combo = form.findChild<QComboBox *>(QStringLiteral("ComboBox1"));
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    // The installed printers come first, followed by the two fixed entries.
    EXPECT_EQ(items, (QStringList{"HP_Recepcao", "Bematech", "Nao Imprimir", "Visualizar"}));
    EXPECT_EQ(combo->currentText(), QStringLiteral("Visualizar"));
    EXPECT_TRUE(radio(&form, "RadioGroup2", "Impressora")->isChecked());
    EXPECT_TRUE(radio(&form, "RadioGroup3", "58 mm")->isChecked()); // any value but 1
    EXPECT_TRUE(radio(&form, "RadioGroup1", "Diaria (24h)")->isChecked());
    // The fee-kind and tolerance groups are shown but disabled, so the user cannot change them.
    EXPECT_FALSE(form.findChild<QGroupBox *>(QStringLiteral("RadioGroup1"))->isEnabled());
    EXPECT_TRUE(radio(&form, "RadioGroup4", "00 Minuto")->isChecked());
    EXPECT_FALSE(form.findChild<QGroupBox *>(QStringLiteral("RadioGroup4"))->isEnabled());
}

TEST_F(ConfigTest, SalvarStoresTheChoicesWithTheFixedFeeKindAndTolerance)
{
    // The stored fee kind 1 and tolerance 30 are set on purpose, to show that saving overwrites
    // them with 5 and 0.
    sql(QStringLiteral("update EMPRESA set TIPOTAXA = 1, TOLERANCA = 30, OPCAO = 0, TIPO = 0, IMPRESSORA = 'Bematech'"));
    stays::TFormConfig form;
    form.show();
    EXPECT_EQ(form.findChild<QComboBox *>(QStringLiteral("ComboBox1"))->currentText(), QStringLiteral("Bematech"));
    radio(&form, "RadioGroup2", "Impressora")->click();
    radio(&form, "RadioGroup3", "80 mm")->click();
    // Typed text that matches no installed printer is still saved as IMPRESSORA.
    form.findChild<QComboBox *>(QStringLiteral("ComboBox1"))->setCurrentText(QStringLiteral("Impressora do Bar"));
    form.findChild<QPushButton *>(QStringLiteral("BitBtn3"))->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(settings(), (QList<QVariant>{5, 1, 1, 0, QStringLiteral("Impressora do Bar")}));

    // "Voltar" leaves everything as it was.
    stays::TFormConfig back;
    back.show();
    radio(&back, "RadioGroup2", "Visualizar")->click();
    // BitBtn1 closes without writing anything, so OPCAO keeps the 1 saved just before.
    back.findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
    EXPECT_EQ(settings()[1].toInt(), 1);
}

TEST_F(ConfigTest, AFailedSaveSaysWhyAndKeepsTheScreenOpen)
{
    stays::TFormConfig form;
    form.show();
    // The row is deleted after the form has loaded, so the save updates nothing and fails.
    sql(QStringLiteral("delete from EMPRESA")); // nothing left to update
    // Records the message box instead of blocking on it, so the test can inspect what was shown.
    ui::ScriptedDialogs dialogs;
    form.findChild<QPushButton *>(QStringLiteral("BitBtn3"))->click();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].kind, ui::DialogKind::Plain);
    EXPECT_TRUE(dialogs.shown()[0].text.startsWith(QStringLiteral("Erro ao gravar configuracao: ")));
    EXPECT_TRUE(form.isVisible());
}
