// The appearance screen: the colour arithmetic of the swatches, what "Aplicar e salvar"
// stores and applies (and refuses), the question on closing, and the main window
// taking the new look at once.

#include "support/ModuleTest.h"
#include "ui/common/Appearance.h"
#include "ui/common/Biblioteca.h"
#include "ui/main/TFormConfCor.h"
#include "ui/main/TFormPrincipal.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using ui::TFormConfCor;

namespace {

// Each test gets its own TFormConfCor on the module's database. The global appearance is copied on
// construction and put back on destruction, so a look applied by one test does not reach the next.
class ConfCorTest : public test::ModuleTest
{
protected:
    ConfCorTest() : m_saved(ui::appearance()) {}
    ~ConfCorTest() override { ui::appearance() = m_saved; }

    // A missing panel yields an invalid QColor, so the comparison fails instead of dereferencing
    // null.
    static QColor background(TFormConfCor &form, const char *panel)
    {
        auto *w = form.findChild<QWidget *>(QString::fromLatin1(panel));
        return w ? w->palette().color(QPalette::Window) : QColor();
    }
    static void click(QWidget &form, const QString &name)
    {
        // ASSERT_NE inside a void helper returns only from the helper, and the test goes on after
        // the failure.
        auto *b = form.findChild<QPushButton *>(name);
        ASSERT_NE(b, nullptr) << name.toStdString();
        b->click();
    }
    QStringList storedColours()
    {
        const db::ResultSet rs = sql(QStringLiteral("select CORBORDA, CORFUNDO, CORTITULO, CORMENU from EMPRESA"));
        QStringList out;
        // The columns come in query order, border to menu, from the first EMPRESA row. With no
        // row, the list is empty.
        for (const QVariant &v : rs.rows.value(0))
            out << v.toString();
        return out;
    }
    void store(const char *titulo, const char *menu)
    {
        // The values are bound, not spliced, so texts such as "" or "azul" reach the columns as
        // given.
        sql(QStringLiteral("update EMPRESA set CORTITULO = :T, CORMENU = :M"),
            {{QStringLiteral("T"), db::BoundValue::string(QString::fromLatin1(titulo))},
             {QStringLiteral("M"), db::BoundValue::string(QString::fromLatin1(menu))}});
    }

private:
    ui::Appearance m_saved;
};

} // namespace

TEST_F(ConfCorTest, EverySwatchPaintsItsColourAndItsLightenedValue)
{
    const struct
    {
        int tag;
        QColor colour, lightened;
    } cases[] = {
        {0, {0, 105, 148}, {204, 225, 234}},   {1, {0, 150, 136}, {204, 234, 231}}, {2, {46, 125, 50}, {213, 229, 214}},
        {3, {103, 58, 183}, {225, 216, 241}},  {4, {239, 108, 0}, {252, 226, 204}}, {5, {183, 28, 28}, {241, 210, 210}},
        {6, {55, 71, 79}, {215, 218, 220}},    {7, {30, 136, 229}, {210, 231, 250}}, {8, {63, 81, 181}, {217, 220, 240}},
        {9, {41, 98, 255}, {212, 224, 255}},   {42, {0, 105, 148}, {204, 225, 234}},
    };
    TFormConfCor form;
    form.show();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tag);
        form.TemaClick(c.tag);
        EXPECT_EQ(ui::toQColor(form.corSelecionada()), c.colour);
        EXPECT_EQ(ui::toQColor(ui::ClarearCor(form.corSelecionada(), 80)), c.lightened);
        for (const char *panel : {"pnlHeader", "pnlBody", "pnlPreviewHeader", "pnlPreviewBody"})
            EXPECT_EQ(background(form, panel), c.colour) << panel;
        for (const char *panel : {"pnlEspaco", "pnlPaleta", "pnlVisualizacao", "pnlPreviewCard"})
            EXPECT_EQ(background(form, panel), c.lightened) << panel;
        // Only the preview button takes the darkened value.
        EXPECT_EQ(background(form, "pnlPreviewButton"), ui::toQColor(ui::EscurecerCor(form.corSelecionada(), 10)));
    }
}

