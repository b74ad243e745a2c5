#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// Names and keeping rules of the automatic backups in backups/ of the application folder:
// corvane-yyyyMMdd-HHmmss.mgr for a copy of a database that passed its check, the same with
// "-damaged" before the extension for a copy kept of one that did not.
namespace backup {

struct BackupName
{
    QString fileName;
    QDateTime taken;
    bool good = false;
};

// The file name of a backup taken at `when`.
QString backupFileName(const QDateTime& when, bool good = true);
// Reads a backup file name; false for any other file, which the rules never touch.
bool parseBackupName(const QString& fileName, BackupName* name);

// The backups among `fileNames` that the rules let go, given the time `now`: the newest `keepStarts`
// are kept, and the newest good one of each of the last `keepMonths` calendar months; the newest
// good backup is never let go, whatever its age.
QStringList backupsToDelete(const QStringList& fileNames, const QDateTime& now, int keepStarts, int keepMonths = 12);

} // namespace backup
