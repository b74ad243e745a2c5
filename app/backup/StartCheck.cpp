/*
 * Decides at each start whether the database gets the full engine check or only a tables check,
 * using a note file in the application folder. readNote trusts the note only when it names this
 * database by a SHA-1 of its path, parses fully and has a valid check time. checkAtStart takes the
 * cheap path when the note is under a week old and the file's identity is unchanged. A full check
 * that passes rewrites the note with the current identity and time; any other full result removes
 * the note. identityNote and notedIdentity write and read the same INI group layout, so other
 * notes can reuse them.
 */
#include "StartCheck.h"

#include "AppFolder.h"
#include "DurableFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSettings>

#include <algorithm>

namespace backup {

namespace {

// 7*24*60*60 = 604800 seconds, one week.
constexpr qint64 kFullCheckEvery = 7 * 24 * 60 * 60; // seconds

// This clock is separate from the one backups are named by; unset, checkAtStart uses the current
// UTC time.
std::function<QDateTime()>& clockHook()
{
    static std::function<QDateTime()> clock;
    return clock;
}

struct Noted
{
    corvane::FileIdentity identity;
    QDateTime checked;
};

// The database's path as a digest, so that the note holds no text that needs quoting.
QString pathDigest(const QString& path)
{
    // The 20-byte SHA-1 becomes 40 hex characters, safe as an INI value.
    return QString::fromLatin1(QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha1).toHex());
}

Noted readNote(const QString& databasePath)
{
    Noted noted;
    const QString path = startCheckPath();
    if (!QFile::exists(path))
        return noted;
    const QSettings note(path, QSettings::IniFormat);
    // A note about another file (the settings name another database) says nothing of this one.
    if (note.status() != QSettings::NoError || note.value(QStringLiteral("Check/File")).toString() != pathDigest(databasePath))
        return noted;
    // Checked is written in UTC ISO form. A value that does not parse leaves checked invalid, and
    // the next line turns that into an invalid identity.
    noted.checked = QDateTime::fromString(note.value(QStringLiteral("Check/Checked")).toString(), Qt::ISODate);
    noted.identity = notedIdentity(note, QStringLiteral("Check"));
    noted.identity.valid = noted.identity.valid && noted.checked.isValid();
    return noted;
}

void writeNote(const QString& databasePath, const corvane::FileIdentity& identity, const QDateTime& checked)
{
    const QString path = startCheckPath();
    // Without a note the next start checks in full.
    if (!identity.valid ||
        !durable::writeFile(path, identityNote(QStringLiteral("Check"), identity,
                                               {{QStringLiteral("File"), pathDigest(databasePath)},
                                                {QStringLiteral("Checked"), checked.toUTC().toString(Qt::ISODate)}})))
        QFile::remove(path);
}

} // namespace

void setCheckClock(std::function<QDateTime()> clock)
{
    clockHook() = std::move(clock);
}

QByteArray identityNote(const QString& group, const corvane::FileIdentity& identity,
                        const QList<std::pair<QString, QString>>& more)
{
    // The result looks like "[Check]" followed by Size=, Modified=, Changed=, Inode=, Device= and
    // Ends= lines, then the extra pairs in the order given.
    QString text = QLatin1Char('[') + group + QStringLiteral("]\n");
    const auto line = [&text](const QString& key, const QString& value) {
        text += key + QLatin1Char('=') + value + QLatin1Char('\n');
    };
    line(QStringLiteral("Size"), QString::number(identity.size));
    line(QStringLiteral("Modified"), QString::number(identity.modified));
    line(QStringLiteral("Changed"), QString::number(identity.changed));
    line(QStringLiteral("Inode"), QString::number(identity.inode));
    line(QStringLiteral("Device"), QString::number(identity.device));
    line(QStringLiteral("Ends"), QString::fromLatin1(identity.ends.toHex()));
    for (const auto& [key, value] : more)
        line(key, value);
    return text.toUtf8();
}

corvane::FileIdentity notedIdentity(const QSettings& note, const QString& group)
{
    corvane::FileIdentity identity;
    const auto value = [&](const char* key) { return note.value(group + QLatin1Char('/') + QLatin1String(key)); };
    // One flag per numeric field; a missing key gives a null value whose conversion leaves its
    // flag false.
    bool ok[5] = {};
    identity.size = value("Size").toLongLong(&ok[0]);
    identity.modified = value("Modified").toLongLong(&ok[1]);
    identity.changed = value("Changed").toLongLong(&ok[2]);
    identity.inode = value("Inode").toULongLong(&ok[3]);
    identity.device = value("Device").toULongLong(&ok[4]);
    identity.ends = QByteArray::fromHex(value("Ends").toByteArray());
    // Valid only when all five numbers parsed and Ends decoded to at least one byte.
    identity.valid = std::all_of(std::begin(ok), std::end(ok), [](bool b) { return b; }) && !identity.ends.isEmpty();
    return identity;
}

QString startCheckPath()
{
    return corvane::appPath(QStringLiteral("startcheck.ini"));
}

StartCheck checkAtStart(const QString& path, const QString& password)
{
    const QDateTime time = clockHook() ? clockHook()() : QDateTime::currentDateTimeUtc();
    const Noted noted = readNote(path);
    // noted.checked <= time rejects a note stamped after the current time. With the secsTo limit,
    // a note six days old with a matching identity takes the tables-only path, while one exactly
    // seven days old forces a full check.
    if (noted.identity.valid && noted.checked <= time && noted.checked.secsTo(time) < kFullCheckEvery &&
        corvane::fileIdentity(path) == noted.identity)
        return {corvane::checkDatabase(path, password, corvane::CheckDepth::TablesOnly), false};

    // Reached when there is no usable note, the week has passed, or the file's identity changed.
    StartCheck result{corvane::checkDatabase(path, password), true};
    if (result.check.state == corvane::DatabaseState::Good)
        writeNote(path, corvane::fileIdentity(path), time);
    else
        QFile::remove(startCheckPath());
    return result;
}

} // namespace backup
