// The reservation map on 500 rooms with ten years of reservations: loading the spans
// against the span statement alone, and a full repaint of the grid in view.

#include "data/TLogon.h"
#include "platform/db/FirebirdEnvironment.h"
#include "platform/dataset/Query.h"
#include "site/SiteCreator.h"
#include "stays/ReservaHotel.h"
#include "ui/main/TFrmHotelMap.h"

#include <QApplication>
#include <QDateEdit>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// One site shared by every benchmark, so the ten years of reservations are inserted only once per
// process.
struct Site
{
    QTemporaryDir dir;
    std::unique_ptr<data::TLogon> logon;
    std::unique_ptr<ui::TFrmHotelMap> map;
    // The map's first day, and the start of every 14-day window the benchmarks load.
    QDate start = QDate::currentDate();

    Site()
    {
        site::SiteOptions o;
        o.home = dir.path() + QStringLiteral("/site");
        site::createSite(o);
        logon = std::make_unique<data::TLogon>(o.home);
        logon->DataModuleCreate();
        // 500 rooms, each booked back to back in three-night stays with a free night
        // between: ten years up to a year from now, about 460 000 reservations.
        logon->Logon.executeScript(QStringLiteral(
            "execute block as declare r integer = 0; declare d date; declare n integer = 0; begin "
            "while (r < 500) do begin "
            "  insert into QUARTOS (ID, NOME, BLOQUEADO, CODIGO) values (:r + 1, 'Q', 0, lpad(:r + 1, 4, '0')); "
            "  d = dateadd(-9 year to current_date) + mod(:r, 4); "
            "  while (d < dateadd(1 year to current_date)) do begin "
            "    n = n + 1; "
            "    insert into RESERVA (ID, QUARTO, CLIENTE, ENTRADA, SAIDA, CHECKIN) "
            "      values (:n, lpad(:r + 1, 4, '0'), 0, :d, :d + 3, iif(:d < current_date - 3, 2, 0)); "
            "    d = d + 4; "
            "  end "
            "  r = r + 1; "
            "end end"));
        // The map is made after the reservations exist, so its first load already finds them.
        map = std::make_unique<ui::TFrmHotelMap>();
        map->resize(1920, 1080);
        map->show();
        map->picker()->setDate(start);
        // Runs once here so RepaintGrid finds the grid filled for start, not empty.
        map->BitBtn3Click();
    }
};

Site &site()
{
    // A function-local static is built on the first call. Each benchmark calls site() before its
    // timed loop, so the first one to run pays for the site outside its timings.
    static Site s;
    return s;
}

void SpanStatementAlone(benchmark::State &state)
{
    Site &s = site();
    ds::Query query(s.logon->Logon);
    for (auto _ : state) {
        query.clearSql();
        // The span statement on its own, with no span index built. The gap to LoadSpans is what
        // LoadReservationSpans adds on top of it.
        query.addSql(QStringLiteral("SELECT r.ID AS RES_ID, r.QUARTO AS ROOM_CODE, r.ENTRADA AS DATE_FROM, r.SAIDA AS "
                                    "DATE_TO, r.CHECKIN AS STATUS, c.NOME AS GUEST_NAME FROM RESERVA r LEFT JOIN "
                                    "CLIENTES c ON c.ID = r.CLIENTE WHERE r.CHECKIN <> 2 AND r.SAIDA >= :dStart AND "
                                    "r.ENTRADA <= :dEnd"));
        query.param(QStringLiteral("dStart")).setDate(s.start);
        // The window is start to start + 14, the same one LoadSpans asks for. A stay is included
        // if it leaves on or after dStart and arrives on or before dEnd, so a stay leaving exactly
        // on start still counts.
        query.param(QStringLiteral("dEnd")).setDate(s.start.addDays(14));
        query.open();
        // Using the count keeps the open and fetch from being dropped as unused work.
        benchmark::DoNotOptimize(query.recordCount());
        query.close();
    }
}

void LoadSpans(benchmark::State &state)
{
    Site &s = site();
    ds::Query query(s.logon->Logon);
    // The index outlives the loop so that the last load's span count can be reported after it.
    stays::SpanIndex index;
    for (auto _ : state)
        index.reset(stays::LoadReservationSpans(query, s.start, s.start.addDays(14)));
    state.counters["spans"] = static_cast<double>(index.spans().size());
}

void RepaintGrid(benchmark::State &state)
{
    Site &s = site();
    QWidget *view = s.map->grid()->viewport();
    // The image is made once, at the viewport's size, so only render is timed.
    QImage image(view->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        view->render(&image);
    state.counters["width"] = view->width();
    state.counters["height"] = view->height();
}

// The same load once RESERVA has an index on the departure: what the statement costs
// when it no longer reads every reservation of ten years.
void LoadSpansWithDepartureIndex(benchmark::State &state)
{
    Site &s = site();
    // The static makes the index be created once per process, although the function is entered for
    // each of the five repetitions. The index stays on RESERVA afterwards, which is why this
    // benchmark is registered after the three that run without it.
    static const bool indexed = [&] {
        s.logon->Logon.executeScript(QStringLiteral("create index RESERVA_SAIDA_BENCH on RESERVA (SAIDA)"));
        return true;
    }();
    (void)indexed;
    LoadSpans(state);
}

} // namespace

// Each benchmark runs five repetitions and reports only their aggregates, in milliseconds, in the
// order registered.
BENCHMARK(SpanStatementAlone)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(LoadSpans)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(RepaintGrid)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(LoadSpansWithDepartureIndex)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

int main(int argc, char **argv)
{
    // The offscreen platform is used unless one is already set, so the widgets can be made with no
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The environment is prepared before any benchmark, because site() creates the Firebird site
    // on first use.
    db::prepareFirebirdEnvironment(QCoreApplication::applicationDirPath());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Ends the process without running the static Site's destructor.
    std::_Exit(0);
}
