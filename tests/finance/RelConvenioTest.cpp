// The agreement report: what each reservation of an agreement owes and has paid, whatever
// state its stay is in, for every reservation of the period, in the A4 preview grouped
// by state.

#include "FinanceFixture.h"

#include "finance/RelConvenio.h"
#include "finance/TFormRelConvenio.h"
#include "report/Report.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>

using finance::TFormRelConvenio;

namespace {

// The period every test reports on: run() sets both date pickers to these two days, and the
// called-off test passes them straight to executar.
const QDate kMarch1(2025, 3, 1), kMarch31(2025, 3, 31);

// Each test inserts its own reservations under one fresh agreement made in the constructor, all
// for one existing guest, and then runs the report for that agreement.
class RelConvenioTest : public test::FinanceTest
{
protected:
    RelConvenioTest()
    {
        // Zeroes the company's fee settings so that a stay's daily amount is only days times rate:
        // 10/03 to 13/03 at 150 gives 450 with nothing added.
        sql(QStringLiteral("update EMPRESA set TIPOTAXA = 0, TAXA = 0, PORDIARIA = 0, EMPRESA = 'POUSADA MAR AZUL'"));
        // Takes the next value of the TIPORESERVA generator as the new agreement's id, so it does
        // not clash with agreements already in the table.
        agreement = scalar(QStringLiteral("select gen_id(TIPORESERVA, 1) from GeraID")).toInt();
        sql(QStringLiteral("insert into TIPORESERVA (ID, NOME) values (:ID, 'AGENCIA SOL')"),
            {{QStringLiteral("ID"), db::BoundValue::integer(agreement)}});
        // The lowest client id serves as the guest of every reservation. Its name is read back so
        // the statement's guest line can be compared with it.
        guest = scalar(QStringLiteral("select min(ID) from CLIENTES")).toInt();
        guestName = scalar(QStringLiteral("select NOME from CLIENTES where ID = :ID"),
                           {{QStringLiteral("ID"), db::BoundValue::integer(guest)}})
                        .toString();
    }

    // Inserts a reservation of the fixture's agreement and guest. status goes to CHECKIN: these
    // tests use 0, 1 and 2, and assert the RESERVADO, OCUPADO and CHECK-OUT groups for them.
    void reservation(int id, const QString &room, const QDate &in, const QDate &out, double rate, int status)
    {
        sql(QStringLiteral("insert into RESERVA (ID, QUARTO, CLIENTE, ENTRADA, SAIDA, DIARIA, CHECKIN, CONVENIO) "
                           "values (:ID, :Q, :C, :E, :S, :D, :K, :V)"),
            {{QStringLiteral("ID"), db::BoundValue::integer(id)},
             {QStringLiteral("Q"), db::BoundValue::string(room)},
             {QStringLiteral("C"), db::BoundValue::integer(guest)},
             {QStringLiteral("E"), db::BoundValue::date(in)},
             {QStringLiteral("S"), db::BoundValue::date(out)},
             {QStringLiteral("D"), db::BoundValue::dbl(rate)},
             {QStringLiteral("K"), db::BoundValue::integer(status)},
             {QStringLiteral("V"), db::BoundValue::integer(agreement)}});
    }
    // A payment on account, as the reservation form books it.
    void paymentOnAccount(int reserva, double amount)
    {
        // VALOR and CREDITO both take the amount, and RESERVA and NOTA both take the reservation
        // number. The date is fixed at 10/03/2025, which is the date the statement's payment line
        // shows.
        sql(QStringLiteral("insert into FINANCEIRO (ID, DATA, CREDITO, VALOR, HISTORICO, RESERVA, NOTA, TIPO) values "
                           "(gen_id(FINANCEIRO, 1), :D, :V, :V, 'Pagamento Check-In', :R, :R, 1)"),
            {{QStringLiteral("D"), db::BoundValue::date(QDate(2025, 3, 10))},
             {QStringLiteral("V"), db::BoundValue::dbl(amount)},
             {QStringLiteral("R"), db::BoundValue::integer(reserva)}});
    }
    // Adds a line to the room's consumption. For example, quant 2 at 4,50 adds 9,00.
    void consumption(const QString &room, double quant, double price)
    {
        sql(QStringLiteral("insert into CONSUMO (ID, CODIGO, QUARTO, QUANT, VALOR, NOME) values "
                           "(gen_id(CONSUMO, 1), '1', :Q, :N, :V, 'AGUA MINERAL')"),
            {{QStringLiteral("Q"), db::BoundValue::string(room)},
             {QStringLiteral("N"), db::BoundValue::dbl(quant)},
             {QStringLiteral("V"), db::BoundValue::dbl(price)}});
    }
    // Marks the room blocked and stores bill in NOTA. The open-stay test passes the reservation
    // number as the bill.
    void occupy(const QString &room, int bill)
    {
        sql(QStringLiteral("update QUARTOS set BLOQUEADO = 1, NOTA = :N where CODIGO = :C"),
            {{QStringLiteral("N"), db::BoundValue::integer(bill)}, {QStringLiteral("C"), db::BoundValue::string(room)}});
    }

