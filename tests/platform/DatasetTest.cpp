// Query objects, table datasets and the grid model on a real site.

#include "platform/dataset/DatasetModel.h"
#include "platform/dataset/Table.h"
#include "support/TestSite.h"

#include <gtest/gtest.h>

using namespace ds;

// Each test gets its own test site and a connection to it.
class DatasetTest : public ::testing::Test
{
protected:
    test::TestSite site{true};
    std::unique_ptr<db::Connection> conn = site.connect();
};

TEST_F(DatasetTest, QueryBindsByNameAndNavigates)
{
    Query q(*conn);
    q.addSql(QStringLiteral("select CODIGO, NOME, DIARIA, INICIADATA"));
    q.addSql(QStringLiteral("from QUARTOS where CODIGO >= :DE and CODIGO <= :ATE"));
    q.addSql(QStringLiteral("order by CODIGO"));
    // Parameter names are matched regardless of case: "de" binds :DE. Field names below ("codigo")
    // are matched the same way.
    q.param(QStringLiteral("de")).setString(QStringLiteral("0201"));
    q.param(QStringLiteral("ATE")).setString(QStringLiteral("0204"));
    q.open();
    ASSERT_EQ(q.recordCount(), 4);
    QStringList codes;
    // first/eof/next walk the four rooms 0201 to 0204 in order. last and prior then move to the
    // end and back one row.
    for (q.first(); !q.eof(); q.next())
        codes << q.field(QStringLiteral("codigo")).asString();
    EXPECT_EQ(codes, (QStringList{"0201", "0202", "0203", "0204"}));
    q.last();
    EXPECT_EQ(q.field(QStringLiteral("CODIGO")).asString(), QStringLiteral("0204"));
    q.prior();
    EXPECT_EQ(q.field(QStringLiteral("CODIGO")).asString(), QStringLiteral("0203"));
    // Null reads as the empty value of the kind asked for.
    EXPECT_TRUE(q.field(QStringLiteral("INICIADATA")).isNull());
    EXPECT_FALSE(q.field(QStringLiteral("INICIADATA")).asDate().isValid());
    EXPECT_EQ(q.field(QStringLiteral("DIARIA")).asFloat(), 0.0);
    EXPECT_THROW(q.field(QStringLiteral("NO_SUCH")), db::DbError);
    // locate matches 'quarto 202' against NOME, so the search ignores case. A successful locate
    // also makes that row current.
    EXPECT_TRUE(q.locate(QStringLiteral("NOME"), QStringLiteral("quarto 202")));
    EXPECT_EQ(q.field(QStringLiteral("CODIGO")).asString(), QStringLiteral("0202"));

    // Clearing the SQL closes the open result, so the query can be reused for an update.
    // rowsAffected reports the four '02' rooms.
    q.clearSql();
    EXPECT_FALSE(q.isOpen());
    q.addSql(QStringLiteral("update QUARTOS set BLOQUEADO = :B where CODIGO like '02%'"));
    q.param(QStringLiteral("B")).setInteger(2);
    q.execSql();
    EXPECT_EQ(q.rowsAffected(), 4);
}

// setValue on a browsed row puts the table into Edit by itself, and post or cancel return it to
// Browse. cancel also restores the value shown before the edit.
TEST_F(DatasetTest, TableInsertsEditsCancelsAndDeletes)
{
    Table t(*conn, QStringLiteral("FORMAPAGA"));
    t.open();
    const int before = t.recordCount();

    t.insert();
    EXPECT_EQ(t.state(), Table::State::Insert);
    t.setValue(QStringLiteral("ID"), 50);
    t.setValue(QStringLiteral("NOME"), QStringLiteral("BOLETO"));
    t.post();
    EXPECT_EQ(t.state(), Table::State::Browse);

    t.setValue(QStringLiteral("NOME"), QStringLiteral("BOLETO BANCÁRIO"));
    EXPECT_EQ(t.state(), Table::State::Edit);
    t.post();

    t.setValue(QStringLiteral("NOME"), QStringLiteral("DESCARTADO"));
    t.cancel();
    EXPECT_EQ(t.field(QStringLiteral("NOME")).asString(), QStringLiteral("BOLETO BANCÁRIO"));

    // An insert given up leaves nothing behind.
    t.insert();
    t.setValue(QStringLiteral("ID"), 51);
    t.cancel();
    // Only the posted row 50 was added. The cancelled insert of 51 did not change the count.
    EXPECT_EQ(t.recordCount(), before + 1);

    // A second table opened afresh reads from the database, so this shows the earlier posts were
    // written there and not only kept in memory.
    Table fresh(*conn, QStringLiteral("FORMAPAGA"));
    fresh.open();
    ASSERT_TRUE(fresh.locate(QStringLiteral("ID"), 50));
    EXPECT_EQ(fresh.field(QStringLiteral("NOME")).asString(), QStringLiteral("BOLETO BANCÁRIO"));
    fresh.remove();
    EXPECT_EQ(fresh.recordCount(), before);
    EXPECT_EQ(conn->execute(QStringLiteral("select count(*) from FORMAPAGA where ID = 50")).rows[0][0].toInt(), 0);
}

