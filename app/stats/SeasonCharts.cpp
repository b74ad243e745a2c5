#include "SeasonCharts.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QGraphicsScene>
#include <QLineSeries>
#include <QPainter>
#include <QValueAxis>

#include <cmath>

namespace stats {

namespace {

const char* const EmptyProperty = "brackwenEmpty";

QString itemName(const QVariant& value)
{
    const QString text = value.toString();
    return text.isEmpty() ? QStringLiteral("(blank)") : text;
}

QChart* newChart(const QString& title, bool empty, const QString& note)
{
    auto* chart = new QChart;
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setTitle(empty ? QStringLiteral("<b>%1</b><br>%2").arg(title.toHtmlEscaped(), note.toHtmlEscaped())
                          : QStringLiteral("<b>%1</b>").arg(title.toHtmlEscaped()));
    chart->setProperty(EmptyProperty, empty);
    chart->legend()->setAlignment(Qt::AlignBottom);
    return chart;
}

// An axis from 0 that ends a little above `top`: whole-number steps for counts, round steps
// for money.
QValueAxis* valueAxis(double top, bool counts)
{
    auto* axis = new QValueAxis;
    if (counts) {
        const int highest = qMax(1, int(std::ceil(top)));
        const int step = qMax(1, int(std::ceil(highest / 5.0)));
        const int end = step * int(std::ceil((highest + 0.5) / step));
        axis->setRange(0, end);
        axis->setTickCount(end / step + 1);
        axis->setLabelFormat(QStringLiteral("%d"));
    } else {
        axis->setRange(0, top > 0 ? top * 1.05 : 1.0);
        axis->applyNiceNumbers();
        axis->setLabelFormat(QStringLiteral("%.0f"));
    }
    return axis;
}

void addValueAxis(QChart* chart, QAbstractSeries* series, double top, bool counts)
{
    QValueAxis* axis = valueAxis(top, counts);
    chart->addAxis(axis, Qt::AlignLeft);
    series->attachAxis(axis);
}

// Bars of column `valueColumn` for each item; with every season, one set of bars per season.
QChart* barChart(const QString& title, const StatsTable& table, int season, int valueColumn, const QString& setName,
                 const QString& note, bool counts)
{
    QChart* chart = newChart(title, table.isEmpty(), note);
    const int offset = season == 0 && table.figure != Figure::TrapsByTypeAndSize ? 1 : 0;
    QStringList items;
    QList<int> seasons;
    QMap<std::pair<int, QString>, double> values;
    for (const QVariantList& row : table.rows) {
        QString item = itemName(row.value(offset));
        if (table.figure == Figure::TrapsByTypeAndSize)
            item = QString(row.value(0).toString() + QLatin1Char(' ') + row.value(1).toString()).trimmed();
        const int rowSeason = offset ? row.value(0).toInt() : season;
        if (!items.contains(item))
            items.append(item);
        if (!seasons.contains(rowSeason))
            seasons.append(rowSeason);
        values[{rowSeason, item}] += row.value(valueColumn + offset).toDouble();
    }
    auto* series = new QBarSeries;
    double top = 0;
    for (int s : seasons) {
        auto* set = new QBarSet(offset ? seasonName(s) : setName);
        for (const QString& item : items) {
            const double value = values.value({s, item});
            top = qMax(top, value);
            set->append(value);
        }
        series->append(set);
    }
    chart->addSeries(series);
    auto* axis = new QBarCategoryAxis;
    axis->append(items);
    if (items.size() > 5)
        axis->setLabelsAngle(-45);
    chart->addAxis(axis, Qt::AlignBottom);
    series->attachAxis(axis);
    addValueAxis(chart, series, top, counts);
    chart->legend()->setVisible(offset != 0);
    return chart;
}

QChart* weekChart(SeasonStats& figures)
{
    const StatsTable& table = figures.table(Figure::CatchesByWeek);
    QChart* chart = newChart(QStringLiteral("Catches per week through the season"), table.isEmpty(),
                             QStringLiteral("No catches in this season."));
    const bool every = figures.season() == 0;
    QMap<int, QLineSeries*> lines;
    double top = 0;
    int lastWeek = 1;
    for (const QVariantList& row : table.rows) {
        const int season = every ? row.value(0).toInt() : figures.season();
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
    chart->addAxis(weeks, Qt::AlignBottom);
    QValueAxis* counts = valueAxis(top, true);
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

QChart* priceChart(SeasonStats& figures)
{
    const StatsTable& table = figures.salesAcrossSeasons();
    QChart* chart = newChart(QStringLiteral("Average price per pelt by animal"), table.isEmpty(),
                             QStringLiteral("No fur sales recorded."));
    QList<int> seasons;
    for (const QVariantList& row : table.rows)
        if (!seasons.contains(row.value(0).toInt()))
            seasons.append(row.value(0).toInt());
    std::sort(seasons.begin(), seasons.end());
    auto* axis = new QCategoryAxis;
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    for (int i = 0; i < seasons.size(); ++i)
        axis->append(seasonName(seasons.at(i)), i);
    axis->setRange(0, qMax(1, int(seasons.size()) - 1));
    chart->addAxis(axis, Qt::AlignBottom);
    auto* prices = new QValueAxis;
    chart->addAxis(prices, Qt::AlignLeft);
    QMap<QString, QLineSeries*> lines;
    double top = 0;
    for (const QVariantList& row : table.rows) {
        const QVariant average = row.value(4);
        if (average.isNull()) // no pelts: no average to draw
            continue;
        const QString animal = itemName(row.value(1));
        QLineSeries*& line = lines[animal];
        if (!line) {
            line = new QLineSeries;
            line->setName(animal);
            line->setPointsVisible(true);
        }
        line->append(seasons.indexOf(row.value(0).toInt()), average.toDouble());
        top = qMax(top, average.toDouble());
    }
    prices->setRange(0, top > 0 ? top * 1.05 : 1.0);
    prices->applyNiceNumbers();
    prices->setLabelFormat(QStringLiteral("%.0f"));
    for (QLineSeries* line : lines) {
        chart->addSeries(line);
        line->attachAxis(axis);
        line->attachAxis(prices);
    }
    return chart;
}

} // namespace

QChart* makeChart(Chart chart, SeasonStats& figures)
{
    switch (chart) {
    case Chart::CatchesByAnimal:
        return barChart(QStringLiteral("Catches by animal"), figures.table(Figure::CatchesByAnimal), figures.season(),
                        1, QStringLiteral("Catches"), QStringLiteral("No catches in this season."), true);
    case Chart::CatchesByWeek:
        return weekChart(figures);
    case Chart::IncomeByAnimal:
        return barChart(QStringLiteral("Income by animal"), figures.table(Figure::SalesByAnimal), figures.season(), 2,
                        QStringLiteral("Income"), QStringLiteral("No fur sales in this season."), false);
    case Chart::PricePerPelt:
        return priceChart(figures);
    case Chart::Traps:
        return barChart(QStringLiteral("Traps by type and size"), figures.table(Figure::TrapsByTypeAndSize),
                        figures.season(), 2, QStringLiteral("Traps"), QStringLiteral("No traps in the inventory."),
                        true);
    }
    return nullptr;
}

bool chartIsEmpty(const QChart* chart)
{
    return chart == nullptr || chart->property(EmptyProperty).toBool();
}

void renderChart(QChart* chart, QPainter& painter, const QRectF& target, QSize size)
{
    QGraphicsScene scene;
    scene.addItem(chart);
    chart->resize(size);
    chart->setPos(0, 0);
    scene.setSceneRect(QRectF(QPointF(0, 0), size));
    scene.render(&painter, target, scene.sceneRect(), Qt::IgnoreAspectRatio);
    scene.removeItem(chart);
}

} // namespace stats
