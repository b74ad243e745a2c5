#pragma once

// Internal to the data component: the pieces of the SQLCipher layer shared by Connection
// and the new-database code. Nothing here is exported.

#include <memory>
#include <QByteArray>
#include <QString>

struct sqlite3;
struct sqlite3_stmt;

namespace corvane::engine {

struct StatementFinalizer
{
    void operator()(sqlite3_stmt* statement) const;
};
using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// The key text handed to the engine for `password` and a file whose first 16 bytes are
// `salt`: the derived key in raw form (x'…'), computed with the engine's own key derivation
// (PBKDF2-HMAC-SHA1, 64,000 rounds, 32 bytes) once per process and kept in memory only.
QByteArray rawKey(const QString& password, const QByteArray& salt);

// The salt at the start of an encrypted database file; empty when the file is shorter.
QByteArray readSalt(const QString& path);

// True when the engine answers PRAGMA cipher_version, that is when it encrypts what it writes.
// Asked once per process; a failure is asked again next time.
bool cipherAvailable(sqlite3* db);

// The engine's description of the last failure on `db`.
QString lastMessage(sqlite3* db);

// Database pages: new files are made with kPageSize (a read decrypts a quarter as many pages, each
// with its own cipher and digest set-up); files made by earlier versions have kEarlierPageSize
// and keep it.
inline constexpr int kPageSize = 4096;
inline constexpr int kEarlierPageSize = 1024;

// Opens `path` with the engine's open `flags`, applies `key` (none when empty) with the file's page
// size and confirms them by reading the schema. Each page size is tried, the one that opened
// the file last in this process first. SQLITE_OK with `*db` set; otherwise the engine's result,
// `*db` null and `*message` set.
int openKeyed(const QString& path, int flags, const QByteArray& key, sqlite3** db, QString* message);

} // namespace corvane::engine
