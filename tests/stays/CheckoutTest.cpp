// A stay's check-out and account closing on a real site: room 0101 (first day 150,00,
// each further day 120,00) checked in two days ago, two waters of 5,50 on its bill, the
// cash open.

#include "StaysFixture.h"
#include "access/Sessao.h"
#include "finance/Caixa.h"
#include "report/Report.h"
#include "stays/Checkout.h"
#include "stays/Consumo.h"
#include "stays/TFormFecharConta.h"
#include "stays/TFormSaida.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace {

// The room used by every test. The fixture gives it two waters on its bill and a checked-in guest.
const QString kRoom = QStringLiteral("0101");

// Each test starts from one open stay in room 0101. It was checked in two days ago at 14:00, its
// category is priced 150 for the first day and 120 for each further day, it has two waters of 5,50
// on its bill, and a cash session is open.
class CheckoutTest : public test::StaysTest
{
protected:
    // The order matters: cash is opened before the check-in, and the water stock is read before
    // the water line is added. Because of that, stillOpen expects the stock unchanged and a
    // closing expects it two lower.
    CheckoutTest()
    {
        acesso::SetOperatorName(QStringLiteral("ADMIN"));
        // Sets the rates on the category of room 0101 itself, through the subquery, whatever
        // category the site gave that room.
        sql(QStringLiteral("update CATEGORIA set VALOR = 150, ADCIONAL = 120 "
                           "where ID = (select CATEGORIA from QUARTOS where CODIGO = '0101')"));
        // Receipts go to the preview, which the tests capture.
        sql(QStringLiteral("update EMPRESA set IMPRESSORA = 'Visualizar', OPCAO = 0, TIPO = 1"));
        // The cash number is read right after opening, so tests can compare it with the CAIXA
        // column of the closing's ledger entry.
        finance::OpenCashSession(dm, 0);
        cash = finance::CurrentCashNumber(dm.Atualiza);
        // The guest is the client with the lowest ID.
        guest = scalar(QStringLiteral("select first 1 ID from CLIENTES order by ID")).toInt();
        reserva = checkIn(QDate::currentDate().addDays(-2));
        // The stock is read after the check-in but before the consumption is added. Adding the
        // line does not change the stock; closing takes 2 off it.
        water = scalar(QStringLiteral("select ESTGERAL from PRODUTOS where CODIGO = 1")).value<db::Decimal>();
        // Adds 2 units at 5,50 each for product code "1", so the bill shows 11,00. The total
        // becomes 150 + 120 + 11 = 281,00.
        EXPECT_TRUE(stays::IncluirConsumoNaConta(dm, kRoom, reserva, QStringLiteral("ÁGUA MINERAL 500ML"),
                                                 db::Decimal(2, 0), db::Decimal(550, 2), QStringLiteral("1")));
    }

    // Checks the guest into kRoom from the given day at 14:00 until tomorrow at 12:00, and returns
    // the new reservation's id.
    int checkIn(const QDate &arrival)
    {
        stays::TReservaHotelDados r;
        r.Quarto = kRoom;
        r.Cliente = guest;
        r.Entrada = QDateTime(arrival, QTime(14, 0));
        r.Saida = QDateTime(QDate::currentDate().addDays(1), QTime(12, 0));
        const stays::StaySaved saved = stays::CheckInStay(dm.Atualiza, r, QStringLiteral("ADMIN"), QDate::currentDate(), false);
        EXPECT_TRUE(saved.ok());
        return saved.id;
    }
    // Records a payment on account against the current reservation. It lowers the amount due: a
    // deposit of 100 turns 281,00 into 181,00.
    void deposit(double amount)
    {
        stays::RecordReservationPayment(dm.Atualiza, QStringLiteral("Adiantamento"), reserva, amount, guest, 1,
                                        QStringLiteral("ADMIN"));
    }
    // The first listed payment method. The tests expect its text to be "01 DINHEIRO".
    stays::FormaPagamento dinheiro() { return stays::ListarFormasPagamento(dm).value(0); }
    // The module is a parameter so that a second TLogon can close the same account as another
    // terminal would.
    stays::Fechamento close(data::TLogon &module, const stays::Conta &shown, const stays::FormaPagamento &forma)
    {
        return stays::FecharConta(module, shown, forma, QStringLiteral("ADMIN"), QDate::currentDate());
    }

