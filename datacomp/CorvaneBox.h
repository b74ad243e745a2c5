#pragma once

#include "corvane_export.h"

#include <QString>
#include <functional>

// Modal message boxes. The component shows its own boxes (error boxes, delete
// confirmations) through a replaceable hook; the application routes its boxes through the
// same hook, so a test installs one responder and answers every box of the program.
namespace corvane {

enum class BoxIcon { Critical, Exclamation, Question, Information };
// RestoreExit: "Restore from Backup…" (answers Yes) and "Exit" (answers No); Exit: "Exit" alone
// (answers No).
enum class BoxButtons { Ok, YesNo, RestoreExit, Exit };
enum class BoxResult { Ok, Yes, No };

struct BoxRequest
{
    QString text;
    QString title;
    BoxIcon icon = BoxIcon::Critical;
    BoxButtons buttons = BoxButtons::Ok;
    BoxResult defaultButton = BoxResult::Ok;
};

using BoxHook = std::function<BoxResult(const BoxRequest&)>;

// Installs `hook`; an empty hook restores the default, a QMessageBox.
CORVANE_EXPORT void setBoxHook(BoxHook hook);
CORVANE_EXPORT BoxResult showBox(const BoxRequest& request);

} // namespace corvane
