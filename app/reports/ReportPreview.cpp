/*
 * Shows a laid-out report one page at a time in a child window. A toolbar for page moves, zoom,
 * printing and PDF export sits over a scroll area, whose PageView paints the current page through
 * the preview's ReportPainter. The preview owns the layout, and m_page, m_zoom and m_fitWidth are
 * the state the controls change. Each change goes through setPage, setZoom or setFitWidth, which
 * call updateControls to refresh the buttons, page label, zoom box and view size. Printing reuses
 * one printer per preview, and export hands the layout to writePdf.
 */
#include "ReportPreview.h"

#include "BusyPointer.h"
#include "ButtonKeys.h"
#include "MsgBox.h"
#include "Picture.h"
#include "PrintJob.h"
#include "ReportPdf.h"
#include "WriteFailure.h"

#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace reports {

namespace {

constexpr int Gap = 12; // pixels of grey around the page
// Kept in ascending order, because zoomIn walks it forwards and zoomOut backwards to find the next
// step past the current zoom.
const qreal ZoomSteps[] = {0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0, 4.0};

QToolButton* makeButton(QWidget* parent, const char* name, const QString& text, const QString& tip,
                        QStyle::StandardPixmap icon = QStyle::SP_CustomBase)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    // SP_CustomBase stands for no icon, and such buttons show their text. The others show only the
    // icon, with text, tip and accessible name still set.
    if (icon != QStyle::SP_CustomBase)
        button->setIcon(parent->style()->standardIcon(icon));
    button->setToolButtonStyle(icon != QStyle::SP_CustomBase ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextOnly);
    return button;
}

} // namespace