    // What a closing writes, to see that a refused or failed one wrote none of it.
    struct Written
    {
        int roomState, roomBill, reservationStatus, consumptionLines, stockLines, ledgerEntries;
        db::Decimal waterStock;
        // The defaulted == compares every member, so one EXPECT_EQ checks everything a closing
        // writes.
        bool operator==(const Written &) const = default;
    };
    // Reads the room's BLOQUEADO and NOTA, the reservation's CHECKIN, the room's consumption
    // lines, and the ESTFIC lines filed under this reservation. It also reads the ledger entries
    // whose NOTA is the reservation and whose RESERVA is null; the tests expect exactly one such
    // entry after a closing. Last comes the water stock.
    Written written()
    {
        const QVariantList room = sql(QStringLiteral("select BLOQUEADO, NOTA from QUARTOS where CODIGO = '0101'")).rows.at(0);
        return {room[0].toInt(),
                room[1].toInt(),
                scalar(QStringLiteral("select CHECKIN from RESERVA where ID = :ID"),
                       {{QStringLiteral("ID"), db::BoundValue::integer(reserva)}})
                    .toInt(),
                scalar(QStringLiteral("select count(*) from CONSUMO where QUARTO = '0101'")).toInt(),
                scalar(QStringLiteral("select count(*) from ESTFIC where NFISCAL = :N"),
                       {{QStringLiteral("N"), db::BoundValue::integer(reserva)}})
                    .toInt(),
                scalar(QStringLiteral("select count(*) from FINANCEIRO where NOTA = :N and RESERVA is null"),
                       {{QStringLiteral("N"), db::BoundValue::integer(reserva)}})
                    .toInt(),
                scalar(QStringLiteral("select ESTGERAL from PRODUTOS where CODIGO = 1")).value<db::Decimal>()};
    }
    // Before closing, the room is occupied and its bill number equals the reservation id. There is
    // one consumption line, no stock or ledger lines yet, and the water stock is unchanged.
    Written stillOpen() { return {stays::Ocupado, reserva, stays::CheckedIn, 1, 0, 0, water}; }

    // Runs `act` on the modal window that opens next.
    template<class W> void onNextModal(std::function<void(W *)> act)
    {
        // act is captured by value because the timer's lambda runs after this method has returned.
        QTimer::singleShot(0, [act] {
            auto *w = qobject_cast<W *>(QApplication::activeModalWidget());
            if (!w) {
                ADD_FAILURE() << "the expected window did not open";
                if (QApplication::activeModalWidget())
                    QApplication::activeModalWidget()->close();
                return;
            }
            act(w);
        });
    }

    int cash = 0;
    int guest = 0;
    int reserva = 0;
    // Water stock as read by the fixture, or again after a new stay is set up; the closing
    // expectations subtract 2 from it.
    db::Decimal water;
};

QString labelText(QWidget &form, const char *name) { return form.findChild<QLabel *>(QString::fromLatin1(name))->text(); }
void click(QWidget &form, const char *name)
{
    QTest::mouseClick(form.findChild<QPushButton *>(QString::fromLatin1(name)), Qt::LeftButton);
}

} // namespace