    // Runs the report from the screen for March 2025 with every status.
    QList<QStringList> run(TFormRelConvenio &form)
    {
        // Picks the agreement by its id stored as item data. If the id is absent, findData gives
        // -1 and no agreement is selected.
        auto *combo = form.findChild<QComboBox *>(QStringLiteral("DBLookupComboBox1"));
        combo->setCurrentIndex(combo->findData(agreement));
        form.findChild<QDateEdit *>(QStringLiteral("DateTimePicker1"))->setDate(kMarch1);
        form.findChild<QDateEdit *>(QStringLiteral("DateTimePicker2"))->setDate(kMarch31);
        // Captures every report produced while the report button's handler runs. Exactly one is
        // expected, sent to preview, from the RelatorioConvenio template.
        report::ReportCapture capture;
        form.BitBtn2Click();
        EXPECT_EQ(capture.reports().size(), 1);
        // After the failed size expectation, returns an empty result instead of indexing an empty
        // list.
        if (capture.reports().isEmpty())
            return {};
        EXPECT_EQ(capture.reports()[0].destination.kind, report::Destination::Kind::Preview);
        EXPECT_EQ(capture.reports()[0].templateName, QStringLiteral("RelatorioConvenio.fr3"));
        // The captured report's text as pages of lines, which test::linesOf flattens for the
        // contains checks.
        return capture.reports()[0].text();
    }

    // One report row by its reservation number: DIARIAS, CONSUMO, PAGO, TOTAL.
    QList<double> amounts(const TFormRelConvenio &form, int reserva)
    {
        // The row whose column 0 holds the reservation number. Columns 6 to 9 are read in the
        // order named above.
        const report::MemoryTable &t = form.relatorio().Relatorio;
        for (int r = 0; r < t.rowCount(); ++r)
            if (t.value(r, 0).toInt() == reserva)
                return {t.value(r, 6).toDouble(), t.value(r, 7).toDouble(), t.value(r, 8).toDouble(),
                        t.value(r, 9).toDouble()};
        // A missing row fails the test and returns an empty list, so the caller's comparison fails
        // too instead of crashing.
        ADD_FAILURE() << "no row for " << reserva;
        return {};
    }

    int agreement = 0;
    int guest = 0;
    QString guestName;
};

// findChild yields null for an unknown name, so name must be a label on the form.
QString label(QWidget &form, const char *name) { return form.findChild<QLabel *>(QString::fromLatin1(name))->text(); }

} // namespace

