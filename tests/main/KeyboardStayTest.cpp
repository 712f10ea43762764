// A day at the front desk with the keyboard alone: the main window driven by key presses
// only, from opening the cash through a whole stay (check-in from a free tile, consumption,
// check-out and closing, release from cleaning) to closing the cash.

#include "access/Sessao.h"
#include "finance/TFormCaixa.h"
#include "platform/ribbon/Ribbon.h"
#include "stays/ReservaHotel.h"
#include "stays/TFormFazerReserva.h"
#include "stays/TFormFecharConta.h"
#include "stays/TFormInsItens2.h"
#include "stays/TFormSaida.h"
#include "support/ModuleTest.h"
#include "ui/main/RoomBoard.h"
#include "ui/main/TFormLimpeza.h"
#include "ui/main/TFormPrincipal.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTableView>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

QWidget *focused() { return QApplication::focusWidget(); }

QString focusedName() { return focused() ? focused()->objectName() : QStringLiteral("(nothing)"); }

void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *to = focused() ? focused() : QApplication::activeWindow();
    ASSERT_NE(to, nullptr) << "no window takes the keys";
    QTest::keyClick(to, static_cast<Qt::Key>(key), modifiers);
}

void type(const QString &text)
{
    ASSERT_NE(focused(), nullptr);
    QTest::keyClicks(focused(), text);
}

// Presses Tab until the named control has the focus; false when a long round never got there.
bool tabTo(const QString &name)
{
    for (int i = 0; i < 300; ++i) {
        if (focusedName() == name)
            return true;
        press(Qt::Key_Tab);
    }
    return false;
}

class KeyboardStayTest : public test::ModuleTest
{
protected:
    KeyboardStayTest() { acesso::SetOperatorName(QStringLiteral("ADMIN")); }

    static void backTo(QWidget &window)
    {
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Presses `key`, which opens a modal window of type W, and runs `keys` on that window once
    // it has the keyboard; returns when `keys` has run. A button pressed by its shortcut clicks
    // a moment later, so the window is waited for, not expected at once. A window the keys leave
    // open fails the test and is closed, so nothing hangs.
    template<class W>
    static void pressOpening(int key, std::function<void(W *)> keys)
    {
        bool ran = false;
        auto *poll = new QTimer;
        poll->setInterval(5);
        QObject::connect(poll, &QTimer::timeout, poll, [poll, keys, &ran] {
            auto *w = qobject_cast<W *>(QApplication::activeModalWidget());
            if (!w)
                return;
            poll->stop();
            QApplication::setActiveWindow(w);
            if (!QTest::qWaitForWindowActive(w))
                ADD_FAILURE() << "the window never took the keyboard";
            keys(w);
            if (w->isVisible()) {
                ADD_FAILURE() << W::staticMetaObject.className() << " left open, focus on "
                              << focusedName().toStdString();
                w->reject();
            }
            ran = true;
        });
        QPointer<QWidget> before = QApplication::activeWindow();
        poll->start();
        press(key);
        QTRY_VERIFY_WITH_TIMEOUT(ran, 20000);
        // Not deleted if it never ran: the check above has failed and the timer is harmless.
        if (ran)
            poll->deleteLater();
        else
            poll->stop();
        // The window the key was pressed in takes the keyboard back, as the window manager does.
        if (before && before->isVisible())
            backTo(*before);
    }

    QString freeRoom()
    {
        // A free room with no booking waiting, so the tile goes straight to the check-in.
        return scalar(QStringLiteral("select first 1 q.CODIGO from QUARTOS q where q.BLOQUEADO = 0 and not exists "
                                     "(select 1 from RESERVA r where r.QUARTO = q.CODIGO and r.CHECKIN = 0) "
                                     "order by q.CODIGO"))
            .toString()
            .trimmed();
    }
    int roomState(const QString &room)
    {
        return scalar(QStringLiteral("select BLOQUEADO from QUARTOS where CODIGO = :C"),
                      {{QStringLiteral("C"), db::BoundValue::string(room)}})
            .toInt();
    }
    int cash() { return scalar(QStringLiteral("select CAIXA from EMPRESA")).toInt(); }
};

} // namespace