TEST_F(DatasetTest, FailedPostKeepsTheEditAndStoresNothing)
{
    Table t(*conn, QStringLiteral("FORMAPAGA"));
    t.open();
    t.insert();
    t.setValue(QStringLiteral("ID"), 60);
    // 41 characters does not fit NOME. Post throws and the table stays in Insert, so the typed row
    // can be corrected or cancelled.
    t.setValue(QStringLiteral("NOME"), QString(41, u'X'));
    EXPECT_THROW(t.post(), db::DbError);
    EXPECT_EQ(t.state(), Table::State::Insert);
    t.cancel();
    EXPECT_EQ(conn->execute(QStringLiteral("select count(*) from FORMAPAGA where ID = 60")).rows[0][0].toInt(), 0);
}

TEST_F(DatasetTest, ExactNumbersKeepTheirValueThroughATable)
{
    Table t(*conn, QStringLiteral("PRODUTOS"));
    t.open();
    ASSERT_FALSE(t.isEmpty());
    // Text with a comma decimal is stored as the exact decimal 0.2850 at the column's four places,
    // not as a rounded float.
    t.setValue(QStringLiteral("VALOR"), QStringLiteral("0,285"));
    t.post();
    const auto rs = conn->execute(QStringLiteral("select VALOR from PRODUTOS where ID = :ID"),
                                  {{QStringLiteral("ID"), db::BoundValue::integer(t.field(QStringLiteral("ID")).asInteger())}});
    EXPECT_EQ(rs.rows[0][0].value<db::Decimal>().toString(), QStringLiteral("0.2850"));
}

TEST_F(DatasetTest, ModelFollowsTheDataset)
{
    Table t(*conn, QStringLiteral("CATEGORIA"));
    DatasetModel model(&t);
    // Each column gives a field, a header and an optional formatter. VALOR is formatted to two
    // places, so 180 shows as "180.00".
    model.setColumns({{QStringLiteral("ID"), QStringLiteral("Codigo"), {}},
                      {QStringLiteral("NOME"), QStringLiteral("Descrição"), {}},
                      {QStringLiteral("VALOR"), QStringLiteral("Valor"),
                       [](const QVariant &v) { return QString::number(v.toDouble(), 'f', 2); }}});
    t.open();
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Descrição"));
    EXPECT_EQ(model.index(0, 1).data().toString(), QStringLiteral("STANDARD"));
    EXPECT_EQ(model.index(0, 2).data().toString(), QStringLiteral("180.00"));
    // The model adds a row for an insert in progress and removes it when the insert is cancelled.
    t.insert();
    EXPECT_EQ(model.rowCount(), 4);
    t.cancel();
    EXPECT_EQ(model.rowCount(), 3);
    t.first();
    // An edit that is not yet posted already shows through the model.
    t.setValue(QStringLiteral("NOME"), QStringLiteral("ECONÔMICO"));
    EXPECT_EQ(model.index(0, 1).data().toString(), QStringLiteral("ECONÔMICO"));
}

TEST_F(DatasetTest, CalculatedFieldIsComputedFromItsRow)
{
    conn->execute(QStringLiteral("insert into CONSUMO (ID, CODIGO, QUARTO, QUANT, VALOR, NOME) "
                                 "values (GEN_ID(CONSUMO,1), '1', '0101', 3, 2.5, 'AGUA')"));
    Query q(*conn);
    // The calculated field is registered before open and computed from its own row's QUANT and
    // VALOR. For the inserted row that is 3 × 2.5 = 7.5.
    q.addCalculatedField(QStringLiteral("TOTAL"), [](const Dataset &d, int row) {
        const auto quant = d.value(row, d.fieldIndex(QStringLiteral("QUANT"))).value<db::Decimal>();
        const auto valor = d.value(row, d.fieldIndex(QStringLiteral("VALOR"))).value<db::Decimal>();
        return QVariant(quant.toDouble() * valor.toDouble());
    });
    q.setSql(QStringLiteral("select * from consumo"));
    q.open();
    EXPECT_DOUBLE_EQ(q.field(QStringLiteral("TOTAL")).asFloat(), 7.5);
}

