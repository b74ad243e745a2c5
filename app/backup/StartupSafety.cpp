/*
 * Holds the startup gates run before the main window. The settings file must exist, be readable
 * and hold a password. The database must pass its start check or be restored. A missing database
 * can be restored from the newest good backup or replaced by an empty one. A newer schema version
 * stops the start, an older one is upgraded, and a backup is taken at each start after leftovers
 * are cleared. Each failure goes to the startup log and a message box, with the pointer reset to
 * normal first. DatabaseReady and RecoverMissingDatabase loop, checking again after each dialog,
 * until the check passes or the user exits.
 */
#include "StartupSafety.h"

#include "AppFolder.h"
#include "AppInfo.h"
#include "BackupStore.h"
#include "Database.h"
#include "ErrorLog.h"
#include "frmRestore.h"
#include "modGlobal.h"
#include "StartCheck.h"
#include "MsgBox.h"
#include "WriteFailure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSettings>

#include <algorithm>

namespace backup {

namespace {

// Error numbers written with a settings problem into the startup log entry.
constexpr int kFileNotFound = 53;
constexpr int kPathFileAccessError = 75;
constexpr int kSettingMissing = 94; // "invalid use of Null": the setting has no value

// Appended to every settings problem message, after the application folder is named.
const QString kWhatItHolds =
    QStringLiteral("It must hold the database password in its [Database] section, on the line\n"
                   "Password=<the password this database was made with>\n\n"
                   "If you backed up as Help, Backup and Restore says, brackwen.ini was kept with the copy "
                   "of the database: put that copy of brackwen.ini back in the folder above.\n\n"
                   "Brackwen will now close.");

void logStartupProblem(int number, const QString& description)
{
    errorlog::writeStartupEntry(corvane::applicationFolder(), number, description);
}

// True when the newest backup marked good opens with the password in brackwen.ini: then a
// database that does not open with it is damaged, not kept under another password.
bool newestGoodBackupOpens()
{
    // listBackups is newest first, so only the first good backup is tested. Damaged ones are
    // skipped, and with no good backup the answer is false.
    for (const BackupFile& file : listBackups()) {
        if (file.good)
            return corvane::checkDatabase(file.path, corvane::databasePassword()).state ==
                   corvane::DatabaseState::Good;
    }
    return false;
}

// What to do about a database path no restore can put a file at; empty when a restore can.
QString blockedDatabaseAdvice(const corvane::DatabaseCheck& check, const QString& path)
{
    const QFileInfo info(path);
    const QString file = QDir::toNativeSeparators(path);
    // A folder at the database path: a restore cannot replace it, so only Exit is offered.
    if (check.state == corvane::DatabaseState::NotAFile)
        return QStringLiteral("What to do: move that folder out of the way (rename it, or move it somewhere else), "
                              "then start Brackwen again and restore a backup. Brackwen will now close.");
    // Permission advice applies only to an existing file whose read or write bit is missing. Other
    // Unreadable cases get an empty result and so are offered a restore.
    if (check.state == corvane::DatabaseState::Unreadable && info.exists() &&
        (!info.isReadable() || !info.isWritable()))
        return QStringLiteral("You may not read or change this file. What to do: give yourself read and write "
                              "permission on it again (for example: chmod u+rw \"") +
               file + QStringLiteral("\"), then start Brackwen again. Brackwen will now close.");
    return {};
}

} // namespace

bool SettingsReady()
{
    const QString path = corvane::settingsPath();
    const QString folder = QDir::toNativeSeparators(corvane::applicationFolder());
    QString problem;
    int number = 0;
    QFile file(path);
    // Checked in order: exists, opens for reading, parses as INI, holds a non-empty password. The
    // first failure sets both the number and the text.
    if (!file.exists()) {
        number = kFileNotFound;
        problem = QStringLiteral("The settings file brackwen.ini is missing.");
    } else if (!file.open(QIODevice::ReadOnly)) {
        number = kPathFileAccessError;
        problem = QStringLiteral("The settings file brackwen.ini cannot be read (") + file.errorString() +
                  QStringLiteral(").");
    } else {
        // Closed before QSettings reads the same file by path.
        file.close();
        QSettings settings(path, QSettings::IniFormat);
        if (settings.status() != QSettings::NoError) {
            number = kPathFileAccessError;
            problem = QStringLiteral("The settings file brackwen.ini cannot be read as settings.");
        } else if (settings.value(QStringLiteral("Database/Password")).toString().isEmpty()) {
            number = kSettingMissing;
            problem = QStringLiteral("The settings file brackwen.ini is incomplete: it holds no database password.");
        }
    }
    if (problem.isEmpty())
        return true;

    // The log entry gets the full file path; the box names the folder instead.
    logStartupProblem(number, problem + QStringLiteral(" ") + path);
    modGlobal::NormalPointer();
    shell::MsgBox(problem + QStringLiteral("\n\nIt belongs in the application folder:\n") + folder +
                      QStringLiteral("\n\n") + kWhatItHolds,
                  shell::BoxIcon::Critical, shell::BoxButtons::Ok, app::AppTitle());
    return false;
}

// Good gives empty text, and each other state has its own sentence followed by the path on its own
// line.
QString databaseProblemText(const corvane::DatabaseCheck& check, const QString& path)
{
    const QString file = QDir::toNativeSeparators(path);
    switch (check.state) {
    case corvane::DatabaseState::Good:
        return {};
    case corvane::DatabaseState::Missing:
        return QStringLiteral("The database file is missing:\n") + file;
    case corvane::DatabaseState::NotAFile:
        return QStringLiteral("The database is a folder, not a file:\n") + file;
    case corvane::DatabaseState::Unreadable:
        return QStringLiteral("The database file cannot be opened (") + check.detail + QStringLiteral("):\n") + file;
    case corvane::DatabaseState::Empty:
        return QStringLiteral("The database file is empty (0 bytes):\n") + file;
    case corvane::DatabaseState::NotOpenable:
        return QStringLiteral("The database file cannot be opened with the password in brackwen.ini: either "
                              "that password is not the one this file was made with, or the file is not a "
                              "Brackwen database:\n") +
               file;
    case corvane::DatabaseState::MissingTables:
        return QStringLiteral("The database file opens but lacks the record tables (") + check.detail +
               QStringLiteral("):\n") + file;
    case corvane::DatabaseState::Damaged:
        return QStringLiteral("The database file is damaged: the database engine's integrity check failed:\n") + file;
    }
    // Reached only for a value outside the listed states.
    return {};
}

bool DatabaseReady()
{
    for (;;) {
        const QString path = corvane::databasePath();
        // checkAtStart may run only the tables check when the note still matches, so a
        // damaged-but-unchanged file can pass here within the week.
        const corvane::DatabaseCheck check = checkAtStart(path, corvane::databasePassword()).check;
        if (check.state == corvane::DatabaseState::Good)
            return true;
        QString problem = databaseProblemText(check, path);
        // NotOpenable alone cannot tell a wrong password from damage. If the newest good backup
        // opens with the same password, the password is right, so the file is reported as damaged.
        if (check.state == corvane::DatabaseState::NotOpenable && newestGoodBackupOpens())
            problem = QStringLiteral("The database file is damaged: the password in brackwen.ini opens the newest "
                                     "backup but not this file:\n") +
                      QDir::toNativeSeparators(path);
        // The log entry gets the check's number and detail as well as the text shown.
        logStartupProblem(check.number, problem + QStringLiteral(" - ") + check.detail);
        modGlobal::NormalPointer();
        // A restore cannot put a file where a folder stands or replace a file it may not touch:
        // say what to do instead, with Exit only.
        const QString blocked = blockedDatabaseAdvice(check, path);
        if (!blocked.isEmpty()) {
            shell::MsgBox(problem + QStringLiteral("\n\n") + blocked, shell::BoxIcon::Critical, shell::BoxButtons::Exit,
                          app::AppTitle(), shell::BoxResult::No);
            return false;
        }
        const shell::BoxResult answer = shell::MsgBox(
            problem + QStringLiteral("\n\nWhat to do: restore the database from a backup (Restore from Backup…), "
                                     "or, if brackwen.ini was changed or replaced, put back the settings file that "
                                     "belongs with this database. See Help, Backup and Restore."),
            shell::BoxIcon::Critical, shell::BoxButtons::RestoreExit, app::AppTitle(), shell::BoxResult::No);
        // Only Yes (the Restore choice) goes on; any other answer ends the start.
        if (answer != shell::BoxResult::Yes)
            return false;
        // Whether or not the dialog restored anything, the loop reads the path again and repeats
        // the check.
        frmRestore window;
        window.exec();
    }
}

QString newerVersionText(int version)
{
    // %1 is the file's stored version and %2 the highest this build knows.
    return QStringLiteral("This record book was made by a newer version of Brackwen (its schema version is %1; this "
                          "version of Brackwen knows versions up to %2). Open it with that newer version; this "
                          "version leaves it as it is.")
        .arg(version)
        .arg(corvane::SchemaVersion);
}

MissingDatabase RecoverMissingDatabase()
{
    for (;;) {
        // Anything at the path, even a folder, counts as in place; DatabaseReady then deals with
        // it.
        if (QFileInfo::exists(corvane::databasePath()))
            return MissingDatabase::InPlace;
        const QString password = corvane::databasePassword();
        const QList<BackupFile> backups = listBackups();
        // The newest backup that is both marked good and actually passes its check with the
        // current password. Without one, no prompt is shown and NoBackups is returned.
        const auto newest = std::find_if(backups.cbegin(), backups.cend(), [&password](const BackupFile& file) {
            return file.good && corvane::checkDatabase(file.path, password).state == corvane::DatabaseState::Good;
        });
        if (newest == backups.cend())
            return MissingDatabase::NoBackups;

        modGlobal::NormalPointer();
        const QString text =
            QStringLiteral("Database Not Found.\n\nThe database file is missing:\n") +
            QDir::toNativeSeparators(corvane::databasePath()) + QStringLiteral("\n\nThe backups folder holds copies of it; the newest good one was taken ") +
            QLocale::system().toString(newest->taken, QLocale::ShortFormat) +
            QStringLiteral(".\n\nRestore from Backup… puts a copy back in place. Start a New Record Book begins an "
                           "empty record book; the backups are kept, and Utilities, Restore from Backup… can still "
                           "bring one back later.");
        const shell::BoxResult answer =
            shell::MsgBox(text, shell::BoxIcon::Critical, shell::BoxButtons::RestoreNewExit,
                          QStringLiteral(" ERROR - DATABASE NOT FOUND"), shell::BoxResult::Yes);
        // Yes opens the restore dialog and No makes an empty record book; any other answer exits.
        // After either of the first two, the loop checks the path again.
        if (answer == shell::BoxResult::Yes) {
            frmRestore window;
            window.exec();
        } else if (answer == shell::BoxResult::No) {
            QString error;
            // On failure the message is shown and the loop offers the same choice again, since the
            // path is still empty.
            if (!corvane::createEmptyDatabase(corvane::databasePath(), password, &error))
                shell::MsgBox(QStringLiteral("The new record book could not be made:\n") + error,
                              shell::BoxIcon::Critical, shell::BoxButtons::Ok, app::AppTitle());
        } else {
            return MissingDatabase::Exit;
        }
    }
}

bool SchemaVersionKnown(int* stored)
{
    // The stored version is handed back even when it is too new, so the caller can pass it to
    // SchemaUpToDate.
    const int version = corvane::storedSchemaVersion(corvane::databasePath(), corvane::databasePassword());
    *stored = version;
    if (version <= corvane::SchemaVersion)
        return true;
    modGlobal::NormalPointer();
    shell::MsgBox(newerVersionText(version) + QStringLiteral("\n\nBrackwen will now close."), shell::BoxIcon::Critical,
                  shell::BoxButtons::Ok, app::AppTitle());
    return false;
}

bool SchemaUpToDate(int version)
{
    // A negative version, and one already current, pass without an upgrade; only 0 up to
    // SchemaVersion-1 is upgraded.
    if (version < 0 || version >= corvane::SchemaVersion)
        return true;
    QString error;
    if (corvane::upgradeDatabase(corvane::databasePath(), corvane::databasePassword(), &error))
        return true;
    const QString problem = QStringLiteral("The record book could not be brought up to this version of Brackwen "
                                           "(from schema version %1 to %2); it is left as it was.\n\n")
                                .arg(version)
                                .arg(corvane::SchemaVersion) +
                            error;
    // Logged with number 0 before the box, and the database is reported as left as it was.
    logStartupProblem(0, problem);
    modGlobal::NormalPointer();
    shell::MsgBox(problem + QStringLiteral("\n\nBrackwen will now close."), shell::BoxIcon::Critical,
                  shell::BoxButtons::Ok, app::AppTitle());
    return false;
}

void BackupAtStart()
{
    // Leftovers are cleared before the new backup, so an interrupted earlier copy does not sit
    // beside the new one.
    const QStringList leftovers = removeLeftovers();
    if (!leftovers.isEmpty()) {
        modGlobal::NormalPointer();
        QStringList shown;
        for (const QString& path : leftovers)
            shown.append(QDir::toNativeSeparators(path));
        shell::MsgBox(QStringLiteral("These unfinished copies from an interrupted backup or restore could not be "
                                     "removed:\n") +
                          shown.join(QLatin1Char('\n')) +
                          QStringLiteral("\n\nThey are not needed; delete them when you can."),
                      shell::BoxIcon::Exclamation, shell::BoxButtons::Ok, app::AppTitle());
    }
    durable::Outcome failure;
    // Rotation runs here with the keep setting. A failed backup is logged and shown, but the start
    // continues.
    if (takeBackup(true, &failure).isEmpty()) {
        shell::LogWriteFailure(failure, QStringLiteral("Backup at Start Procedure"));
        modGlobal::NormalPointer();
        shell::MsgBox(QStringLiteral("The backup made at each start could not be written to\n") +
                          QDir::toNativeSeparators(backupFolder()) + QStringLiteral("\n\n") + failure.failureText() +
                          QStringLiteral("\n\nBrackwen goes on without it. Use Utilities, Back Up Now… to copy the "
                                         "database elsewhere, and see Help, Backup and Restore."),
                      shell::BoxIcon::Exclamation, shell::BoxButtons::Ok, app::AppTitle());
    }
}

} // namespace backup
