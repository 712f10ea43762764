// The reservation and check-in form, offscreen: from a free tile of the board to an
// occupied room, an arriving reservation checked in, and what the form refuses.

#include "StaysFixture.h"
#include "access/Sessao.h"
#include "data/HandOver.h"
#include "stays/StayScreens.h"
#include "report/Report.h"
#include "stays/TFormFazerReserva.h"
#include "ui/main/RoomBoard.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace stays;

namespace {

// Each test starts with operator ANA signed in, the stay-screen hooks reset so that only the
// reservation-form opener is set, and a room board built over a 1047x600 scroll area that is
// shown. The destructor clears the hand-over data, so a room code or date one test set does not
// reach the next one.
class FazerReservaTest : public test::StaysTest
{
protected:
    FazerReservaTest()
    {
        acesso::SetOperatorName(QStringLiteral("ANA"));
        // Resetting first drops any hook an earlier test installed, such as the guestRegister hook
        // in NovoTakesTheGuestTheRegisterLeftCurrent, before the form opener is put back.
        stayScreens() = {};
        stayScreens().reservationForm = OpenReservationForm;
        // The board is given this scroll area when it is constructed. The area gets a content
        // widget and is sized and shown here, so the tiles that clickTile builds can take a real
        // mouse click.
        scroll.setWidget(new QWidget);
        scroll.resize(1047, 600);
        scroll.show();
    }
    // The hand-over text and date are globals that tests set before they construct a form, so they
    // are cleared after every test.
    ~FazerReservaTest() override { data::clearHandOver(); }

    // Runs `drive` on the form once it is shown modally by whatever the test does next.
    void whenFormShows(std::function<void(TFormFazerReserva &)> drive)
    {
        // m_waiting is a QPointer. Once a timer has fired and deleted itself, the pointer reads
        // null and this delete does nothing.
        delete m_waiting; // a form that never showed is no longer awaited
        // The timer is parented to the scroll area, so a timer still polling when the fixture ends
        // is destroyed along with it.
        auto *timer = new QTimer(&scroll);
        m_waiting = timer;
        // The timer polls every 5 ms because the form is shown modally from inside the call that
        // follows. While the form is open, only event-loop callbacks like this one get to run.
        timer->setInterval(5);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, drive] {
            // A tick that finds no modal widget, or a modal widget of another type, does nothing
            // and waits for the next tick.
            if (auto *form = qobject_cast<TFormFazerReserva *>(QApplication::activeModalWidget())) {
                // The timer is stopped before drive runs. Otherwise an event loop entered while
                // drive clicks through the form could fire this tick again and run drive a second
                // time on the same form.
                timer->stop();
                timer->deleteLater();
                drive(*form);
                if (form->isVisible())
                    form->reject(); // a form the test left open must not hang it
            }
        });
        timer->start();
    }
    void clickTile(const char *code)
    {
        // The board is rebuilt from the database first, so the tile reflects rows the test has
        // just written. The click at (2,2) lands inside the tile's top-left corner.
        board.BuildRoomBoard();
        QTest::mouseClick(board.tile(QString::fromLatin1(code)), Qt::LeftButton, {}, QPoint(2, 2));
    }
    template<class W>
    static W *part(QWidget &form, const char *name)
    {
        W *w = form.findChild<W *>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    static void chooseFirstGuest(TFormFazerReserva &form)
    {
        part<QPushButton>(form, "SpeedButton2")->click();
        auto *grid = part<QTableView>(form, "DBGrid2");
        grid->setCurrentIndex(grid->model()->index(0, 0));
        form.DBGrid2DblClick();
    }
    static void pay(TFormFazerReserva &form, const QString &amount)
    {
        part<QPushButton>(form, "SpeedButton6")->click();
        part<QLineEdit>(form, "DBEdit11")->setText(amount);
        part<QPushButton>(form, "BitBtn2")->click();
    }
    int count(const QString &table, const QString &where = QStringLiteral("1 = 1"))
    {
        return scalar(QStringLiteral("select count(*) from %1 where %2").arg(table, where)).toInt();
    }
    QList<QVariant> room(const char *code)
    {
        return sql(QStringLiteral("select BLOQUEADO, NOTA, INICIADATA from QUARTOS where CODIGO = '%1'")
                       .arg(QLatin1String(code)))
            .rows.value(0);
    }

    QPointer<QTimer> m_waiting;
    // Records every message box instead of showing it. Tests read what was shown through shown()
    // and script the next reply with answer().
    ui::ScriptedDialogs dialogs;
    QScrollArea scroll;
    QLabel wait;
    ui::RoomBoard board{&scroll, &wait, [] { return false; }};
};

