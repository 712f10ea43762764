#pragma once

#include "Cobranca.h"
#include "platform/db/Decimal.h"
#include "report/DataSource.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>

namespace data {
class TLogon;
}

// The account of an occupied room as the check-out shows it, and its closing: the stay
// charge, the consumption lines of the room's open bill, the payments already taken on
// account of the stay, and what is left to pay.
namespace stays {

struct LinhaConta
{
    int id = 0;
    QString codigo; // product code
    QString nome;
    db::Decimal quant;
    db::Decimal valor; // unit price
    db::Decimal total;
};

struct Conta
{
    QString quarto;
    QString quartoNome;
    int nota = 0; // the room's bill; 0 while it has none
    QDate inicioData;
    QString inicioHora; // INICIAHORA as text, "hh:mm:ss"
    QDateTime agora;    // the moment the stay is charged up to
    StayChargeResult estadia;
    QList<LinhaConta> linhas;
    db::Decimal consumo;
    db::Decimal total; // stay charge + consumption
    int reserva = 0;   // the checked-in reservation; 0 when none is found
    QString hospede;
    db::Decimal pago;  // payments on account of the reservation
    db::Decimal saldo; // total − paid: positive to pay, negative change due

    db::Decimal aPagar() const { return AmountDue(saldo); }
    db::Decimal troco() const { return ChangeDue(saldo); }
    // "Hospedagem : 14:00 a 16:20"
    QString permanencia() const;
    QSet<int> idsLinhas() const;
};

// Reads the account of room `roomCode` charged up to `agora`. The data module's Consumo
// dataset is left on the room's lines (the check-out grid shows it). A room that is not
// found or has no stay start raises ui::ConversionError; statements raise DbError.
Conta LerConta(data::TLogon &dm, const QString &roomCode, const QDateTime &agora);

// Gives the room a bill number while it is still occupied under `shownBill`: a room without
// one (0) gets a new number from the reservation series, which it keeps until its account
// is closed. The room's bill; raises ContaRecusada when the room's account was closed or
// reopened on another terminal (nothing written).
int FixRoomBill(data::TLogon &dm, const QString &roomCode, int shownBill);

// Why a closing did not go through; nothing of it was written.
class ContaRecusada : public std::runtime_error
{
public:
    explicit ContaRecusada(const QString &text) : std::runtime_error(text.toStdString()), m_text(text) {}
    QString text() const { return m_text; }

private:
    QString m_text;
};

struct FormaPagamento
{
    int id = 0;     // FORMAPAGA.ID
    QString texto;  // as listed: "01 DINHEIRO"
};

// The payment methods as the closing lists them: the number formatted "00", a blank and
// the name.
QList<FormaPagamento> ListarFormasPagamento(data::TLogon &dm);

struct Fechamento
{
    enum Resultado { Fechada, ContaEncerrada, ContaMudou, CaixaFechado };
    Resultado resultado = Fechada;
    QString texto; // the refusal, in the operator's words
    Conta conta;   // ContaMudou: the account as it is now
    bool ok() const { return resultado == Fechada; }
};

// Closes the account shown, as one transaction: only while the room is still occupied under
// the shown bill and a cash session is open (both rows held until the end), and only when
// the lines and the total are still those shown. Each line is booked out of stock under the
// bill and deleted, the amount left to pay after the payments on account is written to the
// ledger with the method and the cash number, the reservation is finished, the room goes to
// cleaning and the history gets its line. Any failure writes nothing.
Fechamento FecharConta(data::TLogon &dm, const Conta &mostrada, const FormaPagamento &forma,
                       const QString &operador, const QDate &hoje);

// The receipt's account record ("frxDBConta"); texts cut to their widths.
report::MemoryTable ContaParaRecibo(const Conta &conta, const FormaPagamento &forma = {});

inline constexpr const char *kReciboTemplate58 = "CheckOutCupom_receipt_58mm.fr3";
inline constexpr const char *kReciboTemplate80 = "CheckOutCupom_receipt_80mm.fr3";

} // namespace stays
