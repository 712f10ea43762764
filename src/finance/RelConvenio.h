#pragma once

#include "platform/dataset/Query.h"
#include "platform/db/Decimal.h"
#include "report/DataSource.h"

#include <QDate>
#include <QStringList>
#include <functional>

// The agreement report's run: one row per reservation of an agreement arriving in a
// period, with what each stay owes and has paid, and the itemised statement of the last
// reservation processed. No statement of its own: the record units hold the SQL.
namespace finance {

inline constexpr const char *kRelatorioConvenioTemplate = "RelatorioConvenio.fr3";

// The state a reservation is in, as the report groups it.
QString EstadoReserva(int checkin);
// The report's heading for an agreement.
QString TituloRelatorio(const QString &nomeConvenio);

class RelConvenio
{
public:
    explicit RelConvenio(db::Connection &connection);

    // Told (reservations done, reservations in all) before each reservation; returning
    // false stops the run, which then returns false and leaves no report to show.
    using Progresso = std::function<bool(int feitas, int total)>;

    // Status 0, 1, 2 or 3 (every status); the period bounds the arrival dates, both
    // included. Raises DbError.
    bool executar(int convenio, const QString &nomeConvenio, int status, const QDate &inicio, const QDate &fim,
                  const Progresso &progresso = {});

    // The report's data: RESERVA, APTO, CLIENTE, CHECKIN, CHECKOUT, CONVENIO (the state),
    // DIARIAS, CONSUMO, PAGO, TOTAL.
    report::MemoryTable Relatorio;
    // The last reservation's working row, consumption and statement.
    report::MemoryTable CheckIn;
    report::MemoryTable Consumo;
    QStringList extrato;
    // The last reservation's ledger entries (ListarRecebimentosReserva), guest and the
    // company row, open as the run left them.
    ds::Query Financeiro;
    ds::Query Cliente;
    ds::Query Empresa;

    // The last reservation's shown values.
    int reserva = 0;
    QString quarto;
    int dias = 0;
    db::Decimal totalPagamentos; // what its ledger entries received
    db::Decimal totalDiarias;
    db::Decimal aPagar;
    int reservas = 0; // rows in Relatorio

    static QStringList relatorioFields();
    static QStringList checkInFields();

private:
    db::Connection &m_connection;
    ds::Query Reservas;
    ds::Query Servicos;
    ds::Query Produtos;
};

} // namespace finance