// 10/03 to 13/03 at 150,00, no fee, 200,00 paid: 3 days, 450,00, 250,00 still due; the
// statement reads heading, total and payments.
TEST_F(RelConvenioTest, ReservationOwesItsDaysLessWhatWasPaid)
{
    // Three days, 10 to 13, at 150 with status 0 gives 450. The 200 paid leaves 250 to pay.
    reservation(9001, QStringLiteral("0101"), QDate(2025, 3, 10), QDate(2025, 3, 13), 150, 0);
    paymentOnAccount(9001, 200);
    ui::ScriptedDialogs dialogs;
    TFormRelConvenio form;
    const QList<QStringList> pages = run(form);

    EXPECT_EQ(amounts(form, 9001), (QList<double>{450, 0, 200, 450}));
    EXPECT_EQ(label(form, "lblAPagar"), QStringLiteral("250,00"));
    EXPECT_EQ(label(form, "lblDias"), QStringLiteral("3"));
    EXPECT_EQ(label(form, "lblPagamentos"), QStringLiteral("200,00"));
    EXPECT_EQ(label(form, "lblReserva"), QStringLiteral("0"));
    // Statement rows are 62 columns wide: 19 spaces, a label padded to 31, then a 12-wide amount
    // (19 + 31 + 12). The payment row is 9 + 41 + 12, and the dashed rule is also 62.
    const QString spaces19(19, u' ');
    EXPECT_EQ(form.findChild<QPlainTextEdit *>(QStringLiteral("Memo1"))->toPlainText().split(u'\n'),
              (QStringList{
                  QStringLiteral("Reserva N. : 9001"),
                  QStringLiteral("Hospede    : ") + guestName,
                  QStringLiteral("Check In   : 10/03/25"),
                  QStringLiteral("Check Out  : 13/03/25"),
                  QStringLiteral("Num Dias   : 3"),
                  QStringLiteral("Diarias    :      150,00     *      03      =           450,00"),
                  QStringLiteral(" "),
                  QString(),
                  spaces19 + QStringLiteral("Total Geral").leftJustified(31) + QStringLiteral("      450,00"),
                  QString(),
                  QStringLiteral("Pagamento(s) recebido(s)"),
                  QStringLiteral("10/03/25 ") + QStringLiteral("Pagamento Check-In").leftJustified(41)
                      + QStringLiteral("      200,00"),
                  QString(62, u'-'),
                  spaces19 + QStringLiteral("Total a pagar").leftJustified(31) + QStringLiteral("      250,00"),
              }));

    const QStringList lines = test::linesOf(pages);
    // The heading names the agreement, RESERVADO is the group caption for status 0, and the TOTAL
    // line reads paid 200,00 against 450,00.
    EXPECT_TRUE(lines.contains(QStringLiteral("RELATÁRIO POR : AGENCIA SOL"))) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("RESERVADO"))) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("TOTAL | 200,00 | 450,00"))) << lines.join(u'\n').toStdString();
}

