/*
 * Keeps one table's rows in memory through Query and writes single-row changes back with generated
 * SQL. Open moves the state from Inactive to Browse. Insert, edit or setValue move it to Insert or
 * Edit, and post or cancel bring it back to Browse; close returns it to Inactive. m_changed
 * records which columns a post writes. m_original keeps the stored row of an edit, so the update
 * finds the row by its old key and cancel can restore it. Each update and delete must report
 * exactly one affected row through expectOneRow.
 */
#include "Table.h"

#include <QSet>

namespace ds {

namespace {
QString quotedName(const QString &name)
{
    // Column and table names come from the database's own description, never from input.
    return name.toUpper();
}
} // namespace

Table::Table(db::Connection &connection, const QString &tableName, const QString &keyField, QObject *parent)
    : Query(connection, parent), m_table(tableName.toUpper()), m_key(keyField.toUpper())
{
}

// Both checks are needed: an empty key and a key name that the opened result does not contain both
// stop the write before any SQL is built.
QString Table::keyNameOrThrow() const
{
    if (m_key.isEmpty() || fieldIndex(m_key) < 0)
        throw db::DbError(QStringLiteral("A tabela %1 não tem a chave %2: nada foi gravado.").arg(m_table, m_key));
    return m_key;
}

db::BoundValue Table::keyValueOrThrow(const QVariant &value) const
{
    // Without a key an update or delete would touch every row of the table.
    const db::BoundValue bound = boundForColumn(column(fieldIndex(keyNameOrThrow())), value);
    // boundForColumn already turns empty text into null. The trimmed check also refuses a key of
    // only spaces, which would otherwise match no row or the wrong row.
    if (bound.isNull() || (bound.type == db::ParamType::String && bound.value.toString().trimmed().isEmpty()))
        throw db::DbError(QStringLiteral("O registro de %1 não tem %2: nada foi gravado.").arg(m_table, m_key));
    return bound;
}

void Table::expectOneRow(const db::ResultSet &rs) const
{
    // rowsAffected is -1 when the server reported no count, 0 when another user deleted the row,
    // and above 1 when the key is not unique. Every one of these is reported as RowGone.
    if (rs.rowsAffected == 1)
        return;
    db::DbError e(QStringLiteral("%1 registros de %2 atingidos, 1 esperado.").arg(rs.rowsAffected).arg(m_table));
    e.setKind(db::DbError::Kind::RowGone);
    throw e;
}

void Table::setState(State s)
{
    if (s == m_state)
        return;
    m_state = s;
    emit stateChanged(s);
}

void Table::open()
{
    // Example: table "client" with key "id" gives "select * from CLIENT order by ID". With an
    // empty key, no order clause is added.
    setSql(QStringLiteral("select * from %1%2")
               .arg(m_table, m_key.isEmpty() ? QString() : QStringLiteral(" order by ") + m_key));
    Query::open();
    m_changed.clear();
    setState(State::Browse);
}

void Table::close()
{
    Query::close();
    m_changed.clear();
    m_original.clear();
    setState(State::Inactive);
}

void Table::insert()
{
    // A pending insert or edit is dropped, not posted, before the blank row is added.
    if (m_state == State::Insert || m_state == State::Edit)
        cancel();
    QList<QVariant> blank;
    for (int i = 0; i < fieldCount(); ++i)
        blank << QVariant();
    rows().append(blank);
    const int row = recordCount() - 1;
    m_changed.clear();
    emit rowInserted(row);
    setState(State::Insert);
    setCurrent(row);
}

void Table::edit()
{
    // With no rows, currentRow is -1 and the call does nothing, so the state stays Browse.
    if (m_state != State::Browse || currentRow() < 0)
        return;
    m_original = rowValues(currentRow());
    m_changed.clear();
    setState(State::Edit);
}

void Table::setValue(const QString &fieldName, const QVariant &value)
{
    const int col = fieldIndex(fieldName);
    if (col < 0)
        throw db::DbError(QStringLiteral("Campo %1 não encontrado").arg(fieldName));
    // Browse enters Edit automatically. If edit could not start (no current row), the state stays
    // Browse and the next check throws.
    if (m_state == State::Browse)
        edit();
    if (m_state != State::Insert && m_state != State::Edit)
        throw db::DbError(QStringLiteral("A tabela %1 não está em edição").arg(m_table));
    rowValues(currentRow())[col] = value;
    m_changed.insert(col);
    emit rowChanged(currentRow());
}

void Table::post()
{
    if (m_state != State::Insert && m_state != State::Edit)
        return;
    const int row = currentRow();
    const QList<QVariant> &values = rowValues(row);
    QStringList names, placeholders;
    db::Params params;
    // The columns are sorted so that the same set of changed columns always produces the same SQL
    // text. This lets the connection reuse its prepared statement, because its cache is keyed by
    // the exact text.
    QList<int> cols(m_changed.begin(), m_changed.end());
    std::sort(cols.begin(), cols.end());
    for (int c : cols) {
        const db::Column &col = column(c);
        if (col.relation.isEmpty())
            continue; // computed or calculated
        // Placeholders are named after the column index: column 3 becomes :P3.
        const QString p = QStringLiteral("P%1").arg(c);
        names << quotedName(col.field);
        placeholders << u':' + p;
        params.insert(p, boundForColumn(col, values[c]));
    }
    const int k = fieldIndex(m_key);
    QString sql;
    if (m_state == State::Insert) {
        // An insert must name at least one stored column. An edit with nothing changed just
        // returns to Browse without running a statement.
        if (names.isEmpty())
            throw db::DbError(QStringLiteral("Nada a gravar em %1").arg(m_table));
        sql = QStringLiteral("insert into %1 (%2) values (%3)").arg(m_table, names.join(u','), placeholders.join(u','));
        // A key a trigger fills is read back, so the new row can be edited at once.
        if (k >= 0)
            sql += QStringLiteral(" returning ") + m_key;
    } else {
        if (names.isEmpty()) {
            setState(State::Browse);
            return;
        }
        QStringList sets;
        for (int i = 0; i < names.size(); ++i)
            sets << names[i] + QStringLiteral(" = ") + placeholders[i];
        sql = QStringLiteral("update %1 set %2").arg(m_table, sets.join(QStringLiteral(", ")));
        sql += QStringLiteral(" where %1 = :OLD_KEY").arg(keyNameOrThrow());
        // The old key from m_original is used, so an edit that changes the key column still
        // updates the row that was read.
        params.insert(QStringLiteral("OLD_KEY"), keyValueOrThrow(m_original.value(k)));
    }
    // If execute or expectOneRow throws, the state, m_changed and m_original are left as they are,
    // so the caller can fix the row and post again, or cancel.
    const db::ResultSet rs = connection().execute(sql, params);
    if (m_state == State::Insert) {
        if (k >= 0 && !rs.rows.isEmpty())
            rowValues(row)[k] = rs.rows.first().value(0);
    } else {
        expectOneRow(rs);
    }
    m_changed.clear();
    m_original.clear();
    setState(State::Browse);
    emit rowChanged(row);
}

void Table::cancel()
{
    const int row = currentRow();
    // Cancelling an insert removes its blank row and moves one row up. Example: inserting into a
    // 2-row table makes row 2 current; cancel leaves row 1 current. In an empty table, the current
    // row becomes -1.
    if (m_state == State::Insert && row >= 0) {
        rows().removeAt(row);
        emit rowRemoved(row);
        setCurrent(row - 1);
    } else if (m_state == State::Edit && row >= 0) {
        rowValues(row) = m_original;
        emit rowChanged(row);
    }
    m_changed.clear();
    m_original.clear();
    if (m_state != State::Inactive)
        setState(State::Browse);
}

void Table::remove()
{
    if (m_state == State::Insert || m_state == State::Edit)
        cancel();
    const int row = currentRow();
    if (row < 0)
        return;
    const QString key = keyNameOrThrow();
    db::Params params;
    params.insert(QStringLiteral("KEY"), keyValueOrThrow(value(row, fieldIndex(key))));
    expectOneRow(connection().execute(QStringLiteral("delete from %1 where %2 = :KEY").arg(m_table, key), params));
    rows().removeAt(row);
    emit rowRemoved(row);
    // The cursor stays at the same index, or moves to the new last row. Example: removing row 2 of
    // 3 rows leaves row 1 current; removing the only row leaves -1.
    setCurrent(std::min(row, recordCount() - 1));
}

} // namespace ds
