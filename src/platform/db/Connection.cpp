/*
 * Talks to a Firebird server through its C API and turns SQL text with named parameters into
 * ResultSets. Connection::execute hands each statement to Impl::run. Run takes a prepared
 * statement from a most-recently-used cache, or prepares one. It picks a transaction: the explicit
 * one, a shared read-only one, or one of the statement's own that it commits. Then it binds the
 * parameters, executes, and reads rows through descriptors backed by QByteArray storage. Failures
 * become DbError. When the connection is lost, execute reattaches and retries once only if nothing
 * could have been written. Inside an explicit transaction, a lost connection instead marks the
 * connection broken until commit or rollback.
 */
#include "Connection.h"

#include "NamedParams.h"

#include <ibase.h>

#include <QByteArray>
#include <QDateTime>
#include <cstring>
#include <list>
#include <vector>

namespace db {

namespace {

// This SQL dialect is passed to every prepare, describe and execute call.
constexpr int kDialect = 3;
// prepare evicts the least recently used statements beyond this count.
constexpr int kStatementCacheSize = 128;
constexpr int kConnectTimeoutSeconds = 10;
constexpr int kCharsetUtf8 = 4;

// Days between Firebird's day zero (1858-11-17) and the Julian day count.
constexpr qint64 kJulianOffset = 2400001;

// If any of these codes appears in a status vector, the DbError is marked as a lost connection.
// That mark drives the reconnect logic in execute, executeScript, beginTransaction and commit.
const ISC_STATUS kLostConnectionCodes[] = {
    isc_network_error, isc_net_read_err,  isc_net_write_err, isc_lost_db_connection,
    isc_conn_lost,     isc_att_shutdown,  isc_shutdown,      isc_bad_db_handle,
};

bool statusHas(const ISC_STATUS *status, ISC_STATUS code)
{
    // A status vector is a list of tag and value pairs. isc_arg_cstring is the exception: it takes
    // three slots (tag, length, pointer). The loop stops one slot short of the end, so reading
    // status[i + 1] stays inside the array.
    for (int i = 0; status[i] != isc_arg_end && i < ISC_STATUS_LENGTH - 1;) {
        const ISC_STATUS arg = status[i];
        if (arg == isc_arg_gds && status[i + 1] == code)
            return true;
        i += arg == isc_arg_cstring ? 3 : 2;
    }
    return false;
}

bool statusFailed(const ISC_STATUS *status)
{
    // Slot 0 holding 1 marks an error vector, and slot 1 holds the primary error code; 0 there
    // means success.
    return status[0] == 1 && status[1] != 0;
}

DbError errorFrom(const ISC_STATUS *status, const QString &context = {})
{
    QStringList lines;
    char buf[1024];
    const ISC_STATUS *pv = status;
    // fb_interpret moves pv forward one message at a time and returns 0 when no messages are left,
    // so every message becomes one line.
    while (fb_interpret(buf, sizeof buf, &pv) > 0)
        lines << QString::fromUtf8(buf);
    // The SQLSTATE has five characters plus a terminator, which is why the buffer has six bytes
    // and only five are copied.
    char state[6] = {};
    fb_sqlstate(state, status);
    bool lost = false;
    for (ISC_STATUS code : kLostConnectionCodes)
        lost = lost || statusHas(status, code);
    QList<long> codes;
    int osError = 0;
    // This collects every gds code in order and keeps only the first OS error number.
    for (int i = 0; status[i] != isc_arg_end && i < ISC_STATUS_LENGTH - 1;) {
        const ISC_STATUS arg = status[i];
        if (arg == isc_arg_gds)
            codes << static_cast<long>(status[i + 1]);
        else if (arg == isc_arg_unix && osError == 0)
            osError = static_cast<int>(status[i + 1]);
        i += arg == isc_arg_cstring ? 3 : 2;
    }
    QString message = lines.join(u'\n');
    if (!context.isEmpty())
        message = context + u'\n' + message;
    DbError e(message, static_cast<long>(status[1]), static_cast<int>(isc_sqlcode(status)),
              QString::fromLatin1(state, 5), lost);
    e.setCodes(codes, osError);
    return e;
}

void check(const ISC_STATUS *status, const QString &context = {})
{
    if (statusFailed(status))
        throw errorFrom(status, context);
}

struct Sqlda
{
    // The descriptor is allocated with calloc for n slots and freed with free. Copying is disabled
    // so that two owners never free the same block.
    XSQLDA *p = nullptr;
    explicit Sqlda(int n = 1) { alloc(n); }
    ~Sqlda() { std::free(p); }
    Sqlda(const Sqlda &) = delete;
    Sqlda &operator=(const Sqlda &) = delete;
    void alloc(int n)
    {
        std::free(p);
        // At least one slot is always allocated, because prepare and describe_bind need a
        // descriptor to report how many slots they really need.
        n = std::max(n, 1);
        p = static_cast<XSQLDA *>(std::calloc(1, XSQLDA_LENGTH(n)));
        p->version = SQLDA_VERSION1;
        p->sqln = static_cast<ISC_SHORT>(n);
    }
};

// The parameter is written as a tag, a length byte of 4, and the value in little-endian order.
// Example: the connect timeout 10 becomes tag, 4, 10, 0, 0, 0.
void appendInt(std::string &buf, int tag, ISC_LONG value)
{
    buf += static_cast<char>(tag);
    buf += static_cast<char>(4);
    for (int i = 0; i < 4; ++i)
        buf += static_cast<char>((value >> (8 * i)) & 0xFF);
}

void appendString(std::string &buf, int tag, const QByteArray &value)
{
    buf += static_cast<char>(tag);
    // The length is a single byte, so anything beyond 255 bytes is cut off.
    buf += static_cast<char>(std::min<qsizetype>(value.size(), 255));
    buf.append(value.constData(), std::min<qsizetype>(value.size(), 255));
}

// Both kinds of transaction read committed data with rec_version. A read-only transaction fails at
// once on a lock conflict. A write transaction waits up to the lock timeout, which is raised to at
// least 1 second, so a setting of 0 or a negative value waits 1 second.
std::string transactionParams(bool readOnly, int lockTimeout)
{
    std::string tpb;
    tpb += static_cast<char>(isc_tpb_version3);
    tpb += static_cast<char>(readOnly ? isc_tpb_read : isc_tpb_write);
    tpb += static_cast<char>(isc_tpb_read_committed);
    tpb += static_cast<char>(isc_tpb_rec_version);
    if (readOnly) {
        tpb += static_cast<char>(isc_tpb_nowait);
    } else {
        tpb += static_cast<char>(isc_tpb_wait);
        appendInt(tpb, isc_tpb_lock_timeout, std::max(1, lockTimeout));
    }
    return tpb;
}

QString fromFb(const char *data, int len)
{
    return QString::fromUtf8(data, len);
}

ISC_DATE toIscDate(const QDate &d)
{
    return static_cast<ISC_DATE>(d.toJulianDay() - kJulianOffset);
}

QDate fromIscDate(ISC_DATE d)
{
    return QDate::fromJulianDay(static_cast<qint64>(d) + kJulianOffset);
}

ISC_TIME toIscTime(const QTime &t)
{
    // Example: 00:00:01.500 is 1500 ms, which gives 15000 tenths of a millisecond.
    return static_cast<ISC_TIME>(t.msecsSinceStartOfDay()) * 10;
}

QTime fromIscTime(ISC_TIME t)
{
    // Firebird keeps tenths of milliseconds; Qt keeps milliseconds.
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(t / 10));
}

} // namespace

