#pragma once

#include "DurableFile.h"
#include "SeasonCharts.h"
#include "SeasonStats.h"

#include <QWidget>

#include <memory>

class QChartView;
class QComboBox;
class QTabWidget;
class QTableView;

namespace stats {

class StatsTableModel;

// The Season Statistics window: a season chooser and tabs for catches, fur sales and traps,
// each with a sortable table and its charts. A season's figures are read when a tab first
// shows them; a database that cannot be read gives empty tables and charts.
class frmSeasonStats : public QWidget
{
    Q_OBJECT

public:
    explicit frmSeasonStats(QWidget* parent = nullptr);
    ~frmSeasonStats() override;

    // The season shown: the year it starts in, or 0 for every season.
    int season() const;
    void setSeason(int season);
    // The chart views of the tab `tab` (0 catches, 1 sales, 2 traps).
    QList<QChartView*> chartViews(int tab) const;
    // Saves the chart shown in `view` as a PNG picture at `path` through the durable writer.
    static durable::Outcome saveChart(QChartView* view, const QString& path);

private:
    struct Tab
    {
        QComboBox* chooser = nullptr;
        QTableView* table = nullptr;
        StatsTableModel* model = nullptr;
        QList<Figure> figures;
        QList<Chart> charts;
        QList<QChartView*> views;
        bool stale = true;
    };

    QWidget* makeTab(Tab& tab, const QString& name, const QString& chooserCaption);
    void seasonChosen();
    void showTab(int index);
    void showTable(Tab& tab);
    void showCharts(Tab& tab);
    void saveChartClicked(QChartView* view, Chart chart);

    QComboBox* cboSeason;
    QTabWidget* tabStats;
    std::vector<Tab> m_tabs;
    std::unique_ptr<SeasonStats> m_figures;
};

} // namespace stats
