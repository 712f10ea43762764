/*
 * Builds and runs the statements on the user table SORQUIL: the login lookup, the two user lists,
 * and the editor's check, insert, save and delete. Every name and password goes through
 * normalisedUserText before it is compared or written, so the login's plain equality finds what
 * InsertUser and SaveUser stored. SetLoginStatement must run before OpenLoginUser, which only
 * rebinds and reopens. SaveUser and DeleteUser keep their full-access guard inside the statement
 * itself; when no row changed, refusal tells which of the two reasons held.
 */
#include "Usuarios.h"

#include "Sessao.h"

namespace acesso {

void SetLoginStatement(ds::Query &q)
{
    q.clearSql();
    q.addSql(QStringLiteral(
        "SELECT FIRST 1 ID, NOME, SENHA, MASTER, SISTEMA FROM SORQUIL WHERE NOME = :NOME AND SENHA = :SENHA"));
}

bool OpenLoginUser(ds::Query &q, const QString &name, const QString &password)
{
    // Closes any row left open by an earlier attempt, since a match leaves the query open.
    q.close();
    const QString nome = normalisedUserText(name);
    const QString senha = normalisedUserText(password);
    // A longer text is no stored user's: it is never cut to match one.
    if (nome.size() > kNameWidth || senha.size() > kPasswordWidth)
        return false;
    q.param(QStringLiteral("NOME")).setString(nome);
    q.param(QStringLiteral("SENHA")).setString(senha);
    q.open();
    // No match: the query is closed, so a caller never reads a row from an earlier login.
    if (q.isEmpty()) {
        q.close();
        return false;
    }
    return true;
}

void OpenUsersByName(ds::Query &sorquil)
{
    sorquil.clearSql();
    sorquil.addSql(QStringLiteral("select * from Sorquil order by nome"));
    sorquil.open();
    sorquil.first();
}

void OpenUserList(ds::Query &sorquil)
{
    sorquil.clearSql();
    sorquil.addSql(QStringLiteral("select  * from sorquil"));
    sorquil.open();
    sorquil.first();
}

QString normalisedUserText(const QString &text) { return text.trimmed().toUpper(); }

QString CheckUser(ds::Query &q, int id, const QString &name, const QString &password)
{
    const QString nome = normalisedUserText(name);
    const QString senha = normalisedUserText(password);
    if (nome.isEmpty())
        return QStringLiteral("Informe o nome do usuário.");
    if (nome.size() > kNameWidth)
        return QStringLiteral("O nome do usuário pode ter no máximo %1 caracteres.").arg(kNameWidth);
    if (senha.isEmpty())
        return QStringLiteral("Informe a senha do usuário.");
    if (senha.size() > kPasswordWidth)
        return QStringLiteral("A senha pode ter no máximo %1 caracteres.").arg(kPasswordWidth);
    q.clearSql();
    // The column is trimmed and upper-cased too, so a stored name in another case or with blanks
    // still counts as taken. The user's own row (ID = id) is left out; a new user passes 0.
    q.addSql(QStringLiteral("select count(*) as N from SORQUIL where upper(trim(NOME)) = :NOME and ID <> :ID"));
    q.param(QStringLiteral("NOME")).setString(nome);
    q.param(QStringLiteral("ID")).setInteger(id);
    q.open();
    const bool taken = q.field(QStringLiteral("N")).asInteger() > 0;
    q.close();
    if (taken)
        return QStringLiteral("Já existe um usuário com o nome %1.").arg(nome);
    return {};
}

int InsertUser(ds::Query &atualiza, const QString &name, const QString &password, int accessType)
{
    atualiza.clearSql();
    atualiza.addSql(QStringLiteral("insert into SORQUIL (ID, NOME, SENHA, MASTER, SISTEMA)"));
    // The ID comes from the generator SENHA and returns through returning, read below from the
    // executed query. MASTER is always 'N'.
    atualiza.addSql(QStringLiteral("values (GEN_ID(SENHA,1), :NOME, :SENHA, 'N', :SISTEMA) returning ID"));
    atualiza.param(QStringLiteral("NOME")).setString(normalisedUserText(name));
    atualiza.param(QStringLiteral("SENHA")).setString(normalisedUserText(password));
    // Any type other than kCashOnly is stored as kFullAccess.
    atualiza.param(QStringLiteral("SISTEMA")).setInteger(accessType == kCashOnly ? kCashOnly : kFullAccess);
    atualiza.execSql();
    const int id = atualiza.field(QStringLiteral("ID")).asInteger();
    atualiza.close();
    return id;
}

namespace {
// Why a guarded write changed no row.
UserWrite refusal(ds::Query &q, int id)
{
    // Counts the row by ID: present means the guard refused the write, absent means the row went
    // away.
    q.clearSql();
    q.addSql(QStringLiteral("select count(*) as N from SORQUIL where ID = :ID"));
    q.param(QStringLiteral("ID")).setInteger(id);
    q.open();
    const bool exists = q.field(QStringLiteral("N")).asInteger() > 0;
    q.close();
    return exists ? UserWrite::LastFullAccess : UserWrite::Gone;
}
} // namespace

UserWrite SaveUser(ds::Query &atualiza, int id, const QString &name, const QString &password, int accessType)
{
    const int sistema = accessType == kCashOnly ? kCashOnly : kFullAccess;
    // One statement: the check that another user keeps full access and the write stand together.
    atualiza.clearSql();
    atualiza.addSql(QStringLiteral("update SORQUIL set NOME = :NOME, SENHA = :SENHA, MASTER = 'N', SISTEMA = :SISTEMA"));
    // A full-access value (0) is always written. Any other value needs a second named user, not
    // this one, whose SISTEMA is 0 or null.
    atualiza.addSql(QStringLiteral("where ID = :ID and (:SISTEMA = 0 or exists (select 1 from SORQUIL o"));
    atualiza.addSql(QStringLiteral("  where o.ID <> :ID and coalesce(o.SISTEMA, 0) = 0 and o.NOME is not null))"));
    atualiza.param(QStringLiteral("NOME")).setString(normalisedUserText(name));
    atualiza.param(QStringLiteral("SENHA")).setString(normalisedUserText(password));
    atualiza.param(QStringLiteral("SISTEMA")).setInteger(sistema);
    atualiza.param(QStringLiteral("ID")).setInteger(id);
    atualiza.execSql();
    // Exactly one row means written; zero sends the caller to refusal for the reason.
    return atualiza.rowsAffected() == 1 ? UserWrite::Done : refusal(atualiza, id);
}

UserWrite DeleteUser(ds::Query &atualiza, int id)
{
    atualiza.clearSql();
    // Deletes only a user without full access, an unnamed one, or one that another named
    // full-access user outlives. The only named user with SISTEMA 0 stays, and refusal reports
    // LastFullAccess.
    atualiza.addSql(QStringLiteral("delete from SORQUIL where ID = :ID and (coalesce(SISTEMA, 0) <> 0 or NOME is null"));
    atualiza.addSql(QStringLiteral("  or exists (select 1 from SORQUIL o"));
    atualiza.addSql(QStringLiteral("    where o.ID <> :ID and coalesce(o.SISTEMA, 0) = 0 and o.NOME is not null))"));
    atualiza.param(QStringLiteral("ID")).setInteger(id);
    atualiza.execSql();
    return atualiza.rowsAffected() == 1 ? UserWrite::Done : refusal(atualiza, id);
}

} // namespace acesso
