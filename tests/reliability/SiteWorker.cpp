// One terminal of a site, in its own process: the program's own record operations on a
// database string ("-": the home's database on the embedded engine).
//   site_worker HOME DB steps               one command a line on stdin, one answer a line
//   site_worker HOME DB day SECONDS SEED ACKS  a front desk's day until SECONDS pass
// Answers: "OK [value]", "RECUSADO: text" (the operator was told no), "ERRO kind: text"
// (a failure the operator saw). Commands of `steps`:
//   checkin ROOM | book ROOM yyyy-MM-dd yyyy-MM-dd | read ROOM | close | consume ROOM PROD
//   pay ROOM AMOUNT | stockin PROD QTY | stockout PROD QTY | opencash | release ROOM | report
// and for the tests' own set-up and checks (SiteChecks.h):
//   openstay ROOM LINES | reset ROOM | state ROOM BILL LINES | count SQL...
// On the embedded engine ("-") the terminal uses the site's lock folder, as the program does.
// `day` appends to ACKS every acknowledged consumption ("bill product quantity") and prints
// one line per operation kind: "kind ok refused errors", then "errors: text" lines.

#include "access/Sessao.h"
#include "data/TLogon.h"
#include "finance/Caixa.h"
#include "platform/db/DbError.h"
#include "platform/db/FirebirdEnvironment.h"
#include "stays/Checkout.h"
#include "stays/Consumo.h"
#include "stays/ReservaHotel.h"
#include "SiteChecks.h"
#include "stock/Estoque.h"
#include "ui/common/Biblioteca.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QRandomGenerator>
#include <QTextStream>
#include <cstdio>
#include <iostream>
#include <string>

namespace {

// One reply to a command; line() renders it in the protocol's three forms, and Error texts already
// carry their "kind: " prefix.
struct Answer
{
    enum Kind { Ok, Refused, Error } kind = Ok;
    QString text;
    QString line() const
    {
        switch (kind) {
        case Ok: return text.isEmpty() ? QStringLiteral("OK") : QStringLiteral("OK ") + text;
        case Refused: return QStringLiteral("RECUSADO: ") + text;
        default: return QStringLiteral("ERRO ") + text;
        }
    }
};
// ok() with no text prints a bare "OK"; refused() always carries the text shown to the operator.
Answer ok(const QString &t = {}) { return {Answer::Ok, t}; }
Answer refused(const QString &t) { return {Answer::Refused, t}; }

// Maps the DbError kinds the tests tell apart to short words; every other kind prints as "outro".
QString kindName(db::DbError::Kind k)
{
    switch (k) {
    case db::DbError::Kind::ConnectionLost: return QStringLiteral("conexao");
    case db::DbError::Kind::LockConflict: return QStringLiteral("conflito");
    case db::DbError::Kind::OutcomeUnknown: return QStringLiteral("incerto");
    default: return QStringLiteral("outro");
    }
}

// Holds one connection, the bill last read for closing, and a cached guest id. Commands must come
// in the order a screen issues them, with read before close.
class Terminal
{
public:
    explicit Terminal(data::TLogon &dm) : dm(dm) {}

    // Runs one command as a screen runs it: a refusal is what the operator is told, a
    // DbError what the screen's error message shows.
    Answer run(const QStringList &c)
    {
        // Exceptions that the screens show as a message to the operator become refusals, and only
        // DbError counts as an error; any other exception ends the process.
        try {
            return dispatch(c);
        } catch (const finance::CashStateChanged &e) {
            return refused(e.message());
        } catch (const stays::ContaRecusada &e) {
            return refused(e.text());
        } catch (const db::DbError &e) {
            // simplified() folds the server's multi-line messages into one line, so each answer
            // stays one line of the protocol.
            return {Answer::Error, kindName(e.kind()) + QStringLiteral(": ") + e.message().simplified()};
        } catch (const ui::ConversionError &e) {
            return refused(QString::fromUtf8(e.what()));
        }
    }

