/*
 * Turns RTF bytes into the text and formatting of a QTextDocument. RtfReader::read() checks for
 * the "{\rtf" header, clears the document with undo off and runs one Parser inside a single edit
 * block. The Parser walks the bytes once. Each brace pushes a copy of the enclosing GroupState or
 * pops it, and each control word is looked up in words() and applied according to the group's
 * destination: body text, font table, colour table or skipped. Characters gather in m_text and are
 * written to the cursor only when the format is about to change, a group opens or closes, or a
 * paragraph ends. Limits on input size, group depth, paragraph count, table sizes and number
 * lengths bound the work on malformed input.
 */
#include "RtfReader.h"

#include <QColor>
#include <QFile>
#include <QHash>
#include <QList>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

// Windows-1252 for the bytes 0x80 to 0x9F; the rest of the upper half is the same as Latin-1.
constexpr char16_t Cp1252High[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,
};

// Bytes 0x80 to 0x9F are looked up in the table. Every other byte becomes the code point of the
// same value, e.g. 0x41 gives 'A'.
char16_t fromCp1252(unsigned char byte)
{
    return (byte >= 0x80 && byte < 0xA0) ? Cp1252High[byte - 0x80] : char16_t(byte);
}

constexpr int DefaultFontSize = 24;   // half-points: 12 pt
constexpr int MaxFontSize = 400;      // half-points: 200 pt
constexpr int MaxTableEntries = 4096; // fonts or colours
constexpr int MaxFontNameLength = 256;
// Word names are cut to MaxWordLength + 1 letters, so an over-long name matches no table entry.
constexpr int MaxWordLength = 32;
// Digits past this count are still consumed but do not change the value.
constexpr int MaxParamDigits = 10;
constexpr int MaxIndent = 14400;       // twips: ten inches
constexpr double TwipsPerPixel = 15.0; // at 96 dots per inch

// Held per group; decides whether a character or word adds text, builds a table entry or is
// dropped.
enum class Destination { Text, FontTable, ColorTable, Skip };

// clang-format off
enum class Word {
    Par, Line, Tab, Bold, Italic, Underline, UnderlineNone, FontSize, Font, Color, Plain, Pard,
    AlignLeft, AlignCenter, AlignRight, AlignJustify, LeftIndent, DefaultFont, Unicode, UnicodeSkip, Bin,
    FontTable, ColorTable, Red, Green, Blue, SkipDestination, Character
};
// clang-format on

struct WordInfo
{
    Word word;
    char16_t character = 0; // for Word::Character
};

