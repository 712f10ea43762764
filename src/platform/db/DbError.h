#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <stdexcept>

namespace db {

// A failing statement, connection or transaction. Carries Firebird's own words
// and codes so the operator and the log of a support call see the real cause.
class DbError : public std::runtime_error
{
public:
    // What happened, as far as the operator needs to know.
    enum class Kind {
        Other,
        ConnectionLost,   // server unreachable, network down, attachment shut
        LockConflict,     // another terminal is changing the same record (lock, deadlock, timeout)
        DuplicateKey,
        ReadOnly,         // read-only database or file
        PermissionDenied, // no privilege, or the operating system refused the file
        NoSuchFile,
        NotADatabase,
        LoginRefused,
        ValueDoesNotFit,  // text too long, number out of range, not a number
        ReferencedRow,    // a foreign key keeps the row (or asks for a missing one)
        OutcomeUnknown,   // the connection fell while a write was being committed
        RowGone,          // the row to change or delete is no longer as it was read
    };

    DbError(const QString &message, long gdsCode = 0, int sqlCode = 0,
            const QString &sqlState = {}, bool connectionLost = false);

    QString message() const { return m_message; }
    long gdsCode() const { return m_gdsCode; }
    int sqlCode() const { return m_sqlCode; }
    QString sqlState() const { return m_sqlState; }
    bool connectionLost() const { return m_connectionLost; }

    // Every GDS code of Firebird's status vector, and the operating system's error
    // number when it gave one (0 otherwise).
    QList<long> codes() const { return m_codes; }
    bool hasCode(long code) const { return m_gdsCode == code || m_codes.contains(code); }
    void setCodes(const QList<long> &codes, int osError);
    int osError() const { return m_osError; }

    Kind kind() const;
    void setKind(Kind kind) { m_kind = kind; }
    // What the operator reads: a sentence in Portuguese, then Firebird's own text and
    // code as detail; the program's own messages (no Firebird code) as they are. Never empty.
    QString operatorMessage() const;
    // The sentence alone, without the detail.
    QString operatorSummary() const;

private:
    QString m_message;
    long m_gdsCode;
    int m_sqlCode;
    QString m_sqlState;
    bool m_connectionLost;
    QList<long> m_codes;
    int m_osError = 0;
    std::optional<Kind> m_kind;
};

} // namespace db
