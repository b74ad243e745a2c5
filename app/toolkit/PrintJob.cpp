#include "PrintJob.h"

#include <QPrinter>

#ifdef BRACKWEN_HAVE_CUPS
#include <cups/cups.h>
#endif

namespace shell {

namespace {

std::function<bool(const QPrinter&)>& printJobHook()
{
    static std::function<bool(const QPrinter&)> hook;
    return hook;
}

} // namespace

bool PrintJobAccepted(const QPrinter& printer)
{
    if (printJobHook())
        return printJobHook()(printer);
    if (printer.printerState() == QPrinter::Error || printer.printerState() == QPrinter::Aborted)
        return false;
#ifdef BRACKWEN_HAVE_CUPS
    // Qt submits the job with cupsPrintFile() on this thread when the painter ends and does not
    // look at the answer; CUPS keeps it as this thread's last status.
    if (printer.outputFormat() == QPrinter::NativeFormat && printer.outputFileName().isEmpty())
        return cupsLastError() < IPP_STATUS_REDIRECTION_OTHER_SITE;
#endif
    return true;
}

void setPrintJobHook(std::function<bool(const QPrinter&)> hook)
{
    printJobHook() = std::move(hook);
}

} // namespace shell
