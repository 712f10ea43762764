#include "Valor.h"


#include <QRegularExpression>

namespace ui {

namespace {

bool asciiDigits(QStringView s)
{
    for (const QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return !s.isEmpty();
}

// The integer part with its thousands separators: groups of three after the first one.
bool validGroups(const QString &whole, QChar group)
{
    const QStringList parts = whole.split(group);
    if (parts.size() == 1)
        return asciiDigits(parts[0]);
    if (parts[0].size() > 3 || !asciiDigits(parts[0]))
        return false;
    for (qsizetype i = 1; i < parts.size(); ++i)
        if (parts[i].size() != 3 || !asciiDigits(parts[i]))
            return false;
    return true;
}

} // namespace

ParsedAmount parseAmount(const QString &text, const QLocale &locale)
{
    QString s = text.trimmed();
    if (s.startsWith(QLatin1String("R$")))
        s = s.mid(2).trimmed();
    s.remove(QChar(0x00A0)); // a non-breaking space some programs put after "R$"
    if (s.isEmpty())
        return {{}, QStringLiteral("Informe o valor.")};
    if (s.startsWith(u'-') || s.startsWith(u'\u2212'))
        return {{}, QStringLiteral("O valor não pode ser negativo.")};
    if (s.startsWith(u'+'))
        s = s.mid(1);

    QChar point = locale.decimalPoint().size() == 1 ? locale.decimalPoint().at(0) : QChar(u',');
    QChar group = locale.groupSeparator().size() == 1 ? locale.groupSeparator().at(0) : QChar(u'.');
    if (group.isSpace() || group == QChar(0x00A0) || group == QChar(0x202F)) {
        s.remove(group);
        group = point == u',' ? u'.' : u',';
    }
    const QChar other = point == u',' ? u'.' : u',';
    // "10.50" where the computer writes "10,50": the other mark, once, not followed by
    // exactly three digits, and no mark of the computer's own: only a decimal mark.
    if (!s.contains(point) && s.count(other) == 1 && s.size() - s.indexOf(other) - 1 != 3 && other == group)
        s.replace(other, point);

    const qsizetype at = s.indexOf(point);
    QString whole = at < 0 ? s : s.left(at);
    const QString fraction = at < 0 ? QString() : s.mid(at + 1);
    // ",50" and "12," are read as a person means them; "," alone is no number.
    if (whole.isEmpty() && !fraction.isEmpty())
        whole = QStringLiteral("0");
    const QString example =
        QStringLiteral("Use o formato %1.").arg(locale.toString(1000.5, 'f', 2));
    if (!validGroups(whole, group) || (!fraction.isEmpty() && !asciiDigits(fraction)))
        return {{}, QStringLiteral("\"%1\" não é um valor válido. %2").arg(text.trimmed(), example)};
    if (fraction.size() > 2)
        return {{}, QStringLiteral("Informe o valor com no máximo dois decimais (centavos).")};

    QString digits = whole;
    digits.remove(group);
    digits += fraction.leftJustified(2, u'0');
    static const QRegularExpression leadingZeros(QStringLiteral("^0+(?=\\d)"));
    digits.remove(leadingZeros);
    bool fits = digits.size() <= 15;
    const qint64 units = fits ? digits.toLongLong(&fits) : 0;
    const db::Decimal value(units, 2);
    if (!fits || !db::fitsFloatMoney(value)) {
        const db::Decimal largest(db::kFloatMoneyLimit.rescaled(2).units() - 1, 2);
        return {{},
                QStringLiteral("O valor máximo é %1: valores maiores não são guardados com precisão de centavos.")
                    .arg(locale.toString(largest.toDouble(), 'f', 2))};
    }
    return {value, {}};
}

} // namespace ui
