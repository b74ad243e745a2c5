/*
 * Builds and reads the timestamped backup file names and decides which backups the keeping rules
 * release. backupsToDelete parses a listing and ignores anything that is not a backup name, then
 * sorts newest first. It keeps the newest keepStarts entries, the newest good backup in each of
 * the last keepMonths months, and the newest good backup overall. Everything not kept is returned
 * for deletion.
 */
#include "BackupRotation.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace backup {

namespace {
const QString kStampFormat = QStringLiteral("yyyyMMdd-HHmmss");
}

QString backupFileName(const QDateTime& when, bool good)
{
    // A good backup yields corvane-<15-character stamp>.mgr, and a damaged one the same stamp
    // followed by -damaged.mgr.
    return QStringLiteral("corvane-") + when.toString(kStampFormat) + (good ? QString() : QStringLiteral("-damaged")) +
           QStringLiteral(".mgr");
}

bool parseBackupName(const QString& fileName, BackupName* name)
{
    // Exactly the names backupFileName() makes, letter case included: nothing else is a backup.
    static const QRegularExpression pattern(QStringLiteral("^corvane-(\\d{8}-\\d{6})(-damaged)?\\.mgr$"));
    const QRegularExpressionMatch match = pattern.match(fileName);
    if (!match.hasMatch())
        return false;
    // The pattern only checks for digits, so a stamp with month 13 matches. fromString then gives
    // an invalid time, and the name is rejected.
    const QDateTime taken = QDateTime::fromString(match.captured(1), kStampFormat);
    if (!taken.isValid())
        return false;
    if (name)
        *name = {fileName, taken, match.captured(2).isEmpty()};
    return true;
}

QStringList backupsToDelete(const QStringList& fileNames, const QDateTime& now, int keepStarts, int keepMonths)
{
    QList<BackupName> backups;
    for (const QString& fileName : fileNames) {
        BackupName name;
        if (parseBackupName(fileName, &name))
            backups.append(name);
    }
    // Newest first; equal times by name so the outcome never depends on the listing's order.
    std::sort(backups.begin(), backups.end(), [](const BackupName& a, const BackupName& b) {
        // The name comparison breaks ties between equal times, so the kept set does not depend on
        // the order the folder listing came in.
        return a.taken != b.taken ? a.taken > b.taken : a.fileName > b.fileName;
    });

    QSet<QString> kept;
    for (int i = 0; i < backups.size() && i < keepStarts; ++i)
        kept.insert(backups.at(i).fileName);

    // Months count as year*12+month-1, so consecutive months differ by one across a year boundary.
    // January of year Y is Y*12, and the December before it is Y*12-1.
    const int thisMonth = now.date().year() * 12 + now.date().month() - 1;
    QSet<int> monthsCovered;
    for (const BackupName& backup : backups) {
        const int month = backup.taken.date().year() * 12 + backup.taken.date().month() - 1;
        // Damaged backups, backups stamped in a month after now, and those at or before
        // thisMonth-keepMonths never take a month slot. With keepMonths 12, only the current month
        // and the 11 before it count. Because the list is newest first, the first good backup met
        // in a month is that month's newest.
        if (!backup.good || month > thisMonth || month <= thisMonth - keepMonths || monthsCovered.contains(month))
            continue;
        monthsCovered.insert(month);
        kept.insert(backup.fileName);
    }

    const auto newestGood =
        std::find_if(backups.cbegin(), backups.cend(), [](const BackupName& backup) { return backup.good; });
    // Kept even when it falls outside both the count and the months, so a good copy remains while
    // any exists.
    if (newestGood != backups.cend())
        kept.insert(newestGood->fileName);

    QStringList deleted;
    // The result keeps the newest-first order of the sorted list.
    for (const BackupName& backup : backups) {
        if (!kept.contains(backup.fileName))
            deleted.append(backup.fileName);
    }
    return deleted;
}

} // namespace backup