    // What day mode acknowledged, for the consistency check.
    QStringList acks;

private:
    Answer dispatch(const QStringList &c)
    {
        const QString op = c.value(0);
        const QDate today = QDate::currentDate();
        // For checkin, c[2] is the number of extra nights, so "checkin 0101 2" runs until noon
        // three days from today. book takes explicit ISO from and to dates. Both start at 14:00.
        if (op == u"checkin" || op == u"book") {
            stays::TReservaHotelDados r;
            r.Quarto = c.value(1);
            r.Cliente = guest();
            const bool checkIn = op == u"checkin";
            r.Entrada = QDateTime(checkIn ? today : QDate::fromString(c.value(2), Qt::ISODate), QTime(14, 0));
            r.Saida = QDateTime(checkIn ? today.addDays(1 + c.value(2).toInt())
                                        : QDate::fromString(c.value(3), Qt::ISODate),
                                QTime(12, 0));
            r.Diaria = 100;
            const stays::StaySaved s = checkIn
                ? stays::CheckInStay(dm.Atualiza, r, operatorName(), today, false)
                : stays::SaveReservation(dm.Atualiza, r, operatorName());
            // A saved stay answers with its reservation id; a refused one answers with the
            // program's own refusal text.
            return s.ok() ? ok(QString::number(s.id)) : refused(stays::StayRefusalText(s.refusal));
        }
        if (op == u"read") {
            // read keeps the bill in `shown` for the following close; a close with no earlier read
            // passes a default Conta.
            shown = stays::LerConta(dm, c.value(1), QDateTime::currentDateTime());
            return ok(shown.total.toString());
        }
        if (op == u"close") {
            const stays::Fechamento f =
                stays::FecharConta(dm, shown, stays::ListarFormasPagamento(dm).value(0), operatorName(), today);
            return f.ok() ? ok(QString::number(shown.nota)) : refused(f.texto);
        }
        if (op == u"consume") {
            const stays::Conta conta = stays::LerConta(dm, c.value(1), QDateTime::currentDateTime());
            // The quantity is 1 to 3 from the global generator, not day's seeded one, so a
            // repeated seed does not repeat quantities.
            const db::Decimal qty(1 + QRandomGenerator::global()->bounded(3), 0);
            // False means the bill closed in the meantime; only a stored line is acknowledged, as
            // "bill product quantity".
            if (!stays::IncluirConsumoNaConta(dm, c.value(1), conta.nota, QStringLiteral("ITEM ") + c.value(2), qty,
                                              db::Decimal(550, 2), c.value(2)))
                return refused(QStringLiteral("A conta do quarto foi fechada."));
            acks << QStringLiteral("%1 %2 %3").arg(conta.nota).arg(c.value(2), qty.toString());
            return ok(acks.last());
        }
        if (op == u"pay") {
            const stays::Conta conta = stays::LerConta(dm, c.value(1), QDateTime::currentDateTime());
            // A reservation of 0 means the room has no stay to pay toward.
            if (conta.reserva == 0)
                return refused(QStringLiteral("Quarto sem hospedagem."));
            stays::RecordReservationPayment(dm.Atualiza, QStringLiteral("Adiantamento"), conta.reserva,
                                            c.value(2).toDouble(), guest(), 1, operatorName());
            return ok(QString::number(conta.reserva));
        }
        if (op == u"stockin" || op == u"stockout") {
            // Quantities are whole units; a field that is not a number becomes 0.
            const db::Decimal qty(c.value(2).toLongLong(), 0);
            if (op == u"stockin")
                stock::EntradaEstoque(dm.Atualiza, c.value(1), qty, db::Decimal(300, 2), db::Decimal(550, 2), today,
                                      QStringLiteral("Compra"));
            else
                stock::SaidaEstoque(dm.Atualiza, c.value(1), qty, db::Decimal(550, 2), today, QStringLiteral("Perda"));
            return ok();
        }
        if (op == u"opencash") {
            finance::OpenCashSession(dm, 0);
            return ok(QString::number(finance::CurrentCashNumber(dm.Atualiza)));
        }
        if (op == u"release") {
            // FreeRoom returning false is reported as the room not being in cleaning.
            return stays::FreeRoom(dm.Atualiza, c.value(1)) ? ok() : refused(stays::kQuartoNaoEstaEmLimpeza);
        }
        if (op == u"report") {
            const int caixa = finance::CurrentCashNumber(dm.Atualiza);
            return ok(QString::number(finance::MontarCDSCaixa(dm, caixa).rowCount()));
        }
        if (op == u"openstay")
            return ok(QString::number(test::OpenStay(dm, c.value(1), c.value(2).toInt())));
        if (op == u"reset") {
            test::ResetRoom(dm, c.value(1));
            return ok();
        }
        if (op == u"state")
            return ok(test::StayState(dm, c.value(1), c.value(2).toInt(), c.value(3).toInt()));
        // count runs the rest of the line as SQL and answers with the first column of the first
        // row, or empty when no row comes back.
        if (op == u"count")
            return ok(dm.Logon.execute(c.mid(1).join(u' ')).rows.value(0).value(0).toString());
        return {Answer::Error, QStringLiteral("outro: comando desconhecido ") + op};
    }