// Built once on the first call. Lookups are by exact, case-sensitive name, so "\PAR" is unknown
// and ignored.
const std::unordered_map<std::string_view, WordInfo>& words()
{
    static const std::unordered_map<std::string_view, WordInfo> table = [] {
        // clang-format off
        std::unordered_map<std::string_view, WordInfo> t = {
            {"par", {Word::Par}}, {"sect", {Word::Par}}, {"page", {Word::Par}}, {"row", {Word::Par}},
            {"line", {Word::Line}}, {"tab", {Word::Tab}}, {"cell", {Word::Tab}},
            {"b", {Word::Bold}}, {"i", {Word::Italic}},
            {"ul", {Word::Underline}}, {"uld", {Word::Underline}}, {"uldb", {Word::Underline}},
            {"ulw", {Word::Underline}}, {"ulth", {Word::Underline}}, {"uldash", {Word::Underline}},
            {"ulwave", {Word::Underline}}, {"ulnone", {Word::UnderlineNone}},
            {"fs", {Word::FontSize}}, {"f", {Word::Font}}, {"cf", {Word::Color}},
            {"plain", {Word::Plain}}, {"pard", {Word::Pard}},
            {"ql", {Word::AlignLeft}}, {"qc", {Word::AlignCenter}}, {"qr", {Word::AlignRight}},
            {"qj", {Word::AlignJustify}}, {"li", {Word::LeftIndent}}, {"deff", {Word::DefaultFont}},
            {"u", {Word::Unicode}}, {"uc", {Word::UnicodeSkip}}, {"bin", {Word::Bin}},
            {"fonttbl", {Word::FontTable}}, {"colortbl", {Word::ColorTable}},
            {"red", {Word::Red}}, {"green", {Word::Green}}, {"blue", {Word::Blue}},
            {"emdash", {Word::Character, 0x2014}}, {"endash", {Word::Character, 0x2013}},
            {"emspace", {Word::Character, 0x2003}}, {"enspace", {Word::Character, 0x2002}},
            {"bullet", {Word::Character, 0x2022}}, {"lquote", {Word::Character, 0x2018}},
            {"rquote", {Word::Character, 0x2019}}, {"ldblquote", {Word::Character, 0x201C}},
            {"rdblquote", {Word::Character, 0x201D}},
        };
        // clang-format on
        // Destinations whose content is not part of the text we show.
        for (std::string_view name : {"pict",
                                      "stylesheet",
                                      "info",
                                      "header",
                                      "headerl",
                                      "headerr",
                                      "headerf",
                                      "footer",
                                      "footerl",
                                      "footerr",
                                      "footerf",
                                      "footnote",
                                      "fldinst",
                                      "object",
                                      "objdata",
                                      "themedata",
                                      "colorschememapping",
                                      "latentstyles",
                                      "datastore",
                                      "xmlnstbl",
                                      "listtable",
                                      "listoverridetable",
                                      "rsidtbl",
                                      "generator",
                                      "falt",
                                      "panose",
                                      "filetbl",
                                      "revtbl",
                                      "pgdsctbl",
                                      "nonshppict",
                                      "shp",
                                      "bkmkstart",
                                      "bkmkend",
                                      "annotation",
                                      "atnid",
                                      "atnauthor",
                                      "comment",
                                      "template",
                                      "xe",
                                      "tc",
                                      "txe",
                                      "do",
                                      "fontemb",
                                      "fontfile",
                                      "userprops",
                                      "private"})
            t.emplace(name, WordInfo{Word::SkipDestination});
        return t;
    }();
    return table;
}

// One per open group. Opening a group copies the enclosing state and closing it pops the copy, so
// a change made inside a group ends with it.
struct GroupState
{
    Destination destination = Destination::Text;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int fontSize = DefaultFontSize;
    int font = -1; // -1: the document's default font
    // An index into the colour table. 0 and any invalid entry leave the default colour, as
    // charFormat() shows.
    int color = 0;
    Qt::Alignment alignment = Qt::AlignLeft;
    int leftIndent = 0; // twips
    int unicodeSkip = 1;

    void resetParagraph()
    {
        alignment = Qt::AlignLeft;
        leftIndent = 0;
    }

    void resetCharacter()
    {
        bold = italic = underline = false;
        fontSize = DefaultFontSize;
        font = -1;
        color = 0;
    }
};

class Parser
{
public:
    // m_end is capped at RtfReader::MaxInputBytes, so bytes beyond that are never read.
    Parser(const QByteArray& rtf, QTextDocument* document)
        : m_p(rtf.constData()), m_end(rtf.constData() + std::min(rtf.size(), RtfReader::MaxInputBytes)),
          m_cursor(document)
    {
    }

    void run()
    {
        // Stops at the end of the input or once finish() has set m_done: the outer group closed or
        // the paragraph limit was reached.
        while (m_p < m_end && !m_done) {
            const auto c = static_cast<unsigned char>(*m_p);
            switch (c) {
            case '{':
                ++m_p;
                openGroup();
                break;
            case '}':
                ++m_p;
                closeGroup();
                break;
            case '\\':
                ++m_p;
                controlSequence();
                break;
            // A bare line break in the source is not a paragraph; only \par or a backslash before
            // a line break makes one.
            case '\r':
            case '\n':
                ++m_p;
                break;
            default:
                ++m_p;
                // Control bytes other than tab are dropped. Everything else goes through the
                // Windows-1252 mapping.
                if (c >= 0x20 || c == '\t')
                    character(fromCp1252(c));
                break;
            }
        }
        if (!m_done)
            finish(); // truncated: keep what was read
    }

private:
    // Skipping applies beyond the depth limit, before the first "{" and in a Skip destination. So
    // text before the document's own group is ignored.
    bool skipping() const { return m_overflow > 0 || m_stack.empty() || top().destination == Destination::Skip; }
    GroupState& top() { return m_stack.back(); }
    const GroupState& top() const { return m_stack.back(); }