// Runs two stays through the exit screen, the receipt and the closing dialog, one without a
// deposit and one with a deposit of 100.
TEST_F(CheckoutTest, AWholeStayIsChargedReceiptedAndClosedThroughTheScreens)
{
    struct Case
    {
        double deposit;
        QString toPay;
        double entry;
    };
    // Two days cost 150 + 120 = 270, and two waters add 11,00, giving 281,00. With a deposit of
    // 100, the amount due is 181,00, and the ledger entry holds the amount due.
    for (const Case &c : {Case{0, QStringLiteral("281,00"), 281}, Case{100, QStringLiteral("181,00"), 181}}) {
        SCOPED_TRACE(c.deposit);
        // Only the second pass. The first closing left the room in Limpeza, so BLOQUEADO is reset
        // to 0 before checking in again.
        if (c.deposit > 0) {
            // The second stay: the room released and checked in again, with a deposit.
            sql(QStringLiteral("update QUARTOS set BLOQUEADO = 0 where CODIGO = '0101'"));
            reserva = checkIn(QDate::currentDate().addDays(-2));
            ASSERT_TRUE(stays::IncluirConsumoNaConta(dm, kRoom, reserva, QStringLiteral("ÁGUA MINERAL 500ML"),
                                                     db::Decimal(2, 0), db::Decimal(550, 2), QStringLiteral("1")));
            deposit(c.deposit);
            // Read again after this stay's water line was added, so the closing expects this value
            // minus 2.
            water = scalar(QStringLiteral("select ESTGERAL from PRODUTOS where CODIGO = 1")).value<db::Decimal>();
        }
        stays::TFormSaida form(kRoom, QStringLiteral("Apto"));
        form.show();
        EXPECT_EQ(labelText(form, "Label9"), QStringLiteral("02"));
        EXPECT_EQ(labelText(form, "Label17"), QStringLiteral("01"));
        EXPECT_EQ(labelText(form, "Label23"), QStringLiteral("11,00"));
        EXPECT_EQ(labelText(form, "Label25"), QStringLiteral("281,00"));
        EXPECT_EQ(labelText(form, "LabelSaldo"), c.toPay);
        // The deposit is formatted with a decimal comma, for example 100 gives "100,00" and 0
        // gives "0,00".
        EXPECT_EQ(labelText(form, "LabelPago"), QString::number(c.deposit, 'f', 2).replace(u'.', u','));
        EXPECT_EQ(labelText(form, "Label10"), QDate::currentDate().addDays(-2).toString(QStringLiteral("dd/MM/yyyy")));
        EXPECT_EQ(form.findChild<QTableView *>(QStringLiteral("DBGrid1"))->model()->rowCount(), 1);

        // Collects the reports produced while it exists. BitBtn1 must produce exactly one, the 80
        // mm receipt.
        report::ReportCapture receipts;
        click(form, "BitBtn1");
        ASSERT_EQ(receipts.reports().size(), 1);
        EXPECT_EQ(receipts.reports()[0].templateName, QStringLiteral("CheckOutCupom_receipt_80mm.fr3"));
        QString receipt;
        bool toPayLine = false;
        for (const QStringList &page : receipts.reports()[0].text())
            for (const QString &line : page) {
                receipt += line + u'\n';
                // The "A PAGAR" line must end with the amount due, for example "181,00" when there
                // is a deposit.
                toPayLine = toPayLine || (line.startsWith(QStringLiteral("A PAGAR")) && line.endsWith(c.toPay));
            }
        EXPECT_TRUE(receipt.contains(QStringLiteral("ÁGUA MINERAL 500ML"))) << receipt.toStdString();
        EXPECT_TRUE(receipt.contains(QStringLiteral("281,00"))) << receipt.toStdString();
        EXPECT_TRUE(toPayLine) << receipt.toStdString();

        // Registered before the click below, because that click blocks inside the closing dialog
        // until the dialog is confirmed with its own BitBtn3.
        onNextModal<stays::TFormFecharConta>([](stays::TFormFecharConta *closing) {
            auto *methods = closing->findChild<QComboBox *>(QStringLiteral("ComboBox1"));
            EXPECT_EQ(methods->itemText(0), QStringLiteral("01 DINHEIRO"));
            click(*closing, "BitBtn3");
        });
        click(form, "BitBtn3");
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(form.result(), QDialog::Accepted);

        const Written w = written();
        // After the closing, the room is in Limpeza with no bill, the reservation is Finalizada,
        // and the consumption lines are gone. There is one stock line and one ledger entry, and
        // the water stock is down by the 2 sold.
        EXPECT_EQ(w, (Written{stays::Limpeza, 0, stays::Finalizada, 0, 1, 1, water - db::Decimal(2, 0)}));
        const QVariantList entry =
            sql(QStringLiteral("select VALOR, CAIXA, TIPO, HISTORICO, PERMANENCIA from FINANCEIRO where NOTA = :N and RESERVA is null"),
                {{QStringLiteral("N"), db::BoundValue::integer(reserva)}})
                .rows.at(0);
        EXPECT_DOUBLE_EQ(entry[0].toDouble(), c.entry);
        EXPECT_EQ(entry[1].toInt(), cash);
        EXPECT_EQ(entry[2].toInt(), 1);
        // The reservation number is padded to four digits, so reservation 7 gives "N:0007
        // APTO:0101 01 DINHEIRO".
        EXPECT_EQ(entry[3].toString(), QStringLiteral("N:%1 APTO:0101 01 DINHEIRO").arg(reserva, 4, 10, QLatin1Char('0')));
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^Hospedagem : \\d\\d:\\d\\d a \\d\\d:\\d\\d$"))
                        .match(entry[4].toString())
                        .hasMatch())
            << entry[4].toString().toStdString();
        // Closing sets the reservation's departure to today.
        EXPECT_EQ(scalar(QStringLiteral("select SAIDA from RESERVA where ID = :ID"),
                         {{QStringLiteral("ID"), db::BoundValue::integer(reserva)}})
                      .toDate(),
                  QDate::currentDate());
        // The HISTORICO table keeps entries across both passes, so the count is 1 after the first
        // closing and 2 after the second.
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from HISTORICO where ACAO starting with 'Fechou a conta'")).toInt(),
                  c.deposit > 0 ? 2 : 1);
    }
}

