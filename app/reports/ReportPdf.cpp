/*
 * Draws the report's pages into PDF bytes and passes them to durable::writeFile; an empty result
 * stops before any file is touched.
 */
#include "ReportPdf.h"

#include "ReportPainter.h"

namespace reports {

durable::Outcome writePdf(const LaidOutReport& report, const QString& path, const QString& title)
{
    const QByteArray document = pdfDocument(report, title);
    if (document.isEmpty())
        return {path, QStringLiteral("The pages could not be drawn")};
    return durable::writeFile(path, document);
}

} // namespace reports