// A stay still in its room: its consumption is the room's open bill, and a same-day stay
// is charged one day as the check-out will. A closed stay: its consumption is in the
// stock ledger and its check-out entry (bill number, no reservation) counts as received.
TEST_F(RelConvenioTest, OpenAndClosedStaysCountTheirBillAndTheirCheckOut)
{
    // An in-room stay (status 1) entering and leaving on 12/03 at 100 is charged one day, 100. Its
    // bill is 2 × 4,50 + 1 × 10 = 19, so the total is 119.
    reservation(9002, QStringLiteral("0102"), QDate(2025, 3, 12), QDate(2025, 3, 12), 100, 1);
    occupy(QStringLiteral("0102"), 9002);
    consumption(QStringLiteral("0102"), 2, 4.5);
    consumption(QStringLiteral("0102"), 1, 10);
    // Another room's open bill is not this stay's.
    occupy(QStringLiteral("0103"), 777);
    // 5 × 5 = 25 on room 0103 under bill 777; it must not appear in the 19 of stay 9002.
    consumption(QStringLiteral("0103"), 5, 5);

    // A closed stay (status 2) from 05/03 to 07/03 at 120: two days, 240.
    reservation(9003, QStringLiteral("0104"), QDate(2025, 3, 5), QDate(2025, 3, 7), 120, 2);
    addSaleLine(1, 9003, 1, 3);
    // Prices the ledger lines of bill 9003 at 5, which makes the stay's consumption read 15 as
    // asserted below.
    sql(QStringLiteral("update ESTFIC set VALOR = 5 where NFISCAL = 9003"));
    paymentOnAccount(9003, 55);
    // A check-out entry of 200 carrying bill 9003. With the 55 on account, 255 is received, and
    // 240 + 15 = 255 leaves nothing to pay.
    addEntry(QDate(2025, 3, 7), QStringLiteral("N:9003 APTO:0104 01 DINHEIRO"), 200, 9003, 1);

    ui::ScriptedDialogs dialogs;
    TFormRelConvenio form;
    const QStringList lines = test::linesOf(run(form));

    EXPECT_EQ(amounts(form, 9002), (QList<double>{100, 19, 0, 119}));
    EXPECT_EQ(amounts(form, 9003), (QList<double>{240, 15, 255, 255}));
    // The last processed is the closed stay (ordered by state): settled, nothing due.
    EXPECT_EQ(label(form, "lblAPagar"), QStringLiteral("0,00"));
    EXPECT_EQ(label(form, "lblPagamentos"), QStringLiteral("255,00"));
    EXPECT_TRUE(lines.contains(QStringLiteral("OCUPADO"))) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("CHECK-OUT"))) << lines.join(u'\n').toStdString();
    // Across both stays: paid 0 + 255 = 255, total 119 + 255 = 374.
    EXPECT_TRUE(lines.contains(QStringLiteral("TOTAL | 255,00 | 374,00"))) << lines.join(u'\n').toStdString();
}

// A busy agreement: every reservation of the period is reported, not the first 78, and
// the TOTAL covers them all.
TEST_F(RelConvenioTest, EveryReservationOfTheAgreementIsReported)
{
    // 90 one-day reservations at 100, spread over days 1 to 28 of March: 9.000,00 owed and nothing
    // paid.
    constexpr int kCount = 90;
    for (int i = 0; i < kCount; ++i)
        reservation(10000 + i, QStringLiteral("0201"), QDate(2025, 3, 1 + i % 28), QDate(2025, 3, 2 + i % 28), 100, 0);
    ui::ScriptedDialogs dialogs;
    TFormRelConvenio form;
    const QStringList lines = test::linesOf(run(form));
    EXPECT_EQ(form.relatorio().Relatorio.rowCount(), kCount);
    EXPECT_TRUE(lines.contains(QStringLiteral("TOTAL | 0,00 | 9.000,00"))) << lines.join(u'\n').toStdString();
    // Either two or three pages are accepted, as long as the footer counts them consistently.
    EXPECT_TRUE(lines.contains(QStringLiteral("Página 2 de 2")) || lines.contains(QStringLiteral("Página 3 de 3")));
}

// The run can be called off between reservations: it says so and leaves no report.
TEST_F(RelConvenioTest, ACalledOffRunGivesNoReport)
{
    for (int i = 0; i < 5; ++i)
        reservation(20000 + i, QStringLiteral("0202"), QDate(2025, 3, 10), QDate(2025, 3, 11), 80, 0);
    // Drives RelConvenio without the form so that a progress callback can be passed.
    finance::RelConvenio run(dm.Logon);
    int asked = 0;
    // The callback receives reservations done and the total, and continues while it returns true.
    // It returns true for 0 and 1 and false at 2, so it is asked three times. The run stops after
    // two reservations and executar returns false.
    const bool done = run.executar(agreement, QStringLiteral("AGENCIA SOL"), 3, kMarch1, kMarch31,
                                   [&](int feitas, int total) {
                                       ++asked;
                                       EXPECT_EQ(total, 5);
                                       return feitas < 2;
                                   });
    EXPECT_FALSE(done);
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(run.reservas, 2);
}
