#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

namespace ds {
class Query;
}

namespace stays {

// Reservation status (RESERVA.CHECKIN).
enum ReservationStatus : int {
    Reservado = 0, // reserved; the guest has not checked in
    CheckedIn = 1, // the guest is in the room
    Finalizada = 2, // closed at check-out
    // Lookups take 3 to mean "any status"; it is never stored.
    AnyStatus = 3,
};

// Room state (QUARTOS.BLOQUEADO); any other stored value counts as free.
enum RoomState : int { Livre = 0, Ocupado = 1, Limpeza = 2, Manutencao = 3 };

// One reservation as the reservation form fills it. A value: operations take a copy.
struct TReservaHotelDados
{
    int ID = 0;
    QString Quarto;
    int Cliente = 0;
    QDateTime Entrada;
    QDateTime Saida;
    double Diaria = 0;
    QString Obs;
    int Convenio = 0;
    int TipoTaxa = 0;
    int PorDiaria = 0;
    int CheckIn = Reservado;
    QString UltProcedencia;
    QString ProxDestino;
    QString Motivo;
    QString Transporte;
    QString Placa;
    QString Grupo;
    int Adultos = 0;
    int Criancas = 0;
    QString Modelo;
    double Taxas = 0;
};

// The record operations of reservations and room states. Each runs on the query
// object it is given and commits on its own; errors reach the caller.
int NewReservationId(ds::Query &query);
int ReadReservationStatus(ds::Query &query, int reservationId); // -1 when none
bool IsReservationWithoutCheckIn(int status);
void InsertReservation(ds::Query &query, TReservaHotelDados record);
void UpdateReservation(ds::Query &query, TReservaHotelDados record, bool withStatus);
void DeleteReservation(ds::Query &query, int reservationId);
void FinishReservation(ds::Query &query, int reservationId, const QDate &departure);
void OccupyRoom(ds::Query &query, const QString &roomCode, int billNumber, const QTime &startTime,
                const QDate &startDate);
void SetRoomBill(ds::Query &query, const QString &roomCode, int billNumber);
void SetRoomToCleaning(ds::Query &query, const QString &roomCode);
// Frees the room only while it is still in cleaning: false, nothing written, when another
// terminal released it first (and perhaps checked a guest in since).
bool FreeRoom(ds::Query &query, const QString &roomCode);
inline constexpr const char *kQuartoNaoEstaEmLimpeza = "O quarto não está mais em limpeza: foi liberado em outro terminal.";
// Inside the caller's transaction: locks the room's row while it is occupied under bill
// `billNumber`, so no other terminal can close or reopen its account until the caller
// commits. False when the room is in any other state or under another bill.
bool HoldOpenAccount(ds::Query &query, const QString &roomCode, int billNumber);
int RoomStatePicture(int roomState);
void BindReservationParams(ds::Query &query, const TReservaHotelDados &record);
// A record whose ID > 0 has no row yet when its number was drawn early (payments taken
// at a walk-in check-in carry it): the check-in then inserts the row under that number.
int CheckInReservation(ds::Query &query, TReservaHotelDados record, const QString &operatorName);

// The reservation map's rows: every room, ordered by code.
struct TRoomInfo
{
    int RoomID = 0;
    QString Code;
    QString Name;
};
QList<TRoomInfo> LoadMapRooms(ds::Query &query);

// One unfinished reservation as the map shows it; dates are whole days.
struct TResSpan
{
    int ResID = 0;
    QString RoomCode; // trimmed
    QDate DateFrom;   // arrival
    QDate DateTo;     // departure: not a night of the stay
    int Status = Reservado;
    QString GuestName; // trimmed
};

// The unfinished reservations that touch the days `first` to `last`, in the order the
// database returns them.
QList<TResSpan> LoadReservationSpans(ds::Query &query, const QDate &first, const QDate &last);

// Finds the span covering a room's day without walking every span: the spans are grouped
// by room code (trimmed, case ignored); within a room the first one loaded wins, as the
// operator sees it in the order the database returned.
class SpanIndex
{
public:
    void reset(QList<TResSpan> spans);
    const QList<TResSpan> &spans() const { return m_spans; }
    // The span holding the night of `day` in room `roomCode`; null when the day is free.
    const TResSpan *find(const QString &roomCode, const QDate &day) const;
    static QString key(const QString &roomCode) { return roomCode.trimmed().toUpper(); }

private:
    QList<TResSpan> m_spans;
    QHash<QString, QList<int>> m_byRoom;
};

// Deletes a reservation only while it still waits for its check-in, guarded by that
// status: false, nothing deleted, when another terminal checked it in (or removed it)
// since it was read.
bool CancelReservationWithoutCheckIn(ds::Query &query, int reservationId);

// Why a stay was not saved. Nothing of it was written.
enum class StayRefusal {
    None,
    InvalidDates,
    DepartureNotAfterArrival, // the stay would hold no night
    ArrivalInFuture,          // a check-in is today's arrival or an earlier one
    DatesConflict,            // another unfinished reservation holds one of the nights
    NoSuchRoom,
    RoomNotFree,              // another terminal checked in, or the room changed state
    ReservationGone,          // deleted on another terminal
    NotAwaitingCheckIn,       // checked in or finished on another terminal
};
// What the operator is told.
QString StayRefusalText(StayRefusal refusal);

struct StaySaved
{
    int id = 0;
    StayRefusal refusal = StayRefusal::None;
    bool ok() const { return refusal == StayRefusal::None; }
};

// Both dates valid and the departure after the arrival.
StayRefusal CheckStayDates(const QDate &arrival, const QDate &departure);
// The first unfinished reservation of the room, other than `ownId`, that holds one of the
// nights from `arrival` to the night before `departure`, however long ago it arrived; 0
// when none. The departure day itself is not a night.
int ConflictingReservation(ds::Query &query, const QString &roomCode, const QDate &arrival, const QDate &departure,
                           int ownId);

// Saves a new reservation (record ID <= 0: a number is drawn, status 0) or the edit of an
// existing one (its status stays), with its history line, in one transaction that holds
// the room's row: two terminals booking the same nights at once cannot both pass the date
// check. Editing the arrival of a checked-in stay moves the room's stay start with it.
// `shownNumber` is the number as the form shows it, for the edit's history line.
StaySaved SaveReservation(ds::Query &query, TReservaHotelDados record, const QString &operatorName,
                          const QString &shownNumber = {});

// A check-in as one transaction: the room is taken only while it is still free (exactly
// its row, else refused), the dates are checked, the reservation written in status 1,
// the room occupied under its number and the history written. `existing`: the record is
// a booked reservation that must still be waiting for its check-in.
StaySaved CheckInStay(ds::Query &query, TReservaHotelDados record, const QString &operatorName, const QDate &today,
                      bool existing);

// The unfinished, not checked-in reservation of the room that covers `day` (arrived on
// or before it, leaving after it), earliest arrival first; id 0 when none.
struct ArrivingReservation
{
    int id = 0;
    QString guestName;
};
ArrivingReservation FindArrivingReservation(ds::Query &query, const QString &roomCode, const QDate &day);

// The room with the rate a reservation proposes: CODIGO, NOME and DIARIA, the room's own
// rate or, when it has none, its category's VALOR (0 without either). Empty when no room.
void FindRoomWithRate(ds::Query &query, const QString &roomCode);

// A payment on account of reservation `reserva` and its history line, together: stamped
// with the cash number of this moment.
void RecordReservationPayment(ds::Query &query, const QString &historico, int reserva, double valor, int cliente,
                              int tipo, const QString &operatorName);
// Deletes payment `id` of reservation `reserva` with its history line; false, and
// nothing written, when the entry is gone already.
bool DeleteReservationPayment(ds::Query &query, int id, double credito, int reserva, const QString &operatorName);

} // namespace stays
