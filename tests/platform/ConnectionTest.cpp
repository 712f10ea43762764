// The access layer on the embedded engine.

#include "RoundTrip.h"
#include "platform/dataset/Query.h"
#include "platform/db/Credentials.h"
#include "support/TestSite.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace db;

// Each test gets a fresh test site and one connection to it. Tests that need a second terminal or
// an administrator open more connections with `site.connect()`.
class ConnectionTest : public ::testing::Test
{
protected:
    test::TestSite site;
    std::unique_ptr<Connection> conn = site.connect();

    // Runs a single-value query and returns its first column of its first row as an int.
    int count(const QString &sql) { return conn->execute(sql).rows.at(0).at(0).toInt(); }
};

TEST_F(ConnectionTest, EveryKindRoundTripsExactly)
{
    test::createKindsTable(*conn);
    test::expectEveryKindRoundTrips(*conn);
}

// Each value is outside what its column accepts. Both strings are 11 characters long; the second
// is multibyte in UTF-8. 2147483648 is one past the 32-bit maximum. 40000 is past the 16-bit
// maximum of 32767. INT64_MAX cannot be scaled to two decimals. February 31 is not a date. Every
// insert must throw, and the table must stay empty.
TEST_F(ConnectionTest, ValuesThatDoNotFitAreErrorsAndStoreNothing)
{
    test::createKindsTable(*conn);
    struct Case
    {
        const char *column;
        BoundValue value;
    } cases[] = {
        {"V", BoundValue::string(QStringLiteral("12345678901"))},
        {"V", BoundValue::string(QString::fromUtf8("ação ação ã"))},
        {"I", BoundValue::bigInt(2147483648LL)},
        {"SI", BoundValue::integer(40000)},
        {"N2", BoundValue::decimal(Decimal(9223372036854775807LL, 0))},
        {"DT", BoundValue::string(QStringLiteral("31/02/2026"))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.column);
        try {
            // The same key K = 1 is reused for every case. That only works because no earlier case
            // stored its row.
            conn->execute(QStringLiteral("insert into KINDS (K, %1) values (1, :V)").arg(QLatin1String(c.column)),
                          {{QStringLiteral("V"), c.value}});
            ADD_FAILURE() << "no error";
        } catch (const DbError &e) {
            EXPECT_FALSE(e.message().isEmpty());
            EXPECT_NE(e.gdsCode(), 0);
            // A value error leaves the connection usable. It is not reported as a lost link.
            EXPECT_FALSE(e.connectionLost());
        }
    }
    EXPECT_EQ(count(QStringLiteral("select count(*) from KINDS")), 0);
}

