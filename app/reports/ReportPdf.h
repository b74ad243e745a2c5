#pragma once

#include "DurableFile.h"
#include "ReportLayout.h"

#include <QString>

namespace reports {

// Writes every page of the report to a PDF file at `path` through the durable writer: the file is
// whole, or the earlier file is left as it was and the outcome says why.
durable::Outcome writePdf(const LaidOutReport& report, const QString& path, const QString& title = QString());

} // namespace reports
