/*
 * Turns report values into printed text. Numbers become decimal digits (Decimal) taken from their
 * shortest round-trip text. They are then rounded in decimal, half away from zero, split into
 * whole and fraction digits, and given a pattern's prefix, suffix, zero padding and thousands
 * separators. parseNumberPattern reads only the first ;-separated section of a pattern. A pattern
 * it rejects is used as a date pattern for dates and ignored for other values. formatValue falls
 * back to plainText whenever the pattern does not suit the value.
 */
#include "ReportFormat.h"

#include <QDateTime>

#include <charconv>
#include <cmath>
#include <string>

namespace reports {

namespace {

// A finite number as decimal digits: value = 0.digits x 10^point (before the sign).
struct Decimal
{
    bool negative = false;
    std::string digits; // no leading zeros except for zero itself
    // Examples: 19.995 has digits "19995" and point 2; 0.05 has digits "5" and point -1, that is
    // 0.5 x 10^-1.
    int point = 0;      // how many of the digits stand before the decimal point
};

// Numbers read from a single-precision column come as the exact double of the float; their
// shortest float text ("19.995") is what the user typed, so round from that.
bool isSingle(double v)
{
    // The bound keeps values outside the float range from being cast to float; a double that
    // survives the trip through float unchanged is taken as a float value.
    return std::fabs(v) <= 3.4e38 && double(float(v)) == v;
}

Decimal toDecimal(double v)
{
    char buf[64];
    // Scientific form puts one digit before the point, e.g. "1.9995e+01". Dropping the point
    // leaves the significant digits, and point = exponent + 1 = 2. Zero gives "0e+00", so digits
    // "0" and point 1.
    std::to_chars_result r = isSingle(v) ? std::to_chars(buf, buf + sizeof buf, float(v), std::chars_format::scientific)
                                         : std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    std::string s(buf, r.ptr);
    Decimal d;
    if (!s.empty() && s.front() == '-') {
        d.negative = true;
        s.erase(0, 1);
    }
    const size_t e = s.find('e');
    const int exponent = std::stoi(s.substr(e + 1));
    for (size_t i = 0; i < e; ++i)
        if (s[i] != '.')
            d.digits.push_back(s[i]);
    d.point = exponent + 1;
    return d;
}

// Rounds half away from zero so that `keep` digits remain (keep may be 0 or negative).
void roundDigits(Decimal& d, int keep)
{
    // A negative keep means the value lies below a tenth of the last kept place, so it rounds to
    // zero: 0.001 with no decimals has point -2 and keep -2.
    if (keep < 0) {
        d.digits = "0";
        d.point = 1;
        return;
    }
    if (int(d.digits.size()) <= keep)
        return;
    // Only the first dropped digit decides; rounding is half away from zero because the sign is
    // held apart.
    const bool up = d.digits[size_t(keep)] >= '5';
    d.digits.resize(size_t(keep));
    if (up) {
        // Carry runs through trailing nines: "1999" with a dropped 5 becomes "2000". If every kept
        // digit was 9 ("999" becomes "000"), a leading 1 is added and point grows by one, giving
        // 1000.
        int i = keep - 1;
        for (; i >= 0; --i) {
            if (d.digits[size_t(i)] == '9') {
                d.digits[size_t(i)] = '0';
            } else {
                ++d.digits[size_t(i)];
                break;
            }
        }
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.point;
        }
    }
    // keep 0 with a dropped digit below 5 (0.4 with no decimals) leaves no digits, which means
    // zero.
    if (d.digits.empty()) {
        d.digits = "0";
        d.point = 1;
    }
}

bool isZero(const Decimal& d)
{
    return d.digits.find_first_not_of('0') == std::string::npos;
}

// Splits into whole and fraction digits, the fraction exactly `decimals` long.
void split(const Decimal& d, int decimals, std::string& whole, std::string& fraction)
{
    whole.clear();
    fraction.clear();
    // Whole positions past the stored digits are zeros (digits "12", point 4 gives 1200). Fraction
    // positions before the first stored digit are zeros too, so 0.05 with 3 decimals gives
    // fraction "050".
    for (int i = 0; i < d.point; ++i)
        whole.push_back(i < int(d.digits.size()) ? d.digits[size_t(i)] : '0');
    for (int i = 0; i < decimals; ++i) {
        const int at = d.point + i;
        fraction.push_back(at >= 0 && at < int(d.digits.size()) ? d.digits[size_t(at)] : '0');
    }
    // Leading zeros are stripped, so a value below 1 has an empty whole part; the callers pad it.
    const size_t firstNonZero = whole.find_first_not_of('0');
    whole = firstNonZero == std::string::npos ? std::string() : whole.substr(firstNonZero);
}

struct NumberPattern
{
    QString prefix;
    QString suffix;
    int minWhole = 0;    // zeros before the decimal point
    int minDecimals = 0; // zeros after it
    int maxDecimals = 0; // zeros and #s after it
    bool grouping = false;
    bool valid = false;
};

// Reads the first section of a number pattern; a pattern with date or other letters is no
// number pattern.
NumberPattern parseNumberPattern(const QString& pattern)
{
    NumberPattern p;
    bool inNumber = false;
    bool afterNumber = false;
    bool afterPoint = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        QString literal;
        // A quoted run is one literal; an unclosed quote runs to the end of the pattern.
        if (c == QLatin1Char('"')) {
            const qsizetype end = pattern.indexOf(QLatin1Char('"'), i + 1);
            literal = pattern.mid(i + 1, (end < 0 ? pattern.size() : end) - i - 1);
            i = end < 0 ? pattern.size() : end;
        } else if (c == QLatin1Char('\\') && i + 1 < pattern.size()) {
            literal = pattern.at(++i);
        } else if (c == QLatin1Char(';')) {
            // Only the first section counts; any later sections are ignored.
            break;
        } else if (!afterNumber &&
                   (c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char(',') || c == QLatin1Char('.'))) {
            inNumber = true;
            if (c == QLatin1Char('.')) {
                afterPoint = true;
            } else if (c == QLatin1Char(',')) {
                if (!afterPoint)
                    p.grouping = true;
            } else if (afterPoint) {
                ++p.maxDecimals;
                if (c == QLatin1Char('0'))
                    p.minDecimals = p.maxDecimals;
            } else if (c == QLatin1Char('0')) {
                ++p.minWhole;
            }
            continue;
        } else if (c.isLetter()) {
            return {};
        } else {
            literal = c;
        }
        // The first literal after any placeholder ends the number; everything after it, digits
        // included, goes to the suffix.
        if (inNumber)
            afterNumber = true;
        (afterNumber ? p.suffix : p.prefix) += literal;
    }
    // A pattern made only of literals has no placeholder and is not a number pattern.
    p.valid = inNumber;
    return p;
}

