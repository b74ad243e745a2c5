#include "StartCheck.h"

#include "AppFolder.h"

#include <QDir>
#include <QFile>
#include <QSettings>

#include <algorithm>

namespace backup {

namespace {

constexpr qint64 kFullCheckEvery = 7 * 24 * 60 * 60; // seconds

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

Noted readNote(const QString& databasePath)
{
    Noted noted;
    const QString path = startCheckPath();
    if (!QFile::exists(path))
        return noted;
    QSettings note(path, QSettings::IniFormat);
    // A note about another file (the settings name another database) says nothing of this one.
    if (note.status() != QSettings::NoError || note.value(QStringLiteral("Check/File")).toString() != databasePath)
        return noted;
    bool ok[6] = {};
    noted.identity.size = note.value(QStringLiteral("Check/Size")).toLongLong(&ok[0]);
    noted.identity.modified = note.value(QStringLiteral("Check/Modified")).toLongLong(&ok[1]);
    noted.identity.changed = note.value(QStringLiteral("Check/Changed")).toLongLong(&ok[2]);
    noted.identity.inode = note.value(QStringLiteral("Check/Inode")).toULongLong(&ok[3]);
    noted.identity.device = note.value(QStringLiteral("Check/Device")).toULongLong(&ok[4]);
    noted.identity.ends = QByteArray::fromHex(note.value(QStringLiteral("Check/Ends")).toByteArray());
    noted.checked = QDateTime::fromString(note.value(QStringLiteral("Check/Checked")).toString(), Qt::ISODate);
    ok[5] = noted.checked.isValid() && !noted.identity.ends.isEmpty();
    noted.identity.valid = std::all_of(std::begin(ok), std::end(ok), [](bool b) { return b; });
    return noted;
}

void writeNote(const QString& databasePath, const corvane::FileIdentity& identity, const QDateTime& checked)
{
    const QString path = startCheckPath();
    if (!identity.valid) {
        QFile::remove(path);
        return;
    }
    {
        // QSettings writes the whole file under a temporary name and renames it into place.
        QSettings note(path, QSettings::IniFormat);
        note.clear();
        note.beginGroup(QStringLiteral("Check"));
        note.setValue(QStringLiteral("File"), databasePath);
        note.setValue(QStringLiteral("Size"), identity.size);
        note.setValue(QStringLiteral("Modified"), identity.modified);
        note.setValue(QStringLiteral("Changed"), identity.changed);
        note.setValue(QStringLiteral("Inode"), identity.inode);
        note.setValue(QStringLiteral("Device"), identity.device);
        note.setValue(QStringLiteral("Ends"), QString::fromLatin1(identity.ends.toHex()));
        note.setValue(QStringLiteral("Checked"), checked.toUTC().toString(Qt::ISODate));
        note.endGroup();
        note.sync();
        if (note.status() == QSettings::NoError)
            return;
    }
    QFile::remove(path); // without a note the next start checks in full
}

} // namespace

void setCheckClock(std::function<QDateTime()> clock)
{
    clockHook() = std::move(clock);
}

QString startCheckPath()
{
    return corvane::appPath(QStringLiteral("startcheck.ini"));
}

StartCheck checkAtStart(const QString& path, const QString& password)
{
    const QDateTime time = clockHook() ? clockHook()() : QDateTime::currentDateTimeUtc();
    const Noted noted = readNote(path);
    if (noted.identity.valid && noted.checked <= time && noted.checked.secsTo(time) < kFullCheckEvery &&
        corvane::fileIdentity(path) == noted.identity)
        return {corvane::checkDatabase(path, password, corvane::CheckDepth::TablesOnly), false};

    StartCheck result{corvane::checkDatabase(path, password), true};
    if (result.check.state == corvane::DatabaseState::Good)
        writeNote(path, corvane::fileIdentity(path), time);
    else
        QFile::remove(startCheckPath());
    return result;
}

} // namespace backup
