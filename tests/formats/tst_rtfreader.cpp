/*
 * Checks that RtfReader fills a QTextDocument from RTF bytes or from a file. Each data row reads a
 * byte string into a fresh document. describe() turns that document into one line of text, which
 * is compared with the expected string, so formatting, paragraphs, characters, skipped
 * destinations and damaged input are all checked as strings. The remaining tests cover input that
 * is not RTF, a missing file, and the MaxInputBytes and MaxParagraphs limits. In the first two,
 * the document's old text must be cleared.
 */
#include "RtfReader.h"

#include <QFont>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

namespace {

// One line per document: paragraphs joined by " | ", a paragraph's alignment as "C:", "R:" or
// "J:" and its left indent in pixels as "L20:", each run of text preceded by its formatting in
// brackets when it has any.
QString describe(const QTextDocument& document)
{
    QStringList blocks;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QString out;
        // Only the horizontal bits count, and left alignment prints no marker.
        const Qt::Alignment alignment = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        if (alignment == Qt::AlignHCenter)
            out += QLatin1String("C:");
        else if (alignment == Qt::AlignRight)
            out += QLatin1String("R:");
        else if (alignment == Qt::AlignJustify)
            out += QLatin1String("J:");
        // The \li300 row expects L20, so 300 twips come out as 20 pixels.
        if (block.blockFormat().leftMargin() > 0)
            out += QStringLiteral("L%1:").arg(block.blockFormat().leftMargin());
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            QStringList attributes;
            // Any weight from Bold up counts as bold.
            if (format.fontWeight() >= QFont::Bold)
                attributes << QStringLiteral("b");
            if (format.fontItalic())
                attributes << QStringLiteral("i");
            if (format.fontUnderline())
                attributes << QStringLiteral("u");
            // 12 pt counts as the default and is not printed; RTF sizes are in half-points, so
            // \fs36 gives 18pt and \fs17 gives 8.5pt.
            if (format.fontPointSize() != 12.0)
                attributes << QString::number(format.fontPointSize()) + QLatin1String("pt");
            const QStringList families = format.fontFamilies().toStringList();
            if (!families.isEmpty())
                attributes << families.join(QLatin1Char(','));
            // Only an explicitly set foreground is printed, so \cf0 and an out-of-range \cf leave
            // the text unmarked.
            if (format.hasProperty(QTextFormat::ForegroundBrush))
                attributes << format.foreground().color().name();
            QString text = fragment.text();
            // Line separators and tabs become visible markers so that \line and \tab can be told
            // apart from plain text.
            text.replace(QChar::LineSeparator, QLatin1String("<br>"))
                .replace(QLatin1Char('\t'), QLatin1String("<tab>"));
            if (!attributes.isEmpty())
                out += QLatin1Char('[') + attributes.join(QLatin1Char(' ')) + QLatin1Char(']');
            out += text;
        }
        blocks << out;
    }
    return blocks.join(QLatin1String(" | "));
}

QString read(const QByteArray& rtf)
{
    // A fresh document per call, so nothing carries over between rows.
    QTextDocument document;
    RtfReader::read(rtf, &document);
    return describe(document);
}

} // namespace

class TestRtfReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void reads_data();
    void reads();
    void refusesWhatIsNotRtf();
    void missingFileLeavesDocumentEmpty();
    void hugeInputIsCutOff();
};

