/*
 * Builds the per-kind entry tables and the small derived limits that the record windows and the
 * record import share. fields() keeps one static list per kind, built on the first call from three
 * helpers that set a column's test, box length and whether a save requires it. controlPrefix()
 * maps the same kinds to control-number prefixes. The quantity bounds come from a box's character
 * count, and dateFormat() widens the locale's short date form to a four-digit year.
 */
#include "RecordRules.h"

#include <QLocale>

namespace RecordRules {

namespace {

// A free-text column: with the default length of 0 the box takes any length, and the column is
// optional unless required is passed.
Field text(const char* column, int length = 0, bool required = false)
{
    return {QString::fromLatin1(column), Test::Text, length, required};
}
// A pick-list column: text of any length that a save refuses when it is empty.
Field chosen(const char* column)
{
    return {QString::fromLatin1(column), Test::Text, 0, true};
}
// A date column, never marked required and with no length limit.
Field date(const char* column)
{
    return {QString::fromLatin1(column), Test::Date, 0, false};
}

// Ten raised to digits by repeated multiplication; zero or negative digits give 1. The box lengths
// used here (3 and 4) stay far inside int's range.
int power10(int digits)
{
    int value = 1;
    for (int i = 0; i < digits; ++i)
        value *= 10;
    return value;
}

} // namespace

// Function-local statics: each list is built once, on the first call, and returned by reference,
// so a caller may keep the reference.
const QList<Field>& fields(Kind kind)
{
    static const QList<Field> traps{
        chosen("TrapType"),  chosen("TrapBrand"),
        chosen("TrapSize"),  text("Treatment", kTextLength),
        date("TreatedDate"), {QStringLiteral("Qty"), Test::Quantity, kTrapQtyLength, true},
        text("Notes"),
    };
    static const QList<Field> catches{
        chosen("TrapType"),           chosen("TrapBrand"), chosen("TrapSize"),        text("Location", kTextLength),
        text("SetType", kTextLength), date("DateSet"),     text("Bait", kTextLength), chosen("Animal"),
        date("DatePulled"),           text("Notes"),
    };
    static const QList<Field> sales{
        chosen("Animal"),
        chosen("Grade"),
        text("Buyer", kTextLength, true),
        {QStringLiteral("Qty"), Test::Quantity, kPeltQtyLength, true},
        {QStringLiteral("Price"), Test::Price, kPriceLength, true},
        date("DateSold"),
        text("Notes"),
    };
    static const QList<Field> addresses{
        text("FName", kAddressLengths[0], true), text("LName", kAddressLengths[1], true),
        text("Address", kAddressLengths[2]),     text("City", kAddressLengths[3], true),
        text("State", kAddressLengths[4], true), text("Zip", kAddressLengths[5]),
        text("HPhone", kAddressLengths[6]),      text("WPhone", kAddressLengths[7]),
        text("CPhone", kAddressLengths[8]),      text("Email", kAddressLengths[9]),
    };
    // Addresses breaks out of the switch so that the return after it also covers any value outside
    // the enum.
    switch (kind) {
    case Kind::Traps:
        return traps;
    case Kind::Catches:
        return catches;
    case Kind::FurSales:
        return sales;
    case Kind::Addresses:
        break;
    }
    return addresses;
}

QString controlPrefix(Kind kind)
{
    switch (kind) {
    case Kind::Traps:
        return QStringLiteral("BN-");
    case Kind::Catches:
        return QStringLiteral("C-");
    case Kind::FurSales:
        return QStringLiteral("P-");
    case Kind::Addresses:
        break;
    }
    return QStringLiteral("A-");
}

// All nines across length digits; a length of 4 gives 10^4 - 1 = 9999.
int largestQuantity(int length)
{
    return power10(length) - 1;
}

// One character is kept for the minus sign, so a length of 4 gives -(10^3 - 1) = -999; a length of
// 1 or less leaves no room for a sign and gives 0.
int smallestQuantity(int length)
{
    return length > 1 ? -(power10(length - 1) - 1) : 0;
}

QString dateFormat()
{
    // A short form with a two-digit year, such as d/M/yy, becomes d/M/yyyy; a form that already
    // holds yyyy is left as it is so it does not turn into yyyyyy.
    QString format = QLocale::system().dateFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return format;
}

} // namespace RecordRules
