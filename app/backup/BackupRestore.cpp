#include "BackupRestore.h"

#include "AppFolder.h"
#include "BackupStore.h"
#include "DatabaseCheck.h"
#include "WriteFailure.h"
#include "StartupSafety.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace backup {

namespace {

// The failure's text for the box, after its entry in the error log.
QString logged(const durable::Outcome& failure)
{
    shell::LogWriteFailure(failure, QStringLiteral("Restore from Backup Procedure"));
    return failure.failureText();
}

} // namespace

bool restoreBackup(const QString& backupPath, QString* error)
{
    auto failed = [error](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    const QString password = corvane::databasePassword();
    const corvane::DatabaseCheck chosen = corvane::checkDatabase(backupPath, password);
    if (chosen.state != corvane::DatabaseState::Good)
        return failed(databaseProblemText(chosen, backupPath));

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
    const durable::Outcome copied = durable::copyFile(backupPath, database);
    if (!copied)
        return failed(QStringLiteral("The backup could not be copied into place:\n") + logged(copied));
    const corvane::DatabaseCheck restored = corvane::checkDatabase(database, password);
    if (restored.state != corvane::DatabaseState::Good)
        return failed(databaseProblemText(restored, database));
    return true;
}

} // namespace backup