// The page on screen, drawn from the preview's layout at the preview's zoom.
class PageView : public QWidget
{
public:
    explicit PageView(ReportPreview* preview) : QWidget(preview), m_preview(preview)
    {
        setObjectName(QStringLiteral("picPage"));
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    // Layout sizes are in twips, 1440 to the inch: at zoom 1 and 96 dpi, a 12240-wide page is 816
    // pixels.
    qreal pixelsPerTwip() const { return m_preview->zoom() * logicalDpiX() / 1440.0; }

    QSize sizeHint() const override
    {
        const QSize page = m_preview->m_layout.pageSize;
        const qreal scale = pixelsPerTwip();
        // The page plus Gap on each side, e.g. 816 + 24 = 840 wide for the page above.
        // updateControls and the resize filter size the view to this.
        return QSize(qCeil(page.width() * scale) + 2 * Gap, qCeil(page.height() * scale) + 2 * Gap);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        // The widget is marked opaque, so every exposed area is filled here first.
        painter.fillRect(event->rect(), palette().color(QPalette::Dark));
        const QSize page = m_preview->m_layout.pageSize;
        const qreal scale = pixelsPerTwip();
        const QRectF paper(Gap, Gap, page.width() * scale, page.height() * scale);
        // A translucent shadow 3 pixels down and right, then the white sheet over it.
        painter.fillRect(paper.translated(3, 3), QColor(0, 0, 0, 80));
        painter.fillRect(paper, Qt::white);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // From here on the painter works in layout units on the page, and anything drawn past the
        // page edge is clipped.
        painter.setClipRect(paper);
        painter.translate(Gap, Gap);
        painter.scale(scale, scale);
        m_preview->m_painter.paint(painter, m_preview->m_page);
    }

private:
    ReportPreview* m_preview;
};

ReportPreview::ReportPreview(const QString& name, const QString& caption, LaidOutReport layout, QWidget* parent)
    : QWidget(parent), m_layout(std::move(layout)), m_painter(m_layout)
{
    setObjectName(name);
    // Closing deletes the preview, so any QPointer to it becomes null.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(caption);
    const QIcon icon = shell::loadIcon(QStringLiteral("images/velmoor.ico"));
    if (!icon.isNull())
        setWindowIcon(icon);

    m_first = makeButton(this, "cmdFirst", tr("First"), tr("First page"), QStyle::SP_MediaSkipBackward);
    m_previous = makeButton(this, "cmdPrevious", tr("Previous"), tr("Previous page"), QStyle::SP_MediaSeekBackward);
    m_next = makeButton(this, "cmdNext", tr("Next"), tr("Next page"), QStyle::SP_MediaSeekForward);
    m_last = makeButton(this, "cmdLast", tr("Last"), tr("Last page"), QStyle::SP_MediaSkipForward);
    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName(QStringLiteral("lblPage"));
    // Wide enough for five-digit page counts, so the toolbar does not shift as the numbers change.
    m_pageLabel->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("Page 00000 of 00000")));
    m_pageLabel->setAlignment(Qt::AlignCenter);

    auto* zoomOutButton = makeButton(this, "cmdZoomOut", QStringLiteral("\u2212"), tr("Zoom out"));
    auto* zoomInButton = makeButton(this, "cmdZoomIn", QStringLiteral("+"), tr("Zoom in"));
    m_zoomBox = new QComboBox(this);
    m_zoomBox->setObjectName(QStringLiteral("cboZoom"));
    m_zoomBox->setAccessibleName(tr("Zoom"));
    // Item data 0 marks Fit Width. The steps follow with their factors as data, so 0.25 is shown
    // as 25%.
    m_zoomBox->addItem(tr("Fit Width"), 0.0);
    for (qreal step : ZoomSteps)
        m_zoomBox->addItem(QString::number(qRound(step * 100)) + QLatin1Char('%'), step);

    auto* printButton = makeButton(this, "cmdPrint", tr("&Print..."), tr("Print"));
    auto* exportButton = makeButton(this, "cmdExport", tr("&Export to PDF..."), tr("Export to PDF"));

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(4, 4, 4, 4);
    bar->addWidget(m_first);
    bar->addWidget(m_previous);
    bar->addWidget(m_pageLabel);
    bar->addWidget(m_next);
    bar->addWidget(m_last);
    bar->addSpacing(16);
    bar->addWidget(zoomOutButton);
    bar->addWidget(m_zoomBox);
    bar->addWidget(zoomInButton);
    bar->addSpacing(16);
    bar->addWidget(printButton);
    bar->addWidget(exportButton);
    bar->addStretch();

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("scrPages"));
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_view = new PageView(this);
    m_scroll->setWidget(m_view);
    // The filter sees viewport resizes, which change the fit-width zoom.
    m_scroll->viewport()->installEventFilter(this);

    auto* layoutBox = new QVBoxLayout(this);
    layoutBox->setContentsMargins(0, 0, 0, 0);
    layoutBox->setSpacing(0);
    layoutBox->addLayout(bar);
    layoutBox->addWidget(m_scroll, 1);

    connect(m_first, &QToolButton::clicked, this, [this] { setPage(0); });
    connect(m_previous, &QToolButton::clicked, this, [this] { setPage(m_page - 1); });
    connect(m_next, &QToolButton::clicked, this, [this] { setPage(m_page + 1); });
    connect(m_last, &QToolButton::clicked, this, [this] { setPage(m_layout.pageCount() - 1); });
    connect(zoomInButton, &QToolButton::clicked, this, &ReportPreview::zoomIn);
    connect(zoomOutButton, &QToolButton::clicked, this, &ReportPreview::zoomOut);
    // activated fires only on a user's choice, so setting the index in updateControls does not
    // loop back here.
    connect(m_zoomBox, &QComboBox::activated, this, [this](int index) {
        const qreal step = m_zoomBox->itemData(index).toReal();
        if (step <= 0)
            setFitWidth();
        else
            setZoom(step);
    });
    connect(printButton, &QToolButton::clicked, this, &ReportPreview::print);
    connect(exportButton, &QToolButton::clicked, this, &ReportPreview::exportClicked);
    ButtonKeys::enterPressesAll(this);

    auto shortcut = [this](QKeySequence key, auto slot) {
        // WidgetWithChildrenShortcut limits each key to the preview that holds focus, so several
        // open previews do not compete for it.
        connect(new QShortcut(key, this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut), &QShortcut::activated, this,
                slot);
    };
    shortcut(QKeySequence(Qt::Key_PageDown), [this] { setPage(m_page + 1); });
    shortcut(QKeySequence(Qt::Key_PageUp), [this] { setPage(m_page - 1); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Home), [this] { setPage(0); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_End), [this] { setPage(m_layout.pageCount() - 1); });
    shortcut(QKeySequence::ZoomIn, [this] { zoomIn(); });
    shortcut(QKeySequence::ZoomOut, [this] { zoomOut(); });
    shortcut(QKeySequence::Print, [this] { print(); });

    // Sets the window size, then the label, buttons and view size for the first page.
    resize(sizeHint());
    updateControls();
}

QSize ReportPreview::sizeHint() const
{
    // Room for a readable page; the main window's cascade takes its sizes from here.
    return m_layout.orientation == QPageLayout::Landscape ? QSize(1000, 660) : QSize(820, 660);
}

ReportPreview::~ReportPreview() = default;

void ReportPreview::setPage(int page)
{
    // Clamped to the page range; with no pages the upper bound stays 0. Next on the last page
    // clamps to that same page and returns without a repaint.
    const int bounded = qBound(0, page, qMax(0, m_layout.pageCount() - 1));
    if (bounded == m_page)
        return;
    m_page = bounded;
    // Each new page is shown from its top.
    m_scroll->verticalScrollBar()->setValue(0);
    updateControls();
    m_view->update();
}

qreal ReportPreview::zoom() const
{
    // Before the scroll area exists (during construction), or when the page size is empty, the
    // fixed zoom is used even in fit-width mode.
    if (!m_fitWidth || !m_scroll || m_layout.pageSize.isEmpty())
        return m_zoom;
    // Fit width: the page and its grey border fill the visible width.
    const int available = m_scroll->viewport()->width() - 2 * Gap;
    const qreal dpi = m_view ? m_view->logicalDpiX() : 96;
    // For example, an 864-pixel viewport leaves 840, and a 12240-wide page at 96 dpi is 816 pixels
    // at zoom 1. The zoom is then about 1.03, and it never goes below 0.1.
    return qMax<qreal>(0.1, available / (m_layout.pageSize.width() * dpi / 1440.0));
}

