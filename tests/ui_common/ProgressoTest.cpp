// The progress of a long run in a screen: shown only for long runs, and a cancel tells
// the run to stop from then on.

#include "ui/common/Progresso.h"

#include <QDialog>
#include <QProgressDialog>
#include <gtest/gtest.h>

TEST(ProgressoCancelavel, ALongRunShowsItsProgressAndACancelStopsIt)
{
    QDialog screen;
    {
        ui::ProgressoCancelavel shortRun(&screen, QStringLiteral("Progresso"), QStringLiteral("Relatório"),
                                         QStringLiteral("Lendo..."), 3);
        EXPECT_TRUE(shortRun(0, 3));
        EXPECT_EQ(screen.findChild<QProgressDialog *>(), nullptr); // a short run shows nothing
    }
    ui::ProgressoCancelavel progress(&screen, QStringLiteral("Progresso"), QStringLiteral("Relatório"),
                                     QStringLiteral("Lendo..."), 3);
    EXPECT_TRUE(progress(0, 10));
    auto *dialog = screen.findChild<QProgressDialog *>(QStringLiteral("Progresso"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->maximum(), 10);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Relatório"));
    EXPECT_TRUE(progress(4, 10));
    EXPECT_EQ(dialog->value(), 4);
    EXPECT_FALSE(progress.cancelado());

    dialog->cancel(); // "Cancelar"
    EXPECT_FALSE(progress(5, 10));
    EXPECT_FALSE(progress(6, 10)); // stays cancelled
    EXPECT_TRUE(progress.cancelado());
    progress.fechar();
    EXPECT_EQ(screen.findChild<QProgressDialog *>(), nullptr);
}