int ResultSet::columnIndex(const QString &name) const
{
    // The first case-insensitive match wins, and -1 is returned when no column matches.
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

struct Prepared
{
    // key is the exact SQL text the caller passed. parsed holds the text sent to the server and
    // the parameter name of each placeholder slot. The in and out descriptors are reused on every
    // run of the statement.
    QString key;
    isc_stmt_handle handle = 0;
    ParsedStatement parsed;
    Sqlda in;
    Sqlda out;
    int type = 0;
    QList<Column> columns;
};

struct Connection::Impl
{
    QString database;
    QString user = QStringLiteral("SYSDBA");
    QString password;
    int lockTimeout = 10;
    isc_db_handle db = 0;
    // This is nonzero between beginTransaction and commit or rollback. While it is set, every
    // statement runs in it and nothing is committed automatically.
    isc_tr_handle explicitTr = 0;
    // Reads outside an explicit transaction share one read-only read-committed transaction:
    // each statement still sees what is committed when it starts, and Firebird counts such
    // a transaction as committed from its start, so it holds no garbage back. A transaction
    // of each read cost a synchronous header-page write, about as much as a small read.
    isc_tr_handle readTr = 0;
    bool broken = false; // the explicit transaction died with its connection
    std::list<Prepared> cache; // most recently used first

    ~Impl() { dropAttachment(); }

    // The connection is described to the server with the UTF8 character set, which matches fromFb
    // and the UTF8 binding of text parameters. db is set only after attaching succeeds, so a
    // failed attach leaves the connection closed.
    void attach()
    {
        std::string dpb;
        dpb += static_cast<char>(isc_dpb_version1);
        appendString(dpb, isc_dpb_user_name, user.toUtf8());
        appendString(dpb, isc_dpb_password, password.toUtf8());
        appendString(dpb, isc_dpb_lc_ctype, QByteArrayLiteral("UTF8"));
        appendInt(dpb, isc_dpb_connect_timeout, kConnectTimeoutSeconds);
        ISC_STATUS_ARRAY st;
        const QByteArray path = database.toUtf8();
        isc_db_handle h = 0;
        isc_attach_database(st, 0, path.constData(), &h, static_cast<short>(dpb.size()), dpb.data());
        if (statusFailed(st))
            throw errorFrom(st);
        db = h;
    }

    void freeStatement(Prepared &p) noexcept
    {
        // DSQL_drop releases the server handle. Setting it to 0 makes a second call do nothing, so
        // clearCache and eviction can both run on the same entry.
        if (p.handle) {
            ISC_STATUS_ARRAY st;
            isc_dsql_free_statement(st, &p.handle, DSQL_drop);
            p.handle = 0;
        }
    }

    void clearCache() noexcept
    {
        for (Prepared &p : cache)
            freeStatement(p);
        cache.clear();
    }

    isc_tr_handle readTransaction()
    {
        // The read transaction is started only when first needed, and then reused until
        // endReadTransaction or dropAttachment.
        if (!readTr)
            readTr = startTransaction(true);
        return readTr;
    }

    void endReadTransaction() noexcept
    {
        if (readTr) {
            ISC_STATUS_ARRAY st;
            // The handle is reset to 0 whether the commit succeeds or it has to fall back to
            // rollback. The next read then starts a fresh transaction.
            isc_commit_transaction(st, &readTr);
            if (statusFailed(st))
                rollbackQuietly(readTr);
            readTr = 0;
        }
    }

    // Forgets the attachment without asking a server that may be gone.
    void dropAttachment() noexcept
    {
        ISC_STATUS_ARRAY st;
        // Statements are freed first, then the transactions, and the detach comes last. Every
        // status is ignored, so this never throws. The broken flag is left as it is.
        clearCache();
        rollbackQuietly(readTr);
        if (explicitTr) {
            isc_rollback_transaction(st, &explicitTr);
            explicitTr = 0;
        }
        if (db) {
            isc_detach_database(st, &db);
            db = 0;
        }
    }

    isc_tr_handle startTransaction(bool readOnly)
    {
        const std::string tpb = transactionParams(readOnly, lockTimeout);
        ISC_STATUS_ARRAY st;
        isc_tr_handle tr = 0;
        isc_start_transaction(st, &tr, 1, &db, static_cast<unsigned short>(tpb.size()), tpb.data());
        // check throws a DbError on failure, so callers never get a zero handle back.
        check(st);
        return tr;
    }

    static void rollbackQuietly(isc_tr_handle &tr) noexcept
    {
        if (tr) {
            ISC_STATUS_ARRAY st;
            // The status is ignored, and the caller's handle is reset to 0 through the reference.
            isc_rollback_transaction(st, &tr);
            tr = 0;
        }
    }

    // The cached statement for this text, moved to the front; nullptr when not prepared yet.
    Prepared *cached(const QString &sql)
    {
        // The search is linear. splice moves the found node to the front without copying it, so
        // the returned pointer stays valid until the entry is evicted.
        for (auto it = cache.begin(); it != cache.end(); ++it) {
            if (it->key == sql) {
                cache.splice(cache.begin(), cache, it);
                return &cache.front();
            }
        }
        return nullptr;
    }

    Prepared &prepare(const QString &sql, isc_tr_handle tr)
    {
        // The entry is pushed to the front before any server work, so a failure at any step only
        // needs pop_front to undo it.
        cache.emplace_front();
        Prepared &p = cache.front();
        p.key = sql;
        try {
            p.parsed = parseNamedParams(sql);
            ISC_STATUS_ARRAY st;
            isc_dsql_allocate_statement(st, &db, &p.handle);
            check(st);
            const QByteArray text = p.parsed.sql.toUtf8();
            isc_dsql_prepare(st, &tr, &p.handle, 0, text.constData(), kDialect, p.out.p);
            check(st);
            // The first prepare fills a one-slot output descriptor. Example: a select of 5 columns
            // reports sqld 5, which exceeds sqln 1, so five slots are allocated and the statement
            // is described again.
            if (p.out.p->sqld > p.out.p->sqln) {
                p.out.alloc(p.out.p->sqld);
                isc_dsql_describe(st, &p.handle, kDialect, p.out.p);
                check(st);
            }
            isc_dsql_describe_bind(st, &p.handle, kDialect, p.in.p);
            check(st);
            // The parameter descriptor grows the same way when there are more parameters than
            // slots.
            if (p.in.p->sqld > p.in.p->sqln) {
                p.in.alloc(p.in.p->sqld);
                isc_dsql_describe_bind(st, &p.handle, kDialect, p.in.p);
                check(st);
            }
            p.type = statementType(p.handle);
            describeColumns(p);
        } catch (...) {
            freeStatement(p);
            cache.pop_front();
            throw;
        }
        // Eviction runs only after a successful prepare and takes from the back, so the statement
        // just prepared at the front is never evicted.
        while (static_cast<int>(cache.size()) > kStatementCacheSize) {
            freeStatement(cache.back());
            cache.pop_back();
        }
        return p;
    }

    static int statementType(isc_stmt_handle &h)
    {
        ISC_STATUS_ARRAY st;
        const char items[] = {isc_info_sql_stmt_type};
        char buf[16] = {};
        isc_dsql_sql_info(st, &h, sizeof items, items, sizeof buf, buf);
        check(st);
        // The reply is the item byte, a two-byte little-endian length, and then the value. 0 is
        // returned when the item is missing.
        if (buf[0] != isc_info_sql_stmt_type)
            return 0;
        const short len = static_cast<short>(isc_vax_integer(buf + 1, 2));
        return static_cast<int>(isc_vax_integer(buf + 3, len));
    }

    static void describeColumns(Prepared &p)
    {
        p.columns.clear();
        for (int i = 0; i < p.out.p->sqld; ++i) {
            const XSQLVAR &v = p.out.p->sqlvar[i];
            Column c;
            // The alias is preferred as the column name. field always keeps the real column name,
            // and Table::post uses it for the SQL.
            c.name = QString::fromUtf8(v.aliasname, v.aliasname_length);
            if (c.name.isEmpty())
                c.name = QString::fromUtf8(v.sqlname, v.sqlname_length);
            // relation is empty for expressions, and Table::post relies on that to skip columns it
            // cannot write.
            c.relation = QString::fromUtf8(v.relname, v.relname_length);
            c.field = QString::fromUtf8(v.sqlname, v.sqlname_length);
            // The low bit of sqltype only marks the column as nullable, so it is cleared. The
            // scale is negated so that it counts digits after the point.
            c.sqlType = v.sqltype & ~1;
            c.scale = -v.sqlscale;
            c.length = v.sqllen;
            if ((c.sqlType == SQL_VARYING || c.sqlType == SQL_TEXT) && (v.sqlsubtype & 0xFF) == kCharsetUtf8)
                c.length = v.sqllen / 4;
            p.columns << c;
        }
    }

    static qint64 rowsAffected(isc_stmt_handle &h, int type)
    {
        ISC_STATUS_ARRAY st;
        const char items[] = {isc_info_sql_records};
        char buf[64] = {};
        isc_dsql_sql_info(st, &h, sizeof items, items, sizeof buf, buf);
        // -1 means the count is unknown, and Table::expectOneRow treats it as not exactly one row.
        if (statusFailed(st) || buf[0] != isc_info_sql_records)
            return -1;
        // Skipping 3 bytes passes the outer item and its length. Each sub-item is an item byte, a
        // two-byte length and the value, repeated until isc_info_end.
        const char *q = buf + 3;
        qint64 total = 0;
        while (*q != isc_info_end) {
            const char item = *q++;
            const short len = static_cast<short>(isc_vax_integer(q, 2));
            q += 2;
            const ISC_LONG n = isc_vax_integer(q, len);
            q += len;
            // Only the count that matches the statement's own type is added up.
            if ((type == isc_info_sql_stmt_insert && item == isc_info_req_insert_count)
                || (type == isc_info_sql_stmt_update && item == isc_info_req_update_count)
                || (type == isc_info_sql_stmt_delete && item == isc_info_req_delete_count))
                total += n;
        }
        return total;
    }

    // Fills the input descriptor from the bound values. `storage` owns the bytes.
    static void bind(Prepared &p, const Params &params, std::vector<QByteArray> &storage)
    {
        XSQLDA *in = p.in.p;
        // There are two buffers per parameter: data and a null indicator. The descriptor points
        // into them, so the storage must live until execute returns, and run keeps it in scope for
        // that.
        storage.assign(static_cast<size_t>(in->sqld) * 2, QByteArray());
        // Types as described by the server, kept so a null keeps a sensible type.
        for (int i = 0; i < in->sqld; ++i) {
            XSQLVAR &v = in->sqlvar[i];
            // positions[i] is the parameter name of the i-th placeholder slot. The value is looked
            // up by that name.
            const QString name = i < p.parsed.positions.size() ? p.parsed.positions[i] : QString();
            // A forgotten parameter would silently write or match NULL: the caller binds
            // null explicitly where it means null.
            const auto found = params.constFind(name);
            if (found == params.constEnd())
                throw DbError(QStringLiteral("O parâmetro :%1 da instrução não recebeu valor.").arg(name));
            const BoundValue value = *found;
            QByteArray &data = storage[2 * i];
            QByteArray &ind = storage[2 * i + 1];
            // An indicator of 0 means not null. Only the Null case sets it to -1.
            ind = QByteArray(sizeof(short), 0);
            v.sqlind = reinterpret_cast<short *>(ind.data());
            // The value's own type replaces the type the server described, and the nullable bit
            // stays set so the server reads the indicator. The bytes are copied into storage so
            // they outlive the local variable.
            auto put = [&](int type, int len, int scale, const void *bytes) {
                v.sqltype = static_cast<ISC_SHORT>(type | 1);
                v.sqllen = static_cast<ISC_SHORT>(len);
                v.sqlscale = static_cast<ISC_SHORT>(scale);
                data = QByteArray(static_cast<const char *>(bytes), len);
                v.sqldata = data.data();
            };
            switch (value.type) {
            case ParamType::Null: {
                // A null keeps the described type. Its buffer is sized for that type plus a
                // possible two-byte length header, and only the indicator of -1 matters.
                v.sqltype = static_cast<ISC_SHORT>(v.sqltype | 1);
                data = QByteArray(v.sqllen + 2, 0);
                v.sqldata = data.data();
                *v.sqlind = -1;
                break;
            }
            case ParamType::Integer: {
                const ISC_LONG x = value.value.toInt();
                put(SQL_LONG, sizeof x, 0, &x);
                break;
            }
            case ParamType::BigInt: {
                const ISC_INT64 x = value.value.toLongLong();
                put(SQL_INT64, sizeof x, 0, &x);
                break;
            }
            case ParamType::Float: {
                const float x = value.value.toFloat();
                put(SQL_FLOAT, sizeof x, 0, &x);
                break;
            }
            case ParamType::Double: {
                const double x = value.value.toDouble();
                put(SQL_DOUBLE, sizeof x, 0, &x);
                break;
            }
            case ParamType::Decimal: {
                const Decimal dec = value.value.value<Decimal>();
                const ISC_INT64 x = dec.units();
                // The sign is flipped to match the descriptor's negative scale. This is the
                // inverse of readValue, which builds Decimal(x, -sqlscale).
                put(SQL_INT64, sizeof x, -dec.scale(), &x);
                break;
            }
            case ParamType::Boolean: {
                const char x = value.value.toBool() ? 1 : 0;
                put(SQL_BOOLEAN, 1, 0, &x);
                break;
            }
            case ParamType::Date: {
                const ISC_DATE x = toIscDate(value.value.toDate());
                put(SQL_TYPE_DATE, sizeof x, 0, &x);
                break;
            }
            case ParamType::Time: {
                const ISC_TIME x = toIscTime(value.value.toTime());
                put(SQL_TYPE_TIME, sizeof x, 0, &x);
                break;
            }
            case ParamType::Timestamp: {
                const QDateTime dt = value.value.toDateTime();
                ISC_TIMESTAMP x;
                x.timestamp_date = toIscDate(dt.date());
                x.timestamp_time = toIscTime(dt.time());
                put(SQL_TIMESTAMP, sizeof x, 0, &x);
                break;
            }
            case ParamType::String: {
                const QByteArray utf8 = value.value.toString().toUtf8();
                // Text over this byte count is refused before anything is copied or sent.
                if (utf8.size() > 32765)
                    throw DbError(QStringLiteral("Texto longo demais para o parâmetro %1 (%2 bytes)")
                                      .arg(name)
                                      .arg(utf8.size()));
                // A VARYING value is a two-byte length followed by the bytes. The prefixed buffer
                // replaces the one put stored, and the charset is set so the server reads the
                // bytes as UTF8.
                QByteArray buf(2 + utf8.size(), 0);
                const short len = static_cast<short>(utf8.size());
                std::memcpy(buf.data(), &len, 2);
                std::memcpy(buf.data() + 2, utf8.constData(), utf8.size());
                put(SQL_VARYING, utf8.size(), 0, buf.constData());
                data = buf;
                v.sqldata = data.data();
                v.sqlsubtype = kCharsetUtf8;
                break;
            }
            }
        }
    }

    static void allocateOutput(Prepared &p, std::vector<QByteArray> &storage)
    {
        XSQLDA *out = p.out.p;
        // There are two buffers per column, reused for every fetched row until run returns.
        storage.assign(static_cast<size_t>(out->sqld) * 2, QByteArray());
        for (int i = 0; i < out->sqld; ++i) {
            XSQLVAR &v = out->sqlvar[i];
            const int type = v.sqltype & ~1;
            int len = v.sqllen;
            // VARYING columns need room for their two-byte length in front of the text. The extra
            // 8 bytes and the minimum of 1 keep every buffer non-empty.
            if (type == SQL_VARYING)
                len += 2;
            storage[2 * i] = QByteArray(std::max(len, 1) + 8, 0);
            storage[2 * i + 1] = QByteArray(sizeof(short), 0);
            v.sqldata = storage[2 * i].data();
            v.sqlind = reinterpret_cast<short *>(storage[2 * i + 1].data());
        }
    }

    QVariant readBlob(const XSQLVAR &v, isc_tr_handle &tr)
    {
        ISC_STATUS_ARRAY st;
        isc_blob_handle blob = 0;
        ISC_QUAD id;
        // The column holds only the blob id. The contents are read from the blob with the same
        // transaction the row came from.
        std::memcpy(&id, v.sqldata, sizeof id);
        isc_open_blob2(st, &db, &tr, &blob, &id, 0, nullptr);
        check(st);
        QByteArray bytes;
        char seg[8192];
        for (;;) {
            unsigned short got = 0;
            const ISC_STATUS rc = isc_get_segment(st, &blob, &got, sizeof seg, seg);
            if (rc == isc_segstr_eof)
                break;
            // isc_segment means that segment was only partly read, but its bytes are still valid
            // and are appended. Any other code is an error: the blob is closed and the error from
            // the read is thrown.
            if (rc != 0 && rc != isc_segment) {
                // A partial text would pass for the whole one.
                const DbError e = errorFrom(st);
                ISC_STATUS_ARRAY ignored;
                isc_close_blob(ignored, &blob);
                throw e;
            }
            bytes.append(seg, got);
        }
        isc_close_blob(st, &blob);
        // Subtype 1 is text and is decoded as UTF8. Any other subtype is returned as raw bytes.
        if (v.sqlsubtype == 1)
            return QString::fromUtf8(bytes);
        return bytes;
    }

    QVariant readValue(const XSQLVAR &v, isc_tr_handle &tr)
    {
        // The indicator is checked only when the column is nullable.
        if ((v.sqltype & 1) && *v.sqlind < 0)
            return QVariant();
        const char *d = v.sqldata;
        const int scale = -v.sqlscale;
        switch (v.sqltype & ~1) {
        case SQL_VARYING: {
            short len;
            std::memcpy(&len, d, 2);
            return fromFb(d + 2, len);
        }
        case SQL_TEXT: {
            QString s = fromFb(d, v.sqllen);
            // CHAR(n) in UTF8 is padded to 4n bytes; keep its n characters.
            if ((v.sqlsubtype & 0xFF) == kCharsetUtf8 && s.size() > v.sqllen / 4)
                s.truncate(v.sqllen / 4);
            return s;
        }
        case SQL_SHORT: {
            short x;
            std::memcpy(&x, d, sizeof x);
            // A scaled integer becomes a Decimal. Example: NUMERIC(9,2) holding 12.34 arrives as
            // LONG 1234 with sqlscale -2 and becomes Decimal(1234, 2).
            return scale > 0 ? QVariant::fromValue(Decimal(x, scale)) : QVariant(static_cast<int>(x));
        }
        case SQL_LONG: {
            ISC_LONG x;
            std::memcpy(&x, d, sizeof x);
            return scale > 0 ? QVariant::fromValue(Decimal(x, scale)) : QVariant(static_cast<int>(x));
        }
        case SQL_INT64: {
            ISC_INT64 x;
            std::memcpy(&x, d, sizeof x);
            return scale > 0 ? QVariant::fromValue(Decimal(x, scale)) : QVariant(static_cast<qlonglong>(x));
        }
        case SQL_FLOAT: {
            float x;
            std::memcpy(&x, d, sizeof x);
            return QVariant(x);
        }
        case SQL_DOUBLE:
        case SQL_D_FLOAT: {
            double x;
            std::memcpy(&x, d, sizeof x);
            return QVariant(x);
        }
        case SQL_TYPE_DATE: {
            ISC_DATE x;
            std::memcpy(&x, d, sizeof x);
            return QVariant(fromIscDate(x));
        }
        case SQL_TYPE_TIME: {
            ISC_TIME x;
            std::memcpy(&x, d, sizeof x);
            return QVariant(fromIscTime(x));
        }
        case SQL_TIMESTAMP: {
            ISC_TIMESTAMP x;
            std::memcpy(&x, d, sizeof x);
            return QVariant(QDateTime(fromIscDate(x.timestamp_date), fromIscTime(x.timestamp_time)));
        }
        case SQL_BOOLEAN:
            return QVariant(*d != 0);
        case SQL_BLOB:
            return readBlob(v, tr);
        default:
            return QVariant();
        }
    }

    // How far a statement got, so a lost connection can be told apart: nothing ran yet
    // (safe to run again), the statement ran (not committed, so not done), or the
    // commit was under way (outcome unknown).
    enum class Phase { NotStarted, Running, Committing };
    // execute reads phase and lastWasRead after a failure to decide whether the statement may be
    // run again.
    Phase phase = Phase::NotStarted;
    bool lastWasRead = false;

    ResultSet run(const QString &sql, const Params &params)
    {
        // Both are reset first, so values from the previous statement never decide the retry of
        // this one.
        phase = Phase::NotStarted;
        lastWasRead = false;
        // Preparing needs a transaction: the explicit one, else the shared read one.
        Prepared *p = cached(sql);
        if (!p)
            p = &prepare(sql, explicitTr ? explicitTr : readTransaction());

        // A DDL statement ends the shared read transaction and frees every cached statement except
        // itself, which sits at the front.
        if (p->type == isc_info_sql_stmt_ddl) {
            endReadTransaction();
            // Cached statements may name the table being changed; let them go first.
            while (cache.size() > 1) {
                freeStatement(cache.back());
                cache.pop_back();
            }
        }

        const bool isSelect = p->type == isc_info_sql_stmt_select || p->type == isc_info_sql_stmt_select_for_upd;
        // GEN_ID advances a generator: not a read-only transaction's business.
        const bool readOnly = p->type == isc_info_sql_stmt_select
                              && !p->parsed.sql.contains(QLatin1String("gen_id"), Qt::CaseInsensitive);
        // A write outside an explicit transaction gets one of its own, committed here; so does
        // a read of the monitoring tables, which show one snapshot for a transaction's life.
        const bool shared = readOnly && !p->parsed.sql.contains(QLatin1String("MON$"), Qt::CaseInsensitive);
        const bool own = explicitTr == 0 && !shared;
        lastWasRead = explicitTr == 0 && readOnly;
        // Examples: inside an explicit transaction, every statement uses it. Outside one, a plain
        // select uses the shared readTr. An insert, a select calling GEN_ID, or a read of MON$
        // tables starts its own transaction, which is committed below.
        isc_tr_handle tr = explicitTr ? explicitTr : own ? startTransaction(readOnly) : readTransaction();
        phase = Phase::Running;

        ResultSet rs;
        rs.columns = p->columns;
        std::vector<QByteArray> inStorage, outStorage;
        ISC_STATUS_ARRAY st;
        try {
            bind(*p, params, inStorage);
            allocateOutput(*p, outStorage);
            if (isSelect) {
                isc_dsql_execute(st, &tr, &p->handle, kDialect, p->in.p->sqld ? p->in.p : nullptr);
                check(st);
                for (;;) {
                    const ISC_STATUS rc = isc_dsql_fetch(st, &p->handle, kDialect, p->out.p);
                    // isc_dsql_fetch returns 100 when there are no more rows.
                    if (rc == 100)
                        break;
                    if (rc != 0) {
                        const DbError e = errorFrom(st);
                        // The cursor is closed before throwing, so the cached statement can be
                        // executed again.
                        isc_dsql_free_statement(st, &p->handle, DSQL_close);
                        throw e;
                    }
                    QList<QVariant> row;
                    row.reserve(p->out.p->sqld);
                    for (int i = 0; i < p->out.p->sqld; ++i)
                        row << readValue(p->out.p->sqlvar[i], tr);
                    rs.rows << row;
                }
                isc_dsql_free_statement(st, &p->handle, DSQL_close);
            } else {
                // A non-select with output columns, such as an insert with RETURNING, returns one
                // row through execute2. This is how Table::post reads back a generated key.
                const bool returnsRow = p->out.p->sqld > 0;
                isc_dsql_execute2(st, &tr, &p->handle, kDialect, p->in.p->sqld ? p->in.p : nullptr,
                                  returnsRow ? p->out.p : nullptr);
                check(st);
                if (returnsRow) {
                    QList<QVariant> row;
                    for (int i = 0; i < p->out.p->sqld; ++i)
                        row << readValue(p->out.p->sqlvar[i], tr);
                    rs.rows << row;
                }
                rs.rowsAffected = rowsAffected(p->handle, p->type);
            }
            if (own) {
                // The Committing phase tells execute that a lost connection here leaves the
                // outcome unknown.
                phase = Phase::Committing;
                isc_commit_transaction(st, &tr);
                check(st);
            }
        } catch (DbError &) {
            // Only the statement's own transaction is rolled back. A failure inside the explicit
            // or shared transaction leaves it open.
            if (own)
                rollbackQuietly(tr);
            // After running, whether it succeeded or failed, a DDL statement is dropped from the
            // cache, so it is prepared again each time.
            if (p->type == isc_info_sql_stmt_ddl) {
                freeStatement(cache.front());
                cache.pop_front();
            }
            throw;
        }
        if (p->type == isc_info_sql_stmt_ddl) {
            freeStatement(cache.front());
            cache.pop_front();
        }
        return rs;
    }
};

Connection::Connection() : d(std::make_unique<Impl>()) {}
Connection::~Connection() = default;

void Connection::setDatabase(const QString &databaseString)
{
    // A different database string closes the current attachment. The next open or execute attaches
    // to the new database.
    if (databaseString != d->database)
        close();
    d->database = databaseString;
}

QString Connection::database() const { return d->database; }

void Connection::setCredentials(const QString &user, const QString &password)
{
    d->user = user;
    d->password = password;
}

void Connection::setLockTimeout(int seconds) { d->lockTimeout = seconds; }
int Connection::lockTimeout() const { return d->lockTimeout; }

void Connection::open()
{
    // The call does nothing when the connection is already attached.
    if (d->db)
        return;
    d->attach();
}

void Connection::close() noexcept { d->dropAttachment(); }

bool Connection::isOpen() const { return d->db != 0; }

namespace {
DbError brokenTransaction()
{
    DbError e(QStringLiteral("A conexão caiu no meio de uma transação; nada dela foi gravado."), 0, 0, {}, true);
    return e;
}
} // namespace

namespace {
Connection::StatementObserver &statementObserver()
{
    // This is a single static, shared by every Connection. It sees each statement before it runs,
    // including ones that then fail because the connection is broken.
    static Connection::StatementObserver observer;
    return observer;
}
} // namespace

void Connection::setStatementObserver(StatementObserver observer) { statementObserver() = std::move(observer); }

ResultSet Connection::execute(const QString &sql, const Params &params)
{
    if (const StatementObserver &observe = statementObserver())
        observe(*this, sql, params);
    // broken stays set until commit or rollback clears it. Until then, every statement fails at
    // once.
    if (d->broken)
        throw brokenTransaction();
    // A connection found dead before anything of the statement ran (an idle terminal
    // after a server restart) is opened again and the statement run once more.
    for (int attempt = 0;; ++attempt) {
        if (!d->db)
            d->attach();
        try {
            // Example: a select fails with a lost connection while running. lastWasRead is true,
            // so the connection is reattached and the statement runs a second time; a second loss
            // is thrown. A write in its own transaction lost while running is thrown as it is. A
            // write lost while committing is marked OutcomeUnknown.
            return d->run(sql, params);
        } catch (DbError &e) {
            if (!e.connectionLost())
                throw;
            // This is captured before dropAttachment, because dropping sets explicitTr back to 0.
            const bool inExplicit = d->explicitTr != 0;
            d->dropAttachment();
            if (inExplicit) {
                // The rest of the transaction must not run auto-committed on a new attachment.
                d->broken = true;
                throw;
            }
            const bool nothingRan = d->phase == Impl::Phase::NotStarted || d->lastWasRead;
            if (attempt == 0 && nothingRan)
                continue;
            if (d->phase == Impl::Phase::Committing)
                e.setKind(DbError::Kind::OutcomeUnknown);
            throw;
        }
    }
}

void Connection::executeScript(const QString &sql)
{
    if (d->broken)
        throw brokenTransaction();
    if (!d->db)
        d->attach();
    // The shared read transaction is ended before the script runs. The script is sent once,
    // without named-parameter parsing and without a retry.
    d->endReadTransaction();
    const bool own = d->explicitTr == 0;
    isc_tr_handle tr = 0;
    try {
        tr = own ? d->startTransaction(false) : d->explicitTr;
        // PSQL bodies name their variables ":name": the text goes to Firebird untouched.
        const QByteArray text = sql.toUtf8();
        ISC_STATUS_ARRAY st;
        isc_dsql_execute_immediate(st, &d->db, &tr, 0, text.constData(), kDialect, nullptr);
        check(st);
        if (own) {
            isc_commit_transaction(st, &tr);
            check(st);
        }
        // The schema may have changed under prepared statements.
        d->clearCache();
    } catch (DbError &e) {
        if (own)
            Impl::rollbackQuietly(tr);
        // A lost connection inside an explicit transaction marks it broken, just as execute does.
        if (e.connectionLost()) {
            if (!own)
                d->broken = true;
            d->dropAttachment();
        }
        throw;
    }
}

void Connection::beginTransaction()
{
    // A broken transaction must first be ended with commit or rollback before a new one can begin.
    if (d->explicitTr || d->broken)
        throw DbError(QStringLiteral("Já existe uma transação em andamento nesta conexão."));
    for (int attempt = 0;; ++attempt) {
        if (!d->db)
            d->attach();
        try {
            d->explicitTr = d->startTransaction(false);
            return;
        } catch (DbError &e) {
            if (!e.connectionLost())
                throw;
            d->dropAttachment();
            // Only one retry is made. Starting a transaction changes no data, so a second attempt
            // is enough to tell a stale attachment from a dead server.
            if (attempt == 0)
                continue; // nothing of the transaction ran yet
            throw;
        }
    }
}

void Connection::commit()
{
    if (d->broken) {
        // The flag is cleared before throwing. The caller learns that nothing was written, and the
        // connection is ready for a new transaction.
        d->broken = false;
        throw brokenTransaction();
    }
    if (!d->explicitTr)
        throw DbError(QStringLiteral("Nenhuma transação em andamento."));
    ISC_STATUS_ARRAY st;
    isc_commit_transaction(st, &d->explicitTr);
    if (statusFailed(st)) {
        DbError e = errorFrom(st);
        // A failed commit is rolled back so that explicitTr does not stay set. When the connection
        // was lost, the commit may or may not have reached the server, which is why the error is
        // marked OutcomeUnknown.
        Impl::rollbackQuietly(d->explicitTr);
        if (e.connectionLost()) {
            e.setKind(DbError::Kind::OutcomeUnknown);
            d->dropAttachment();
        }
        throw e;
    }
    d->explicitTr = 0;
}

void Connection::rollback() noexcept
{
    // This never throws and also clears broken. It is always a way out of any transaction state.
    Impl::rollbackQuietly(d->explicitTr);
    d->broken = false;
}

// This reports true while broken, so callers still end the dead transaction with commit or
// rollback.
bool Connection::inTransaction() const { return d->explicitTr != 0 || d->broken; }

void Connection::createDatabase(const QString &databaseString, const QString &user, const QString &password,
                                int pageSize)
{
    // Single quotes are doubled inside the quotes. Example: a'b becomes 'a''b'.
    auto quoted = [](QString s) { return u'\'' + s.replace(u'\'', QStringLiteral("''")) + u'\''; };
    const QString sql = QStringLiteral("CREATE DATABASE %1 USER %2 PASSWORD %3 PAGE_SIZE %4 DEFAULT CHARACTER SET UTF8")
                            .arg(quoted(databaseString), quoted(user), quoted(password))
                            .arg(pageSize);
    const QByteArray text = sql.toUtf8();
    ISC_STATUS_ARRAY st;
    isc_db_handle h = 0;
    isc_tr_handle tr = 0;
    // The statement attaches to the new database through the local handle h, which is then
    // detached. This Connection's own attachment is not touched.
    isc_dsql_execute_immediate(st, &h, &tr, 0, text.constData(), kDialect, nullptr);
    check(st);
    isc_detach_database(st, &h);
}

} // namespace db
