// Tab, and Enter where it acts as Tab, go through a window's controls in reading order,
// whatever order they were made in; lists let Tab go on and pick with Enter.

#include "ui/common/EnterAsTab.h"
#include "ui/common/FormParts.h"
#include "ui/common/TabOrder.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Controls placed by hand and made out of reading order, with a hidden and a disabled one
// that Tab must pass by.
struct Window
{
    Window()
    {
        window.resize(400, 220);
        save = place(new QPushButton(QStringLiteral("Salvar"), &window), 200, 150);
        list = ui::listGrid(&window, QStringLiteral("list"), QStringLiteral("Lista"));
        list->setModel(&rows);
        rows.appendRow(new QStandardItem(QStringLiteral("um")));
        rows.appendRow(new QStandardItem(QStringLiteral("dois")));
        place(list, 10, 100);
        list->resize(150, 100);
        combo = place(new QComboBox(&window), 200, 52);
        combo->setEditable(true);
        name = place(new QLineEdit(&window), 200, 10);
        code = place(new QLineEdit(&window), 10, 14); // a few pixels lower: the same row
        place(new QLineEdit(&window), 100, 12)->hide();
        place(new QLineEdit(&window), 300, 12)->setEnabled(false);
        count = place(new QSpinBox(&window), 10, 50);
    }
    template<class W>
    W *place(W *w, int x, int y)
    {
        w->move(x, y);
        return w;
    }
    void show()
    {
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // Where the focus goes from `from` on each key, one step at a time.
    QList<QWidget *> walk(QWidget *from, Qt::Key key, int steps)
    {
        from->setFocus();
        QList<QWidget *> seen{QApplication::focusWidget()};
        for (int i = 0; i < steps; ++i) {
            QTest::keyClick(QApplication::focusWidget(), key);
            seen << QApplication::focusWidget();
        }
        return seen;
    }

    QDialog window;
    QStandardItemModel rows;
    QLineEdit *code, *name;
    QSpinBox *count;
    QComboBox *combo;
    QTableView *list;
    QPushButton *save;
};

} // namespace

TEST(TabOrder, TabAndEnterGoInReadingOrder)
{
    Window w;
    new ui::EnterAsTab(&w.window);
    w.show();
    ui::tabInReadingOrder(&w.window);
    const QList<QWidget *> reading{w.code, w.name, w.count, w.combo, w.list, w.save};
    EXPECT_EQ(ui::readingOrder(&w.window), reading);
    // The spin box's and the combo box's edits are where the focus lands inside them.
    const QList<QWidget *> expected{w.code, w.name, w.count->focusProxy() ? w.count->focusProxy() : w.count,
                                    w.combo->lineEdit(), w.list, w.save, w.code};
    const QList<QWidget *> tabbed = w.walk(w.code, Qt::Key_Tab, 6);
    ASSERT_EQ(tabbed.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(tabbed[i] == expected[i] || expected[i]->isAncestorOf(tabbed[i]) || tabbed[i]->isAncestorOf(expected[i]))
            << "step " << i << ": " << (tabbed[i] ? tabbed[i]->metaObject()->className() : "none");
    // Enter on the edits moves on the same way; the list is left by Tab, not walked cell by cell.
    EXPECT_EQ(w.walk(w.code, Qt::Key_Return, 1).last(), w.name);
    EXPECT_EQ(w.walk(w.list, Qt::Key_Tab, 1).last(), w.save);
}

TEST(TabOrder, AListThatPicksTakesEnterEvenWhereEnterActsAsTab)
{
    Window w;
    new ui::EnterAsTab(&w.window);
    QList<int> picked;
    ui::pickFromGrid(w.list, [&](const QModelIndex &i) { picked << i.row(); });
    w.show();
    w.list->setFocus();
    w.list->setCurrentIndex(w.rows.index(0, 0));
    QTest::keyClick(w.list, Qt::Key_Down);
    QTest::keyClick(w.list, Qt::Key_Return);
    EXPECT_EQ(picked, QList<int>{1});
    EXPECT_EQ(QApplication::focusWidget(), w.list);
    const QPoint first = w.list->visualRect(w.rows.index(0, 0)).center();
    QTest::mouseClick(w.list->viewport(), Qt::LeftButton, {}, first);
    QTest::mouseDClick(w.list->viewport(), Qt::LeftButton, {}, first);
    EXPECT_EQ(picked, (QList<int>{1, 0}));
}