TEST_F(FazerReservaTest, AFreeTileChecksInAWalkInWithAPaymentCarriedByTheNewStay)
{
    // A payment of some other walk-in, left under number 0 long ago, is none of this stay's.
    sql(QStringLiteral("insert into FINANCEIRO (ID, DATA, CREDITO, VALOR, RESERVA, NOTA) values (900, current_date, 5, 5, 0, 0)"));
    // Dates are checked against today because a click on a free tile opens a check-in that starts
    // today and runs for one night.
    const QDate today = QDate::currentDate();
    // A value of -1 marks a count the drive callback never reached, so a form that never showed
    // fails the checks below instead of passing on default values.
    int paymentsAtOpen = -1, paymentsAfter = -1;
    QString nights, arrival, departure, title, saveCaption;
    whenFormShows([&](TFormFazerReserva &form) {
        title = form.mode();
        saveCaption = part<QPushButton>(form, "BitBtn3")->text();
        arrival = part<QLineEdit>(form, "MaskEdit1")->text();
        departure = part<QLineEdit>(form, "MaskEdit2")->text();
        nights = part<QLabel>(form, "Label16")->text();
        paymentsAtOpen = part<QTableView>(form, "DBGrid1")->model()->rowCount();
        EXPECT_FALSE(part<QLineEdit>(form, "DBEdit2")->isEnabled()); // the room is fixed

        // Confirming without a guest is refused and opens the guest search.
        part<QPushButton>(form, "BitBtn3")->click();
        EXPECT_TRUE(part<QFrame>(form, "Panel10")->isVisible());
        chooseFirstGuest(form);
        // The 150,00 is paid before the stay exists. After the final confirm it is found under the
        // new stay's number, which shows that the payment travels with the stay.
        pay(form, QStringLiteral("150,00"));
        paymentsAfter = part<QTableView>(form, "DBGrid1")->model()->rowCount();
        EXPECT_EQ(part<QLabel>(form, "Label23")->text(), QStringLiteral("150,00"));
        // The second confirm, now with a guest chosen, saves the stay and closes the form, which
        // lets clickTile return.
        part<QPushButton>(form, "BitBtn3")->click();
    });
    // The click opens the form modally. The callback above runs while the form is open, and this
    // line returns only once the form has closed.
    clickTile("0101");

    EXPECT_EQ(title, QStringLiteral("Fazer CheckIn"));
    EXPECT_EQ(saveCaption, QStringLiteral("Confirmar check-in"));
    EXPECT_EQ(arrival, today.toString(QStringLiteral("dd/MM/yyyy"))); // the whole year handed over
    EXPECT_EQ(departure, today.addDays(1).toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(nights, QStringLiteral("1 dias"));
    // Zero payments at open shows that the stray payment under reservation 0, inserted above, is
    // not listed for a new walk-in.
    EXPECT_EQ(paymentsAtOpen, 0);
    EXPECT_EQ(paymentsAfter, 1);
    // Only one message is expected: the refusal of the guestless confirm. Neither the payment nor
    // the final confirm raises a message.
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("Selecione o hospede antes de confirmar o check-in."));

    const auto stay = sql(QStringLiteral("select ID, CHECKIN, ENTRADA, SAIDA, CLIENTE from RESERVA")).rows;
    // RESERVA has exactly one row, so the walk-in check-in created a single stay.
    ASSERT_EQ(stay.size(), 1);
    const int id = stay[0][0].toInt();
    EXPECT_EQ(stay[0][1].toInt(), CheckedIn);
    EXPECT_EQ(stay[0][2].toDate(), today);
    EXPECT_EQ(stay[0][3].toDate(), today.addDays(1));
    // A nonzero CLIENTE shows that the guest chosen in the search was stored on the stay.
    EXPECT_NE(stay[0][4].toInt(), 0);
    const auto r = room("0101");
    EXPECT_EQ(r[0].toInt(), Ocupado);
    // The room's NOTA holds the stay's own ID, which ties the occupied room to this stay.
    EXPECT_EQ(r[1].toInt(), id);
    EXPECT_EQ(r[2].toDate(), today);
    // Both RESERVA and NOTA must equal the stay ID and CREDITO must be 150, so row 900 (which has
    // 0 in both) is not counted.
    EXPECT_EQ(count(QStringLiteral("FINANCEIRO"), QStringLiteral("RESERVA = %1 and NOTA = %1 and CREDITO = 150").arg(id)), 1);
    EXPECT_EQ(count(QStringLiteral("HISTORICO"), QStringLiteral("ACAO = 'Fez Check-In Reserve N.%1'").arg(id)), 1);
    EXPECT_EQ(count(QStringLiteral("HISTORICO"), QStringLiteral("ACAO = 'Informou Pgto R$ 150,00 na Reserve N.%1'").arg(id)), 1);
    // The board is rebuilt so the tile label is read from the stored room state rather than from
    // what the click left on screen.
    board.BuildRoomBoard();
    EXPECT_EQ(board.tile(QStringLiteral("0101"))->findChild<QLabel *>(QStringLiteral("LBLSTS0101"))->text(),
              QStringLiteral("OCUPADO"));
}

