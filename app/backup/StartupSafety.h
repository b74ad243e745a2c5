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

// Opens the database once and runs the engine's quick check (only when the file may have changed,
// see StartCheck.h). When it fails, says which failure
// it is in one box with the choices Restore from Backup… and Exit (and an error-log entry);
// Restore opens the restore window. True once the file passes; false when the user chose Exit.
bool DatabaseReady();

// Copies the database into backups/ and lets go of backups no longer kept. A backup that
// cannot be written is said once; the start goes on.
void BackupAtStart();

} // namespace backup
