#pragma once

#include "SeasonStats.h"

#include <QSizeF>

#include <functional>

class QChart;
class QPainter;
class QRectF;

// The statistics charts, made from a season's tables. The caller owns each chart. A chart
// without data is drawn empty, with a one-line note under its title.
namespace stats {

enum class Chart : quint8 { CatchesByAnimal, CatchesByWeek, IncomeByAnimal, PricePerPelt, Traps, FurOnHand };

// Screen charts take the desktop's fonts; page charts are laid out in units of half a point
// with fonts sized in those units, so that drawn at their size on paper their text keeps its
// point size whatever the page's resolution.
enum class ChartStyle : quint8 { Screen, Page };

QChart* makeChart(Chart chart, SeasonStats& figures, ChartStyle style = ChartStyle::Screen);
// True when the chart has nothing to show.
bool chartIsEmpty(const QChart* chart);
// The whole name behind category `index` of a bar chart (its axis shows it shortened when long).
QString chartCategory(const QChart* chart, int index);

// A page chart of `size` points, ready to be drawn into any rectangle of any painter (page,
// printer, PDF, screen) as lines and text. The drawing keeps the chart alive.
std::function<void(QPainter&, const QRectF&)> chartDrawing(Chart chart, SeasonStats& figures, QSizeF size);

} // namespace stats
