/*
 * Implements Decimal arithmetic on a 64-bit count of units and a power-of-ten scale. align()
 * brings two operands to the larger scale before they are compared, added or subtracted.
 * multiply() and divide() work in 128-bit integers and then narrow back, rounding half away from
 * zero. A result that no longer fits 64 bits raises the ValueDoesNotFit DbError built by
 * outOfRange(), and fitsFloatMoney() turns that error into false.
 */
#include "Decimal.h"

#include "DbError.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace db {

namespace {
// Setting the kind makes operatorMessage() give the ValueDoesNotFit sentence with this text as
// detail.
DbError outOfRange()
{
    DbError e(QStringLiteral("Valor numérico fora do limite."));
    e.setKind(DbError::Kind::ValueDoesNotFit);
    return e;
}

// Gives 10^n for n ≥ 0 and 1 for negative n; 10^18 is the largest power an int64 holds.
std::int64_t pow10(int n)
{
    std::int64_t r = 1;
    while (n-- > 0)
        r *= 10;
    return r;
}
} // namespace

Decimal Decimal::fromDouble(double v, int scale)
{
    // llround rounds half away from zero: 1.25 at scale 1 is 12.5, which becomes 13, giving 1.3.
    const double scaled = v * static_cast<double>(pow10(scale));
    return Decimal(static_cast<std::int64_t>(std::llround(scaled)), scale);
}

Decimal Decimal::fromSignificant(double v, int significantDigits)
{
    if (v == 0 || !std::isfinite(v))
        return Decimal();
    // Example, 150.1f widened to 150.100006 with 7 digits: exponent 2 gives scale 7-1-2 = 4,
    // fromDouble gives 1501000 at scale 4, and the loop below strips that to 1501 at scale 1.
    // Values with more than significantDigits integer digits clamp to scale 0.
    const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(v))));
    const int scale = std::clamp(significantDigits - 1 - exponent, 0, 18);
    // Beyond 18 integer digits a scaled 64-bit integer cannot hold the value.
    if (std::fabs(v) * std::pow(10.0, scale) >= 9.2e18)
        return Decimal::fromDouble(v, 0);
    Decimal d = Decimal::fromDouble(v, scale);
    // Drop the zeros the rounding left at the end.
    while (d.m_scale > 0 && d.m_units % 10 == 0) {
        d.m_units /= 10;
        --d.m_scale;
    }
    return d;
}

std::optional<Decimal> Decimal::parse(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    int i = 0;
    bool negative = false;
    // At most one leading sign is taken; a lone "-" fails afterwards because no digit follows.
    if (t[0] == u'-' || t[0] == u'+') {
        negative = t[0] == u'-';
        ++i;
    }
    std::int64_t units = 0;
    int scale = 0;
    bool seenSeparator = false;
    bool seenDigit = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c.isDigit()) {
            // Stops before units*10+9 could pass INT64_MAX, which also refuses some 19-digit
            // values that would still fit.
            if (units > (INT64_MAX - 9) / 10)
                return std::nullopt;
            units = units * 10 + c.digitValue();
            seenDigit = true;
            // Each digit after the separator raises the scale, so "1,50" gives 150 at scale 2 and
            // keeps its trailing zero.
            if (seenSeparator)
                ++scale;
        } else if ((c == u'.' || c == u',') && !seenSeparator) {
            seenSeparator = true;
        } else {
            return std::nullopt;
        }
    }
    if (!seenDigit || scale > 18)
        return std::nullopt;
    return Decimal(negative ? -units : units, scale);
}

Decimal Decimal::rescaled(int scale) const
{
    if (scale == m_scale)
        return *this;
    if (scale > m_scale) {
        const std::int64_t f = pow10(scale - m_scale);
        // The check compares against the magnitude before multiplying, so the overflow is reported
        // rather than performed.
        if (m_units != 0 && std::llabs(m_units) > INT64_MAX / f)
            throw outOfRange();
        return Decimal(m_units * f, scale);
    }
    const std::int64_t f = pow10(m_scale - scale);
    // Integer division truncates toward zero, so the remainder takes the sign of m_units.
    // Comparing twice its magnitude with f rounds half away from zero: 0.285 to scale 2 is 28
    // remainder 5, 10 >= 10, so the result is 0.29, and -0.285 becomes -0.29.
    std::int64_t q = m_units / f;
    const std::int64_t r = m_units % f;
    if (std::llabs(r) * 2 >= f)
        q += m_units < 0 ? -1 : 1;
    return Decimal(q, scale);
}

double Decimal::toDouble() const
{
    return static_cast<double>(m_units) / static_cast<double>(pow10(m_scale));
}

QString Decimal::toString() const
{
    const bool negative = m_units < 0;
    // Magnitude as unsigned so INT64_MIN does not overflow.
    const std::uint64_t mag = negative ? 0 - static_cast<std::uint64_t>(m_units)
                                       : static_cast<std::uint64_t>(m_units);
    QString digits = QString::number(mag);
    if (m_scale > 0) {
        // Left-pads so one digit stays before the point: 5 at scale 3 becomes "0005" and then
        // "0.005".
        if (digits.size() <= m_scale)
            digits = QString(m_scale - digits.size() + 1, u'0') + digits;
        digits.insert(digits.size() - m_scale, u'.');
    }
    return negative ? u'-' + digits : digits;
}