TEST_F(CheckoutTest, AFailureHalfWayLeavesTheStayAsItWasAndClosingAgainBooksStockOnce)
{
    // The exception and the trigger make every insert into FINANCEIRO fail, so the closing fails
    // at its ledger entry.
    dm.Logon.executeScript(QStringLiteral(
        "create exception TESTE_FALHA 'falha simulada no financeiro';\n"));
    dm.Logon.executeScript(QStringLiteral(
        "create trigger TESTE_FINANCEIRO for FINANCEIRO before insert as begin exception TESTE_FALHA; end"));
    // The account is read once, as a screen would show it, and then passed to the closing.
    const stays::Conta shown = stays::LerConta(dm, kRoom, QDateTime::currentDateTime());
    try {
        close(dm, shown, dinheiro());
        ADD_FAILURE() << "the closing went through";
    } catch (const db::DbError &e) {
        // The database's message has to reach the operator's text.
        EXPECT_TRUE(e.operatorMessage().contains(QStringLiteral("falha simulada"))) << e.operatorMessage().toStdString();
    }
    // Nothing the closing had already written before failing remains: the state is exactly that of
    // an open stay.
    EXPECT_EQ(written(), stillOpen());

    dm.Logon.executeScript(QStringLiteral("drop trigger TESTE_FINANCEIRO"));
    // The account is read again at the same instant, shown.agora, so the daily charges come out
    // the same as before.
    EXPECT_TRUE(close(dm, stays::LerConta(dm, kRoom, shown.agora), dinheiro()).ok());
    // One stock line, not two: the failed attempt booked no stock that the second closing would
    // add to.
    EXPECT_EQ(written(), (Written{stays::Limpeza, 0, stays::Finalizada, 0, 1, 1, water - db::Decimal(2, 0)}));
}