void TestRtfReader::reads_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");

    // Formatting
    QTest::newRow("plain text") << QByteArray("{\\rtf1\\ansi Hello, world}") << QStringLiteral("Hello, world");
    QTest::newRow("bold on and off") << QByteArray("{\\rtf1 a\\b b\\b0 c}") << QStringLiteral("a[b]bc");
    QTest::newRow("italic, underline, ulnone")
        << QByteArray("{\\rtf1 \\i a\\i0 \\ul b\\ul0 c\\ul d\\ulnone e}") << QStringLiteral("[i]a[u]bc[u]de");
    QTest::newRow("groups restore formatting")
        << QByteArray("{\\rtf1 a{\\b b{\\i c}d}e}") << QStringLiteral("a[b]b[b i]c[b]de");
    QTest::newRow("font size in half-points")
        << QByteArray("{\\rtf1\\fs36 big\\fs17 small}") << QStringLiteral("[18pt]big[8.5pt]small");
    QTest::newRow("font table, default font and \\f")
        << QByteArray("{\\rtf1\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\froman{\\*\\panose 02020603}"
                      "Times New Roman;}}a\\f1 b\\f7 c}")
        << QStringLiteral("[Arial]a[Times New Roman]bc");
    QTest::newRow("font table without inner groups")
        << QByteArray("{\\rtf1{\\fonttbl\\f0 Courier;\\f1 Helvetica;}\\f1 x}") << QStringLiteral("[Helvetica]x");
    QTest::newRow("colour table, auto colour and bad index")
        << QByteArray(
               "{\\rtf1{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue128;}a\\cf1 b\\cf2 c\\cf0 d\\cf9 e}")
        << QStringLiteral("a[#ff0000]b[#000080]cde");
    QTest::newRow("plain resets character formatting")
        << QByteArray("{\\rtf1\\b\\i\\fs30 a\\plain b}") << QStringLiteral("[b i 15pt]ab");

    // Paragraphs
    QTest::newRow("paragraphs take the alignment in force at their end")
        << QByteArray("{\\rtf1\\qc Title\\par\\pard Left\\par\\qr Right\\par\\qj Just\\par}")
        << QStringLiteral("C:Title | Left | R:Right | J:Just");
    QTest::newRow("left indent in twips until \\pard")
        << QByteArray("{\\rtf1\\li300\\qc a\\par b\\par\\pard c}") << QStringLiteral("C:L20:a | C:L20:b | c");
    QTest::newRow("alignment in a group") << QByteArray("{\\rtf1{\\qc a\\par}b}") << QStringLiteral("C:a | b");
    // The empty middle paragraph shows as nothing between two separators, and the final \par does
    // not start another paragraph.
    QTest::newRow("empty paragraphs kept, trailing one dropped")
        << QByteArray("{\\rtf1 a\\par\\par b\\par}") << QStringLiteral("a |  | b");
    QTest::newRow("line break and tab") << QByteArray("{\\rtf1 a\\line b\\tab c}") << QStringLiteral("a<br>b<tab>c");
    // Raw CR and LF are not text, while a backslash before a line end ends the paragraph.
    QTest::newRow("line ends ignored, escaped line end is a paragraph")
        << QByteArray("{\\rtf1 a\r\nb\\\nc}") << QStringLiteral("ab | c");

    // Characters
    QTest::newRow("escaped braces and backslash") << QByteArray("{\\rtf1 \\{x\\}\\\\}") << QStringLiteral("{x}\\");
    QTest::newRow("hex escapes are Windows-1252")
        << QByteArray("{\\rtf1 caf\\'e9 \\'80\\'96\\'99}") << QString::fromUtf8("café €–™");
    QTest::newRow("named characters") << QByteArray("{\\rtf1 \\ldblquote a\\rdblquote\\emdash b\\~c}")
                                      << QString::fromUtf8("“a”—b\u00a0c");
    QTest::newRow("unicode skips one fallback character")
        << QByteArray("{\\rtf1 \\u8364?x}") << QString::fromUtf8("€x");
    QTest::newRow("unicode with \\uc2 and a hex fallback")
        << QByteArray("{\\rtf1\\uc2 \\u233\\'65\\'65x}") << QString::fromUtf8("éx");
    QTest::newRow("unicode with \\uc0") << QByteArray("{\\rtf1\\uc0\\u8364 x}") << QString::fromUtf8("€x");
    // Negative values are taken as 16-bit: -10179 + 65536 = 55357 and -8704 + 65536 = 56832, a
    // surrogate pair that forms one emoji.
    QTest::newRow("negative unicode, surrogate pair")
        << QByteArray("{\\rtf1 \\u-10179?\\u-8704?!}") << QString::fromUtf8("😀!");
    QTest::newRow("fallback ends with the group") << QByteArray("{\\rtf1{\\uc3\\u8364}x}") << QString::fromUtf8("€x");
    QTest::newRow("lone surrogate replaced") << QByteArray("{\\rtf1 \\u56832?a}") << QString::fromUtf8("\ufffda");

    // Destinations that are not shown
    QTest::newRow("skipped destinations")
        << QByteArray("{\\rtf1{\\*\\generator Writer 1.0;}{\\stylesheet{\\s0 Normal;}}{\\info{\\title T}}"
                      "{\\pict\\pngblip 89504e47}a{\\header h}{\\footer f}{\\*\\unknowndest z}b}")
        << QStringLiteral("ab");
    QTest::newRow("field shows its result")
        << QByteArray("{\\rtf1{\\field{\\*\\fldinst HYPERLINK x}{\\fldrslt link}}}") << QStringLiteral("link");
    // After the space that ends \bin3, exactly the three bytes "}}}" are skipped, and the fourth
    // brace closes the picture group.
    QTest::newRow("binary data skipped byte for byte")
        << QByteArray("{\\rtf1 a{\\pict\\bin3 }}}}b}") << QStringLiteral("ab");
    QTest::newRow("unknown and overlong control words ignored")
        << QByteArray("{\\rtf1\\foo\\viewkind4\\abcdefghijklmnopqrstuvwxyzabcdefghijkl a}") << QStringLiteral("a");

    // Damaged input: what could be read is kept
    QTest::newRow("truncated in text") << QByteArray("{\\rtf1\\b bold") << QStringLiteral("[b]bold");
    QTest::newRow("truncated in control word") << QByteArray("{\\rtf1 ab\\") << QStringLiteral("ab");
    QTest::newRow("truncated in hex escape") << QByteArray("{\\rtf1 ab\\'4") << QStringLiteral("ab");
    // The length runs past the end of the input, so nothing after \bin999999 is kept.
    QTest::newRow("truncated binary length") << QByteArray("{\\rtf1 ab\\bin999999 xyz") << QStringLiteral("ab");
    QTest::newRow("text after the closing brace ignored") << QByteArray("{\\rtf1 a}b}") << QStringLiteral("a");
    QTest::newRow("huge parameters clamped") << QByteArray("{\\rtf1\\fs99999999999999999 a\\u99999999999 b\\cf-5 c}")
                                             << QString::fromUtf8("[200pt]a\ufffdc");
    QTest::newRow("control characters dropped") << QByteArray("{\\rtf1 a\x01\x02\\u0?b}") << QStringLiteral("ab");

    const int depth = 100000;
    // With 100,000 nested groups, the nested run is dropped, x included, while the a and b around
    // it are kept.
    QTest::newRow("deep nesting skipped whole")
        << (QByteArray("{\\rtf1 a") + QByteArray(depth, '{') + "x" + QByteArray(depth, '}') + "b}")
        << QStringLiteral("ab");
    // Left unclosed, only the text before the nesting survives.
    QTest::newRow("deep unclosed nesting")
        << (QByteArray("{\\rtf1 a") + QByteArray(depth, '{') + "x") << QStringLiteral("a");
}

