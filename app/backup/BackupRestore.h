#pragma once

#include "DatabaseCheck.h"

#include <functional>
#include <QString>

namespace backup {

// Puts the backup at `backupPath` in place of the database file. The backup is checked first
// and refused when it fails; the current file is then saved into backups/ (marked damaged when
// it fails its own check), any journal it left is removed, the backup is copied over it durably,
// and the result is checked. False with `error` set when any step fails; the current file is
// left as it was unless the copy itself was made.
bool restoreBackup(const QString& backupPath, QString* error = nullptr);

// A copy of the database from outside backups/ (a USB stick, another computer or installation),
// made ready to restore: copied beside the database, so the original is only ever read, checked,
// and re-encrypted with this installation's password when it was made with another one.
struct OtherCopy
{
    QString original;     // the file the user picked
    QString staged;       // the checked copy beside the database, ready for restoreBackup
    QString settingsUsed; // the brackwen.ini whose password opened it; empty for this installation's
    corvane::RecordCounts counts;
};

// Asks for the brackwen.ini that holds a copy's password; empty when the user gives up.
using SettingsPicker = std::function<QString()>;

// Prepares the copy at `path`. When this installation's password does not open it, the password
// comes from the brackwen.ini beside it or, when there is none, from the one `askForSettings`
// names. False with `error` set (empty when the user gave up) when the copy cannot be used; then
// nothing is left behind.
bool prepareOtherCopy(const QString& path, const SettingsPicker& askForSettings, OtherCopy* copy, QString* error);
// Removes what prepareOtherCopy left beside the database.
void discardOtherCopy(const OtherCopy& copy);

} // namespace backup
