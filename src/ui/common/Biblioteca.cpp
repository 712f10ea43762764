/*
 * Helpers shared by the screens. Colour numbers in the 0x00BBGGRR layout are converted to and from
 * QColor and moved channel by channel toward white or black. Numbers go through a picture format
 * with decimal rounding. The file also fits grid columns to their titles, pads fixed-width text,
 * parses short dates and builds statement literals. formatNumber rests on scaledDigits for
 * rounding, and FormatarDecimalPonto, AlinharDireita and DataSQL build on formatNumber and
 * textToDate. textToDate and DataSQL throw ConversionError.
 */
#include "Biblioteca.h"

#include <QColor>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLocale>
#include <QRegularExpression>
#include <QTableView>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace ui {

namespace {

// n / d (d > 0) rounded to the nearest integer, halves to the even neighbour.
int roundHalfEven(int n, int d)
{
    // Integer division truncates toward zero, so a negative remainder is folded into 0..d-1 first.
    // Example n=-7, d=2: q=-3, r=-1 becomes q=-4, r=1; 2r equals d and q is even, so -4 stays.
    // 250/100 gives 2 and 350/100 gives 4.
    int q = n / d;
    int r = n % d;
    if (r < 0) {
        --q;
        r += d;
    }
    if (2 * r > d || (2 * r == d && q % 2 != 0))
        ++q;
    return q;
}

template <typename F>
int mapChannels(int cor, F channel)
{
    int result = 0;
    // Red, green and blue sit at shifts 0, 8 and 16. Each result is clamped to 0..255 so a
    // percentage outside 0..100 cannot spill into the next channel, and bits above 23 of the input
    // are dropped.
    for (int shift = 0; shift <= 16; shift += 8)
        result |= std::clamp(channel((cor >> shift) & 0xFF), 0, 255) << shift;
    return result;
}

// |value| times 10^decimals, rounded half away from zero, as decimal digits. Rounds the
// 15 significant digits a double holds reliably, not its binary expansion.
QString scaledDigits(double value, int decimals)
{
    char buf[40];
    // "%.14e" gives one digit, the point and 14 more: 15 significant digits. Example 2.675 with 2
    // decimals: mantissa "267500000000000", exponent 0, keep 3, so "267"; the next digit is '5',
    // so the result is "268".
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
    const QString s = QString::fromLatin1(buf);
    const QString mantissa = s.left(1) + s.mid(2, 14);
    const int exponent = s.mid(s.indexOf(u'e') + 1).toInt();
    const int keep = exponent + 1 + decimals; // digits of the mantissa before the rounding point
    // keep below 0 means the value is under the rounding point by more than one digit, e.g. 0.0004
    // with 2 decimals, which gives "0". With keep 0, 0.006 at 2 decimals has '6' next, so the
    // empty digits become "1", that is 0.01.
    if (keep < 0)
        return QStringLiteral("0");
    // When 15 or more digits are kept, nothing is rounded: the mantissa is padded with zeros to
    // the scale.
    QString digits = keep >= 15 ? mantissa + QString(keep - 15, u'0') : mantissa.left(keep);
    if (keep < 15 && mantissa[keep] >= u'5') {
        // The carry runs over trailing nines: "999" rounds up to "1000".
        int i = digits.size() - 1;
        for (; i >= 0 && digits[i] == u'9'; --i)
            digits[i] = u'0';
        if (i < 0)
            digits.prepend(u'1');
        else
            digits[i] = QChar(digits[i].unicode() + 1);
    }
    return digits.isEmpty() ? QStringLiteral("0") : digits;
}

} // namespace

QColor toQColor(int cor)
{
    return QColor(cor & 0xFF, (cor >> 8) & 0xFF, (cor >> 16) & 0xFF);
}

int toColourNumber(const QColor &colour)
{
    return colour.red() | colour.green() << 8 | colour.blue() << 16;
}

int ClarearCor(int cor, int percentual)
{
    // Example c=100 at 50%: 155*50/100 = 77.5 rounds to the even 78, giving 178.
    return mapChannels(cor, [&](int c) { return c + roundHalfEven((255 - c) * percentual, 100); });
}

int EscurecerCor(int cor, int percentual)
{
    // Example c=101 at 50%: 5050/100 = 50.5 rounds to the even 50.
    return mapChannels(cor, [&](int c) { return roundHalfEven(c * (100 - percentual), 100); });
}

void AjustarColunasGrid(QTableView *grid)
{
    // A null grid, a grid without a model or a model with no columns is left untouched.
    const QAbstractItemModel *model = grid ? grid->model() : nullptr;
    const int count = model ? model->columnCount() : 0;
    if (count == 0)
        return;
    const QFontMetrics metrics(grid->font());
    QList<int> weights;
    int titles = 0;
    int weightSum = 0;
    for (int c = 0; c < count; ++c) {
        // One extra 'A' gives each title a margin; the first pass sets every column to its title
        // width.
        const int width = metrics.horizontalAdvance(model->headerData(c, Qt::Horizontal).toString() + u'A');
        grid->setColumnWidth(c, width);
        titles += width;
        const QVariant size = model->headerData(c, Qt::Horizontal, FieldSizeRole);
        // A column without FieldSizeRole data weighs 1.
        weights << (size.isValid() ? size.toInt() : 1);
        weightSum += weights.last();
    }
    // Qt's viewport already leaves out the row header, and its sections include the grid lines.
    const int extra = grid->viewport()->width() - titles;
    for (int c = 0; c < count; ++c) {
        const int width = weightSum != 0
            ? grid->columnWidth(c) + extra * weights[c] / weightSum
            : (grid->width() - metrics.horizontalAdvance(QStringLiteral("AAAAAA"))) / count;
        grid->setColumnWidth(c, std::max(0, width));
    }
}