    int guest()
    {
        // The guest is looked up once and cached; with no clients it stays 0 and the query runs
        // again on each call.
        if (m_guest == 0) {
            const db::ResultSet rs = dm.Logon.execute(QStringLiteral("select first 1 ID from CLIENTES order by ID"));
            m_guest = rs.rows.value(0).value(0).toInt();
        }
        return m_guest;
    }
    static QString operatorName() { return acesso::GetOperatorName(); }

    data::TLogon &dm;
    stays::Conta shown;
    int m_guest = 0;
};

// A front desk's day: the operator looks at the board and does what a room calls for.
int day(data::TLogon &dm, Terminal &t, int seconds, quint32 seed, const QString &ackFile)
{
    // The seed fixes which rooms and actions are picked, so a run can be repeated as far as the
    // shared database allows.
    QRandomGenerator rnd(seed);
    struct Count { int ok = 0, refused = 0, errors = 0; };
    QMap<QString, Count> counts;
    QStringList errors;
    QElapsedTimer clock;
    clock.start();
    const auto product = [&] { return QString::number(1 + rnd.bounded(10)); };
    // The time check comes before each operation, so the last operation can finish after SECONDS
    // have passed.
    while (clock.elapsed() < seconds * 1000LL) {
        db::ResultSet board;
        try {
            // A failed board read is counted under "board", and the loop tries again on the next
            // pass.
            board = dm.Logon.execute(QStringLiteral("select CODIGO, BLOQUEADO from QUARTOS order by CODIGO"));
        } catch (const db::DbError &e) {
            ++counts[QStringLiteral("board")].errors;
            errors << e.message().simplified();
            continue;
        }
        const QVariantList room = board.rows.value(rnd.bounded(int(board.rows.size())));
        const QString code = room.value(0).toString().trimmed();
        const int state = room.value(1).toInt();
        // Occupied rooms: 40% consumption, 15% payment, 30% checkout and 15% cash report. Free
        // rooms: 45% check-in, 30% booking and 25% stock. Stock is an entry for dice 75–87 and an
        // exit for 88–99.
        const int dice = rnd.bounded(100);
        QList<QStringList> steps;
        QString kind;
        if (state == stays::Ocupado) {
            if (dice < 40) {
                kind = QStringLiteral("consumo");
                steps = {{QStringLiteral("consume"), code, product()}};
            } else if (dice < 55) {
                kind = QStringLiteral("pagamento");
                steps = {{QStringLiteral("pay"), code, QString::number(10 + rnd.bounded(90))}};
            } else if (dice < 85) {
                kind = QStringLiteral("checkout");
                steps = {{QStringLiteral("read"), code}, {QStringLiteral("close")}};
            } else {
                kind = QStringLiteral("relatorio_caixa");
                steps = {{QStringLiteral("report")}};
            }
        } else if (state == stays::Limpeza) {
            kind = QStringLiteral("liberacao");
            steps = {{QStringLiteral("release"), code}};
        } else if (state == stays::Manutencao) {
            // Rooms in maintenance are skipped without being counted.
            continue;
        } else if (dice < 45) {
            kind = QStringLiteral("checkin");
            steps = {{QStringLiteral("checkin"), code, QString::number(rnd.bounded(3))}};
        } else if (dice < 75) {
            kind = QStringLiteral("reserva_mapa");
            const QDate from = QDate::currentDate().addDays(5 + rnd.bounded(60));
            steps = {{QStringLiteral("book"), code, from.toString(Qt::ISODate),
                      from.addDays(1 + rnd.bounded(4)).toString(Qt::ISODate)}};
        } else {
            kind = QStringLiteral("estoque");
            steps = {{dice < 88 ? QStringLiteral("stockin") : QStringLiteral("stockout"), product(),
                      QString::number(1 + rnd.bounded(5))}};
        }
        Answer a;
        // Steps stop at the first answer that is not OK, and the operation is counted by that
        // answer, so a checkout whose read fails never runs close.
        for (const QStringList &s : steps) {
            a = t.run(s);
            if (a.kind != Answer::Ok)
                break;
        }
        Count &c = counts[kind];
        if (a.kind == Answer::Ok)
            ++c.ok;
        else if (a.kind == Answer::Refused)
            ++c.refused;
        else {
            ++c.errors;
            errors << kind + u' ' + a.text;
        }
    }
    // Acks are appended, so several workers can share one file; if the file cannot be opened, the
    // exit code is 3 and no counts are printed.
    QFile acks(ackFile);
    if (!acks.open(QIODevice::Append | QIODevice::Text))
        return 3;
    QTextStream(&acks) << t.acks.join(u'\n') << (t.acks.isEmpty() ? "" : "\n");
    QTextStream out(stdout);
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        out << it.key() << ' ' << it->ok << ' ' << it->refused << ' ' << it->errors << '\n';
    for (const QString &e : errors)
        out << "errors: " << e << '\n';
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // HOME, DB and a mode are required; with fewer arguments the exit code is 2.
    if (args.size() < 4)
        return 2;
    // Only on the embedded engine is the home passed on, so that the site's lock folder is used.
    db::prepareFirebirdEnvironment(QCoreApplication::applicationDirPath(), args[2] == u"-" ? args[1] : QString());
    data::TLogon dm(args[1]);
    // With a server, the database string is the server, a colon, and the home's local database
    // path.
    dm.Logon.setDatabase(args[2] == u"-" ? dm.localDatabaseString() : args[2] + u':' + dm.localDatabaseString());
    // Each process names its operator after its pid, so concurrent terminals write operator names
    // that can be told apart.
    acesso::SetOperatorName(QStringLiteral("TERMINAL %1").arg(QCoreApplication::applicationPid()));
    try {
        // A failed connection exits with 1 and the message on stderr, before "pronto", so the
        // parent Worker never becomes ready.
        dm.Logon.open();
    } catch (const db::DbError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    Terminal t(dm);
    if (args[3] == u"day")
        return day(dm, t, args.value(4).toInt(), args.value(5).toUInt(), args.value(6));
    // In steps mode, readiness is announced once connected, then each non-empty line gets exactly
    // one answer line. Each answer is flushed so the parent's readLine sees it at once, and end of
    // stdin ends the process with 0.
    std::printf("pronto\n");
    std::fflush(stdout);
    std::string line;
    while (std::getline(std::cin, line)) {
        const QStringList c = QString::fromStdString(line).split(u' ', Qt::SkipEmptyParts);
        if (c.isEmpty())
            continue;
        std::printf("%s\n", qPrintable(t.run(c).line()));
        std::fflush(stdout);
    }
    return 0;
}