void ReportPreview::setZoom(qreal zoom)
{
    m_fitWidth = false;
    // Any explicit zoom leaves fit-width mode, and the factor is kept between 0.1 and 8.
    m_zoom = qBound<qreal>(0.1, zoom, 8.0);
    updateControls();
}

void ReportPreview::setFitWidth()
{
    m_fitWidth = true;
    updateControls();
}

void ReportPreview::zoomIn()
{
    const qreal current = zoom();
    // The 0.001 margin skips a step equal to the current zoom. From about 1.03 this picks 1.25; at
    // 4 or more nothing changes.
    for (qreal step : ZoomSteps)
        if (step > current + 0.001) {
            setZoom(step);
            return;
        }
}

void ReportPreview::zoomOut()
{
    const qreal current = zoom();
    // The same search from the largest step down. From about 1.03 this picks 1.0; at 0.25 or less
    // nothing changes.
    for (auto it = std::rbegin(ZoomSteps); it != std::rend(ZoomSteps); ++it)
        if (*it < current - 0.001) {
            setZoom(*it);
            return;
        }
}

void ReportPreview::updateControls()
{
    const int pages = m_layout.pageCount();
    // With no pages the label reads Page 0 of 0, and all four page buttons are disabled.
    m_pageLabel->setText(tr("Page %1 of %2").arg(pages ? m_page + 1 : 0).arg(pages));
    m_first->setEnabled(m_page > 0);
    m_previous->setEnabled(m_page > 0);
    m_next->setEnabled(m_page + 1 < pages);
    m_last->setEnabled(m_page + 1 < pages);

    // Index 0 is Fit Width. A zoom that matches no step leaves index at -1, and the box keeps its
    // current entry.
    int index = 0;
    if (!m_fitWidth) {
        index = -1;
        for (int i = 1; i < m_zoomBox->count(); ++i)
            if (qFuzzyCompare(m_zoomBox->itemData(i).toReal(), m_zoom))
                index = i;
    }
    if (index >= 0) {
        m_zoomBox->setEditable(false);
        m_zoomBox->setCurrentIndex(index);
    }
    // In fit-width mode the page fits the viewport width, so the horizontal scroll bar is turned
    // off.
    m_scroll->horizontalScrollBar()->setEnabled(!m_fitWidth);
    m_scroll->setHorizontalScrollBarPolicy(m_fitWidth ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    // The view takes its new size hint, so the scroll area's ranges follow the zoom.
    m_view->resize(m_view->sizeHint());
    m_view->update();
}

bool ReportPreview::eventFilter(QObject* watched, QEvent* event)
{
    // Only fit-width mode depends on the viewport's width; the event is passed on either way.
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize && m_fitWidth)
        m_view->resize(m_view->sizeHint());
    return QWidget::eventFilter(watched, event);
}

void ReportPreview::print()
{
    // The printer is made once per preview, so the choices made in the print dialog stay for the
    // next print.
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        preparePrinter(m_layout, *m_printer);
    }
    // Cancelling the dialog ends here without printing.
    if (!shell::ShowPrinter(this, *m_printer, tr("Print %1").arg(windowTitle()), m_layout.pageCount()))
        return;
    bool printed = false;
    {
        // The busy pointer lasts only for the printing, so it is gone before any message box
        // appears.
        BusyPointer busy(this);
        // Printing counts as done only when the pages were drawn and the job was accepted.
        printed = printReport(m_layout, *m_printer) && shell::PrintJobAccepted(*m_printer);
    }
    if (!printed) {
        shell::LogFailure(0, QStringLiteral("Print Procedure"),
                          QStringLiteral("The print system did not accept the job for ") + m_printer->printerName());
        shell::MsgBox(tr("The report could not be printed."), shell::BoxIcon::Exclamation);
    }
}

void ReportPreview::exportClicked()
{
    // Suggests a file in the home folder named after the window title, e.g. Trap Inventory.pdf.
    const QString suggested = QDir::home().filePath(windowTitle() + QStringLiteral(".pdf"));
    QString path = shell::GetSaveFileName(this, tr("Export to PDF"), suggested, tr("PDF files (*.pdf)"));
    if (path.isEmpty())
        return;
    // An extension in any letter case is kept: Report.PDF stays as it is, and Report becomes
    // Report.pdf.
    if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    exportPdf(path);
}

bool ReportPreview::exportPdf(const QString& path)
{
    durable::Outcome written;
    {
        BusyPointer busy(this);
        written = writePdf(m_layout, path, windowTitle());
    }
    // A failed write is reported with the outcome's reason. The return value tells callers whether
    // the file was written.
    if (!written)
        shell::ReportWriteFailure(written, QString(), QStringLiteral("Export to PDF Procedure"));
    return written.ok();
}

} // namespace reports
