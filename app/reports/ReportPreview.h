#pragma once

#include "ReportLayout.h"
#include "ReportPainter.h"

#include <memory>
#include <QWidget>

class QComboBox;
class QLabel;
class QPrinter;
class QScrollArea;
class QToolButton;

namespace reports {

class PageView;

// The preview window of one report: pages through the laid-out report, zooms, prints and
// exports to PDF. The report is laid out once, before the window is made; turning pages,
// zooming and repainting only draw from that layout.
class ReportPreview : public QWidget
{
    Q_OBJECT

public:
    ReportPreview(const QString& name, const QString& caption, LaidOutReport layout, QWidget* parent = nullptr);
    ~ReportPreview() override;

    const LaidOutReport& layout() const { return m_layout; }
    int currentPage() const { return m_page; } // 0-based
    void setPage(int page);
    // The zoom factor (1 = true size); fit width follows the window's width.
    qreal zoom() const;
    bool fitsWidth() const { return m_fitWidth; }
    void setZoom(qreal zoom);
    void setFitWidth();

    QSize sizeHint() const override;

    // Writes the whole report to `path` as a PDF; shows a message and returns false on failure.
    bool exportPdf(const QString& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void zoomIn();
    void zoomOut();
    void print();
    void exportClicked();
    void updateControls();

    LaidOutReport m_layout;
    PagePainter m_painter;
    int m_page = 0;
    bool m_fitWidth = true;
    qreal m_zoom = 1.0;
    std::unique_ptr<QPrinter> m_printer; // each preview its own

    QToolButton* m_first;
    QToolButton* m_previous;
    QToolButton* m_next;
    QToolButton* m_last;
    QLabel* m_pageLabel;
    QComboBox* m_zoomBox;
    QScrollArea* m_scroll;
    PageView* m_view;

    friend class PageView;
};

} // namespace reports