TEST_F(KeyboardStayTest, AWholeStayAndACashSessionWithTheKeyboardAlone)
{
    const QString room = freeRoom();
    ASSERT_FALSE(room.isEmpty());
    const QString guest = scalar(QStringLiteral("select first 1 NOME from CLIENTES order by ID")).toString().trimmed();
    const QString product =
        scalar(QStringLiteral("select first 1 CODIGO from PRODUTOS where VALOR > 0 order by ID")).toString().trimmed();
    ASSERT_FALSE(guest.isEmpty());
    ASSERT_FALSE(product.isEmpty());

    ui::TFormPrincipal window;
    window.resize(1200, 800);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The board is built by the window's own timer after it shows; F5 builds it again.
    QTRY_VERIFY(window.roomBoard()->tileCount() > 0);
    const int tiles = window.roomBoard()->tileCount();
    press(Qt::Key_F5);
    EXPECT_EQ(window.roomBoard()->tileCount(), tiles);

    // F2: open the cash with 100.
    pressOpening<finance::TFormCaixa>(Qt::Key_F2, [](finance::TFormCaixa *) {
        EXPECT_EQ(focusedName(), QStringLiteral("Edit1"));
        type(QStringLiteral("100"));
        ASSERT_TRUE(tabTo(QStringLiteral("BitBtn3"))) << focusedName().toStdString();
        press(Qt::Key_Space);
    });
    const int session = cash();
    ASSERT_NE(session, 0);
    EXPECT_TRUE(window.status()->text().contains(QStringLiteral("CAIXA ABERTO")));

    // Tab to the free room's tile; Enter opens the check-in. The guest is searched with the
    // form's "..." button and picked from the list with Enter.
    ASSERT_TRUE(tabTo(QStringLiteral("PNL") + room)) << focusedName().toStdString();
    pressOpening<stays::TFormFazerReserva>(Qt::Key_Return, [&](stays::TFormFazerReserva *form) {
        ASSERT_TRUE(tabTo(QStringLiteral("SpeedButton2")));
        press(Qt::Key_Space);
        EXPECT_EQ(focusedName(), QStringLiteral("Edit1"));
        type(guest);
        press(Qt::Key_Tab);
        ASSERT_EQ(focusedName(), QStringLiteral("DBGrid2"));
        press(Qt::Key_Down);
        press(Qt::Key_Return);
        EXPECT_TRUE(form->findChild<QLabel *>(QStringLiteral("Label7"))->text().contains(guest));
        ASSERT_TRUE(tabTo(QStringLiteral("BitBtn3")));
        press(Qt::Key_Space);
    });
    ASSERT_EQ(roomState(room), stays::Ocupado);
    EXPECT_EQ(focusedName(), QStringLiteral("PNL") + room);

    // Enter on the occupied tile: the check-out. F3 adds two of a product; then the check-out
    // and the closing of the account.
    pressOpening<stays::TFormSaida>(Qt::Key_Return, [&](stays::TFormSaida *saida) {
        pressOpening<stays::TFormInsItens2>(Qt::Key_F3, [&](stays::TFormInsItens2 *) {
            EXPECT_EQ(focusedName(), QStringLiteral("Edit1"));
            type(product);
            press(Qt::Key_Tab);
            ASSERT_EQ(focusedName(), QStringLiteral("Edit3"));
            press(Qt::Key_A, Qt::ControlModifier);
            type(QStringLiteral("2"));
            ASSERT_TRUE(tabTo(QStringLiteral("BitBtn1")));
            press(Qt::Key_Space);
        });
        EXPECT_EQ(saida->findChild<QTableView *>(QStringLiteral("DBGrid1"))->model()->rowCount(), 1);
        ASSERT_TRUE(tabTo(QStringLiteral("BitBtn3")));
        pressOpening<stays::TFormFecharConta>(Qt::Key_Space, [](stays::TFormFecharConta *) {
            EXPECT_EQ(focusedName(), QStringLiteral("ComboBox1"));
            ASSERT_TRUE(tabTo(QStringLiteral("BitBtn3")));
            press(Qt::Key_Space);
        });
    });
    ASSERT_EQ(roomState(room), stays::Limpeza);
    // The session's one entry is the stay's; its bill carries the two products out of stock.
    const QList<QVariantList> entries = sql(QStringLiteral("select NOTA, HISTORICO from FINANCEIRO where CAIXA = :C"),
                                     {{QStringLiteral("C"), db::BoundValue::integer(session)}})
                                     .rows;
    ASSERT_EQ(entries.size(), 1);
    EXPECT_TRUE(entries[0].value(1).toString().contains(QStringLiteral("APTO:") + room));
    const db::Params ofBill{{QStringLiteral("N"), db::BoundValue::integer(entries[0].value(0).toInt())}};
    EXPECT_EQ(scalar(QStringLiteral("select cast(sum(SAIDA) as integer) from ESTFIC where NFISCAL = :N"), ofBill).toInt(), 2);

    // Enter on the tile in cleaning: the release.
    EXPECT_EQ(focusedName(), QStringLiteral("PNL") + room);
    pressOpening<ui::TFormLimpeza>(Qt::Key_Return, [](ui::TFormLimpeza *) {
        ASSERT_TRUE(tabTo(QStringLiteral("BitBtn3")));
        press(Qt::Key_Space);
    });
    EXPECT_EQ(roomState(room), stays::Livre);

    // F2 again: close the cash.
    pressOpening<finance::TFormCaixa>(Qt::Key_F2, [](finance::TFormCaixa *) {
        ASSERT_TRUE(tabTo(QStringLiteral("BitBtn3")));
        press(Qt::Key_Space);
    });
    EXPECT_EQ(cash(), 0);
    EXPECT_TRUE(window.status()->text().contains(QStringLiteral("CAIXA FECHADO")));
}

TEST_F(KeyboardStayTest, TheRibbonCommandsOfTheDayHaveKeysNamedInTheirTooltips)
{
    ui::TFormPrincipal window;
    const struct
    {
        const char *command;
        const char *key;
    } keys[] = {{"dxBarLargeButton1", "F2"},  {"dxBarLargeButton4", "F4"},  {"dxBarLargeButton29", "F5"},
                {"dxBarLargeButton36", "F6"}, {"dxBarLargeButton16", "F7"}, {"dxBarLargeButton30", "F8"}};
    for (const auto &k : keys) {
        QAction *action = window.ribbon()->command(QString::fromLatin1(k.command));
        ASSERT_NE(action, nullptr) << k.command;
        EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromLatin1(k.key))) << k.command;
        EXPECT_TRUE(action->toolTip().endsWith(QStringLiteral("(%1)").arg(QString::fromLatin1(k.key))))
            << action->toolTip().toStdString();
        EXPECT_TRUE(window.actions().contains(action)) << k.command; // whichever ribbon tab is in front
    }
}
