/*
 * Maps a Firebird failure to one category and one text for the operator. The constructor keeps the
 * message and the primary GDS code. setCodes() adds the status vector's codes and the operating
 * system's error number, which kind() then tests in a fixed order unless setKind() has pinned a
 * kind. operatorSummary() turns the kind into one Portuguese sentence, and operatorMessage() adds
 * Firebird's text and code as detail, except for refusals the program raised itself.
 */
#include "DbError.h"

#include <ibase.h>

#include <cerrno>

namespace db {

// The message also goes to std::runtime_error, so what() gives the same text as message().
DbError::DbError(const QString &message, long gdsCode, int sqlCode, const QString &sqlState,
                 bool connectionLost)
    : std::runtime_error(message.toStdString())
    , m_message(message)
    , m_gdsCode(gdsCode)
    , m_sqlCode(sqlCode)
    , m_sqlState(sqlState)
    , m_connectionLost(connectionLost)
{
}

void DbError::setCodes(const QList<long> &codes, int osError)
{
    m_codes = codes;
    m_osError = osError;
}

DbError::Kind DbError::kind() const
{
    // A kind set by setKind() wins over every code test; OutcomeUnknown and RowGone are never
    // derived from codes here and only arrive this way.
    if (m_kind)
        return *m_kind;
    // The tests run in order and the first match decides: an error carrying both a lock-conflict
    // code and a foreign-key code is reported as LockConflict. The connectionLost flag alone is
    // enough for ConnectionLost.
    if (m_connectionLost || hasCode(isc_network_error) || hasCode(isc_net_connect_err))
        return Kind::ConnectionLost;
    if (hasCode(isc_lock_conflict) || hasCode(isc_deadlock) || hasCode(isc_update_conflict)
        || hasCode(isc_lock_timeout))
        return Kind::LockConflict;
    if (hasCode(isc_unique_key_violation) || hasCode(isc_no_dup))
        return Kind::DuplicateKey;
    if (hasCode(isc_foreign_key))
        return Kind::ReferencedRow;
    // The operating system's error number decides only where no earlier test matched, and an
    // osError of 0 matches none of these tests.
    if (hasCode(isc_read_only_database) || hasCode(isc_read_only) || m_osError == EROFS)
        return Kind::ReadOnly;
    if (hasCode(isc_no_priv) || m_osError == EACCES || m_osError == EPERM)
        return Kind::PermissionDenied;
    if (m_osError == ENOENT)
        return Kind::NoSuchFile;
    if (hasCode(isc_bad_db_format))
        return Kind::NotADatabase;
    if (hasCode(isc_login))
        return Kind::LoginRefused;
    if (hasCode(isc_string_truncation) || hasCode(isc_arith_except) || hasCode(isc_convert_error))
        return Kind::ValueDoesNotFit;
    return Kind::Other;
}

QString DbError::operatorSummary() const
{
    switch (kind()) {
    case Kind::ConnectionLost:
        return QStringLiteral("Não foi possível falar com o banco de dados: o servidor não responde ou a "
                              "conexão caiu. Verifique a rede e se o servidor está ligado, e tente de novo.");
    case Kind::LockConflict:
        return QStringLiteral("Outro terminal está alterando este mesmo registro. Aguarde um instante e tente "
                              "de novo.");
    case Kind::DuplicateKey:
        return QStringLiteral("Já existe um registro com este mesmo código ou valor, que não pode se repetir.");
    case Kind::ReadOnly:
        return QStringLiteral("O banco de dados está somente para leitura: nada pode ser gravado.");
    case Kind::PermissionDenied:
        return QStringLiteral("Sem permissão para usar o banco de dados (o usuário deste computador não pode "
                              "abrir ou gravar o arquivo).");
    case Kind::NoSuchFile:
        return QStringLiteral("O arquivo do banco de dados não existe.");
    case Kind::NotADatabase:
        return QStringLiteral("O arquivo indicado não é um banco de dados do Firebird (ou está danificado).");
    case Kind::LoginRefused:
        return QStringLiteral("O servidor do banco de dados recusou o usuário ou a senha do programa.");
    case Kind::ValueDoesNotFit:
        return QStringLiteral("Um valor informado não cabe no campo (texto longo demais, número fora do limite "
                              "ou que não é número).");
    case Kind::ReferencedRow:
        return QStringLiteral("O registro está ligado a outros registros e não pode ser alterado ou excluído.");
    case Kind::OutcomeUnknown:
        return QStringLiteral("A conexão com o banco de dados caiu enquanto a gravação era confirmada: "
                              "confira se ela foi feita antes de repetir.");
    case Kind::RowGone:
        return QStringLiteral("O registro foi alterado ou excluído em outro terminal. Abra a tela de novo para "
                              "ver como ele está agora.");
    case Kind::Other:
        break;
    }
    // Other falls through to this general refusal, so the summary is never empty.
    return QStringLiteral("O banco de dados recusou a operação.");
}

QString DbError::operatorMessage() const
{
    // The program's own refusals are already said in the operator's words.
    if (m_gdsCode == 0 && m_codes.isEmpty() && !m_kind && !m_connectionLost && !m_message.trimmed().isEmpty())
        return m_message;
    // Otherwise Firebird's text becomes the detail, with a placeholder when it is blank. A DbError
    // holding only "Divisão por zero." is returned unchanged above, while one from Decimal's
    // outOfRange has a kind set, so it gets the ValueDoesNotFit sentence with its own text as
    // detail.
    QString detail = m_message.trimmed();
    if (detail.isEmpty())
        detail = QStringLiteral("sem descrição do Firebird");
    // Only the primary GDS code is shown; codes known only through setCodes() are not appended.
    if (m_gdsCode != 0)
        detail += QStringLiteral(" (código %1)").arg(m_gdsCode);
    return operatorSummary() + QStringLiteral("\n\nDetalhe: ") + detail;
}

} // namespace db
