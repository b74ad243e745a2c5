#pragma once

#include "BackupRotation.h"
#include "DurableFile.h"

#include <functional>
#include <QDateTime>
#include <QList>
#include <QString>

// The backups/ folder of the application folder and the copying of database files.
namespace backup {

// The clock the backups are named by; tests set their own.
QDateTime now();
void setClock(std::function<QDateTime()> clock);

// backups/ under the application folder (found without regard to letter case).
QString backupFolder();
// [Backup] Keep in brackwen.ini: how many start backups are kept; 10 when not set.
int keepSetting();

// Copies the database file into backups/ under a name for the time now (with "-damaged" when
// `good` is false) and lets go of the backups the keeping rules no longer need. Returns the
// new backup's path, or an empty text with `failure` set. Without `rotate` nothing is let go.
QString takeBackup(bool good, durable::Outcome* failure = nullptr, bool rotate = true);

// Removes the temporary files an interrupted copy left in backups/ and beside the database.
// Returns those that could not be removed.
QStringList removeLeftovers();

// The backups in backups/, newest first.
struct BackupFile
{
    QString path;
    QDateTime taken;
    qint64 size = 0;
    bool good = false;
};
QList<BackupFile> listBackups();

} // namespace backup
