#pragma once

#include "DatabaseCheck.h"

#include <QString>

// The start routine's checks of the settings file and the database file, and the backup
// taken at each start.
namespace backup {

// True when brackwen.ini can be read and names a database password. Otherwise shows one box
// that says what is wrong, where the file belongs and what it must hold (never the password),
// appends an error-log entry and returns false: the start is to end.
bool SettingsReady();

// The text of the box for a database file that failed its check, and the log entry's description.
QString databaseProblemText(const corvane::DatabaseCheck& check, const QString& path);

// The text of the box for a database of a schema version newer than this program knows.
QString newerVersionText(int version);

// Opens the database once and runs the engine's quick check (only when the file may have changed,
// see StartCheck.h). When it fails, says which failure
// it is in one box with the choices Restore from Backup… and Exit (and an error-log entry);
// Restore opens the restore window. True once the file passes; false when the user chose Exit.
bool DatabaseReady();

// When the database file is missing but backups/ holds a good backup, one box offers Restore from
// Backup… (the restore window, the newest good backup picked), Start a New Record Book (a new
// empty database with the password in brackwen.ini, so the backups still open) and Exit.
enum class MissingDatabase {
    NoBackups, // nothing to offer; nothing was shown
    InPlace,   // a database file is in place now
    Exit,      // the user chose Exit
};
MissingDatabase RecoverMissingDatabase();

// Reads the database's schema version into `stored`. A version newer than this program knows is
// said in one box and false is returned before anything is written: the start is to end.
bool SchemaVersionKnown(int* stored);
// Brings a database of the earlier schema version `stored` up to date, after the start's backup. A
// failure is said in one box (and the error log) and false is returned: the start is to end.
bool SchemaUpToDate(int stored);

// Copies the database into backups/ and lets go of backups no longer kept. A backup that
// cannot be written is said once; the start goes on.
void BackupAtStart();

} // namespace backup
