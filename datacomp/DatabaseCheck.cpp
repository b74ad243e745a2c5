/*
 * Checks a database file cheapest test first: file-system tests, an open with the password, the
 * table names, then for CheckDepth::Full the quick check and a length check; the first failure
 * found is returned. fileIdentity fingerprints one open handle with fstat and a SHA-256 of the
 * file's ends, and countRecords counts rows read-only. Both refuse an unencrypted file through
 * plainDatabaseHeader before the engine sees it.
 */
#include "DatabaseCheck.h"

#include "Connection.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <sys/stat.h>

namespace corvane {

namespace {

// The engine's numbers for the failures found here.
constexpr int kCannotOpen = 14;
constexpr int kCorrupt = 11;
constexpr int kNotADatabase = 26;

const QStringList kTables = {QStringLiteral("tblTraps"), QStringLiteral("tblCatch"), QStringLiteral("tblPelts"),
                             QStringLiteral("tblAddress"), QStringLiteral("tblOwner")};

// True only when the first 16 bytes match the unencrypted header including its closing zero byte;
// a file that cannot be opened or is shorter than 16 bytes gives false.
bool plainDatabaseHeader(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(16) == QByteArray("SQLite format 3", 16);
}

} // namespace

DatabaseCheck checkDatabase(const QString& path, const QString& password, CheckDepth depth)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {DatabaseState::Missing, kCannotOpen, QStringLiteral("No such file")};
    if (!info.isFile())
        return {DatabaseState::NotAFile, kCannotOpen, QStringLiteral("The path names a folder, not a file")};
    {
        QFile probe(path);
        if (!probe.open(QIODevice::ReadOnly))
            return {DatabaseState::Unreadable, kCannotOpen, probe.errorString()};
    }
    if (info.size() == 0)
        return {DatabaseState::Empty, kNotADatabase, QStringLiteral("The file is empty")};
    if (plainDatabaseHeader(path))
        return {DatabaseState::NotOpenable, kNotADatabase,
                QStringLiteral("The file is an unencrypted database, not one protected by the password")};

    Connection connection(ConnectionString{QString(), path, password});
    if (!connection.Open()) {
        const int number = connection.errorNumber();
        // A corrupt file maps to Damaged, a file the engine cannot open maps to Unreadable, and
        // every other number maps to NotOpenable.
        const DatabaseState state = number == kCorrupt      ? DatabaseState::Damaged
                                    : number == kCannotOpen ? DatabaseState::Unreadable
                                                            : DatabaseState::NotOpenable;
        return {state, number, connection.errorDescription()};
    }
    const auto tables = connection.Execute(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
    if (!tables)
        return {DatabaseState::Damaged, connection.errorNumber(), connection.errorDescription()};
    QStringList found;
    for (tables->MoveFirst(); !tables->IsEOF(); tables->MoveNext())
        found.append(tables->Fields(QStringLiteral("name")).toString());
    QStringList missing;
    for (const QString& table : kTables) {
        // Names are compared without case, and every missing table is listed, not just the first.
        if (!found.contains(table, Qt::CaseInsensitive))
            missing.append(table);
    }
    if (!missing.isEmpty())
        return {DatabaseState::MissingTables, kNotADatabase,
                QStringLiteral("Tables missing: ") + missing.join(QStringLiteral(", "))};

    if (depth == CheckDepth::TablesOnly)
        return {};

    const auto check = connection.Execute(QStringLiteral("PRAGMA quick_check"));
    if (!check)
        return {DatabaseState::Damaged, connection.errorNumber(), connection.errorDescription()};
    QStringList problems;
    for (int row = 0; row < check->RecordCount(); ++row) {
        const QString line = check->rowAt(row).value(0).toString();
        if (line != QLatin1String("ok") && problems.size() < 3)
            problems.append(line);
    }
    if (!problems.isEmpty())
        return {DatabaseState::Damaged, kCorrupt, problems.join(QLatin1Char('\n'))};
    // A file cut short can pass the page checks when the lost pages were free.
    const auto size = connection.Execute(QStringLiteral("PRAGMA page_count"));
    const auto pageSize = connection.Execute(QStringLiteral("PRAGMA page_size"));
    if (size && pageSize && size->RecordCount() == 1 && pageSize->RecordCount() == 1) {
        const qint64 expected = size->rowAt(0).value(0).toLongLong() * pageSize->rowAt(0).value(0).toLongLong();
        if (expected > info.size())
            return {DatabaseState::Damaged, kCorrupt, QStringLiteral("The file is shorter than its pages")};
    }
    return {};
}

FileIdentity fileIdentity(const QString& path)
{
    FileIdentity identity;
    QFile file(path);
    struct stat status;
    // fstat on the open handle makes size, times and digest describe the same file; anything but a
    // regular file returns valid false with every field at its default.
    if (!file.open(QIODevice::ReadOnly) || ::fstat(file.handle(), &status) != 0 || !S_ISREG(status.st_mode))
        return identity;
    identity.size = qint64(status.st_size);
    identity.modified = qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
    identity.changed = qint64(status.st_ctim.tv_sec) * 1000000000 + status.st_ctim.tv_nsec;
    identity.inode = quint64(status.st_ino);
    identity.device = quint64(status.st_dev);
    constexpr qint64 kEnd = 16 * 1024;
    QCryptographicHash digest(QCryptographicHash::Sha256);
    const QByteArray first = file.read(kEnd);
    digest.addData(first);
    // Past 16 KiB the last 16 KiB are added, but the seek never goes below kEnd: a 20 KiB file
    // adds only its final 4 KiB, so no byte counts twice.
    if (identity.size > kEnd) {
        if (!file.seek(qMax(kEnd, identity.size - kEnd)))
            return identity;
        digest.addData(file.read(kEnd));
    }
    // A read error leaves valid false even though size, times and place are already filled in.
    if (file.error() != QFileDevice::NoError)
        return identity;
    identity.ends = digest.result();
    identity.valid = true;
    return identity;
}

RecordCounts countRecords(const QString& path, const QString& password)
{
    RecordCounts counts;
    if (!QFileInfo(path).isFile() || plainDatabaseHeader(path))
        return counts;
    Connection connection(ConnectionString{QString(), path, password});
    if (!connection.Open(Connection::Mode::ReadOnly))
        return counts;
    const std::pair<const char*, qint64*> tables[] = {{"tblTraps", &counts.traps},
                                                      {"tblCatch", &counts.catches},
                                                      {"tblPelts", &counts.sales},
                                                      {"tblAddress", &counts.addresses}};
    for (const auto& [table, count] : tables) {
        const auto rows = connection.Execute(QStringLiteral("SELECT count(*) FROM ") + QLatin1String(table));
        // A table that cannot be counted stops the loop: earlier counts stay set but readable
        // stays false. tblOwner is never counted.
        if (!rows || rows->RecordCount() != 1)
            return counts;
        *count = rows->rowAt(0).value(0).toLongLong();
    }
    counts.readable = true;
    return counts;
}

} // namespace corvane
