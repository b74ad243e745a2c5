/*
 * Turns database values into spreadsheet-ready CSV text. csvText formats one value by its CsvKind
 * and marks text that a spreadsheet would read as a formula. csvField quotes a cell when it holds
 * a separator, a quote or a line break. csvDocument joins the headings and the rows through
 * csvField. Callers run csvText on each value first and then hand the strings to csvDocument. No
 * state is shared between calls.
 */
#include "CsvWriter.h"

#include <QDateTime>

namespace stats {

namespace {

// yyyy-MM-dd without the general date formatter, which costs more than the rest of a row.
QString isoDate(const QDate& date)
{
    // Only years 1 to 9999 fit the fixed ten-character buffer as four digits, so other dates, and
    // invalid ones, go to Qt's own formatter.
    if (!date.isValid() || date.year() < 1 || date.year() > 9999)
        return date.toString(Qt::ISODate);
    char text[10];
    const int parts[] = {date.year(), date.month(), date.day()};
    const int widths[] = {4, 2, 2};
    int at = 0;
    for (int p = 0; p < 3; ++p) {
        if (p > 0)
            text[at++] = '-';
        // Digits are filled from the right and the value keeps being divided after it reaches
        // nought, which pads with zeros: month 3 gives "03", and 7 March 2025 gives "2025-03-07".
        for (int d = widths[p] - 1, v = parts[p]; d >= 0; --d, v /= 10)
            text[at + d] = char('0' + v % 10);
        at += widths[p];
    }
    return QString::fromLatin1(text, 10);
}

} // namespace

QString csvText(const QVariant& value, CsvKind kind)
{
    // A null or invalid value becomes an empty cell, whatever its kind.
    if (value.isNull() || !value.isValid())
        return QString();
    switch (kind) {
    case CsvKind::Date:
        if (value.typeId() == QMetaType::QDateTime)
            return isoDate(value.toDateTime().date());
        if (value.typeId() == QMetaType::QDate)
            return isoDate(value.toDate());
        break; // a stored text that is not a date is written as text
    case CsvKind::Price: {
        bool ok = false;
        // A value that converts, such as 12.5, becomes "12.50". One that does not falls through to
        // the text handling below.
        const double price = value.toDouble(&ok);
        if (ok)
            return QString::number(price, 'f', 2);
        break;
    }
    case CsvKind::Number:
        // Strings are excluded, so a stored text such as "007" reaches the text path below and
        // keeps its leading zeros.
        if (value.canConvert<qlonglong>() && value.typeId() != QMetaType::QString)
            return QString::number(value.toLongLong());
        break;
    case CsvKind::Text:
        break;
    }
    QString text = value.toString();
    if (!text.isEmpty()) {
        const QChar first = text.at(0);
        // Negative numbers and prices have already returned above, so only text reaches this
        // guard. For example, "-5 traps" becomes "'-5 traps".
        if (first == QLatin1Char('=') || first == QLatin1Char('+') || first == QLatin1Char('-') ||
            first == QLatin1Char('@') || first == QLatin1Char('\t') || first == QLatin1Char('\r'))
            text.prepend(QLatin1Char('\''));
    }
    return text;
}

QString csvField(const QString& text)
{
    bool quote = false;
    for (QChar c : text) {
        // Tab and semicolon too: a spreadsheet opening the file by a double click splits on them as well.
        if (c == QLatin1Char(',') || c == QLatin1Char('"') || c == QLatin1Char('\n') || c == QLatin1Char('\r') ||
            c == QLatin1Char('\t') || c == QLatin1Char(';')) {
            quote = true;
            break;
        }
    }
    if (!quote)
        return text;
    QString quoted = text;
    // A quote inside the cell is doubled: a"b is written as "a""b".
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QByteArray csvDocument(const QStringList& headings, const QList<QStringList>& rows)
{
    QString text;
    auto line = [&text](const QStringList& cells) {
        for (int i = 0; i < cells.size(); ++i) {
            if (i > 0)
                text += QLatin1Char(',');
            text += csvField(cells.at(i));
        }
        text += QStringLiteral("\r\n");
    };
    line(headings);
    for (const QStringList& row : rows)
        line(row);
    // The byte-order mark is prepended so that spreadsheet programs read the file as UTF-8.
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

} // namespace stats
