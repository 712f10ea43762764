/*
 * Builds the agreement report by walking the agreement's reservations inside one read transaction.
 * For each reservation it works out the nights, the daily total, the stay fee, the consumption,
 * the payments and the grand total, then appends one row to Relatorio. The statement, CheckIn,
 * Consumo and the shown values are reset at the top of each pass, so after the run they describe
 * only the last reservation processed. The company's fee settings are read once, before the loop.
 * The progress callback is asked before each reservation and can end the run early with false.
 */
#include "RelConvenio.h"

#include "Financeiro.h"

#include "data/Lookups.h"
#include "stays/Cobranca.h"
#include "stays/Consumo.h"
#include "stays/Extratos.h"
#include "stays/ReservaHotel.h"
#include "ui/common/Biblioteca.h"

namespace finance {

namespace {

const QString kMoney = QStringLiteral("0.00");

// Report cells take the amount as a double, converted from the exact decimal.
QVariant money(const db::Decimal &d) { return d.toDouble(); }

} // namespace

// Any other status gives an empty string, so that reservation's state column is blank.
QString EstadoReserva(int checkin)
{
    switch (checkin) {
    case stays::Reservado: return QStringLiteral("RESERVADO");
    case stays::CheckedIn: return QStringLiteral("OCUPADO");
    case stays::Finalizada: return QStringLiteral("CHECK-OUT");
    default: return {};
    }
}

QString TituloRelatorio(const QString &nomeConvenio) { return QStringLiteral("RELATÁRIO POR : ") + nomeConvenio; }

// The order here is the column order, and the Relatorio.append call in executar passes its ten
// values by position in this same order; reordering one without the other shifts every column.
QStringList RelConvenio::relatorioFields()
{
    return {QStringLiteral("RESERVA"), QStringLiteral("APTO"),     QStringLiteral("CLIENTE"),
            QStringLiteral("CHECKIN"), QStringLiteral("CHECKOUT"), QStringLiteral("CONVENIO"),
            QStringLiteral("DIARIAS"), QStringLiteral("CONSUMO"),  QStringLiteral("PAGO"),
            QStringLiteral("TOTAL")};
}

// These 17 names pair by position with the 17 values of the CheckIn.append call in executar;
// Pagamento and FormaPaga are the last two and are appended as null.
QStringList RelConvenio::checkInFields()
{
    return {QStringLiteral("Chegada"),     QStringLiteral("Saida"),     QStringLiteral("Convenio"),
            QStringLiteral("Hospede"),     QStringLiteral("Diaria"),    QStringLiteral("TAXA"),
            QStringLiteral("Dias"),        QStringLiteral("TotalDiaria"), QStringLiteral("TOTALGERAL"),
            QStringLiteral("porDIARIA"),   QStringLiteral("TIPOTAXA"),  QStringLiteral("Reserva"),
            QStringLiteral("Apartamento"), QStringLiteral("NOMERELATORIO"), QStringLiteral("OBS"),
            QStringLiteral("Pagamento"),   QStringLiteral("FormaPaga")};
}

RelConvenio::RelConvenio(db::Connection &connection)
    : Relatorio(relatorioFields()), CheckIn(checkInFields()), Consumo(stays::ConsumoFields()), Financeiro(connection),
      Cliente(connection), Empresa(connection), m_connection(connection), Reservas(connection), Servicos(connection),
      Produtos(connection)
{
}

bool RelConvenio::executar(int convenio, const QString &nomeConvenio, int status, const QDate &inicio,
                           const QDate &fim, const Progresso &progresso)
{
    // A second run starts from an empty report, count and statement, not from the previous run's
    // rows.
    Relatorio = report::MemoryTable(relatorioFields());
    reservas = 0;
    extrato.clear();
    // Hundreds of reads in one transaction: a transaction of each costs more than most of them.
    db::Transaction leitura(m_connection);
    // With no company row, the fee type and per-day flag are 0 and the fee is a zero decimal.
    data::OpenCompanySettings(Empresa);
    const bool temEmpresa = !Empresa.isEmpty();
    const int tipoTaxa = temEmpresa ? Empresa.field(QStringLiteral("TIPOTAXA")).asInteger() : 0;
    const int porDiaria = temEmpresa ? Empresa.field(QStringLiteral("PORDIARIA")).asInteger() : 0;
    const db::Decimal taxa = temEmpresa ? Empresa.field(QStringLiteral("TAXA")).asMoney() : db::Decimal();
    const QString titulo = TituloRelatorio(nomeConvenio);

    data::ListAgreementReservations(Reservas, convenio, status, inicio, fim);
    const int total = Reservas.recordCount();
    int feitas = 0;
    // feitas counts the reservations already finished and is advanced together with next(), so the
    // callback sees 0 before the first one.
    for (Reservas.first(); !Reservas.eof(); Reservas.next(), ++feitas) {
        const auto field = [this](const char *name) { return Reservas.field(QString::fromLatin1(name)); };
        const int r = field("RESERVA").asInteger();
        // reserva is set before the progress check, so a run stopped here leaves it naming a
        // reservation that was not processed.
        reserva = r;
        // A stop returns before commit(), with Relatorio holding only the rows done so far.
        if (progresso && !progresso(feitas, total))
            return false;
        const int checkin = field("CHECKIN").asInteger();
        const QDate entrada = field("ENTRADA").asDate();
        const QDate saida = field("SAIDA").asDate();
        const db::Decimal diaria = field("DIARIA").asMoney();
        extrato.clear();
        Consumo = report::MemoryTable(stays::ConsumoFields());
        CheckIn = report::MemoryTable(checkInFields());
        quarto = field("QUARTO").asString();

        int n = stays::NightsBetween(entrada, saida);
        // A stay checked in or closed is charged at least one day, as the check-out does.
        if ((checkin == stays::CheckedIn || checkin == stays::Finalizada) && entrada.isValid() && saida.isValid())
            n = std::max(n, 1);
        // The daily total comes from the rate and the charged nights, rescaled to two decimals
        // before it is shown or summed.
        const db::Decimal d = stays::LineTotal(diaria, db::Decimal::fromInt(n)).rescaled(2);
        const db::Decimal t = stays::StayFee(tipoTaxa, porDiaria, taxa, n, diaria);
        dias = n;
        totalDiarias = d;

        data::FindGuestById(Cliente, field("CLIENTE").asInteger());
        // Financeiro stays open on this stay's receipts. SomarCreditos leaves it past its last
        // row, and it is then passed again to BuildPaymentsStatement.
        ListarRecebimentosReserva(Financeiro, r);
        // The double sum is turned back into a two-place decimal for the shown total paid.
        totalPagamentos = db::Decimal::fromDouble(SomarCreditos(Financeiro), 2);

        extrato << QStringLiteral("Reserva N. : ") + QString::number(r)
                << QStringLiteral("Hospede    : ") + Cliente.field(QStringLiteral("NOME")).asString()
                << QStringLiteral("Check In   : ") + ui::dateToText(entrada)
                << QStringLiteral("Check Out  : ") + ui::dateToText(saida)
                << QStringLiteral("Num Dias   : ") + QString::number(n)
                << QStringLiteral("Diarias    : ") + ui::AlinharDireita(kMoney, 11, diaria.toDouble())
                       + QStringLiteral("     *      ") + ui::AlinharDireita(QStringLiteral("00"), 2, n)
                       + QStringLiteral("      =      ") + ui::AlinharDireita(kMoney, 11, d.toDouble());
        // The fee line is written only when the fee is above zero; a zero or negative fee leaves
        // it out of the statement.
        if (db::Decimal() < t)
            extrato << QString(19, u' ') + ui::AlinharEsquerda(QStringLiteral("Taxas / impostos"), 31) + u' '
                           + ui::AlinharDireita(kMoney, 11, t.toDouble());
        extrato << QStringLiteral(" ");

        // An occupied stay's consumption is still the room's open bill; a closed one's
        // was booked into the stock ledger under the bill number.
        stays::ListReservationServices(Servicos, r);
        if (checkin == stays::CheckedIn)
            stays::ListOpenBillLines(Produtos, quarto, r);
        else
            stays::ListBillProducts(Produtos, r);
        // c starts at zero. BuildConsumptionStatement fills it with the consumption total while it
        // adds the consumption rows to Consumo and the lines to extrato.
        db::Decimal c;
        stays::BuildConsumptionStatement(Servicos, Produtos, Consumo, c, extrato);
        // The grand total adds consumption, fee and daily total, and it is what the payment
        // statement is measured against.
        const db::Decimal g = stays::SumOfThree(c, t, d);
        extrato << QString() << QString(19, u' ') + ui::AlinharEsquerda(QStringLiteral("Total Geral"), 31) + u' '
                                    + ui::AlinharDireita(kMoney, 11, g.toDouble());
        db::Decimal pago;
        // pago receives what was paid, used in the PAGO column. aPagar is left holding the last
        // reservation's balance.
        stays::BuildPaymentsStatement(Financeiro, extrato, pago, aPagar, g);

        CheckIn.append({entrada, saida, field("CONVENIO").value(), field("CLIENTE").value(), money(diaria), money(t), n,
                        money(d), money(g), porDiaria, tipoTaxa, QString::number(r), quarto, titulo,
                        field("OBS").value(), QVariant(), QVariant()});
        Relatorio.append({r, quarto, Cliente.field(QStringLiteral("NOME")).asString(), entrada, saida,
                          EstadoReserva(checkin), money(stays::SumOfThree({}, t, d)), money(c), money(pago), money(g)});
        ++reservas;
    }
    // The transaction is committed only after every reservation was read. The final progress call
    // then reports total of total.
    leitura.commit();
    if (progresso)
        progresso(total, total);
    return true;
}

} // namespace finance
