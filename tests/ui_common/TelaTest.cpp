// The screen base: the chrome every dialog shares, named as each screen names it.

#include "ui/common/Appearance.h"
#include "ui/common/Arredondador.h"
#include "ui/common/Tela.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A screen that fills only its body, as every screen does.
class Sample : public ui::Tela
{
public:
    // Like every screen, it lays out only the body. The base class builds the frame, the title
    // band and the close button around it.
    explicit Sample(const ui::TelaPartes &partes = {}, QWidget *parent = nullptr)
        : ui::Tela(QStringLiteral("Legenda"), QStringLiteral("Título"), parent, partes)
    {
        first = new QLineEdit(body());
        second = new QLineEdit(body());
        auto *layout = new QVBoxLayout(body());
        layout->addWidget(first);
        layout->addWidget(second);
        resize(300, 200);
    }
    // Records the body colour when FormShow runs, so the test can show that the colouring happened
    // before it.
    void FormShow() override { bodyColourAtShow = body()->palette().color(QPalette::Window); }

    QLineEdit *first, *second;
    QColor bodyColourAtShow;
};

// The palette's Window role, which is what the chrome colours are checked against.
QColor background(QWidget *w) { return w->palette().color(QPalette::Window); }

} // namespace

TEST(Tela, BuildsTheChromeUnderTheScreensOwnNamesAndColoursItBeforeFormShow)
{
    // Appearance is shared state. It is saved here and restored right after show(), so later tests
    // see the original colours.
    const ui::Appearance saved = ui::appearance();
    ui::appearance().CorBorda = 0x0000FF;
    ui::appearance().CorTitulo = 0x00FF00;
    ui::appearance().CorFundo = 0xFF0000;
    // Every part gets the name an existing screen uses, and the finds below look them up by those
    // names.
    Sample form({.moldura = QStringLiteral("Panel3"), .faixa = QStringLiteral("Faixa"),
                 .titulo = QStringLiteral("Panel4"), .fechar = QStringLiteral("Fecha"),
                 .corpo = QStringLiteral("Panel9")});
    form.show();
    ui::appearance() = saved;

    EXPECT_EQ(form.windowTitle(), QStringLiteral("Legenda"));
    EXPECT_TRUE(form.isModal());
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(form.findChild<QLabel *>(QStringLiteral("Panel4"))->text(), QStringLiteral("Título"));
    EXPECT_EQ(form.findChild<QFrame *>(QStringLiteral("Panel9")), form.body());
    // The expectations show the colours being read with the low byte as red. CorBorda 0x0000FF
    // comes out red on the frame, and CorFundo 0xFF0000 comes out blue on the body.
    EXPECT_EQ(background(form.findChild<QWidget *>(QStringLiteral("Panel3"))), QColor(255, 0, 0));
    EXPECT_EQ(background(form.findChild<QWidget *>(QStringLiteral("Faixa"))), QColor(0, 255, 0));
    EXPECT_EQ(background(form.body()), QColor(0, 0, 255));
    // The body was already blue inside FormShow, not only after it.
    EXPECT_EQ(form.bodyColourAtShow, QColor(0, 0, 255));
    // The rounding helper is looked up only among the form's direct children.
    auto *rounding = form.findChild<ui::TArredondadorControle *>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(rounding, nullptr);
    EXPECT_EQ(rounding->raio(), 20);
    EXPECT_TRUE(rounding->comBorda());

    // Clicking the close button hides the screen and rejects it, the same result as a cancel.
    QTest::mouseClick(form.findChild<QPushButton *>(QStringLiteral("Fecha")), Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Rejected);
}

TEST(Tela, WithoutACloseButtonOrTitleBandAsAScreenAsks)
{
    // An empty name for the close button means the screen gets no button at all.
    Sample bare({.fechar = {}});
    EXPECT_EQ(bare.closeButton(), nullptr);
    EXPECT_TRUE(bare.findChildren<QPushButton *>().isEmpty());
    Sample login({.semFaixa = true});
    login.show();
    // The band still exists when semFaixa is set, but it stays hidden after show().
    EXPECT_FALSE(login.titleBand()->isVisible());
}

TEST(Tela, DraggingTheTitleBandMovesTheWindowAndItOpensCentredOnItsParent)
{
    QWidget owner;
    owner.setGeometry(100, 100, 900, 700);
    owner.show();
    Sample form({}, &owner);
    form.show();
    // With no position of its own, the form opens with its frame centred on its owner's frame.
    EXPECT_EQ(form.frameGeometry().center(), owner.frameGeometry().center());

    // A window as large as the work area stays on it, whatever its parent.
    Sample large({}, &owner);
    large.resize(form.screen()->availableGeometry().size());
    large.show();
    // A window as large as the work area is not centred, because that would push it off screen. It
    // is placed at the work area's top-left.
    EXPECT_EQ(large.geometry().topLeft(), form.screen()->availableGeometry().topLeft());

    const QPoint before = form.pos();
    QWidget *band = form.titleBand();
    // Pressing at (20,10) and moving to (60,40) is a drag of (40,30), and the window moves by
    // exactly that much.
    QTest::mousePress(band, Qt::LeftButton, {}, QPoint(20, 10));
    QMouseEvent move(QEvent::MouseMove, QPointF(60, 40), band->mapToGlobal(QPointF(60, 40)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(band, &move);
    QTest::mouseRelease(band, Qt::LeftButton, {}, QPoint(60, 40));
    EXPECT_EQ(form.pos(), before + QPoint(40, 30));
}

TEST(Tela, EnterMovesOnOnlyWhereTheScreenAsksForIt)
{
    for (bool enterAsTab : {false, true}) {
        SCOPED_TRACE(enterAsTab);
        Sample form({.enterAsTab = enterAsTab});
        form.show();
        form.activateWindow();
        // The window must be active, or the key clicks would not reach the focused edit.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        form.first->setFocus();
        QTest::keyClick(form.first, Qt::Key_Return);
        // Focus moves to the second edit only when the screen asks for Enter to act as Tab.
        // Otherwise Enter leaves the focus where it is.
        EXPECT_EQ(form.second->hasFocus(), enterAsTab);
    }
}
