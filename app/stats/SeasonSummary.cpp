/*
 * Lays out the Season Summary report as pages of placed text, rules and chart drawings, measured
 * in twips. PageComposer tracks the current line on the last page and starts a new page, with the
 * running header, when something will not fit above the bottom limit. Its finish adds the footers
 * and page numbers, so it has to run after all content is placed. layoutSeasonSummary places the
 * title block, the two top charts, every statistics table in catch, sale and trap order, and the
 * fur on hand chart. summarySeason picks the season, and ShowSeasonSummary passes the layout to
 * the report preview.
 */
#include "SeasonSummary.h"

#include "ChildWindows.h"
#include "frmSeasonStats.h"
#include "modGlobal.h"
#include "ReportCommands.h"
#include "SeasonCharts.h"


namespace stats {

namespace {

using reports::Align;
using reports::LaidOutPage;
using reports::LaidOutReport;
using reports::PlacedText;

constexpr int Margin = 720; // half an inch
// Height of one text line; also the unit for the gaps and for the footer band.
constexpr int RowHeight = 250;
constexpr int ChartHeight = 3800;
// Turns twips into the points that chart sizes take: 3800 twips tall is 190 points.
constexpr int TwipsPerPoint = 20;

// Indexes into report.fonts, in the same order as the FontSpec list built in layoutSeasonSummary.
enum Font : quint16 { Body, Title, Section, Heading, Note };

class PageComposer
{
public:
    PageComposer(LaidOutReport& report, QString header) : m_report(report), m_header(std::move(header))
    {
        m_width = report.pageSize.width() - 2 * Margin;
        // Keeps two rows free above the bottom margin for the footer that finish adds.
        m_bottom = report.pageSize.height() - Margin - 2 * RowHeight;
        newPage();
    }

    int width() const { return m_width; }
    int y() const { return m_y; }
    void skip(int height) { m_y += height; }
    bool fits(int height) const { return m_y + height <= m_bottom; }
    void ensure(int height)
    {
        if (!fits(height))
            newPage();
    }
    // x is measured from the left margin; the top edge is always the current line.
    void text(int x, int width, const QString& text, Font font, Align align = Align::Left, int height = RowHeight)
    {
        page().texts.push_back({QRect(Margin + x, m_y, width, height), text, font, align});
    }
    void rule() { page().rules.emplace_back(Margin, m_y, m_width, 0); }
    void drawing(int x, int width, int height, std::function<void(QPainter&, const QRectF&)> draw)
    {
        page().drawings.push_back({QRect(Margin + x, m_y, width, height), std::move(draw)});
    }
    // Each new page starts with the header in the note font, a rule under it and half a row of
    // space, so content begins at Margin plus one and a half rows.
    void newPage()
    {
        m_report.pages.emplace_back();
        m_y = Margin;
        text(0, m_width, m_header, Note);
        m_y += RowHeight;
        rule();
        m_y += RowHeight / 2;
    }
    // "Page N of M" at the foot of every page, once the pages are all there.
    void finish(const QString& printed)
    {
        const int pages = m_report.pageCount();
        const int footer = m_report.pageSize.height() - Margin - RowHeight;
        for (int i = 0; i < pages; ++i) {
            LaidOutPage& p = m_report.pages[size_t(i)];
            // The footer sits one row above the bottom margin, inside the band kept free by
            // m_bottom, with its rule a quarter row higher.
            p.rules.emplace_back(Margin, footer - RowHeight / 4, m_width, 0);
            p.texts.push_back({QRect(Margin, footer, m_width / 2, RowHeight), printed, Note, Align::Left});
            p.texts.push_back({QRect(Margin + m_width / 2, footer, m_width / 2, RowHeight),
                               QStringLiteral("Page %1 of %2").arg(i + 1).arg(pages), Note, Align::Right});
        }
    }

private:
    // There is always a last page, because the constructor calls newPage.
    LaidOutPage& page() { return m_report.pages.back(); }

