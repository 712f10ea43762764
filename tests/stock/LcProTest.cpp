// The product lookup dialog: search as you type, and the code it hands back however it closes.

#include "data/TLogon.h"
#include "stock/TFormLcPro.h"
#include "support/TestSite.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Drives the product lookup dialog through its widgets, found by object name, against a site
// database the fixture builds before each test. The fixture constructor runs DataModuleCreate on a
// logon bound to the test site's folder. addProducts seeds extra rows through that logon, and
// listedNames reads column 1 of the grid's model back as the list the user sees. Each test shows a
// new form, types into the search box or closes the form some way, then checks the listed names,
// whether the form is still visible and the code result() returns.
class LcProTest : public ::testing::Test
{
protected:
    LcProTest() { dm.DataModuleCreate(); }

    // Inserts count rows with codes firstCode, firstCode+1 and so on, named prefix+99, prefix+98
    // and downward. For example, count 30 and firstCode 100 give code 100 named prefix 99 down to
    // code 129 named prefix 70. Each row has VALOR 1 and takes its ID from the PRODUTOS generator.
    void addProducts(const QString &prefix, int count, int firstCode)
    {
        for (int i = 0; i < count; ++i)
            dm.Logon.execute(QStringLiteral("insert into PRODUTOS (ID, CODIGO, NOME, VALOR) values "
                                            "(GEN_ID(PRODUTOS, 1), :C, :N, 1)"),
                             {{QStringLiteral("C"), db::BoundValue::integer(firstCode + i)},
                              // Inserted in reverse name order: the list must sort them.
                              {QStringLiteral("N"), db::BoundValue::string(prefix + QString::number(99 - i))}});
    }

    // Walks every row of the grid's model, not only the rows on screen, and takes column 1 as the
    // name. An empty model gives an empty list.
    QStringList listedNames(stock::TFormLcPro &form)
    {
        auto *grid = form.findChild<QTableView *>(QStringLiteral("DBGrid1"));
        QStringList names;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            names << grid->model()->index(r, 1).data().toString();
        return names;
    }

    // Declared before dm so it is constructed first, because dm's initialiser reads site.home().
    test::TestSite site{true};
    data::TLogon dm{site.home() + QStringLiteral("/site")};
};

} // namespace

TEST_F(LcProTest, TypingListsTheFirst25MatchesByName)
{
    // Thirty extra products push both the unfiltered list and the CERV-filtered list past the
    // 25-row cap.
    addProducts(QStringLiteral("CERVEJA ARTESANAL "), 30, 100);
    stock::TFormLcPro form;
    form.show();
    // The cap already applies before anything is typed.
    EXPECT_EQ(listedNames(form).size(), 25); // the first 25 of every product

    // The typed text starts with a space and is lower case, yet the checks below expect names
    // containing CERV in any case.
    QTest::keyClicks(form.findChild<QLineEdit *>(QStringLiteral("Edit1")), QStringLiteral(" cerv"));
    const QStringList names = listedNames(form);
    ASSERT_EQ(names.size(), 25);
    for (const QString &n : names)
        EXPECT_TRUE(n.toUpper().contains(QStringLiteral("CERV"))) << n.toStdString();
    // Compares the names with a sorted copy, so the list must come back in name order even though
    // the rows were inserted in reverse.
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(names, sorted);
    // The demo's CERVEJA LONG NECK sorts after every CERVEJA ARTESANAL.
    EXPECT_FALSE(names.contains(QStringLiteral("CERVEJA LONG NECK")));
}

TEST_F(LcProTest, EveryWayOfClosingHandsBackTheHighlightedCode)
{
    // Each way of closing gets a fresh form, and SCOPED_TRACE tags failures with the enum's
    // ordinal.
    enum class Close { Escape, EnterInGrid, DoubleClick, TitleButton };
    for (Close how : {Close::Escape, Close::EnterInGrid, Close::DoubleClick, Close::TitleButton}) {
        SCOPED_TRACE(static_cast<int>(how));
        stock::TFormLcPro form;
        form.show();
        // Waits for the window to be exposed so the key and mouse events reach a mapped widget.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        auto *edit = form.findChild<QLineEdit *>(QStringLiteral("Edit1"));
        auto *grid = form.findChild<QTableView *>(QStringLiteral("DBGrid1"));
        edit->setText(QStringLiteral("água")); // accented: the box takes it as typed text
        // Exactly the two matching names, in name order.
        ASSERT_EQ(listedNames(form), (QStringList{"ÁGUA DE COCO", "ÁGUA MINERAL 500ML"}));
        grid->selectRow(1); // ÁGUA MINERAL 500ML, code 1
        // Label1 follows the highlighted row, so it already shows that row's code before the form
        // closes.
        EXPECT_EQ(form.findChild<QLabel *>(QStringLiteral("Label1"))->text(), QStringLiteral("1"));
        switch (how) {
        case Close::Escape:
            QTest::keyClick(&form, Qt::Key_Escape);
            break;
        case Close::EnterInGrid:
            QTest::keyClick(grid, Qt::Key_Return);
            break;
        case Close::DoubleClick: {
            const QRect cell = grid->visualRect(grid->model()->index(1, 1));
            // The view acts on a double click only over the row the press began on.
            QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
            break;
        }
        case Close::TitleButton:
            form.findChild<QPushButton *>(QStringLiteral("SpeedButton3"))->click();
            break;
        }
        // Whatever the route, the form hides and result() gives the highlighted row's code.
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(form.result(), QStringLiteral("1"));
    }
}

TEST_F(LcProTest, EnterInTheSearchBoxMovesToTheGridAndAnEmptyListHandsBackNothing)
{
    stock::TFormLcPro form;
    form.show();
    form.activateWindow();
    // activateWindow plus this wait give the form keyboard focus, which the hasFocus check below
    // depends on.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    auto *edit = form.findChild<QLineEdit *>(QStringLiteral("Edit1"));
    // Text that matches no product, which leaves the grid empty.
    QTest::keyClicks(edit, QStringLiteral("nada assim"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_TRUE(form.isVisible());
    // Return in the search box moves focus to the grid instead of closing the form.
    EXPECT_TRUE(form.findChild<QTableView *>(QStringLiteral("DBGrid1"))->hasFocus());
    QTest::keyClick(&form, Qt::Key_Escape);
    // With no row to highlight, closing hands back an empty string.
    EXPECT_EQ(form.result(), QString());
}
