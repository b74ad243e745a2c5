/*
 * Draws laid-out report pages with QPainter in twip units, for a printer or a PDF. PagePainter
 * measures one font per report font spec up front. paint then draws a page's drawings, its rules
 * and its texts in that order, and sends each text to drawText for one line or drawWrapped for
 * several, choosing by the item's height. printReport and pdfDocument each put a PagePainter on a
 * painter whose unit is one twip, and pdfDocument keeps the C library's freed heap while it
 * writes.
 */
#include "ReportPainter.h"

#include <QFile>
#include <QPainter>
#include <QBuffer>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextLayout>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace reports {

namespace {

constexpr qreal RuleWidth = 15; // one pixel at 96 dots per inch

// Turns every line break and tab into a space, so the text can be measured and drawn as the single
// line drawText places; the length stays the same.
QString oneLine(const QString& text)
{
    QString line = text;
    for (QChar& c : line)
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t') || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    return line;
}

// The same test as oneLine, made first so that texts without such characters are not copied.
bool needsOneLine(const QString& text)
{
    for (QChar c : text)
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t') || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            return true;
    return false;
}

// Qt's PDF writer builds each page in buffers that grow to a good size and are let go at the page's
// end. With the C library's default keeping rules, the freed top of the heap went back to the
// system after every page and had to be asked for and faulted in again for the next: a third of
// the writing time. While a PDF is written the heap keeps what it has; afterwards the rules are
// set back and the spare memory returned once.
class HeapKeptWhileWriting
{
public:
    // mallopt settings are process-wide, so they hold for every thread while a PDF is written;
    // copying is deleted so one object sets them and sets them back once.
    HeapKeptWhileWriting()
    {
#if defined(__GLIBC__)
        mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
        mallopt(M_TOP_PAD, 4 * 1024 * 1024);
#endif
    }
    ~HeapKeptWhileWriting()
    {
#if defined(__GLIBC__)
        mallopt(M_TOP_PAD, 128 * 1024);
        mallopt(M_TRIM_THRESHOLD, 128 * 1024);
        mallopt(M_MMAP_THRESHOLD, 128 * 1024);
        // After the thresholds are lowered again, the free memory at the top of the heap is given
        // back to the system in one step.
        malloc_trim(0);
#endif
    }
    HeapKeptWhileWriting(const HeapKeptWhileWriting&) = delete;
    HeapKeptWhileWriting& operator=(const HeapKeptWhileWriting&) = delete;
};

} // namespace

QFont reportFont(const FontSpec& face)
{
    QFont font(face.family.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0 ? QStringLiteral("Liberation Sans")
                                                                                     : face.family);
    // Pixel size in twips: 10 points gives 200, which draws at 10 points on a painter scaled to
    // 1440 units an inch.
    font.setPixelSize(qRound(face.points * 20));
    font.setBold(face.bold);
    // The same advances on screen, paper and PDF, so that text measured once fits everywhere.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(true);
    // Shaped as the font asks (its kerning pairs included), whatever the windows' text does.
    font.setStyleStrategy(QFont::PreferDefault);
    return font;
}

PagePainter::PagePainter(const LaidOutReport& report) : m_report(report)
{
    // A report with no fonts still gets one default font, so m_fonts is never empty and index 0 is
    // always a valid fallback in paint.
    std::vector<FontSpec> specs = report.fonts;
    if (specs.empty())
        specs.push_back(FontSpec{});
    m_fonts.reserve(specs.size());
    for (const FontSpec& face : specs) {
        const QFont font = reportFont(face);
        QFontMetricsF metrics(font);
        Font f{font, metrics, metrics.lineSpacing(), metrics.ascent(), {}};
        // Advances of characters 32 to 126 are measured once here, for textWidth to add up;
        // entries below 32 and entry 127 stay unset and are never read.
        for (int c = 32; c < 127; ++c)
            f.ascii[size_t(c)] = metrics.horizontalAdvance(QChar(c));
        m_fonts.push_back(std::move(f));
    }
}

