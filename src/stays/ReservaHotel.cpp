/*
 * Holds the SQL behind reservations (RESERVA) and room states (QUARTOS). It covers plain inserts,
 * updates and deletes, the reservation map's loads and its lookup index, and guarded operations
 * that save, check in, cancel or free while other terminals do the same. Every statement reuses
 * the caller's query and replaces its SQL, so any earlier result on that query is lost.
 * SaveReservation, CheckInStay and FreeRoom run inside InRoomTransaction. They first take the
 * room's row with a conditional update, then check dates and statuses, and return a StayRefusal
 * instead of writing when a check fails. Payment writes share a db::Transaction committed only
 * after the history line.
 */
#include "ReservaHotel.h"

#include "RoomTransaction.h"

#include "data/Historico.h"
#include "data/Lookups.h"
#include "finance/Caixa.h"
#include "finance/Financeiro.h"
#include "ui/common/Biblioteca.h"
#include "platform/dataset/Query.h"

namespace stays {

namespace {
// Replaces the query's SQL with the given lines, one addSql per line, converting each from
// Latin-1.
void setLines(ds::Query &q, std::initializer_list<const char *> lines)
{
    q.clearSql();
    for (const char *line : lines)
        q.addSql(QString::fromLatin1(line));
}
} // namespace

// Draws the next value of the RESERVA generator through the GeraID table. A generator value is
// taken even if no row is inserted with it.
int NewReservationId(ds::Query &query)
{
    setLines(query, {"select GEN_ID(RESERVA,1) as ID from GeraID"});
    query.open();
    return query.field(QStringLiteral("ID")).asInteger();
}

int ReadReservationStatus(ds::Query &query, int reservationId)
{
    setLines(query, {"select CHECKIN from RESERVA where ID = :ID"});
    query.param(QStringLiteral("ID")).setInteger(reservationId);
    query.open();
    // -1 for no row; stored statuses are never negative, so callers can tell "deleted" from any
    // real status.
    return query.isEmpty() ? -1 : query.field(QStringLiteral("CHECKIN")).asInteger();
}

bool IsReservationWithoutCheckIn(int status) { return status == Reservado; }

// Binds each record field by parameter name. The statement must name all of these parameters;
// :CHECKIN alone is bound only when the SQL contains it.
void BindReservationParams(ds::Query &query, const TReservaHotelDados &r)
{
    query.param(QStringLiteral("ID")).setInteger(r.ID);
    query.param(QStringLiteral("QUARTO")).setString(r.Quarto);
    query.param(QStringLiteral("CLIENTE")).setInteger(r.Cliente);
    query.param(QStringLiteral("ENTRADA")).setDate(r.Entrada.date());
    query.param(QStringLiteral("SAIDA")).setDate(r.Saida.date());
    query.param(QStringLiteral("DIARIA")).setFloat(static_cast<float>(r.Diaria));
    query.param(QStringLiteral("OBS")).setString(r.Obs);
    query.param(QStringLiteral("CONVENIO")).setInteger(r.Convenio);
    query.param(QStringLiteral("TIPOTAXA")).setInteger(r.TipoTaxa);
    query.param(QStringLiteral("PORDIARIA")).setInteger(r.PorDiaria);
    // The update without the status line has no such parameter: the status stays.
    if (query.sql().contains(QLatin1String(":CHECKIN")))
        query.param(QStringLiteral("CHECKIN")).setInteger(r.CheckIn);
    query.param(QStringLiteral("ULTPROCEDENCIA")).setString(r.UltProcedencia);
    query.param(QStringLiteral("PROXDESTINO")).setString(r.ProxDestino);
    query.param(QStringLiteral("MOTIVO")).setString(r.Motivo);
    query.param(QStringLiteral("TRANSPORTE")).setString(r.Transporte);
    query.param(QStringLiteral("PLACA")).setString(r.Placa);
    query.param(QStringLiteral("GRUPO")).setString(r.Grupo);
    query.param(QStringLiteral("ADULTOS")).setInteger(r.Adultos);
    query.param(QStringLiteral("CRIANCAS")).setInteger(r.Criancas);
    query.param(QStringLiteral("MODELO")).setString(r.Modelo);
    query.param(QStringLiteral("TAXAS")).setFloat(static_cast<float>(r.Taxas));
}

// The record must already carry its ID (NewReservationId) and its CHECKIN status; both are
// inserted as given.
void InsertReservation(ds::Query &query, TReservaHotelDados record)
{
    setLines(query, {"insert into RESERVA",
                     "(ID, QUARTO, CLIENTE, ENTRADA, SAIDA, DIARIA, OBS, CONVENIO, TIPOTAXA, PORDIARIA, CHECKIN,",
                     "ULTPROCEDENCIA, PROXDESTINO, MOTIVO, TRANSPORTE, PLACA, GRUPO, ADULTOS, CRIANCAS, MODELO, TAXAS)",
                     "values",
                     "(:ID, :QUARTO, :CLIENTE, :ENTRADA, :SAIDA, :DIARIA, :OBS, :CONVENIO, :TIPOTAXA, :PORDIARIA, :CHECKIN,",
                     ":ULTPROCEDENCIA, :PROXDESTINO, :MOTIVO, :TRANSPORTE, :PLACA, :GRUPO, :ADULTOS, :CRIANCAS, :MODELO, :TAXAS)"});
    BindReservationParams(query, record);
    query.execSql();
}

void UpdateReservation(ds::Query &query, TReservaHotelDados record, bool withStatus)
{
    query.clearSql();
    for (const char *line : {"update RESERVA set", "QUARTO = :QUARTO,", "ENTRADA = :ENTRADA,", "SAIDA = :SAIDA,",
                             "DIARIA = :DIARIA,", "OBS = :OBS,", "CLIENTE = :CLIENTE,", "CONVENIO = :CONVENIO,",
                             "TIPOTAXA = :TIPOTAXA,", "PORDIARIA = :PORDIARIA,"})
        query.addSql(QString::fromLatin1(line));
    // Every set line before TAXAS ends in a comma, so the optional CHECKIN line fits between
    // PORDIARIA and ULTPROCEDENCIA without breaking the list.
    if (withStatus)
        query.addSql(QStringLiteral("CHECKIN = :CHECKIN,"));
    for (const char *line : {"ULTPROCEDENCIA = :ULTPROCEDENCIA,", "PROXDESTINO = :PROXDESTINO,", "MOTIVO = :MOTIVO,",
                             "TRANSPORTE = :TRANSPORTE,", "PLACA = :PLACA,", "GRUPO = :GRUPO,", "MODELO = :MODELO,",
                             "ADULTOS = :ADULTOS,", "CRIANCAS = :CRIANCAS,", "TAXAS = :TAXAS", "where ID = :ID"})
        query.addSql(QString::fromLatin1(line));
    BindReservationParams(query, record);
    // Callers test rowsAffected afterwards: 0 means no row has this ID.
    query.execSql();
}

void DeleteReservation(ds::Query &query, int reservationId)
{
    setLines(query, {"delete from RESERVA where ID = :ID"});
    query.param(QStringLiteral("ID")).setInteger(reservationId);
    query.execSql();
}

QList<TRoomInfo> LoadMapRooms(ds::Query &query)
{
    setLines(query, {"SELECT * FROM  quartos  ORDER BY CODIGO"});
    query.open();
    QList<TRoomInfo> rooms;
    rooms.reserve(query.recordCount());
    // Field positions are looked up once, before the loop, instead of by name for every row.
    const int id = query.fieldIndex(QStringLiteral("ID"));
    const int code = query.fieldIndex(QStringLiteral("CODIGO"));
    const int name = query.fieldIndex(QStringLiteral("NOME"));
    for (query.first(); !query.eof(); query.next())
        rooms.append({query.field(id).asInteger(), query.field(code).asString(), query.field(name).asString()});
    // Closed so the same query is free for the caller's next statement.
    query.close();
    return rooms;
}

QList<TResSpan> LoadReservationSpans(ds::Query &query, const QDate &first, const QDate &last)
{
    // A reservation touches the range when it leaves on or after `first` and arrives on or before
    // `last`. For example, range 10–16 loads a stay 8→10 even though its departure day holds no
    // night; find later skips that day.
    setLines(query, {"SELECT r.ID AS RES_ID, r.QUARTO AS ROOM_CODE, r.ENTRADA AS DATE_FROM, r.SAIDA AS DATE_TO,",
                     "r.CHECKIN AS STATUS, c.NOME AS GUEST_NAME", "FROM RESERVA r",
                     "LEFT JOIN CLIENTES c ON c.ID = r.CLIENTE", "WHERE r.CHECKIN <> :FINALIZADA",
                     "AND r.SAIDA >= :dStart", "AND r.ENTRADA <= :dEnd"});
    query.param(QStringLiteral("FINALIZADA")).setInteger(Finalizada);
    query.param(QStringLiteral("dStart")).setDate(first);
    query.param(QStringLiteral("dEnd")).setDate(last);
    query.open();
    QList<TResSpan> spans;
    spans.reserve(query.recordCount());
    const int id = query.fieldIndex(QStringLiteral("RES_ID"));
    const int room = query.fieldIndex(QStringLiteral("ROOM_CODE"));
    const int from = query.fieldIndex(QStringLiteral("DATE_FROM"));
    const int to = query.fieldIndex(QStringLiteral("DATE_TO"));
    const int status = query.fieldIndex(QStringLiteral("STATUS"));
    const int guest = query.fieldIndex(QStringLiteral("GUEST_NAME"));
    for (query.first(); !query.eof(); query.next())
        spans.append({query.field(id).asInteger(), query.field(room).asString().trimmed(),
                      query.field(from).asDate(), query.field(to).asDate(), query.field(status).asInteger(),
                      query.field(guest).asString().trimmed()});
    query.close();
    return spans;
}

void SpanIndex::reset(QList<TResSpan> spans)
{
    // Positions stored in m_byRoom index into m_spans, so both are rebuilt together. Within a room
    // the positions stay in load order.
    m_spans = std::move(spans);
    m_byRoom.clear();
    for (int i = 0; i < m_spans.size(); ++i)
        m_byRoom[key(m_spans[i].RoomCode)].append(i);
}

const TResSpan *SpanIndex::find(const QString &roomCode, const QDate &day) const
{
    // Keyed the same way reset stored the spans: trimmed and upper-cased.
    const auto it = m_byRoom.constFind(key(roomCode));
    if (it == m_byRoom.cend())
        return nullptr;
    for (int i : *it) {
        const TResSpan &s = m_spans[i];
        // Departure day excluded. For example, span 8→10 matches days 8 and 9, but not day 10,
        // which stays free for a new arrival.
        if (s.Status != Finalizada && s.DateFrom <= day && day < s.DateTo)
            return &s;
    }
    return nullptr;
}

bool CancelReservationWithoutCheckIn(ds::Query &query, int reservationId)
{
    // The status condition sits in the delete itself. Zero rows means the reservation was checked
    // in, finished or deleted since it was read.
    setLines(query, {"delete from RESERVA where ID = :ID and CHECKIN = :RESERVADO"});
    query.param(QStringLiteral("ID")).setInteger(reservationId);
    query.param(QStringLiteral("RESERVADO")).setInteger(Reservado);
    query.execSql();
    return query.rowsAffected() == 1;
}

void FinishReservation(ds::Query &query, int reservationId, const QDate &departure)
{
    // Overwrites the planned departure with the actual one while closing the reservation.
    setLines(query, {"update RESERVA set SAIDA = :SAIDA, CHECKIN = :CHECKIN where ID = :ID"});
    query.param(QStringLiteral("SAIDA")).setDate(departure);
    query.param(QStringLiteral("CHECKIN")).setInteger(Finalizada);
    query.param(QStringLiteral("ID")).setInteger(reservationId);
    query.execSql();
}

// Marks the room occupied, with its stay start date and time and its bill. CheckInReservation
// passes the reservation ID as the bill number.
void OccupyRoom(ds::Query &query, const QString &roomCode, int billNumber, const QTime &startTime,
                const QDate &startDate)
{
    setLines(query, {"update QUARTOS set", "INICIADATA = :INICIADATA,", "INICIAHORA = :INICIAHORA,", "NOTA = :NOTA,",
                     "BLOQUEADO = :BLOQUEADO", "where CODIGO = :CODIGO"});
    query.param(QStringLiteral("INICIADATA")).setDate(startDate);
    query.param(QStringLiteral("INICIAHORA")).setTime(startTime);
    query.param(QStringLiteral("NOTA")).setInteger(billNumber);
    query.param(QStringLiteral("BLOQUEADO")).setInteger(Ocupado);
    query.param(QStringLiteral("CODIGO")).setString(roomCode);
    query.execSql();
}

void SetRoomBill(ds::Query &query, const QString &roomCode, int billNumber)
{
    setLines(query, {"update QUARTOS set", "NOTA = :NOTA", "where CODIGO = :CODIGO"});
    query.param(QStringLiteral("NOTA")).setInteger(billNumber);
    query.param(QStringLiteral("CODIGO")).setString(roomCode);
    query.execSql();
}

void SetRoomToCleaning(ds::Query &query, const QString &roomCode)
{
    setLines(query, {"update QUARTOS set", "BLOQUEADO = :BLOQUEADO,", "NOTA = :NOTA", "where CODIGO = :CODIGO"});
    query.param(QStringLiteral("BLOQUEADO")).setInteger(Limpeza);
    // NOTA 0 detaches the bill, so HoldOpenAccount and the arrival update in SaveReservation no
    // longer match this room under the old bill.
    query.param(QStringLiteral("NOTA")).setInteger(0);
    query.param(QStringLiteral("CODIGO")).setString(roomCode);
    query.execSql();
}

bool FreeRoom(ds::Query &query, const QString &roomCode)
{
    // A booking on the map holds the room's row while it saves: the release waits for it and
    // starts over.
    struct Freed
    {
        bool freed = false;
        // InRoomTransaction reads the attempt's outcome through ok(), the same shape StaySaved
        // has.
        bool ok() const { return freed; }
    };
    return InRoomTransaction(query, [&]() -> Freed {
               // The LIMPEZA condition makes the release conditional. A room already freed, or
               // re-occupied elsewhere, changes no row and returns false.
               setLines(query, {"update QUARTOS set", "BLOQUEADO = :BLOQUEADO", "where CODIGO = :CODIGO",
                                "and BLOQUEADO = :LIMPEZA"});
               query.param(QStringLiteral("BLOQUEADO")).setInteger(Livre);
               query.param(QStringLiteral("CODIGO")).setString(roomCode);
               query.param(QStringLiteral("LIMPEZA")).setInteger(Limpeza);
               query.execSql();
               return {query.rowsAffected() == 1};
           })
        .freed;
}

bool HoldOpenAccount(ds::Query &query, const QString &roomCode, int billNumber)
{
    // Writing the row's own value takes its lock without changing it.
    setLines(query, {"update QUARTOS set BLOQUEADO = BLOQUEADO", "where CODIGO = :CODIGO",
                     "and BLOQUEADO = :OCUPADO", "and coalesce(NOTA, 0) = :NOTA"});
    query.param(QStringLiteral("CODIGO")).setString(roomCode);
    query.param(QStringLiteral("OCUPADO")).setInteger(Ocupado);
    query.param(QStringLiteral("NOTA")).setInteger(billNumber);
    query.execSql();
    return query.rowsAffected() == 1;
}

int RoomStatePicture(int roomState)
{
    // Returns 1, 2 or 3 as given; every other value, free included, gives 0, in line with any
    // unknown state counting as free.
    return (roomState == Ocupado || roomState == Limpeza || roomState == Manutencao) ? roomState : 0;
}

int CheckInReservation(ds::Query &query, TReservaHotelDados record, const QString &operatorName)
{
    // Status 1 is forced whatever the record carried.
    record.CheckIn = CheckedIn;
    int id = record.ID;
    // ID <= 0 draws a fresh number. A positive ID is updated with its status. If the update
    // touches no row, the number was drawn early without a row, and the row is inserted under it.
    if (id <= 0) {
        id = NewReservationId(query);
        record.ID = id;
        InsertReservation(query, record);
    } else {
        UpdateReservation(query, record, true);
        if (query.rowsAffected() == 0)
            InsertReservation(query, record);
    }
    // The room's bill is the reservation number, and its stay start is the arrival date with the
    // current clock time.
    OccupyRoom(query, record.Quarto, id, QTime::currentTime(), record.Entrada.date());
    data::GravarHistorico(query, operatorName, QStringLiteral("Fez Check-In Reserve N.") + QString::number(id));
    return id;
}

QString StayRefusalText(StayRefusal refusal)
{
    switch (refusal) {
    case StayRefusal::None:
        return {};
    case StayRefusal::InvalidDates:
        return QStringLiteral("Data inválida: informe a chegada e a saída como dd/mm/aaaa.");
    case StayRefusal::DepartureNotAfterArrival:
        return QStringLiteral("A saída deve ser depois da chegada: a reserva precisa de pelo menos uma diária.");
    case StayRefusal::ArrivalInFuture:
        return QStringLiteral("O check-in não pode ter chegada depois de hoje. Para uma chegada futura, faça uma "
                              "reserva.");
    case StayRefusal::DatesConflict:
        return QStringLiteral("Datas Conflitante");
    case StayRefusal::NoSuchRoom:
        return QStringLiteral("Quarto não encontrado.");
    case StayRefusal::RoomNotFree:
        return QStringLiteral("O quarto não está mais livre: outro terminal fez o check-in ou mudou a situação "
                              "dele. Nada foi gravado.");
    case StayRefusal::ReservationGone:
        return QStringLiteral("A reserva não existe mais: foi cancelada em outro terminal. Nada foi gravado.");
    case StayRefusal::NotAwaitingCheckIn:
        return QStringLiteral("A reserva não está mais aguardando check-in: outro terminal já a alterou. Nada foi "
                              "gravado.");
    }
    // Reached only for a value outside the enumerators, since the switch returns for each of them.
    return {};
}

StayRefusal CheckStayDates(const QDate &arrival, const QDate &departure)
{
    if (!arrival.isValid() || !departure.isValid())
        return StayRefusal::InvalidDates;
    // For example, arrival 10 with departure 10 holds no night and is refused; departure 11 gives
    // one night.
    if (departure <= arrival)
        return StayRefusal::DepartureNotAfterArrival;
    return StayRefusal::None;
}

int ConflictingReservation(ds::Query &query, const QString &roomCode, const QDate &arrival, const QDate &departure,
                           int ownId)
{
    // Two stays share a night when each arrives before the other leaves; a stay that
    // leaves on its arrival day holds no night.
    setLines(query, {"select first 1 ID from RESERVA", "where CHECKIN <> :FINALIZADA", "and QUARTO = :QUARTO",
                     "and ID <> :ID", "and ENTRADA < :SAIDA", "and SAIDA > :ENTRADA", "and SAIDA > ENTRADA",
                     "order by ENTRADA, ID"});
    query.param(QStringLiteral("FINALIZADA")).setInteger(Finalizada);
    query.param(QStringLiteral("QUARTO")).setString(roomCode);
    // Excludes the record being edited; a new record passes its ID of 0 or less.
    query.param(QStringLiteral("ID")).setInteger(ownId);
    query.param(QStringLiteral("ENTRADA")).setDate(arrival);
    query.param(QStringLiteral("SAIDA")).setDate(departure);
    query.open();
    const int id = query.isEmpty() ? 0 : query.field(QStringLiteral("ID")).asInteger();
    query.close();
    return id;
}

namespace {

// Writing the row's own value takes its lock: until the caller commits, another terminal
// that wants the room waits, then finds what this one wrote. False when no such room.
bool LockRoom(ds::Query &query, const QString &roomCode)
{
    // Returns false for an unknown code, so callers refuse with NoSuchRoom before any other check.
    setLines(query, {"update QUARTOS set CODIGO = CODIGO where CODIGO = :CODIGO"});
    query.param(QStringLiteral("CODIGO")).setString(roomCode);
    query.execSql();
    return query.rowsAffected() == 1;
}

// Takes the room for a check-in only while it is free (any state but occupied, cleaning
// and maintenance counts as free).
bool ClaimFreeRoom(ds::Query &query, const QString &roomCode)
{
    // BLOQUEADO is null is tested apart because NOT IN on a null matches nothing. For example,
    // states 0 or 7 are claimed, while 1, 2 and 3 are refused.
    setLines(query, {"update QUARTOS set BLOQUEADO = :OCUPADO", "where CODIGO = :CODIGO",
                     "and (BLOQUEADO is null or BLOQUEADO not in (:OCUPADO, :LIMPEZA, :MANUTENCAO))"});
    query.param(QStringLiteral("OCUPADO")).setInteger(Ocupado);
    query.param(QStringLiteral("LIMPEZA")).setInteger(Limpeza);
    query.param(QStringLiteral("MANUTENCAO")).setInteger(Manutencao);
    query.param(QStringLiteral("CODIGO")).setString(roomCode);
    query.execSql();
    return query.rowsAffected() == 1;
}

} // namespace

StaySaved SaveReservation(ds::Query &query, TReservaHotelDados record, const QString &operatorName,
                          const QString &shownNumber)
{
    // Trimmed once, so the lock, the conflict check and the stored row all use the same code.
    record.Quarto = record.Quarto.trimmed();
    // Dates are checked before any transaction opens; nothing reaches the database when they fail.
    if (const StayRefusal r = CheckStayDates(record.Entrada.date(), record.Saida.date()); r != StayRefusal::None)
        return {0, r};
    return InRoomTransaction(query, [&]() -> StaySaved {
        // The lock precedes the conflict check, so a second terminal booking the same room waits
        // here and then sees this reservation.
        if (!LockRoom(query, record.Quarto))
            return {0, StayRefusal::NoSuchRoom};
        if (ConflictingReservation(query, record.Quarto, record.Entrada.date(), record.Saida.date(), record.ID) != 0)
            return {0, StayRefusal::DatesConflict};
        if (record.ID <= 0) {
            // The copy gets the drawn number and status Reservado, so a status carried by the form
            // is never stored for a new booking.
            TReservaHotelDados fresh = record;
            fresh.ID = NewReservationId(query);
            fresh.CheckIn = Reservado;
            InsertReservation(query, fresh);
            data::GravarHistorico(query, operatorName,
                                  QStringLiteral("Efetual a Reserve N.") + QString::number(fresh.ID));
            return {fresh.ID, StayRefusal::None};
        }
        // Read before the update because the update leaves CHECKIN untouched, and the checked-in
        // branch below depends on it. -1 means the row was deleted elsewhere.
        const int status = ReadReservationStatus(query, record.ID);
        if (status < 0)
            return {record.ID, StayRefusal::ReservationGone};
        UpdateReservation(query, record, false);
        if (query.rowsAffected() != 1)
            return {record.ID, StayRefusal::ReservationGone};
        if (status == CheckedIn) {
            // Check-out charges from the room's stay start: it follows the corrected arrival.
            setLines(query, {"update QUARTOS set INICIADATA = :INICIADATA", "where CODIGO = :CODIGO",
                             "and BLOQUEADO = :OCUPADO and NOTA = :NOTA"});
            query.param(QStringLiteral("INICIADATA")).setDate(record.Entrada.date());
            query.param(QStringLiteral("CODIGO")).setString(record.Quarto);
            query.param(QStringLiteral("OCUPADO")).setInteger(Ocupado);
            query.param(QStringLiteral("NOTA")).setInteger(record.ID);
            query.execSql();
        }
        data::GravarHistorico(query, operatorName,
                              QStringLiteral("Editou Reserve N.")
                                  + (shownNumber.isEmpty() ? QString::number(record.ID) : shownNumber));
        return {record.ID, StayRefusal::None};
    });
}

StaySaved CheckInStay(ds::Query &query, TReservaHotelDados record, const QString &operatorName, const QDate &today,
                      bool existing)
{
    record.Quarto = record.Quarto.trimmed();
    if (const StayRefusal r = CheckStayDates(record.Entrada.date(), record.Saida.date()); r != StayRefusal::None)
        return {0, r};
    // A stay is charged from its arrival: one typed in the future would be charged wrongly.
    if (record.Entrada.date() > today)
        return {0, StayRefusal::ArrivalInFuture};
    return InRoomTransaction(query, [&]() -> StaySaved {
        // ClaimFreeRoom both locks and occupies the room. When it fails, a plain lookup tells a
        // missing room from one that is not free.
        if (!ClaimFreeRoom(query, record.Quarto)) {
            data::FindRoomByCode(query, record.Quarto);
            const bool exists = !query.isEmpty();
            // Closed so the lookup's result does not stay open on the shared query.
            query.close();
            return {0, exists ? StayRefusal::RoomNotFree : StayRefusal::NoSuchRoom};
        }
        if (existing) {
            // Only a booked reservation still at status 0 may be checked in. -1 means it was
            // deleted, and any other status means another terminal moved it on.
            const int status = ReadReservationStatus(query, record.ID);
            if (status < 0)
                return {0, StayRefusal::ReservationGone};
            if (status != Reservado)
                return {0, StayRefusal::NotAwaitingCheckIn};
        }
        // Runs after the claim, under the room's row lock. The record's own ID is excluded, so a
        // booked reservation does not conflict with itself.
        if (ConflictingReservation(query, record.Quarto, record.Entrada.date(), record.Saida.date(), record.ID) != 0)
            return {0, StayRefusal::DatesConflict};
        return {CheckInReservation(query, record, operatorName), StayRefusal::None};
    });
}

ArrivingReservation FindArrivingReservation(ds::Query &query, const QString &roomCode, const QDate &day)
{
    // Arrival on or before the day and departure after it means the reservation holds the night of
    // `day`. For example, day 10 finds 9→11 and 10→11 but not 8→10.
    setLines(query, {"select first 1 r.ID, c.NOME from RESERVA r", "left join CLIENTES c on c.ID = r.CLIENTE",
                     "where r.CHECKIN = :RESERVADO", "and r.QUARTO = :QUARTO", "and r.ENTRADA <= :DIA",
                     "and r.SAIDA > :DIA", "order by r.ENTRADA, r.ID"});
    query.param(QStringLiteral("RESERVADO")).setInteger(Reservado);
    query.param(QStringLiteral("QUARTO")).setString(roomCode);
    query.param(QStringLiteral("DIA")).setDate(day);
    query.open();
    ArrivingReservation found;
    if (!query.isEmpty()) {
        found.id = query.field(QStringLiteral("ID")).asInteger();
        found.guestName = query.field(QStringLiteral("NOME")).asString().trimmed();
    }
    query.close();
    return found;
}

void FindRoomWithRate(ds::Query &query, const QString &roomCode)
{
    // A null or zero room rate falls back to the category's VALOR. With no category the left join
    // yields null, which coalesce turns into 0.
    setLines(query, {"select q.CODIGO, q.NOME,",
                     "case when (q.DIARIA is null or q.DIARIA = 0) then coalesce(c.VALOR, 0) else q.DIARIA end as DIARIA",
                     "from QUARTOS q", "left join CATEGORIA c on c.ID = q.CATEGORIA", "where q.CODIGO = :CODIGO"});
    query.param(QStringLiteral("CODIGO")).setString(roomCode.trimmed());
    // Left open: the caller reads the single row, or finds the query empty for an unknown code.
    query.open();
}

void RecordReservationPayment(ds::Query &query, const QString &historico, int reserva, double valor, int cliente,
                              int tipo, const QString &operatorName)
{
    db::Transaction tr(query.connection());
    // The cash number is read inside the same transaction as the payment it stamps.
    const int caixa = finance::CurrentCashNumber(query);
    // The cash lookup's result is closed before the same query is reused for the payment.
    query.close();
    finance::GravarPagamentoReserva(query, historico, reserva, valor, cliente, tipo, operatorName, caixa);
    data::GravarHistorico(query, operatorName,
                          QStringLiteral("Informou Pgto R$ ") + ui::formatNumber(QStringLiteral("0.00"), valor)
                              + QStringLiteral(" na Reserve N.") + QString::number(reserva));
    tr.commit();
}

bool DeleteReservationPayment(ds::Query &query, int id, double credito, int reserva, const QString &operatorName)
{
    db::Transaction tr(query.connection());
    finance::ExcluirFinanceiro(query, id);
    // Anything but one row means the entry is already gone. The return skips the commit, and no
    // history line is written.
    if (query.rowsAffected() != 1)
        return false;
    // The amount shown is the `credito` the caller passed, not a value read from the deleted
    // entry.
    data::GravarHistorico(query, operatorName,
                          QStringLiteral("Excluiu Pgto R$ ") + ui::formatNumber(QStringLiteral("0.00"), credito)
                              + QStringLiteral(" Reserva:") + QString::number(reserva));
    tr.commit();
    return true;
}

} // namespace stays