bool fitsFloatMoney(const Decimal &v)
{
    try {
        // Rescaling to cents rounds first, so 131071.995 counts as 131072.00 and is refused. A
        // rescale that overflows lands in the catch below.
        const std::int64_t cents = v.rescaled(2).units();
        return cents < kFloatMoneyLimit.units() && cents > -kFloatMoneyLimit.units();
    } catch (const DbError &) {
        return false;
    }
}

namespace {
void align(const Decimal &a, const Decimal &b, std::int64_t &ua, std::int64_t &ub, int &scale)
{
    // Going to the finer scale only multiplies, so 1.5 and 1.50 both become 150. A rescale that
    // overflows throws even from == and <.
    scale = std::max(a.scale(), b.scale());
    ua = a.rescaled(scale).units();
    ub = b.rescaled(scale).units();
}
} // namespace

bool operator==(const Decimal &a, const Decimal &b)
{
    std::int64_t ua, ub;
    int s;
    align(a, b, ua, ub, s);
    return ua == ub;
}

bool operator<(const Decimal &a, const Decimal &b)
{
    std::int64_t ua, ub;
    int s;
    align(a, b, ua, ub, s);
    return ua < ub;
}

Decimal operator+(const Decimal &a, const Decimal &b)
{
    std::int64_t ua, ub, sum;
    int s;
    align(a, b, ua, ub, s);
    if (__builtin_add_overflow(ua, ub, &sum))
        throw outOfRange();
    return Decimal(sum, s);
}

Decimal operator-(const Decimal &a, const Decimal &b)
{
    std::int64_t ua, ub, diff;
    int s;
    align(a, b, ua, ub, s);
    if (__builtin_sub_overflow(ua, ub, &diff))
        throw outOfRange();
    return Decimal(diff, s);
}

Decimal multiply(const Decimal &unitPrice, const Decimal &quantity)
{
    // Two int64 operands cannot overflow a 128-bit product.
    __int128 units = static_cast<__int128>(unitPrice.units()) * quantity.units();
    int scale = unitPrice.scale() + quantity.scale();
    // Example: 2.50 × 3.000 is 750000 at scale 5; with keep 3, the loop strips that to 7500 at
    // scale 3, which is 7.500.
    const int keep = std::max(unitPrice.scale(), quantity.scale());
    // Trailing zeros go first; digits beyond the finer operand's scale only when the
    // product would not fit otherwise.
    while (scale > keep && units % 10 == 0) {
        units /= 10;
        --scale;
    }
    constexpr __int128 kMax = std::numeric_limits<std::int64_t>::max();
    // Digits beyond keep are dropped only when the value is still too large; the rounding checks
    // the remainder against f on both signs.
    if ((units > kMax || units < -kMax) && scale > keep) {
        __int128 f = 1;
        for (int i = keep; i < scale; ++i)
            f *= 10;
        const __int128 rest = units % f;
        units /= f;
        if (rest * 2 >= f || rest * 2 <= -f)
            units += rest < 0 ? -1 : 1;
        scale = keep;
    }
    if (units > kMax || units < -kMax)
        throw outOfRange();
    return Decimal(static_cast<std::int64_t>(units), scale);
}

Decimal divide(const Decimal &dividend, const Decimal &divisor, int scale)
{
    if (divisor.units() == 0)
        throw DbError(QStringLiteral("Divisão por zero."));
    // dividend.units / 10^ds ÷ (divisor.units / 10^vs) = result.units / 10^scale
    int shift = scale + divisor.scale() - dividend.scale();
    // The shift scales the numerator or the denominator so the integer quotient already comes out
    // in result units: 10 ÷ 3 at scale 2 gives shift 2, n 1000 and d 3.
    __int128 n = dividend.units();
    __int128 d = divisor.units();
    for (; shift > 0; --shift)
        n *= 10;
    for (; shift < 0; ++shift)
        d *= 10;
    // The sign is moved onto n so that the rounding below works on magnitudes alone.
    if (d < 0) {
        n = -n;
        d = -d;
    }
    // Traced: n 1000 and d 3 give (2000+3)/6 = 333, which is 3.33. For 1 ÷ 8 at scale 2,
    // (200+8)/16 = 13, so 0.125 rounds to 0.13.
    const bool negative = n < 0;
    if (negative)
        n = -n;
    __int128 q = (2 * n + d) / (2 * d); // half away from zero
    if (negative)
        q = -q;
    constexpr __int128 kMax = std::numeric_limits<std::int64_t>::max();
    // The bound is symmetric, so INT64_MIN itself is also refused.
    if (q > kMax || q < -kMax)
        throw outOfRange();
    return Decimal(static_cast<std::int64_t>(q), scale);
}

} // namespace db
