/*
 * Builds a room's account for the check-out and closes it. LerConta reads the room, prices the
 * stay with ComputeStayCharge, walks the Consumo dataset for the lines and adds what the
 * reservation has already paid. FixRoomBill and FecharConta run inside InRoomTransaction on the
 * write queries, and each first holds the room row under the bill that was shown. FecharConta
 * rereads the account up to the shown moment and compares it with the shown one. Only then does it
 * write the stock exits, the line deletions, the ledger entry, the reservation's end, the room's
 * cleaning state and the history line. ContaParaRecibo turns a read account into the receipt's
 * one-row table.
 */
#include "Checkout.h"

#include "Consumo.h"
#include "ReservaHotel.h"
#include "RoomTransaction.h"
#include "data/Historico.h"
#include "data/Lookups.h"
#include "data/TLogon.h"
#include "finance/Caixa.h"
#include "finance/Financeiro.h"
#include "stock/Estoque.h"
#include "ui/common/Biblioteca.h"

#include <QSet>

namespace stays {

namespace {

constexpr int kHistoricoFinanceiro = 39; // of FINANCEIRO.HISTORICO's 40, as the check-out writes it

// Pads the bill number with zeros to four digits: 27 gives "0027". A number with more than four
// digits is kept whole.
QString billText(int nota) { return QStringLiteral("%1").arg(nota, 4, 10, QLatin1Char('0')); }

QString refusalClosedElsewhere(const QString &room)
{
    // Shared by FixRoomBill and FecharConta, and also thrown as the DbError when a line is found
    // missing while closing.
    return QStringLiteral("A conta do quarto %1 já foi encerrada ou mudou em outro terminal. Nada foi gravado.")
        .arg(room);
}

// The reservation being closed: the checked-in one of the room.
void readStay(ds::Query &q, Conta &conta)
{
    data::FindCurrentStayOfRoom(q, conta.quarto);
    // Fields are taken only when a checked-in stay was found; otherwise reserva stays 0 and the
    // payment sum below is skipped, leaving pago at its default.
    if (!q.isEmpty()) {
        conta.reserva = q.field(QStringLiteral("RESERVA")).asInteger();
        conta.hospede = q.field(QStringLiteral("CLIENTE_NOME")).asString().trimmed();
    }
    q.close();
    if (conta.reserva > 0) {
        finance::ListarFinanceiroReserva(q, conta.reserva);
        // The credits come back as a double and are made a two-decimal Decimal, so pago always has
        // scale 2.
        conta.pago = db::Decimal::fromDouble(finance::SomarCreditos(q), 2);
        q.close();
    }
}

} // namespace

QString Conta::permanencia() const
{
    // Both times are cut to hh:mm. An empty inicioHora, which comes from an invalid INICIAHORA,
    // leaves the start blank.
    return QStringLiteral("Hospedagem : ") + inicioHora.left(5) + QStringLiteral(" a ") +
           agora.time().toString(QStringLiteral("hh:mm:ss")).left(5);
}

QSet<int> Conta::idsLinhas() const
{
    // FecharConta compares these sets to catch lines added or removed on another terminal; the
    // order of the lines plays no part.
    QSet<int> ids;
    for (const LinhaConta &l : linhas)
        ids << l.id;
    return ids;
}

Conta LerConta(data::TLogon &dm, const QString &roomCode, const QDateTime &agora)
{
    Conta conta;
    conta.quarto = roomCode;
    conta.agora = agora;
    // One query serves the room lookup and, once closed, readStay's two reads.
    ds::Query q(dm.Logon);
    data::FindRoomByCode(q, roomCode);
    if (q.isEmpty())
        throw ui::ConversionError(QStringLiteral("O quarto %1 não foi encontrado.").arg(roomCode));
    conta.quartoNome = q.field(QStringLiteral("NOME")).asString().trimmed();
    conta.nota = q.field(QStringLiteral("NOTA")).asInteger();
    conta.inicioData = q.field(QStringLiteral("INICIADATA")).asDate();
    const QTime hora = q.field(QStringLiteral("INICIAHORA")).asTime();
    // An invalid time is stored as an empty string rather than raising, unlike a missing start
    // date.
    conta.inicioHora = hora.isValid() ? hora.toString(QStringLiteral("hh:mm:ss")) : QString();
    q.close();
    if (!conta.inicioData.isValid())
        throw ui::ConversionError(QStringLiteral("O quarto %1 não tem data de início da estadia.").arg(roomCode));
    const CategoryRates rates = PesqQuartoTarifas(dm, roomCode);
    // Only dates count. A start on the 10th and agora on the 12th give 2 days: the first-day rate
    // plus one further day.
    conta.estadia = ComputeStayCharge(conta.inicioData, agora.date(), rates.firstDay, rates.furtherDay);

    VerConsumo(dm, roomCode);
    // VerConsumo has just reopened Consumo on this room's lines; this loop builds the account from
    // those rows.
    for (dm.Consumo.first(); !dm.Consumo.eof(); dm.Consumo.next()) {
        LinhaConta l;
        l.id = dm.Consumo.field(QStringLiteral("ID")).asInteger();
        l.codigo = dm.Consumo.field(QStringLiteral("CODIGO")).asString().trimmed();
        l.nome = dm.Consumo.field(QStringLiteral("NOME")).asString();
        l.quant = dm.Consumo.field(QStringLiteral("QUANT")).asDecimal();
        l.valor = dm.Consumo.field(QStringLiteral("VALOR")).asDecimal();
        // Each line's total is worked out here from price and quantity with the same LineTotal
        // rule, then summed into consumo.
        l.total = LineTotal(l.valor, l.quant);
        conta.consumo = conta.consumo + l.total;
        conta.linhas << l;
    }
    // Rewound so the check-out grid bound to Consumo starts on the first line after this walk left
    // it at the end.
    dm.Consumo.first();
    conta.total = conta.estadia.total + conta.consumo;

    readStay(q, conta);
    // For example, a total of 250.00 with 300.00 paid gives saldo −50.00, so aPagar is 0 and troco
    // is 50.00.
    conta.saldo = BalanceDue(conta.pago, conta.total);
    return conta;
}

int FixRoomBill(data::TLogon &dm, const QString &roomCode, int shownBill)
{
    // A default Fixed (nota 0) is the refusal; any written bill number is positive.
    struct Fixed
    {
        int nota = 0;
        bool ok() const { return nota > 0; }
    };
    const Fixed fixed = InRoomTransaction(dm.Atualiza, [&]() -> Fixed {
        // The room must still be held open under shownBill; if it is not, nothing is written and
        // the empty result becomes ContaRecusada below.
        if (!HoldOpenAccount(dm.Atualiza, roomCode, shownBill))
            return {};
        // A room that already has a bill keeps it, so repeated calls return the same number.
        if (shownBill != 0)
            return {shownBill};
        // Only a room shown with 0 draws a new number, and it is stored on the room in the same
        // transaction that holds the row.
        const int n = dm.GeraNota();
        SetRoomBill(dm.Atualiza, roomCode, n);
        return {n};
    });
    if (!fixed.ok())
        throw ContaRecusada(refusalClosedElsewhere(roomCode));
    return fixed.nota;
}

QList<FormaPagamento> ListarFormasPagamento(data::TLogon &dm)
{
    ds::Query q(dm.Logon);
    data::ListPaymentMethods(q);
    QList<FormaPagamento> formas;
    for (q.first(); !q.eof(); q.next()) {
        const int id = q.field(QStringLiteral("ID")).asInteger();
        // The id is padded to two digits; an id of three or more digits is kept whole.
        formas.append({id, QStringLiteral("%1").arg(id, 2, 10, QLatin1Char('0')) + QLatin1Char(' ') +
                               q.field(QStringLiteral("NOME")).asString()});
    }
    return formas;
}

Fechamento FecharConta(data::TLogon &dm, const Conta &mostrada, const FormaPagamento &forma,
                       const QString &operador, const QDate &hoje)
{
    const QString room = mostrada.quarto;
    const QString bill = billText(mostrada.nota);
    return InRoomTransaction(dm.Atualiza, [&]() -> Fechamento {
        // A shown account with no bill is refused at once, as is one whose room is no longer held
        // open under that bill.
        if (mostrada.nota == 0 || !HoldOpenAccount(dm.Atualiza, room, mostrada.nota))
            return {Fechamento::ContaEncerrada, refusalClosedElsewhere(room), {}};
        // 0 means no cash session is open; otherwise the number tags every stock exit of this
        // closing.
        const int caixa = finance::HoldOpenCash(dm.Atualiza);
        if (caixa == 0)
            return {Fechamento::CaixaFechado, QString::fromUtf8(finance::kCaixaFechadoTexto), {}};

        // The stay is charged up to the moment it was shown: what changed since is only what
        // other terminals did to the bill and its payments.
        const Conta agora = LerConta(dm, room, mostrada.agora);
        // Lines are compared only by id, so a change of quantity or price on a kept line is caught
        // through the total. The fresh account is returned so the screen can show it.
        if (!(agora.total == mostrada.total) || !(agora.pago == mostrada.pago) ||
            agora.idsLinhas() != mostrada.idsLinhas()) {
            return {Fechamento::ContaMudou,
                    QStringLiteral("A conta do quarto %1 mudou em outro terminal: o total agora é R$ %2 "
                                   "(a pagar R$ %3). Nada foi gravado; confira e confirme de novo.")
                        .arg(room, ui::money(agora.total), ui::money(agora.aPagar())),
                    agora};
        }

        // Cut to the stock history's width, so a long payment name loses its end.
        const QString historicoEstoque =
            (QStringLiteral("Nota:") + bill + QLatin1Char(' ') + forma.texto).left(stock::kHistoricoEstoqueLength);
        // For each line, the stock exit is booked before the line is deleted. A delete that hits
        // no row means another terminal removed the line, and the thrown error abandons the whole
        // closing.
        for (const LinhaConta &l : agora.linhas) {
            stock::GravarSaidaVenda(dm.Atualiza2, l.codigo, historicoEstoque, l.valor, hoje, bill, caixa, l.quant);
            DeleteConsumptionLine(dm.Atualiza2, l.id);
            if (dm.Atualiza2.rowsAffected() != 1)
                throw db::DbError(refusalClosedElsewhere(room));
        }

        // The ledger gets only aPagar: when the payments on account already cover the total, 0 is
        // written.
        finance::GravarFinanceiro(dm,
                                  (QStringLiteral("N:") + bill + QStringLiteral(" APTO:") + room + QLatin1Char(' ') +
                                   forma.texto)
                                      .left(kHistoricoFinanceiro),
                                  bill, operador, agora.permanencia(), agora.aPagar().toDouble(), forma.id);

        // A room with no checked-in reservation found skips this step, but still goes to cleaning.
        if (agora.reserva > 0)
            FinishReservation(dm.Atualiza2, agora.reserva, hoje);
        SetRoomToCleaning(dm.Atualiza2, room);
        data::GravarHistorico(dm.Atualiza2, operador,
                              QStringLiteral("Fechou a conta N.%1 APTO:%2 Total R$ %3 Pago R$ %4")
                                  .arg(bill, room, ui::money(agora.total), ui::money(agora.aPagar())));
        return {Fechamento::Fechada, {}, agora};
    });
}

report::MemoryTable ContaParaRecibo(const Conta &conta, const FormaPagamento &forma)
{
    // The column order here must match the value order in the append below.
    report::MemoryTable t({QStringLiteral("Quarto"), QStringLiteral("QuartoNome"), QStringLiteral("Estadia"),
                           QStringLiteral("EstadiaValor"), QStringLiteral("Excedente"), QStringLiteral("ExcedenteValor"),
                           QStringLiteral("Total"), QStringLiteral("Nota"), QStringLiteral("CDPagto"),
                           QStringLiteral("PAGAMENTO"), QStringLiteral("Entrada"), QStringLiteral("Saida"),
                           QStringLiteral("Hospede"), QStringLiteral("Consumo"), QStringLiteral("Pago"),
                           QStringLiteral("Saldo"), QStringLiteral("Troco")});
    const QString dateFormat = QStringLiteral("dd/MM/yyyy");
    t.append({conta.quarto.left(10), conta.quartoNome.left(25), conta.estadia.estadia.left(25),
              conta.estadia.minimum.toDouble(), conta.estadia.excedente.left(25), conta.estadia.excess.toDouble(),
              conta.total.toDouble(), conta.nota, forma.texto.isEmpty() ? QVariant() : QVariant(forma.id),
              forma.texto.left(20), conta.inicioData.toString(dateFormat), conta.agora.date().toString(dateFormat),
              conta.hospede, conta.consumo.toDouble(), conta.pago.toDouble(), conta.aPagar().toDouble(),
              conta.troco().toDouble()});
    return t;
}

} // namespace stays
