// Every operator action on a site (the large demo hotel): the median of repeated runs
// beside the median of the same statements replayed alone on the same connection, as a
// Markdown table, then the resident memory after a working day's actions.
//
//   QT_QPA_PLATFORM=offscreen build/bench/actions_bench --home /tmp/trev-large-copy
//       [--program build/bin/trevandoria] [--reps 15] [--label embarcado] [--only TEXT]
//
// --only runs the actions whose name contains TEXT and skips the working day: to profile
// one action, e.g. under `perf record --call-graph dwarf`.
// It writes to the site (stays checked in and out, reservations): run it on a copy, as
// scripts/bench.sh does. A SetupRede.ini in the home makes it go through that server.
// The statements are recorded through db::Connection's statement observer; writes, and
// reads the action ran inside a transaction, are replayed in one committed transaction, after the action's undo step has made room for
// them (a reservation number used again), and undone the same way after.

#include "access/Sessao.h"
#include "data/HandOver.h"
#include "data/Lookups.h"
#include "data/TLogon.h"
#include "finance/Caixa.h"
#include "finance/Financeiro.h"
#include "finance/RelConvenio.h"
#include "platform/db/FirebirdEnvironment.h"
#include "platform/dataset/Query.h"
#include "stays/Checkout.h"
#include "stock/Produtos.h"
#include "stays/Consumo.h"
#include "stays/ReservaHotel.h"
#include "ui/main/RoomBoard.h"
#include "ui/main/TFormPrincipal.h"
#include "ui/main/TFrmHotelMap.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QScrollArea>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

