#pragma once

#include <QLocale>
#include <QString>
#include <QVariant>

// How report values become printed text.
namespace reports {

// Formats `value` with a format pattern:
//  - number patterns: literals in quotation marks (or after a backslash) and the digit
//    placeholders 0 and #, with "," for thousands separators and "." for the decimal point:
//    ""$"#,##0.00" prints 1234.5 as $1,234.50 and -5 as -$5.00; "0" prints a whole number;
//  - date patterns: d, dd, M, MM, yyyy ... ("M/d/yyyy" prints 7 March 2013 as 3/7/2013).
// Rounding is decimal, half away from zero, from the shortest text that gives back the stored
// value (a single-precision 19.995 prints as $20.00). With an empty pattern the value prints in
// its plain form: text as it is, numbers in plain decimal (at most 7 significant digits for
// fractions), dates in the short date form of `locale`. An empty value prints nothing.
QString formatValue(const QVariant& value, const QString& pattern, const QLocale& locale = QLocale::system());

// The plain form of a value (formatValue with no pattern).
QString plainText(const QVariant& value, const QLocale& locale = QLocale::system());

} // namespace reports