TEST_F(FazerReservaTest, AnArrivingReservationIsCheckedInFromItsTileUnderItsOwnNumber)
{
    const QDate today = QDate::currentDate();
    // The booking runs from today to three days out and carries a 100 deposit, so tile 0202 holds
    // a reservation arriving today.
    TReservaHotelDados booked;
    booked.Quarto = QStringLiteral("0202");
    booked.Cliente = 1;
    booked.Entrada = QDateTime(today, QTime(0, 0));
    booked.Saida = QDateTime(today.addDays(3), QTime(0, 0));
    booked.Diaria = 210;
    booked.Placa = QStringLiteral("XYZ9A88");
    const StaySaved saved = SaveReservation(dm.Atualiza, booked, QStringLiteral("ANA"));
    ASSERT_TRUE(saved.ok());
    RecordReservationPayment(dm.Atualiza, QStringLiteral("SINAL"), saved.id, 100, 1, 1, QStringLiteral("ANA"));
    const QString guest = scalar(QStringLiteral("select NOME from CLIENTES where ID = 1")).toString().trimmed();

    // "Não": nothing opens.
    bool opened = false;
    // No reply is scripted yet, and the comment above records that nothing opens. If the form
    // opened anyway, this hook would set opened.
    whenFormShows([&](TFormFazerReserva &) { opened = true; });
    clickTile("0202");
    // Lets a pending timer tick run, so a form shown late would still be caught before the check
    // below.
    QCoreApplication::processEvents();
    EXPECT_FALSE(opened);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].text,
              QStringLiteral("O quarto tem a reserva %1 de %2 para hoje. Fazer o check-in dessa reserva?").arg(saved.id).arg(guest));

    // "Sim": the form on that reservation.
    dialogs.answer(QStringLiteral("S"));
    QString number, plate, departure;
    int payments = -1;
    whenFormShows([&](TFormFazerReserva &form) {
        number = part<QLabel>(form, "Label11")->text();
        plate = part<QLineEdit>(form, "DBEdit7")->text();
        departure = part<QLineEdit>(form, "MaskEdit2")->text();
        payments = part<QTableView>(form, "DBGrid1")->model()->rowCount();
        part<QPushButton>(form, "BitBtn3")->click();
    });
    clickTile("0202");

    // Label11 shows the booking's own number and RESERVA still has one row, so the check-in reuses
    // the reservation and does not create a new one.
    EXPECT_EQ(number, QString::number(saved.id));
    EXPECT_EQ(plate, QStringLiteral("XYZ9A88"));
    EXPECT_EQ(departure, today.addDays(3).toString(QStringLiteral("dd/MM/yyyy")));
    // The single payment listed is the deposit recorded before the form opened.
    EXPECT_EQ(payments, 1);
    EXPECT_EQ(count(QStringLiteral("RESERVA")), 1);
    EXPECT_EQ(scalar(QStringLiteral("select CHECKIN from RESERVA where ID = %1").arg(saved.id)).toInt(), CheckedIn);
    const auto r = room("0202");
    EXPECT_EQ(r[0].toInt(), Ocupado);
    EXPECT_EQ(r[1].toInt(), saved.id);
}

