#pragma once

#include <functional>

class QPrinter;

namespace shell {

// Whether the print system took the job just printed on `printer` (the painter has ended): the
// printer's own state, and for a job sent to a CUPS queue, what CUPS answered when Qt handed it
// over (a queue that rejects jobs, or no print service at all, is only told there). Tests install a
// hook that answers.
bool PrintJobAccepted(const QPrinter& printer);
void setPrintJobHook(std::function<bool(const QPrinter& printer)> hook);

} // namespace shell