void TestRtfReader::reads()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    QCOMPARE(read(rtf), expected);
}

void TestRtfReader::refusesWhatIsNotRtf()
{
    QTextDocument document;
    document.setPlainText(QStringLiteral("old text"));
    // Text before the opening brace makes read fail, and the document's old text is cleared
    // anyway.
    QVERIFY(!RtfReader::read("Just some words {\\rtf1 x}", &document));
    QVERIFY(document.isEmpty());
    // Leading blanks and line ends before {\rtf are accepted.
    QVERIFY(RtfReader::read("\r\n {\\rtf1 x}", &document));
    QCOMPARE(document.toPlainText(), QStringLiteral("x"));
}

void TestRtfReader::missingFileLeavesDocumentEmpty()
{
    QTemporaryDir dir;
    QTextDocument document;
    document.setPlainText(QStringLiteral("old text"));
    // readFile fails on a missing file and also clears the old text.
    QVERIFY(!RtfReader::readFile(dir.filePath(QStringLiteral("none.rtf")), &document));
    QVERIFY(document.isEmpty());
}

void TestRtfReader::hugeInputIsCutOff()
{
    QTextDocument document;
    // The x run alone fills MaxInputBytes, so TAIL lies past the limit and is not read, while the
    // text before it is.
    QByteArray rtf = "{\\rtf1 " + QByteArray(RtfReader::MaxInputBytes, 'x') + "TAIL}";
    QVERIFY(RtfReader::read(rtf, &document));
    QVERIFY(!document.toPlainText().contains(QLatin1String("TAIL")));
    QVERIFY(document.toPlainText().startsWith(QLatin1String("xxxx")));

    rtf = "{\\rtf1 ";
    // Each 13-byte round ends one paragraph, and the document must have more than 1000 paragraphs
    // yet no more than MaxParagraphs.
    while (rtf.size() < RtfReader::MaxInputBytes)
        rtf += "a\\b b\\b0\\par ";
    QVERIFY(RtfReader::read(rtf, &document));
    QVERIFY(document.blockCount() > 1000);
    QVERIFY(document.blockCount() <= RtfReader::MaxParagraphs);
}

QTEST_MAIN(TestRtfReader)
#include "tst_rtfreader.moc"