// Most report texts are short ASCII: adding up the characters' advances is far cheaper than
// shaping the text, and close enough to place it. Texts near their item's width, and any other
// text, are measured exactly.
qreal PagePainter::textWidth(const Font& font, const QString& text)
{
    qreal width = 0;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // Any character outside 32 to 126 sends the whole text to the exact measure, which is what
        // keeps the table's unset entries unread.
        if (u < 32 || u > 126)
            return font.metrics.horizontalAdvance(text);
        width += font.ascii[u];
    }
    return width;
}

void PagePainter::paint(QPainter& painter, int index) const
{
    if (index < 0 || index >= m_report.pageCount())
        return;
    const LaidOutPage& page = m_report.pages[size_t(index)];

    // Drawings come first, then rules, then texts, so text lies on top of charts and lines. Each
    // drawing has its own save and restore, so its clip, pen or transform does not reach the next
    // item.
    for (const PlacedDrawing& placed : page.drawings) {
        if (!placed.draw || placed.rect.isEmpty())
            continue;
        painter.save();
        painter.setClipRect(placed.rect, Qt::IntersectClip);
        placed.draw(painter, QRectF(placed.rect));
        painter.restore();
    }

    QPen pen(Qt::black, RuleWidth);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    std::vector<QLineF> lines;
    lines.reserve(page.rules.size());
    for (const QRect& r : page.rules)
        lines.emplace_back(QPointF(r.left(), r.top()), QPointF(r.left() + r.width(), r.top() + r.height()));
    if (!lines.empty())
        painter.drawLines(lines.data(), int(lines.size()));

    // The painter's font is set only when the font index differs from the previous text's.
    int current = -1;
    for (const PlacedText& text : page.texts) {
        if (text.text.isEmpty() || text.rect.width() <= 0 || text.rect.height() <= 0)
            continue;
        // A font index past the report's fonts falls back to the first font.
        const int fontIndex = text.font < m_fonts.size() ? text.font : 0;
        const Font& font = m_fonts[size_t(fontIndex)];
        if (fontIndex != current) {
            painter.setFont(font.font);
            current = fontIndex;
        }
        // An item at least two lines tall wraps: with a line spacing of 276 twips, a 552-twip item
        // wraps and a 551-twip item gets one line.
        if (text.rect.height() >= 2 * font.lineSpacing)
            drawWrapped(painter, text, font);
        else
            drawText(painter, text, font);
    }
}

void PagePainter::drawText(QPainter& painter, const PlacedText& text, const Font& font) const
{
    QString line = needsOneLine(text.text) ? oneLine(text.text) : text.text;
    const QRectF rect(text.rect);
    qreal width = textWidth(font, line);
    // The table estimate is trusted only below 95% of the width; above that the exact advance
    // decides. For a 2000-twip item, an estimate of 1960 is over 1900 and is measured again.
    if (width > rect.width() * 0.95)
        width = font.metrics.horizontalAdvance(line);
    // Clipping costs a save and restore, so it is used only when the item is shorter than the font
    // or the text had to be elided.
    bool clip = rect.height() < font.metrics.height();
    if (width > rect.width()) {
        line = font.metrics.elidedText(line, Qt::ElideRight, rect.width());
        width = font.metrics.horizontalAdvance(line);
        clip = true;
    }
    if (line.isEmpty())
        return;
    // x is where the measured line starts: in an item from 0 to 2000, a 1200-twip line starts at
    // 800 when right aligned and at 400 when centred.
    qreal x = rect.left();
    if (text.align == Align::Right)
        x = rect.right() - width;
    else if (text.align == Align::Centre)
        x = rect.left() + (rect.width() - width) / 2;
    // The baseline sits one ascent below the item's top.
    const QPointF at(x, rect.top() + font.ascent);
    if (clip) {
        painter.save();
        painter.setClipRect(rect, Qt::IntersectClip);
        painter.drawText(at, line);
        painter.restore();
    } else {
        painter.drawText(at, line);
    }
}