namespace {

struct Statement
{
    QString sql;
    db::Params params;
    bool write = false;
    bool inTransaction = false; // the action ran it inside a transaction of its own
};

// What the observer saw while recording, on the site's connection only.
struct Recorder
{
    db::Connection *connection = nullptr;
    bool on = false;
    QList<Statement> seen;
} recorder;

bool isWrite(const QString &sql)
{
    const QString s = sql.trimmed().left(12).toLower();
    return s.startsWith(u"insert") || s.startsWith(u"update") || s.startsWith(u"delete") ||
           s.startsWith(u"execute") || s.startsWith(u"merge");
}

double median(QList<double> v)
{
    if (v.isEmpty())
        return -1;
    std::sort(v.begin(), v.end());
    const qsizetype n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Action
{
    Action(QString n, double aim, std::function<void()> before, std::function<double()> timedPart,
           std::function<void()> after = {}, bool alone = true)
        : name(std::move(n)), aimMs(aim), prepare(std::move(before)), run(std::move(timedPart)), undo(std::move(after)),
          replay(alone)
    {
    }

    QString name;
    double aimMs;                     // the aim for the action, in ms
    std::function<void()> prepare;    // untimed, before each run (and each replay)
    std::function<double()> run;      // the timed part; returns ms, or < 0 to time the whole call
    std::function<void()> undo;       // untimed, after the recording run and each replay: makes the next possible
    bool replay = true;               // false: no statement of its own to time alone (a process start)
};

struct Row
{
    QString name;
    double median = -1, sql = -1, aim = 0;
    int statements = 0, rows = 0;
    QString note;
    QStringList costly; // the statements that take the time, a line each
};

class Bench
{
public:
    Bench(data::TLogon &dm, int reps, bool listStatements)
        : m_dm(dm), m_reps(reps), m_listStatements(listStatements)
    {
    }

    Row measure(const Action &a)
    {
        Row row;
        row.name = a.name;
        row.aim = a.aimMs;
        try {
            // One run to warm caches and record what it runs.
            if (a.prepare)
                a.prepare();
            recorder.seen.clear();
            recorder.on = true;
            timed(a);
            recorder.on = false;
            const QList<Statement> statements = recorder.seen;
            if (a.undo)
                a.undo();
            row.statements = static_cast<int>(statements.size());
            if (m_listStatements)
                for (const Statement &st : statements)
                    std::fprintf(stderr, "    %s\n", qPrintable(st.sql.simplified().left(160)));

            QList<double> times;
            for (int i = 0; i < m_reps; ++i) {
                if (a.prepare)
                    a.prepare();
                times << timed(a);
            }
            row.median = median(times);

            if (a.replay && !statements.isEmpty()) {
                m_bySql.clear();
                QList<double> alone;
                for (int i = 0; i < m_reps; ++i) {
                    if (a.prepare)
                        a.prepare();
                    alone << replay(statements, row.rows);
                    if (a.undo)
                        a.undo();
                }
                row.sql = median(alone);
                // Where the statements' time goes: the costliest texts, for the plans.
                QList<QPair<double, QString>> costly;
                for (auto it = m_bySql.cbegin(); it != m_bySql.cend(); ++it)
                    costly << qMakePair(it.value() / m_reps, it.key());
                std::sort(costly.begin(), costly.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
                for (int i = 0; i < std::min<qsizetype>(2, costly.size()); ++i)
                    if (costly[i].first >= 1.0)
                        row.costly << QStringLiteral("%1 ms: %2").arg(costly[i].first, 0, 'f', 1).arg(costly[i].second.simplified());
            }
        } catch (const db::DbError &e) {
            recorder.on = false;
            row.note = QStringLiteral("erro: ") + e.operatorMessage();
        } catch (const std::exception &e) {
            recorder.on = false;
            row.note = QStringLiteral("erro: ") + QString::fromUtf8(e.what());
        }
        std::fprintf(stderr, "  %-45s %9.2f ms  (SQL só %8.2f ms, %d comandos)\n", qPrintable(row.name), row.median,
                     row.sql, row.statements);
        return row;
    }

private:
    static double timed(const Action &a)
    {
        QElapsedTimer clock;
        clock.start();
        const double inner = a.run();
        return inner >= 0 ? inner : clock.nsecsElapsed() / 1e6;
    }

    double replay(const QList<Statement> &statements, int &rows)
    {
        db::Connection &c = m_dm.Logon;
        const bool writes = std::any_of(statements.begin(), statements.end(), [](const Statement &s) { return s.write; });
        QElapsedTimer clock;
        clock.start();
        rows = 0;
        auto runOne = [&](const Statement &s) {
            QElapsedTimer one;
            one.start();
            rows += static_cast<int>(c.execute(s.sql, s.params).rows.size());
            m_bySql[s.sql] += one.nsecsElapsed() / 1e6;
        };
        const bool grouped = std::any_of(statements.begin(), statements.end(),
                                         [](const Statement &s) { return s.inTransaction; });
        if (writes || grouped) {
            // Committed, as the action's own writes are: a commit forces its pages to disk.
            // Reads the action ran in one transaction run in one here too.
            db::Transaction tr(c);
            for (const Statement &s : statements)
                runOne(s);
            tr.commit();
            return clock.nsecsElapsed() / 1e6;
        }
        for (const Statement &s : statements)
            runOne(s);
        return clock.nsecsElapsed() / 1e6;
    }

    data::TLogon &m_dm;
    int m_reps;
    bool m_listStatements; // each action's statements on stderr: to find one run twice
    QHash<QString, double> m_bySql; // ms per statement text over the replays
};

long residentKiB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

QString scalarText(db::Connection &c, const QString &sql, const db::Params &p = {})
{
    const auto rs = c.execute(sql, p);
    return rs.rows.isEmpty() ? QString() : rs.rows.at(0).at(0).toString();
}

// Runs `click` and answers the ms until a modal window shows; the window is then closed.
double untilModalShows(const std::function<void()> &click)
{
    QElapsedTimer clock;
    double shown = -1;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QWidget *w = QApplication::activeModalWidget(); w && w->isVisible()) {
            if (shown < 0)
                shown = clock.nsecsElapsed() / 1e6;
            // What runs after the window closes (the tiles recoloured) is no part of it.
            recorder.on = false;
            poll.stop();
            w->close();
        }
    });
    poll.start();
    clock.start();
    click();
    poll.stop();
    return shown;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption homeOpt(QStringLiteral("home"), QStringLiteral("site"), QStringLiteral("DIR"));
    const QCommandLineOption programOpt(QStringLiteral("program"), QStringLiteral("trevandoria"), QStringLiteral("FILE"));
    const QCommandLineOption repsOpt(QStringLiteral("reps"), QStringLiteral("runs"), QStringLiteral("N"), QStringLiteral("15"));
    const QCommandLineOption labelOpt(QStringLiteral("label"), QStringLiteral("column"), QStringLiteral("TEXT"),
                                      QStringLiteral("embarcado"));
    const QCommandLineOption listOpt(QStringLiteral("statements"), QStringLiteral("list each action's statements"));
    const QCommandLineOption onlyOpt(QStringLiteral("only"),
                                     QStringLiteral("only the actions whose name contains TEXT (to profile one)"),
                                     QStringLiteral("TEXT"));
    parser.addOptions({homeOpt, programOpt, repsOpt, labelOpt, listOpt, onlyOpt});
    parser.process(app);
    const QString home = parser.value(homeOpt);
    const int reps = std::max(1, parser.value(repsOpt).toInt());
    if (home.isEmpty()) {
        std::fprintf(stderr, "actions_bench: --home DIR\n");
        return 2;
    }
    const QString problem = db::prepareFirebirdEnvironment(QCoreApplication::applicationDirPath(), home);
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "actions_bench: %s\n", qPrintable(problem));
        return 1;
    }

    data::TLogon dm(home);
    dm.setProblemScreen([](QWidget *) { return data::TLogon::ProblemChoice::Abort; });
    dm.DataModuleCreate();
    if (dm.endRequested()) {
        std::fprintf(stderr, "actions_bench: sem conexão com o banco\n");
        return 1;
    }
    db::Connection &c = dm.Logon;
    recorder.connection = &c;
    db::Connection::setStatementObserver([](db::Connection &conn, const QString &sql, const db::Params &params) {
        if (recorder.on && &conn == recorder.connection)
            recorder.seen << Statement{sql, params, isWrite(sql), conn.inTransaction()};
    });
    const QString user = scalarText(c, QStringLiteral("select first 1 NOME from SORQUIL order by ID"));
    acesso::SetOperatorName(user);
    const QDate today = QDate::currentDate();
    const long rssStart = residentKiB();

    // The site's shape, read once.
    const QString freeRoom = scalarText(c, QStringLiteral("select first 1 CODIGO from QUARTOS q where BLOQUEADO = 0 and not exists "
                                                          "(select 1 from RESERVA r where r.QUARTO = q.CODIGO and r.CHECKIN = 0 "
                                                          "and r.ENTRADA <= current_date) order by CODIGO"));
    const QString occupiedRoom = scalarText(c, QStringLiteral("select first 1 CODIGO from QUARTOS where BLOQUEADO = 1 order by CODIGO"));
    const int busyCash = scalarText(c, QStringLiteral("select first 1 CAIXA from FINANCEIRO group by CAIXA order by count(*) desc")).toInt();
    const QString guestName = scalarText(c, QStringLiteral("select first 1 NOME from CLIENTES order by ID desc"));
    const QString guestCpf = scalarText(c, QStringLiteral("select first 1 CNPJ from CLIENTES order by ID desc"));
    const QString guestPhone = scalarText(c, QStringLiteral("select first 1 FONE from CLIENTES where FONE is not null order by ID desc"));
    const int agreement = scalarText(c, QStringLiteral("select first 1 CONVENIO from RESERVA where CONVENIO > 0 group by CONVENIO "
                                                       "order by count(*) desc")).toInt();
    const int firstProduct = scalarText(c, QStringLiteral("select min(CODIGO) from PRODUTOS")).toInt();

    // The occupied room gets 20 consumption lines, as a long stay has.
    if (!occupiedRoom.isEmpty()) {
        const int have = scalarText(c, QStringLiteral("select count(*) from CONSUMO where QUARTO = :Q"),
                                    {{QStringLiteral("Q"), db::BoundValue::string(occupiedRoom)}}).toInt();
        for (int i = have; i < 20; ++i)
            stays::IncluirConsumo(dm, occupiedRoom, QStringLiteral("PRODUTO DE TESTE %1").arg(i), db::Decimal(1, 0),
                                  db::Decimal(750, 2), QString::number(firstProduct + i));
    }

    // The main window's board, as the operator sees it.
    QScrollArea scroll;
    scroll.setWidget(new QWidget);
    scroll.resize(1920, 1000);
    scroll.show();
    QLabel wait(QStringLiteral("AGUARDE... Atualizando mapa"));
    ui::RoomBoard board(&scroll, &wait, [] { return false; });
    board.BuildRoomBoard();

    ui::TFrmHotelMap map;
    map.resize(1920, 1080);
    map.show();
    map.picker()->setDate(today);
    map.BitBtn3Click();
    QImage mapImage(map.grid()->viewport()->size(), QImage::Format_ARGB32_Premultiplied);

    // The closing's room: a free room checked in for two nights with 20 lines, each run.
    const QString closingRoom = scalarText(
        c, QStringLiteral("select first 1 CODIGO from QUARTOS q where BLOQUEADO = 0 and CODIGO <> :F order by CODIGO desc"),
        {{QStringLiteral("F"), db::BoundValue::string(freeRoom)}});
    std::optional<stays::Conta> shown;
    stays::FormaPagamento forma = stays::ListarFormasPagamento(dm).value(0);
    auto checkInClosingRoom = [&] {
        stays::TReservaHotelDados r;
        r.ID = stays::NewReservationId(dm.Atualiza);
        r.Quarto = closingRoom;
        r.Cliente = 1;
        r.Entrada = QDateTime(today.addDays(-2), QTime(0, 0));
        r.Saida = QDateTime(today, QTime(0, 0));
        r.Diaria = 150;
        r.CheckIn = stays::CheckedIn;
        stays::InsertReservation(dm.Atualiza, r);
        stays::OccupyRoom(dm.Atualiza, closingRoom, r.ID, QTime(14, 0), today.addDays(-2));
        c.execute(QStringLiteral("delete from CONSUMO where QUARTO = :Q"), {{QStringLiteral("Q"), db::BoundValue::string(closingRoom)}});
        for (int i = 0; i < 20; ++i)
            stays::IncluirConsumo(dm, closingRoom, QStringLiteral("PRODUTO DE TESTE %1").arg(i), db::Decimal(1, 0),
                                  db::Decimal(750, 2), QString::number(firstProduct + i));
        shown = stays::LerConta(dm, closingRoom, QDateTime::currentDateTime());
    };

    std::unique_ptr<ui::TFormPrincipal> mainWindow;
    int recordedReservation = 0; // the one the recording run saved
    int nextFreeDay = 400; // reservations saved far ahead, one new night each run
    const QString program = parser.value(programOpt);

    const QList<Action> actions = {
        {QStringLiteral("Início até a janela de login"), 200, {},
         [&]() -> double {
             if (program.isEmpty())
                 return 0;
             QProcess p;
             p.start(program, {QStringLiteral("--home"), home, QStringLiteral("--quit-when-shown")});
             p.waitForFinished(60000);
             return -1;
         },
         {}, false},
        // The program makes its main window before the login window shows, so what follows
        // the login is the window shown and, after its designed 10 ms, the board built.
        {QStringLiteral("Login até o quadro de quartos visível"), 100,
         [&] {
             mainWindow.reset();
             mainWindow = std::make_unique<ui::TFormPrincipal>();
             mainWindow->resize(1920, 1000);
         },
         [&]() -> double {
             mainWindow->show();
             QElapsedTimer guard;
             guard.start();
             while (guard.elapsed() < 5000 && (!mainWindow->roomBoard() || mainWindow->roomBoard()->tileCount() == 0))
                 QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
             return -1;
         }},
        {QStringLiteral("Quadro: reconstrução"), 30, {}, [&]() -> double {
             board.BuildRoomBoard();
             return -1;
         }},
        {QStringLiteral("Quadro: atualização dos estados"), 5, {}, [&]() -> double {
             board.RefreshRoomStates();
             return -1;
         }},
        {QStringLiteral("Clique num quarto livre até o check-in visível"), 100, {},
         [&]() { return untilModalShows([&] { board.RoomTileClick(board.tile(freeRoom)); }); }},
        {QStringLiteral("Chegada do dia de um quarto"), 10, {}, [&]() -> double {
             stays::FindArrivingReservation(dm.Pesquisa, freeRoom, today);
             return -1;
         }},
        {QStringLiteral("Gravar reserva com a verificação de datas"), 100, {},
         [&]() -> double {
             stays::TReservaHotelDados r;
             r.Quarto = freeRoom;
             r.Cliente = 1;
             r.Entrada = QDateTime(today.addDays(nextFreeDay), QTime(0, 0));
             r.Saida = QDateTime(today.addDays(nextFreeDay + 1), QTime(0, 0));
             r.Diaria = 150;
             ++nextFreeDay;
             const stays::StaySaved s = stays::SaveReservation(dm.Atualiza, r, user);
             if (!s.ok())
                 throw db::DbError(stays::StayRefusalText(s.refusal));
             if (recordedReservation == 0)
                 recordedReservation = s.id;
             return -1;
         },
         [&] {
             // The replay inserts the recorded number again.
             c.execute(QStringLiteral("delete from RESERVA where ID = :ID"),
                       {{QStringLiteral("ID"), db::BoundValue::integer(recordedReservation)}});
         }},
        {QStringLiteral("Tela de check-out (20 linhas de consumo)"), 100, {},
         [&]() { return untilModalShows([&] { board.RoomTileClick(board.tile(occupiedRoom)); }); }},
        {QStringLiteral("Fechamento da conta (20 linhas)"), 100, checkInClosingRoom,
         [&]() -> double {
             const stays::Fechamento f = stays::FecharConta(dm, *shown, forma, user, today);
             if (!f.ok())
                 throw db::DbError(f.texto);
             return -1;
         }},
        {QStringLiteral("Mapa: carga (15 dias)"), 5, {}, [&]() -> double {
             map.BitBtn3Click();
             return -1;
         }},
        {QStringLiteral("Mapa: pintura"), 5, {}, [&]() -> double {
             map.grid()->viewport()->render(&mapImage);
             return -1;
         }},
        {QStringLiteral("Busca de hóspede pelo nome"), 25, {}, [&]() -> double {
             data::SearchGuests(dm.Clientes, guestName.section(u' ', 1, 1));
             return -1;
         }},
        {QStringLiteral("Busca de hóspede pelo nome completo"), 25, {}, [&]() -> double {
             data::SearchGuests(dm.Clientes, guestName);
             return -1;
         }},
        {QStringLiteral("Busca de hóspede pelo telefone"), 25, {}, [&]() -> double {
             data::SearchGuests(dm.Clientes, guestPhone.right(4));
             return -1;
         }},
        {QStringLiteral("Busca de hóspede pelo CPF"), 25, {}, [&]() -> double {
             data::SearchGuests(dm.Clientes, guestCpf.left(7));
             return -1;
         }},
        {QStringLiteral("Relatório do caixa de um dia movimentado"), 1000, {}, [&]() -> double {
             finance::MontarCDSCaixa(dm, busyCash);
             return -1;
         }},
        {QStringLiteral("Movimento financeiro de um mês"), 1000, {}, [&]() -> double {
             finance::ListarFinanceiroPeriodo(dm.FINANCEIRO, today.addMonths(-1), today);
             return -1;
         }},
        {QStringLiteral("Movimento financeiro de um ano"), 3000, {}, [&]() -> double {
             finance::ListarFinanceiroPeriodo(dm.FINANCEIRO, today.addYears(-1), today);
             return -1;
         }},
        {QStringLiteral("Relatório de convênio de um ano"), 3000, {}, [&]() -> double {
             finance::RelConvenio rel(c);
             rel.executar(agreement, QStringLiteral("CONVENIO"), data::kAnyReservationStatus, today.addYears(-1), today);
             return -1;
         }},
        {QStringLiteral("Posição do estoque (todos os produtos)"), 1000, {}, [&]() -> double {
             stock::ListarBalancoEstoque(dm.Pesquisa, false);
             return -1;
         }},
        {QStringLiteral("Ficha de estoque de um ano"), 3000, {}, [&]() -> double {
             stock::ListarFichaEstoque(dm.Pesquisa, 1, today.addYears(-1), today);
             return -1;
         }},
    };

    std::fprintf(stderr, "Medindo %d ações, %d vezes cada (%s)\n", static_cast<int>(actions.size()), reps,
                 qPrintable(parser.value(labelOpt)));
    Bench bench(dm, reps, parser.isSet(listOpt));
    QList<Row> rows;
    for (const Action &a : actions)
        if (!parser.isSet(onlyOpt) || a.name.contains(parser.value(onlyOpt), Qt::CaseInsensitive))
            rows << bench.measure(a);

    // A working day: 40 check-outs shown, 20 closings, 200 board refreshes, 10 map loads,
    // 60 guest searches. A second day shows whether the first one's growth was a leak.
    auto workingDay = [&] {
        for (int i = 0; i < 40; ++i)
            untilModalShows([&] { board.RoomTileClick(board.tile(occupiedRoom)); });
        for (int i = 0; i < 20; ++i) {
            checkInClosingRoom();
            stays::FecharConta(dm, *shown, forma, user, today);
        }
        for (int i = 0; i < 200; ++i)
            board.RefreshRoomStates();
        for (int i = 0; i < 10; ++i)
            map.BitBtn3Click();
        for (int i = 0; i < 60; ++i)
            data::SearchGuests(dm.Clientes, guestName.section(u' ', 1, 1));
    };
    const bool whole = !parser.isSet(onlyOpt);
    if (whole)
        workingDay();
    const long rssDay = residentKiB();
    if (whole)
        workingDay();
    const long rssSecondDay = residentKiB();

    const QString label = parser.value(labelOpt);
    std::printf("| Ação | Mediana (%s) | SQL só | Razão | Meta | Comandos | Linhas lidas |\n", qPrintable(label));
    std::printf("|---|---:|---:|---:|---:|---:|---:|\n");
    for (const Row &r : rows) {
        const QString ratio = r.sql > 0 ? QString::number(r.median / r.sql, 'f', 2) : QStringLiteral("—");
        const QString sql = r.sql >= 0 ? QString::number(r.sql, 'f', 2) : QStringLiteral("—");
        const bool met = r.median >= 0 && r.median <= r.aim && (r.sql <= 0 || r.median <= 1.5 * r.sql || r.median <= 1.0);
        std::printf("| %s | %s | %s | %s | %s%s | %d | %d |\n", qPrintable(r.name),
                    r.note.isEmpty() ? qPrintable(QString::number(r.median, 'f', 2)) : qPrintable(r.note), qPrintable(sql),
                    qPrintable(ratio), qPrintable(QString::number(r.aim, 'f', 0)), met ? "" : " ✗", r.statements, r.rows);
    }
    std::printf("\nComandos que levam o tempo (média por execução da ação, %s):\n\n", qPrintable(label));
    for (const Row &r : rows)
        for (const QString &line : r.costly)
            std::printf("- %s — %s\n", qPrintable(r.name), qPrintable(line));
    std::printf("\nMemória residente (%s): %ld KiB no início, %ld KiB após as ações e um dia de trabalho, %ld KiB "
                "após um segundo dia.\n",
                qPrintable(label), rssStart, rssDay, rssSecondDay);
    std::fflush(stdout);
    // Widgets and the data module end with the process; nothing is left to write.
    std::_Exit(0);
}
