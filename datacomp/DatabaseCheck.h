#pragma once

#include "corvane_export.h"

#include <QString>

namespace corvane {

// What a look at a database file found, worst first after Good.
enum class DatabaseState {
    Good,          // opens with the password, holds the record tables and passes the quick check
    Missing,       // no file at the path
    NotAFile,      // a folder or something else that is not a plain file
    Unreadable,    // the file cannot be opened (permissions, locks)
    Empty,         // zero bytes
    NotOpenable,   // the password does not open it, or it is not a database at all
    MissingTables, // a database without the record tables
    Damaged,       // opens, but the engine's quick integrity check fails
};

// The outcome of checkDatabase: the state, the engine's number for the failure (0 when Good)
// and its description, which never contains the password.
struct DatabaseCheck
{
    DatabaseState state = DatabaseState::Good;
    int number = 0;
    QString detail;
};

// Opens the file at `path` once with `password` and runs the engine's quick integrity check.
// Never creates or changes the file, apart from the engine rolling back what an interrupted
// write left in a journal.
CORVANE_EXPORT DatabaseCheck checkDatabase(const QString& path, const QString& password);

// The number of rows in the trap, catch, fur sale and address tables of the file at `path`,
// read with `password`; readable is false when any of them cannot be counted.
struct RecordCounts
{
    bool readable = false;
    qint64 traps = 0;
    qint64 catches = 0;
    qint64 sales = 0;
    qint64 addresses = 0;
};
CORVANE_EXPORT RecordCounts countRecords(const QString& path, const QString& password);

} // namespace corvane
