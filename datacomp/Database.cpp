#define SQLITE_HAS_CODEC 1
#include "Database.h"

#include "DurableFile.h"
#include "Engine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace corvane {

namespace {

// Text columns hold '' rather than NULL; dates are ISO text in DATETIME columns.
const char* const kSchema[] = {
    "CREATE TABLE tblTraps ("
    " ID INTEGER PRIMARY KEY AUTOINCREMENT,"
    " TrapID TEXT NOT NULL DEFAULT '',"
    " TrapType TEXT NOT NULL DEFAULT '',"
    " TrapBrand TEXT NOT NULL DEFAULT '',"
    " TrapSize TEXT NOT NULL DEFAULT '',"
    " Treatment TEXT NOT NULL DEFAULT '',"
    " TreatedDate DATETIME,"
    " Qty SMALLINT,"
    " Notes TEXT NOT NULL DEFAULT '')",

    "CREATE TABLE tblCatch ("
    " ID INTEGER PRIMARY KEY AUTOINCREMENT,"
    " CatchID TEXT NOT NULL DEFAULT '',"
    " TrapType TEXT NOT NULL DEFAULT '',"
    " TrapBrand TEXT NOT NULL DEFAULT '',"
    " TrapSize TEXT NOT NULL DEFAULT '',"
    " Location TEXT NOT NULL DEFAULT '',"
    " SetType TEXT NOT NULL DEFAULT '',"
    " DateSet DATETIME,"
    " Bait TEXT NOT NULL DEFAULT '',"
    " Animal TEXT NOT NULL DEFAULT '',"
    " DatePulled DATETIME,"
    " Notes TEXT NOT NULL DEFAULT '')",

    "CREATE TABLE tblPelts ("
    " ID INTEGER PRIMARY KEY AUTOINCREMENT,"
    " PeltID TEXT NOT NULL DEFAULT '',"
    " Animal TEXT NOT NULL DEFAULT '',"
    " Grade TEXT NOT NULL DEFAULT '',"
    " Buyer TEXT NOT NULL DEFAULT '',"
    " Qty SMALLINT,"
    " Price SINGLE,"
    " DateSold DATETIME,"
    " Notes TEXT NOT NULL DEFAULT '')",

    "CREATE TABLE tblAddress ("
    " ID INTEGER PRIMARY KEY AUTOINCREMENT,"
    " AddressID TEXT NOT NULL DEFAULT '',"
    " FName TEXT NOT NULL DEFAULT '',"
    " LName TEXT NOT NULL DEFAULT '',"
    " Address TEXT NOT NULL DEFAULT '',"
    " City TEXT NOT NULL DEFAULT '',"
    " State TEXT NOT NULL DEFAULT '',"
    " Zip TEXT NOT NULL DEFAULT '',"
    " HPhone TEXT NOT NULL DEFAULT '',"
    " WPhone TEXT NOT NULL DEFAULT '',"
    " CPhone TEXT NOT NULL DEFAULT '',"
    " Email TEXT NOT NULL DEFAULT '',"
    " FullName TEXT NOT NULL DEFAULT '',"
    " AddDate DATETIME,"
    " ModDate DATETIME)",

    "CREATE TABLE tblOwner ("
    " ID INTEGER PRIMARY KEY AUTOINCREMENT,"
    " OwnerID TEXT NOT NULL DEFAULT '',"
    " LName TEXT NOT NULL DEFAULT '',"
    " FName TEXT NOT NULL DEFAULT '',"
    " Address TEXT NOT NULL DEFAULT '',"
    " City TEXT NOT NULL DEFAULT '',"
    " State TEXT NOT NULL DEFAULT '',"
    " Zip TEXT NOT NULL DEFAULT '',"
    " Email TEXT NOT NULL DEFAULT '',"
    " FullName TEXT NOT NULL DEFAULT '',"
    " AddDate DATETIME,"
    " ModDate DATETIME)",

    // Updates, deletes and single-record reads select by control number.
    "CREATE INDEX idxTrapsTrapID ON tblTraps (TrapID)",
    "CREATE INDEX idxCatchCatchID ON tblCatch (CatchID)",
    "CREATE INDEX idxPeltsPeltID ON tblPelts (PeltID)",
    "CREATE INDEX idxAddressAddressID ON tblAddress (AddressID)",
};

bool failWith(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

// Writes the new database under a temporary name, so a failure never leaves a half-made file
// where the program looks for its data.
bool writeDatabase(const QString& path, const QString& password, QString* error)
{
    sqlite3* raw = nullptr;
    const int opened =
        sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> db(raw, &sqlite3_close_v2);
    if (opened != SQLITE_OK)
        return failWith(error,
                        QStringLiteral("Cannot create %1: %2").arg(path, QString::fromUtf8(sqlite3_errstr(opened))));

    const QByteArray secret = password.toUtf8();
    if (sqlite3_key(raw, secret.constData(), int(secret.size())) != SQLITE_OK)
        return failWith(error, QStringLiteral("The database key could not be applied"));
    if (!engine::cipherAvailable(raw))
        return failWith(error, QStringLiteral("The database engine offers no encryption; nothing was written"));

    QString script = QStringLiteral("BEGIN;");
    for (const char* statement : kSchema)
        script += QString::fromLatin1(statement) + QLatin1Char(';');
    script += QStringLiteral("PRAGMA user_version = %1;COMMIT;").arg(SchemaVersion);
    if (sqlite3_exec(raw, script.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        return failWith(error, QStringLiteral("Cannot write the tables: ") + engine::lastMessage(raw));
    if (sqlite3_close(db.release()) != SQLITE_OK)
        return failWith(error, QStringLiteral("Cannot close the new database"));
    return true;
}

} // namespace

bool createEmptyDatabase(const QString& path, const QString& password, QString* error)
{
    if (QFileInfo::exists(path))
        return failWith(error, QStringLiteral("%1 exists already; it is left as it is").arg(path));
    if (password.isEmpty())
        return failWith(error, QStringLiteral("No database password is set"));

    const QFileInfo target(path);
    if (!QDir().mkpath(target.absolutePath()))
        return failWith(error, QStringLiteral("Cannot make the folder %1").arg(target.absolutePath()));
    QString writeError;
    const durable::Outcome made = durable::produceFile(path, [&](const QString& temporary) {
        const bool written = writeDatabase(temporary, password, &writeError);
        QFile::remove(temporary + QStringLiteral("-journal"));
        return written ? QString() : (writeError.isEmpty() ? QStringLiteral("The database was not written") : writeError);
    });
    if (!made)
        return failWith(error, writeError.isEmpty() ? made.failureText() : writeError);
    return true;
}

} // namespace corvane
