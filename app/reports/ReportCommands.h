#pragma once

#include "ReportLayout.h"

class QWidget;

// The four reports, as the main window's Reports menu shows them.
namespace reports {

enum class Report { Catches, FurSales, TrapInventory, AddressBook };

// Shows `report` in a fresh preview window built from the current rows, closing the report's
// earlier preview first. The caller has already checked that the report's table has rows and
// has set the normal pointer back; it cascades the child windows afterwards. When the database
// cannot be read no preview opens.
void ShowReport(Report report);

// The report's open preview window, or null.
QWidget* PreviewWindow(Report report);

// Shows a report laid out elsewhere in a fresh preview window, closing the earlier preview of
// the report with the same name first. Returns the preview.
QWidget* ShowLaidOutReport(const QString& name, const QString& caption, LaidOutReport layout);
// The open preview of the report laid out elsewhere under `name`, or null.
QWidget* LaidOutPreviewWindow(const QString& name);

// Releases the report data source and its connection (run when the program ends).
void ReleaseDataReport();

} // namespace reports
