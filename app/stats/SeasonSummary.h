#pragma once

#include "ReportLayout.h"
#include "SeasonStats.h"

// The Season Summary report: the owner, the season, every statistics table, the catch and
// income charts and the fur on hand, laid out on pages for the report preview, the printer and
// PDF. The charts are drawn on the page itself, as lines and text.
namespace stats {

// Lays the report out for the figures of one season (or of every season).
reports::LaidOutReport layoutSeasonSummary(SeasonStats& figures, const QString& ownerName,
                                           const QDate& today = QDate::currentDate());

// The season the report is printed for: the one the Season Statistics window shows when it is
// open, otherwise the current season when it has records, otherwise the latest that has.
int summarySeason();

// Shows the report in a preview window (replacing its earlier preview).
void ShowSeasonSummary();

} // namespace stats
