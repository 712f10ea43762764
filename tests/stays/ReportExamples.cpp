// Writes the PDF example of the FNRH template, printed from the reservation form on a
// demo site as an operator prints it:  stays_report_examples <folder>

#include "access/Sessao.h"
#include "data/HandOver.h"
#include "data/TLogon.h"
#include "platform/db/FirebirdEnvironment.h"
#include "report/Report.h"
#include "stays/TFormFazerReserva.h"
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
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "uso: %s <pasta>\n", argv[0]);
        return 2;
    }
    db::prepareFirebirdEnvironment(QCoreApplication::applicationDirPath());
    test::TestSite site(true);
    data::TLogon dm(site.home() + QStringLiteral("/site"));
    dm.DataModuleCreate();
    acesso::SetOperatorName(QStringLiteral("ADMIN"));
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
    form.SpeedButton2Click();
    auto *guests = form.findChild<QTableView *>(QStringLiteral("DBGrid2"));
    guests->setCurrentIndex(guests->model()->index(0, 0));
    form.DBGrid2DblClick();

    report::ReportCapture capture;
    form.findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
    const QString path = QDir(QString::fromLocal8Bit(argv[1])).filePath(QStringLiteral("Embratur.pdf"));
    QFile out(path);
    const bool ok = capture.reports().size() == 1 && out.open(QIODevice::WriteOnly)
                    && out.write(capture.reports()[0].pdf()) > 0;
    std::fprintf(ok ? stdout : stderr, "%s %s\n", ok ? "escrito" : "FALHOU", qPrintable(path));
    return ok ? 0 : 1;
}
