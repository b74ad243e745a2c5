#pragma once

#include "DatabaseCheck.h"

#include <functional>
#include <QDateTime>
#include <QList>
#include <QSettings>
#include <QString>
#include <utility>

// The database check at each start, done in full only when it can find something new: after
// a full check passes, the file's identity and the time are noted in startcheck.ini in the
// application folder. A later start whose file still has that identity, within seven days of
// the full check, only opens the file and reads its tables.
namespace backup {

struct StartCheck
{
    corvane::DatabaseCheck check;
    bool full = false; // the engine's integrity check ran
};

StartCheck checkAtStart(const QString& path, const QString& password);

// startcheck.ini in the application folder.
QString startCheckPath();

// The clock the week between full checks is counted by; tests set their own.
void setCheckClock(std::function<QDateTime()> clock);

// A file's identity and further values (plain words, numbers, times) as an INI group, for a note
// written through the durable writer, and the identity read back from such a note (not valid
// when anything is missing).
QByteArray identityNote(const QString& group, const corvane::FileIdentity& identity,
                        const QList<std::pair<QString, QString>>& more);
corvane::FileIdentity notedIdentity(const QSettings& note, const QString& group);

} // namespace backup
