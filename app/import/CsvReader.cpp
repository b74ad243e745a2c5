/*
 * Decodes the device chunk by chunk into a text buffer, with m_at marking the next unread
 * character, and cuts that text into records. fill appends decoded text and drops the consumed
 * prefix, more keeps filling until something unread is there, and next walks the buffer, taking
 * runs of plain characters at once. The first call to next also skips a byte-order mark and has
 * findSeparator look at the first line before any record is read; once a problem is set, every
 * later call returns false.
 */
#include "CsvReader.h"

#include <QIODevice>

namespace {

constexpr qint64 kChunk = 256 * 1024;

// What the bytes 0x80 to 0x9F stand for in Windows-1252 (the rest is as in Latin-1); the five
// unused ones are kept as the control characters Latin-1 has there.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

CsvReader::CsvReader(QIODevice* device, Encoding encoding) : m_device(device), m_encoding(encoding) {}

// Each byte becomes one character: 0x80 to 0x9F go through the table, every other byte keeps its
// own value as the code point.
QString CsvReader::windows1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        out[i] = byte >= 0x80 && byte < 0xA0 ? QChar(kHigh[byte - 0x80]) : QChar(byte);
    }
    return text;
}

CsvReader::Encoding CsvReader::detect(QIODevice* device)
{
    // One decoder serves all chunks, so a sequence split between two reads is joined rather than
    // counted as an error; reading stops at the first error and leaves the device where it
    // stopped.
    QStringDecoder utf8(QStringDecoder::Utf8);
    while (!device->atEnd()) {
        const QByteArray chunk = device->read(kChunk);
        if (chunk.isEmpty())
            break;
        const QString decoded = utf8.decode(chunk); // the decoder's answer is lazy until taken
        if (utf8.hasError())
            return Encoding::Windows1252;
    }
    const QString rest = utf8.decode(QByteArray()); // an incomplete sequence at the end is an error too
    return utf8.hasError() ? Encoding::Windows1252 : Encoding::Utf8;
}

bool CsvReader::more()
{
    // A loop, since a read can decode to nothing, for instance a chunk holding only part of a
    // multi-byte sequence.
    while (m_at >= m_buffer.size()) {
        if (!fill())
            return false;
    }
    return true;
}

qint64 CsvReader::position() const
{
    // The device position counts every byte fill has read, so it can be up to one chunk ahead of
    // the record just returned.
    return m_device->pos();
}

bool CsvReader::fill()
{
    if (m_atEnd)
        return false;
    const QByteArray bytes = m_device->read(kChunk);
    if (bytes.isEmpty()) {
        m_atEnd = true;
        if (m_encoding == Encoding::Utf8)
            m_buffer += m_utf8(QByteArray()); // what an incomplete sequence at the end leaves
        return false;
    }
    // Dropping the consumed text before appending keeps the buffer to unread text; everything from
    // m_at on stays, so a record cut by a chunk boundary is whole after the fill.
    if (m_at > 0) {
        m_buffer.remove(0, m_at);
        m_at = 0;
    }
    m_buffer += m_encoding == Encoding::Utf8 ? QString(m_utf8(bytes)) : windows1252(bytes);
    return true;
}

void CsvReader::findSeparator()
{
    // The first line decides: commas against semicolons, outside quotes.
    int commas = 0;
    int semicolons = 0;
    bool quoted = false;
    for (qsizetype i = m_at;; ++i) {
        if (i >= m_buffer.size()) {
            // A first line longer than any record can be is not read whole to decide.
            if (m_buffer.size() - m_at > kLongestRecord || !fill())
                break;
            // fill may have moved the unread text to the start of the buffer, so the count starts
            // over from m_at. Example: a;"b,c";d counts two semicolons and no comma, so ';' is
            // chosen; a tie goes to ','.
            i = m_at - 1;
            commas = semicolons = 0;
            quoted = false;
            continue;
        }
        const QChar c = m_buffer.at(i);
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (!quoted && (c == QLatin1Char('\n') || c == QLatin1Char('\r')))
            break;
        else if (!quoted && c == QLatin1Char(','))
            ++commas;
        else if (!quoted && c == QLatin1Char(';'))
            ++semicolons;
    }
    m_separator = semicolons > commas ? QLatin1Char(';') : QLatin1Char(',');
}