// A bad statement must surface the engine's own text, SQLCODE -204 and SQLSTATE 42S02, and must
// not spoil the connection for the next statement.
TEST_F(ConnectionTest, ErrorsCarryFirebirdsMessageAndCodes)
{
    try {
        conn->execute(QStringLiteral("select * from NO_SUCH_TABLE"));
        FAIL();
    } catch (const DbError &e) {
        EXPECT_TRUE(e.message().contains(QLatin1String("Table unknown"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QLatin1String("NO_SUCH_TABLE")));
        EXPECT_EQ(e.sqlCode(), -204);
        EXPECT_EQ(e.sqlState(), QStringLiteral("42S02"));
    }
    // The connection is still good afterwards.
    EXPECT_EQ(count(QStringLiteral("select count(*) from GeraID")), 1);
}

// A commit trigger raises an exception when a 'RECUSAR' row exists. The auto-committed insert
// therefore fails at commit time, and the error must reach the caller with the row not stored.
TEST_F(ConnectionTest, FailedCommitIsAnErrorAndTheRowIsNotKept)
{
    conn->execute(QStringLiteral("create exception NO_COMMIT 'commit refused'"));
    conn->execute(QStringLiteral("create trigger REFUSE_COMMIT on transaction commit as begin "
                                 "if (exists(select 1 from FORMAPAGA where NOME = 'RECUSAR')) then exception NO_COMMIT; end"));
    EXPECT_THROW(conn->execute(QStringLiteral("insert into FORMAPAGA (ID, NOME) values (99, 'RECUSAR')")), DbError);
    // Drops the trigger so the count below commits normally.
    conn->execute(QStringLiteral("drop trigger REFUSE_COMMIT"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from FORMAPAGA where ID = 99")), 0);
}

// The query on the other connection is prepared once and opened twice. The second open re-executes
// it, so the row committed on `conn` in between must appear.
TEST_F(ConnectionTest, CommittedRowIsSeenByAnotherConnectionsReexecutedQuery)
{
    auto other = site.connect();
    ds::Query q(*other);
    q.setSql(QStringLiteral("select NOME from FORMAPAGA where ID = :ID"));
    q.param(QStringLiteral("ID")).setInteger(7);
    q.open();
    EXPECT_TRUE(q.isEmpty());

    conn->execute(QStringLiteral("insert into FORMAPAGA (ID, NOME) values (7, 'PIX')"));
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.field(QStringLiteral("NOME")).asString(), QStringLiteral("PIX"));
}

// Reads outside an explicit transaction must share one transaction on the connection and still see
// later commits. The transaction numbers are read from the monitoring tables through a second
// connection.
TEST_F(ConnectionTest, ReadsShareOneTransactionThatSeesEachCommitAndHoldsNoGarbageBack)
{
    auto other = site.connect();
    const auto transactionOf = [](Connection &c) {
        return c.execute(QStringLiteral("select current_transaction from rdb$database")).rows.at(0).at(0).toLongLong();
    };
    const auto nextTransaction = [&] {
        return other->execute(QStringLiteral("select MON$NEXT_TRANSACTION from MON$DATABASE")).rows.at(0).at(0).toLongLong();
    };
    const qint64 reading = transactionOf(*conn);
    const qint64 next = nextTransaction();
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(count(QStringLiteral("select count(*) from FORMAPAGA where ID = 7")), 0);
    // Fifty reads started no transaction: only the monitoring read of `other` did.
    EXPECT_EQ(nextTransaction(), next + 1);
    // The same transaction number before and after the fifty reads shows they all ran in one
    // transaction.
    EXPECT_EQ(transactionOf(*conn), reading);

    // Each read sees what another terminal committed before it, and the reading
    // terminal does not keep the oldest active transaction back while others write.
    for (int i = 0; i < 5; ++i)
        other->execute(QStringLiteral("update or insert into FORMAPAGA (ID, NOME) values (7, :N) matching (ID)"),
                       {{QStringLiteral("N"), BoundValue::string(QStringLiteral("PIX %1").arg(i))}});
    // The five writes stored 'PIX 0' to 'PIX 4'. The shared read must see the last one, committed
    // after that read transaction started.
    EXPECT_EQ(conn->execute(QStringLiteral("select NOME from FORMAPAGA where ID = 7")).rows.at(0).at(0).toString(),
              QStringLiteral("PIX 4"));
    const qint64 oldestActive =
        other->execute(QStringLiteral("select MON$OLDEST_ACTIVE from MON$DATABASE")).rows.at(0).at(0).toLongLong();
    // The oldest active transaction has moved past the one `conn` reads in, so the open read
    // transaction is not holding it back.
    EXPECT_GT(oldestActive, reading);

    // A write outside a transaction is committed by itself and seen by the shared reads.
    conn->execute(QStringLiteral("delete from FORMAPAGA where ID = 7"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from FORMAPAGA where ID = 7")), 0);
    EXPECT_EQ(other->execute(QStringLiteral("select count(*) from FORMAPAGA where ID = 7")).rows.at(0).at(0).toInt(), 0);
}

// Both updates in the first transaction are undone together by the rollback. A second
// beginTransaction while one is open is an error. After commit the connection is back outside a
// transaction.
TEST_F(ConnectionTest, ExplicitTransactionCommitsOrRollsBackAsOne)
{
    conn->beginTransaction();
    conn->execute(QStringLiteral("update EMPRESA set CORMENU = '2'"));
    conn->execute(QStringLiteral("update EMPRESA set CORBORDA = '255'"));
    conn->rollback();
    // CORMENU reads null, so the rolled-back update left nothing behind.
    EXPECT_TRUE(conn->execute(QStringLiteral("select CORMENU from EMPRESA")).rows[0][0].isNull());

    conn->beginTransaction();
    EXPECT_THROW(conn->beginTransaction(), DbError);
    conn->execute(QStringLiteral("update EMPRESA set CORMENU = '3'"));
    conn->commit();
    EXPECT_FALSE(conn->inTransaction());
    EXPECT_EQ(conn->execute(QStringLiteral("select CORMENU from EMPRESA")).rows[0][0].toString(), QStringLiteral("3"));
}

TEST_F(ConnectionTest, LockHeldByAnotherTerminalEndsInAnErrorAfterTheTimeout)
{
    auto other = site.connect();
    // Gives the second terminal a lock wait of 1, so its conflicting update fails quickly instead
    // of waiting on `conn`'s open transaction.
    other->setLockTimeout(1);
    conn->beginTransaction();
    conn->execute(QStringLiteral("update EMPRESA set CAIXA = 5"));
    try {
        other->execute(QStringLiteral("update EMPRESA set CAIXA = 6"));
        ADD_FAILURE() << "no error";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.message().contains(QLatin1String("lock"), Qt::CaseInsensitive)) << e.message().toStdString();
        // A lock conflict is classified as LockConflict, not as a general error.
        EXPECT_EQ(e.kind(), DbError::Kind::LockConflict);
    }
    conn->commit();
    // Once `conn` commits, its value 5 is visible, and the lock is released, so the same update
    // now succeeds.
    EXPECT_EQ(other->execute(QStringLiteral("select CAIXA from EMPRESA")).rows[0][0].toInt(), 5);
    other->execute(QStringLiteral("update EMPRESA set CAIXA = 6"));
}

TEST_F(ConnectionTest, SelectStarSeesAColumnAddedAfterItRan)
{
    const auto before = conn->execute(QStringLiteral("select * from EMPRESA"));
    conn->execute(QStringLiteral("ALTER TABLE EMPRESA ADD EXTRA VARCHAR(12)"));
    const auto after = conn->execute(QStringLiteral("select * from EMPRESA"));
    EXPECT_EQ(after.columns.size(), before.columns.size() + 1);
    // The new column is found by a lowercase name, so column lookup ignores case.
    EXPECT_GE(after.columnIndex(QStringLiteral("extra")), 0);
}

TEST_F(ConnectionTest, AStatementAfterItsAttachmentWasKilledRunsOnANewOneAtOnce)
{
    // As an idle terminal after a server restart: nothing of the statement ran yet.
    auto admin = site.connect();
    // For both a read and a write, `conn` is used first so its attachment exists. The admin
    // connection then deletes every other attachment. The next statement must run on a new
    // attachment without an error.
    for (const char *sql : {"select count(*) from QUARTOS", "insert into FORMAPAGA (ID, NOME) values (77, 'X')"}) {
        SCOPED_TRACE(sql);
        conn->execute(QStringLiteral("select 1 from rdb$database"));
        admin->execute(QStringLiteral("delete from mon$attachments where mon$attachment_id <> current_connection"));
        EXPECT_NO_THROW(conn->execute(QString::fromLatin1(sql)));
        EXPECT_TRUE(conn->isOpen());
    }
    // A count of exactly 1 shows the insert ran once after reconnecting.
    EXPECT_EQ(count(QStringLiteral("select count(*) from FORMAPAGA where ID = 77")), 1);
}

// Once the attachment is lost inside a transaction, the failing statement reports connectionLost.
// Later statements and the commit must fail rather than continue auto-committed, and none of the
// rows 1001 to 1003 may be stored.
TEST_F(ConnectionTest, AConnectionLostInsideATransactionFailsTheWholeTransaction)
{
    auto admin = site.connect();
    {
        Transaction tr(*conn);
        conn->execute(QStringLiteral("insert into FORMAPAGA (ID, NOME) values (1001, 'X')"));
        admin->execute(QStringLiteral("delete from mon$attachments where mon$attachment_id <> current_connection"));
        try {
            conn->execute(QStringLiteral("insert into FORMAPAGA (ID, NOME) values (1002, 'X')"));
            ADD_FAILURE() << "no error";
        } catch (const DbError &e) {
            EXPECT_TRUE(e.connectionLost());
        }
        // Nothing more of this transaction may run auto-committed on a new attachment.
        EXPECT_THROW(conn->execute(QStringLiteral("insert into FORMAPAGA (ID, NOME) values (1003, 'X')")), DbError);
        EXPECT_THROW(tr.commit(), DbError);
    }
    // The Transaction guard leaving scope has ended the transaction even though its commit threw.
    EXPECT_FALSE(conn->inTransaction());
    EXPECT_EQ(count(QStringLiteral("select count(*) from FORMAPAGA where ID > 1000")), 0);
}

// The failing second insert throws out of the block before commit. The Transaction guard's
// destruction then rolls back the first insert and leaves the connection free for a new
// transaction.
TEST_F(ConnectionTest, ATransactionLeftWithoutCommitIsRolledBack)
{
    try {
        Transaction tr(*conn);
        conn->execute(QStringLiteral("insert into FORMAPAGA (ID, NOME) values (2001, 'X')"));
        conn->execute(QStringLiteral("insert into NO_SUCH_TABLE (ID) values (1)"));
        tr.commit();
        ADD_FAILURE() << "no error";
    } catch (const DbError &) {
    }
    EXPECT_FALSE(conn->inTransaction());
    EXPECT_EQ(count(QStringLiteral("select count(*) from FORMAPAGA where ID = 2001")), 0);
    {
        Transaction tr(*conn);
        conn->execute(QStringLiteral("insert into FORMAPAGA (ID, NOME) values (2002, 'X')"));
        tr.commit();
    }
    EXPECT_EQ(count(QStringLiteral("select count(*) from FORMAPAGA where ID = 2002")), 1);
}

TEST_F(ConnectionTest, AParameterLeftUnboundIsAnErrorNotANull)
{
    // Leaving :ID unbound throws instead of inserting a null. Binding an explicit null works, and
    // the same name bound once serves both uses of :ID.
    EXPECT_THROW(conn->execute(QStringLiteral("insert into GERAID (ID) values (:ID)")), DbError);
    EXPECT_NO_THROW(conn->execute(QStringLiteral("select count(*) from GERAID where ID = :ID or :ID is null"),
                                  {{QStringLiteral("ID"), BoundValue::null()}}));
    EXPECT_EQ(count(QStringLiteral("select count(*) from GeraID where ID is null")), 0);
}

TEST_F(ConnectionTest, ProcedureAndTriggerBodiesRunAsWritten)
{
    // The procedure body has semicolons inside it, yet it must run as one statement. DOBRO(21)
    // passes through T = 42 to return Y = 42.
    conn->executeScript(QStringLiteral(
        "create procedure DOBRO (X integer) returns (Y integer) as\n"
        "declare variable T integer;\n"
        "begin\n  T = :X * 2;\n  Y = :T;\n  suspend;\nend"));
    EXPECT_EQ(count(QStringLiteral("select Y from DOBRO(21)")), 42);
    try {
        conn->executeScript(QStringLiteral("create table BROKEN (X integer"));
        ADD_FAILURE() << "no error";
    } catch (const DbError &e) {
        EXPECT_FALSE(e.message().isEmpty());
    }
}

TEST(DecimalArithmetic, SumsThatDoNotFitAreErrors)
{
    // INT64_MAX - 1 at scale 2. Adding 5 at the same scale overflows the 64-bit value.
    const Decimal big(INT64_MAX - 1, 2);
    EXPECT_THROW(big + Decimal(5, 2), DbError);
    EXPECT_THROW(Decimal(INT64_MIN + 1, 0) - Decimal(5, 0), DbError);
    // Adding a scale-3 value first rescales `big` by ×10, which cannot fit in 64 bits.
    EXPECT_THROW(big + Decimal(1, 3), DbError); // the rescale itself does not fit
    // 15.0 plus 0.05 is computed at the larger scale, 2, giving 15.05.
    EXPECT_EQ((Decimal(150, 1) + Decimal(5, 2)).toString(), QStringLiteral("15.05"));
}

// Halves round away from zero: 1 / -8 = -0.125 becomes -0.13 at two places, and ±0.00005 becomes
// ±0.0001 at four. 32.5 / 15 = 2.16666… gives 2.1667. A zero divisor throws. INT64_MAX / 0.0001 at
// scale 4 throws because the quotient does not fit.
TEST(DecimalArithmetic, QuotientsRoundHalfAwayFromZeroAndRefuseZero)
{
    struct Case
    {
        const char *dividend, *divisor;
        int scale;
        const char *quotient;
    } cases[] = {{"32.5", "15", 4, "2.1667"},   {"-32.5", "15", 4, "-2.1667"}, {"1", "-8", 2, "-0.13"},
                 {"0.00005", "1", 4, "0.0001"}, {"-0.00005", "1", 4, "-0.0001"}, {"7", "0.5", 0, "14"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.dividend) + " / " + c.divisor);
        const Decimal q = divide(*Decimal::parse(QString::fromLatin1(c.dividend)),
                                 *Decimal::parse(QString::fromLatin1(c.divisor)), c.scale);
        EXPECT_EQ(q.toString(), QString::fromLatin1(c.quotient));
    }
    EXPECT_THROW(divide(Decimal(5, 0), Decimal(0, 4), 4), DbError);
    EXPECT_THROW(divide(Decimal(INT64_MAX, 0), Decimal(1, 4), 4), DbError);
}

// 131072 is 2^17. A float's 24-bit significand spaces values at that size 2^-6 = 0.015625 apart,
// more than a cent, so two cents could share one float. Just below it the spacing is 2^-7 ≈
// 0.0078, which still separates cents. So 131071.99 fits and 131072.00 does not, with the same
// bound for negatives.
TEST(DecimalArithmetic, FloatMoneyLimitIsWhereAFloatStillHoldsTheCent)
{
    struct Case
    {
        const char *amount;
        bool fits;
    } cases[] = {{"0", true},         {"131071.99", true}, {"131072.00", false},
                 {"-131071.99", true}, {"99999999999999", false}, {"1234567.89", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.amount);
        const Decimal d = *Decimal::parse(QString::fromLatin1(c.amount));
        EXPECT_EQ(fitsFloatMoney(d), c.fits);
        if (c.fits) { // a float keeps every amount below the limit to the cent
            // A value that fits survives the round trip through float and back at two decimals
            // exactly.
            EXPECT_EQ(Decimal::fromDouble(static_cast<float>(d.toDouble()), 2), d);
        }
    }
}

TEST(OperatorMessages, FirebirdFailuresAreSaidInPortugueseWithTheDetail)
{
    QTemporaryDir dir;
    const QString notADatabase = dir.path() + QStringLiteral("/lixo.fdb");
    {
        QFile f(notADatabase);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A 16384-byte file of 'x' exists but is not a database. It must give NotADatabase, not
        // NoSuchFile.
        f.write(QByteArray(16384, 'x'));
    }
    struct Case
    {
        QString database;
        DbError::Kind kind;
    } cases[] = {
        {dir.path() + QStringLiteral("/nada.fdb"), DbError::Kind::NoSuchFile},
        {notADatabase, DbError::Kind::NotADatabase},
        {QStringLiteral("127.0.0.2:/srv/x.fdb"), DbError::Kind::ConnectionLost},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.database.toStdString());
        Connection conn;
        conn.setDatabase(c.database);
        conn.setCredentials(kUser, kPassword);
        try {
            conn.open();
            ADD_FAILURE() << "opened";
        } catch (const DbError &e) {
            EXPECT_EQ(e.kind(), c.kind) << e.message().toStdString();
            // The operator message starts with the short summary and adds the engine's detail
            // after "Detalhe: ".
            EXPECT_TRUE(e.operatorMessage().startsWith(e.operatorSummary()));
            EXPECT_TRUE(e.operatorMessage().contains(QStringLiteral("Detalhe: ")));
        }
    }
    // An empty error text must not leave the message ending in a bare colon.
    EXPECT_FALSE(DbError(QString()).operatorMessage().trimmed().endsWith(u':'));
    // The program's own refusals are already in the operator's words.
    EXPECT_EQ(DbError(QStringLiteral("Nada foi gravado.")).operatorMessage(), QStringLiteral("Nada foi gravado."));
}

// Executing on a connection whose database file is missing throws an error that names the file,
// and the connection stays closed. After the file is created, the same object opens itself on the
// next execute.
TEST(ConnectionOpen, MissingDatabaseIsAnErrorInWordsAndConnectsOnDemandLater)
{
    QTemporaryDir dir;
    Connection c;
    c.setDatabase(dir.path() + QStringLiteral("/DBTrevandoria.FDB"));
    c.setCredentials(kUser, kPassword);
    try {
        c.execute(QStringLiteral("select 1 from rdb$database"));
        FAIL();
    } catch (const DbError &e) {
        EXPECT_TRUE(e.message().contains(QLatin1String("DBTrevandoria.FDB"))) << e.message().toStdString();
    }
    EXPECT_FALSE(c.isOpen());
    Connection::createDatabase(c.database(), kUser, kPassword);
    EXPECT_EQ(c.execute(QStringLiteral("select 1 from rdb$database")).rows.size(), 1);
    EXPECT_TRUE(c.isOpen());
}

TEST_F(ConnectionTest, TheStatementObserverSeesEachStatementWithItsValuesUntilRemoved)
{
    struct Seen
    {
        Connection *connection;
        QString sql;
        Params params;
    };
    QList<Seen> seen;
    const int before = count(QStringLiteral("select count(*) from CAIXA"));
    // The observer is process-wide. It records the connection, the SQL and the bound values of
    // each statement before any outcome is known.
    Connection::setStatementObserver([&](Connection &c, const QString &sql, const Params &params) {
        seen << Seen{&c, sql, params};
    });
    const QString insert = QStringLiteral("insert into CAIXA (ID, DATA, VALOR) values (:ID, :DATA, 10)");
    conn->execute(insert, {{QStringLiteral("ID"), BoundValue::integer(7)},
                           {QStringLiteral("DATA"), BoundValue::date(QDate(2026, 3, 1))}});
    // A statement that fails is seen too: it was asked for.
    EXPECT_THROW(conn->execute(insert, {{QStringLiteral("ID"), BoundValue::integer(7)},
                                        {QStringLiteral("DATA"), BoundValue::null()}}),
                 DbError);
    // Setting an empty function removes the observer, so the select below must not be recorded.
    // That is why exactly two entries are expected.
    Connection::setStatementObserver({});
    conn->execute(QStringLiteral("select count(*) from CAIXA where ID = 7"));

    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen[0].connection, conn.get());
    EXPECT_EQ(seen[0].sql, insert);
    EXPECT_EQ(seen[0].params.value(QStringLiteral("ID")).value.toInt(), 7);
    EXPECT_EQ(seen[0].params.value(QStringLiteral("DATA")).value.toDate(), QDate(2026, 3, 1));
    EXPECT_TRUE(seen[1].params.value(QStringLiteral("DATA")).isNull());
    // The observer only watches: the rows are as the statements left them.
    EXPECT_EQ(count(QStringLiteral("select count(*) from CAIXA")), before + 1);
}
