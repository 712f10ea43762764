// The access layer when the server goes away and comes back.

#include "ServerFixture.h"

#include <QProcess>

using namespace db;

// Stops and starts the real server, so it runs alone (see CMakeLists.txt).
TEST_F(ServerTest, StatementAfterServerRestartSucceedsAfterOneReportedError)
{
    const QString script = QStringLiteral(FIREBIRD_SERVER_SCRIPT);
    if (QProcess::execute(script, {QStringLiteral("status")}) != 0)
        GTEST_SKIP() << "the server was not started by the test script, so it is not restarted here";
    EXPECT_EQ(conn->execute(QStringLiteral("select count(*) from GeraID")).rows[0][0].toInt(), 1);
    ASSERT_EQ(QProcess::execute(script, {QStringLiteral("restart")}), 0);
    try {
        conn->execute(QStringLiteral("select count(*) from GeraID"));
        ADD_FAILURE() << "no error after the restart";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.connectionLost()) << e.message().toStdString();
    }
    EXPECT_EQ(conn->execute(QStringLiteral("select count(*) from GeraID")).rows[0][0].toInt(), 1);
}
