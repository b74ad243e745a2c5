#pragma once

#include <QString>

// Ways a database file can be spoiled, made on the database of a TestAppFolder.
enum class Damage {
    ZeroBytes,     // cut to nothing
    RandomBytes,   // replaced by noise
    Truncated,     // cut in half
    FlippedPage,   // one page in the middle overwritten
    WrongPassword, // whole, but brackwen.ini names another password
    Folder,        // a folder where the file should be
    NoTables,      // a database without the record tables
    NoPermission,  // whole, but its mode is 000
};

// Fills tblTraps with `count` rows in one transaction (BN-1, BN-2, ...), enough that the table
// spans many pages.
bool fillTraps(const QString& databaseFile, int count);
// Spoils the database of the folder `appFolder` as `damage` says.
bool damage(const QString& appFolder, Damage damage);
// Overwrites bytes in a page in the middle of the file.
bool flipMiddlePage(const QString& databaseFile);
