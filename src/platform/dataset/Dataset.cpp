/*
 * Holds a query result in memory, walks it with a current-row cursor, and converts values in both
 * directions. Dataset keeps the columns and rows given to setResult, appends a column for each
 * registered calculated field, and tracks m_current with bof and eof flags that first, next, prior
 * and last set. Field is a handle on one column that reads the current row through Dataset::value
 * and converts the QVariant to text, numbers, money or dates. boundForColumn goes the other way:
 * it turns an edited QVariant into a BoundValue for the column's SQL type and throws DbError when
 * text is not a number.
 */
#include "Dataset.h"

#include <ibase.h>

#include <limits>

namespace ds {

QString Field::name() const { return m_dataset->column(m_column).name; }

QVariant Field::value() const
{
    const int row = m_dataset->currentRow();
    // Before any row (current -1) every field reads as a null QVariant, so asString gives empty
    // text and asInteger gives 0.
    return row < 0 ? QVariant() : m_dataset->value(row, m_column);
}

bool Field::isNull() const { return value().isNull(); }

QString Field::asString() const
{
    const QVariant v = value();
    if (v.isNull())
        return {};
    // Decimals and dates get their own text form; a date becomes dd/MM/yyyy instead of the ISO
    // text QVariant would give.
    if (v.userType() == qMetaTypeId<db::Decimal>())
        return v.value<db::Decimal>().toString();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return v.toString();
}

// The value is narrowed from asLargeInt, so anything outside int range is cut by the cast.
int Field::asInteger() const { return static_cast<int>(asLargeInt()); }

qint64 Field::asLargeInt() const
{
    const QVariant v = value();
    if (v.userType() == qMetaTypeId<db::Decimal>())
        return v.value<db::Decimal>().rescaled(0).units();
    // Floats and doubles are truncated toward zero by the cast: 2.9 gives 2 and -2.9 gives -2.
    if (v.typeId() == QMetaType::Float || v.typeId() == QMetaType::Double)
        return static_cast<qint64>(v.toDouble());
    return v.toLongLong();
}

double Field::asFloat() const
{
    const QVariant v = value();
    if (v.userType() == qMetaTypeId<db::Decimal>())
        return v.value<db::Decimal>().toDouble();
    return v.toDouble();
}

db::Decimal Field::asDecimal() const
{
    const QVariant v = value();
    if (v.isNull())
        return {};
    if (v.userType() == qMetaTypeId<db::Decimal>())
        return v.value<db::Decimal>();
    // Floats keep 7 significant digits and doubles keep 15 when they become decimals.
    if (v.typeId() == QMetaType::Float)
        return db::Decimal::fromSignificant(v.toFloat(), 7);
    if (v.typeId() == QMetaType::Double)
        return db::Decimal::fromSignificant(v.toDouble(), 15);
    // Text that does not parse gives a default Decimal, not an error.
    if (v.typeId() == QMetaType::QString)
        return db::Decimal::parse(v.toString()).value_or(db::Decimal());
    // Any other kind, booleans and integers among them, goes through toLongLong.
    return db::Decimal::fromInt(v.toLongLong());
}

db::Decimal Field::asMoney() const
{
    const QVariant v = value();
    // A FLOAT holds 150.1 as 150.100006: the cent is what was stored.
    if (v.typeId() == QMetaType::Float || v.typeId() == QMetaType::Double)
        return db::Decimal::fromDouble(v.toDouble(), 2);
    // Non-float kinds go through asDecimal and are rescaled to 2 places.
    return asDecimal().rescaled(2);
}

QDate Field::asDate() const
{
    const QVariant v = value();
    // A timestamp gives only its date part here, just as asTime gives only its time part.
    return v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
}

QTime Field::asTime() const
{
    const QVariant v = value();
    return v.typeId() == QMetaType::QDateTime ? v.toDateTime().time() : v.toTime();
}

QDateTime Field::asDateTime() const
{
    const QVariant v = value();
    // A pure date becomes midnight of that day.
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    return v.toDateTime();
}

Dataset::Dataset(db::Connection &connection, QObject *parent) : QObject(parent), m_connection(connection) {}

void Dataset::close()
{
    // Closing a dataset that is already closed and empty does nothing and emits nothing, so views
    // are not reset twice.
    if (!m_open && m_rows.isEmpty())
        return;
    m_open = false;
    m_rows.clear();
    m_columns.clear();
    m_current = -1;
    // Both flags are set, so a loop that tests eof stops at once after a close.
    m_eof = m_bof = true;
    emit reset();
}

void Dataset::setResult(db::ResultSet result)
{
    m_columns = std::move(result.columns);
    m_rows = std::move(result.rows);
    // Each calculated field gets an uppercased column name and a null placeholder in every row;
    // value() computes the real content when it is asked for. A field added after this call has no
    // column until the next setResult.
    for (const Calculated &c : std::as_const(m_calculated)) {
        db::Column col;
        col.name = c.name.toUpper();
        m_columns << col;
        for (auto &row : m_rows)
            row << QVariant();
    }
    m_open = true;
    // An empty result gives current -1 with eof true. Otherwise the cursor is on row 0 with bof
    // true, so a loop of first, !eof, next visits each row once.
    m_current = m_rows.isEmpty() ? -1 : 0;
    m_bof = true;
    m_eof = m_rows.isEmpty();
    emit reset();
    emit currentChanged(m_current);
}

void Dataset::setCurrent(int row)
{
    if (m_rows.isEmpty()) {
        m_current = -1;
        m_eof = m_bof = true;
    } else {
        // The row is clamped to the valid range, so moveTo(99) on 5 rows lands on row 4. Both
        // flags are cleared here, and first and last set theirs again afterwards.
        m_current = std::clamp(row, 0, static_cast<int>(m_rows.size()) - 1);
        m_bof = false;
        m_eof = false;
    }
    emit currentChanged(m_current);
}

void Dataset::first()
{
    setCurrent(0);
    m_bof = true;
}

void Dataset::next()
{
    // Past the last row, next only sets eof and stays on that row, so the current row never goes
    // out of range.
    if (m_current + 1 >= m_rows.size()) {
        m_eof = true;
        return;
    }
    setCurrent(m_current + 1);
}

void Dataset::prior()
{
    // Before row 0, prior only sets bof and stays where it is.
    if (m_current <= 0) {
        m_bof = true;
        return;
    }
    setCurrent(m_current - 1);
}

void Dataset::last()
{
    setCurrent(static_cast<int>(m_rows.size()) - 1);
    // eof is true while the last row is current, so a loop started here ends after one step.
    m_eof = true;
}

void Dataset::moveTo(int row) { setCurrent(row); }

bool Dataset::locate(const QString &fieldName, const QVariant &value)
{
    const int col = fieldIndex(fieldName);
    if (col < 0)
        return false;
    for (int r = 0; r < m_rows.size(); ++r) {
        const QVariant v = this->value(r, col);
        // When either side is text, both are compared as text without case, so 'abc' matches 'ABC'
        // and the number 5 matches the text '5'; otherwise QVariant equality is used. The first
        // match becomes current, and no match leaves the cursor where it was.
        const bool same = (v.typeId() == QMetaType::QString || value.typeId() == QMetaType::QString)
                              ? v.toString().compare(value.toString(), Qt::CaseInsensitive) == 0
                              : v == value;
        if (same) {
            setCurrent(r);
            return true;
        }
    }
    return false;
}

QStringList Dataset::fieldNames() const
{
    QStringList out;
    for (const db::Column &c : m_columns)
        out << c.name;
    return out;
}

int Dataset::fieldIndex(const QString &name) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

Field Dataset::field(const QString &name) const
{
    const int i = fieldIndex(name);
    // An unknown name throws DbError instead of giving an invalid field; the lookup ignores case.
    if (i < 0)
        throw db::DbError(QStringLiteral("Campo %1 não encontrado").arg(name));
    return Field(this, i);
}

QVariant Dataset::value(int row, int column) const
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_columns.size())
        return {};
    // Calculated columns sit after the result's own columns. With 5 columns of which 2 are
    // calculated, columns 3 and 4 give calcIndex 0 and 1 and call their function for the row,
    // while column 2 gives -1 and reads the stored value.
    const int calcIndex = column - (static_cast<int>(m_columns.size()) - static_cast<int>(m_calculated.size()));
    if (calcIndex >= 0)
        return m_calculated[calcIndex].calculation(*this, row);
    return m_rows[row][column];
}

