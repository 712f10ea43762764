/*
 * Data access for the room and category registers, all through a caller's query whose SQL setLines
 * replaces each time. roomCode normalizes typed codes, and roomWithCode and the List functions
 * read. SalvarQuartoEditado writes a room in one transaction whose statements carry their own
 * guards, so a write that touches no row is explained afterwards by a fresh check. Deletions
 * likewise guard inside the DELETE and report success through rowsAffected.
 */
#include "Quartos.h"

#include "data/TLogon.h"
#include "platform/dataset/Query.h"
#include "stays/ReservaHotel.h"

#include <QRegularExpression>

namespace registers {

namespace {

void setLines(ds::Query &q, std::initializer_list<const char *> lines)
{
    // Closing first lets the same query be reused whether or not an earlier result set is still
    // open.
    q.close();
    q.clearSql();
    for (const char *line : lines)
        q.addSql(QString::fromLatin1(line));
}

int count(ds::Query &q)
{
    // Expects the SQL to yield a column N and returns its value from the first row.
    q.open();
    const int n = q.field(QStringLiteral("N")).asInteger();
    q.close();
    return n;
}

} // namespace

QString roomCode(const QString &typed)
{
    static const QRegularExpression digits(QStringLiteral("^\\d{1,4}$"));
    const QString t = typed.trimmed();
    if (!digits.match(t).hasMatch())
        return {};
    // toInt drops leading zeros and the width pads them back: "007" and "7" both give "0007",
    // while "12345" was already rejected by the pattern.
    return QStringLiteral("%1").arg(t.toInt(), 4, 10, QLatin1Char('0'));
}

std::optional<QuartoLido> roomWithCode(ds::Query &q, const QString &code)
{
    setLines(q, {"select ID, CODIGO, NOME, CATEGORIA, BLOQUEADO from QUARTOS where CODIGO = :CODIGO"});
    q.param(QStringLiteral("CODIGO")).setString(code);
    q.open();
    std::optional<QuartoLido> room;
    if (!q.isEmpty()) {
        room = QuartoLido{q.field(QStringLiteral("ID")).asInteger(), q.field(QStringLiteral("CODIGO")).asString(),
                          q.field(QStringLiteral("NOME")).asString(), q.field(QStringLiteral("CATEGORIA")).asInteger(),
                          q.field(QStringLiteral("BLOQUEADO")).asInteger()};
    }
    q.close();
    return room;
}

void ListRoomsForRegister(ds::Query &q)
{
    setLines(q, {"select qt.ID, qt.CODIGO, qt.NOME, qt.CATEGORIA, qt.BLOQUEADO, cat.NOME as CATNOME",
                 "from QUARTOS qt", "left join CATEGORIA cat on qt.CATEGORIA = cat.ID", "order by qt.CODIGO, qt.ID"});
    q.open();
    q.first();
}

void ListCategories(ds::Query &q)
{
    setLines(q, {"select ID, NOME from CATEGORIA order by NOME, ID"});
    q.open();
}

SalvarQuarto SalvarQuartoEditado(data::TLogon &dm, const QuartoEditado &room)
{
    using stays::Manutencao;
    using stays::Ocupado;
    // The fresh read of the room and the write share the transaction on dm.Logon.
    ds::Query &q = dm.Atualiza;
    db::Transaction tr(dm.Logon);
    const std::optional<QuartoLido> lido = roomWithCode(q, room.codigo);
    if (!lido) {
        // Created only while the code is still free and the category still there.
        setLines(q, {"insert into QUARTOS (CODIGO, NOME, CATEGORIA, BLOQUEADO, NOTA)",
                     "select :CODIGO, :NOME, ID, :BLOQUEADO, 0 from CATEGORIA where ID = :CATEGORIA",
                     "and not exists (select 1 from QUARTOS where CODIGO = :CODIGO)"});
        // A new room starts free, or in maintenance when asked; NOTA starts at 0.
        q.param(QStringLiteral("BLOQUEADO")).setInteger(room.manutencao ? Manutencao : stays::Livre);
        q.param(QStringLiteral("CODIGO")).setString(room.codigo);
    } else {
        // Asking for maintenance on a free room gives Manutencao, and on an occupied one returns
        // Ocupado with nothing written. Leaving maintenance gives Livre, and every other
        // combination keeps the state read.
        const int estado = lido->bloqueado;
        int novo = estado;
        if (room.manutencao && estado != Manutencao) {
            if (estado == Ocupado)
                return SalvarQuarto::Ocupado;
            novo = Manutencao;
        } else if (!room.manutencao && estado == Manutencao) {
            novo = stays::Livre;
        }
        if (novo == estado) {
            // The state is not this save's business: it is not written at all.
            setLines(q, {"update QUARTOS set NOME = :NOME, CATEGORIA = :CATEGORIA", "where ID = :ID",
                         "and exists (select 1 from CATEGORIA where ID = :CATEGORIA)"});
        } else {
            // Applies only while BLOQUEADO still holds the value read (null counted as 0), so a
            // change made by another terminal in between leaves no row affected.
            setLines(q, {"update QUARTOS set NOME = :NOME, CATEGORIA = :CATEGORIA, BLOQUEADO = :BLOQUEADO",
                         "where ID = :ID and coalesce(BLOQUEADO, 0) = :LIDO",
                         "and exists (select 1 from CATEGORIA where ID = :CATEGORIA)"});
            q.param(QStringLiteral("BLOQUEADO")).setInteger(novo);
            q.param(QStringLiteral("LIDO")).setInteger(estado);
        }
        q.param(QStringLiteral("ID")).setInteger(lido->id);
    }
    q.param(QStringLiteral("NOME")).setString(room.nome);
    q.param(QStringLiteral("CATEGORIA")).setInteger(room.categoria);
    q.execSql();
    if (q.rowsAffected() == 1) {
        tr.commit();
        return SalvarQuarto::Salvo;
    }
    tr.rollback();
    // Nothing was written: tell why, from what is there now.
    setLines(q, {"select count(*) as N from CATEGORIA where ID = :ID"});
    q.param(QStringLiteral("ID")).setInteger(room.categoria);
    // A missing category is checked first because every form of the statement fails without it.
    // Otherwise an existing room's row changed or went, or a new room's code was taken.
    if (count(q) == 0)
        return SalvarQuarto::SemCategoria;
    return lido ? SalvarQuarto::MudouDeSituacao : SalvarQuarto::CodigoEmUso;
}

QString salvarQuartoMessage(SalvarQuarto result)
{
    switch (result) {
    case SalvarQuarto::Salvo: return {};
    case SalvarQuarto::SemCategoria: return QStringLiteral("Escolha a categoria do quarto antes de salvar.");
    case SalvarQuarto::Ocupado:
        return QStringLiteral("Este quarto está ocupado e não pode entrar em manutenção. Nada foi gravado.");
    case SalvarQuarto::MudouDeSituacao:
        return QStringLiteral("A situação deste quarto mudou em outro terminal. Nada foi gravado: confira e salve de "
                              "novo.");
    case SalvarQuarto::CodigoEmUso:
        return QStringLiteral("Este código de quarto acabou de ser cadastrado em outro terminal. Nada foi gravado.");
    }
    // Reached only for a value outside the enumeration.
    return {};
}

QString roomDeleteRefusal(ds::Query &q, int id)
{
    // ESTADO reads null as 0, and N counts reservations by the room's code, not its ID.
    setLines(q, {"select coalesce(qt.BLOQUEADO, 0) as ESTADO,",
                 "(select count(*) from RESERVA r where r.QUARTO = qt.CODIGO) as N",
                 "from QUARTOS qt where qt.ID = :ID"});
    q.param(QStringLiteral("ID")).setInteger(id);
    q.open();
    QString refusal;
    if (!q.isEmpty()) {
        const int n = q.field(QStringLiteral("N")).asInteger();
        // Occupation is reported before reservations; a room that no longer exists gives an empty
        // refusal.
        if (q.field(QStringLiteral("ESTADO")).asInteger() == stays::Ocupado)
            refusal = QStringLiteral("Este quarto não pode ser excluído: está ocupado.");
        else if (n == 1)
            refusal = QStringLiteral("Este quarto não pode ser excluído: uma reserva o cita.");
        else if (n > 1)
            refusal = QStringLiteral("Este quarto não pode ser excluído: %1 reservas o citam.").arg(n);
    }
    q.close();
    return refusal;
}

bool ExcluirQuarto(ds::Query &q, int id)
{
    // Same two conditions as roomDeleteRefusal, checked inside the DELETE, so a change between the
    // check and the deletion leaves no row affected.
    setLines(q, {"delete from QUARTOS where ID = :ID and coalesce(BLOQUEADO, 0) <> :OCUPADO",
                 "and not exists (select 1 from RESERVA r where r.QUARTO = QUARTOS.CODIGO)"});
    q.param(QStringLiteral("ID")).setInteger(id);
    q.param(QStringLiteral("OCUPADO")).setInteger(stays::Ocupado);
    q.execSql();
    return q.rowsAffected() == 1;
}

int QuartosDaCategoria(ds::Query &q, int id)
{
    setLines(q, {"select count(*) as N from QUARTOS where CATEGORIA = :ID"});
    q.param(QStringLiteral("ID")).setInteger(id);
    return count(q);
}

bool ExcluirCategoria(ds::Query &q, int id)
{
    // Guarded like the room deletion: a room given this category meanwhile leaves no row affected.
    setLines(q, {"delete from CATEGORIA where ID = :ID",
                 "and not exists (select 1 from QUARTOS where CATEGORIA = :ID)"});
    q.param(QStringLiteral("ID")).setInteger(id);
    q.execSql();
    return q.rowsAffected() == 1;
}

} // namespace registers
