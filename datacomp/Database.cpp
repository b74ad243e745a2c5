#define SQLITE_HAS_CODEC 1
#include "Database.h"

#include "Connection.h"
#include "DurableFile.h"
#include "Engine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include <algorithm>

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

// The steps that bring a file of an earlier schema version up to the next one, oldest first:
// the statements of step N turn version N into version N + 1. Version 0 is a file whose version
// was never written; its tables are those of version 1.
struct UpgradeStep
{
    // The schema version this step's statements start from.
    int from;
    QList<const char*> statements;
};
// Only a version-0 step is listed, and it holds no statements, so going from 0 to 1 changes only
// the stored number. Each version between a stored one and SchemaVersion needs a step here, or
// upgradeDatabase rolls back and fails.
const QList<UpgradeStep> kUpgrades = {
    {0, {}},
};

// Sets the message only when the caller gave somewhere to put it, and returns false so callers can
// write `return failWith(...)`.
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
    // SQLITE_OPEN_CREATE is passed because this file is new; Connection::Open never passes it.
    const int opened =
        sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // The handle is closed on every early return; SQLite usually hands back a handle even when the
    // open fails, so it is closed in that case too.
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> db(raw, &sqlite3_close_v2);
    if (opened != SQLITE_OK)
        return failWith(error,
                        QStringLiteral("Cannot create %1: %2").arg(path, QString::fromUtf8(sqlite3_errstr(opened))));

    const QByteArray secret = password.toUtf8();
    const QByteArray pageSize = "PRAGMA cipher_page_size = " + QByteArray::number(engine::kPageSize);
    if (sqlite3_key(raw, secret.constData(), int(secret.size())) != SQLITE_OK ||
        sqlite3_exec(raw, pageSize.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        return failWith(error, QStringLiteral("The database key could not be applied"));
    // The check comes after keying and before the script, so no table is ever written without
    // encryption.
    if (!engine::cipherAvailable(raw))
        return failWith(error, QStringLiteral("The database engine offers no encryption; nothing was written"));

    // One transaction holds every table, every index and the version number, so the script either
    // writes the full schema at SchemaVersion or fails as a whole.
    QString script = QStringLiteral("BEGIN;");
    for (const char* statement : kSchema)
        script += QString::fromLatin1(statement) + QLatin1Char(';');
    script += QStringLiteral("PRAGMA user_version = %1;COMMIT;").arg(SchemaVersion);
    if (sqlite3_exec(raw, script.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        return failWith(error, QStringLiteral("Cannot write the tables: ") + engine::lastMessage(raw));
    // release() hands the handle to sqlite3_close so it is closed only once, and a failing close
    // makes the whole creation fail.
    if (sqlite3_close(db.release()) != SQLITE_OK)
        return failWith(error, QStringLiteral("Cannot close the new database"));
    return true;
}

} // namespace

bool createEmptyDatabase(const QString& path, const QString& password, QString* error)
{
    // An existing file is never overwritten, and an empty password is refused, so every file made
    // here has a key.
    if (QFileInfo::exists(path))
        return failWith(error, QStringLiteral("%1 exists already; it is left as it is").arg(path));
    if (password.isEmpty())
        return failWith(error, QStringLiteral("No database password is set"));

    const QFileInfo target(path);
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(target.absolutePath()))
        return failWith(error, QStringLiteral("Cannot make the folder %1").arg(target.absolutePath()));
    QString writeError;
    // The lambda writes to the temporary path that produceFile passes in, and returns an empty
    // string on success or the failure text otherwise.
    const durable::Outcome made = durable::produceFile(path, [&](const QString& temporary) {
        const bool written = writeDatabase(temporary, password, &writeError);
        // A journal left beside the temporary file is removed whether or not the write succeeded.
        QFile::remove(temporary + QStringLiteral("-journal"));
        return written ? QString() : (writeError.isEmpty() ? QStringLiteral("The database was not written") : writeError);
    });
    if (!made)
        return failWith(error, writeError.isEmpty() ? made.failureText() : writeError);
    return true;
}

} // namespace corvane

