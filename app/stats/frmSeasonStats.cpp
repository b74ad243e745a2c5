/*
 * Builds the Season Statistics window: a season combo above three tabs (catches, sales, traps),
 * each with a figure chooser, a sortable table and chart views. Choosing a season builds one
 * SeasonStats and marks every tab stale. A tab refills its table and charts only when it becomes
 * current while stale, so figures are drawn lazily per tab. The figure chooser refills just the
 * table, and each chart's save button grabs its view as PNG bytes and hands them to the durable
 * writer.
 */
#include "frmSeasonStats.h"

#include "MsgBox.h"
#include "StatsTableModel.h"
#include "WriteFailure.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QBuffer>
#include <QChartView>
#include <QComboBox>
#include <QCursor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTabWidget>
#include <QToolTip>
#include <QVBoxLayout>

namespace stats {

namespace {

// The default file name the save dialog offers for each chart kind; the return after the switch
// covers a value outside the listed enumerators.
QString chartFileName(Chart chart)
{
    switch (chart) {
    case Chart::CatchesByAnimal:
        return QStringLiteral("catches-by-animal.png");
    case Chart::CatchesByWeek:
        return QStringLiteral("catches-per-week.png");
    case Chart::IncomeByAnimal:
        return QStringLiteral("income-by-animal.png");
    case Chart::PricePerPelt:
        return QStringLiteral("price-per-pelt.png");
    case Chart::Traps:
        return QStringLiteral("traps.png");
    }
    return QStringLiteral("chart.png");
}

// Values on hover: a bar's set, category and value; a line point's series and value.
void showValuesOnHover(QChart* chart)
{
    // Only bar and line series get tooltips; other kinds are passed over. Each connection uses its
    // series as context, so it ends when showCharts deletes the old chart and its series.
    for (QAbstractSeries* series : chart->series()) {
        if (auto* bars = qobject_cast<QBarSeries*>(series)) {
            QObject::connect(bars, &QBarSeries::hovered, bars, [chart](bool on, int index, QBarSet* set) {
                if (!on) {
                    QToolTip::hideText();
                    return;
                }
                QString category;
                // The category comes from the first horizontal axis only when that axis is a
                // bar-category axis; otherwise the tooltip shows an empty category.
                const auto axes = chart->axes(Qt::Horizontal);
                if (!axes.isEmpty())
                    if (auto* axis = qobject_cast<QBarCategoryAxis*>(axes.first()))
                        category = axis->at(index);
                // Whole values show with no decimals and the rest with two: 12.0 gives "12", 12.5
                // gives "12.50".
                QToolTip::showText(QCursor::pos(),
                                   QStringLiteral("%1 – %2: %3")
                                       .arg(set->label(), category)
                                       .arg(set->at(index), 0, 'f', set->at(index) == qRound(set->at(index)) ? 0 : 2));
            });
        } else if (auto* line = qobject_cast<QLineSeries*>(series)) {
            QObject::connect(line, &QLineSeries::hovered, line, [line](const QPointF& point, bool on) {
                if (on)
                    QToolTip::showText(QCursor::pos(),
                                       QStringLiteral("%1: %2").arg(line->name()).arg(point.y(), 0, 'f', 2));
                else
                    QToolTip::hideText();
            });
        }
    }
}

} // namespace

frmSeasonStats::frmSeasonStats(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmSeasonStats"));
    setWindowTitle(QStringLiteral("Season Statistics"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* seasonCaption = new QLabel(QStringLiteral("&Season:"), this);
    cboSeason = new QComboBox(this);
    cboSeason->setObjectName(QStringLiteral("cboSeason"));
    seasonCaption->setBuddy(cboSeason);
    top->addWidget(seasonCaption);
    top->addWidget(cboSeason);
    top->addStretch(1);
    layout->addLayout(top);

    tabStats = new QTabWidget(this);
    tabStats->setObjectName(QStringLiteral("tabStats"));
    // Sized once here and never grown afterwards, because makeTab's chooser lambda captures a
    // reference to its Tab element.
    m_tabs.resize(3);
    m_tabs[0].figures = SeasonStats::catchFigures();
    m_tabs[0].charts = {Chart::CatchesByAnimal, Chart::CatchesByWeek};
    m_tabs[1].figures = SeasonStats::saleFigures();
    m_tabs[1].charts = {Chart::IncomeByAnimal, Chart::PricePerPelt};
    m_tabs[2].figures = SeasonStats::trapFigures();
    m_tabs[2].charts = {Chart::Traps};
    tabStats->addTab(makeTab(m_tabs[0], QStringLiteral("Catches"), QStringLiteral("Ta&ble:")),
                     QStringLiteral("&Catches"));
    tabStats->addTab(makeTab(m_tabs[1], QStringLiteral("Sales"), QStringLiteral("Ta&ble:")), QStringLiteral("S&ales"));
    tabStats->addTab(makeTab(m_tabs[2], QStringLiteral("Traps"), QStringLiteral("Ta&ble:")), QStringLiteral("&Traps"));
    layout->addWidget(tabStats, 1);

    const SeasonStart start = seasonStart();
    QList<int> seasons = SeasonStats::seasons(start);
    const int current = seasonOf(QDate::currentDate(), start);
    if (seasons.isEmpty())
        seasons.append(current);
    // Seasons are added in the reverse of the order seasons() returns, and 0 (every season)
    // becomes the last entry.
    for (auto it = seasons.crbegin(); it != seasons.crend(); ++it)
        cboSeason->addItem(seasonName(*it), *it);
    cboSeason->addItem(seasonName(0), 0);
    // The latest season with records; the current one when it has records too.
    const int shown = cboSeason->findData(current);
    cboSeason->setCurrentIndex(shown >= 0 ? shown : 0);

    // Connected only after the first selection, so setting it does not call seasonChosen early;
    // the explicit call at the end loads the current tab once.
    connect(cboSeason, &QComboBox::currentIndexChanged, this, &frmSeasonStats::seasonChosen);
    connect(tabStats, &QTabWidget::currentChanged, this, &frmSeasonStats::showTab);
    resize(960, 640);
    seasonChosen();
}

frmSeasonStats::~frmSeasonStats() = default;

QWidget* frmSeasonStats::makeTab(Tab& tab, const QString& name, const QString& chooserCaption)
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tab") + name);
    auto* layout = new QVBoxLayout(page);
    auto* row = new QHBoxLayout;
    auto* caption = new QLabel(chooserCaption, page);
    tab.chooser = new QComboBox(page);
    tab.chooser->setObjectName(QStringLiteral("cbo") + name + QStringLiteral("Table"));
    caption->setBuddy(tab.chooser);
    // Each item's data is the Figure as an int, which showTable casts back.
    for (Figure figure : tab.figures)
        tab.chooser->addItem(SeasonStats::title(figure), int(figure));
    row->addWidget(caption);
    row->addWidget(tab.chooser);
    row->addStretch(1);
    layout->addLayout(row);

    tab.table = new QTableView(page);
    tab.table->setObjectName(QStringLiteral("tbl") + name);
    tab.table->setAccessibleName(name + QStringLiteral(" statistics"));
    tab.model = new StatsTableModel(page);
    auto* proxy = new QSortFilterProxyModel(page);
    proxy->setSourceModel(tab.model);
    // Sorting reads the model's SortRole, so numbers compare numerically and records without a
    // date come after every season.
    proxy->setSortRole(StatsTableModel::SortRole);
    proxy->setSortCaseSensitivity(Qt::CaseInsensitive);
    tab.table->setModel(proxy);
    tab.table->setSortingEnabled(true);
    // Column -1 keeps the rows in the model's own order until the user clicks a heading.
    tab.table->sortByColumn(-1, Qt::AscendingOrder);
    tab.table->setSelectionBehavior(QAbstractItemView::SelectRows);
    tab.table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tab.table->verticalHeader()->hide();
    tab.table->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(tab.table, 2);

    auto* charts = new QHBoxLayout;
    for (int i = 0; i < tab.charts.size(); ++i) {
        const Chart kind = tab.charts.at(i);
        auto* column = new QVBoxLayout;
        auto* view = new QChartView(page);
        view->setObjectName(QStringLiteral("cht") + name + QString::number(i));
        view->setRenderHint(QPainter::Antialiasing);
        view->setMinimumSize(240, 180);
        auto* save = new QPushButton(QStringLiteral("Save Chart as PNG…"), page);
        save->setObjectName(QStringLiteral("cmdSave") + name + QString::number(i));
        connect(save, &QPushButton::clicked, this, [this, view, kind] { saveChartClicked(view, kind); });
        column->addWidget(view, 1);
        column->addWidget(save, 0, Qt::AlignRight);
        charts->addLayout(column, 1);
        tab.views.append(view);
    }
    layout->addLayout(charts, 3);
    // The lambda captures the tab by reference into m_tabs. A new figure rebuilds only the table,
    // from the SeasonStats already loaded, and leaves the charts as they are.
    connect(tab.chooser, &QComboBox::currentIndexChanged, this, [this, &tab] { showTable(tab); });
    return page;
}

int frmSeasonStats::season() const
{
    return cboSeason->currentData().toInt();
}

void frmSeasonStats::setSeason(int season)
{
    const int index = cboSeason->findData(season);
    if (index >= 0)
        cboSeason->setCurrentIndex(index);
}

QList<QChartView*> frmSeasonStats::chartViews(int tab) const
{
    // An index outside the tabs gives an empty list.
    return tab >= 0 && tab < int(m_tabs.size()) ? m_tabs[size_t(tab)].views : QList<QChartView*>();
}

void frmSeasonStats::seasonChosen()
{
    // The new SeasonStats replaces the previous one. Every tab is marked stale so it reloads from
    // it when next shown; only the current tab loads now.
    m_figures = std::make_unique<SeasonStats>(season(), seasonStart());
    for (Tab& tab : m_tabs)
        tab.stale = true;
    showTab(tabStats->currentIndex());
}

void frmSeasonStats::showTab(int index)
{
    // Returns early for an index outside the tabs or for a tab already up to date, so switching
    // back to a tab that was already shown does no work.
    if (index < 0 || index >= int(m_tabs.size()) || !m_tabs[size_t(index)].stale)
        return;
    Tab& tab = m_tabs[size_t(index)];
    tab.stale = false;
    showTable(tab);
    showCharts(tab);
}

void frmSeasonStats::showTable(Tab& tab)
{
    const auto figure = Figure(tab.chooser->currentData().toInt());
    tab.model->setTable(m_figures->table(figure));
    // Runs after the model reset, so the widths fit the new headings and cell texts.
    tab.table->resizeColumnsToContents();
}

void frmSeasonStats::showCharts(Tab& tab)
{
    for (int i = 0; i < tab.views.size(); ++i) {
        QChart* chart = makeChart(tab.charts.at(i), *m_figures);
        showValuesOnHover(chart);
        QChart* old = tab.views.at(i)->chart();
        tab.views.at(i)->setChart(chart); // the view owns the new chart; the old one is ours
        // The old chart is deleted only after setChart, so the view never holds a freed chart; its
        // series and their hover connections go with it.
        delete old;
    }
}

durable::Outcome frmSeasonStats::saveChart(QChartView* view, const QString& path)
{
    QByteArray png;
    QBuffer buffer(&png);
    // A failure at any in-memory step (no view, a buffer that will not open, an encoding that
    // fails) returns an outcome naming the path without writing any file.
    if (view == nullptr || !buffer.open(QIODevice::WriteOnly) || !view->grab().save(&buffer, "PNG"))
        return {path, QStringLiteral("The chart could not be drawn")};
    // The PNG bytes go to durable::writeFile in one call, and its outcome is returned as it is.
    return durable::writeFile(path, png);
}

void frmSeasonStats::saveChartClicked(QChartView* view, Chart chart)
{
    const QString path = shell::GetSaveFileName(this, QStringLiteral("Save Chart"), chartFileName(chart),
                                                QStringLiteral("PNG pictures (*.png)"));
    // An empty path writes nothing and reports nothing.
    if (path.isEmpty())
        return;
    const durable::Outcome saved = saveChart(view, path);
    // Only a failed outcome is reported; a successful save shows nothing.
    if (!saved)
        shell::ReportWriteFailure(saved, QString(), QStringLiteral("Save Chart Procedure"));
}

} // namespace stats