// In each case the account is read, then something changes it, and the closing is refused with
// nothing written. For a changed account, confirming again on the new account then closes it.
TEST_F(CheckoutTest, WhatChangedAfterTheScreenShowedItIsRefusedAndNothingIsWritten)
{
    struct Case
    {
        const char *name;
        std::function<void()> change;
        stays::Fechamento::Resultado expected;
        QString text;
    };
    // The worked amounts: a beer at 12,00 makes 281 + 12 = 293,00, and a deposit of 50 leaves 281
    // − 50 = 231,00 to pay.
    const QList<Case> cases = {
        {"a line added on another terminal",
         [&] {
             stays::IncluirConsumoNaConta(dm, kRoom, reserva, QStringLiteral("CERVEJA LONG NECK"), db::Decimal(1, 0),
                                          db::Decimal(12, 0), QStringLiteral("3"));
         },
         stays::Fechamento::ContaMudou, QStringLiteral("o total agora é R$ 293,00")},
        {"a payment on account taken meanwhile", [&] { deposit(50); }, stays::Fechamento::ContaMudou,
         QStringLiteral("(a pagar R$ 231,00)")},
        {"the account closed on another terminal",
         [&] { sql(QStringLiteral("update QUARTOS set BLOQUEADO = 2, NOTA = 0 where CODIGO = '0101'")); },
         stays::Fechamento::ContaEncerrada, QStringLiteral("já foi encerrada")},
        {"the cash closed on another terminal", [&] { finance::CloseCashSession(dm, cash); },
         stays::Fechamento::CaixaFechado, QString::fromUtf8(finance::kCaixaFechadoTexto)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Read before the change, like a screen that is already open.
        const stays::Conta shown = stays::LerConta(dm, kRoom, QDateTime::currentDateTime());
        c.change();
        // The count of the whole table also catches a ledger row that written() would not see,
        // such as one with RESERVA set.
        const int ledgerBefore = scalar(QStringLiteral("select count(*) from FINANCEIRO")).toInt();
        const Written before = written();
        const stays::Fechamento f = close(dm, shown, dinheiro());
        EXPECT_EQ(f.resultado, c.expected);
        EXPECT_TRUE(f.texto.contains(c.text)) << f.texto.toStdString();
        EXPECT_EQ(written(), before);
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from FINANCEIRO")).toInt(), ledgerBefore);

        // The refusal carries the account as it is now. Closing on it must succeed, write one
        // stock line for each of its lines, and book the amount now due.
        if (f.resultado == stays::Fechamento::ContaMudou) {
            // Confirmed again on what is now shown, it closes and charges every line.
            const stays::Fechamento again = close(dm, f.conta, dinheiro());
            EXPECT_TRUE(again.ok()) << again.texto.toStdString();
            EXPECT_EQ(written().stockLines, f.conta.linhas.size());
            EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select VALOR from FINANCEIRO where NOTA = :N and RESERVA is null"),
                                    {{QStringLiteral("N"), db::BoundValue::integer(reserva)}})
                                 .toDouble(),
                             f.conta.aPagar().toDouble());
        }
        // The next case starts from an open account again.
        if (finance::CurrentCashNumber(dm.Atualiza) == 0) {
            finance::OpenCashSession(dm, 0);
            cash = finance::CurrentCashNumber(dm.Atualiza);
        }
        sql(QStringLiteral("delete from CONSUMO"));
        sql(QStringLiteral("update RESERVA set CHECKIN = 2"));
        sql(QStringLiteral("update QUARTOS set BLOQUEADO = 0, NOTA = 0 where CODIGO = '0101'"));
        reserva = checkIn(QDate::currentDate().addDays(-2));
        water = scalar(QStringLiteral("select ESTGERAL from PRODUTOS where CODIGO = 1")).value<db::Decimal>();
        ASSERT_TRUE(stays::IncluirConsumoNaConta(dm, kRoom, reserva, QStringLiteral("ÁGUA MINERAL 500ML"),
                                                 db::Decimal(2, 0), db::Decimal(550, 2), QStringLiteral("1")));
    }
}

// Both terminals read the same open account. Only the first closing succeeds, and the other's
// account stays refused even after the room holds a new stay.
TEST_F(CheckoutTest, OfTwoTerminalsClosingOneAccountOnlyOneClosesAndAStaleScreenNeverClosesTheNextStay)
{
    // A second module on the same site directory stands for another terminal.
    auto other = std::make_unique<data::TLogon>(site.home() + QStringLiteral("/site"));
    other->DataModuleCreate();
    const stays::Conta here = stays::LerConta(dm, kRoom, QDateTime::currentDateTime());
    const stays::Conta there = stays::LerConta(*other, kRoom, QDateTime::currentDateTime());

    EXPECT_TRUE(close(dm, here, dinheiro()).ok());
    const stays::Fechamento late = close(*other, there, dinheiro());
    // The later closing is refused, and the state matches a single closing.
    EXPECT_EQ(late.resultado, stays::Fechamento::ContaEncerrada);
    const Written closed{stays::Limpeza, 0, stays::Finalizada, 0, 1, 1, water - db::Decimal(2, 0)};
    EXPECT_EQ(written(), closed);

    // The room released and the next guest checked in: the old screen still closes nothing.
    sql(QStringLiteral("update QUARTOS set BLOQUEADO = 0 where CODIGO = '0101'"));
    const int first = reserva;
    reserva = checkIn(QDate::currentDate());
    // The stale account from the other terminal must not close the new stay, which stays
    // CheckedIn.
    EXPECT_EQ(close(*other, there, dinheiro()).resultado, stays::Fechamento::ContaEncerrada);
    EXPECT_EQ(scalar(QStringLiteral("select CHECKIN from RESERVA where ID = :ID"),
                     {{QStringLiteral("ID"), db::BoundValue::integer(reserva)}})
                  .toInt(),
              stays::CheckedIn);
    // The first reservation still has exactly one ledger entry.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from FINANCEIRO where NOTA = :N"),
                     {{QStringLiteral("N"), db::BoundValue::integer(first)}})
                  .toInt(),
              1);
}

