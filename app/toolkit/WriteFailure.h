#pragma once

#include "DurableFile.h"

#include <QString>

namespace shell {

// The program's unexpected failures after start-up, in the error log.

// Tells the user that a file could not be written ("<file> could not be written: <reason>. Nothing
// was changed.", critical icon, OK, `title`) and appends an entry naming `procedure` to the error log.
void ReportWriteFailure(const durable::Outcome& outcome, const QString& title, const QString& procedure);
// Only the error-log entry, for a caller that tells the user in a box of its own.
void LogWriteFailure(const durable::Outcome& outcome, const QString& procedure);
// An error-log entry for another unexpected failure after start-up (a list that could not be read).
void LogFailure(qint64 number, const QString& procedure, const QString& description);

} // namespace shell
