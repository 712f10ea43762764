/*
 * Fills the site database with years of generated hotel activity: categories, rooms, payment
 * methods, product groups, suppliers, agreements, products, guests, daily cash sessions,
 * reservations, stock movements, ledger entries and open room consumption. insertLargeDemo first
 * builds stays, stock lines and ledger lines in memory from a fixed-seed generator, then writes
 * each table through Bulk, which commits in chunks and reports progress. Ids come from list
 * positions (index + 1), and stays, stock lines and ledger lines are sorted before their ids are
 * fixed, so every cross reference points at a row that is inserted. Finally it points EMPRESA at
 * today's cash session and restarts each table's sequence at the number of rows written.
 */
#include "LargeDemo.h"

#include "platform/db/Connection.h"

#include <QElapsedTimer>
#include <QHash>
#include <QTime>
#include <algorithm>
#include <cmath>
#include <random>

namespace site {

using db::BoundValue;
using db::Decimal;
using db::Params;

// Scales linearly from 500 rooms as the reference: 250 rooms gives f = 0.5, so 10 categories,
// 10000 guests and 2500 products. The floors of 1 category and 20 guests and products keep tiny
// sizes usable, the cap of 20 matches the category names below, and a room count below 1 is taken
// as 1.
LargeSize LargeSize::scaled(int rooms)
{
    LargeSize s;
    const double f = std::max(1, rooms) / 500.0;
    s.rooms = std::max(1, rooms);
    s.categories = std::clamp(static_cast<int>(std::lround(20 * f)), 1, 20);
    s.guests = std::max(20, static_cast<int>(std::lround(20000 * f)));
    s.products = std::max(20, static_cast<int>(std::lround(5000 * f)));
    return s;
}

namespace {

// Check-in time written for occupied rooms and in each check-out entry's stay text.
constexpr int kCheckinHour = 14;
// Attendant of every cash session and ledger entry.
const QString kOperator = QStringLiteral("ADMIN");

// Zero-pads to at least `width` digits, so pad(7, 4) is "0007"; a wider number is not cut.
QString pad(int n, int width) { return QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0')); }

// A valid CPF from nine digits, "000.000.000-00".
QString cpf(quint32 base)
{
    // The last nine decimal digits of base fill d[0..8], most significant first; higher digits are
    // dropped.
    int d[11];
    for (int i = 8; i >= 0; --i, base /= 10)
        d[i] = static_cast<int>(base % 10);
    // Each check digit weighs the digits before it from k + 1 down to 2, the second one including
    // the first check digit; a remainder of 10 becomes 0. Base 100000000 gives check digits 1 and
    // 9.
    for (int k = 9; k <= 10; ++k) {
        int sum = 0;
        for (int i = 0; i < k; ++i)
            sum += d[i] * (k + 1 - i);
        const int r = (sum * 10) % 11;
        d[k] = r == 10 ? 0 : r;
    }
    // Dots go before the fourth and seventh digits and the dash before the tenth.
    QString s;
    for (int i = 0; i < 11; ++i) {
        if (i == 3 || i == 6)
            s += QLatin1Char('.');
        if (i == 9)
            s += QLatin1Char('-');
        s += QChar(u'0' + d[i]);
    }
    return s;
}

// One generated reservation, held in memory until every table's rows are built. id is assigned
// only after stays are sorted by arrival; checkin is 2 when the stay left before today, 1 when it
// is in the house, 0 when it is still to come. The three cents fields gather the room charge, the
// payments on account and the check-out sales, so the check-out entry can settle the balance.
struct Stay
{
    int id = 0;
    int room = 0; // index
    // Guest number from 1, the same as the CLIENTES id.
    int guest = 0;
    // 0 for no agreement, else an agreement id from 1 to kAgreements.
    int convenio = 0;
    QDate entrada, saida;
    int checkin = 0;
    qint64 chargeCents = 0;
    qint64 paidCents = 0;
    qint64 salesCents = 0;
};

// One ESTFIC row: an entry (initial stock or a purchase) with entrada and its cost in valorCents,
// or a sale with saida, the sale price, the bill and the cash session. Its id is its position
// after the final sort by date and order.
struct StockLine
{
    QDate data;
    int order = 0; // within the day: entries before the sales they feed
    int produto = 0;
    QString historico;
    qint64 entrada = 0, saida = 0; // whole units
    qint64 valorCents = 0;
    // Written only for sales; entries get NULL in both columns.
    int nfiscal = 0, caixa = 0;
    bool sale = false;
};

// One FINANCEIRO row. A non-zero reserva marks a payment on account, written with CREDITO, RESERVA
// and CLIENTE; a check-out entry leaves those three NULL. nota is the stay id in both cases.
struct LedgerLine
{
    QDate data;
    QTime hora;
    int reserva = 0; // 0: a check-out entry
    int nota = 0;
    int cliente = 0;
    qint64 valorCents = 0;
    QString historico, permanencia;
    int tipo = 0, caixa = 0;
};

// Binds cents as a decimal with two places, so 1299 binds as 12.99.
BoundValue money(qint64 cents) { return BoundValue::decimal(Decimal(cents, 2)); }

// Runs one insert per row in transactions of a bounded size, telling how far it got.
class Bulk
{
public:
    // The clock starts here, so the seconds in every report count from the first table, not from
    // the current one.
    Bulk(db::Connection &conn, const std::function<void(const QString &)> &say) : m_conn(conn), m_say(say)
    {
        m_clock.start();
    }

    // bind gets each row and its 0-based index, which the callers turn into ids. Each chunk of up
    // to 50000 rows is its own transaction, so when a later chunk throws, the earlier ones are
    // already committed.
    template<class Rows, class Bind>
    void insert(const QString &what, const QString &sql, const Rows &rows, Bind bind)
    {
        constexpr int kPerTransaction = 50000;
        const int total = static_cast<int>(rows.size());
        // An empty list still runs once and commits an empty transaction, so its table is still
        // reported as "0 de 0"; the break below ends that pass. 120000 rows run as the chunks
        // 0–50000, 50000–100000 and 100000–120000.
        for (int from = 0; from < total || (from == 0 && total == 0); from += kPerTransaction) {
            db::Transaction tr(m_conn);
            const int to = std::min(total, from + kPerTransaction);
            for (int i = from; i < to; ++i)
                m_conn.execute(sql, bind(rows[i], i));
            tr.commit();
            if (m_say)
                m_say(QStringLiteral("  %1: %2 de %3 (%4 s)")
                          .arg(what)
                          .arg(to)
                          .arg(total)
                          .arg(m_clock.elapsed() / 1000.0, 0, 'f', 1));
            if (total == 0)
                break;
        }
    }

private:
    db::Connection &m_conn;
    std::function<void(const QString &)> m_say;
    QElapsedTimer m_clock;
};

} // namespace

void insertLargeDemo(db::Connection &conn, const LargeSize &size, const std::function<void(const QString &)> &progress)
{
    auto say = [&](const QString &s) {
        if (progress)
            progress(s);
    };
    // Fixed seed: every uniform() call, including those made inside the bind lambdas during the
    // inserts, draws from this one generator, so adding or moving a draw changes all data
    // generated after it.
    std::mt19937 rng(20);
    // A new distribution per call, with both ends inclusive.
    auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    Bulk bulk(conn, progress);
    const QDate today = size.today;
    // Cash session 1 falls on this day, and it is the earliest date any row gets.
    const QDate first = today.addYears(-size.years);

    say(QStringLiteral("Montando dez anos de movimento (%1 quartos)").arg(size.rooms));

    // Categories and their rates, in whole reais.
    static const char *const kCategoryNames[] = {"STANDARD", "STANDARD VISTA MAR", "LUXO", "LUXO VISTA MAR",
                                                 "SUPERIOR", "SUPERIOR VARANDA", "FAMILIA", "FAMILIA PLUS",
                                                 "CHALE", "CHALE COM HIDRO", "SUITE", "SUITE VISTA MAR",
                                                 "SUITE MASTER", "SUITE PRESIDENCIAL", "BANGALO", "BANGALO PISCINA",
                                                 "ECONOMICO", "EXECUTIVO", "ACESSIVEL", "LOFT"};
    // Rates in cents: category c charges 150 + 20c reais for the first night and 120 + 20c for
    // each further night, so category 0 charges 15000 and 12000.
    QList<qint64> firstRate, furtherRate;
    for (int c = 0; c < size.categories; ++c) {
        firstRate << (150 + 20 * c) * 100;
        furtherRate << (120 + 20 * c) * 100;
    }

    // Rooms: 25 a floor, "0101".
    QList<QString> roomCode;
    QList<int> roomCategory;
    // 25 rooms a floor: r = 0 is "0101", r = 24 is "0125" and r = 25 is "0201". Categories go
    // round-robin.
    for (int r = 0; r < size.rooms; ++r) {
        roomCode << pad((r / 25 + 1) * 100 + r % 25 + 1, 4);
        roomCategory << r % size.categories;
    }

    // Products: a few sell much, most seldom.
    static const char *const kItems[] = {"AGUA MINERAL", "AGUA COM GAS", "REFRIGERANTE", "CERVEJA", "SUCO", "ENERGETICO",
                                         "VINHO TINTO", "VINHO BRANCO", "ESPUMANTE", "CHOCOLATE", "AMENDOIM", "BATATA CHIPS",
                                         "BISCOITO", "CASTANHA", "BARRA CEREAL", "ESCOVA DENTES", "CREME DENTAL",
                                         "PROTETOR SOLAR", "REPELENTE", "SABONETE", "SHAMPOO", "CAFE", "CHA", "LEITE",
                                         "IOGURTE", "SANDUICHE", "PIZZA BROTO", "SORVETE", "TOALHA PRAIA", "CHINELO"};
    static const char *const kBrands[] = {"SOL", "MAR", "SERRA", "VALE", "RIO", "LITORAL", "TROPICAL", "ATLANTICO",
                                          "PARATY", "CUNHA", "MANTIQUEIRA", "ILHA", "BAIA", "COSTA", "AREIA", "CORAL",
                                          "BRISA", "ONDA", "PRAIA", "DUNA"};
    constexpr int kItemCount = std::size(kItems);
    constexpr int kGroups = 10;
    constexpr int kSuppliers = 20;
    QList<qint64> price, cost;
    QList<QString> productName;
    for (int p = 0; p < size.products; ++p) {
        // Cost is 1 to 40 reais. Price is twice the cost raised to the next whole real: 1234 gives
        // 2468, then 2500; 1200 gives 2400 exactly.
        const qint64 c = uniform(100, 4000);
        cost << c;
        price << (c * 2 + 99) / 100 * 100; // priced to the real
        // The item changes with each product and the brand every 30 products; the padded number
        // keeps every name distinct, and it grows past four digits after 9999.
        productName << QStringLiteral("%1 %2 %3")
                           .arg(QString::fromLatin1(kItems[p % kItemCount]),
                                QString::fromLatin1(kBrands[(p / kItemCount) % std::size(kBrands)]),
                                pad(p + 1, 4));
    }
    // Cubing u skews picks toward low indexes: u below 0.5 lands in the first eighth of the list,
    // so half of all sales hit those products. min keeps u near 1 inside the list.
    auto someProduct = [&] {
        const double u = std::uniform_real_distribution<double>(0, 1)(rng);
        return std::min(size.products - 1, static_cast<int>(std::pow(u, 3) * size.products));
    };

    // Cash sessions: one a day, today's still open.
    auto cashOf = [&](const QDate &d) { return static_cast<int>(first.daysTo(d)) + 1; };
    const int cashCount = cashOf(today);

    static const char *const kMethods[] = {"DINHEIRO", "CARTÃO DE CRÉDITO", "CARTÃO DE DÉBITO", "PIX"};
    constexpr int kMethodCount = std::size(kMethods);
    // Methods are numbered from 1: methodText(4) is "04 PIX".
    auto methodText = [&](int m) { return pad(m, 2) + QLatin1Char(' ') + QString::fromUtf8(kMethods[m - 1]); };
    constexpr int kAgreements = 8;

    // Stays, room by room: back to back with gaps, ten years up to two months from now.
    QList<Stay> stays;
    for (int r = 0; r < size.rooms; ++r) {
        // Each room's first arrival falls in the first 20 days.
        QDate d = first.addDays(uniform(0, 20));
        for (;;) {
            // The smaller of two draws skews stays short, from 1 to 4 nights.
            const int nights = std::min(uniform(1, 4), uniform(1, 7));
            if (d.addDays(nights) > today.addDays(60))
                break;
            Stay s;
            s.room = r;
            s.entrada = d;
            s.saida = d.addDays(nights);
            // The smaller of two draws favours low guest ids, so early guests come back more
            // often.
            s.guest = std::min(uniform(1, size.guests), uniform(1, size.guests));
            // About 15% of stays come through an agreement.
            s.convenio = uniform(1, 100) <= 15 ? uniform(1, kAgreements) : 0;
            s.checkin = s.saida < today ? 2 : (s.entrada < today ? 1 : 0);
            const int days = std::max(1, nights);
            // Category 0 for 3 nights: 15000 + 12000 × 2 = 39000 cents.
            s.chargeCents = firstRate[roomCategory[r]] + furtherRate[roomCategory[r]] * (days - 1);
            stays << s;
            // The next arrival is 4 to 50 days after this departure, so stays in one room never
            // overlap, and each room has at most one stay in the house.
            d = s.saida.addDays(uniform(4, 50));
        }
    }
    // Stable sort by arrival, then ids by position, so reservation ids rise with arrival date and
    // same-day arrivals keep room order.
    std::stable_sort(stays.begin(), stays.end(), [](const Stay &a, const Stay &b) { return a.entrada < b.entrada; });
    for (int i = 0; i < stays.size(); ++i)
        stays[i].id = i + 1;

    // Payments on account: up to four, never more than the charge, none after today.
    QList<LedgerLine> ledger;
    for (Stay &s : stays) {
        const int n = uniform(0, 4);
        for (int k = 0; k < n; ++k) {
            LedgerLine l;
            // Dated from 20 days before arrival to the departure day; dates before first or after
            // today are dropped, so a stay can get fewer payments than drawn.
            l.data = s.entrada.addDays(uniform(-20, static_cast<int>(s.entrada.daysTo(s.saida))));
            if (l.data > today || l.data < first)
                continue;
            // A fifth of the charge, rounded down to whole reais: 39000 gives 7800. At most four
            // such payments stay below the charge, so the check-out balance is never negative.
            l.valorCents = s.chargeCents / 5 / 100 * 100;
            if (l.valorCents <= 0)
                continue;
            l.hora = QTime(uniform(8, 21), uniform(0, 59), uniform(0, 59));
            l.reserva = s.id;
            l.nota = s.id;
            l.cliente = s.guest;
            l.historico = k == 0 ? QStringLiteral("SINAL DA RESERVA") : QStringLiteral("PAGAMENTO ANTECIPADO");
            l.permanencia = QStringLiteral("Reserva ") + QString::number(s.id);
            l.tipo = uniform(1, kMethodCount);
            l.caixa = cashOf(l.data);
            s.paidCents += l.valorCents;
            ledger << l;
        }
    }

    // Sales of finished stays at their check-out, in date order, with the purchases that
    // keep the stock from running out.
    QList<Stay *> byDeparture;
    for (Stay &s : stays)
        if (s.checkin == 2)
            byDeparture << &s;
    std::stable_sort(byDeparture.begin(), byDeparture.end(),
                     [](const Stay *a, const Stay *b) { return a->saida < b->saida; });
    QList<StockLine> stockLines;
    QList<qint64> stockOf(size.products);
    for (int p = 0; p < size.products; ++p) {
        StockLine e;
        e.data = first;
        e.produto = p;
        e.historico = QStringLiteral("Estoque Inicial");
        // Each product starts with 24 to 120 units on the first day, valued at cost.
        e.entrada = uniform(24, 120);
        e.valorCents = cost[p];
        stockOf[p] = e.entrada;
        stockLines << e;
    }
    // Purchase numbers start after this value; the first restock is "Compra NF 1001".
    int purchase = 1000;
    for (Stay *s : byDeparture) {
        // One method and one bill number (the stay id) per stay, shared by its sale lines and its
        // check-out entry.
        const int method = uniform(1, kMethodCount);
        const QString bill = pad(s->id, 4);
        const QString historico = (QStringLiteral("Nota:") + bill + QLatin1Char(' ') + methodText(method)).left(50);
        const int lines = uniform(0, 20);
        for (int k = 0; k < lines; ++k) {
            const int p = someProduct();
            const int qty = uniform(1, 3);
            // When a sale would take more units than are left, a purchase of 48 to 144 units is
            // recorded the same day with order 0, so the sort puts it before the sale and stockOf
            // never goes below zero.
            if (stockOf[p] < qty) {
                StockLine e;
                e.data = s->saida;
                e.produto = p;
                e.historico = QStringLiteral("Compra NF ") + QString::number(++purchase);
                e.entrada = uniform(48, 144);
                e.valorCents = cost[p];
                stockOf[p] += e.entrada;
                stockLines << e;
            }
            StockLine v;
            v.data = s->saida;
            v.order = 1;
            v.produto = p;
            v.historico = historico;
            v.saida = qty;
            v.valorCents = price[p];
            v.nfiscal = s->id;
            v.caixa = cashOf(s->saida);
            v.sale = true;
            stockOf[p] -= qty;
            s->salesCents += price[p] * qty;
            stockLines << v;
        }
        LedgerLine l;
        l.data = s->saida;
        l.hora = QTime(uniform(9, 12), uniform(0, 59), uniform(0, 59));
        l.nota = s->id;
        l.cliente = s->guest;
        // Charge plus sales minus payments on account: 39000 + 2500 − 15600 = 25900 cents.
        l.valorCents = s->chargeCents + s->salesCents - s->paidCents;
        l.historico = (QStringLiteral("N:") + bill + QStringLiteral(" APTO:") + roomCode[s->room] + QLatin1Char(' ')
                       + methodText(method))
                          .left(39);
        // For example "Hospedagem : 14:00 a 10:37", with the check-out time.
        l.permanencia = QStringLiteral("Hospedagem : %1:00 a %2").arg(kCheckinHour).arg(l.hora.toString(QStringLiteral("hh:mm")));
        l.tipo = method;
        l.caixa = cashOf(l.data);
        ledger << l;
    }
    // Within a day, entries (order 0) come before sales (order 1); the sort is stable, so lines
    // with the same day and order keep the order they were made in. ESTFIC ids follow this order.
    std::stable_sort(stockLines.begin(), stockLines.end(), [](const StockLine &a, const StockLine &b) {
        return a.data != b.data ? a.data < b.data : a.order < b.order;
    });
    // FINANCEIRO ids follow date and time.
    std::stable_sort(ledger.begin(), ledger.end(), [](const LedgerLine &a, const LedgerLine &b) {
        return a.data != b.data ? a.data < b.data : a.hora < b.hora;
    });

    // The rooms as today leaves them.
    QList<int> roomState(size.rooms, 0), roomBill(size.rooms, 0);
    QList<QDate> roomStart(size.rooms);
    for (int r = 0; r < size.rooms; ++r) {
        const int u = uniform(1, 100);
        // About 6% of rooms get state 2 and 2% get state 3; the rest are 0 until an occupied stay
        // sets 1 below, with its bill and start date.
        roomState[r] = u <= 6 ? 2 : (u <= 8 ? 3 : 0);
    }
    for (const Stay &s : stays)
        if (s.checkin == 1) {
            roomState[s.room] = 1;
            roomBill[s.room] = s.id;
            roomStart[s.room] = s.entrada;
        }

    say(QStringLiteral("Gravando: %1 reservas, %2 linhas de estoque, %3 lançamentos, %4 caixas")
            .arg(stays.size())
            .arg(stockLines.size())
            .arg(ledger.size())
            .arg(cashCount));

    QList<int> categoryIndex;
    for (int c = 0; c < size.categories; ++c)
        categoryIndex << c;
    bulk.insert(QStringLiteral("categorias"),
                QStringLiteral("insert into CATEGORIA (ID, NOME, VALOR, ADCIONAL) values (:ID, :NOME, :VALOR, :ADCIONAL)"),
                categoryIndex, [&](int c, int) {
                    // Rates are bound in reais as floats; the index never reaches 20 because
                    // categories is capped there.
                    return Params{{QStringLiteral("ID"), BoundValue::integer(c + 1)},
                                  {QStringLiteral("NOME"), BoundValue::string(QString::fromLatin1(kCategoryNames[c % 20]))},
                                  {QStringLiteral("VALOR"), BoundValue::floating(firstRate[c] / 100.0f)},
                                  {QStringLiteral("ADCIONAL"), BoundValue::floating(furtherRate[c] / 100.0f)}};
                });

    bulk.insert(QStringLiteral("quartos"),
                QStringLiteral("insert into QUARTOS (ID, NOME, CATEGORIA, BLOQUEADO, DIARIA, DESCRICAO, CODIGO, "
                               "INICIADATA, INICIAHORA, NOTA) values (:ID, :NOME, :CATEGORIA, :BLOQUEADO, 0, "
                               ":DESCRICAO, :CODIGO, :INICIADATA, :INICIAHORA, :NOTA)"),
                roomCode, [&](const QString &code, int r) {
                    // NOME and DESCRICAO drop the leading zero: "0101" gives "APTO 101" on floor
                    // 101 / 100 = 1. NOTA stays 0 for rooms that are not occupied.
                    const bool occupied = roomState[r] == 1;
                    return Params{
                        {QStringLiteral("ID"), BoundValue::integer(r + 1)},
                        {QStringLiteral("NOME"), BoundValue::string(QStringLiteral("APTO ") + QString::number(code.toInt()))},
                        {QStringLiteral("CATEGORIA"), BoundValue::integer(roomCategory[r] + 1)},
                        {QStringLiteral("BLOQUEADO"), BoundValue::integer(roomState[r])},
                        {QStringLiteral("DESCRICAO"),
                         BoundValue::string(QStringLiteral("Apartamento %1, %2º andar")
                                                .arg(code.toInt())
                                                .arg(code.toInt() / 100))},
                        {QStringLiteral("CODIGO"), BoundValue::string(code)},
                        {QStringLiteral("INICIADATA"), occupied ? BoundValue::date(roomStart[r]) : BoundValue::null()},
                        {QStringLiteral("INICIAHORA"),
                         occupied ? BoundValue::time(QTime(kCheckinHour, 0)) : BoundValue::null()},
                        {QStringLiteral("NOTA"), BoundValue::integer(roomBill[r])}};
                });

    QList<int> methods;
    for (int m = 1; m <= kMethodCount; ++m)
        methods << m;
    bulk.insert(QStringLiteral("formas de pagamento"),
                QStringLiteral("insert into FORMAPAGA (ID, NOME, VALOR, CD) values (:ID, :NOME, 0, 0)"), methods,
                [&](int m, int) {
                    return Params{{QStringLiteral("ID"), BoundValue::integer(m)},
                                  {QStringLiteral("NOME"), BoundValue::string(QString::fromUtf8(kMethods[m - 1]))}};
                });

    QList<int> groups;
    for (int g = 1; g <= kGroups; ++g)
        groups << g;
    bulk.insert(QStringLiteral("grupos"),
                QStringLiteral("insert into TIPOS (ID, CODIGO, NOME, QUANT, VALOR) values (:ID, :ID, :NOME, 0, 0)"),
                groups, [&](int g, int) {
                    // CODIGO takes the same :ID value.
                    return Params{{QStringLiteral("ID"), BoundValue::integer(g)},
                                  {QStringLiteral("NOME"), BoundValue::string(QStringLiteral("GRUPO %1").arg(g))}};
                });
    QList<int> suppliers;
    for (int f = 1; f <= kSuppliers; ++f)
        suppliers << f;
    bulk.insert(QStringLiteral("fornecedores"),
                QStringLiteral("insert into FORNECEDOR (ID, CODIGO, NOME, CIDADE, ESTADO) "
                               "values (:ID, :ID, :NOME, 'PARATY', 'RJ')"),
                suppliers, [&](int f, int) {
                    return Params{{QStringLiteral("ID"), BoundValue::integer(f)},
                                  {QStringLiteral("NOME"),
                                   BoundValue::string(QStringLiteral("DISTRIBUIDORA %1 LTDA")
                                                          .arg(QString::fromLatin1(kBrands[f % std::size(kBrands)])))}};
                });

    QList<int> agreements;
    for (int a = 1; a <= kAgreements; ++a)
        agreements << a;
    bulk.insert(QStringLiteral("convênios"),
                QStringLiteral("insert into TIPORESERVA (ID, NOME, TAXA, COMISSAO, FONE, CONTATO) "
                               "values (:ID, :NOME, 0, 10, '(24) 3371-5555', 'RESERVAS')"),
                agreements, [&](int a, int) {
                    return Params{{QStringLiteral("ID"), BoundValue::integer(a)},
                                  {QStringLiteral("NOME"),
                                   BoundValue::string(QStringLiteral("AGÊNCIA %1 TURISMO")
                                                          .arg(QString::fromLatin1(kBrands[a])))}};
                });

    QList<int> productIndex;
    for (int p = 0; p < size.products; ++p)
        productIndex << p;
    bulk.insert(QStringLiteral("produtos"),
                QStringLiteral("insert into PRODUTOS (ID, CODIGO, NOME, CLASSE, VALOR, UNIDADE, CUSTO, MEDIO, "
                               "FORNECEDOR, ESTGERAL) values (:ID, :ID, :NOME, :CLASSE, :VALOR, 'UN', :CUSTO, :CUSTO, "
                               ":FORNECEDOR, :ESTGERAL)"),
                productIndex, [&](int p, int) {
                    // CLASSE and FORNECEDOR cycle through groups 1 to 10 and suppliers 1 to 20,
                    // which were inserted above. ESTGERAL is the stock left after every generated
                    // sale.
                    return Params{{QStringLiteral("ID"), BoundValue::integer(p + 1)},
                                  {QStringLiteral("NOME"), BoundValue::string(productName[p])},
                                  {QStringLiteral("CLASSE"), BoundValue::integer(p % kGroups + 1)},
                                  {QStringLiteral("VALOR"), money(price[p])},
                                  {QStringLiteral("CUSTO"), money(cost[p])},
                                  {QStringLiteral("FORNECEDOR"), BoundValue::integer(p % kSuppliers + 1)},
                                  {QStringLiteral("ESTGERAL"), BoundValue::decimal(Decimal(stockOf[p], 0))}};
                });

    static const char *const kFirst[] = {"ANA", "MARIA", "JOSE", "JOAO", "PAULO", "CARLOS", "LUCAS", "PEDRO", "JULIA",
                                         "BEATRIZ", "FERNANDA", "PATRICIA", "RAFAEL", "GABRIEL", "MARCOS", "LUIZA",
                                         "CAMILA", "BRUNO", "FELIPE", "ALINE", "RENATA", "RODRIGO", "THIAGO", "CLARA",
                                         "HELENA", "SOFIA", "MATEUS", "DANIEL", "EDUARDO", "VITORIA"};
    static const char *const kLast[] = {"SILVA", "SANTOS", "OLIVEIRA", "SOUZA", "RODRIGUES", "FERREIRA", "ALVES",
                                        "PEREIRA", "LIMA", "GOMES", "COSTA", "RIBEIRO", "MARTINS", "CARVALHO",
                                        "ALMEIDA", "LOPES", "SOARES", "FERNANDES", "VIEIRA", "BARBOSA", "ROCHA",
                                        "DIAS", "NASCIMENTO", "ANDRADE", "MOREIRA", "NUNES", "MARQUES", "MACHADO",
                                        "MENDES", "FREITAS"};
    static const char *const kCities[][2] = {{"SAO PAULO", "SP"}, {"RIO DE JANEIRO", "RJ"}, {"BELO HORIZONTE", "MG"},
                                             {"CURITIBA", "PR"},  {"CAMPINAS", "SP"},       {"NITEROI", "RJ"},
                                             {"SALVADOR", "BA"},  {"PORTO ALEGRE", "RS"},   {"BRASILIA", "DF"},
                                             {"GOIANIA", "GO"}};
    QList<int> guestIndex;
    for (int g = 0; g < size.guests; ++g)
        guestIndex << g;
    // The name, phone, birth date and sex are drawn while each row is bound, so these draws follow
    // all the draws made in memory above.
    bulk.insert(QStringLiteral("hóspedes"),
                QStringLiteral("insert into CLIENTES (ID, NOME, CIDADE, ESTADO, CNPJ, FONE, NASCIMENTO, "
                               "NACIONALIDADE, PAIS, SEXO) values (:ID, :NOME, :CIDADE, :ESTADO, :CNPJ, :FONE, "
                               ":NASCIMENTO, 'BRASILEIRA', 'BRASIL', :SEXO)"),
                guestIndex, [&](int g, int) {
                    const auto &city = kCities[g % std::size(kCities)];
                    const QString name = QStringLiteral("%1 %2 %3")
                                             .arg(QString::fromLatin1(kFirst[uniform(0, std::size(kFirst) - 1)]),
                                                  QString::fromLatin1(kLast[uniform(0, std::size(kLast) - 1)]),
                                                  QString::fromLatin1(kLast[uniform(0, std::size(kLast) - 1)]));
                    return Params{
                        {QStringLiteral("ID"), BoundValue::integer(g + 1)},
                        {QStringLiteral("NOME"), BoundValue::string(name)},
                        {QStringLiteral("CIDADE"), BoundValue::string(QString::fromLatin1(city[0]))},
                        {QStringLiteral("ESTADO"), BoundValue::string(QString::fromLatin1(city[1]))},
                        {QStringLiteral("CNPJ"), BoundValue::string(cpf(100000000u + static_cast<quint32>(g) * 37u))},
                        {QStringLiteral("FONE"), BoundValue::string(QStringLiteral("(11) 9%1").arg(uniform(10000000, 99999999)))},
                        {QStringLiteral("NASCIMENTO"), BoundValue::date(QDate(uniform(1940, 2005), uniform(1, 12), uniform(1, 28)))},
                        {QStringLiteral("SEXO"), BoundValue::string(uniform(0, 1) ? QStringLiteral("M") : QStringLiteral("F"))}};
                });

    QList<int> cashIndex;
    for (int c = 1; c <= cashCount; ++c)
        cashIndex << c;
    bulk.insert(QStringLiteral("caixas"),
                QStringLiteral("insert into CAIXA (ID, DATA, VALOR, ATEND) values (:ID, :DATA, 200, :ATEND)"), cashIndex,
                [&](int c, int) {
                    // Each session opens with 200 on its own day, first + c − 1.
                    return Params{{QStringLiteral("ID"), BoundValue::integer(c)},
                                  {QStringLiteral("DATA"), BoundValue::date(first.addDays(c - 1))},
                                  {QStringLiteral("ATEND"), BoundValue::string(kOperator)}};
                });

    static const char *const kReasons[] = {"TURISMO", "NEGOCIOS", "EVENTO", "FAMILIA"};
    bulk.insert(QStringLiteral("reservas"),
                QStringLiteral("insert into RESERVA (ID, QUARTO, CLIENTE, ENTRADA, SAIDA, DIARIA, CONVENIO, TIPOTAXA, "
                               "PORDIARIA, CHECKIN, MOTIVO, TRANSPORTE, ADULTOS, CRIANCAS, TAXAS) values (:ID, :QUARTO, "
                               ":CLIENTE, :ENTRADA, :SAIDA, :DIARIA, :CONVENIO, 0, 0, :CHECKIN, :MOTIVO, 'CARRO', "
                               ":ADULTOS, :CRIANCAS, 0)"),
                stays, [&](const Stay &s, int) {
                    // QUARTO is the room code, not the room id. DIARIA is the first-night rate,
                    // and reason, adults and children are derived from the id.
                    return Params{{QStringLiteral("ID"), BoundValue::integer(s.id)},
                                  {QStringLiteral("QUARTO"), BoundValue::string(roomCode[s.room])},
                                  {QStringLiteral("CLIENTE"), BoundValue::integer(s.guest)},
                                  {QStringLiteral("ENTRADA"), BoundValue::date(s.entrada)},
                                  {QStringLiteral("SAIDA"), BoundValue::date(s.saida)},
                                  {QStringLiteral("DIARIA"), BoundValue::floating(firstRate[roomCategory[s.room]] / 100.0f)},
                                  {QStringLiteral("CONVENIO"), BoundValue::integer(s.convenio)},
                                  {QStringLiteral("CHECKIN"), BoundValue::integer(s.checkin)},
                                  {QStringLiteral("MOTIVO"), BoundValue::string(QString::fromLatin1(kReasons[s.id % 4]))},
                                  {QStringLiteral("ADULTOS"), BoundValue::integer(1 + s.id % 3)},
                                  {QStringLiteral("CRIANCAS"), BoundValue::integer(s.id % 5 == 0 ? 1 : 0)}};
                });

    bulk.insert(QStringLiteral("linhas de estoque"),
                QStringLiteral("insert into ESTFIC (ID, CODIGO, DATA, HISTORICO, ENTRADA, SAIDA, NFISCAL, VALOR, CAIXA, "
                               "CUSTO) values (:ID, :CODIGO, :DATA, :HISTORICO, :ENTRADA, :SAIDA, :NFISCAL, :VALOR, "
                               ":CAIXA, :CUSTO)"),
                stockLines, [&](const StockLine &l, int i) {
                    // CODIGO is the product id as text; sales carry NFISCAL and CAIXA and leave
                    // CUSTO NULL, while entries carry CUSTO.
                    return Params{{QStringLiteral("ID"), BoundValue::integer(i + 1)},
                                  {QStringLiteral("CODIGO"), BoundValue::string(QString::number(l.produto + 1))},
                                  {QStringLiteral("DATA"), BoundValue::date(l.data)},
                                  {QStringLiteral("HISTORICO"), BoundValue::string(l.historico)},
                                  {QStringLiteral("ENTRADA"), BoundValue::decimal(Decimal(l.entrada, 0))},
                                  {QStringLiteral("SAIDA"), BoundValue::decimal(Decimal(l.saida, 0))},
                                  {QStringLiteral("NFISCAL"), l.sale ? BoundValue::integer(l.nfiscal) : BoundValue::null()},
                                  {QStringLiteral("VALOR"), money(l.valorCents)},
                                  {QStringLiteral("CAIXA"), l.sale ? BoundValue::integer(l.caixa) : BoundValue::null()},
                                  {QStringLiteral("CUSTO"),
                                   l.sale ? BoundValue::null() : BoundValue::floating(l.valorCents / 100.0f)}};
                });

    bulk.insert(QStringLiteral("lançamentos"),
                QStringLiteral("insert into FINANCEIRO (ID, DATA, HORA, CREDITO, VALOR, HISTORICO, RESERVA, CLIENTE, "
                               "PERMANENCIA, TIPO, ATENDENTE, CAIXA, NOTA) values (:ID, :DATA, :HORA, :CREDITO, :VALOR, "
                               ":HISTORICO, :RESERVA, :CLIENTE, :PERMANENCIA, :TIPO, :ATENDENTE, :CAIXA, :NOTA)"),
                ledger, [&](const LedgerLine &l, int i) {
                    // Only payments on account carry CREDITO, RESERVA and CLIENTE; check-out
                    // entries leave them NULL.
                    const bool payment = l.reserva != 0;
                    return Params{{QStringLiteral("ID"), BoundValue::integer(i + 1)},
                                  {QStringLiteral("DATA"), BoundValue::date(l.data)},
                                  {QStringLiteral("HORA"), BoundValue::time(l.hora)},
                                  {QStringLiteral("CREDITO"), payment ? BoundValue::dbl(l.valorCents / 100.0) : BoundValue::null()},
                                  {QStringLiteral("VALOR"), BoundValue::dbl(l.valorCents / 100.0)},
                                  {QStringLiteral("HISTORICO"), BoundValue::string(l.historico)},
                                  {QStringLiteral("RESERVA"), payment ? BoundValue::integer(l.reserva) : BoundValue::null()},
                                  {QStringLiteral("CLIENTE"), payment ? BoundValue::integer(l.cliente) : BoundValue::null()},
                                  {QStringLiteral("PERMANENCIA"), BoundValue::string(l.permanencia)},
                                  {QStringLiteral("TIPO"), BoundValue::integer(l.tipo)},
                                  {QStringLiteral("ATENDENTE"), BoundValue::string(kOperator)},
                                  {QStringLiteral("CAIXA"), BoundValue::integer(l.caixa)},
                                  {QStringLiteral("NOTA"), BoundValue::integer(l.nota)}};
                });

    // The rooms in the house have a few things on their bill already.
    struct Open
    {
        QString room;
        int produto;
        int quant;
    };
    QList<Open> open;
    // Each occupied room gets 0 to 5 open lines, drawn after all the guest draws.
    for (int r = 0; r < size.rooms; ++r)
        if (roomState[r] == 1)
            for (int k = uniform(0, 5); k > 0; --k)
                open << Open{roomCode[r], someProduct(), uniform(1, 3)};
    bulk.insert(QStringLiteral("consumo em aberto"),
                QStringLiteral("insert into CONSUMO (ID, QUARTO, CODIGO, QUANT, VALOR, NOME) "
                               "values (:ID, :QUARTO, :CODIGO, :QUANT, :VALOR, :NOME)"),
                open, [&](const Open &o, int i) {
                    return Params{{QStringLiteral("ID"), BoundValue::integer(i + 1)},
                                  {QStringLiteral("QUARTO"), BoundValue::string(o.room)},
                                  {QStringLiteral("CODIGO"), BoundValue::string(QString::number(o.produto + 1))},
                                  {QStringLiteral("QUANT"), BoundValue::decimal(Decimal(o.quant, 0))},
                                  {QStringLiteral("VALOR"), money(price[o.produto])},
                                  {QStringLiteral("NOME"), BoundValue::string(productName[o.produto].left(35))}};
                });

    // Sets today's session, the highest CAIXA id, as the current one.
    conn.execute(QStringLiteral("update EMPRESA set CAIXA = :CAIXA, DATA = :DATA, HORA = '07:00:00', VALOR = 200"),
                 {{QStringLiteral("CAIXA"), BoundValue::integer(cashCount)},
                  {QStringLiteral("DATA"), BoundValue::date(today)}});

    // The generators carry on after the numbers used.
    const QList<QPair<const char *, qint64>> generators = {
        {"CATEGORIA", size.categories}, {"QUARTOS", size.rooms},       {"FORMAPAGA", kMethodCount},
        {"TIPOS", kGroups},             {"FORNECEDOR", kSuppliers},    {"TIPORESERVA", kAgreements},
        {"PRODUTOS", size.products},    {"CLIENTES", size.guests},     {"CAIXA", cashCount},
        {"RESERVA", stays.size()},      {"ESTFIC", stockLines.size()}, {"FINANCEIRO", ledger.size()},
        {"CONSUMO", open.size()}};
    // Each sequence restarts at its table's row count, which equals the highest id inserted there,
    // since every id above runs from 1 in steps of one.
    for (const auto &[name, value] : generators)
        conn.executeScript(QStringLiteral("alter sequence %1 restart with %2").arg(QString::fromLatin1(name)).arg(value));
    say(QStringLiteral("Movimento gravado"));
}

} // namespace site
