/*
 * Formats a stay's statement as fixed-width text lines for the agreement report. The consumption
 * comes first (products, then services, then their total), and the payments and the balance
 * follow. BuildConsumptionStatement also fills the in-memory table whose columns ConsumoFields
 * names. The total it returns is what BuildPaymentsStatement takes as `total`. Dates take 8
 * characters, left-aligned. Money uses the 0.00 pattern, right-aligned in 11 characters.
 */
#include "Extratos.h"

#include "Cobranca.h"

#include "platform/dataset/Query.h"
#include "report/DataSource.h"
#include "ui/common/Biblioteca.h"

namespace stays {

namespace {

const QString kMoney = QStringLiteral("0.00");

QString dateColumn(const ds::Query &q) { return ui::AlinharEsquerda(ui::dateToText(q.field(QStringLiteral("DATA")).asDate()), 8); }

QString rule() { return QString(kLarguraExtrato, u'-'); }

// A closing line: the caption in the description column, the amount in the last one.
QString totalLine(const QString &caption, const db::Decimal &amount)
{
    // 19 blanks span the date column and the first columns of the description. The caption takes
    // 31, then one space, then the 11-character amount: 19 + 31 + 1 + 11 = 62, the statement
    // width.
    return QString(19, u' ') + ui::AlinharEsquerda(caption, 31) + u' ' + ui::AlinharDireita(kMoney, 11, amount.toDouble());
}

} // namespace

QStringList ConsumoFields()
{
    return {QStringLiteral("DATA"), QStringLiteral("NOME"), QStringLiteral("saida"), QStringLiteral("Valor"),
            QStringLiteral("Total")};
}

void BuildConsumptionStatement(ds::Query &services, ds::Query &products, report::MemoryTable &consumo,
                               db::Decimal &total, QStringList &lines)
{
    // Reset before the empty check, so a stay with no consumption returns 0 and appends nothing.
    total = db::Decimal();
    if (services.isEmpty() && products.isEmpty())
        return;
    lines << QStringLiteral("Consumo    : ")
          << QStringLiteral("Data     Produto/Servico           Quant     Valor     Total  ") << rule();

    // Read from the first row whatever position the caller left. Products precede services both in
    // `consumo` and in the lines.
    for (products.first(); !products.eof(); products.next()) {
        QString name = products.field(QStringLiteral("NOME")).asString().trimmed();
        // A product row with no name falls back to its HISTORICO text.
        if (name.isEmpty())
            name = products.field(QStringLiteral("HISTORICO")).asString().trimmed();
        const db::Decimal quantity = products.field(QStringLiteral("SAIDA")).asDecimal();
        const db::Decimal price = products.field(QStringLiteral("VALOR")).asDecimal();
        // The running total adds the decimal line totals, not the doubles written to the table and
        // the text.
        const db::Decimal line = LineTotal(price, quantity);
        total = total + line;
        consumo.append({products.field(QStringLiteral("DATA")).value(), name, quantity.toDouble(), price.toDouble(),
                        line.toDouble()});
        // A product line is 8 + 1 + 20 + 1 + 8 + 1 + 11 + 1 + 11 = 62 characters. The name is cut
        // to 20 so the columns after it stay aligned.
        lines << dateColumn(products) + u' ' + ui::AlinharEsquerda(name.left(20), 20) + u' '
                     + ui::AlinharDireita(QStringLiteral("0.##"), 8, quantity.toDouble()) + u' '
                     + ui::AlinharDireita(kMoney, 11, price.toDouble()) + u' '
                     + ui::AlinharDireita(kMoney, 11, line.toDouble());
    }

    for (services.first(); !services.eof(); services.next()) {
        const db::Decimal price = services.field(QStringLiteral("VALOR")).asDecimal();
        // Services have no quantity, so each counts as one unit in both the total and the table.
        const db::Decimal line = LineTotal(price, db::Decimal::fromInt(1));
        total = total + line;
        const QString name = services.field(QStringLiteral("NOME")).asString();
        consumo.append({services.field(QStringLiteral("DATA")).value(), name, 1, price.toDouble(), line.toDouble()});
        // The name takes 41 characters, the width of the product line's name, quantity and price
        // columns (20 + 1 + 8 + 1 + 11). The price therefore lands in the last column.
        lines << dateColumn(services) + u' ' + ui::AlinharEsquerda(name, 41) + u' '
                     + ui::AlinharDireita(kMoney, 11, price.toDouble());
    }

    lines << rule() << totalLine(QStringLiteral("Total de Produtos e servicos"), total);
}

void BuildPaymentsStatement(ds::Query &payments, QStringList &lines, db::Decimal &paid, db::Decimal &balance,
                            const db::Decimal &total)
{
    paid = db::Decimal();
    // Starts at the whole amount, so an empty payment list leaves everything due.
    balance = total;
    if (payments.isEmpty())
        return;
    lines << QString() << QStringLiteral("Pagamento(s) recebido(s)");
    for (payments.first(); !payments.eof(); payments.next()) {
        const db::Decimal credit = payments.field(QStringLiteral("CREDITO")).asMoney();
        lines << dateColumn(payments) + u' ' + ui::AlinharEsquerda(payments.field(QStringLiteral("HISTORICO")).asString(), 41)
                     + u' ' + ui::AlinharDireita(kMoney, 11, credit.toDouble());
        paid = paid + credit;
    }
    lines << rule();
    // The balance comes from BalanceDue, and the line shows AmountDue of it. Only a negative
    // balance (more paid than consumed) adds the change line below.
    balance = BalanceDue(paid, total);
    lines << totalLine(QStringLiteral("Total a pagar"), AmountDue(balance));
    if (balance < db::Decimal())
        lines << totalLine(QStringLiteral("Troco"), ChangeDue(balance));
}

} // namespace stays
