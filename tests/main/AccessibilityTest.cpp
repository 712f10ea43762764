// What a screen reader gets from every screen of the program: each control a person can
// reach has a name, and each label tells what it shows, states included.

#include "AllScreens.h"
#include "access/Sessao.h"
#include "data/TLogon.h"
#include "support/TestSite.h"
#include "ui/common/TabOrder.h"
#include "ui/main/TFormPrincipal.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

QString spoken(QWidget *w, QAccessible::Text which)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(w);
    return face ? face->text(which) : QString();
}

// The widgets of a shown window that a screen reader would fail on, one line each.
QStringList offenders(QWidget *window)
{
    QStringList out;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        // Qt's own inner parts (a spin box's or a combo box's edit, a view's viewport) answer
        // through their owner.
        if (!w->isVisibleTo(window) || w->objectName().startsWith(QLatin1String("qt_"))
            || qobject_cast<QComboBox *>(w->parentWidget()))
            continue;
        const QString name = spoken(w, QAccessible::Name).simplified();
        const QString description = spoken(w, QAccessible::Description).simplified();
        const QString what = QStringLiteral("%1 %2 (%3)")
                                 .arg(QString::fromLatin1(window->metaObject()->className()), w->objectName(),
                                      QString::fromLatin1(w->metaObject()->className()));
        if (w->focusPolicy() != Qt::NoFocus && w->isEnabled() && name.isEmpty() && description.isEmpty())
            out << what + QStringLiteral(": no name");
        if (const auto *label = qobject_cast<QLabel *>(w)) {
            const QString text = label->text().remove(u'&').simplified();
            if (label->textFormat() != Qt::RichText && !text.isEmpty() && !name.contains(text)
                && !description.contains(text))
                out << what + QStringLiteral(": shows \"%1\" but says \"%2\"").arg(text, name);
        }
    }
    return out;
}

// The controls Tab reaches out of reading order, one line each: Qt's focus chain walked from
// the first control, each inner part that takes the focus (a spin box's edit) named by its control.
QStringList outOfReadingOrder(QWidget *window)
{
    const QList<QWidget *> order = ui::readingOrder(window);
    if (order.size() < 2)
        return {};
    QHash<QWidget *, QWidget *> controlOfStop;
    for (QWidget *control : order) {
        QWidget *stop = control;
        while (stop->focusProxy())
            stop = stop->focusProxy();
        controlOfStop.insert(stop, control);
    }
    QList<QWidget *> reached;
    QWidget *w = order.first();
    while (w->focusProxy())
        w = w->focusProxy();
    const QWidget *start = w;
    do {
        if (QWidget *control = controlOfStop.value(w); control && (reached.isEmpty() || reached.last() != control))
            reached << control;
        w = w->nextInFocusChain();
    } while (w && w != start);

    const auto name = [](const QWidget *c) {
        return c ? c->objectName() + QStringLiteral(" (") + QString::fromLatin1(c->metaObject()->className()) + u')'
                 : QStringLiteral("início");
    };
    QStringList out;
    for (qsizetype i = 0; i < order.size(); ++i) {
        const QWidget *control = order.at(i);
        const qsizetype at = reached.indexOf(control);
        const QWidget *expected = i > 0 ? order.at(i - 1) : nullptr;
        const QWidget *got = at > 0 ? reached.at(at - 1) : nullptr;
        if (at < 0 || got != expected)
            out << QStringLiteral("%1 %2: Tab reaches it after %3, reading order after %4")
                       .arg(QString::fromLatin1(window->metaObject()->className()), name(control),
                            at < 0 ? QStringLiteral("nothing (never reached)") : name(got), name(expected));
    }
    return out;
}

class AccessibilityTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        logon.DataModuleCreate();
        acesso::SetOperatorName(QStringLiteral("ADMIN"));
    }

    test::TestSite site{true}; // the demo pousada: rooms on the board
    data::TLogon logon{site.home() + QStringLiteral("/site")};
};

} // namespace

TEST_F(AccessibilityTest, EveryScreenNamesItsControlsTellsItsStatesAndTabsInReadingOrder)
{
    // Open the cash so the main window's and the cash screen's state lines show both kinds of text.
    logon.Logon.execute(QStringLiteral("update EMPRESA set CAIXA = 7, DATA = current_date, VALOR = 10"));
    QStringList all, order;
    for (const test::Screen &make : test::allScreens(logon, site.home())) {
        std::unique_ptr<QWidget> screen = make.open();
        screen->show();
        all << offenders(screen.get());
        order << outOfReadingOrder(screen.get());
        screen->close();
    }
    // The main window, with its board built.
    ui::TFormPrincipal window;
    window.show();
    window.BuildRoomBoard();
    all << offenders(&window);
    order << outOfReadingOrder(&window);
    EXPECT_TRUE(all.isEmpty()) << all.join(u'\n').toStdString();
    EXPECT_TRUE(order.isEmpty()) << order.join(u'\n').toStdString();
}

TEST_F(AccessibilityTest, TheCashStateLineAndARoomTileSayTheirState)
{
    ui::TFormPrincipal window;
    window.show();
    window.BuildRoomBoard();
    auto *status = window.findChild<QLabel *>(QStringLiteral("Status"));
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(spoken(status, QAccessible::Name).startsWith(QStringLiteral("Situação do caixa: CAIXA FECHADO")));
    logon.Logon.execute(QStringLiteral("update EMPRESA set CAIXA = 12"));
    window.ShowCashState();
    EXPECT_TRUE(spoken(status, QAccessible::Name).startsWith(QStringLiteral("Situação do caixa: CAIXA ABERTO NUMERO: 0012")))
        << spoken(status, QAccessible::Name).toStdString();

    const QList<QFrame *> tiles = window.findChildren<QFrame *>(QRegularExpression(QStringLiteral("^PNL")));
    ASSERT_FALSE(tiles.isEmpty());
    for (QFrame *tile : tiles)
        EXPECT_FALSE(spoken(tile, QAccessible::Description).isEmpty()) << tile->objectName().toStdString();
}