// Both rows are deleted by another connection after this table loaded them. Posting an edit must
// raise RowGone rather than report success on zero rows, and a remove of the vanished row must
// throw too.
TEST_F(DatasetTest, AWriteThatFindsNoRowIsAnErrorNeverASuccess)
{
    Table t(*conn, QStringLiteral("FORMAPAGA"));
    conn->execute(QStringLiteral("insert into FORMAPAGA (ID, NOME) values (901, 'PIX')"));
    conn->execute(QStringLiteral("insert into FORMAPAGA (ID, NOME) values (902, 'CHEQUE')"));
    t.open();
    auto other = site.connect();
    other->execute(QStringLiteral("delete from FORMAPAGA where ID in (901, 902)"));

    ASSERT_TRUE(t.locate(QStringLiteral("ID"), 901));
    t.setValue(QStringLiteral("NOME"), QStringLiteral("PIX NOVO"));
    try {
        t.post();
        ADD_FAILURE() << "posted";
    } catch (const db::DbError &e) {
        EXPECT_EQ(e.kind(), db::DbError::Kind::RowGone);
    }
    // The edit stays pending after the failed post, so cancel is needed before moving on.
    EXPECT_EQ(t.state(), Table::State::Edit); // the typed value stays to be dealt with
    t.cancel();

    ASSERT_TRUE(t.locate(QStringLiteral("ID"), 902));
    EXPECT_THROW(t.remove(), db::DbError);
    EXPECT_EQ(conn->execute(QStringLiteral("select count(*) from FORMAPAGA where NOME = 'PIX NOVO'")).rows[0][0].toInt(), 0);
}

TEST_F(DatasetTest, ARowWithoutItsKeyIsNeverWrittenByAnUpdateOrDelete)
{
    conn->execute(QStringLiteral("insert into FORMAPAGA (ID, NOME) values (903, 'A')"));
    // An empty key name gives a table with no key. Any update or delete it tried could not single
    // out its row, so both must throw and leave the row as 'A'.
    Table t(*conn, QStringLiteral("FORMAPAGA"), QString()); // a table read without its key
    t.open();
    ASSERT_TRUE(t.locate(QStringLiteral("ID"), 903));
    t.setValue(QStringLiteral("NOME"), QStringLiteral("B"));
    EXPECT_THROW(t.post(), db::DbError);
    t.cancel();
    EXPECT_THROW(t.remove(), db::DbError);
    EXPECT_EQ(conn->execute(QStringLiteral("select count(*) from FORMAPAGA where NOME = 'A'")).rows[0][0].toInt(), 1);
}

TEST_F(DatasetTest, ARoomInsertedThroughATableCanBeEditedAtOnce)
{
    // QUARTOS.ID is filled by a trigger: the new row must know it to be found again.
    Table t(*conn, QStringLiteral("QUARTOS"));
    t.open();
    t.insert();
    t.setValue(QStringLiteral("CODIGO"), QStringLiteral("0999"));
    t.setValue(QStringLiteral("NOME"), QStringLiteral("QUARTO 999"));
    t.post();
    // After the post, the trigger-filled ID is in the row. The second post can then find the row
    // by key and update the same room instead of failing.
    EXPECT_FALSE(t.field(QStringLiteral("ID")).isNull());
    t.setValue(QStringLiteral("NOME"), QStringLiteral("SUITE 999"));
    t.post();
    const auto rs = conn->execute(QStringLiteral("select NOME from QUARTOS where CODIGO = '0999'"));
    ASSERT_EQ(rs.rows.size(), 1);
    EXPECT_EQ(rs.rows[0][0].toString(), QStringLiteral("SUITE 999"));
}

TEST_F(DatasetTest, TextThatIsNotANumberIsRefusedByANumberColumn)
{
    Table t(*conn, QStringLiteral("FORMAPAGA"));
    t.open();
    // "abc" and "12x" are not numbers, and "99999999999" is too large for the column. Each post
    // must throw, and the cancel clears the failed insert before the next try.
    for (const char *text : {"abc", "12x", "99999999999"}) {
        SCOPED_TRACE(text);
        t.insert();
        t.setValue(QStringLiteral("ID"), QString::fromLatin1(text));
        t.setValue(QStringLiteral("NOME"), QStringLiteral("X"));
        EXPECT_THROW(t.post(), db::DbError);
        t.cancel();
    }
    EXPECT_EQ(conn->execute(QStringLiteral("select count(*) from FORMAPAGA where NOME = 'X'")).rows[0][0].toInt(), 0);
}
