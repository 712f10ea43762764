// Writes the PDF examples of the stock position and stock card templates, filled from a
// demo site as the screens fill them:  stock_report_examples <folder>

#include "data/TLogon.h"
#include "data/Lookups.h"
#include "platform/db/FirebirdEnvironment.h"
#include "report/Report.h"
#include "stock/Estoque.h"
#include "stock/Produtos.h"
#include "stock/TformEstBalanco.h"
#include "stock/TformEstFicha.h"
#include "support/TestSite.h"

#include <QApplication>
#include <QDir>
#include <cstdio>

namespace {

// Loads the template into the report and exports it as a PDF in the folder, named after the
// template's base name, so "modelos/ficha.fr3" becomes "ficha.pdf". A report that is empty after
// loading counts as a failure and is never exported. The outcome line goes to stdout or stderr to
// match.
bool write(report::Report &report, const QString &folder, const QString &templateName)
{
    report.load(templateName);
    const QString path = QDir(folder).filePath(QFileInfo(templateName).completeBaseName() + QStringLiteral(".pdf"));
    const bool ok = !report.isEmpty() && report.exportPdf(path);
    std::fprintf(ok ? stdout : stderr, "%s %s\n", ok ? "escrito" : "FALHOU", qPrintable(path));
    return ok;
}

// Builds a db::Decimal from a literal written with a point, such as "5.80" or "1.5", for the
// movement calls below.
db::Decimal n(const char *text) { return *db::Decimal::parse(QString::fromLatin1(text)); }

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Exit codes: 2 for a wrong call, 1 when any report failed, 0 when both were written.
    if (argc != 2) {
        std::fprintf(stderr, "uso: %s <pasta>\n", argv[0]);
        return 2;
    }
    // The Firebird settings must be in place before the site's database is opened below.
    db::prepareFirebirdEnvironment(QCoreApplication::applicationDirPath());
    test::TestSite site(true);
    data::TLogon dm(site.home() + QStringLiteral("/site"));
    dm.DataModuleCreate();
    // Gives the company header an address and city, so the report header has them to print.
    dm.Logon.execute(QStringLiteral("update EMPRESA set ENDERECO = 'RUA DA PRAIA, 120', CIDADE = 'PARATY'"));
    // A fixed print time keeps the printed timestamp the same on every run.
    const QDateTime printed(QDate(2025, 3, 10), QTime(22, 15));

    // Product 3 (the demo's long neck): a month of movements.
    ds::Query &q = dm.Atualiza;
    const QString cerveja = QStringLiteral("3");
    stock::EntradaEstoque(q, cerveja, n("24"), n("5.80"), n("12.00"), QDate(2025, 3, 1), QStringLiteral("NF 4512 DISTRIBUIDORA"));
    stock::SaidaEstoque(q, cerveja, n("2"), n("12.00"), QDate(2025, 3, 4), QStringLiteral("QUEBRA NO TRANSPORTE"));
    stock::GravarSaidaVenda(q, cerveja, QStringLiteral("Nota:0012 DINHEIRO"), n("12.00"), QDate(2025, 3, 6),
                            QStringLiteral("12"), 1, n("6"));
    stock::EntradaEstoque(q, cerveja, n("12"), n("6.10"), n("12.00"), QDate(2025, 3, 8), QStringLiteral("NF 4580 DISTRIBUIDORA"));
    stock::SaidaEstoque(q, cerveja, n("1.5"), n("12.00"), QDate(2025, 3, 9), QStringLiteral("CONSUMO INTERNO"));

    bool ok = true;
    // Runs before either report takes dm.Empresa as its company data.
    dm.VerEmpresa();
    {
        ds::Query rows(dm.Logon);
        stock::ListarBalancoEstoque(rows, false);
        report::Report balanco;
        balanco.setPrintTime(printed);
        balanco.setData(QStringLiteral("frxDBRelatorio"), rows);
        balanco.setData(QStringLiteral("frxDBEmpresa"), dm.Empresa);
        // write() comes before "&& ok" so the card is still attempted after a failed position
        // report, and a failure is never cleared.
        ok = write(balanco, QString::fromLocal8Bit(argv[1]), QString::fromLatin1(stock::kBalancoTemplate)) && ok;
    }
    {
        ds::Query produto(dm.Logon), linhas(dm.Logon);
        data::FindProductByCode(produto, cerveja);
        // Code 3 is the long neck product, and the March range covers all five movements dated the
        // 1st to the 9th.
        stock::ListarFichaEstoque(linhas, 3, QDate(2025, 3, 1), QDate(2025, 3, 31));
        report::Report ficha;
        ficha.setPrintTime(printed);
        ficha.setData(QStringLiteral("frxDBProduto"), produto);
        ficha.setData(QStringLiteral("frxDBEstFic"), linhas);
        ficha.setData(QStringLiteral("frxDBEmpresa"), dm.Empresa);
        ok = write(ficha, QString::fromLocal8Bit(argv[1]), QString::fromLatin1(stock::kFichaTemplate)) && ok;
    }
    return ok ? 0 : 1;
}
