/*
 * Manages the backups folder. It names copies by a replaceable clock, reads the keep count from
 * the settings file, and copies the database in, then prunes with backupsToDelete. It also clears
 * unfinished copies and lists existing backups newest first. Both takeBackup and listBackups act
 * only on names that parseBackupName accepts, so other files in the folder are left alone.
 */
#include "BackupStore.h"

#include "AppFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <algorithm>

namespace backup {

namespace {

std::function<QDateTime()>& clockHook()
{
    // Empty until setClock is called; now() then falls back to the system's local time.
    static std::function<QDateTime()> clock;
    return clock;
}

} // namespace

QDateTime now()
{
    return clockHook() ? clockHook()() : QDateTime::currentDateTime();
}

void setClock(std::function<QDateTime()> clock)
{
    clockHook() = std::move(clock);
}

QString backupFolder()
{
    return corvane::appPath(QStringLiteral("backups"));
}

int keepSetting()
{
    const QString path = corvane::settingsPath();
    // With no settings file at all, ten start backups are kept.
    if (!QFileInfo::exists(path))
        return 10;
    bool ok = false;
    const int keep = QSettings(path, QSettings::IniFormat).value(QStringLiteral("Backup/Keep")).toInt(&ok);
    // A value that is missing, not a number, zero or negative also gives 10.
    return ok && keep > 0 ? keep : 10;
}

QString takeBackup(bool good, durable::Outcome* failure, bool rotate)
{
    const QString folder = backupFolder();
    // When the folder cannot be made, the copy below says why.
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(backupFileName(now(), good));
    const durable::Outcome copied = durable::copyFile(corvane::databasePath(), path);
    if (!copied) {
        if (failure)
            *failure = copied;
        return {};
    }

    // restoreBackup passes false, so the backup it is about to copy cannot be pruned first.
    if (!rotate)
        return path;
    const QStringList names = QDir(folder).entryList(QDir::Files);
    // Every file in the folder is offered; backupsToDelete skips those that are not backup names.
    for (const QString& name : backupsToDelete(names, now(), keepSetting()))
        QFile::remove(QDir(folder).filePath(name));
    return path;
}

QStringList removeLeftovers()
{
    // Besides the durable writer's own names, the names earlier versions used for an unfinished
    // copy ("<backup>.part", "corvane.mgr.part") and for an unfinished new database.
    QStringList oldBackupParts;
    const QStringList names = QDir(backupFolder()).entryList({QStringLiteral("*.part")}, QDir::Files);
    for (const QString& name : names) {
        // chopped(5) strips ".part"; only a name whose remainder is a real backup name is handed
        // over as an old unfinished copy.
        if (name.endsWith(QLatin1String(".part")) && parseBackupName(name.chopped(5), nullptr))
            oldBackupParts.append(name);
    }
    const QString database = QFileInfo(corvane::databasePath()).fileName();
    // Collects what the durable helper reports as not removed, from the backups folder and from
    // the database's own folder.
    QStringList kept = durable::removeLeftovers(backupFolder(), oldBackupParts);
    kept += durable::removeLeftovers(QFileInfo(corvane::databasePath()).absolutePath(),
                                     {database + QStringLiteral(".part"), QLatin1Char('.') + database + QStringLiteral(".new"),
                                      QLatin1Char('.') + database + QStringLiteral(".new-journal")});
    return kept;
}

QList<BackupFile> listBackups()
{
    QList<BackupFile> backups;
    const QDir folder(backupFolder());
    const QFileInfoList entries = folder.entryInfoList(QDir::Files);
    for (const QFileInfo& entry : entries) {
        BackupName name;
        if (parseBackupName(entry.fileName(), &name))
            backups.append({entry.absoluteFilePath(), name.taken, entry.size(), name.good});
    }
    // Sorted by time only; listBackups sets no order between backups with equal times.
    std::sort(backups.begin(), backups.end(),
              [](const BackupFile& a, const BackupFile& b) { return a.taken > b.taken; });
    return backups;
}

} // namespace backup
