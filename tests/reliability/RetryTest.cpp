// A write that waited for a row another terminal held goes through once that terminal
// commits, instead of showing the operator a lock conflict.

#include "stays/Consumo.h"
#include "stays/ReservaHotel.h"
#include "support/ModuleTest.h"

#include <QThread>
#include <functional>
#include <thread>

namespace {

class RetryTest : public test::ModuleTest
{
protected:
    RetryTest() : other(site.home() + QStringLiteral("/site")) { other.DataModuleCreate(); }

    // Runs `write` on the other terminal while this one holds room 0101's row, then commits.
    void whileRoomHeld(const std::function<void()> &write)
    {
        db::Transaction hold(dm.Logon);
        sql(QStringLiteral("update QUARTOS set BLOQUEADO = BLOQUEADO where CODIGO = '0101'"));
        std::thread t(write);
        // Long enough for the other terminal to be waiting on the row.
        QThread::msleep(300);
        hold.commit();
        t.join();
    }

    data::TLogon other;
};

TEST_F(RetryTest, AConsumptionLineWaitingForTheRoomIsAddedAfterTheOtherTerminalCommits)
{
    sql(QStringLiteral("update QUARTOS set BLOQUEADO = 1, NOTA = 500 where CODIGO = '0101'"));
    bool added = false;
    QString error;
    whileRoomHeld([&] {
        try {
            added = stays::IncluirConsumoNaConta(other, QStringLiteral("0101"), 500, QStringLiteral("ÁGUA"),
                                                 db::Decimal(1, 0), db::Decimal(550, 2), QStringLiteral("1"));
        } catch (const db::DbError &e) {
            error = e.message();
        }
    });
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_TRUE(added);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from CONSUMO where QUARTO = '0101'")).toInt(), 1);
}

TEST_F(RetryTest, AReleaseWaitingForTheRoomFreesItAfterTheOtherTerminalCommits)
{
    sql(QStringLiteral("update QUARTOS set BLOQUEADO = 2, NOTA = 0 where CODIGO = '0101'"));
    bool freed = false;
    QString error;
    whileRoomHeld([&] {
        try {
            freed = stays::FreeRoom(other.Atualiza, QStringLiteral("0101"));
        } catch (const db::DbError &e) {
            error = e.message();
        }
    });
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_TRUE(freed);
    EXPECT_EQ(scalar(QStringLiteral("select BLOQUEADO from QUARTOS where CODIGO = '0101'")).toInt(), 0);
}

} // namespace
