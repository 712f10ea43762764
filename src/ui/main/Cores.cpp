/*
 * Reads and writes the appearance colours kept in the EMPRESA row. LerCores takes the title colour
 * and the accent index from the first row, with each falling back to the header's defaults.
 * SalvarCores writes all four colour columns as text inside its own transaction and commits only
 * when at least one row changed.
 */
#include "Cores.h"

#include "platform/db/Connection.h"

#include <optional>

namespace ui {

namespace {
// A whole number written in the column, or nothing.
std::optional<int> wholeNumber(const QVariant &value)
{
    bool ok = false;
    // A null or blank value gives empty text, so toInt fails and the result is nullopt rather than
    // 0. Trimming lets padded numbers still count.
    const int n = value.toString().trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}
} // namespace

CoresSalvas LerCores(db::Connection &connection)
{
    const db::ResultSet rs =
        connection.execute(QStringLiteral("SELECT FIRST 1 CORBORDA, CORFUNDO, CORTITULO, CORMENU FROM EMPRESA"));
    CoresSalvas cores;
    if (rs.rows.isEmpty())
        return cores;
    const QList<QVariant> &row = rs.rows.first();
    // Any whole number is kept, negative ones included; only text that is not a number falls back
    // to kCorPadrao.
    cores.cor = wholeNumber(row.value(rs.columnIndex(QStringLiteral("CORTITULO")))).value_or(kCorPadrao);
    const int destaque = wholeNumber(row.value(rs.columnIndex(QStringLiteral("CORMENU")))).value_or(0);
    // An accent outside 0 to kAccentCount-1, such as 7 with five accents, falls back to 0, as a
    // blank one does.
    cores.destaque = destaque >= 0 && destaque < kAccentCount ? destaque : 0;
    return cores;
}

void SalvarCores(db::Connection &connection, int borda, int fundo, int titulo, int destaque)
{
    // The check runs before the Transaction is made, so the save does not join another operation's
    // uncommitted work.
    if (connection.inTransaction())
        throw db::DbError(QStringLiteral("Existe outra operação em andamento. Finalize-a antes de salvar o tema."));
    db::Transaction transaction(connection);
    const db::ResultSet rs = connection.execute(
        QStringLiteral("UPDATE EMPRESA SET CORBORDA = :CORBORDA, CORFUNDO = :CORFUNDO, CORTITULO = :CORTITULO, "
                       "CORMENU = :CORMENU"),
        {{QStringLiteral("CORBORDA"), db::BoundValue::string(QString::number(borda))},
         {QStringLiteral("CORFUNDO"), db::BoundValue::string(QString::number(fundo))},
         {QStringLiteral("CORTITULO"), db::BoundValue::string(QString::number(titulo))},
         {QStringLiteral("CORMENU"), db::BoundValue::string(QString::number(destaque))}});
    // Throwing here skips the commit below.
    if (rs.rowsAffected < 1)
        throw db::DbError(QStringLiteral("O cadastro da empresa não foi encontrado: as cores não foram gravadas."));
    transaction.commit();
}

} // namespace ui
