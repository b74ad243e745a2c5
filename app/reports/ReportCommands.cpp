/*
 * Opens report previews and keeps them, and the shared data source, alive between calls. The
 * DataReport is built on first use and registers ReleaseDataReport as a shutdown step. Each of the
 * four reports has one preview slot, and reports laid out elsewhere have one slot per name. The
 * QPointer slots become null by themselves when a preview is deleted on close.
 */
#include "ReportCommands.h"

#include "AppFolder.h"
#include "ChildWindows.h"
#include "DataReport.h"
#include "modGlobal.h"
#include "ReportDefinitions.h"
#include "ReportPreview.h"

#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include <array>
#include <memory>

namespace reports {

namespace {

std::unique_ptr<DataReport> g_dataReport;
std::array<QPointer<ReportPreview>, 4> g_previews;
QHash<QString, QPointer<ReportPreview>> g_otherPreviews;

// The data source is created lazily, so the database is first touched by ShowReport. The shutdown
// step is registered once, together with the creation.
DataReport& dataReport()
{
    if (!g_dataReport) {
        g_dataReport = std::make_unique<DataReport>();
        modGlobal::setShutdownStep(QStringLiteral("DataReport"), [] { ReleaseDataReport(); });
    }
    return *g_dataReport;
}

void closePreview(QPointer<ReportPreview>& preview)
{
    if (!preview)
        return;
    QWidget* window = preview;
    // Inside the MDI area the subwindow frame is the window to close; outside it, the preview
    // itself is closed.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(preview->parentWidget()))
        window = sub;
    // Both the preview and its frame delete themselves when closed.
    window->close();
    preview = nullptr;
}

void showPreview(QPointer<ReportPreview>& slot, ReportPreview* preview)
{
    slot = preview;
    // Without a main MDI area the preview opens as a window of its own.
    if (QMdiArea* area = ChildWindows::area()) {
        QMdiSubWindow* sub = area->addSubWindow(preview);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->setWindowIcon(preview->windowIcon());
        sub->resize(preview->size());
        sub->show();
        area->setActiveSubWindow(sub);
    } else {
        preview->show();
    }
    // The new preview takes the keyboard, so its access keys (Print, Export) work at once.
    preview->setFocus(Qt::OtherFocusReason);
}

} // namespace

void ShowReport(Report report)
{
    // The report's record set of the last showing goes, and its preview with it.
    if (g_dataReport && g_dataReport->isOpen(report))
        g_dataReport->closeRecordset(report);
    closePreview(g_previews[size_t(report)]);

    DataReport& source = dataReport();
    // On failure the earlier preview is already closed and nothing replaces it.
    if (!source.Execute(report))
        return;

    const ReportDefinition definition = reportDefinition(report, corvane::makerWebAddress());
    LayoutContext context;
    context.title = modGlobal::OwnerName();
    LaidOutReport layout = layoutReport(definition, source.rows(report), context);
    showPreview(g_previews[size_t(report)], new ReportPreview(definition.name, definition.caption, std::move(layout)));
}

QWidget* ShowLaidOutReport(const QString& name, const QString& caption, LaidOutReport layout)
{
    // operator[] makes an empty slot for a name not seen before.
    QPointer<ReportPreview>& slot = g_otherPreviews[name];
    closePreview(slot);
    auto* preview = new ReportPreview(name, caption, std::move(layout));
    showPreview(slot, preview);
    return preview;
}

QWidget* LaidOutPreviewWindow(const QString& name)
{
    // value() returns null for unknown names without adding a slot.
    return g_otherPreviews.value(name);
}

QWidget* PreviewWindow(Report report)
{
    return g_previews[size_t(report)];
}

void ReleaseDataReport()
{
    if (!g_dataReport)
        return;
    for (Report report : {Report::Catches, Report::FurSales, Report::TrapInventory, Report::AddressBook})
        g_dataReport->closeRecordset(report);
    // Record sets are closed before the connection they came from, and the connection is closed
    // before the object is destroyed.
    g_dataReport->conReport().Close();
    g_dataReport.reset();
}

} // namespace reports
