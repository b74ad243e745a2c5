#include "BackupStore.h"

#include "AppFolder.h"
#include "DatabaseCheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <algorithm>
#include <fcntl.h>
#include <unistd.h>

namespace backup {

namespace {

std::function<QDateTime()>& clockHook()
{
    static std::function<QDateTime()> clock;
    return clock;
}

bool syncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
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
    QSettings note(copyNotePath(), QSettings::IniFormat);
    note.clear();
    if (!database.valid)
        return;
    note.setValue(QStringLiteral("Copy/Backup"), backup.fileName());
    note.setValue(QStringLiteral("Copy/BackupSize"), backup.size());
    note.setValue(QStringLiteral("Copy/BackupModified"), backup.lastModified().toMSecsSinceEpoch());
    note.setValue(QStringLiteral("Copy/Size"), database.size);
    note.setValue(QStringLiteral("Copy/Modified"), database.modified);
    note.setValue(QStringLiteral("Copy/Changed"), database.changed);
    note.setValue(QStringLiteral("Copy/Inode"), database.inode);
    note.setValue(QStringLiteral("Copy/Device"), database.device);
    note.setValue(QStringLiteral("Copy/Ends"), QString::fromLatin1(database.ends.toHex()));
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
           note.value(QStringLiteral("Copy/Size")).toLongLong() == database.size &&
           note.value(QStringLiteral("Copy/Modified")).toLongLong() == database.modified &&
           note.value(QStringLiteral("Copy/Changed")).toLongLong() == database.changed &&
           note.value(QStringLiteral("Copy/Inode")).toULongLong() == database.inode &&
           note.value(QStringLiteral("Copy/Device")).toULongLong() == database.device &&
           note.value(QStringLiteral("Copy/Ends")).toString() == QString::fromLatin1(database.ends.toHex());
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

bool copyDurably(const QString& from, const QString& to, QString* error)
{
    auto failed = [error](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return failed(source.errorString() + QStringLiteral(": ") + from);
    const QString temporary = to + QStringLiteral(".part");
    QFile target(temporary);
    if (!target.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return failed(target.errorString() + QStringLiteral(": ") + temporary);
    bool written = true;
    while (written && !source.atEnd()) {
        const QByteArray block = source.read(1 << 20);
        written = !block.isEmpty() && target.write(block) == block.size();
    }
    written = written && target.flush() && ::fsync(target.handle()) == 0;
    const QString writeError = target.errorString();
    target.close();
    if (!written || source.error() != QFileDevice::NoError) {
        QFile::remove(temporary);
        return failed((written ? source.errorString() : writeError) + QStringLiteral(": ") + temporary);
    }
    if (::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(to).constData()) != 0) {
        QFile::remove(temporary);
        return failed(QString::fromLocal8Bit(strerror(errno)) + QStringLiteral(": ") + to);
    }
    syncFolder(QFileInfo(to).absolutePath());
    return true;
}

QString takeBackup(bool good, QString* error, bool rotate)
{
    const QString folder = backupFolder();
    if (!QDir().mkpath(folder)) {
        if (error)
            *error = QStringLiteral("The folder cannot be made: ") + folder;
        return {};
    }
    // A good database byte for byte the same as the newest good backup is kept already.
    const QString database = corvane::databasePath();
    const corvane::FileIdentity identity = corvane::fileIdentity(database);
    QString path = good ? identicalGoodBackup(database, identity) : QString();
    if (path.isEmpty()) {
        path = QDir(folder).filePath(backupFileName(now(), good));
        if (!copyDurably(database, path, error))
            return {};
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
