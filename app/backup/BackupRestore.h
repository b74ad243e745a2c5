#pragma once

#include <QString>

namespace backup {

// Puts the backup at `backupPath` in place of the database file. The backup is checked first
// and refused when it fails; the current file is then saved into backups/ (marked damaged when
// it fails its own check), any journal it left is removed, the backup is copied over it durably,
// and the result is checked. False with `error` set when any step fails; the current file is
// left as it was unless the copy itself was made.
bool restoreBackup(const QString& backupPath, QString* error = nullptr);

} // namespace backup
