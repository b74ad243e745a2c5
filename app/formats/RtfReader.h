#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

// Reads the subset of RTF that our documents use into a QTextDocument: groups, paragraphs and
// line breaks, tabs, bold, italic, underline, font size, the font and colour tables, paragraph
// alignment, \'hh (Windows-1252) and \uN escapes. Destinations it does not know (pictures,
// style sheets, headers, anything marked \*) are skipped.
//
// The reader takes any bytes: malformed, truncated or deeply nested input gives whatever text
// could be read before the damage, never a crash or a hang. Work is linear in the input, and
// input beyond MaxInputBytes or MaxParagraphs is ignored (QTextDocument needs seconds for a few
// hundred thousand paragraphs).
class RtfReader
{
public:
    static constexpr qsizetype MaxInputBytes = 1024 * 1024;
    static constexpr int MaxParagraphs = 10000;
    // Groups nested deeper than this are skipped whole.
    static constexpr int MaxGroupDepth = 200;

    // Replaces the content of `document` with what could be read from `rtf`. Returns false
    // (and leaves the document empty) when `rtf` does not begin with "{\rtf".
    static bool read(const QByteArray& rtf, QTextDocument* document);
    // Reads the file at `path`; false when it is missing, unreadable or not RTF.
    static bool readFile(const QString& path, QTextDocument* document);
};
