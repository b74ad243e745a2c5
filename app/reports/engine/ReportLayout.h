#pragma once

#include "ReportDefinition.h"

#include <QDate>
#include <QLocale>
#include <QPageLayout>
#include <QRectF>
#include <QSize>

#include <functional>
#include <memory>
#include <vector>

class QPainter;

// Laying a report out: a pure step from a definition and its rows to pages of placed items.
namespace reports {

struct PlacedText
{
    QRect rect; // on the page, in twips from the paper's top left corner
    QString text;
    quint16 font = 0;
    Align align = Align::Left;
};

// A drawing (a chart, for one) placed on the page. `draw` draws it to fill the rectangle it is
// given, on the painter of the page itself, so its lines and text stay lines and text at the
// page's own resolution; nothing it draws shows outside `rect`.
struct PlacedDrawing
{
    QRect rect; // on the page, in twips
    std::function<void(QPainter& painter, const QRectF& rect)> draw;
};

struct LaidOutPage
{
    std::vector<PlacedText> texts;
    std::vector<QRect> rules; // lines: height 0 is horizontal, width 0 vertical
    std::vector<PlacedDrawing> drawings;
};

struct LaidOutReport
{
    QString name;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QPageSize::PageSizeId paper = QPageSize::Letter;
    QSize pageSize; // twips, as oriented
    std::vector<FontSpec> fonts;
    std::vector<LaidOutPage> pages;

    int pageCount() const { return int(pages.size()); }
};

struct LayoutContext
{
    QString title; // %i
    QDate today = QDate::currentDate();
    QLocale locale = QLocale::system();
};

// The paper size in twips for the definition's paper and orientation.
QSize pageSizeTwips(QPageSize::PageSizeId paper, QPageLayout::Orientation orientation);

// Prints the report header once, then the detail band once per row (each kept whole on one
// page), then the report footer after the last row; every page gets the page header at its top
// and the page footer at the bottom of its printable area. Labels have %i, %d, %D, %p and %P
// replaced; fields and functions are formatted with their patterns.
LaidOutReport layoutReport(const ReportDefinition& definition, const ReportRows& rows, const LayoutContext& context);

} // namespace reports
