// The busy hotel's site, made small (the same ten years for a dozen rooms): its data
// must obey the rules the program keeps, or reports and benchmarks over it mean nothing.

#include "ProcessHelpers.h"
#include "platform/db/Connection.h"
#include "platform/db/Credentials.h"
#include "site/Home.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using test::runProgram;
using test::ToolRun;

ToolRun runSite(const QStringList &args) { return runProgram(QStringLiteral(SITE_TOOL), args); }

// Meant for one-row, one-column queries such as count(*); it reads the first value as an integer.
qint64 scalar(db::Connection &c, const char *sql)
{
    return c.execute(QString::fromLatin1(sql)).rows.at(0).at(0).toLongLong();
}

} // namespace

TEST(LargeSite, TenYearsOfAHotelObeyTheProgramsRules)
{
    QTemporaryDir tmp;
    const QString home = tmp.path() + QStringLiteral("/hotel");
    // Scale 12 gives the large demo at a dozen rooms.
    const ToolRun r = runSite({QStringLiteral("create"), QStringLiteral("--home"), home, QStringLiteral("--demo"),
                               QStringLiteral("--size"), QStringLiteral("large"), QStringLiteral("--scale"),
                               QStringLiteral("12")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // The tool prints progress lines, among them one with "reservas:".
    EXPECT_TRUE(r.out.contains(QStringLiteral("reservas:"))) << "progress lines: " << r.out.toStdString();

    db::Connection c;
    c.setDatabase(site::databasePath(home));
    c.setCredentials(db::kUser, db::kPassword);

    // Proportions of the 500-room hotel: ~120 stays a room, ~10 stock lines a stay.
    const qint64 stays = scalar(c, "select count(*) from RESERVA");
    // About 120 stays per room gives bounds of 1080 to 1920 stays at 12 rooms.
    EXPECT_GT(stays, 12 * 90);
    EXPECT_LT(stays, 12 * 160);
    // More than 7 stock lines and 2 ledger entries per stay, and over 80% of stays finished
    // (CHECKIN = 2).
    EXPECT_GT(scalar(c, "select count(*) from ESTFIC"), stays * 7);
    EXPECT_GT(scalar(c, "select count(*) from FINANCEIRO"), stays * 2);
    EXPECT_GT(scalar(c, "select count(*) from RESERVA where CHECKIN = 2"), stays * 8 / 10);

    struct Rule
    {
        const char *what;
        const char *sql; // counts the rows that break it
    };
    // Each query counts breaking rows, so every rule passes at 0. The check-out amount is the rate
    // plus ADCIONAL for each night after the first, with one night as the minimum, plus sales and
    // minus payments. For example, 3 nights at 100 with 80 extra gives 260, plus sales, minus
    // payments, within 0.005. The day-gap rule gives days in the span minus the count of sessions.
    // gen_id(x, 0) reads a generator without moving it, and each generator behind its table's
    // maximum ID adds 1.
    const Rule rules[] = {
        {"a finished stay without exactly one check-out entry",
         "select count(*) from RESERVA r where r.CHECKIN = 2 and "
         "(select count(*) from FINANCEIRO f where f.NOTA = r.ID and f.RESERVA is null) <> 1"},
        {"a check-out entry that is not charge + sales - payments on account",
         "select count(*) from RESERVA r join QUARTOS q on q.CODIGO = r.QUARTO join CATEGORIA k on k.ID = q.CATEGORIA "
         "join FINANCEIRO f on f.NOTA = r.ID and f.RESERVA is null where r.CHECKIN = 2 and abs(f.VALOR - ("
         "  k.VALOR + k.ADCIONAL * (maxvalue(1, r.SAIDA - r.ENTRADA) - 1)"
         "  + coalesce((select sum(e.SAIDA * e.VALOR) from ESTFIC e where e.NFISCAL = r.ID), 0)"
         "  - coalesce((select sum(p.CREDITO) from FINANCEIRO p where p.RESERVA = r.ID), 0))) > 0.005"},
        {"a negative amount to pay at check-out", "select count(*) from FINANCEIRO where VALOR < 0"},
        {"a sale line not under a finished stay's bill on its departure",
         "select count(*) from ESTFIC e where e.NFISCAL is not null and not exists (select 1 from RESERVA r "
         "where r.ID = e.NFISCAL and r.CHECKIN = 2 and r.SAIDA = e.DATA and e.SAIDA > 0)"},
        {"a check-out entry of a stay that is not finished",
         "select count(*) from FINANCEIRO f where f.RESERVA is null and not exists (select 1 from RESERVA r "
         "where r.ID = f.NOTA and r.CHECKIN = 2 and r.SAIDA = f.DATA)"},
        {"a product whose stock is not its ledger",
         "select count(*) from PRODUTOS p where p.ESTGERAL <> (select coalesce(sum(coalesce(e.ENTRADA, 0) - "
         "coalesce(e.SAIDA, 0)), 0) from ESTFIC e where e.CODIGO = cast(p.CODIGO as varchar(14)))"},
        {"a stock line of no product",
         "select count(*) from ESTFIC e where not exists (select 1 from PRODUTOS p "
         "where cast(p.CODIGO as varchar(14)) = e.CODIGO)"},
        {"an occupied room without its checked-in stay as the bill",
         "select count(*) from QUARTOS q where q.BLOQUEADO = 1 and not exists (select 1 from RESERVA r "
         "where r.QUARTO = q.CODIGO and r.CHECKIN = 1 and r.ID = q.NOTA and r.ENTRADA = q.INICIADATA)"},
        {"a checked-in stay in a room that is not occupied",
         "select count(*) from RESERVA r where r.CHECKIN = 1 and not exists (select 1 from QUARTOS q "
         "where q.CODIGO = r.QUARTO and q.BLOQUEADO = 1 and q.NOTA = r.ID)"},
        {"a free room with a bill", "select count(*) from QUARTOS where BLOQUEADO <> 1 and NOTA <> 0"},
        {"two unfinished stays of a room sharing a night",
         "select count(*) from RESERVA a join RESERVA b on b.QUARTO = a.QUARTO and b.ID > a.ID "
         "where a.CHECKIN <> 2 and b.CHECKIN <> 2 and a.ENTRADA < b.SAIDA and b.ENTRADA < a.SAIDA"},
        {"a stay finished after today or checked in from the future",
         "select count(*) from RESERVA where (CHECKIN = 2 and SAIDA >= current_date) or "
         "(CHECKIN = 1 and ENTRADA >= current_date) or (CHECKIN = 0 and ENTRADA < current_date)"},
        {"a day with other than one cash session",
         "select count(*) from (select DATA from CAIXA group by DATA having count(*) <> 1)"},
        {"a day of the ten years without a cash session",
         "select (max(DATA) - min(DATA) + 1) - count(*) from CAIXA"},
        {"a ledger entry stamped with a cash of another day",
         "select count(*) from FINANCEIRO f where not exists (select 1 from CAIXA c where c.ID = f.CAIXA "
         "and c.DATA = f.DATA)"},
        {"a cash state other than today's session open",
         "select count(*) from EMPRESA e where not exists (select 1 from CAIXA c where c.ID = e.CAIXA "
         "and c.DATA = current_date and c.ID = (select max(ID) from CAIXA))"},
        {"a generator behind the numbers used",
         "select iif(gen_id(RESERVA, 0) < (select max(ID) from RESERVA), 1, 0) + "
         "iif(gen_id(ESTFIC, 0) < (select max(ID) from ESTFIC), 1, 0) + "
         "iif(gen_id(FINANCEIRO, 0) < (select max(ID) from FINANCEIRO), 1, 0) + "
         "iif(gen_id(CAIXA, 0) < (select max(ID) from CAIXA), 1, 0) + "
         "iif(gen_id(CLIENTES, 0) < (select max(ID) from CLIENTES), 1, 0) from RDB$DATABASE"},
    };
    // A failure shows the rule's description.
    for (const Rule &rule : rules)
        EXPECT_EQ(scalar(c, rule.sql), 0) << rule.what;
}

TEST(LargeSite, RefusesAnUnknownSizeOrScaleAndCreatesNothing)
{
    QTemporaryDir tmp;
    const QString home = tmp.path() + QStringLiteral("/hotel");
    const QList<QStringList> bad = {{QStringLiteral("--size"), QStringLiteral("huge")},
                                    {QStringLiteral("--scale"), QStringLiteral("0")},
                                    {QStringLiteral("--scale"), QStringLiteral("muitos")}};
    // The same home is used for every case, which works only because each refused run creates
    // nothing.
    for (const QStringList &args : bad) {
        const ToolRun r = runSite(QStringList{QStringLiteral("create"), QStringLiteral("--home"), home,
                                              QStringLiteral("--demo")} + args);
        // Status 2 for bad arguments, distinct from the 1 the tool uses for refusals.
        EXPECT_EQ(r.status, 2) << args.join(u' ').toStdString();
        EXPECT_FALSE(QFile::exists(site::databasePath(home))) << args.join(u' ').toStdString();
    }
}
