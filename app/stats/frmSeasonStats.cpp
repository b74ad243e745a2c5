#include "frmSeasonStats.h"

#include "MsgBox.h"
#include "StatsTableModel.h"
#include "WriteFailure.h"

#include <QAbstractBarSeries>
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
#include <QStyleOptionViewItem>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTabWidget>
#include <QToolTip>
#include <QVBoxLayout>

namespace stats {

namespace {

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
    case Chart::FurOnHand:
        return QStringLiteral("fur-on-hand.png");
    }
    return QStringLiteral("chart.png");
}

// Values on hover: a bar's set, category and value; a line point's series and value.
void showValuesOnHover(QChart* chart)
{
    for (QAbstractSeries* series : chart->series()) {
        if (auto* bars = qobject_cast<QAbstractBarSeries*>(series)) {
            QObject::connect(bars, &QAbstractBarSeries::hovered, bars, [chart](bool on, int index, QBarSet* set) {
                if (!on) {
                    QToolTip::hideText();
                    return;
                }
                QToolTip::showText(QCursor::pos(),
                                   QStringLiteral("%1 – %2: %3")
                                       .arg(set->label(), chartCategory(chart, index).left(200))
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

// The height of a row of the program's record lists in `view`'s font and style.
int listRowHeight(QAbstractItemView* view)
{
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.font = view->font();
    option.fontMetrics = view->fontMetrics();
    option.features = QStyleOptionViewItem::HasDisplay;
    option.text = QStringLiteral("Xg");
    return view->style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), view).height();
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
    m_tabs.resize(3);
    m_tabs[0].figures = SeasonStats::catchFigures();
    m_tabs[0].charts = {Chart::CatchesByAnimal, Chart::CatchesByWeek};
    m_tabs[1].figures = SeasonStats::saleFigures();
    m_tabs[1].charts = {Chart::IncomeByAnimal, Chart::PricePerPelt, Chart::FurOnHand};
    m_tabs[2].figures = SeasonStats::trapFigures();
    m_tabs[2].charts = {Chart::Traps};
    tabStats->addTab(makeTab(m_tabs[0], QStringLiteral("Catches"), QStringLiteral("Ta&ble:")),
                     QStringLiteral("&Catches"));
    tabStats->addTab(makeTab(m_tabs[1], QStringLiteral("Sales"), QStringLiteral("Ta&ble:")), QStringLiteral("S&ales"));
    tabStats->addTab(makeTab(m_tabs[2], QStringLiteral("Traps"), QStringLiteral("Ta&ble:")), QStringLiteral("&Traps"));
    layout->addWidget(tabStats, 1);

    const SeasonStart start = seasonStart();
    m_records = std::make_shared<SeasonRecords>(start);
    QList<int> seasons = m_records->seasons();
    const int current = seasonOf(QDate::currentDate(), start);
    if (seasons.isEmpty())
        seasons.append(current);
    for (auto it = seasons.crbegin(); it != seasons.crend(); ++it)
        cboSeason->addItem(seasonName(*it), *it);
    cboSeason->addItem(seasonName(0), 0);
    // The latest season with records; the current one when it has records too.
    const int shown = cboSeason->findData(current);
    cboSeason->setCurrentIndex(shown >= 0 ? shown : 0);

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
    proxy->setSortRole(StatsTableModel::SortRole);
    proxy->setSortCaseSensitivity(Qt::CaseInsensitive);
    tab.table->setModel(proxy);
    tab.table->setSortingEnabled(true);
    tab.table->sortByColumn(-1, Qt::AscendingOrder);
    tab.table->setSelectionBehavior(QAbstractItemView::SelectRows);
    tab.table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tab.table->verticalHeader()->hide();
    // Rows as high as those of the record lists, not the taller rows a table starts with.
    tab.table->verticalHeader()->setMinimumSectionSize(1);
    tab.table->verticalHeader()->setDefaultSectionSize(listRowHeight(tab.table));
    tab.table->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(tab.table, 2);
    tab.note = new QLabel(page);
    tab.note->setObjectName(QStringLiteral("lbl") + name + QStringLiteral("Note"));
    tab.note->setWordWrap(true);
    tab.note->hide();
    layout->addWidget(tab.note);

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
    return tab >= 0 && tab < int(m_tabs.size()) ? m_tabs[size_t(tab)].views : QList<QChartView*>();
}

void frmSeasonStats::seasonChosen()
{
    m_figures = std::make_unique<SeasonStats>(season(), m_records->start(), m_records);
    for (Tab& tab : m_tabs)
        tab.stale = true;
    showTab(tabStats->currentIndex());
}

void frmSeasonStats::showTab(int index)
{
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
    const StatsTable& table = m_figures->table(figure);
    tab.model->setTable(table);
    tab.table->resizeColumnsToContents();
    // A long name is shown whole in its cell, but does not push the figures out of sight.
    const int widest = qMax(160, tab.table->viewport()->width() / 2);
    for (int c = 0; c < tab.model->columnCount(); ++c)
        if (tab.table->columnWidth(c) > widest)
            tab.table->setColumnWidth(c, widest);
    tab.note->setText(table.note);
    tab.note->setVisible(!table.note.isEmpty());
}

void frmSeasonStats::showCharts(Tab& tab)
{
    for (int i = 0; i < tab.views.size(); ++i) {
        QChart* chart = makeChart(tab.charts.at(i), *m_figures);
        showValuesOnHover(chart);
        QChart* old = tab.views.at(i)->chart();
        tab.views.at(i)->setChart(chart); // the view owns the new chart; the old one is ours
        delete old;
    }
}

durable::Outcome frmSeasonStats::saveChart(QChartView* view, const QString& path)
{
    QByteArray png;
    QBuffer buffer(&png);
    if (view == nullptr || !buffer.open(QIODevice::WriteOnly) || !view->grab().save(&buffer, "PNG"))
        return {path, QStringLiteral("The chart could not be drawn")};
    return durable::writeFile(path, png);
}

void frmSeasonStats::saveChartClicked(QChartView* view, Chart chart)
{
    const QString path = shell::GetSaveFileName(this, QStringLiteral("Save Chart"), chartFileName(chart),
                                                QStringLiteral("PNG pictures (*.png)"));
    if (path.isEmpty())
        return;
    const durable::Outcome saved = saveChart(view, path);
    if (!saved)
        shell::ReportWriteFailure(saved, QString(), QStringLiteral("Save Chart Procedure"));
}

} // namespace stats