TEST_F(FazerReservaTest, BadInputIsToldAndNothingIsSaved)
{
    // The hand-over text is a room code, then '#', then the form's mode. The hand-over date is the
    // arrival day the form starts from.
    data::handOverText = QStringLiteral("0303#Reservar Quarto");
    data::handOverDate = QDate(2027, 3, 10);
    // The form is constructed directly rather than from a tile, so it is not modal. That lets each
    // click be followed by checks in sequence.
    TFormFazerReserva form;
    EXPECT_EQ(part<QLineEdit>(form, "MaskEdit1")->text(), QStringLiteral("10/03/2027"));
    auto *save = part<QPushButton>(form, "BitBtn3");
    auto *rate = part<QLineEdit>(form, "DBEdit1");
    auto *arrival = part<QLineEdit>(form, "MaskEdit1");
    auto *departure = part<QLineEdit>(form, "MaskEdit2");

    // Three bad inputs are tried, each one corrected before the next: a non-numeric rate, an
    // impossible date (31 February) and a departure before the arrival. Each save shows one
    // message and stores nothing.
    rate->setText(QStringLiteral("12a"));
    save->click();
    rate->setText(QStringLiteral("200,00"));
    arrival->setText(QStringLiteral("31/02/2027"));
    save->click();
    arrival->setText(QStringLiteral("12/03/2027"));
    departure->setText(QStringLiteral("11/03/2027"));
    // Twelfth to eleventh of March would be minus one night, but the night count shows 0 dias.
    EXPECT_EQ(part<QLabel>(form, "Label16")->text(), QStringLiteral("0 dias"));
    save->click();
    EXPECT_EQ(count(QStringLiteral("RESERVA")), 0);
    ASSERT_EQ(dialogs.shown().size(), 3);
    EXPECT_TRUE(dialogs.shown()[0].text.startsWith(QStringLiteral("Valor diaria: ")));
    EXPECT_EQ(dialogs.shown()[1].text, StayRefusalText(StayRefusal::InvalidDates));
    EXPECT_EQ(dialogs.shown()[2].text, StayRefusalText(StayRefusal::DepartureNotAfterArrival));

    departure->setText(QStringLiteral("15/03/2027"));
    // The total is rate times nights: 200,00 x 3 (12/03 to 15/03) = 600,00.
    EXPECT_EQ(part<QLabel>(form, "Label18")->text(), QStringLiteral("600,00"));
    save->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    const int id = scalar(QStringLiteral("select ID from RESERVA")).toInt();
    EXPECT_EQ(count(QStringLiteral("HISTORICO"), QStringLiteral("ACAO = 'Efetual a Reserve N.%1'").arg(id)), 1);

    // The same nights again from a second form: refused.
    TFormFazerReserva again;
    // The second form reads the same hand-over text, so it is also for room 0303. Its 14 to 16
    // March range overlaps the saved 12 to 15 March stay.
    part<QLineEdit>(again, "MaskEdit1")->setText(QStringLiteral("14/03/2027"));
    part<QLineEdit>(again, "MaskEdit2")->setText(QStringLiteral("16/03/2027"));
    part<QPushButton>(again, "BitBtn3")->click();
    EXPECT_EQ(dialogs.shown().last().text, QStringLiteral("Datas Conflitante"));
    EXPECT_EQ(count(QStringLiteral("RESERVA")), 1);

    // Edited under its seven-digit number: the history says it as shown.
    data::handOverText = QStringLiteral("%1#Editando Reserva").arg(id, 7, 10, QChar(u'0'));
    TFormFazerReserva edit;
    EXPECT_EQ(part<QLineEdit>(edit, "MaskEdit2")->text(), QStringLiteral("15/03/2027"));
    part<QPushButton>(edit, "BitBtn3")->click();
    EXPECT_EQ(edit.result(), QDialog::Accepted);
    // The history entry keeps the padded text, so a search for the unpadded number would not match
    // it.
    EXPECT_EQ(count(QStringLiteral("HISTORICO"),
                    QStringLiteral("ACAO = 'Editou Reserve N.%1'").arg(id, 7, 10, QChar(u'0'))),
              1);
}

