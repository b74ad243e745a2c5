#pragma once

#include <optional>
#include <QString>
#include <QVariant>

// Numbers as the user types and reads them: the regional number format (sign, decimal
// separator, exponent), never thousands separators or currency signs.
namespace NumberText {

// True when the whole text reads as a number in the user's regional format.
bool isNumber(const QString& text);
// The number the text holds, or nothing when it is not a number.
std::optional<double> toNumber(const QString& text);
// A quantity: the number rounded to the nearest whole number, halves to the even neighbour
// (2.5 gives 2, 3.5 gives 4); nothing when it is not a number or does not fit 16 bits.
std::optional<qint16> toQuantity(const QString& text);
// A single-precision value; nothing when it is not a number or too large for one.
std::optional<float> toSingle(const QString& text);

// A stored value as a list shows it: dates in the short date form, numbers in plain decimal
// (single-precision values with at most seven significant digits), empty fields empty.
QString cellText(const QVariant& value);
// A price for an entry box: no thousands separators, at least one digit before the decimal
// separator and two after it (12.5 gives 12.50), or more where two would not give back the same
// single-precision value (12.345 stays 12.345).
QString priceText(double value);

} // namespace NumberText
