#pragma once

#include "SeasonStats.h"

#include <QSize>

class QChart;
class QPainter;
class QRectF;

// The statistics charts, made from a season's tables. The caller owns each chart. A chart
// without data is drawn empty, with a one-line note under its title.
namespace stats {

enum class Chart : quint8 { CatchesByAnimal, CatchesByWeek, IncomeByAnimal, PricePerPelt, Traps };

QChart* makeChart(Chart chart, SeasonStats& figures);
// True when the chart has nothing to show.
bool chartIsEmpty(const QChart* chart);

// Draws `chart` into `target` on any painter (page, picture, image) at `size` in pixels.
void renderChart(QChart* chart, QPainter& painter, const QRectF& target, QSize size);

} // namespace stats
