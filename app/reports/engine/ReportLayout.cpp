/*
 * Lays out a report definition over its rows into pages of positioned texts and rules, all in
 * twips. prepare resolves each band once: labels get their title and date codes, fields their
 * column, and sums and averages their value over all rows. Layouter then walks the rows in order
 * and starts a new page, with page header and footer, whenever a band would cross the footer. Page
 * numbers and the page count are filled in only after every page exists, from positions recorded
 * during placement.
 */
#include "ReportLayout.h"

#include "ReportFormat.h"

namespace reports {

namespace {

// A band's items prepared once: labels with their fixed codes replaced, fields with their
// column, functions with their value.
struct PreparedItem
{
    // Points into the definition's band, so the definition must outlive the prepared items; they
    // live only for one layoutReport call.
    const ReportItem* item = nullptr;
    int column = -1; // fields
    QString text;    // labels and functions, codes other than %p and %P replaced
    // Set when the text still holds %p or %P, which can only be filled once the page count is
    // known.
    bool pageCodes = false;
};

QString replaceCodes(const QString& text, const LayoutContext& context)
{
    if (!text.contains(QLatin1Char('%')))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A % at the end of the text, or before any other letter, is kept as it is, so %p and %P
        // survive for the later pass.
        if (c == QLatin1Char('%') && i + 1 < text.size()) {
            const QChar code = text.at(i + 1);
            if (code == QLatin1Char('i')) {
                out += context.title;
                ++i;
                continue;
            }
            if (code == QLatin1Char('d')) {
                out += context.locale.toString(context.today, QLocale::ShortFormat);
                ++i;
                continue;
            }
            if (code == QLatin1Char('D')) {
                out += context.locale.toString(context.today, QLocale::LongFormat);
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

QString replacePageCodes(const QString& text, int page, int pages)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('%') && i + 1 < text.size()) {
            const QChar code = text.at(i + 1);
            if (code == QLatin1Char('p') || code == QLatin1Char('P')) {
                out += QString::number(code == QLatin1Char('p') ? page : pages);
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

bool hasPageCodes(const QString& text)
{
    return text.contains(QLatin1String("%p")) || text.contains(QLatin1String("%P"));
}

double columnSum(const ReportRows& rows, int column, int* counted)
{
    double sum = 0;
    int count = 0;
    // An unknown field (column -1) gives a sum of 0 with no rows counted.
    if (column >= 0) {
        for (const QVariantList& row : rows.rows) {
            const QVariant& v = row.value(column);
            if (v.isNull())
                continue;
            bool ok = false;
            // Null values and values that do not convert to a number are neither summed nor
            // counted. So the average of 10, null, "x" and 20 is 30 / 2 = 15.
            const double d = v.toDouble(&ok);
            if (ok) {
                sum += d;
                ++count;
            }
        }
    }
    if (counted)
        *counted = count;
    return sum;
}

std::vector<PreparedItem> prepare(const Band& band, const ReportRows& rows, const LayoutContext& context)
{
    std::vector<PreparedItem> prepared;
    prepared.reserve(band.items.size());
    for (const ReportItem& item : band.items) {
        PreparedItem p;
        p.item = &item;
        switch (item.kind) {
        case ReportItem::Kind::Label:
            p.text = replaceCodes(item.text, context);
            // Checked on the text after replacement, so a %p or %P inside the title is filled in
            // too.
            p.pageCodes = hasPageCodes(p.text);
            break;
        case ReportItem::Kind::Field:
            p.column = rows.column(item.text);
            break;
        case ReportItem::Kind::Sum:
        case ReportItem::Kind::Average: {
            int count = 0;
            const double sum = columnSum(rows, rows.column(item.text), &count);
            // Totals cover every row of the report, so the same value prints in any band and on
            // every page; an average with no counted rows is 0.
            const double value = item.kind == ReportItem::Kind::Sum ? sum : (count > 0 ? sum / count : 0.0);
            p.text = formatValue(value, item.format, context.locale);
            break;
        }
        case ReportItem::Kind::Rule:
            break;
        }
        prepared.push_back(std::move(p));
    }
    return prepared;
}

class Layouter
{
public:
    Layouter(const ReportDefinition& definition, const ReportRows& rows, const LayoutContext& context)
        : m_def(definition), m_rows(rows), m_context(context)
    {
        m_out.name = definition.name;
        m_out.orientation = definition.orientation;
        m_out.paper = definition.paper;
        m_out.pageSize = pageSizeTwips(definition.paper, definition.orientation);
        m_out.fonts = definition.fonts;
        m_left = definition.margins.left();
        m_top = definition.margins.top();
        // Example: Letter portrait is 15840 twips high. A 1440 bottom margin and a 360-twip footer
        // put the footer top at 14040, which no body band may cross.
        m_footerTop = m_out.pageSize.height() - definition.margins.bottom() - definition.pageFooter.height;

        // Prepared once, before any page exists, so every page reuses the same replaced texts and
        // totals.
        m_reportHeader = prepare(definition.reportHeader, rows, context);
        m_pageHeader = prepare(definition.pageHeader, rows, context);
        m_detail = prepare(definition.detail, rows, context);
        m_pageFooter = prepare(definition.pageFooter, rows, context);
        m_reportFooter = prepare(definition.reportFooter, rows, context);
    }

    LaidOutReport run()
    {
        newPage(true);
        const int rowCount = int(m_rows.rows.size());
        if (rowCount > 0) {
            // Pages hold the same number of rows after the first; reserve for the common case.
            m_out.pages.reserve(size_t(rowCount) / 16 + 1);
        }
        for (int r = 0; r < rowCount; ++r) {
            // Each row moves to a new page whole rather than being split at the footer.
            keepTogether(m_def.detail.height);
            place(m_detail, m_y, &m_rows.rows.at(r));
            m_y += m_def.detail.height;
            // From here on the page counts as holding something, so later rows are checked against
            // the footer.
            m_onPage = true;
        }
        // A report footer with zero height and no items is skipped, so it cannot start a page of
        // its own.
        if (m_def.reportFooter.height > 0 || !m_def.reportFooter.items.empty()) {
            keepTogether(m_def.reportFooter.height);
            place(m_reportFooter, m_y, nullptr);
            m_y += m_def.reportFooter.height;
        }
        // Runs after the last page is added, so %P sees the final count.
        finishPageCodes();
        return std::move(m_out);
    }

private:
    void newPage(bool first)
    {
        m_out.pages.emplace_back();
        m_y = m_top;
        // Only the first page carries the report header, above its page header.
        if (first) {
            place(m_reportHeader, m_y, nullptr);
            m_y += m_def.reportHeader.height;
        }
        place(m_pageHeader, m_y, nullptr);
        m_y += m_def.pageHeader.height;
        // The page footer is placed at its fixed position at once, before any row is known to go
        // on this page.
        place(m_pageFooter, m_footerTop, nullptr);
        // Cleared even after the report header, so the first band on every page, including the
        // first, is placed without the fit check.
        m_onPage = false;
    }

    // A band that does not fit below what the page already holds starts a new page; one that
    // does not fit even on an empty page is printed there anyway rather than split.
    void keepTogether(int height)
    {
        // Example: with m_y at 13800, a footer top of 14040 and a 300-twip row, 14100 > 14040, so
        // a new page starts.
        if (m_onPage && m_y + height > m_footerTop)
            newPage(false);
    }

    void place(const std::vector<PreparedItem>& items, int top, const QVariantList* row)
    {
        LaidOutPage& page = m_out.pages.back();
        for (const PreparedItem& p : items) {
            const ReportItem& item = *p.item;
            // Item positions are relative to their band; the left margin and the band's top turn
            // them into page positions.
            const QRect rect = item.rect.translated(m_left, top);
            switch (item.kind) {
            case ReportItem::Kind::Rule:
                page.rules.push_back(rect);
                break;
            case ReportItem::Kind::Field: {
                QString text;
                // Fields outside the detail band have no row, and a field whose name matches no
                // column has no value; both print as empty text.
                if (row && p.column >= 0 && p.column < row->size())
                    text = formatValue(row->at(p.column), item.format, m_context.locale);
                page.texts.push_back({rect, std::move(text), quint16(item.font), item.align});
                break;
            }
            default:
                if (p.pageCodes)
                    m_pageCodeItems.push_back({int(m_out.pages.size()) - 1, int(page.texts.size())});
                page.texts.push_back({rect, p.text, quint16(item.font), item.align});
                break;
            }
        }
    }

    void finishPageCodes()
    {
        const int pages = m_out.pageCount();
        for (const auto& [pageIndex, textIndex] : m_pageCodeItems) {
            PlacedText& t = m_out.pages[size_t(pageIndex)].texts[size_t(textIndex)];
            // pageIndex is 0-based, so the page prints as pageIndex + 1 against the total.
            t.text = replacePageCodes(t.text, pageIndex + 1, pages);
        }
    }

    const ReportDefinition& m_def;
    const ReportRows& m_rows;
    const LayoutContext& m_context;
    LaidOutReport m_out;
    std::vector<PreparedItem> m_reportHeader, m_pageHeader, m_detail, m_pageFooter, m_reportFooter;
    // Pairs of (page index, text index) for texts holding %p or %P.
    std::vector<std::pair<int, int>> m_pageCodeItems;
    int m_left = 0;
    int m_top = 0;
    int m_footerTop = 0;
    int m_y = 0;
    bool m_onPage = false;
};

} // namespace

QSize pageSizeTwips(QPageSize::PageSizeId paper, QPageLayout::Orientation orientation)
{
    // Points are 20 twips.
    const QSize points = QPageSize::sizePoints(paper);
    // QPageSize gives whole points: Letter's 612 x 792 becomes 12240 x 15840 twips, and landscape
    // swaps the two.
    const QSize portrait(points.width() * 20, points.height() * 20);
    return orientation == QPageLayout::Landscape ? portrait.transposed() : portrait;
}

LaidOutReport layoutReport(const ReportDefinition& definition, const ReportRows& rows, const LayoutContext& context)
{
    // The layouter lives only for this call, so its references to the definition, rows and
    // context, and its prepared item pointers, end with it.
    return Layouter(definition, rows, context).run();
}

} // namespace reports