QString Replicar(const QString &texto, int n)
{
    return n > 0 ? texto.repeated(n) : QString();
}

QString AlinharEsquerda(const QString &texto, int largura)
{
    // Passing true to leftJustified cuts longer text, so the result is exactly largura characters.
    return largura > 0 ? texto.leftJustified(largura, u' ', true) : QString();
}

QString AlinharDireita(const QString &formato, int largura, double numero)
{
    // rightJustified is called without truncation, so a number wider than largura is returned
    // whole.
    return formatNumber(formato, numero).rightJustified(largura, u' ');
}

QString FormatarDecimalPonto(double numero)
{
    // The "0.000" picture has no ',', so nothing is grouped and the locale's one-character decimal
    // point is always the fourth character from the end; it is replaced by '.'. For example
    // "1234,500" becomes "1234.500".
    QString text = formatNumber(QStringLiteral("0.000"), numero);
    text[text.size() - 4] = u'.';
    return text;
}

QString DataSQL(const QString &data)
{
    return quotedSql(textToDate(data).toString(QStringLiteral("MM/dd/yyyy")));
}

QString formatNumber(const QString &format, double value)
{
    // The picture runs from the first to the last picture character; text around it is copied
    // literally, so "00 Minuto" keeps " Minuto".
    static const QString pictureChars = QStringLiteral("0#.,");
    qsizetype first = -1, last = -1;
    for (qsizetype i = 0; i < format.size(); ++i) {
        if (pictureChars.contains(format[i])) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    // A format with no picture character comes back unchanged; NaN or infinity falls back to
    // QString::number.
    if (first < 0 || !std::isfinite(value))
        return first < 0 ? format : QString::number(value);

    const QString picture = format.mid(first, last - first + 1);
    const qsizetype point = picture.indexOf(u'.');
    const QString integerPart = point < 0 ? picture : picture.left(point);
    const QString fractionPart = point < 0 ? QString() : picture.mid(point + 1);
    // For example "0.0#" shows at least 1 and at most 2 decimals.
    const int minDecimals = static_cast<int>(fractionPart.count(u'0'));
    const int maxDecimals = minDecimals + static_cast<int>(fractionPart.count(u'#'));
    const int minIntegers = static_cast<int>(integerPart.count(u'0'));

    // Example "#,##0.00" with 1234.5: digits "123450", integers "1234", decimals "50" kept at 2,
    // grouped to "1.234" in a locale using '.', giving "1.234,50".
    QString digits = scaledDigits(value, maxDecimals);
    if (digits.size() <= maxDecimals)
        digits = digits.rightJustified(maxDecimals + 1, u'0');
    QString integers = digits.left(digits.size() - maxDecimals);
    QString decimals = digits.right(maxDecimals);
    // The result is checked for any non-zero digit so that -0.001 with "0.00" prints without a
    // minus sign.
    const bool zero = std::none_of(digits.cbegin(), digits.cend(), [](QChar c) { return c >= u'1' && c <= u'9'; });

    while (decimals.size() > minDecimals && decimals.endsWith(u'0'))
        decimals.chop(1);
    while (integers.startsWith(u'0'))
        integers.remove(0, 1);
    integers = integers.rightJustified(minIntegers, u'0');

    const QLocale locale;
    if (integerPart.contains(u',')) {
        // A separator goes in every three digits from the right: "1234567" becomes "1.234.567".
        for (qsizetype i = integers.size() - 3; i > 0; i -= 3)
            integers.insert(i, locale.groupSeparator());
    }
    QString text = format.left(first) + integers;
    if (!decimals.isEmpty())
        text += locale.decimalPoint() + decimals;
    text += format.mid(last + 1);
    return value < 0 && !zero ? u'-' + text : text;
}

QString dateToText(const QDate &date)
{
    return date.toString(shortDateFormat);
}

QDate textToDate(const QString &text)
{
    // The text is trimmed, and then only d/m/yy or d/m/yyyy with '/' separators matches.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{2}|\\d{4})$"));
    const QRegularExpressionMatch m = pattern.match(text.trimmed());
    QDate date;
    if (m.hasMatch()) {
        int year = m.captured(3).toInt();
        if (m.captured(3).size() == 2) {
            // base is fifty years before the current year. A two-digit year is placed in base's
            // century, and moved to the next century when it would fall before base.
            const int base = QDate::currentDate().year() - 50;
            year += base / 100 * 100;
            if (year < base)
                year += 100;
        }
        // A date that does not exist, such as 31/02, gives an invalid QDate and the same
        // ConversionError as text that does not match.
        date = QDate(year, m.captured(2).toInt(), m.captured(1).toInt());
    }
    if (!date.isValid())
        throw ConversionError(QStringLiteral("'%1' não é uma data válida").arg(text));
    return date;
}

QString quotedSql(const QString &text)
{
    // The text is copied before replacing, so the argument is untouched: d'agua becomes 'd''agua'.
    return u'\'' + QString(text).replace(u'\'', QStringLiteral("''")) + u'\'';
}

} // namespace ui
