/*
 * Turns an imported table into records of one of four kinds. recognise matches the heading row
 * against per-kind heading tables built once from the field rules and the export columns, picks
 * the kind and maps each column to a field. readRow then checks and converts each row's cells by
 * the field's test, toRecord lays the values out as a new record, and sameKey and storedKey build
 * comparable keys for an imported row and a stored one. The list from kinds() is indexed in step
 * with headingTables and the export tables.
 */
#include "ImportKinds.h"

#include "modGlobal.h"
#include "NumberText.h"
#include "RecordExport.h"
#include "Recordset.h"

#include <QDate>
#include <QHash>
#include <QLocale>

#include <cmath>

namespace recordimport {

namespace {

using RecordRules::Field;
using RecordRules::Test;

QString folded(const QString& heading)
{
    QString text = heading;
    text.remove(QChar(0xFEFF));
    return text.trimmed().toCaseFolded();
}

// Columns every kind knows but does not import: control numbers, row numbers, the computed full
// name and the address list's own dates.
bool passedOver(RecordRules::Kind kind, const QString& column)
{
    static const QStringList always{QStringLiteral("ID")};
    static const QStringList addresses{QStringLiteral("FullName"), QStringLiteral("AddDate"),
                                       QStringLiteral("ModDate")};
    return always.contains(column, Qt::CaseInsensitive) ||
           (kind == RecordRules::Kind::Addresses && addresses.contains(column, Qt::CaseInsensitive));
}

// Per kind, folded heading → field index (-1: known, passed over).
const QList<QHash<QString, int>>& headingTables()
{
    static const QList<QHash<QString, int>> tables = [] {
        QList<QHash<QString, int>> result;
        const QList<stats::ExportTable> exported = stats::exportTables();
        // Export tables are taken by the same position k; a kind with no export table at that
        // position gets an empty column list.
        for (int k = 0; k < kinds().size(); ++k) {
            const RecordRules::Kind kind = kinds().at(k).kind;
            const QList<Field>& fields = RecordRules::fields(kind);
            QHash<QString, int> table;
            auto fieldIndex = [&](const QString& column) {
                for (int f = 0; f < fields.size(); ++f)
                    if (fields.at(f).column.compare(column, Qt::CaseInsensitive) == 0)
                        return f;
                return -1;
            };
            // Insertion order settles clashes: field columns first, then export headings override
            // them, then passed-over columns are set to -1 last. An export column whose field is
            // not one of the kind's fields maps to -1, known but not imported.
            for (int f = 0; f < fields.size(); ++f)
                table.insert(folded(fields.at(f).column), f);
            for (const stats::ExportColumn& column : exported.value(k).columns) {
                const int f = fieldIndex(column.field);
                table.insert(folded(column.heading), f);
                table.insert(folded(column.field), f); // the control-number column's own name
            }
            for (const QString& column : {QStringLiteral("ID"), QStringLiteral("FullName"), QStringLiteral("AddDate"),
                                          QStringLiteral("ModDate")})
                if (passedOver(kind, column))
                    table.insert(folded(column), -1);
            result.append(table);
        }
        return result;
    }();
    return tables;
}

bool isGuarded(const QString& text)
{
    // Only an apostrophe followed by one of these characters counts: "'=A1" reads as =A1, while
    // "'abc" keeps its apostrophe.
    if (text.size() < 2 || text.at(0) != QLatin1Char('\''))
        return false;
    const QChar second = text.at(1);
    return second == QLatin1Char('=') || second == QLatin1Char('+') || second == QLatin1Char('-') ||
           second == QLatin1Char('@') || second == QLatin1Char('\t') || second == QLatin1Char('\r');
}

// A number as exported (a point, no separators) or in the user's regional format.
std::optional<double> number(const QString& text)
{
    QLocale c = QLocale::c();
    // The C locale with group separators rejected reads the exported form, so "1234.5" is read the
    // same under any regional setting while "1,234" falls through to the regional reading.
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = c.toDouble(text, &ok);
    if (ok && std::isfinite(value))
        return value;
    return NumberText::toNumber(text);
}

QDate date(const QString& text, const QDate& today)
{
    QDate day = QDate::fromString(text.left(10), Qt::ISODate);
    // An ISO date counts only when it is the whole text or is followed by a space or T, so a time
    // may follow it.
    if (day.isValid() && (text.size() == 10 || text.at(10) == QLatin1Char(' ') || text.at(10) == QLatin1Char('T')))
        return day;
    const QLocale locale = QLocale::system();
    const QString shortFormat = locale.dateFormat(QLocale::ShortFormat);
    if (!shortFormat.contains(QLatin1String("yyyy"))) {
        // A two-digit year is read as 19yy: taken as this century's unless that is still to come.
        day = locale.toDate(text, shortFormat);
        if (day.isValid() && day.addYears(100) <= today)
            day = day.addYears(100);
        if (day.isValid())
            return day;
    }
    return locale.toDate(text, RecordRules::dateFormat());
}

QString checkText(const Field& field, const QString& cell, QVariant& value)
{
    // The guard test runs on the untrimmed cell, so only an apostrophe in the very first place
    // counts; NUL is rejected before trimming.
    QString text = isGuarded(cell) ? cell.mid(1) : cell;
    if (text.contains(QChar(0)))
        return QStringLiteral("holds a NUL character");
    text = modGlobal::TrimBlanks(text);
    if (field.required && text.isEmpty())
        return QStringLiteral("is empty");
    // Length is counted in UTF-16 units of the trimmed text.
    if (field.length > 0 && text.size() > field.length)
        return QStringLiteral("is longer than %1 characters").arg(field.length);
    value = text;
    return QString();
}

QString checkQuantity(const Field& field, const QString& text, QVariant& value)
{
    // The bounds come from the field's length, so each quantity field has its own range. Example:
    // "2.5" rounds to 2 and "3.5" to 4 before the range test.
    const int low = RecordRules::smallestQuantity(field.length);
    const int high = RecordRules::largestQuantity(field.length);
    const std::optional<double> read = number(text);
    const double rounded = read ? std::nearbyint(*read) : 0; // halves to the even neighbour
    if (!read || rounded < low || rounded > high)
        return QStringLiteral("is not a whole number from %1 to %2").arg(low).arg(high);
    value = int(rounded);
    return QString();
}

QString checkPrice(const Field& field, const QString& text, QVariant& value)
{
    const double high = RecordRules::largestQuantity(field.length);
    const double low = RecordRules::smallestQuantity(field.length);
    const std::optional<double> read = number(text);
    // A price is range-tested unrounded as a double and only then narrowed to float.
    if (!read || *read < low || *read > high)
        return QStringLiteral("is not a price from %1 to %2").arg(low).arg(high);
    value = float(*read);
    return QString();
}

QString checkDate(const QString& text, const QDate& today, QVariant& value)
{
    const QDate day = date(text, today);
    if (!day.isValid())
        return QStringLiteral("is not a date");
    // today is fixed when the headings are recognised, so a long import keeps one today
    // throughout.
    if (day > today)
        return QStringLiteral("is later than today");
    value = day;
    return QString();
}

// The day as the date pickers give it, a local date-time at midnight. Making one asks the system
// for the zone's offset, which is slow; the days of a file repeat, so each is made once.
QDateTime startOfDay(const QDate& day)
{
    static QHash<QDate, QDateTime> made;
    const auto known = made.constFind(day);
    if (known != made.constEnd())
        return *known;
    // The cache is emptied wholesale once it passes 4096 days, which bounds its size.
    if (made.size() > 4096)
        made.clear();
    return *made.insert(day, QDateTime(day, QTime(0, 0)));
}

QString keyPart(const QVariant& value)
{
    switch (value.typeId()) {
    // Dates and date-times both reduce to the ISO day, so a stored midnight date-time matches an
    // imported date.
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime:
        return value.toDateTime().date().toString(Qt::ISODate);
    case QMetaType::Float:
    case QMetaType::Double:
        // Float and double both go through float and nine significant digits, so 1.1 held as a
        // double and as a float give the same text.
        return QString::number(double(value.toFloat()), 'g', 9);
    default:
        return value.toString();
    }
}

} // namespace

const QList<ImportKind>& kinds()
{
    // The order here is the index used by headingTables and the export tables.
    static const QList<ImportKind> list{
        {RecordRules::Kind::Traps, QStringLiteral("traps"), corvane::RecordTable::Traps},
        {RecordRules::Kind::Catches, QStringLiteral("catches"), corvane::RecordTable::Catches},
        {RecordRules::Kind::FurSales, QStringLiteral("fur sales"), corvane::RecordTable::Pelts},
        {RecordRules::Kind::Addresses, QStringLiteral("addresses"), corvane::RecordTable::Addresses},
    };
    return list;
}

FileLayout recognise(const QStringList& headings)
{
    FileLayout layout;
    layout.headings = headings;
    layout.today = QDate::currentDate();
    // The kind whose required entries all have a column; of several, the one that knows the most
    // headings, and none when that is a tie.
    int best = -1;
    int bestKnown = -1;
    bool tie = false;
    for (int k = 0; k < kinds().size(); ++k) {
        const QHash<QString, int>& table = headingTables().at(k);
        const QList<Field>& fields = RecordRules::fields(kinds().at(k).kind);
        QList<bool> present(fields.size(), false);
        int known = 0;
        for (const QString& heading : headings) {
            const auto found = table.constFind(folded(heading));
            if (found == table.constEnd())
                continue;
            ++known;
            if (*found >= 0)
                present[*found] = true;
        }
        bool complete = true;
        for (int f = 0; f < fields.size(); ++f)
            complete = complete && (present.at(f) || !fields.at(f).required);
        // A kind missing a column for any required field is not considered at all.
        if (!complete)
            continue;
        // A tie is cleared only by a later kind that knows more headings; if two complete kinds
        // each know three and none knows more, no kind is chosen.
        if (known > bestKnown) {
            best = k;
            bestKnown = known;
            tie = false;
        } else if (known == bestKnown) {
            tie = true;
        }
    }
    // With no kind or a tie, the layout holds only the headings and today, and its kind is left as
    // constructed.
    if (best < 0 || tie)
        return layout;
    layout.kind = best;
    const QHash<QString, int>& table = headingTables().at(best);
    QList<int> seen;
    for (const QString& heading : headings) {
        const auto found = table.constFind(folded(heading));
        int field = -1;
        // Each heading gives one entry in fieldOfColumn, in column order: the field, or -1 for an
        // unknown, passed-over or repeated column; passed-over columns may repeat without a
        // problem.
        if (found == table.constEnd())
            layout.problems.append(QStringLiteral("the column \"%1\" is not one of the %2 columns")
                                       .arg(heading.trimmed(), kinds().at(best).name));
        else if (*found >= 0 && seen.contains(*found))
            layout.problems.append(QStringLiteral("the column \"%1\" is there twice").arg(heading.trimmed()));
        else
            field = *found;
        if (field >= 0)
            seen.append(field);
        layout.fieldOfColumn.append(field);
    }
    return layout;
}

QString expectedHeadings()
{
    const QList<stats::ExportTable> exported = stats::exportTables();
    QStringList lines;
    for (int k = 0; k < kinds().size(); ++k) {
        QStringList needed;
        for (const Field& field : RecordRules::fields(kinds().at(k).kind)) {
            if (!field.required)
                continue;
            QString heading = field.column;
            // Where an export column names the field, its heading is shown instead of the column
            // name; the last such column wins.
            for (const stats::ExportColumn& column : exported.value(k).columns)
                if (column.field == field.column)
                    heading = column.heading;
            needed.append(heading);
        }
        lines.append(kinds().at(k).name + QStringLiteral(": ") + needed.join(QStringLiteral(", ")));
    }
    return QStringLiteral("the kind of records cannot be told from the headings; expected at least the "
                          "columns of one kind (%1)")
        .arg(lines.join(QStringLiteral("; ")));
}

bool readRow(const FileLayout& layout, const QStringList& cells, QVariantList& values, QList<CellProblem>& problems)
{
    const QList<Field>& fields = RecordRules::fields(kinds().at(layout.kind).kind);
    // problems may already hold earlier rows' entries, so success is judged by whether this row
    // added any.
    const int before = int(problems.size());
    // A row of the wrong width gives one problem with no column name and leaves values untouched.
    if (cells.size() != layout.headings.size()) {
        problems.append(
            {QString(),
             QStringLiteral("has %1 cells; the heading row has %2").arg(cells.size()).arg(layout.headings.size())});
        return false;
    }
    // Every value starts null; an optional non-text cell that is empty stays null.
    values = QVariantList(fields.size());
    QList<bool> given(fields.size(), false);
    for (int c = 0; c < cells.size(); ++c) {
        const int f = layout.fieldOfColumn.value(c, -1);
        if (f < 0)
            continue;
        given[f] = true;
        const Field& field = fields.at(f);
        const QString text = modGlobal::TrimBlanks(cells.at(c));
        QString reason;
        // Text fields are checked on the raw cell, so checkText can see the guard apostrophe; the
        // other tests get the trimmed text.
        if (field.test == Test::Text)
            reason = checkText(field, cells.at(c), values[f]);
        else if (text.isEmpty())
            reason = field.required ? QStringLiteral("is empty") : QString();
        else if (field.test == Test::Quantity)
            reason = checkQuantity(field, text, values[f]);
        else if (field.test == Test::Price)
            reason = checkPrice(field, text, values[f]);
        else
            reason = checkDate(text, layout.today, values[f]);
        // The message quotes the cell's first 40 characters, with an ellipsis when it is longer,
        // then the reason.
        if (!reason.isEmpty())
            problems.append({layout.headings.at(c).trimmed(),
                             QLatin1Char('"') + cells.at(c).left(40) +
                                 (cells.at(c).size() > 40 ? QStringLiteral("…\" ") : QStringLiteral("\" ")) + reason});
    }
    for (int f = 0; f < fields.size(); ++f) {
        if (given.at(f))
            continue;
        // Text fields with no column become empty strings; other missing fields stay null, which
        // toRecord turns into an invalid date-time or zero.
        if (fields.at(f).test == Test::Text)
            values[f] = QString();
    }
    return problems.size() == before;
}

void toRecord(const ImportKind& kind, const QVariantList& values, corvane::NewRecord& record)
{
    const QList<Field>& fields = RecordRules::fields(kind.kind);
    const bool addresses = kind.kind == RecordRules::Kind::Addresses;
    record.table = kind.table;
    record.prefix = RecordRules::controlPrefix(kind.kind);
    record.strText.clear();
    record.datDate.clear();
    record.intQty = 0;
    record.sngPrice = 0;
    // Except for addresses, the text list starts with an empty slot, so the field texts follow
    // from index 1.
    if (!addresses)
        record.strText.append(QString()); // the control number, filled in by the component
    for (int f = 0; f < fields.size(); ++f) {
        const QVariant& value = values.at(f);
        switch (fields.at(f).test) {
        case Test::Text:
            record.strText.append(value.toString());
            break;
        case Test::Date:
            record.datDate.append(value.isNull() ? QDateTime() : startOfDay(value.toDate()));
            break;
        case Test::Quantity:
            // Quantity is narrowed to qint16 and price to float; a later field with the same test
            // overwrites an earlier one.
            record.intQty = qint16(value.toInt());
            break;
        case Test::Price:
            record.sngPrice = value.toFloat();
            break;
        }
    }
    // The full name is the first two text values joined by one space.
    if (addresses) // the full name as the address list window makes it, then the control number
        record.strText << record.strText.at(0) + QLatin1Char(' ') + record.strText.at(1) << QString();
}

QString sameKey(RecordRules::Kind kind, const QVariantList& values)
{
    QStringList parts;
    const QList<Field>& fields = RecordRules::fields(kind);
    for (int f = 0; f < fields.size(); ++f)
        parts.append(keyPart(values.value(f)));
    // Parts are joined with U+001F, so "a" then "bc" and "ab" then "c" give different keys unless
    // a cell holds that character.
    return parts.join(QChar(0x1F));
}

QString storedKey(RecordRules::Kind kind, const Recordset& records)
{
    QStringList parts;
    for (const Field& field : RecordRules::fields(kind)) {
        const QVariant value = records.Fields(field.column);
        // A stored price is cast to float and a stored quantity taken as int, so both print as
        // keyPart prints the values readRow makes: a stored 3.0 gives "3", like an imported 3.
        if (field.test == Test::Price && !value.isNull())
            parts.append(keyPart(QVariant(value.toFloat())));
        else if (field.test == Test::Quantity && !value.isNull())
            parts.append(QString::number(value.toInt()));
        else
            parts.append(keyPart(value));
    }
    return parts.join(QChar(0x1F));
}

} // namespace recordimport
