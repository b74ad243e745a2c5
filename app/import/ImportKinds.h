#pragma once

#include "NewRecord.h"
#include "RecordRules.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

class Recordset;

// The four kinds of file Import Records takes, told apart by their heading rows, and how one
// row of each becomes a record.
namespace recordimport {

struct ImportKind
{
    RecordRules::Kind kind;
    QString name; // as the preview and the closing box say it: "traps", "fur sales" …
    corvane::RecordTable table;
};

// Traps, catches, fur sales, addresses.
const QList<ImportKind>& kinds();

// How the columns of one file map onto a kind's entries.
struct FileLayout
{
    int kind = -1;            // into kinds(); -1 when the headings do not tell it
    QList<int> fieldOfColumn; // per column: into RecordRules::fields(), -1 for a column passed over
    QStringList headings;     // as the file has them
    QStringList problems;     // unknown and repeated headings
    QDate today;              // asked once: the system's clock is slow to read for every date
};

// Tells the kind from the heading row: the headings Export Records writes and the stored column
// names, without regard to letter case or surrounding blanks. Control-number columns are known
// and passed over.
FileLayout recognise(const QStringList& headings);
// The line for a file whose kind cannot be told: which headings each kind needs.
QString expectedHeadings();

// One problem of a row: the column's heading and why.
struct CellProblem
{
    QString column;
    QString reason;
};

// The row's values in the order of RecordRules::fields(): texts as stored, dates as QDate (null
// when empty), the quantity as int and the price as float. False with `problems` filled when the
// row breaks a check of its record window.
bool readRow(const FileLayout& layout, const QStringList& cells, QVariantList& values, QList<CellProblem>& problems);

// The values as the component's add takes them.
void toRecord(const ImportKind& kind, const QVariantList& values, corvane::NewRecord& record);

// A text that is equal for two records exactly when every imported field is equal: for the
// values of readRow and for a stored row of the record set (at its current position).
QString sameKey(RecordRules::Kind kind, const QVariantList& values);
QString storedKey(RecordRules::Kind kind, const Recordset& records);

} // namespace recordimport
