// Takes the screenshots the README and the operator's guide show, from the program's own
// screens on a demo pousada in the middle of a working day:  screenshots <folder>
// (scripts/screenshots.sh builds and runs it).

#include "access/Sessao.h"
#include "data/HandOver.h"
#include "data/TLogon.h"
#include "finance/Caixa.h"
#include "finance/TFormCaixa.h"
#include "platform/db/FirebirdEnvironment.h"
#include "registers/TFormCliente.h"
#include "stays/Checkout.h"
#include "stays/Consumo.h"
#include "stays/ReservaHotel.h"
#include "stays/TFormFazerReserva.h"
#include "stays/TFormFecharConta.h"
#include "stays/TFormSaida.h"
#include "stock/TFormMovEst.h"
#include "stock/TFormProd.h"
#include "support/TestSite.h"
#include "ui/main/TFormPrincipal.h"
#include "ui/main/TFrmHotelMap.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QLocale>
#include <QTimer>
#include <cstdio>
#include <functional>

namespace {

// Shows the widget and runs pending events before grabbing it, so the PNG holds a laid-out,
// painted window rather than a blank one. It then writes `<name>.png` into `folder`, reports
// "escrito" on stdout or "FALHOU" on stderr with the path, and closes the widget. It returns
// whether the image was saved.
bool save(QWidget &w, const QDir &folder, const QString &name)
{
    w.show();
    // Without this pass, the grab below could run before the show and resize are laid out and
    // painted.
    QApplication::processEvents();
    const QString path = folder.filePath(name + QStringLiteral(".png"));
    const bool ok = w.grab().save(path);
    std::fprintf(ok ? stdout : stderr, "%s %s\n", ok ? "escrito" : "FALHOU", qPrintable(path));
    w.close();
    return ok;
}

// A stay in `room` from `arrival`, with `items` lines of consumption.
int stay(data::TLogon &dm, const QString &room, int guest, const QDate &arrival, const QDate &departure, int checkIn)
{
    // The arrival is fixed at 14:00 and the departure at 12:00. Only the day comes from the
    // caller.
    stays::TReservaHotelDados r;
    r.Quarto = room;
    r.Cliente = guest;
    r.Entrada = QDateTime(arrival, QTime(14, 0));
    r.Saida = QDateTime(departure, QTime(12, 0));
    // A nonzero `checkIn` puts the guest in the room at once through CheckInStay. Zero only books
    // the stay through SaveReservation. Both paths return the new stay's id.
    if (checkIn)
        return stays::CheckInStay(dm.Atualiza, r, QStringLiteral("ADMIN"), QDate::currentDate(), false).id;
    return stays::SaveReservation(dm.Atualiza, r, QStringLiteral("ADMIN")).id;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Makes dates and numbers on every screen use the Brazilian Portuguese format.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // Exactly one argument, the output folder, is required. Anything else prints the usage line
    // and exits with 2.
    if (argc != 2) {
        std::fprintf(stderr, "uso: %s <pasta>\n", argv[0]);
        return 2;
    }
    db::prepareFirebirdEnvironment(QCoreApplication::applicationDirPath());
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // Creates the folder and any missing parents. A folder that already exists is not an error.
    QDir().mkpath(folder.path());
    test::TestSite site(true);
    data::TLogon dm(site.home() + QStringLiteral("/site"));
    // Must run before any statement on `dm`, because every step below goes through it.
    dm.DataModuleCreate();
    // Logs the session in as ADMIN, the same operator the stays, payment and consumption below are
    // recorded under.
    acesso::SetOperatorName(QStringLiteral("ADMIN"));
    acesso::setLoginUserName(QStringLiteral("ADMIN"));
    acesso::setLoggedIn(QStringLiteral("S"));
    dm.Logon.execute(QStringLiteral("update EMPRESA set EMPRESA = 'POUSADA MAR AZUL', ENDERECO = 'RUA DA PRAIA, 120', "
                                    "CIDADE = 'PARATY', IMPRESSORA = 'Visualizar'"));

    // A working day: the cash open, guests in four rooms, one room in cleaning, bookings ahead.
    finance::OpenCashSession(dm, 200);
    // Every date is relative to today, so each run shows a day in progress whenever it is taken.
    const QDate today = QDate::currentDate();
    // Keeps the id of room 0101's stay. The payment and both consumption lines below go on this
    // bill, so the checkout and account-closing screens have amounts to show.
    const int bill = stay(dm, QStringLiteral("0101"), 1, today.addDays(-2), today.addDays(1), true);
    stay(dm, QStringLiteral("0102"), 2, today.addDays(-1), today.addDays(3), true);
    stay(dm, QStringLiteral("0201"), 3, today, today.addDays(2), true);
    stay(dm, QStringLiteral("0202"), 4, today.addDays(-3), today.addDays(4), true);
    stay(dm, QStringLiteral("0103"), 5, today.addDays(2), today.addDays(6), false);
    // Room 0101 is booked again from day 5, after its current stay ends tomorrow, so the
    // reservation map shows two stays on the same room.
    stay(dm, QStringLiteral("0101"), 2, today.addDays(5), today.addDays(9), false);
    stay(dm, QStringLiteral("0301"), 1, today.addDays(1), today.addDays(4), false);
    dm.Logon.execute(QStringLiteral("update QUARTOS set BLOQUEADO = 2 where CODIGO = '0203'"));
    stays::RecordReservationPayment(dm.Atualiza, QStringLiteral("Adiantamento"), bill, 150, 1, 3, QStringLiteral("ADMIN"));
    stays::IncluirConsumoNaConta(dm, QStringLiteral("0101"), bill, QStringLiteral("ÁGUA MINERAL 500ML"), db::Decimal(2, 0),
                                 db::Decimal(5, 0), QStringLiteral("1"));
    stays::IncluirConsumoNaConta(dm, QStringLiteral("0101"), bill, QStringLiteral("CERVEJA LONG NECK"), db::Decimal(3, 0),
                                 db::Decimal(12, 0), QStringLiteral("3"));

    // Each screenshot is written as `save(...) && ok`, so save runs even after an earlier failure
    // and all of them are attempted. `ok` ends false if any one failed.
    bool ok = true;
    {
        // Each form lives in its own block, so it is destroyed before the next one is built.
        ui::TFormPrincipal window;
        window.resize(1280, 800);
        window.show();
        // The board is built explicitly here, after the window is shown at its final size, so that
        // the screenshot includes it.
        window.BuildRoomBoard();
        ok = save(window, folder, QStringLiteral("quadro-de-quartos")) && ok;
    }
    {
        ui::TFrmHotelMap map;
        map.resize(1280, 640);
        ok = save(map, folder, QStringLiteral("mapa-de-reservas")) && ok;
    }
    {
        // TFormFazerReserva reads this hand-over while it is constructed. It is set just before
        // the form and cleared just after, so no later form sees a pending check-in for room 0103.
        data::handOverText = QStringLiteral("0103#Fazer CheckIn");
        data::handOverDate = today;
        data::checkInRequested = true;
        stays::TFormFazerReserva form;
        data::clearHandOver();
        ok = save(form, folder, QStringLiteral("check-in")) && ok;
    }
    {
        // Room 0101 is the checked-in stay with the payment and consumption, so the checkout
        // screen is not empty.
        stays::TFormSaida checkout(QStringLiteral("0101"), QStringLiteral("QUARTO 101"));
        ok = save(checkout, folder, QStringLiteral("check-out")) && ok;
    }
    {
        // Reads room 0101's account as of now and gives it to the closing form to show.
        stays::TFormFecharConta closing(stays::LerConta(dm, QStringLiteral("0101"), QDateTime::currentDateTime()));
        ok = save(closing, folder, QStringLiteral("fechamento-de-conta")) && ok;
    }
    {
        finance::TFormCaixa cash;
        ok = save(cash, folder, QStringLiteral("caixa")) && ok;
    }
    {
        registers::TFormCliente guests;
        ok = save(guests, folder, QStringLiteral("hospedes")) && ok;
    }
    {
        stock::TFormProd products;
        ok = save(products, folder, QStringLiteral("produtos")) && ok;
    }
    {
        stock::TFormMovEst movements;
        ok = save(movements, folder, QStringLiteral("movimento-de-estoque")) && ok;
    }
    // Exit status 0 only when every screenshot was written, 1 otherwise.
    return ok ? 0 : 1;
}
