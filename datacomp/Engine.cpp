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
    if (PKCS5_PBKDF2_HMAC_SHA1(secret.constData(), int(secret.size()),
                               reinterpret_cast<const unsigned char*>(salt.constData()), int(salt.size()), kKdfRounds,
                               kKeyLength, derived) != 1)
        return {};
    QByteArray key = "x'" + QByteArray(reinterpret_cast<const char*>(derived), kKeyLength).toHex() + "'";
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

} // namespace corvane::engine
