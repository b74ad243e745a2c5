#pragma once

#include "corvane_export.h"

#include <QByteArray>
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

// How much of a file checkDatabase looks at: all of it, or (for a file known to have passed
// before and not changed since) only that it opens and holds the record tables.
enum class CheckDepth { Full, TablesOnly };

// Opens the file at `path` once with `password`, reads its tables and runs the engine's quick
// integrity check (not with TablesOnly). Never creates or changes the file, apart from the
// engine rolling back what an interrupted write left in a journal.
CORVANE_EXPORT DatabaseCheck checkDatabase(const QString& path, const QString& password,
                                           CheckDepth depth = CheckDepth::Full);

// What tells one state of a file from another without reading all of it: its size, times of
// change, place on the disk and a digest of its first and last bytes (the first page holds the
// engine's change counter). Not valid when the file cannot be read.
struct FileIdentity
{
    bool valid = false;
    qint64 size = 0;
    qint64 modified = 0; // nanoseconds since 1970
    qint64 changed = 0;  // the same, of the inode's change (no tool sets it back)
    quint64 inode = 0;
    quint64 device = 0;
    QByteArray ends; // digest of the first and last 16 KiB

    bool operator==(const FileIdentity&) const = default;
};
CORVANE_EXPORT FileIdentity fileIdentity(const QString& path);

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
