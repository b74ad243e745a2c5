#include "BackupRestore.h"

#include "AppFolder.h"
#include "BackupStore.h"
#include "Database.h"
#include "DatabaseCheck.h"
#include "WriteFailure.h"
#include "StartupSafety.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace backup {

namespace {

bool failWith(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

// The name the picked copy is checked under, beside the database.
QString stagingPath()
{
    return corvane::databasePath() + QStringLiteral(".restore");
}

void removeStaged(const QString& path)
{
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
}

bool plainDatabase(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(16) == QByteArray("SQLite format 3", 16);
}

// The password in `settingsFile`; empty with `error` set when it holds none.
QString passwordFrom(const QString& settingsFile, QString* error)
{
    const QString shown = QDir::toNativeSeparators(settingsFile);
    QFile file(settingsFile);
    if (!file.open(QIODevice::ReadOnly)) {
        failWith(error, QStringLiteral("The settings file cannot be read (") + file.errorString() +
                            QStringLiteral("):\n") + shown);
        return {};
    }
    file.close();
    const QSettings settings(settingsFile, QSettings::IniFormat);
    const QString password = settings.value(QStringLiteral("Database/Password")).toString();
    if (settings.status() != QSettings::NoError || password.isEmpty())
        failWith(error, QStringLiteral("The settings file holds no database password in its [Database] section:\n") +
                            shown);
    return password;
}

// Finds the password that opens the staged copy of `original` and re-encrypts the copy with
// this installation's password when it is another.
bool openWithOtherPassword(const QString& original, const QString& staged, const SettingsPicker& askForSettings,
                           QString* settingsUsed, QString* error)
{
    QString settingsFile = corvane::resolvePath(QFileInfo(original).absolutePath(), QStringLiteral("brackwen.ini"));
    if (!QFileInfo(settingsFile).isFile()) {
        settingsFile = askForSettings ? askForSettings() : QString();
        if (settingsFile.isEmpty())
            return failWith(error, QString());
    }
    const QString password = passwordFrom(settingsFile, error);
    if (password.isEmpty())
        return false;
    const corvane::DatabaseCheck check = corvane::checkDatabase(staged, password);
    if (check.state == corvane::DatabaseState::NotOpenable)
        return failWith(error, QStringLiteral("Neither the password of this installation nor the one in\n") +
                                   QDir::toNativeSeparators(settingsFile) +
                                   QStringLiteral("\nopens the copy: either that settings file does not belong with "
                                                  "it, or it is not a Brackwen database:\n") +
                                   QDir::toNativeSeparators(original));
    if (check.state != corvane::DatabaseState::Good)
        return failWith(error, databaseProblemText(check, original));
    QString rekeyError;
    if (!corvane::changeDatabasePassword(staged, password, corvane::databasePassword(), &rekeyError))
        return failWith(error, QStringLiteral("The copy could not be made to open with this installation's "
                                              "password:\n") +
                                   rekeyError);
    *settingsUsed = settingsFile;
    return true;
}

// The failure's text for the box, after its entry in the error log.
QString logged(const durable::Outcome& failure)
{
    shell::LogWriteFailure(failure, QStringLiteral("Restore from Backup Procedure"));
    return failure.failureText();
}

} // namespace

bool restoreBackup(const QString& backupPath, QString* error)
{
    auto failed = [error](const QString& text) { return failWith(error, text); };
    const QString password = corvane::databasePassword();
    const corvane::DatabaseCheck chosen = corvane::checkDatabase(backupPath, password);
    if (chosen.state != corvane::DatabaseState::Good)
        return failed(databaseProblemText(chosen, backupPath));
    const int version = corvane::storedSchemaVersion(backupPath, password);
    if (version > corvane::SchemaVersion)
        return failed(newerVersionText(version));

    const QString database = corvane::databasePath();
    // Saved without letting any backup go, so the one chosen is still there to copy.
    if (QFileInfo(database).isFile()) {
        const bool good = corvane::checkDatabase(database, password).state == corvane::DatabaseState::Good;
        durable::Outcome saved;
        if (takeBackup(good, &saved, false).isEmpty())
            return failed(QStringLiteral("The current database could not be saved as a backup first:\n") +
                          logged(saved));
    } else if (QFileInfo::exists(database)) {
        return failed(QStringLiteral("The database is a folder, not a file; move it away first:\n") +
                      QDir::toNativeSeparators(database));
    }
    // A journal left by an interrupted write belongs to the old file and would spoil the new one.
    const QFileInfo databaseInfo(database);
    const QStringList leftovers = databaseInfo.dir().entryList(QDir::Files);
    for (const QString& name : leftovers) {
        if (name.compare(databaseInfo.fileName() + QStringLiteral("-journal"), Qt::CaseInsensitive) == 0)
            QFile::remove(databaseInfo.dir().filePath(name));
    }
    if (!QDir().mkpath(databaseInfo.absolutePath()))
        return failed(QStringLiteral("The folder of the database cannot be made:\n") +
                      QDir::toNativeSeparators(databaseInfo.absolutePath()));
    const durable::Outcome copied = durable::copyFile(backupPath, database);
    if (!copied)
        return failed(QStringLiteral("The backup could not be copied into place:\n") + logged(copied));
    const corvane::DatabaseCheck restored = corvane::checkDatabase(database, password);
    if (restored.state != corvane::DatabaseState::Good)
        return failed(databaseProblemText(restored, database));
    // A backup of an earlier schema is brought up to date; the file it replaced was saved above.
    QString upgradeError;
    if (version < corvane::SchemaVersion && !corvane::upgradeDatabase(database, password, &upgradeError))
        return failed(QStringLiteral("The backup was put in place but could not be upgraded:\n") + upgradeError);
    return true;
}

bool prepareOtherCopy(const QString& path, const SettingsPicker& askForSettings, OtherCopy* copy, QString* error)
{
    OtherCopy prepared;
    prepared.original = path;
    prepared.staged = stagingPath();
    const QString shown = QDir::toNativeSeparators(path);
    const QFileInfo info(path);
    if (!info.isFile())
        return failWith(error, QStringLiteral("There is no file at\n") + shown);
    if (info.size() == 0)
        return failWith(error, QStringLiteral("The file is empty (0 bytes):\n") + shown);
    if (QFileInfo(prepared.staged).absoluteFilePath() == info.absoluteFilePath() ||
        QFileInfo(corvane::databasePath()).absoluteFilePath() == info.absoluteFilePath())
        return failWith(error, QStringLiteral("That is the database itself:\n") + shown);
    if (!QDir().mkpath(QFileInfo(prepared.staged).absolutePath()))
        return failWith(error, QStringLiteral("The folder of the database cannot be made:\n") +
                                   QDir::toNativeSeparators(QFileInfo(prepared.staged).absolutePath()));
    removeStaged(prepared.staged);
    const durable::Outcome copied = durable::copyFile(path, prepared.staged);
    if (!copied)
        return failWith(error, QStringLiteral("The file could not be copied beside the database:\n") + logged(copied));

    const QString password = corvane::databasePassword();
    const corvane::DatabaseCheck check = corvane::checkDatabase(prepared.staged, password);
    bool ready = check.state == corvane::DatabaseState::Good;
    if (!ready && check.state == corvane::DatabaseState::NotOpenable && plainDatabase(prepared.staged))
        failWith(error, QStringLiteral("The file is not a Brackwen database (it is not protected by a password):\n") +
                            shown);
    else if (!ready && check.state == corvane::DatabaseState::NotOpenable)
        ready = openWithOtherPassword(path, prepared.staged, askForSettings, &prepared.settingsUsed, error);
    else if (!ready)
        failWith(error, databaseProblemText(check, path));

    if (ready) {
        const int version = corvane::storedSchemaVersion(prepared.staged, password);
        prepared.counts = corvane::countRecords(prepared.staged, password);
        if (version > corvane::SchemaVersion)
            ready = failWith(error, newerVersionText(version));
        else if (!prepared.counts.readable)
            ready = failWith(error, QStringLiteral("The records of the copy cannot be counted:\n") + shown);
    }
    if (!ready) {
        removeStaged(prepared.staged);
        return false;
    }
    *copy = prepared;
    return true;
}

void discardOtherCopy(const OtherCopy& copy)
{
    if (!copy.staged.isEmpty())
        removeStaged(copy.staged);
}

} // namespace backup
