#pragma once

// Keys a bare SQLCipher connection to one of the program's database files the way the program
// does: the key, then the page size its files are made with.

#define SQLITE_HAS_CODEC 1
#include <QByteArray>
#include <sqlite3.h>

inline int keyBare(sqlite3* db, const QByteArray& key)
{
    const int keyed = sqlite3_key(db, key.constData(), int(key.size()));
    if (keyed != SQLITE_OK)
        return keyed;
    return sqlite3_exec(db, "PRAGMA cipher_page_size = 4096", nullptr, nullptr, nullptr);
}
