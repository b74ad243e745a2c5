#pragma once

#include "ReportCommands.h"
#include "ReportDefinition.h"

// The four reports' layouts.
namespace reports {

// `webAddress` is the maker's web address printed at the right of every page footer.
ReportDefinition rptTraps(const QString& webAddress);
ReportDefinition rptCatches(const QString& webAddress);
ReportDefinition rptPelts(const QString& webAddress);
ReportDefinition rptAddress(const QString& webAddress);

ReportDefinition reportDefinition(Report report, const QString& webAddress);

} // namespace reports
