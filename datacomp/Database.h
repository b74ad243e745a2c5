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

} // namespace corvane
