#pragma once

#include "platform/db/Decimal.h"

#include <QLocale>
#include <QString>

namespace ui {

// An amount typed or pasted by the operator, checked as a whole: a number in the
// computer's format ("1.000,50" and "1000,50" in Brazil), thousands separators optional,
// at most two decimals, not negative, and one that a FLOAT money column keeps to the cent
// (db::fitsFloatMoney: at most 131.071,99). "R$" in front is ignored.
// The other decimal mark ("10.50") is taken only where it cannot be a thousands
// separator. On success `value` has scale 2 and `error` is empty; otherwise `error`
// says what is wrong, in words for the operator.
struct ParsedAmount
{
    db::Decimal value;
    QString error;
    bool ok() const { return error.isEmpty(); }
};
ParsedAmount parseAmount(const QString &text, const QLocale &locale = QLocale());

} // namespace ui
