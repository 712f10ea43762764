#pragma once

#include "DbError.h"
#include "Value.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

namespace db {

// Column of a result, as Firebird describes it.
struct Column
{
    QString name;     // alias, upper case as Firebird gives it
    QString relation; // table it comes from, empty for expressions
    QString field;    // column of that table
    int sqlType = 0;  // Firebird's SQL_* code without the nullable bit
    int scale = 0;    // digits after the point for exact numerics
    int length = 0;   // characters for text, bytes otherwise
};

// What a statement gave back. Rows are read whole: a select's transaction
// ends with the statement, so no open cursor holds the database back.
struct ResultSet
{
    QList<Column> columns;
    QList<QList<QVariant>> rows;
    qint64 rowsAffected = -1; // insert/update/delete only
    int columnIndex(const QString &name) const; // case-insensitive; -1 when absent
};

using Params = QHash<QString, BoundValue>; // keys in upper case

// One attachment to a Firebird database, embedded (a plain path) or through a
// server ("host:path"). Outside an explicit transaction a write runs in a read-committed
// transaction of its own, committed before execute() returns; a select runs in the
// connection's one read-only read-committed transaction, in which each statement sees
// what is committed when it starts. Not thread-safe: one user-interface thread.
class Connection
{
public:
    Connection();
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    void setDatabase(const QString &databaseString);
    QString database() const;
    void setCredentials(const QString &user, const QString &password);
    // Seconds a statement waits for a row locked by another terminal before it fails.
    void setLockTimeout(int seconds);
    int lockTimeout() const;

    void open();            // throws DbError
    void close() noexcept;
    bool isOpen() const;

    // Runs one statement; connects first when the connection is closed. Every
    // parameter of the statement must be in `params` (BoundValue::null() for null).
    // Throws DbError. A connection found lost before anything of the statement ran is
    // opened again and the statement run once more; a loss after that is reported
    // (kind OutcomeUnknown when it fell during the commit of a write). Inside an
    // explicit transaction a loss breaks the transaction: every later statement
    // fails until rollback().
    ResultSet execute(const QString &sql, const Params &params = {});
    // Runs DDL or a PSQL body as written: no ":NAME" is taken for a parameter.
    void executeScript(const QString &sql);

    // Prefer db::Transaction, which cannot be left open by an exception.
    void beginTransaction(); // read committed, read-write, with the lock timeout
    void commit();           // a commit that fails rolls back and throws
    void rollback() noexcept;
    bool inTransaction() const;

    // Told of every statement any connection runs through execute(), before it runs;
    // the benchmarks record an action's statements this way to time them alone. Empty
    // (the default) costs nothing.
    using StatementObserver = std::function<void(Connection &, const QString &sql, const Params &params)>;
    static void setStatementObserver(StatementObserver observer);

    // Creates a new database file (path or host:path) with UTF8 as its character set.
    static void createDatabase(const QString &databaseString, const QString &user,
                               const QString &password, int pageSize = 8192);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Several statements that stand or fall together: begun on construction, committed
// by commit(), rolled back when it is left without commit (an exception, an early
// return). The one way to run a write of more than one statement.
class Transaction
{
public:
    explicit Transaction(Connection &connection) : m_connection(connection) { m_connection.beginTransaction(); }
    ~Transaction()
    {
        if (!m_done)
            m_connection.rollback();
    }
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit()
    {
        m_done = true; // a failed commit has rolled back already
        m_connection.commit();
    }
    void rollback() noexcept
    {
        m_done = true;
        m_connection.rollback();
    }

private:
    Connection &m_connection;
    bool m_done = false;
};

} // namespace db