QString formatNumber(double v, const NumberPattern& p)
{
    Decimal d = toDecimal(v);
    // keep counts significant digits up to maxDecimals places past the point. 19.995 with "0.00"
    // keeps 2 + 2 = 4 digits and rounds "19995" to "2000", which prints as 20.00.
    roundDigits(d, d.point + p.maxDecimals);
    std::string whole, fraction;
    split(d, p.maxDecimals, whole, fraction);
    // # places drop trailing zeros and 0 places keep them: 1.5 prints as 1.5 with "0.0#" and as
    // 1.50 with "0.00".
    while (int(fraction.size()) > p.minDecimals && fraction.back() == '0')
        fraction.pop_back();
    while (int(whole.size()) < p.minWhole)
        whole.insert(whole.begin(), '0');

    QString text;
    if (p.grouping) {
        for (size_t i = 0; i < whole.size(); ++i) {
            // A comma goes before each digit that has a multiple of three digits from it to the
            // end: "1234567" becomes 1,234,567.
            if (i > 0 && (whole.size() - i) % 3 == 0)
                text += QLatin1Char(',');
            text += QLatin1Char(whole[i]);
        }
    } else {
        text = QString::fromLatin1(whole.data(), qsizetype(whole.size()));
    }
    if (!fraction.empty())
        text += QLatin1Char('.') + QString::fromLatin1(fraction.data(), qsizetype(fraction.size()));
    // A value that rounds to all zeros prints with no sign: -0.001 with "0.00" gives 0.00.
    const bool negative = d.negative && !(isZero(d) || (whole.find_first_not_of('0') == std::string::npos &&
                                                        fraction.find_first_not_of('0') == std::string::npos));
    // The sign goes before the prefix, so -5 with a "$" prefix prints as -$5.00.
    return (negative ? QStringLiteral("-") : QString()) + p.prefix + text + p.suffix;
}

