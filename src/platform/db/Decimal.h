#pragma once

#include <QMetaType>
#include <QString>
#include <cstdint>
#include <optional>

namespace db {

// Exact fixed-point number: units / 10^scale, as Firebird keeps NUMERIC(18,s).
// Money and stock quantities travel as Decimal so 0.285 stays 0.285.
class Decimal
{
public:
    constexpr Decimal() = default;
    constexpr Decimal(std::int64_t units, int scale) : m_units(units), m_scale(scale) {}
    static Decimal fromInt(std::int64_t v) { return Decimal(v, 0); }
    // Rounds half away from zero to the given scale.
    static Decimal fromDouble(double v, int scale);
    // What a binary floating value means to its precision: a FLOAT column carries 7
    // significant digits (150.1f is 150.1, not 150.100006), a double 15.
    static Decimal fromSignificant(double v, int significantDigits);
    // Accepts "12", "-0.285", "1,50" (either separator); nullopt on anything else.
    static std::optional<Decimal> parse(const QString &text);

    std::int64_t units() const { return m_units; }
    int scale() const { return m_scale; }

    Decimal rescaled(int scale) const; // rounds half away from zero; DbError when it does not fit
    double toDouble() const;
    QString toString() const; // "-0.285": dot, all digits of the scale

    friend bool operator==(const Decimal &a, const Decimal &b);
    friend bool operator<(const Decimal &a, const Decimal &b);
    // Both throw DbError (ValueDoesNotFit) when the result does not fit 64 bits.
    friend Decimal operator+(const Decimal &a, const Decimal &b);
    friend Decimal operator-(const Decimal &a, const Decimal &b);

private:
    std::int64_t m_units = 0;
    int m_scale = 0;
};

// unit price × quantity, exact while it fits 18 digits (digits beyond the finer
// operand's scale are dropped, rounded, only when it would not fit otherwise);
// DbError (ValueDoesNotFit) beyond that.
Decimal multiply(const Decimal &unitPrice, const Decimal &quantity);
// dividend ÷ divisor rounded half away from zero to `scale` decimals; DbError on a zero
// divisor and (ValueDoesNotFit) on a result beyond 64 bits.
Decimal divide(const Decimal &dividend, const Decimal &divisor, int scale);

// Money kept in FLOAT columns (the schema's, which stored databases and other terminals
// rely on): below 2^17 a float still tells every cent apart, from there on it does not.
// Amounts typed by an operator for such a column must stay below this.
inline constexpr Decimal kFloatMoneyLimit{13107200, 2}; // R$ 131.072,00, excluded
// True when `v` can be stored in a FLOAT money column and read back to the cent.
bool fitsFloatMoney(const Decimal &v);

} // namespace db

Q_DECLARE_METATYPE(db::Decimal)
