// Defined before sqlite3.h so the encryption calls such as sqlite3_key are declared. rawKey turns
// a password and the salt that readSalt takes from a file's first 16 bytes into raw key text.
// openKeyed applies that key, confirms through cipherAvailable that the engine encrypts, and
// proves key and page size by a first read.
#define SQLITE_HAS_CODEC 1
#include "Engine.h"

#include <QCryptographicHash>
#include <QFile>
#include <QHash>
#include <QMutex>

#include <atomic>
#include <openssl/evp.h>
#include <sqlite3.h>

namespace corvane::engine {

namespace {

constexpr int kSaltLength = 16;
constexpr int kKeyLength = 32;
constexpr int kKdfRounds = 64000; // the engine's default; never lower

} // namespace

void StatementFinalizer::operator()(sqlite3_stmt* statement) const
{
    sqlite3_finalize(statement);
}

QByteArray rawKey(const QString& password, const QByteArray& salt)
{
    static QMutex mutex;
    static QHash<QByteArray, QByteArray> cache;

    const QByteArray secret = password.toUtf8();
    // The cache is indexed by a digest, so the password itself is not kept as a map key.
    const QByteArray index = salt + QCryptographicHash::hash(secret, QCryptographicHash::Sha256);
    QMutexLocker lock(&mutex);
    const auto found = cache.constFind(index);
    if (found != cache.constEnd())
        return *found;

    unsigned char derived[kKeyLength];
    // A failed derivation returns empty and caches nothing, so the next call tries again.
    if (PKCS5_PBKDF2_HMAC_SHA1(secret.constData(), int(secret.size()),
                               reinterpret_cast<const unsigned char*>(salt.constData()), int(salt.size()), kKdfRounds,
                               kKeyLength, derived) != 1)
        return {};
    // The 32 bytes become 64 hex digits inside x'…', the form the engine takes as a ready key,
    // skipping its own derivation on each open.
    QByteArray key = "x'" + QByteArray(reinterpret_cast<const char*>(derived), kKeyLength).toHex() + "'";
    // Only the stack copy is wiped; the hex text stays in the cache for the life of the process.
    OPENSSL_cleanse(derived, sizeof derived);
    cache.insert(index, key);
    return key;
}

QByteArray readSalt(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray salt = file.read(kSaltLength);
    return salt.size() == kSaltLength ? salt : QByteArray();
}

bool cipherAvailable(sqlite3* db)
{
    // Only success is remembered, so two first callers may both ask; both get the same answer.
    static std::atomic<bool> confirmed{false};
    if (confirmed.load())
        return true;
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA cipher_version", -1, &raw, nullptr) != SQLITE_OK)
        return false;
    StatementPtr statement(raw);
    if (sqlite3_step(statement.get()) != SQLITE_ROW || sqlite3_column_bytes(statement.get(), 0) == 0)
        return false;
    confirmed.store(true);
    return true;
}

QString lastMessage(sqlite3* db)
{
    return QString::fromUtf8(sqlite3_errmsg(db));
}

int openKeyed(const QString& path, int flags, const QByteArray& key, sqlite3** db, QString* message)
{
    static QMutex mutex;
    static QHash<QString, int> lastPageSize;

    *db = nullptr;
    int first = kPageSize;
    {
        QMutexLocker lock(&mutex);
        first = lastPageSize.value(path, kPageSize);
    }
    // The remembered size comes first, then the other: with nothing remembered the order is {4096,
    // 1024}, and after a file has opened with 1024 it is {1024, 4096}.
    const int sizes[] = {first, first == kPageSize ? kEarlierPageSize : kPageSize};
    const QByteArray file = QFile::encodeName(path);
    int result = SQLITE_OK;
    for (const int pageSize : sizes) {
        sqlite3* raw = nullptr;
        result = sqlite3_open_v2(file.constData(), &raw, flags, nullptr);
        // The guard closes the handle on every early return; release on success hands it to the
        // caller.
        std::unique_ptr<sqlite3, int (*)(sqlite3*)> guard(raw, &sqlite3_close_v2);
        if (result != SQLITE_OK) {
            *message = raw ? lastMessage(raw) : QString::fromUtf8(sqlite3_errstr(result));
            return result;
        }
        sqlite3_busy_timeout(raw, 2000);
        if (!key.isEmpty()) {
            const QByteArray pragma = "PRAGMA cipher_page_size = " + QByteArray::number(pageSize);
            if (sqlite3_key(raw, key.constData(), int(key.size())) != SQLITE_OK ||
                sqlite3_exec(raw, pragma.constData(), nullptr, nullptr, nullptr) != SQLITE_OK) {
                *message = QStringLiteral("The database key could not be applied");
                return SQLITE_AUTH;
            }
        }
        if (!cipherAvailable(raw)) {
            *message = QStringLiteral("The database engine offers no encryption; nothing is written");
            return SQLITE_MISUSE;
        }
        // A wrong key, a wrong page size or a file that is not a database shows only at the first read.
        result = sqlite3_exec(raw, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        if (result == SQLITE_OK) {
            if (!key.isEmpty()) {
                QMutexLocker lock(&mutex);
                lastPageSize.insert(path, pageSize);
            }
            *db = guard.release();
            return SQLITE_OK;
        }
        *message = lastMessage(raw);
        result = sqlite3_errcode(raw);
        // Only a keyed open refused as not a database tries the next page size; any other failure
        // ends the loop, and after the last size its error is returned.
        if (key.isEmpty() || result != SQLITE_NOTADB)
            break;
    }
    return result;
}

} // namespace corvane::engine