bool isDateValue(const QVariant& value)
{
    const int type = value.typeId();
    return type == QMetaType::QDateTime || type == QMetaType::QDate;
}

QDate dateOf(const QVariant& value)
{
    return value.typeId() == QMetaType::QDate ? value.toDate() : value.toDateTime().date();
}

bool isNumberValue(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// Meant only after isNumberValue, where every type other than Double and Float is an integer type.
bool isWholeType(const QVariant& value)
{
    const int type = value.typeId();
    return type != QMetaType::Double && type != QMetaType::Float;
}

// Plain decimal with at most 7 significant digits, trailing zeros dropped.
QString plainNumber(double v, const QLocale& locale)
{
    // Infinities and NaN have no decimal digits and print through QString::number.
    if (!std::isfinite(v))
        return QString::number(v);
    Decimal d = toDecimal(v);
    // Examples: 1/3 keeps "3333333" with point 0, so all seven digits are fraction and it prints
    // as 0.3333333. 1234567.89 rounds to "1234568" and prints with no fraction.
    roundDigits(d, 7);
    std::string whole, fraction;
    split(d, std::max(0, int(d.digits.size()) - d.point), whole, fraction);
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    if (whole.empty())
        whole = "0";
    QString text = QString::fromLatin1(whole.data(), qsizetype(whole.size()));
    if (!fraction.empty())
        text += locale.decimalPoint() + QString::fromLatin1(fraction.data(), qsizetype(fraction.size()));
    if (d.negative && !isZero(d))
        text.prepend(locale.negativeSign());
    return text;
}

} // namespace

QString plainText(const QVariant& value, const QLocale& locale)
{
    if (value.isNull() || !value.isValid())
        return QString();
    if (isDateValue(value)) {
        // A date-time at exactly midnight prints as a date alone.
        if (value.typeId() == QMetaType::QDateTime && value.toDateTime().time() != QTime(0, 0)) {
            const QDateTime dt = value.toDateTime();
            return locale.toString(dt.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
                   locale.toString(dt.time(), QLocale::ShortFormat);
        }
        return locale.toString(dateOf(value), QLocale::ShortFormat);
    }
    if (isNumberValue(value)) {
        // Integers print in full through QVariant::toString, with no rounding and no locale
        // grouping.
        if (isWholeType(value))
            return value.toString();
        return plainNumber(value.toDouble(), locale);
    }
    return value.toString();
}

QString formatValue(const QVariant& value, const QString& pattern, const QLocale& locale)
{
    if (value.isNull() || !value.isValid())
        return QString();
    if (pattern.isEmpty())
        return plainText(value, locale);

    if (isDateValue(value)) {
        // A number pattern on a date is ignored; any other pattern goes to Qt's date and date-time
        // formatting.
        if (parseNumberPattern(pattern).valid)
            return plainText(value, locale);
        return value.typeId() == QMetaType::QDate ? value.toDate().toString(pattern)
                                                  : value.toDateTime().toString(pattern);
    }

    const NumberPattern number = parseNumberPattern(pattern);
    if (!number.valid)
        return plainText(value, locale);
    if (isNumberValue(value)) {
        // Integer types are read as long long and then as double, so they round like any other
        // number.
        const double v = isWholeType(value) ? double(value.toLongLong()) : value.toDouble();
        if (!std::isfinite(v))
            return plainText(value, locale);
        return formatNumber(v, number);
    }
    // Text that reads as a number is formatted as one; anything else prints as it is.
    bool ok = false;
    const double v = value.toString().trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? formatNumber(v, number) : value.toString();
}

} // namespace reports
