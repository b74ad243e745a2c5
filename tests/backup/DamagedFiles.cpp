/*
 * Spoils the database of a test application folder in one of several ways, so that the backup
 * tests can see how each kind of bad file is met. damage() picks the spoiling by kind and works on
 * traps/corvane.mgr under the given folder. The Truncated and FlippedPage kinds first grow
 * tblTraps with fillTraps, so that cutting or overwriting lands inside table pages rather than an
 * almost empty file. The WrongPassword kind leaves the file whole and changes only brackwen.ini.
 */
#include "DamagedFiles.h"

#include "AppFolder.h"
#include "Connection.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSettings>

namespace {

// Opens with the program's own database password, so these helpers reach files made by the
// installation under test.
QString connectionString(const QString& path)
{
    return QStringLiteral("Data Source=") + path + QStringLiteral(";Jet OLEDB:Database Password=") +
           corvane::databasePassword() + QStringLiteral(";User ID=;");
}

} // namespace

// All rows go in one transaction; the first failed open, begin or insert returns false before any
// commit.
bool fillTraps(const QString& databaseFile, int count)
{
    Connection connection(connectionString(databaseFile));
    if (!connection.Open() || !connection.BeginTrans())
        return false;
    for (int i = 1; i <= count; ++i) {
        // Each row carries 200 characters of notes and its number as Qty, so 2000 rows push the
        // table over many pages.
        if (!connection.ExecuteNonQuery(
                QStringLiteral("INSERT INTO tblTraps (TrapID, TrapType, Notes, Qty) VALUES (?, ?, ?, ?)"),
                {QStringLiteral("BN-%1").arg(i), QStringLiteral("Coil Spring"), QString(200, QLatin1Char('n')), i}))
            return false;
    }
    return connection.CommitTrans();
}

bool flipMiddlePage(const QString& databaseFile)
{
    QFile file(databaseFile);
    // Files under 8 KiB are refused, so the page found below is never the header page at offset 0.
    if (!file.open(QIODevice::ReadWrite) || file.size() < 8 * 1024)
        return false;
    const qint64 page = 1024;
    // Takes the middle 1024-byte page and goes 100 bytes into it; for a 102400-byte file,
    // 102400/1024/2 = 50, so the offset is 50*1024+100 = 51300.
    file.seek((file.size() / page / 2) * page + 100);
    QByteArray bytes = file.read(32);
    // Inverting every bit guarantees each of the 32 bytes differs from what was there.
    for (char& byte : bytes)
        byte = char(~byte);
    // The read moved the position past the bytes, so it is set back to the same offset before
    // writing them over.
    file.seek((file.size() / page / 2) * page + 100);
    return file.write(bytes) == bytes.size();
}

bool damage(const QString& appFolder, Damage kind)
{
    const QString path = appFolder + QStringLiteral("/traps/corvane.mgr");
    switch (kind) {
    case Damage::ZeroBytes:
        return QFile::resize(path, 0);
    case Damage::RandomBytes: {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        // The fixed seed gives the same 16 KiB of noise on every run, so a failing case can be
        // repeated.
        QRandomGenerator random(7);
        QByteArray noise(16 * 1024, Qt::Uninitialized);
        random.fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
        return file.write(noise) == noise.size();
    }
    case Damage::Truncated:
        // Keeps half the file, rounded down to whole 1024-byte pages: a 300000-byte file becomes
        // 300000/2048*1024 = 149504 bytes.
        return fillTraps(path, 2000) && QFile::resize(path, QFile(path).size() / 2048 * 1024);
    case Damage::FlippedPage:
        return fillTraps(path, 2000) && flipMiddlePage(path);
    case Damage::WrongPassword: {
        QSettings settings(appFolder + QStringLiteral("/brackwen.ini"), QSettings::IniFormat);
        settings.setValue(QStringLiteral("Database/Password"), QStringLiteral("zz9999"));
        settings.sync();
        return settings.status() == QSettings::NoError;
    }
    case Damage::Folder:
        // The file is removed first, because a folder cannot be made at a path that a file still
        // holds.
        return QFile::remove(path) && QDir().mkpath(path);
    case Damage::NoPermission:
        return QFile::setPermissions(path, QFileDevice::Permissions());
    case Damage::NoTables: {
        Connection connection(connectionString(path));
        if (!connection.Open())
            return false;
        for (const char* table : {"tblTraps", "tblCatch", "tblPelts", "tblAddress", "tblOwner"}) {
            // Stops at the first table that cannot be dropped and reports failure.
            if (!connection.ExecuteNonQuery(QStringLiteral("DROP TABLE ") + QLatin1String(table)))
                return false;
        }
        return true;
    }
    }
    // Reached only by a value outside the listed kinds, since each case returns.
    return false;
}