    LaidOutReport& m_report;
    QString m_header;
    int m_width = 0;
    int m_bottom = 0;
    int m_y = 0;
};

// A chart drawn as lines and text into `width` by `height` twips at the current line.
void chart(PageComposer& page, int x, int width, int height, Chart kind, SeasonStats& figures)
{
    // Twips are turned into a point size, so the chart's half-point layout fills exactly the
    // placed rectangle.
    page.drawing(x, width, height,
                 chartDrawing(kind, figures, QSizeF(qreal(width) / TwipsPerPoint, qreal(height) / TwipsPerPoint)));
}

// Column widths: the first text column takes what the number columns leave.
QList<int> columnWidths(const StatsTable& table, int width)
{
    // Season columns take 1100 and number columns 1150, and text columns share what is left,
    // clamped to between 1200 and 4200. At width 9000, the inventory's two text columns and one
    // count column give (9000 - 1150) / 2 = 3925 each.
    QList<int> widths;
    int fixed = 0;
    int texts = 0;
    for (CellKind kind : table.kinds) {
        const int w = kind == CellKind::Text ? 0 : kind == CellKind::Season ? 1100 : 1150;
        widths.append(w);
        fixed += w;
        if (kind == CellKind::Text)
            ++texts;
    }
    const int each = texts > 0 ? qMax(1200, (width - fixed) / texts) : 0;
    for (int& w : widths)
        if (w == 0)
            w = qMin(each, 4200);
    return widths;
}

void tableSection(PageComposer& page, const StatsTable& table, const QString& emptyNote,
                  const QString& title = QString())
{
    const QString heading = title.isEmpty() ? table.title : title;
    // A table starts on a new page when its title, headings and a first row do not fit.
    page.ensure(RowHeight * 4);
    page.skip(RowHeight / 2);
    page.text(0, page.width(), heading, Section, Align::Left, 300);
    page.skip(320);
    const QList<int> widths = columnWidths(table, page.width());
    auto headings = [&] {
        int x = 0;
        // Number headings align right. Each cell is 60 twips narrower than its column, which
        // leaves a gap before the next column.
        for (int c = 0; c < table.headings.size(); ++c) {
            const bool number = table.kinds.value(c) != CellKind::Text && table.kinds.value(c) != CellKind::Season;
            page.text(x, widths.at(c) - 60, table.headings.at(c), Heading, number ? Align::Right : Align::Left);
            x += widths.at(c);
        }
        page.skip(RowHeight);
        page.rule();
        page.skip(40);
    };
    headings();
    if (table.isEmpty()) {
        page.text(0, page.width(), emptyNote, Body);
        page.skip(RowHeight);
        return;
    }
    for (int row = 0; row < table.rows.size(); ++row) {
        // A row that would cross the bottom limit starts a new page, repeating the title with
        // "(continued)" and the headings.
        if (!page.fits(RowHeight)) {
            page.newPage();
            page.text(0, page.width(), heading + QStringLiteral(" (continued)"), Section, Align::Left, 300);
            page.skip(320);
            headings();
        }
        int x = 0;
        for (int c = 0; c < table.headings.size(); ++c) {
            const CellKind kind = table.kinds.value(c);
            const bool number = kind != CellKind::Text && kind != CellKind::Season;
            // Cell text is cut to 500 characters before placing.
            page.text(x, widths.at(c) - 60, table.text(row, c).left(500), Body, number ? Align::Right : Align::Left);
            x += widths.at(c);
        }
        page.skip(RowHeight);
    }
    if (!table.note.isEmpty()) {
        // The note is two rows tall and is moved to a new page whole rather than split.
        page.ensure(RowHeight * 2);
        page.text(0, page.width(), table.note, Note, Align::Left, RowHeight * 2);
        page.skip(RowHeight * 2);
    }
}

} // namespace

LaidOutReport layoutSeasonSummary(SeasonStats& figures, const QString& ownerName, const QDate& today)
{
    LaidOutReport report;
    report.name = QStringLiteral("rptSeasonSummary");
    report.pageSize = reports::pageSizeTwips(report.paper, report.orientation);
    report.fonts = {reports::FontSpec{}, reports::FontSpec{QStringLiteral("Arial"), 16, true},
                    reports::FontSpec{QStringLiteral("Arial"), 10, true},
                    reports::FontSpec{QStringLiteral("Arial"), 8.25, true},
                    reports::FontSpec{QStringLiteral("Arial"), 7.5, false}};

    const QString season = seasonName(figures.season());
    PageComposer page(report, QStringLiteral("Season Summary – %1 – %2").arg(season, ownerName));
    page.text(0, page.width(), QStringLiteral("Season Summary"), Title, Align::Left, 420);
    page.skip(460);
    page.text(0, page.width(), ownerName, Section, Align::Left, 300);
    page.skip(300);
    QString span = season;
    // For a single season, the span gives its first and last day: with a 1 October start and
    // season 2023, it runs from 1 October 2023 to 30 September 2024.
    if (figures.season() != 0) {
        const QDate first(figures.season(), figures.start().month, figures.start().day);
        span = QStringLiteral("Season %1: %2 to %3")
                   .arg(season, first.toString(QStringLiteral("d MMMM yyyy")),
                        first.addYears(1).addDays(-1).toString(QStringLiteral("d MMMM yyyy")));
    }
    page.text(0, page.width(), span, Section, Align::Left, 300);
    page.skip(420);

    // The two charts sit side by side with a 240-twip gap between them.
    const int half = (page.width() - 240) / 2;
    chart(page, 0, half, ChartHeight, Chart::CatchesByAnimal, figures);
    chart(page, half + 240, half, ChartHeight, Chart::IncomeByAnimal, figures);
    page.skip(ChartHeight + RowHeight);

    const QString noCatches = QStringLiteral("No catches in this season.");
    const QString noSales = QStringLiteral("No fur sales in this season.");
    for (Figure figure : SeasonStats::catchFigures())
        tableSection(page, figures.table(figure), noCatches);
    // Fur on hand is left out here so that it can follow with its own title and its chart.
    for (Figure figure : SeasonStats::saleFigures())
        if (figure != Figure::FurOnHand)
            tableSection(page, figures.table(figure), noSales);
    // Fur on hand: its table, then its chart.
    tableSection(page, figures.table(Figure::FurOnHand), QStringLiteral("No catches or sales in this season."),
                 QStringLiteral("Fur on Hand"));
    // The chart and the half-row gap above it are kept on one page.
    page.ensure(ChartHeight + RowHeight / 2);
    page.skip(RowHeight / 2);
    chart(page, 0, half, ChartHeight, Chart::FurOnHand, figures);
    page.skip(ChartHeight);
    for (Figure figure : SeasonStats::trapFigures())
        tableSection(page, figures.table(figure), QStringLiteral("No traps in the inventory."));

    // Runs last so that the page count in every footer is final.
    page.finish(QStringLiteral("Printed %1").arg(today.toString(QStringLiteral("yyyy-MM-dd"))));
    return report;
}

int summarySeason()
{
    if (auto* window = ChildWindows::find<frmSeasonStats>())
        return window->season();
    const SeasonStart start = seasonStart();
    const QList<int> seasons = SeasonStats::seasons(start);
    const int current = seasonOf(QDate::currentDate(), start);
    // The current season is used when no seasons could be read or when it has records; otherwise
    // the report takes the last season in the list.
    if (seasons.isEmpty() || seasons.contains(current))
        return current;
    return seasons.last();
}

void ShowSeasonSummary()
{
    // The figures read their own records, since no SeasonRecords is shared in.
    SeasonStats figures(summarySeason(), seasonStart());
    reports::ShowLaidOutReport(QStringLiteral("rptSeasonSummary"), QStringLiteral("Season Summary"),
                               layoutSeasonSummary(figures, modGlobal::OwnerName()));
}

} // namespace stats
