#pragma once

#include "platform/db/DbError.h"
#include "report/DataSource.h"
#include "ui/common/Progresso.h"

#include <QString>

namespace data {
class TLogon;
}

namespace ds {
class Query;
}

// Cash sessions: at most one open for the whole site, its number in the EMPRESA row's
// CAIXA (0 while closed) and one CAIXA row per session ever opened. These work on the
// data module's shared queries; errors raise DbError unless said otherwise.
namespace finance {

// What the operator is told when a stay action needs an open cash and there is none.
inline constexpr const char *kCaixaFechadoTexto = "Caixa Fechado. Abrir primeiro o CAIXA! ";

// The cash number to stamp on a row written now: EMPRESA.CAIXA read on `q`, 0 when closed.
int CurrentCashNumber(ds::Query &q);

// The company row no longer held the cash state the caller acted on (another terminal
// opened or closed the cash meanwhile); nothing was written. The message says what
// happened, in the operator's words.
class CashStateChanged : public db::DbError
{
public:
    CashStateChanged(const QString &text, int current) : db::DbError(text), m_current(current) {}
    int current() const { return m_current; }

private:
    int m_current;
};

// Closes whatever session is open, when given as the expected session.
inline constexpr int kAnyOpenSession = -1;

// Inside the caller's transaction: holds the company row while a cash session is open, so
// no terminal can close it (or open another) until the caller commits. The open session's
// number; 0 when the cash is closed (nothing held).
int HoldOpenCash(ds::Query &q);

// Opens a session with the opening amount: a new number from the generator, its CAIXA
// row (operator cut to 15 characters) and the EMPRESA state, in one transaction that
// goes through only while the cash is still closed (else CashStateChanged and nothing
// written). An amount a FLOAT cannot hold to the cent is refused.
void OpenCashSession(data::TLogon &dm, double valor);
// Closes session `caixa` (EMPRESA back to 0, no date, no time, 0) only while it is the
// open one; kAnyOpenSession closes whichever is open. CashStateChanged otherwise.
void CloseCashSession(data::TLogon &dm, int caixa);

// OpenCashSession with the result as text: "OK", or "ERRO: " and the message.
QString AbrirCaixa(data::TLogon &dm, double valor);
// CloseCashSession; "OK".
QString FecharCaixa(data::TLogon &dm, int caixa = kAnyOpenSession);

// The Caixa dataset on the 60 newest sessions, newest first; "OK".
QString ListarCaixa(data::TLogon &dm);
// The Caixa dataset on one session, or on all when `busca` is empty; "OK".
QString VerCaixa(data::TLogon &dm, const QString &busca);
// The FINANCEIRO dataset on one session's ledger entries (all entries when `busca` is
// empty), in the order the database returns them.
void ListarfINANCEIRO(data::TLogon &dm, const QString &busca);
// The Pesquisa dataset on the stock lines of a bill (saida, nome); every line when 0.
void VerFichaNota(data::TLogon &dm, int nota);

// The cash report's rows for a session, one per printed line: fields Nota, Historico,
// Total, Quant, Produto, geral, Permanencia. Leaves Caixa and FINANCEIRO on the session.
// Tells `progresso` of each ledger entry read; stops there, with the rows so far, when it
// says stop.
report::MemoryTable MontarCDSCaixa(data::TLogon &dm, int caixa, const ui::Progresso &progresso = {});

inline constexpr const char *kCaixaTemplate58 = "Caixa_bobina58.fr3";
inline constexpr const char *kCaixaTemplate80 = "Caixa_bobina80.fr3";

} // namespace finance