void Dataset::addCalculatedField(const QString &name, Calculation calculation)
{
    m_calculated << Calculated{name, std::move(calculation)};
}

namespace {
// Text that is not a number never becomes 0 in a number column.
[[noreturn]] void notANumber(const db::Column &column, const QVariant &value)
{
    db::DbError e(QStringLiteral("O valor \"%1\" não é um número válido para o campo %2.")
                      .arg(value.toString(), column.field.isEmpty() ? column.name : column.field));
    e.setKind(db::DbError::Kind::ValueDoesNotFit);
    throw e;
}
} // namespace

db::BoundValue boundForColumn(const db::Column &column, const QVariant &value)
{
    using db::BoundValue;
    // A null value binds as SQL NULL, and so does blank text for any column that is not CHAR or
    // VARCHAR; text columns keep their blanks.
    if (value.isNull() || (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty()
                           && column.sqlType != SQL_VARYING && column.sqlType != SQL_TEXT))
        return BoundValue::null();
    // Makes a Decimal from a Decimal, a float or a double, or by parsing text; an empty optional
    // means the value is not a number.
    auto decimalOf = [&](const QVariant &v) -> std::optional<db::Decimal> {
        if (v.userType() == qMetaTypeId<db::Decimal>())
            return v.value<db::Decimal>();
        if (v.typeId() == QMetaType::Float)
            return db::Decimal::fromSignificant(v.toFloat(), 7);
        if (v.typeId() == QMetaType::Double)
            return db::Decimal::fromSignificant(v.toDouble(), 15);
        return db::Decimal::parse(v.toString());
    };
    switch (column.sqlType) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        // With a positive scale the value is bound as a decimal, and anything that is not a number
        // throws.
        if (column.scale > 0) {
            if (const auto d = decimalOf(value))
                return BoundValue::decimal(*d);
            notANumber(column, value);
        }
        // A Decimal going into a plain integer column is rescaled to 0 places.
        if (value.userType() == qMetaTypeId<db::Decimal>())
            return BoundValue::bigInt(value.value<db::Decimal>().rescaled(0).units());
        {
            bool ok = false;
            // Text is trimmed first, so ' 42 ' binds as 42; any failed conversion throws.
            const qlonglong n = value.typeId() == QMetaType::QString ? value.toString().trimmed().toLongLong(&ok)
                                                                      : value.toLongLong(&ok);
            if (!ok)
                notANumber(column, value);
            if (column.sqlType == SQL_INT64)
                return BoundValue::bigInt(n);
            // For SQL_SHORT and SQL_LONG, a value outside the 32-bit range, such as 3000000000,
            // throws.
            if (n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
                notANumber(column, value);
            return BoundValue::integer(static_cast<qint32>(n));
        }
    case SQL_FLOAT:
        if (const auto d = decimalOf(value))
            return BoundValue::floating(static_cast<float>(d->toDouble()));
        // notANumber never returns, so this case does not fall into the next one.
        notANumber(column, value);
    case SQL_DOUBLE:
        if (const auto d = decimalOf(value))
            return BoundValue::dbl(d->toDouble());
        notANumber(column, value);
    case SQL_TYPE_DATE:
        // Date and time columns take the matching part of a timestamp value.
        return BoundValue::date(value.typeId() == QMetaType::QDateTime ? value.toDateTime().date() : value.toDate());
    case SQL_TYPE_TIME:
        return BoundValue::time(value.typeId() == QMetaType::QDateTime ? value.toDateTime().time() : value.toTime());
    case SQL_TIMESTAMP:
        return BoundValue::timestamp(value.toDateTime());
    case SQL_BOOLEAN:
        return BoundValue::boolean(value.toBool());
    default:
        break;
    }
    // Any other column type binds the value as a string, and a Decimal as its text form.
    if (value.userType() == qMetaTypeId<db::Decimal>())
        return BoundValue::string(value.value<db::Decimal>().toString());
    // Let Firebird convert (and refuse) text it cannot take as the column's kind.
    return BoundValue::string(value.toString());
}

} // namespace ds