namespace corvane {

int storedSchemaVersion(const QString& path, const QString& password)
{
    Connection connection(ConnectionString{QString(), path, password});
    if (!connection.Open(Connection::Mode::ReadOnly))
        return -1;
    const auto version = connection.Execute(QStringLiteral("PRAGMA user_version"));
    if (!version || version->RecordCount() != 1)
        return -1;
    return version->rowAt(0).value(0).toInt();
}

bool upgradeDatabase(const QString& path, const QString& password, QString* error)
{
    Connection connection(ConnectionString{QString(), path, password});
    if (!connection.Open())
        return failWith(error, connection.errorDescription());
    const auto read = connection.Execute(QStringLiteral("PRAGMA user_version"));
    if (!read || read->RecordCount() != 1)
        return failWith(error, connection.errorDescription());
    const int stored = read->rowAt(0).value(0).toInt();
    // An up-to-date file is left untouched, and no transaction is begun.
    if (stored == SchemaVersion)
        return true;
    // A version newer than this program's is refused, never downgraded.
    if (stored > SchemaVersion || stored < 0)
        return failWith(error, QStringLiteral("The file's schema version %1 is not one this program can upgrade")
                                   .arg(stored));
    // Every step and the version write share one transaction, so a failure at any point leaves the
    // file at its stored version.
    if (!connection.BeginTrans())
        return failWith(error, connection.errorDescription());
    // For example, with a stored 0 and a SchemaVersion of 1, the loop runs once for version 0,
    // finds the empty step and runs nothing.
    for (int version = stored; version < SchemaVersion; ++version) {
        const auto step = std::find_if(kUpgrades.cbegin(), kUpgrades.cend(),
                                       [version](const UpgradeStep& known) { return known.from == version; });
        if (step == kUpgrades.cend()) {
            connection.RollbackTrans();
            return failWith(error, QStringLiteral("No upgrade from schema version %1 is known").arg(version));
        }
        for (const char* statement : step->statements) {
            if (!connection.ExecuteNonQuery(QString::fromLatin1(statement))) {
                const QString why = connection.errorDescription();
                connection.RollbackTrans();
                return failWith(error, QStringLiteral("The upgrade from schema version %1 failed: %2").arg(version).arg(why));
            }
        }
    }
    // The version number is committed only together with the steps. If COMMIT fails and leaves the
    // transaction open, the rollback below ends it.
    if (!connection.ExecuteNonQuery(QStringLiteral("PRAGMA user_version = %1").arg(SchemaVersion)) ||
        !connection.CommitTrans()) {
        const QString why = connection.errorDescription();
        connection.RollbackTrans();
        return failWith(error, why);
    }
    return true;
}

bool changeDatabasePassword(const QString& path, const QString& oldPassword, const QString& newPassword,
                            QString* error)
{
    if (newPassword.isEmpty())
        return failWith(error, QStringLiteral("No new password is given"));
    // Both keys below are derived from this one salt read from the file.
    const QByteArray salt = engine::readSalt(path);
    if (salt.isEmpty())
        return failWith(error, QStringLiteral("The file is too short to be an encrypted database"));
    // The same key form as every connection uses: the engine's key derivation over the file's salt.
    const QByteArray oldKey = engine::rawKey(oldPassword, salt);
    const QByteArray newKey = engine::rawKey(newPassword, salt);
    if (oldKey.isEmpty() || newKey.isEmpty())
        return failWith(error, QStringLiteral("The database key could not be applied"));
    sqlite3* raw = nullptr;
    QString message;
    const int opened = engine::openKeyed(path, SQLITE_OPEN_READWRITE, oldKey, &raw, &message);
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> db(raw, &sqlite3_close_v2);
    // A file that cannot be opened at all and a password that does not open it get different
    // messages.
    if (opened == SQLITE_CANTOPEN)
        return failWith(error, QStringLiteral("Cannot open %1: %2").arg(path, message));
    if (opened != SQLITE_OK)
        return failWith(error, QStringLiteral("The password does not open the file: ") + message);
    // On failure the handle is still closed by `db` when the function returns.
    if (sqlite3_rekey(raw, newKey.constData(), int(newKey.size())) != SQLITE_OK)
        return failWith(error, QStringLiteral("The file could not be re-encrypted: ") + engine::lastMessage(raw));
    if (sqlite3_close(db.release()) != SQLITE_OK)
        return failWith(error, QStringLiteral("Cannot close the re-encrypted file"));
    return true;
}

} // namespace corvane