TEST_F(ConfCorTest, OpensOnTheStoredValuesOrTheDefaults)
{
    const struct
    {
        const char *titulo, *menu;
        const char *text;
        int accent;
    } cases[] = {
        {"", "7", "$00946900  •  RGB(0, 105, 148)", 0},
        {"azul", "-1", "$00946900  •  RGB(0, 105, 148)", 0},
        {"3308846", "3", "$00327D2E  •  RGB(46, 125, 50)", 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.titulo);
        store(c.titulo, c.menu);
        TFormConfCor form;
        EXPECT_EQ(form.findChild<QLabel *>(QStringLiteral("lblCorValor"))->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(form.findChild<QComboBox *>(QStringLiteral("cbMenu"))->currentIndex(), c.accent);
        // Save starts disabled because nothing has changed yet.
        EXPECT_FALSE(form.findChild<QPushButton *>(QStringLiteral("btnSalvar"))->isEnabled());
    }
}

TEST_F(ConfCorTest, SavingVerdeFlorestaStoresAndAppliesIt)
{
    ui::ScriptedDialogs dialogs;
    TFormConfCor form;
    form.show();
    form.TemaClick(2);
    click(form, QStringLiteral("btnSalvar"));
    // The border and the title get the swatch colour. The background gets its lightened value
    // (213, 229, 214) in the same number form. The menu stays "0" because the accent was not
    // touched.
    EXPECT_EQ(storedColours(), (QStringList{"3308846", "14083541", "3308846", "0"}));
    EXPECT_EQ(ui::appearance().CorBorda, 3308846);
    EXPECT_EQ(ui::appearance().CorFundo, 14083541);
    EXPECT_EQ(ui::appearance().CorTitulo, 3308846);
    EXPECT_EQ(ui::appearance().CorMenu, QStringLiteral("0"));
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("As cores do sistema foram atualizadas com sucesso."));
    EXPECT_EQ(form.result(), QDialog::Accepted);

    // Only the accent changed, and a colour from the colour dialog.
    TFormConfCor again;
    again.show();
    auto *save = again.findChild<QPushButton *>(QStringLiteral("btnSalvar"));
    // The second form opens on the saved values, so changing only the accent is enough to enable
    // save.
    again.findChild<QComboBox *>(QStringLiteral("cbMenu"))->setCurrentIndex(4);
    EXPECT_TRUE(save->isEnabled());
    // The scripted reply stands in for the colour dialog, so the button returns RGB(10, 20, 30)
    // without user input.
    dialogs.answerColour(QColor(10, 20, 30));
    click(again, QStringLiteral("btnCorPersonalizada"));
    EXPECT_EQ(ui::toQColor(again.corSelecionada()), QColor(10, 20, 30));
    save->click();
    EXPECT_EQ(storedColours(), (QStringList{QString::number(ui::toColourNumber(QColor(10, 20, 30))),
                                            QString::number(ui::ClarearCor(ui::toColourNumber(QColor(10, 20, 30)), 80)),
                                            QString::number(ui::toColourNumber(QColor(10, 20, 30))), "4"}));
}

TEST_F(ConfCorTest, ASaveThatChangesNoCompanyRowOrMeetsAnotherTransactionFails)
{
    const ui::Appearance before = ui::appearance();
    ui::ScriptedDialogs dialogs;
    TFormConfCor form;
    form.show();
    form.TemaClick(5);

    // The form's save meets a transaction already running on the same connection and is refused.
    // The rollback then ends that transaction.
    dm.Logon.beginTransaction();
    click(form, QStringLiteral("btnSalvar"));
    dm.Logon.rollback();
    // With no EMPRESA row left, the second save changes no row and fails with a critical message.
    sql(QStringLiteral("delete from EMPRESA"));
    click(form, QStringLiteral("btnSalvar"));

    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("Não foi possível salvar as cores.\n"
                                                      "Existe outra operação em andamento. Finalize-a antes de salvar o tema."));
    EXPECT_EQ(dialogs.shown()[1].kind, ui::DialogKind::Critical);
    EXPECT_TRUE(dialogs.shown()[1].text.startsWith(QStringLiteral("Não foi possível salvar as cores.\n")));
    EXPECT_TRUE(form.isVisible());
    // After both failures the applied look is unchanged, and the form still counts as altered.
    EXPECT_EQ(ui::appearance().CorFundo, before.CorFundo);
    EXPECT_TRUE(form.alterado());
}

TEST_F(ConfCorTest, ClosingWithUnsavedChangesAsksAndNoKeepsTheScreen)
{
    const QStringList stored = storedColours();
    const std::function<void(TFormConfCor &)> ways[] = {
        [](TFormConfCor &f) { QTest::keyClick(&f, Qt::Key_Escape); },
        [](TFormConfCor &f) { click(f, QStringLiteral("btnCancelar")); },
        [](TFormConfCor &f) { click(f, QStringLiteral("btnFechar")); },
        [](TFormConfCor &f) { f.close(); },
    };
    for (const auto &close : ways) {
        // The dialogs are scoped per way, so shown() counts only this way's two questions.
        ui::ScriptedDialogs dialogs;
        TFormConfCor form;
        form.show();
        close(form); // nothing changed: no question
        EXPECT_FALSE(form.isVisible());
        form.show();
        form.TemaClick(8);
        dialogs.answer(QStringLiteral("N"));
        close(form);
        EXPECT_TRUE(form.isVisible());
        // Answering "N" keeps both the screen and the unsaved tag 8 colour, (63, 81, 181), in the
        // same number form.
        EXPECT_EQ(form.corSelecionada(), 11882815);
        dialogs.answer(QStringLiteral("S"));
        close(form);
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(dialogs.shown().size(), 2);
        EXPECT_EQ(dialogs.shown()[0].text,
                  QStringLiteral("Existem alterações de cor que ainda não foram salvas. Deseja descartá-las?"));
    }
    // Discarding never writes, so the stored colours match those read before the loop.
    EXPECT_EQ(storedColours(), stored);
}

TEST_F(ConfCorTest, TheMainWindowTakesTheSavedLookAtOnce)
{
    ui::ScriptedDialogs dialogs;
    ui::TFormPrincipal window;
    window.show();
    // The single-shot runs once the nested event loop has started, which is when the command shows
    // the form modally. ASSERT_NE inside the lambda returns only from the lambda.
    QTimer::singleShot(0, [] {
        auto *form = qobject_cast<TFormConfCor *>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        form->TemaClick(4);
        form->findChild<QComboBox *>(QStringLiteral("cbMenu"))->setCurrentIndex(1);
        form->btnSalvarClick();
    });
    window.ribbon()->command(QStringLiteral("dxBarLargeButton37"))->trigger();
    // Accent index 1 shows as the green ribbon accent, and the window takes tag 4's lightened
    // colour.
    EXPECT_EQ(window.ribbon()->accent(), platform::Ribbon::Accent::Green);
    EXPECT_EQ(window.palette().color(QPalette::Window), QColor(252, 226, 204));
}