void PagePainter::drawWrapped(QPainter& painter, const PlacedText& text, const Font& font) const
{
    const QRectF rect(text.rect);
    QString body = text.text;
    // CR LF pairs must go first, or they would become two breaks; every newline then becomes a
    // LineSeparator, a forced break inside one paragraph for QTextLayout.
    body.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    body.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    body.replace(QLatin1Char('\n'), QChar::LineSeparator);

    QTextLayout layout(body, font.font, painter.device());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setAlignment(text.align == Align::Right    ? Qt::AlignRight
                        : text.align == Align::Centre ? Qt::AlignHCenter
                                                      : Qt::AlignLeft);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);

    // The whole lines that fit, at least one: a 1000-twip item with 276-twip spacing holds 3.
    const int maxLines = qMax(1, int(rect.height() / font.lineSpacing));
    qreal y = 0;
    int lines = 0;
    bool more = false;
    layout.beginLayout();
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        // One line more than fits is created only to learn that text remains; it is never
        // positioned or drawn.
        if (lines == maxLines) {
            more = true;
            break;
        }
        line.setLineWidth(rect.width());
        line.setPosition(QPointF(0, y));
        y += font.lineSpacing;
        ++lines;
    }
    layout.endLayout();

    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    if (!more) {
        layout.draw(&painter, rect.topLeft());
    } else {
        // Every line but the last as laid out; the last ends in an ellipsis.
        for (int i = 0; i < lines - 1; ++i)
            layout.lineAt(i).draw(&painter, rect.topLeft());
        const QTextLine last = layout.lineAt(lines - 1);
        // The last shown line is redrawn from its start with all the remaining text on one line.
        // The ellipsis is added before eliding, so it shows even when that remainder would fit.
        const QString rest = oneLine(body.mid(last.textStart()));
        const QString elided = font.metrics.elidedText(rest + QChar(0x2026), Qt::ElideRight, rect.width());
        painter.drawText(QPointF(rect.left(), rect.top() + last.y() + font.ascent), elided);
    }
    painter.restore();
}

void preparePrinter(const LaidOutReport& report, QPrinter& printer)
{
    printer.setPageSize(QPageSize(report.paper));
    printer.setPageOrientation(report.orientation);
    printer.setFullPage(true);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    printer.setDocName(report.name);
}

bool printReport(const LaidOutReport& report, QPrinter& printer)
{
    // A full page puts the painter's origin at the paper's corner, matching the layout's twips
    // from the paper's top left.
    printer.setFullPage(true);
    int from = 1;
    int to = report.pageCount();
    // Page numbers are 1-based here. A range of 3 to 5 on a 4-page report prints pages 3 and 4,
    // and a to-page of 0 runs through the last page. A report with no pages gives from 1 and to 0,
    // so nothing is printed.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = qMax(1, printer.fromPage());
        to = qMin(to, printer.toPage() > 0 ? printer.toPage() : to);
    }
    if (from > to)
        return false;
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // Device pixels per twip: at 600 dots per inch this is 600/1440, about 0.42.
    const qreal scale = printer.resolution() / 1440.0;
    const PagePainter pages(report);
    for (int p = from; p <= to; ++p) {
        if (p > from)
            printer.newPage();
        // The transform is set again for every page, so each page starts at the same scale from
        // the paper's corner.
        painter.resetTransform();
        painter.scale(scale, scale);
        pages.paint(painter, p - 1);
    }
    return painter.end();
}

QByteArray pdfDocument(const LaidOutReport& report, const QString& title)
{
    // The object lives for the whole function, so the heap settings are restored on every return,
    // including the failed ones.
    const HeapKeptWhileWriting heap;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(1440); // one unit per twip
    writer.setPageSize(QPageSize(report.paper));
    writer.setPageOrientation(report.orientation);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setCreator(QStringLiteral("Brackwen"));
    writer.setTitle(title.isEmpty() ? report.name : title);

    QPainter painter;
    if (!painter.begin(&writer))
        return {};
    const PagePainter pages(report);
    for (int p = 0; p < report.pageCount(); ++p) {
        if (p > 0)
            writer.newPage();
        pages.paint(painter, p);
    }
    // The bytes are complete only once end succeeds; a failure at begin or end gives an empty
    // array.
    if (!painter.end())
        return {};
    return bytes;
}

} // namespace reports
