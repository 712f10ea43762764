// Writes the PDF examples of the cash, period and agreement report templates, filled
// from a demo site as the screens fill them:  finance_report_examples <folder>

#include "access/Sessao.h"
#include "data/TLogon.h"
#include "finance/Caixa.h"
#include "finance/Financeiro.h"
#include "finance/RelConvenio.h"
#include "platform/db/FirebirdEnvironment.h"
#include "report/Report.h"
#include "support/TestSite.h"

#include <QApplication>
#include <QDir>
#include <cstdio>

namespace {

// Adds a stock-ledger sale with VALOR 0 and today's date, tied to bill nota and cash caixa. saida
// goes to SAIDA.
void addSale(data::TLogon &dm, int product, int nota, int caixa, double saida)
{
    dm.Logon.execute(QStringLiteral("insert into ESTFIC (ID, CODIGO, VALOR, DATA, HISTORICO, NFISCAL, CAIXA, SAIDA) "
                                    "values (GEN_ID(ESTFIC, 1), :CODIGO, 0, CURRENT_DATE, 'Venda', :NFISCAL, :CAIXA, :SAIDA)"),
                     {{QStringLiteral("CODIGO"), db::BoundValue::string(QString::number(product))},
                      {QStringLiteral("NFISCAL"), db::BoundValue::integer(nota)},
                      {QStringLiteral("CAIXA"), db::BoundValue::integer(caixa)},
                      {QStringLiteral("SAIDA"), db::BoundValue::dbl(saida)}});
}

// Same insert as the test fixture's, but check-out is entry plus nights: 05/03 plus 3 gives 08/03.
void addReservation(data::TLogon &dm, int id, const char *room, int guest, int convenio, const QDate &in, int nights,
                    double rate, int status)
{
    dm.Logon.execute(QStringLiteral("insert into RESERVA (ID, QUARTO, CLIENTE, ENTRADA, SAIDA, DIARIA, CHECKIN, CONVENIO) "
                                    "values (:ID, :Q, :C, :E, :S, :D, :K, :V)"),
                     {{QStringLiteral("ID"), db::BoundValue::integer(id)},
                      {QStringLiteral("Q"), db::BoundValue::string(QString::fromLatin1(room))},
                      {QStringLiteral("C"), db::BoundValue::integer(guest)},
                      {QStringLiteral("E"), db::BoundValue::date(in)},
                      {QStringLiteral("S"), db::BoundValue::date(in.addDays(nights))},
                      {QStringLiteral("D"), db::BoundValue::dbl(rate)},
                      {QStringLiteral("K"), db::BoundValue::integer(status)},
                      {QStringLiteral("V"), db::BoundValue::integer(convenio)}});
}

// Redates the FINANCEIRO entry with the highest ID, so each call must come right after the write
// it is meant to redate.
void moveEntryTo(data::TLogon &dm, const QDate &day)
{
    dm.Logon.execute(QStringLiteral("update FINANCEIRO set DATA = :DATA where ID = (select max(ID) from FINANCEIRO)"),
                     {{QStringLiteral("DATA"), db::BoundValue::date(day)}});
}

// Writes folder/<template base name>.pdf; for example, template a/b.fr3 gives b.pdf. It prints
// "escrito" or "FALHOU" with the path, and returns whether it succeeded.
bool write(report::Report &report, const QString &folder, const QString &templateName)
{
    report.load(templateName);
    const QString path = QDir(folder).filePath(QFileInfo(templateName).completeBaseName() + QStringLiteral(".pdf"));
    // && stops at an empty report, so no PDF is exported for it and the result is a failure.
    const bool ok = !report.isEmpty() && report.exportPdf(path);
    std::fprintf(ok ? stdout : stderr, "%s %s\n", ok ? "escrito" : "FALHOU", qPrintable(path));
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Exactly one argument, the output folder, is expected. Otherwise it prints the usage line and
    // exits with 2.
    if (argc != 2) {
        std::fprintf(stderr, "uso: %s <pasta>\n", argv[0]);
        return 2;
    }
    // Prepares the Firebird environment from the executable's folder before the site's database is
    // opened.
    db::prepareFirebirdEnvironment(QCoreApplication::applicationDirPath());
    test::TestSite site(true);
    data::TLogon dm(site.home() + QStringLiteral("/site"));
    dm.DataModuleCreate();
    acesso::SetOperatorName(QStringLiteral("ADMIN"));
    dm.Logon.execute(QStringLiteral("update EMPRESA set ENDERECO = 'RUA DA PRAIA, 120', CIDADE = 'PARATY'"));
    // One fixed print time for every report, so the examples do not change from one run to the
    // next.
    const QDateTime printed(QDate(2025, 3, 10), QTime(22, 15));

    // Opens a cash with 200 and reads its number; the payments and sales below carry it.
    finance::AbrirCaixa(dm, 200);
    const int caixa = finance::CurrentCashNumber(dm.Pesquisa);
    const QString stay = QStringLiteral("Hospedagem : 14:00 a 12:00");
    // A payment of 150 on reservation 12, then redated to 08/03. The check-out entry of 485,50
    // that follows is redated to 09/03.
    finance::GravarPagamentoReserva(dm.Atualiza, QStringLiteral("Pagamento Check-In"), 12, 150, 1, 1,
                                    QStringLiteral("ADMIN"), caixa);
    moveEntryTo(dm, QDate(2025, 3, 8));
    finance::GravarFinanceiro(dm, QStringLiteral("N:0012 APTO:0101 01 DINHEIRO"), QStringLiteral("12"),
                              QStringLiteral("ADMIN"), stay, 485.5);
    moveEntryTo(dm, QDate(2025, 3, 9));
    // Three sales on bill 12 in this cash, for the cash report's ledger data.
    addSale(dm, 1, 12, caixa, 2);
    addSale(dm, 3, 12, caixa, 4);
    addSale(dm, 6, 12, caixa, 1);
    finance::GravarFinanceiro(dm, QStringLiteral("N:0014 APTO:0203 03 PIX"), QStringLiteral("14"),
                              QStringLiteral("ADMIN"), QStringLiteral("Hospedagem : 11:30 a 10:45"), 320);
    moveEntryTo(dm, QDate(2025, 3, 9));
    finance::GravarFinanceiro(dm, QStringLiteral("N:0015 APTO:0301 02 CARTÃO DE CRÉDITO"), QStringLiteral("15"),
                              QStringLiteral("ADMIN"), QStringLiteral("Hospedagem : 15:10 a 11:55"), 910.75);
    moveEntryTo(dm, QDate(2025, 3, 10));
    addSale(dm, 2, 15, caixa, 3);

    // Each write runs before && ok is applied, so one failure does not skip the later examples.
    bool ok = true;
    {
        report::Report cash;
        cash.setPrintTime(printed);
        cash.setData(QStringLiteral("frxDBCaixa"), finance::MontarCDSCaixa(dm, caixa));
        dm.VerEmpresa();
        cash.setData(QStringLiteral("frxDBEmpresa"), dm.Empresa);
        cash.setData(QStringLiteral("frxDBReceber"), dm.FINANCEIRO);
        cash.setData(QStringLiteral("frxDBFicha"), dm.ESTFIC);
        // Both template widths are written from the same data.
        for (const char *name : {finance::kCaixaTemplate58, finance::kCaixaTemplate80})
            ok = write(cash, QString::fromLocal8Bit(argv[1]), QString::fromLatin1(name)) && ok;
    }
    {
        ds::Query entries(dm.Logon), company(dm.Logon);
        // The entries of March, listed the way the period screen lists them.
        finance::ListarFinanceiroPeriodo(entries, QDate(2025, 3, 1), QDate(2025, 3, 31));
        dm.VerEmpresa();
        report::Report period;
        period.setPrintTime(printed);
        period.setData(QStringLiteral("frxDBFinanceiro"), entries);
        period.setData(QStringLiteral("frxDBEmpresa"), dm.Empresa);
        for (const char *name : {finance::kFinanceiroTemplate58, finance::kFinanceiroTemplate80})
            ok = write(period, QString::fromLocal8Bit(argv[1]), QString::fromLatin1(name)) && ok;
    }
    {
        // The demo agreement's March: two stays closed, one in its room, two booked.
        const int convenio = dm.Logon.execute(QStringLiteral("select min(ID) from TIPORESERVA")).rows.at(0).at(0).toInt();
        // Up to five lowest client ids. guest(i) wraps round with %, so with three clients
        // guest(4) is the second one (4 % 3 = 1).
        const auto guests = dm.Logon.execute(QStringLiteral("select first 5 ID from CLIENTES order by ID")).rows;
        const auto guest = [&](int i) { return guests.at(i % guests.size()).at(0).toInt(); };
        // Stay 31 is closed: 05/03 to 08/03 at 150 is 450, paid by a 150 deposit and a 300
        // check-out entry.
        addReservation(dm, 31, "0101", guest(0), convenio, QDate(2025, 3, 5), 3, 150, 2);
        finance::GravarPagamentoReserva(dm.Atualiza, QStringLiteral("Sinal"), 31, 150, guest(0), 1,
                                        QStringLiteral("ADMIN"), caixa);
        finance::GravarFinanceiro(dm, QStringLiteral("N:0031 APTO:0101 01 DINHEIRO"), QStringLiteral("31"),
                                  QStringLiteral("ADMIN"), stay, 300);
        addReservation(dm, 32, "0203", guest(1), convenio, QDate(2025, 3, 7), 2, 160, 2);
        finance::GravarFinanceiro(dm, QStringLiteral("N:0032 APTO:0203 03 PIX"), QStringLiteral("32"),
                                  QStringLiteral("ADMIN"), stay, 320);
        // Stay 33 is in room 0302 under bill 33, with 4 × 12 = 48 of consumption.
        addReservation(dm, 33, "0302", guest(2), convenio, QDate(2025, 3, 9), 4, 240, 1);
        dm.Logon.execute(QStringLiteral("update QUARTOS set BLOQUEADO = 1, NOTA = 33 where CODIGO = '0302'"));
        dm.Logon.execute(QStringLiteral("insert into CONSUMO (ID, CODIGO, QUARTO, QUANT, VALOR, NOME) "
                                        "values (gen_id(CONSUMO, 1), '3', '0302', 4, 12, 'CERVEJA LONG NECK')"));
        // Two booked stays, status 0, later in March.
        addReservation(dm, 34, "0102", guest(3), convenio, QDate(2025, 3, 20), 2, 150, 0);
        addReservation(dm, 35, "0301", guest(4), convenio, QDate(2025, 3, 27), 5, 240, 0);
        finance::RelConvenio run(dm.Logon);
        const QString name = QStringLiteral("AGÊNCIA MAR AZUL TURISMO");
        // Run without a progress callback and its result ignored. Its Relatorio, CheckIn and
        // Empresa tables then feed the template.
        run.executar(convenio, name, 3, QDate(2025, 3, 1), QDate(2025, 3, 31));
        report::Report agreement;
        agreement.setPrintTime(printed);
        agreement.setData(QStringLiteral("frxDBRelatorio"), run.Relatorio);
        agreement.setData(QStringLiteral("frxDBCheckin"), run.CheckIn);
        agreement.setData(QStringLiteral("frxDBEmpresa"), run.Empresa);
        agreement.setVariable(QStringLiteral("TITULO"), finance::TituloRelatorio(name));
        ok = write(agreement, QString::fromLocal8Bit(argv[1]), QString::fromLatin1(finance::kRelatorioConvenioTemplate)) && ok;
    }
    // Exits with 0 only if all five PDFs were written: two cash, two period and one agreement.
    return ok ? 0 : 1;
}
