#pragma once

#include "CsvReader.h"

#include <functional>
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

class QWidget;

// Import Records: reading CSV files into a preview (what each file holds, every problem, the
// records already stored) and adding them all, or nothing, in one transaction.
namespace recordimport {

// Told how far the work has come (`done` of `total`, in bytes read or records added); false
// to stop. Runs on the window's thread, so it may let the event loop run.
using Progress = std::function<bool(qint64 done, qint64 total)>;

struct FileScan
{
    QString path;
    int kind = -1; // into kinds(); -1 when the file cannot be imported
    CsvReader::Encoding encoding = CsvReader::Encoding::Utf8;
    qint64 records = 0;      // rows without problems, duplicates included
    QSet<qint64> duplicates; // lines of rows equal to a stored record
    qint64 size = 0;         // and the time it was last changed, to notice a change before adding
    QDateTime modified;
    QString note; // said beside the file in the preview
};

struct Problem
{
    QString file; // the file's name
    qint64 line = 0;
    QString column;
    QString reason;
};

struct ImportScan
{
    QList<FileScan> files;
    QList<Problem> problems; // the first kListedProblems
    qint64 problemCount = 0;
    bool cancelled = false;

    static constexpr int kListedProblems = 1000;
    bool clean() const { return problemCount == 0 && !cancelled; }
    qint64 duplicateCount() const;
    // The records that would be added: every row without a problem, less the duplicates unless
    // they are wanted too.
    qint64 toAdd(bool withDuplicates) const;
};

// Reads every file once (twice when it turns out not to be UTF-8) and checks each row as its
// record window checks an entry; nothing is written.
ImportScan scanFiles(const QStringList& paths, const Progress& progress = {});

struct ImportResult
{
    enum class Outcome { Added, Cancelled, Failed };
    Outcome outcome = Outcome::Failed;
    QString error;
    qint64 added[4] = {}; // per kind
    qint64 total() const { return added[0] + added[1] + added[2] + added[3]; }
};

// Takes a backup of the database, then adds the rows of a clean scan in one transaction:
// everything or, on any failure or a stop, nothing.
ImportResult importFiles(const ImportScan& scan, bool withDuplicates, const Progress& progress = {});

// The closing box's text: "Imported N records: … traps, … catches, … fur sales, … addresses."
QString importedText(const ImportResult& result);

// The Utilities menu's command: picks the files, shows the preview and imports from it.
void ImportRecords(QWidget* parent);

} // namespace recordimport