// Adds a payment method with ID 100 and a name cut to 40 characters. The closing must record 100
// as the method type, and its texts must fit their columns.
TEST_F(CheckoutTest, ThePaymentMethodIsRecordedByItsOwnNumberAndLongNamesAreCutToTheirColumns)
{
    const QString longName = QStringLiteral("CARTÃO DE CRÉDITO PARCELADO EM TRÊS VEZES SEM JUROS");
    sql(QStringLiteral("insert into FORMAPAGA (ID, NOME, VALOR, CD) values (100, :NOME, 0, 0)"),
        {{QStringLiteral("NOME"), db::BoundValue::string(longName.left(40))}});
    const QList<stays::FormaPagamento> formas = stays::ListarFormasPagamento(dm);
    ASSERT_FALSE(formas.isEmpty());
    // The new method is the last one listed, and its text is the ID followed by the name.
    EXPECT_EQ(formas.last().id, 100);
    EXPECT_EQ(formas.last().texto, QStringLiteral("100 ") + longName.left(40));

    EXPECT_TRUE(close(dm, stays::LerConta(dm, kRoom, QDateTime::currentDateTime()), formas.last()).ok());
    const QVariantList entry = sql(QStringLiteral("select TIPO, HISTORICO from FINANCEIRO where NOTA = :N"),
                                   {{QStringLiteral("N"), db::BoundValue::integer(reserva)}})
                                   .rows.at(0);
    EXPECT_EQ(entry[0].toInt(), 100);
    // The history written to FINANCEIRO comes out 39 characters long, and the one in ESTFIC comes
    // out 50.
    EXPECT_EQ(entry[1].toString().size(), 39);
    EXPECT_EQ(scalar(QStringLiteral("select char_length(HISTORICO) from ESTFIC where NFISCAL = :N"),
                     {{QStringLiteral("N"), db::BoundValue::integer(reserva)}})
                  .toInt(),
              50);
}

// With every payment method deleted, confirming the closing shows one dialog about the payment
// method and writes nothing.
TEST_F(CheckoutTest, WithoutPaymentMethodsTheClosingSaysSoAndWritesNothing)
{
    sql(QStringLiteral("delete from FORMAPAGA"));
    stays::TFormFecharConta closing(stays::LerConta(dm, kRoom, QDateTime::currentDateTime()));
    closing.show();
    // Records the dialogs instead of showing them, and answers them from the queue set with
    // answer().
    ui::ScriptedDialogs dialogs;
    click(closing, "BitBtn3");
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_TRUE(dialogs.shown()[0].text.contains(QStringLiteral("forma de pagamento"))) << dialogs.shown()[0].text.toStdString();
    EXPECT_EQ(written(), stillOpen());
}

// A room whose bill number is 0 gets a new number, greater than the reservation id, at its first
// print. A second print keeps the same number, and the room stays occupied.
TEST_F(CheckoutTest, ARoomWithoutABillGetsOneAtTheFirstPrintAndKeepsIt)
{
    sql(QStringLiteral("update QUARTOS set NOTA = 0 where CODIGO = '0101'"));
    // Printing is turned off so that BitBtn1 only assigns the bill number.
    sql(QStringLiteral("update EMPRESA set IMPRESSORA = 'Nao Imprimir'"));
    stays::TFormSaida form(kRoom, QStringLiteral("Apto"));
    form.show();
    click(form, "BitBtn1");
    const int bill = written().roomBill;
    EXPECT_GT(bill, reserva);
    click(form, "BitBtn1");
    EXPECT_EQ(written().roomBill, bill);
    EXPECT_EQ(labelText(form, "Label26"), QString::number(bill));
    EXPECT_EQ(written().roomState, stays::Ocupado);
}