    void openGroup()
    {
        // Flushed first so pending text keeps the format of the group it was read in. A fallback
        // run never crosses a brace.
        flushText();
        m_skipChars = 0;
        // Groups beyond the depth limit are only counted. closeGroup() counts them back down, so
        // each one is skipped whole with everything nested inside it.
        if (m_overflow > 0 || int(m_stack.size()) >= RtfReader::MaxGroupDepth) {
            ++m_overflow;
            return;
        }
        m_stack.push_back(m_stack.empty() ? GroupState() : top());
    }

    void closeGroup()
    {
        flushText();
        m_skipChars = 0;
        if (m_overflow > 0) {
            --m_overflow;
            return;
        }
        if (m_stack.empty())
            return;
        // A last font entry without a closing ";" is still recorded when the table's group ends.
        if (top().destination == Destination::FontTable)
            commitFont();
        if (m_stack.size() == 1) {
            finish(); // the document's own group has ended; anything after it is not RTF
            return;
        }
        m_stack.pop_back();
    }

    void controlSequence()
    {
        if (m_p >= m_end)
            return;
        const char c = *m_p;
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            controlWord();
            return;
        }
        ++m_p;
        // \'hh takes exactly two hex digits, so \'41 gives 'A'. With fewer digits nothing is
        // added, and the bytes that follow are read as ordinary text.
        if (c == '\'') {
            int value = 0;
            int digits = 0;
            while (digits < 2 && m_p < m_end) {
                const int d = hexDigit(*m_p);
                if (d < 0)
                    break;
                value = value * 16 + d;
                ++digits;
                ++m_p;
            }
            if (digits == 2)
                character(fromCp1252(static_cast<unsigned char>(value)));
            return;
        }
        switch (c) {
        case '\\':
        case '{':
        case '}':
            character(char16_t(c));
            return;
        case '~':
            character(0x00A0);
            return;
        case '_':
            character(0x2011);
            return;
        default:
            break;
        }
        // Any other control symbol also counts as one fallback character.
        if (consumeFallback())
            return;
        switch (c) {
        case '*':
            // \* makes the rest of the group skipped. Any word after it in that group is ignored,
            // even a known one such as \fonttbl.
            if (!skipping())
                top().destination = Destination::Skip;
            break;
        case '\r':
        case '\n':
            // A backslash followed by a line break ends a paragraph in body text.
            if (!skipping() && top().destination == Destination::Text)
                paragraph();
            break;
        default: // \- (optional hyphen), \: and others show nothing
            break;
        }
    }

    void controlWord()
    {
        const char* start = m_p;
        while (m_p < m_end && ((*m_p >= 'a' && *m_p <= 'z') || (*m_p >= 'A' && *m_p <= 'Z')))
            ++m_p;
        // The name is held to MaxWordLength + 1 letters, so an over-long name matches no table
        // entry.
        const std::string_view name(start, std::size_t(std::min<std::ptrdiff_t>(m_p - start, MaxWordLength + 1)));

        bool hasParam = false;
        long long param = 0;
        bool negative = false;
        // A minus sign counts only when a digit follows it; otherwise it is left to be read as
        // text.
        if (m_p + 1 < m_end && *m_p == '-' && m_p[1] >= '0' && m_p[1] <= '9') {
            negative = true;
            ++m_p;
        }
        int digits = 0;
        while (m_p < m_end && *m_p >= '0' && *m_p <= '9') {
            if (digits < MaxParamDigits)
                param = param * 10 + (*m_p - '0');
            ++digits;
            ++m_p;
            hasParam = true;
        }
        // For example, \fs99999999999 keeps its first ten digits, 9999999999, which is clamped to
        // 2147483647 here and later to MaxFontSize.
        param = std::clamp(negative ? -param : param, -2147483647LL, 2147483647LL);
        // A single space after the word only delimits it and is consumed.
        if (m_p < m_end && *m_p == ' ')
            ++m_p;

        const auto found = words().find(name);
        // \bin is handled before the fallback and skipping checks, so its bytes are never read as
        // RTF, even inside a skipped group. Its length is clamped to the input that is left.
        if (found != words().end() && found->second.word == Word::Bin) {
            // Binary data is skipped byte for byte wherever it stands.
            const auto length = std::clamp<long long>(hasParam ? param : 0, 0, m_end - m_p);
            m_p += length;
            return;
        }
        if (consumeFallback() || skipping() || found == words().end())
            return;
        word(found->second, hasParam, int(param));
    }

    void word(const WordInfo& info, bool hasParam, int param)
    {
        GroupState& state = top();
        // \b and \b1 turn bold on and \b0 turns it off; the same holds for italic and underline.
        const bool on = !hasParam || param != 0;
        switch (state.destination) {
        case Destination::Skip:
            return;
        case Destination::FontTable:
            if (info.word == Word::Font) {
                commitFont();
                m_fontEntry = param;
            } else if (info.word == Word::Unicode) {
                unicode(param);
            }
            return;
        case Destination::ColorTable:
            // Each component is clamped to 0–255. Any one of them marks the entry as given, so the
            // others default to 0.
            if (info.word == Word::Red)
                m_red = std::clamp(param, 0, 255);
            else if (info.word == Word::Green)
                m_green = std::clamp(param, 0, 255);
            else if (info.word == Word::Blue)
                m_blue = std::clamp(param, 0, 255);
            else
                return;
            m_colorGiven = true;
            return;
        case Destination::Text:
            break;
        }

        switch (info.word) {
        case Word::Par:
            paragraph();
            break;
        case Word::Line:
            character(char16_t(QChar::LineSeparator));
            break;
        case Word::Tab:
            character(u'\t');
            break;
        case Word::Character:
            character(info.character);
            break;
        case Word::Bold:
            // Each character-format change flushes first, so text read earlier keeps the format it
            // was read in.
            flushText();
            state.bold = on;
            break;
        case Word::Italic:
            flushText();
            state.italic = on;
            break;
        case Word::Underline:
            flushText();
            state.underline = on;
            break;
        case Word::UnderlineNone:
            flushText();
            state.underline = false;
            break;
        case Word::FontSize:
            flushText();
            // \fs0, a negative size or no parameter gives the default 24. \fs1000 is capped at
            // 400.
            state.fontSize = (hasParam && param > 0) ? std::min(param, MaxFontSize) : DefaultFontSize;
            break;
        case Word::Font:
            flushText();
            state.font = hasParam ? param : -1;
            break;
        case Word::Color:
            flushText();
            state.color = hasParam ? param : 0;
            break;
        case Word::Plain:
            flushText();
            state.resetCharacter();
            break;
        case Word::Pard:
            // No flush is needed: paragraph settings only affect the block format, which is
            // applied when the paragraph ends.
            state.resetParagraph();
            break;
        case Word::AlignLeft:
            state.alignment = Qt::AlignLeft;
            break;
        case Word::AlignCenter:
            state.alignment = Qt::AlignHCenter;
            break;
        case Word::AlignRight:
            state.alignment = Qt::AlignRight;
            break;
        case Word::AlignJustify:
            state.alignment = Qt::AlignJustify;
            break;
        case Word::LeftIndent:
            // \li-100 becomes 0 and \li20000 becomes 14400.
            state.leftIndent = std::clamp(param, 0, MaxIndent);
            break;
        case Word::DefaultFont:
            flushText();
            m_defaultFont = hasParam ? param : 0;
            break;
        case Word::Unicode:
            unicode(param);
            break;
        case Word::UnicodeSkip:
            state.unicodeSkip = hasParam ? std::clamp(param, 0, 16) : 1;
            break;
        case Word::FontTable:
            flushText();
            state.destination = Destination::FontTable;
            // The font table starts with no entry open and an empty name buffer.
            m_fontEntry = -1;
            m_fontName.clear();
            break;
        case Word::ColorTable:
            flushText();
            state.destination = Destination::ColorTable;
            break;
        case Word::SkipDestination:
            flushText();
            state.destination = Destination::Skip;
            break;
        case Word::Red:
        case Word::Green:
        case Word::Blue:
        case Word::Bin:
            break;
        }
    }

    // \uN gives one character and then skips the next unicodeSkip characters, which stand in
    // for it in readers that know no Unicode.
    void unicode(int value)
    {
        if (value < 0)
            value += 65536;
        character(value >= 0 && value <= 0xFFFF ? char16_t(value) : char16_t(0xFFFD));
        m_skipChars = top().unicodeSkip;
    }

    // True when the current character, symbol or word is the fallback of a \uN and is dropped.
    bool consumeFallback()
    {
        if (m_skipChars <= 0)
            return false;
        --m_skipChars;
        return true;
    }

    void character(char16_t c)
    {
        if (consumeFallback() || skipping())
            return;
        switch (top().destination) {
        case Destination::Text:
            textCharacter(c);
            break;
        case Destination::FontTable:
            // ";" ends a font entry.
            if (c == u';')
                commitFont();
            else if (m_fontName.size() < MaxFontNameLength)
                m_fontName.append(QChar(c));
            break;
        case Destination::ColorTable:
            // ";" ends a colour. An entry with no components is an invalid QColor, which leaves
            // the default colour. It still takes its index, so later indices keep their positions.
            // Entries past MaxTableEntries are dropped.
            if (c == u';') {
                if (m_colors.size() < MaxTableEntries)
                    m_colors.append(m_colorGiven ? QColor(m_red, m_green, m_blue) : QColor());
                m_red = m_green = m_blue = 0;
                m_colorGiven = false;
            }
            break;
        case Destination::Skip:
            break;
        }
    }

    void textCharacter(char16_t c)
    {
        if (c < 0x20 && c != u'\t')
            return;
        const QChar ch(c);
        // A high surrogate is held until the next character arrives. A matching low surrogate
        // completes the pair; a lone high or lone low surrogate becomes U+FFFD.
        if (ch.isHighSurrogate()) {
            if (m_highSurrogate)
                m_text.append(QChar(0xFFFD));
            m_highSurrogate = c;
            return;
        }
        if (ch.isLowSurrogate()) {
            if (m_highSurrogate) {
                m_text.append(QChar(m_highSurrogate));
                m_text.append(ch);
            } else {
                m_text.append(QChar(0xFFFD));
            }
            m_highSurrogate = 0;
            return;
        }
        if (m_highSurrogate) {
            m_text.append(QChar(0xFFFD));
            m_highSurrogate = 0;
        }
        m_text.append(ch);
    }

    void commitFont()
    {
        const QString name = m_fontName.trimmed();
        // Past the entry limit a new number is refused, but an existing number can still be
        // replaced. Unnamed or unnumbered entries are dropped.
        if (m_fontEntry >= 0 && !name.isEmpty() && (m_fonts.size() < MaxTableEntries || m_fonts.contains(m_fontEntry)))
            m_fonts.insert(m_fontEntry, name);
        m_fontName.clear();
        m_fontEntry = -1;
    }

    QTextCharFormat charFormat() const
    {
        QTextCharFormat format;
        if (m_stack.empty())
            return format;
        const GroupState& state = top();
        format.setFontWeight(state.bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(state.italic);
        format.setFontUnderline(state.underline);
        // The size is in half-points, so the default 24 gives 12 pt.
        format.setFontPointSize(state.fontSize / 2.0);
        // The group's own font if one was set, else the \deff font. A number missing from the
        // table leaves the family unset.
        const auto family = m_fonts.constFind(state.font >= 0 ? state.font : m_defaultFont);
        if (family != m_fonts.constEnd())
            format.setFontFamilies(QStringList{*family});
        // Index 0, an index out of range or an invalid entry leaves the default colour.
        if (state.color > 0 && state.color < m_colors.size() && m_colors.at(state.color).isValid())
            format.setForeground(m_colors.at(state.color));
        return format;
    }

    QTextBlockFormat blockFormat() const
    {
        QTextBlockFormat format;
        if (m_stack.empty())
            return format;
        format.setAlignment(top().alignment);
        if (top().leftIndent > 0)
            format.setLeftMargin(top().leftIndent / TwipsPerPixel);
        return format;
    }

    // A paragraph is only started when something follows the \par, so a document that ends
    // with \par gets no empty last paragraph. Its alignment is the one in force at its end.
    void beginPendingParagraph()
    {
        if (!m_paragraphPending)
            return;
        // The new block starts with a plain block format. Its real format is set when it ends, in
        // paragraph() or finish().
        m_cursor.insertBlock(QTextBlockFormat(), charFormat());
        m_paragraphPending = false;
    }

    void paragraph()
    {
        flushText();
        // m_paragraphs starts at 1 for the first paragraph. When the count reaches
        // RtfReader::MaxParagraphs the parse ends and the rest of the input is dropped.
        if (++m_paragraphs >= RtfReader::MaxParagraphs) {
            finish();
            return;
        }
        // Opens any paragraph still pending from the previous \par, so the format set next lands
        // on the paragraph being ended.
        beginPendingParagraph();
        m_cursor.setBlockFormat(blockFormat());
        m_paragraphPending = true;
    }

    void flushText()
    {
        if (m_text.isEmpty())
            return;
        // A pending paragraph is opened only once there is text for it.
        beginPendingParagraph();
        m_cursor.insertText(m_text, charFormat());
        m_text.clear();
    }

    void finish()
    {
        flushText();
        // If no \par came last, the final paragraph has not been formatted yet. If one did, that
        // paragraph already has its format and nothing further was started.
        if (!m_paragraphPending && !m_stack.empty())
            m_cursor.setBlockFormat(blockFormat());
        m_done = true;
    }

    static int hexDigit(char c)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    const char* m_p;
    const char* m_end;
    QTextCursor m_cursor;
    std::vector<GroupState> m_stack;
    int m_overflow = 0; // groups opened beyond the depth limit, skipped whole
    bool m_done = false;

    QString m_text; // read but not yet inserted, all in the current format
    bool m_paragraphPending = false;
    // Counts the paragraph the document starts with.
    int m_paragraphs = 1;
    int m_skipChars = 0;
    char16_t m_highSurrogate = 0;

    // Font 0 serves as the default when \deff never appears.
    int m_defaultFont = 0;
    QHash<int, QString> m_fonts;
    int m_fontEntry = -1;
    QString m_fontName;

    QList<QColor> m_colors;
    int m_red = 0;
    int m_green = 0;
    int m_blue = 0;
    bool m_colorGiven = false;
};