bool CsvReader::next(QStringList& cells, qint64& line)
{
    cells.clear();
    if (!m_problem.isEmpty())
        return false;
    if (!m_started) {
        m_started = true;
        fill();
        // A byte-order mark (U+FEFF) decoded at the start is passed over so it does not become
        // part of the first heading.
        if (m_buffer.startsWith(QChar(0xFEFF)))
            m_at = 1;
        findSeparator();
    }
    for (;;) {
        // Blank lines between records are passed over.
        while (true) {
            if (!more())
                return false;
            const QChar c = m_buffer.at(m_at);
            if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
                ++m_at;
                // CR LF counts as one line, a CR or LF alone as one each.
                if (c == QLatin1Char('\r') && more() && m_buffer.at(m_at) == QLatin1Char('\n'))
                    ++m_at;
                ++m_line;
                continue;
            }
            break;
        }
        line = m_line;
        QString cell;
        bool quoted = false;    // inside quotes
        bool wasQuoted = false; // the cell began with a quote
        qsizetype length = 0;
        for (;;) {
            if (!more()) {
                // Reaching the end closes the last record even without a line break; a file ending
                // in a break gives no empty extra record, because the blank-line loop returns
                // false first.
                if (quoted) {
                    m_problem = QStringLiteral("a quoted cell is not closed before the end of the file");
                    return false;
                }
                cells.append(cell);
                return true;
            }
            // Ordinary characters are taken in runs, up to the next one that means something.
            const QChar* data = m_buffer.constData();
            // data is taken again on each pass because any more() call may fill, and fill can move
            // the buffer's text.
            qsizetype end = m_at;
            while (end < m_buffer.size()) {
                const char16_t u = data[end].unicode();
                if (u == u'"' || u == u'\n' || u == u'\r' || (!quoted && u == m_separator.unicode()))
                    break;
                ++end;
            }
            // A character that stops a run counts as one toward the record's length, so separators
            // and quotes count too.
            const qsizetype run = end > m_at ? end - m_at : 1;
            if ((length += run) > kLongestRecord) {
                m_problem = QStringLiteral("a record longer than %1 characters (a quote that is not closed?); "
                                           "the rest of the file is not read")
                                .arg(kLongestRecord);
                return false;
            }
            if (end > m_at) {
                cell.append(data + m_at, run);
                m_at = end;
                continue;
            }
            const QChar c = m_buffer.at(m_at++);
            if (quoted) {
                if (c == QLatin1Char('"')) {
                    // Inside quotes a doubled quote stands for one quote: "a""b" reads as a"b.
                    if (more() && m_buffer.at(m_at) == QLatin1Char('"')) {
                        cell += c;
                        ++m_at;
                    } else {
                        quoted = false;
                    }
                } else {
                    // A CR counts a line only when no LF follows, so CR LF inside a quoted cell
                    // counts once.
                    if (c == QLatin1Char('\n') ||
                        (c == QLatin1Char('\r') && !(more() && m_buffer.at(m_at) == QLatin1Char('\n'))))
                        ++m_line;
                    cell += c;
                }
                continue;
            }
            if (c == m_separator) {
                cells.append(cell);
                cell.clear();
                wasQuoted = false;
                continue;
            }
            if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
                if (c == QLatin1Char('\r') && more() && m_buffer.at(m_at) == QLatin1Char('\n'))
                    ++m_at;
                ++m_line;
                cells.append(cell);
                return true;
            }
            // A quote opens quoting only as the first character of a cell, and only once; text
            // after the closing quote is appended, so "ab"cd reads as abcd.
            if (c == QLatin1Char('"') && cell.isEmpty() && !wasQuoted) {
                quoted = wasQuoted = true;
                continue;
            }
            cell += c; // a quote inside an unquoted cell is kept as it is
        }
    }
}
