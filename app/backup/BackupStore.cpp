#include "BackupStore.h"

#include "AppFolder.h"
#include "DatabaseCheck.h"
#include "StartCheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <algorithm>

namespace backup {

namespace {

std::function<QDateTime()>& clockHook()
{
    static std::function<QDateTime()> clock;
    return clock;
}

// True when the two files hold the same bytes. Read block by block and stopped at the first
// difference: a database written since differs already in its first page (its change counter).
bool sameContent(const QString& a, const QString& b)
{
    QFile first(a);
    QFile second(b);
    if (!first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly) || first.size() != second.size())
        return false;
    while (!first.atEnd()) {
        const QByteArray block = first.read(1 << 20);
        if (block.isEmpty() || block != second.read(block.size()))
            return false;
    }
    return first.error() == QFileDevice::NoError && second.error() == QFileDevice::NoError;
}

// What the database looked like when the newest good backup was copied from it, kept in the
// application folder (lastbackup.ini): while the file stays exactly so (its times of change included) and the backup is
// untouched, the two are the same without reading either.
QString copyNotePath()
{
    return corvane::appPath(QStringLiteral("lastbackup.ini"));
}

void noteCopy(const corvane::FileIdentity& database, const QString& backupPath)
{
    const QFileInfo backup(backupPath);
    // Without a note the next start compares the files.
    if (!database.valid ||
        !durable::writeFile(copyNotePath(),
                            identityNote(QStringLiteral("Copy"), database,
                                         {{QStringLiteral("Backup"), backup.fileName()},
                                          {QStringLiteral("BackupSize"), QString::number(backup.size())},
                                          {QStringLiteral("BackupModified"),
                                           QString::number(backup.lastModified().toMSecsSinceEpoch())}})))
        QFile::remove(copyNotePath());
}

bool notedAsCopied(const corvane::FileIdentity& database, const BackupFile& backup)
{
    if (!database.valid || !QFile::exists(copyNotePath()))
        return false;
    const QSettings note(copyNotePath(), QSettings::IniFormat);
    const QFileInfo file(backup.path);
    return note.value(QStringLiteral("Copy/Backup")).toString() == file.fileName() &&
           note.value(QStringLiteral("Copy/BackupSize")).toLongLong() == file.size() &&
           note.value(QStringLiteral("Copy/BackupModified")).toLongLong() == file.lastModified().toMSecsSinceEpoch() &&
           notedIdentity(note, QStringLiteral("Copy")) == database;
}

// The newest good backup when it holds exactly what the database holds now.
QString identicalGoodBackup(const QString& database, const corvane::FileIdentity& identity)
{
    for (const BackupFile& backup : listBackups()) {
        if (!backup.good)
            continue;
        if (backup.size != identity.size)
            return {};
        return notedAsCopied(identity, backup) || sameContent(database, backup.path) ? backup.path : QString();
    }
    return {};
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
    if (!QFileInfo::exists(path))
        return 10;
    bool ok = false;
    const int keep = QSettings(path, QSettings::IniFormat).value(QStringLiteral("Backup/Keep")).toInt(&ok);
    return ok && keep > 0 ? keep : 10;
}

QString takeBackup(bool good, durable::Outcome* failure, bool rotate)
{
    const QString folder = backupFolder();
    // When the folder cannot be made, the copy below says why.
    QDir().mkpath(folder);
    // A good database byte for byte the same as the newest good backup is kept already.
    const QString database = corvane::databasePath();
    const corvane::FileIdentity identity = corvane::fileIdentity(database);
    QString path = good ? identicalGoodBackup(database, identity) : QString();
    if (path.isEmpty()) {
        path = QDir(folder).filePath(backupFileName(now(), good));
        const durable::Outcome copied = durable::copyFile(database, path);
        if (!copied) {
            if (failure)
                *failure = copied;
            return {};
        }
        if (good)
            noteCopy(identity == corvane::fileIdentity(database) ? identity : corvane::FileIdentity(), path);
    }

    if (!rotate)
        return path;
    const QStringList names = QDir(folder).entryList(QDir::Files);
    for (const QString& name : backupsToDelete(names, now(), keepSetting()))
        QFile::remove(QDir(folder).filePath(name));
    return path;
}

QStringList removeLeftovers()
{
    // Besides the durable writer's own names, the names earlier versions used for an unfinished
    // copy ("<backup>.part", "corvane.mgr.part") and for an unfinished new database, and the copy
    // a restore from another folder checks beside the database ("corvane.mgr.restore").
    QStringList oldBackupParts;
    const QStringList names = QDir(backupFolder()).entryList({QStringLiteral("*.part")}, QDir::Files);
    for (const QString& name : names) {
        if (name.endsWith(QLatin1String(".part")) && parseBackupName(name.chopped(5), nullptr))
            oldBackupParts.append(name);
    }
    const QString database = QFileInfo(corvane::databasePath()).fileName();
    QStringList kept = durable::removeLeftovers(backupFolder(), oldBackupParts);
    kept += durable::removeLeftovers(QFileInfo(corvane::databasePath()).absolutePath(),
                                     {database + QStringLiteral(".part"), QLatin1Char('.') + database + QStringLiteral(".new"),
                                      QLatin1Char('.') + database + QStringLiteral(".new-journal"),
                                      database + QStringLiteral(".restore"), database + QStringLiteral(".restore-journal")});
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
    std::sort(backups.begin(), backups.end(),
              [](const BackupFile& a, const BackupFile& b) { return a.taken > b.taken; });
    return backups;
}

} // namespace backup
