/*
 * Turns the schema scripts compiled into the program's resources into statements and applies them.
 * scriptFiles lists the ".sql" resources, scriptStatements reads one and cuts it with splitScript,
 * and schemaStatements joins every file's statements for a new database. upgradeSchema skips the
 * files named up to kLastBaseScript. For each later file, it asks the Firebird catalogue whether
 * every object the file's CREATE statements make is present, and replays a file with a missing
 * object statement by statement, passing over objects that already exist.
 */
#include "SchemaScript.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <optional>

// Resources of a static library are registered by hand.
static void initSchemaResource()
{
    Q_INIT_RESOURCE(schema);
}

namespace site {

// Lines gather in `current` until one ends with the terminator in force. For example, after "SET
// TERM ^ ;" a trigger body line "x = 1;" no longer ends a statement, "END^" does, and "SET TERM ;
// ^" restores ";".
QStringList splitScript(const QString &script)
{
    static const QRegularExpression setTerm(QStringLiteral("^\\s*SET\\s+TERM\\s+(\\S+)\\s*(\\S+)\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    QStringList out;
    QString terminator = QStringLiteral(";");
    QString current;
    const QStringList lines = script.split(u'\n');
    for (QString line : lines) {
        line.remove(u'\r');
        const QString trimmed = line.trimmed();
        // Blank and "--" lines are dropped only between statements; inside a statement they are
        // kept in its text.
        if (current.trimmed().isEmpty() && (trimmed.isEmpty() || trimmed.startsWith(QLatin1String("--"))))
            continue;
        if (current.trimmed().isEmpty()) {
            // "SET TERM ^ ;" ends with the old terminator; the new one is its first word.
            const auto m = setTerm.match(trimmed);
            // SET TERM is honoured only at a statement's start and only when its second word is
            // the current terminator; otherwise the line is ordinary text.
            if (m.hasMatch() && m.captured(2) == terminator) {
                terminator = m.captured(1);
                continue;
            }
        }
        current += line + u'\n';
        // The terminator must end the line, so a terminator followed by more text on the same line
        // does not close the statement.
        if (trimmed.endsWith(terminator)) {
            QString stmt = current.trimmed();
            stmt.chop(terminator.size());
            out << stmt.trimmed();
            current.clear();
        }
    }
    // Text left after the last terminator becomes a final statement as it is.
    if (!current.trimmed().isEmpty())
        out << current.trimmed();
    return out;
}

namespace {

QStringList scriptFiles()
{
    // The resource must be registered before QDir can see ":/schema".
    initSchemaResource();
    // Sorting by name makes the numeric prefixes set the order in which scripts run.
    return QDir(QStringLiteral(":/schema")).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
}

QStringList scriptStatements(const QString &file)
{
    QFile f(QStringLiteral(":/schema/") + file);
    // An unreadable script yields no statements instead of an error.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return splitScript(QString::fromUtf8(f.readAll()));
}

// Scripts up to this one are the tables every site was made with; later ones are added
// to older sites by upgradeSchema.
const QString kLastBaseScript = QStringLiteral("003_indexes.sql");

struct CreatedObject
{
    QString catalogue; // select that finds it by :NOME
    QString name;
};

// The object a CREATE statement makes, or none for any other statement.
std::optional<CreatedObject> createdObject(const QString &statement)
{
    static const QRegularExpression create(
        QStringLiteral("^CREATE\\s+(?:UNIQUE\\s+)?(?:(?:ASC|ASCENDING|DESC|DESCENDING)\\s+)?"
                       "(TABLE|INDEX|TRIGGER|FUNCTION|PROCEDURE|GENERATOR|SEQUENCE)\\s+(\\w+)"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = create.match(statement);
    if (!m.hasMatch())
        return std::nullopt;
    // Any kind other than the five named ones (GENERATOR or SEQUENCE) is looked up in
    // RDB$GENERATORS.
    const QString kind = m.captured(1).toUpper();
    QString catalogue;
    if (kind == QLatin1String("TABLE"))
        catalogue = QStringLiteral("select 1 from RDB$RELATIONS where RDB$RELATION_NAME = :NOME");
    else if (kind == QLatin1String("INDEX"))
        catalogue = QStringLiteral("select 1 from RDB$INDICES where RDB$INDEX_NAME = :NOME");
    else if (kind == QLatin1String("TRIGGER"))
        catalogue = QStringLiteral("select 1 from RDB$TRIGGERS where RDB$TRIGGER_NAME = :NOME");
    else if (kind == QLatin1String("FUNCTION"))
        catalogue = QStringLiteral("select 1 from RDB$FUNCTIONS where RDB$FUNCTION_NAME = :NOME");
    else if (kind == QLatin1String("PROCEDURE"))
        catalogue = QStringLiteral("select 1 from RDB$PROCEDURES where RDB$PROCEDURE_NAME = :NOME");
    else
        catalogue = QStringLiteral("select 1 from RDB$GENERATORS where RDB$GENERATOR_NAME = :NOME");
    return CreatedObject{catalogue, m.captured(2).toUpper()};
}

bool exists(db::Connection &conn, const CreatedObject &o)
{
    // Any row returned means an object of that name exists.
    return !conn.execute(o.catalogue, {{QStringLiteral("NOME"), db::BoundValue::string(o.name)}}).rows.isEmpty();
}

} // namespace

QStringList schemaStatements()
{
    QStringList out;
    for (const QString &name : scriptFiles())
        out << scriptStatements(name);
    return out;
}

QStringList upgradeSchema(db::Connection &conn)
{
    QStringList ran;
    for (const QString &file : scriptFiles()) {
        // Plain string comparison: "004_x.sql" sorts after "003_indexes.sql" and is considered,
        // while the base script itself and those before it are skipped.
        if (file <= kLastBaseScript)
            continue;
        const QStringList statements = scriptStatements(file);
        // Only CREATE statements are tested, so other statements never cause a file to be replayed
        // on their own.
        bool whole = true;
        for (const QString &sql : statements) {
            const auto object = createdObject(sql);
            if (object && !exists(conn, *object)) {
                whole = false;
                break;
            }
        }
        if (whole)
            continue;
        // On replay, statements that create nothing run again every time.
        for (const QString &sql : statements) {
            const auto object = createdObject(sql);
            if (object && exists(conn, *object))
                continue;
            try {
                conn.executeScript(sql);
            } catch (const db::DbError &) {
                // Another terminal starting at the same moment may have made it.
                if (!object || !exists(conn, *object))
                    throw;
            }
        }
        // Only files that were replayed are reported.
        ran << file;
    }
    return ran;
}

} // namespace site
