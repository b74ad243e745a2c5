#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// Comma-separated text for spreadsheet programs: UTF-8 with a byte-order mark, lines ending in
// CR LF, a cell quoted when it holds a comma, a quote or a line break (quotes doubled).
namespace stats {

enum class CsvKind : quint8 { Text, Number, Date, Price };

// A value as its cell's text: dates as yyyy-MM-dd, prices with a point and two decimals. A text
// that a spreadsheet would take for a formula (starting with =, +, -, @, a tab or a carriage
// return) gets a leading apostrophe.
QString csvText(const QVariant& value, CsvKind kind);
// The cell as written: quoted when it has to be.
QString csvField(const QString& text);
// The whole file: byte-order mark, the headings, then one line per row.
QByteArray csvDocument(const QStringList& headings, const QList<QStringList>& rows);

} // namespace stats
