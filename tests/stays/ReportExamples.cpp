// Writes the PDF examples of the FNRH and of the two check-out receipts, printed from the
// reservation form and the check-out screen on a demo site as an operator prints them:
//   stays_report_examples <folder>

#include "access/Sessao.h"
#include "data/HandOver.h"
#include "data/TLogon.h"
#include "platform/db/FirebirdEnvironment.h"
#include "report/Report.h"
#include "finance/Caixa.h"
#include "stays/Consumo.h"
#include "stays/ReservaHotel.h"
#include "stays/TFormFazerReserva.h"
#include "stays/TFormSaida.h"
#include "support/TestSite.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <cstdio>

int main(int argc, char **argv)
{
    // Exits 2 without an output folder, 1 if any of the three PDFs was not written, and 0
    // otherwise.
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "uso: %s <pasta>\n", argv[0]);
        return 2;
    }
    // The Firebird environment is prepared from the executable's folder before the site is opened.
    db::prepareFirebirdEnvironment(QCoreApplication::applicationDirPath());
    test::TestSite site(true);
    data::TLogon dm(site.home() + QStringLiteral("/site"));
    dm.DataModuleCreate();
    acesso::SetOperatorName(QStringLiteral("ADMIN"));
    // Sets the company address and print settings that the printouts draw on.
    dm.Logon.execute(QStringLiteral("update EMPRESA set ENDERECO = 'RUA DA PRAIA, 120', CIDADE = 'PARATY', OPCAO = 0, "
                                    "IMPRESSORA = 'Visualizar'"));
    dm.Logon.execute(QStringLiteral("update CLIENTES set PROFISSAO = 'ARQUITETA', NACIONALIDADE = 'BRASILEIRA', "
                                    "NASCIMENTO = '1984-05-02', SEXO = 'F', PAIS = 'BRASIL' where ID = 1"));

    data::handOverText = QStringLiteral("0101#Fazer CheckIn");
    data::handOverDate = QDate(2025, 3, 10);
    data::checkInRequested = true;
    stays::TFormFazerReserva form;
    auto set = [&form](const char *name, const char *text) {
        form.findChild<QLineEdit *>(QString::fromLatin1(name))->setText(QString::fromUtf8(text));
    };
    set("DBEdit3", "SÃO PAULO/SP");
    set("DBEdit4", "RIO DE JANEIRO/RJ");
    set("DBEdit5", "LAZER");
    set("DBEdit6", "AUTOMÓVEL");
    set("DBEdit7", "ABC1D23");
    set("DBEdit8", "ONIX");
    // The guest is picked the same way the tests pick one: open the search, make the first row
    // current and take it with the double-click handler.
    form.SpeedButton2Click();
    auto *guests = form.findChild<QTableView *>(QStringLiteral("DBGrid2"));
    guests->setCurrentIndex(guests->model()->index(0, 0));
    form.DBGrid2DblClick();

    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // Clicks the button and writes the one report it sends out.
    const auto print = [&folder](QPushButton *button, const QString &file) {
        report::ReportCapture capture;
        button->click();
        const QString path = folder.filePath(file);
        QFile out(path);
        // Succeeds only if exactly one report was captured, the file opened, and some bytes were
        // written. The && chain stops at the first failure, so a missing report never opens the
        // file.
        const bool ok = capture.reports().size() == 1 && out.open(QIODevice::WriteOnly)
                        && out.write(capture.reports()[0].pdf()) > 0;
        std::fprintf(ok ? stdout : stderr, "%s %s\n", ok ? "escrito" : "FALHOU", qPrintable(path));
        return ok;
    };
    bool ok = print(form.findChild<QPushButton *>(QStringLiteral("BitBtn1")), QStringLiteral("Embratur.pdf"));

    // A two-night stay in room 0102 with a deposit and three items on its bill.
    finance::OpenCashSession(dm, 100);
    stays::TReservaHotelDados stay;
    stay.Quarto = QStringLiteral("0102");
    stay.Cliente = 2;
    stay.Entrada = QDateTime(QDate::currentDate().addDays(-2), QTime(14, 0));
    stay.Saida = QDateTime(QDate::currentDate(), QTime(12, 0));
    // Entry two days ago at 14:00 and exit today at 12:00. The returned id is the bill that the
    // payment and the items go on.
    const int bill = stays::CheckInStay(dm.Atualiza, stay, QStringLiteral("ADMIN"), QDate::currentDate(), false).id;
    stays::RecordReservationPayment(dm.Atualiza, QStringLiteral("Adiantamento"), bill, 150, 2, 3, QStringLiteral("ADMIN"));
    // The three items total 2 x 5 + 3 x 12 + 1 x 10 = 56.
    stays::IncluirConsumoNaConta(dm, stay.Quarto, bill, QStringLiteral("ÁGUA MINERAL 500ML"), db::Decimal(2, 0),
                                 db::Decimal(5, 0), QStringLiteral("1"));
    stays::IncluirConsumoNaConta(dm, stay.Quarto, bill, QStringLiteral("CERVEJA LONG NECK"), db::Decimal(3, 0),
                                 db::Decimal(12, 0), QStringLiteral("3"));
    stays::IncluirConsumoNaConta(dm, stay.Quarto, bill, QStringLiteral("CHOCOLATE 90G"), db::Decimal(1, 0),
                                 db::Decimal(10, 0), QStringLiteral("6"));
    // TIPO 1 is written to the 80 mm receipt file and TIPO 0 to the 58 mm one. A new check-out
    // screen is built for each setting.
    for (const int tipo : {1, 0}) {
        dm.Logon.execute(QStringLiteral("update EMPRESA set TIPO = :T"), {{QStringLiteral("T"), db::BoundValue::integer(tipo)}});
        stays::TFormSaida checkout(stay.Quarto, QStringLiteral("QUARTO 102"));
        checkout.show();
        ok = print(checkout.findChild<QPushButton *>(QStringLiteral("BitBtn1")),
                   tipo == 1 ? QStringLiteral("CheckOutCupom_80mm.pdf") : QStringLiteral("CheckOutCupom_58mm.pdf")) && ok;
    }
    return ok ? 0 : 1;
}