bool looksLikeRtf(const QByteArray& rtf)
{
    qsizetype i = 0;
    while (i < rtf.size() && (rtf.at(i) == ' ' || rtf.at(i) == '\r' || rtf.at(i) == '\n' || rtf.at(i) == '\t'))
        ++i;
    // Leading spaces, tabs and line breaks are allowed before "{\rtf". The match is
    // case-sensitive.
    return rtf.mid(i, 5) == "{\\rtf";
}

} // namespace

bool RtfReader::read(const QByteArray& rtf, QTextDocument* document)
{
    // With no document there is nothing to clear, and false is returned.
    if (!document)
        return false;
    // Undo is turned off so clearing and filling leave no undo steps. The caller's setting is
    // restored afterwards.
    const bool undo = document->isUndoRedoEnabled();
    document->setUndoRedoEnabled(false);
    // Cleared even when the input is not RTF, so false always comes with an empty document.
    document->clear();
    const bool ok = looksLikeRtf(rtf);
    if (ok) {
        // One edit block: the document lays itself out once, not after every insertion.
        QTextCursor batch(document);
        batch.beginEditBlock();
        Parser(rtf, document).run();
        batch.endEditBlock();
    }
    document->setUndoRedoEnabled(undo);
    return ok;
}

bool RtfReader::readFile(const QString& path, QTextDocument* document)
{
    QFile file(path);
    // A file that cannot be opened also clears the document, so it never shows older content.
    if (!file.open(QIODevice::ReadOnly)) {
        if (document)
            document->clear();
        return false;
    }
    // Reads at most MaxInputBytes, the same cap the parser applies.
    return read(file.read(MaxInputBytes), document);
}
