/*
 * Converts between numbers and text in the user's regional number format. toNumber is the one
 * parser: it rejects empty text and any character other than digits, signs, the decimal separator
 * and exponent marks, lets QLocale read the rest, then drops non-finite results. toQuantity and
 * toSingle round or narrow its value and refuse what does not fit. cellText and priceText go the
 * other way, for lists and entry boxes.
 */
#include "NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <QDateTime>
#include <QLocale>

namespace NumberText {

namespace {

QLocale userLocale()
{
    QLocale locale = QLocale::system();
    // Omitting group separators keeps them out of the output, and rejecting them makes a text such
    // as "1,000" fail to read where the comma groups digits.
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return locale;
}

// Only digits, signs, the decimal separator and an exponent mark may appear: the locale's own
// reader would also take "inf", "nan" and blanks.
bool onlyNumberCharacters(const QString& text, const QLocale& locale)
{
    const QString decimal = locale.decimalPoint();
    const QString exponent = locale.exponential();
    const QString plus = locale.positiveSign();
    const QString minus = locale.negativeSign();
    // i moves past a whole match, so a separator or sign longer than one character is stepped over
    // in one go.
    for (int i = 0; i < text.size();) {
        const QChar c = text.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            ++i;
            continue;
        }
        const QStringView rest = QStringView(text).mid(i);
        bool matched = false;
        for (const QString& allowed : {decimal, exponent, plus, minus, QStringLiteral("+"), QStringLiteral("-"),
                                       QStringLiteral("e"), QStringLiteral("E")}) {
            // An empty string would match at every position without moving i, so it is skipped;
            // ignoring case lets "e" and "E" match either exponent mark.
            if (!allowed.isEmpty() && rest.startsWith(allowed, Qt::CaseInsensitive)) {
                i += int(allowed.size());
                matched = true;
                break;
            }
        }
        if (!matched)
            return false;
    }
    return true;
}

} // namespace

std::optional<double> toNumber(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    const QLocale locale = userLocale();
    if (!onlyNumberCharacters(text, locale))
        return std::nullopt;
    bool ok = false;
    const double value = locale.toDouble(text, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

bool isNumber(const QString& text)
{
    return toNumber(text).has_value();
}

std::optional<qint16> toQuantity(const QString& text)
{
    const auto value = toNumber(text);
    if (!value)
        return std::nullopt;
    // The default rounding mode sends halves to the even neighbour.
    const double whole = std::nearbyint(*value);
    // The range is -32768 to 32767: "32767.4" gives 32767, while "32767.6" rounds to 32768 and is
    // refused.
    if (whole < std::numeric_limits<qint16>::min() || whole > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return qint16(whole);
}

std::optional<float> toSingle(const QString& text)
{
    const auto value = toNumber(text);
    if (!value || std::fabs(*value) > double(std::numeric_limits<float>::max()))
        return std::nullopt;
    return float(*value);
}

QString cellText(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return QString();
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return QLocale::system().toString(value.toDateTime().date(), QLocale::ShortFormat);
    case QMetaType::QDate:
        return QLocale::system().toString(value.toDate(), QLocale::ShortFormat);
    case QMetaType::Double:
    case QMetaType::Float: {
        // Stored as single precision: seven significant digits give back the value as typed.
        const double single = double(float(value.toDouble()));
        const QLocale locale = userLocale();
        // From 1e7 up, seven significant digits would need an exponent, so the value is written
        // whole with no decimals.
        if (std::fabs(single) >= 1e7)
            return locale.toString(single, 'f', 0);
        // The float 0.1 widens to 0.100000001490116..., which seven significant digits show as
        // "0.1".
        QString text = locale.toString(single, 'g', 7);
        if (text.contains(locale.exponential(), Qt::CaseInsensitive)) {
            // Very small values: write them out rather than in exponent form.
            text = locale.toString(single, 'f', 10);
            // The float 0.00001 gives "0.0000100000", which the chops turn into "0.00001"; values
            // below 0.5e-10 end up as "0".
            while (text.endsWith(QLatin1Char('0')))
                text.chop(1);
            if (text.endsWith(locale.decimalPoint()))
                text.chop(locale.decimalPoint().size());
        }
        return text;
    }
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return userLocale().toString(value.toLongLong());
    default:
        // Any other type falls back to QVariant's own text, not the regional format.
        return value.toString();
    }
}

QString priceText(double value)
{
    const QLocale locale = userLocale();
    const float single = float(value);
    // The fewest decimals that give back the same single-precision value, and at least two: a
    // price loaded and stored again unchanged stays the price it was (12.345 is not cut to 12.35).
    char digits[128];
    // Fixed notation with no precision gives the shortest digits that read back as the same float:
    // 12.5f gives "12.5", padded below to "12.50".
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, single, std::chars_format::fixed);
    // to_chars writes "inf" or "nan" without an error, so non-finite values are caught here too
    // and, like a failed conversion, fall back to two regional decimals.
    if (error != std::errc() || !std::isfinite(single))
        return locale.toString(double(single), 'f', 2);
    QString text = QString::fromLatin1(digits, end - digits);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    const qsizetype decimals = point < 0 ? 0 : text.size() - point - 1;
    // A whole value such as 12 has no point: it becomes "12." and then "12.00".
    if (point < 0)
        text += QLatin1Char('.');
    text += QString(qMax<qsizetype>(0, 2 - decimals), QLatin1Char('0'));
    // to_chars always writes '.' and '-', so both are swapped for the regional signs.
    text.replace(QLatin1Char('.'), locale.decimalPoint());
    if (text.startsWith(QLatin1Char('-')))
        text.replace(0, 1, locale.negativeSign());
    return text;
}

} // namespace NumberText
