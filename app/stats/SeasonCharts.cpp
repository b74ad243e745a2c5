#include "SeasonCharts.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QHorizontalBarSeries>
#include <QLegend>
#include <QLineSeries>
#include <QPainter>
#include <QValueAxis>

#include <cmath>

namespace stats {

namespace {

const char* const EmptyProperty = "brackwenEmpty";
const char* const NamesProperty = "brackwenNames";

// Bars for more names than this leave no room for the names beside them at the window's
// opening size: the rest are drawn as one.
int mostBars(ChartStyle style)
{
    return style == ChartStyle::Page ? 10 : 8;
}

// Page charts: half points, so 7.5 points is a font of 15 units.
constexpr qreal UnitsPerPoint = 2;

QFont chartFont(ChartStyle style, qreal points, bool bold = false)
{
    QFont font;
    if (style == ChartStyle::Page) {
        font = QFont(QStringLiteral("Liberation Sans"));
        font.setPixelSize(qRound(points * UnitsPerPoint));
        // The advances measured for the layout are those drawn on paper, shaped as the font
        // asks (its kerning pairs included), whatever the windows' text does.
        font.setHintingPreference(QFont::PreferNoHinting);
        font.setStyleStrategy(QFont::PreferDefault);
    } else {
        font.setPointSizeF(bold ? font.pointSizeF() * 1.1 : qMin(font.pointSizeF(), 8.0));
    }
    font.setBold(bold);
    return font;
}

// The widest a name may be drawn in a legend before it is shortened.
qreal legendNameWidth(ChartStyle style)
{
    return style == ChartStyle::Page ? 45 * UnitsPerPoint : 70;
}

QString itemName(const QVariant& value)
{
    const QString text = value.toString().simplified();
    return text.isEmpty() ? QStringLiteral("(blank)") : text;
}

// Names short enough to read beside a bar or in a legend, at most `width` wide, each still told
// apart from the others.
QStringList shortNames(const QStringList& names, ChartStyle style, qreal width)
{
    const QFontMetricsF metrics(chartFont(style, 7.5));
    const qreal numbered = width - metrics.horizontalAdvance(QStringLiteral(" (99)"));
    QStringList result;
    for (const QString& name : names) {
        QString shown = metrics.elidedText(name, Qt::ElideRight, width);
        for (int n = 2; result.contains(shown); ++n)
            shown = metrics.elidedText(name, Qt::ElideRight, numbered) + QStringLiteral(" (%1)").arg(n);
        result.append(shown);
    }
    return result;
}

QChart* newChart(const QString& title, bool empty, const QString& note, ChartStyle style)
{
    auto* chart = new QChart;
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setTitleFont(chartFont(style, 9, true));
    chart->setTitle(empty ? QStringLiteral("<b>%1</b><br>%2").arg(title.toHtmlEscaped(), note.toHtmlEscaped())
                          : QStringLiteral("<b>%1</b>").arg(title.toHtmlEscaped()));
    chart->setProperty(EmptyProperty, empty);
    chart->legend()->setAlignment(Qt::AlignRight);
    chart->legend()->setFont(chartFont(style, 7.5));
    if (style == ChartStyle::Page) {
        chart->setBackgroundRoundness(0);
        chart->setBackgroundPen(QPen(QColor(0x99, 0x99, 0x99), 1));
        chart->setMargins(QMargins(4, 4, 8, 4));
    } else {
        chart->setMargins(QMargins(4, 4, 4, 4));
    }
    return chart;
}

void styleAxis(QAbstractAxis* axis, ChartStyle style)
{
    axis->setLabelsFont(chartFont(style, 7.5));
    axis->setTitleFont(chartFont(style, 7.5));
}

// An axis from the lowest value (or 0) to a little past the highest (or 0): whole-number steps
// for counts, round steps for money.
QValueAxis* valueAxis(double lowest, double highest, bool counts)
{
    auto* axis = new QValueAxis;
    const double low = qMin(0.0, lowest);
    const double high = qMax(0.0, highest);
    if (counts) {
        const int step = qMax(1, int(std::ceil((high - low) / 5.0)));
        const int start = low < 0 ? -step * int(std::ceil((-low + 0.5) / step)) : 0;
        const int end = high > 0 || start == 0 ? step * int(std::ceil((high + 0.5) / step)) : 0;
        axis->setRange(start, end);
        axis->setTickCount((end - start) / step + 1);
        axis->setLabelFormat(QStringLiteral("%d"));
    } else {
        if (low == 0 && high == 0)
            axis->setRange(0, 1);
        else
            axis->setRange(low * 1.05, high * 1.05);
        axis->applyNiceNumbers();
        axis->setLabelFormat(QStringLiteral("%.0f"));
    }
    return axis;
}

struct BarChartSetup
{
    QString title;
    QString setName; // the one set of bars of a single season
    QString note;    // under the title when there is nothing to draw
    int valueColumn; // after the season and the name
    bool counts;
};

// Horizontal bars of column `valueColumn` for each name, the largest at the top; with every
// season, one bar per season for each name.
QChart* barChart(const BarChartSetup& setup, const StatsTable& table, int season, ChartStyle style)
{
    QChart* chart = newChart(setup.title, table.isEmpty(), setup.note, style);
    const bool traps = table.figure == Figure::TrapsByTypeAndSize;
    const int offset = season == 0 && !traps ? 1 : 0;
    QStringList items;
    QList<int> seasons;
    QHash<QString, double> size;
    QMap<std::pair<int, QString>, double> values;
    for (const QVariantList& row : table.rows) {
        const QString item = traps ? itemName(QString(row.value(0).toString().trimmed() + QLatin1Char(' ') +
                                                      row.value(1).toString().trimmed()))
                                   : itemName(row.value(offset));
        const int rowSeason = offset ? seasonOfCell(row.value(0)) : season;
        const double value = row.value(setup.valueColumn + offset).toDouble();
        if (!items.contains(item))
            items.append(item);
        if (!seasons.contains(rowSeason))
            seasons.append(rowSeason);
        values[{rowSeason, item}] += value;
        size[item] += std::abs(value);
    }
    std::stable_sort(items.begin(), items.end(),
                     [&](const QString& a, const QString& b) { return size.value(a) > size.value(b); });
    const int most = mostBars(style);
    if (items.size() > most) {
        const QString others = QStringLiteral("(%1 others)").arg(items.size() - (most - 1));
        for (int i = most - 1; i < items.size(); ++i)
            for (int s : seasons)
                values[{s, others}] += values.value({s, items.at(i)});
        items = items.mid(0, most - 1);
        items.append(others);
    }
    // Categories run from the bottom up: the first name goes last.
    std::reverse(items.begin(), items.end());
    auto* series = new QHorizontalBarSeries;
    double lowest = 0;
    double highest = 0;
    for (int s : seasons) {
        auto* set = new QBarSet(offset ? seasonName(s) : setup.setName);
        for (const QString& item : items) {
            const double value = values.value({s, item});
            lowest = qMin(lowest, value);
            highest = qMax(highest, value);
            set->append(value);
        }
        series->append(set);
    }
    chart->addSeries(series);
    auto* names = new QBarCategoryAxis;
    chart->setProperty(NamesProperty, items);
    styleAxis(names, style);
    // The names take at most about a third of the chart's width, whatever its size: past that
    // the chart would cut them short itself, down to "...".
    const qreal share = offset != 0 ? 0.2 : 0.28; // less beside a legend
    auto fit = [chart, names, items, style, share] {
        const QStringList shown = shortNames(items, style, qMax(40.0, chart->size().width() * share));
        if (shown != names->categories())
            names->setCategories(shown);
    };
    fit();
    QObject::connect(chart, &QGraphicsWidget::geometryChanged, names, fit);
    chart->addAxis(names, Qt::AlignLeft);
    series->attachAxis(names);
    QValueAxis* axis = valueAxis(lowest, highest, setup.counts);
    styleAxis(axis, style);
    chart->addAxis(axis, Qt::AlignBottom);
    series->attachAxis(axis);
    chart->legend()->setVisible(offset != 0);
    return chart;
}

QChart* weekChart(SeasonStats& figures, ChartStyle style)
{
    const StatsTable& table = figures.table(Figure::CatchesByWeek);
    QChart* chart = newChart(QStringLiteral("Catches per week through the season"), table.isEmpty(),
                             QStringLiteral("No catches in this season."), style);
    const bool every = figures.season() == 0;
    QMap<int, QLineSeries*> lines;
    double top = 0;
    int lastWeek = 1;
    for (const QVariantList& row : table.rows) {
        const int season = every ? seasonOfCell(row.value(0)) : figures.season();
        QLineSeries*& line = lines[season];
        if (!line) {
            line = new QLineSeries;
            line->setName(seasonName(season));
            line->setPointsVisible(true);
        }
        const int week = row.value(every ? 1 : 0).toInt();
        const double catches = row.value(every ? 2 : 1).toDouble();
        line->append(week, catches);
        top = qMax(top, catches);
        lastWeek = qMax(lastWeek, week);
    }
    auto* weeks = new QValueAxis;
    weeks->setLabelFormat(QStringLiteral("%d"));
    const int weekStep = qMax(1, int(std::ceil((lastWeek - 1) / 6.0)));
    const int lastTick = 1 + weekStep * qMax(1, int(std::ceil((lastWeek - 1) / double(weekStep))));
    weeks->setRange(1, lastTick);
    weeks->setTickCount((lastTick - 1) / weekStep + 1);
    weeks->setTitleText(QStringLiteral("Week"));
    styleAxis(weeks, style);
    chart->addAxis(weeks, Qt::AlignBottom);
    QValueAxis* counts = valueAxis(0, top, true);
    styleAxis(counts, style);
    chart->addAxis(counts, Qt::AlignLeft);
    for (QLineSeries* line : lines) {
        // Weeks without a catch are drawn as nought, not passed over.
        QList<QPointF> points(lastWeek, QPointF());
        for (int week = 1; week <= lastWeek; ++week)
            points[week - 1] = QPointF(week, 0);
        for (const QPointF& point : line->points())
            if (point.x() >= 1 && point.x() <= lastWeek)
                points[int(point.x()) - 1] = point;
        line->replace(points);
        chart->addSeries(line);
        line->attachAxis(weeks);
        line->attachAxis(counts);
    }
    chart->legend()->setVisible(every);
    return chart;
}

QChart* priceChart(SeasonStats& figures, ChartStyle style)
{
    const StatsTable& table = figures.salesAcrossSeasons();
    QChart* chart = newChart(QStringLiteral("Average price per pelt by animal"), table.isEmpty(),
                             QStringLiteral("No fur sales recorded."), style);
    // Prices through the seasons: sales without a date have no place on the line.
    QList<int> seasons;
    for (const QVariantList& row : table.rows)
        if (seasonOfCell(row.value(0)) != NoDate && !seasons.contains(seasonOfCell(row.value(0))))
            seasons.append(seasonOfCell(row.value(0)));
    std::sort(seasons.begin(), seasons.end());
    auto* axis = new QCategoryAxis;
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    for (int i = 0; i < seasons.size(); ++i)
        axis->append(seasonName(seasons.at(i)), i);
    // Half a season's room at either end, for the names of the first and last.
    axis->setRange(-0.5, qMax(0.5, seasons.size() - 0.5));
    styleAxis(axis, style);
    // Slanted, the seasons' names fit under a narrow plot beside the legend.
    axis->setLabelsAngle(-45);
    chart->addAxis(axis, Qt::AlignBottom);
    QStringList animals;
    QMap<QString, QLineSeries*> lines;
    double lowest = 0;
    double highest = 0;
    for (const QVariantList& row : table.rows) {
        const QVariant average = row.value(4);
        if (average.isNull() || seasonOfCell(row.value(0)) == NoDate) // no pelts: no average to draw
            continue;
        const QString animal = itemName(row.value(1));
        QLineSeries*& line = lines[animal];
        if (!line) {
            line = new QLineSeries;
            line->setPointsVisible(true);
            animals.append(animal);
        }
        line->append(seasons.indexOf(seasonOfCell(row.value(0))), average.toDouble());
        lowest = qMin(lowest, average.toDouble());
        highest = qMax(highest, average.toDouble());
    }
    QValueAxis* prices = valueAxis(lowest, highest, false);
    styleAxis(prices, style);
    chart->addAxis(prices, Qt::AlignLeft);
    const QStringList names = shortNames(animals, style, legendNameWidth(style));
    for (int i = 0; i < animals.size(); ++i) {
        QLineSeries* line = lines.value(animals.at(i));
        line->setName(names.at(i));
        chart->addSeries(line);
        line->attachAxis(axis);
        line->attachAxis(prices);
    }
    chart->legend()->setVisible(!animals.isEmpty());
    return chart;
}

} // namespace

QChart* makeChart(Chart chart, SeasonStats& figures, ChartStyle style)
{
    const QString noCatches = QStringLiteral("No catches in this season.");
    const QString noSales = QStringLiteral("No fur sales in this season.");
    switch (chart) {
    case Chart::CatchesByAnimal:
        return barChart({QStringLiteral("Catches by animal"), QStringLiteral("Catches"), noCatches, 1, true},
                        figures.table(Figure::CatchesByAnimal), figures.season(), style);
    case Chart::CatchesByWeek:
        return weekChart(figures, style);
    case Chart::IncomeByAnimal:
        return barChart({QStringLiteral("Income by animal"), QStringLiteral("Income"), noSales, 2, false},
                        figures.table(Figure::SalesByAnimal), figures.season(), style);
    case Chart::PricePerPelt:
        return priceChart(figures, style);
    case Chart::Traps:
        return barChart({QStringLiteral("Traps by type and size"), QStringLiteral("Traps"),
                         QStringLiteral("No traps in the inventory."), 2, true},
                        figures.table(Figure::TrapsByTypeAndSize), figures.season(), style);
    case Chart::FurOnHand:
        return barChart({QStringLiteral("Fur on hand"), QStringLiteral("On hand"),
                         QStringLiteral("No catches or sales in this season."), 3, true},
                        figures.table(Figure::FurOnHand), figures.season(), style);
    }
    return nullptr;
}

bool chartIsEmpty(const QChart* chart)
{
    return chart == nullptr || chart->property(EmptyProperty).toBool();
}

QString chartCategory(const QChart* chart, int index)
{
    return chart ? chart->property(NamesProperty).toStringList().value(index) : QString();
}

std::function<void(QPainter&, const QRectF&)> chartDrawing(Chart kind, SeasonStats& figures, QSizeF size)
{
    auto scene = std::make_shared<QGraphicsScene>();
    QChart* chart = makeChart(kind, figures, ChartStyle::Page);
    scene->addItem(chart); // the scene owns the chart
    const QSizeF units = size * UnitsPerPoint;
    chart->resize(units);
    if (chart->layout())
        chart->layout()->activate();
    scene->setSceneRect(QRectF(QPointF(0, 0), units));
    return [scene](QPainter& painter, const QRectF& target) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        scene->render(&painter, target, scene->sceneRect(), Qt::IgnoreAspectRatio);
        painter.restore();
    };
}

} // namespace stats
