#pragma once

#include "corvane_export.h"

#include <QString>

namespace corvane {

// The schema version kept in PRAGMA user_version.
constexpr int SchemaVersion = 1;

// Creates an empty encrypted database with the record tables at `path`, protected by
// `password`. Refuses to touch an existing file. On failure returns false and, when `error`
// is given, a description that never contains the password.
CORVANE_EXPORT bool createEmptyDatabase(const QString& path, const QString& password, QString* error = nullptr);

// The schema version stored in the file at `path`, read with `password`; -1 when it cannot be read.
CORVANE_EXPORT int storedSchemaVersion(const QString& path, const QString& password);

// Brings the file at `path` from its stored schema version up to SchemaVersion: every known
// upgrade step runs in one transaction, which sets the new version last, so the file is either
// wholly upgraded or untouched. True when the file is at SchemaVersion afterwards; a file of a
// newer version is refused.
CORVANE_EXPORT bool upgradeDatabase(const QString& path, const QString& password, QString* error = nullptr);

// Re-encrypts the file at `path` in place, from `oldPassword` to `newPassword`. False with
// `error` set (never containing either password) when `oldPassword` does not open it or the
// engine fails; the file then still opens with `oldPassword`.
CORVANE_EXPORT bool changeDatabasePassword(const QString& path, const QString& oldPassword,
                                           const QString& newPassword, QString* error = nullptr);

} // namespace corvane