TEST_F(FazerReservaTest, TheFnrhIsFilledFromTheStayTheGuestAndTheCompany)
{
    sql(QStringLiteral("update CLIENTES set PROFISSAO = 'ARQUITETA', NASCIMENTO = '1984-05-02', PASSAPORTE = 'FX123456' "
                       "where ID = 1"));
    sql(QStringLiteral("update EMPRESA set OPCAO = 0, IMPRESSORA = 'Visualizar'"));
    const QString guest = scalar(QStringLiteral("select NOME from CLIENTES where ID = 1")).toString().trimmed();
    const QString company = scalar(QStringLiteral("select EMPRESA from EMPRESA")).toString().trimmed();
    data::handOverText = QStringLiteral("0101#Fazer CheckIn");
    data::handOverDate = QDate(2026, 3, 10);
    // Check-in mode on room 0101 from 10/03/2026, which is why the sheet is expected to show entry
    // 10/03 and exit 11/03.
    TFormFazerReserva form;
    chooseFirstGuest(form);
    part<QLineEdit>(form, "DBEdit7")->setText(QStringLiteral("ABC1D23"));
    part<QLineEdit>(form, "DBEdit5")->setText(QStringLiteral("LAZER"));

    // Catches the report that BitBtn1 sends out so its template and text can be checked.
    report::ReportCapture capture;
    part<QPushButton>(form, "BitBtn1")->click();
    ASSERT_EQ(capture.reports().size(), 1);
    const report::CapturedReport &fnrh = capture.reports()[0];
    EXPECT_EQ(fnrh.templateName, QString::fromLatin1(kFnrhTemplate));
    // Takes the first entry of text() with its parts joined by newlines. If the list is empty, the
    // text is empty and every check below fails.
    const QString text = fnrh.text().value(0).join(u'\n');
    for (const QString &expected : {QStringLiteral("FICHA NACIONAL DE REGISTRO DE HÓSPEDES"), company, guest,
                                    QStringLiteral("Profissão: ARQUITETA"), QStringLiteral("02/05/1984"),
                                    QStringLiteral("Passaporte: FX123456"), QStringLiteral("Placa do veículo: ABC1D23"),
                                    QStringLiteral("Motivo da viagem: LAZER"), QStringLiteral("Entrada: 10/03/2026"),
                                    QStringLiteral("Saída prevista: 11/03/2026"), QStringLiteral("UH (Apartamento) N. 0101")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(u'[')) << text.toStdString(); // every reference was read
}

TEST_F(FazerReservaTest, NovoTakesTheGuestTheRegisterLeftCurrent)
{
    const QString name = scalar(QStringLiteral("select NOME from CLIENTES where ID = 2")).toString().trimmed();
    // The guest-register hook returns 2, as if the operator had left guest 2 current in the
    // register.
    stayScreens().guestRegister = [](QWidget *) { return 2; };
    data::handOverText = QStringLiteral("0101#Fazer CheckIn");
    data::handOverDate = QDate::currentDate();
    TFormFazerReserva form;
    // SpeedButton2 opens the guest search, and SpeedButton9 then goes through the register hook.
    part<QPushButton>(form, "SpeedButton2")->click();
    part<QPushButton>(form, "SpeedButton9")->click();
    EXPECT_EQ(part<QLabel>(form, "Label7")->text(), name);
    // isVisibleTo is used because the form itself is never shown. The search panel is closed once
    // the guest is taken.
    EXPECT_FALSE(part<QFrame>(form, "Panel10")->isVisibleTo(&form));
}

} // namespace

// The form offers the agreements: the one picked is shown and stored on the stay.
TEST_F(FazerReservaTest, TheAgreementPickedIsShownAndStored)
{
    // The agreement that sorts first by NOME is the one the grid's first row is expected to hold.
    const auto agreement = sql(QStringLiteral("select first 1 ID, NOME from TIPORESERVA order by NOME")).rows;
    ASSERT_EQ(agreement.size(), 1);
    QString shown;
    whenFormShows([&](TFormFazerReserva &form) {
        // SpeedButton5 fills the same DBGrid2 list with agreements. So the double-click handler
        // takes an agreement here and a guest inside chooseFirstGuest.
        part<QPushButton>(form, "SpeedButton5")->click();
        auto *grid = part<QTableView>(form, "DBGrid2");
        // An ASSERT inside the lambda returns only from the lambda. whenFormShows then rejects the
        // open form, and the checks below fail.
        ASSERT_GE(grid->model()->rowCount(), 1);
        grid->setCurrentIndex(grid->model()->index(0, 0));
        form.DBGrid2DblClick();
        shown = part<QLabel>(form, "Label9")->text();
        chooseFirstGuest(form);
        part<QPushButton>(form, "BitBtn3")->click();
    });
    clickTile("0102");

    EXPECT_EQ(shown, agreement[0][1].toString());
    // CONVENIO on the stay holds the chosen agreement's ID.
    EXPECT_EQ(scalar(QStringLiteral("select CONVENIO from RESERVA")).toInt(), agreement[0][0].toInt());
}