// Column 3, headed "Ação", deletes a line only when the question is answered "S". Clicking any
// other column asks nothing.
TEST_F(CheckoutTest, TheActionColumnDeletesALineOnlyAfterYes)
{
    stays::TFormSaida form(kRoom, QStringLiteral("Apto"));
    form.show();
    auto *grid = form.findChild<QTableView *>(QStringLiteral("DBGrid1"));
    const QModelIndex name = grid->model()->index(0, 0);
    const QModelIndex action = grid->model()->index(0, 3);
    EXPECT_EQ(grid->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Ação"));

    ui::ScriptedDialogs dialogs;
    form.DBGrid1CellClick(name); // not the action column: nothing asked
    EXPECT_TRUE(dialogs.shown().isEmpty());
    // The next question gets the answer "N", and the line stays.
    dialogs.answer(QStringLiteral("N"));
    form.DBGrid1CellClick(action);
    EXPECT_EQ(written().consumptionLines, 1);
    dialogs.answer(QStringLiteral("S"));
    form.DBGrid1CellClick(action);
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown()[1].text, QStringLiteral("Deseja excluir este registro?"));
    EXPECT_EQ(written().consumptionLines, 0);
    EXPECT_EQ(grid->model()->rowCount(), 0);
    EXPECT_EQ(labelText(form, "Label23"), QStringLiteral("0,00"));
    // With the waters deleted, the total is the two days alone: 150 + 120 = 270,00.
    EXPECT_EQ(labelText(form, "Label25"), QStringLiteral("270,00"));
}

// Every statement run while the account is read is recorded together with its parameters. Any
// string seen twice means the same statement ran twice with the same values.
TEST_F(CheckoutTest, ReadingTheAccountRunsNoStatementTwiceAndChargesBothRates)
{
    // Arrived two days ago: the first day at 150, one further day at 120.
    QStringList seen;
    db::Connection::setStatementObserver([&](db::Connection &, const QString &sql, const db::Params &params) {
        QStringList values;
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            values << it.key() + u'=' + it.value().value.toString();
        // Parameters are sorted by name, so the same parameters in a different order still give
        // the same string.
        values.sort();
        seen << sql.simplified() + u' ' + values.join(u',');
    });
    const stays::Conta conta = stays::LerConta(dm, kRoom, QDateTime::currentDateTime());
    // The observer is cleared before the checks, so later statements are not added to seen.
    db::Connection::setStatementObserver({});

    EXPECT_EQ(conta.estadia.minimum, db::Decimal(150, 0));
    EXPECT_EQ(conta.estadia.excess, db::Decimal(120, 0));
    QStringList twice;
    for (const QString &s : std::as_const(seen))
        if (seen.count(s) > 1 && !twice.contains(s))
            twice << s;
    EXPECT_TRUE(twice.isEmpty()) << twice.join(u'\n').toStdString();
}

// Another terminal deletes the line after the screen has shown it. Deleting it from the screen
// then reports this in the second dialog, and the consumption total reads 0,00.
TEST_F(CheckoutTest, DeletingALineAnotherTerminalRemovedSaysSo)
{
    stays::TFormSaida form(kRoom, QStringLiteral("Apto"));
    form.show();
    sql(QStringLiteral("delete from CONSUMO where QUARTO = '0101'"));
    ui::ScriptedDialogs dialogs;
    dialogs.answer(QStringLiteral("S"));
    form.DBGrid1CellClick(form.findChild<QTableView *>(QStringLiteral("DBGrid1"))->model()->index(0, 3));
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_TRUE(dialogs.shown()[1].text.contains(QStringLiteral("outro terminal"))) << dialogs.shown()[1].text.toStdString();
    EXPECT_EQ(labelText(form, "Label23"), QStringLiteral("0,00"));
}
