#include "ReportCommands.h"

namespace reports {

void ShowReport(Report)
{
}

void ReleaseDataReport()
{
}

} // namespace reports
