/*
 * Sends write failures to the error log in the application folder; ReportWriteFailure also shows a
 * critical box.
 */
#include "WriteFailure.h"

#include "AppFolder.h"
#include "ErrorLog.h"
#include "MsgBox.h"

#include <QDir>

namespace shell {

void LogFailure(qint64 number, const QString& procedure, const QString& description)
{
    errorlog::writeProcedureEntry(corvane::applicationFolder(), number, procedure, description);
}

void LogWriteFailure(const durable::Outcome& outcome, const QString& procedure)
{
    // The log description is the file's path with native separators, then a colon and the
    // outcome's reason.
    LogFailure(outcome.error, procedure, QDir::toNativeSeparators(outcome.path) + QStringLiteral(": ") + outcome.reason);
}

void ReportWriteFailure(const durable::Outcome& outcome, const QString& title, const QString& procedure)
{
    LogWriteFailure(outcome, procedure);
    MsgBox(outcome.failureText(), BoxIcon::Critical, BoxButtons::Ok, title);
}

} // namespace shell
