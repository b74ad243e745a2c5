#pragma once

#include "ReportLayout.h"

#include <QFont>
#include <QFontMetricsF>
#include <QString>

#include <array>
#include <vector>

class QPainter;
class QPrinter;

namespace reports {

// The font a report item asks for, sized in twips (a point is 20 twips) so that it draws at
// its point size on a painter whose units are twips. Arial is drawn with Liberation Sans, which
// has the same metrics.
QFont reportFont(const FontSpec& face);

// Draws laid-out pages. Text is clipped to its item: a line too long for its item ends in an
// ellipsis, and an item tall enough for several lines wraps its text by words.
class PagePainter
{
public:
    explicit PagePainter(const LaidOutReport& report);

    // Draws page `index` (0-based) on `painter`, whose units must be twips from the paper's top
    // left corner. Draws no background.
    void paint(QPainter& painter, int index) const;

private:
    struct Font
    {
        QFont font;
        QFontMetricsF metrics;
        qreal lineSpacing;
        qreal ascent;
        std::array<qreal, 128> ascii; // advances of the printable ASCII characters
    };
    static qreal textWidth(const Font& font, const QString& text);
    void drawText(QPainter& painter, const PlacedText& text, const Font& font) const;
    void drawWrapped(QPainter& painter, const PlacedText& text, const Font& font) const;

    const LaidOutReport& m_report;
    std::vector<Font> m_fonts;
};

// Every page as a PDF document, in memory (written to a file by the caller); empty on failure.
QByteArray pdfDocument(const LaidOutReport& report, const QString& title = QString());

// Prints the pages the printer asks for (all, or its from/to range) at their true size.
bool printReport(const LaidOutReport& report, QPrinter& printer);

// Sets up a printer for the report's paper and orientation; the whole paper is addressed, the
// report's own margins apply.
void preparePrinter(const LaidOutReport& report, QPrinter& printer);

} // namespace reports
