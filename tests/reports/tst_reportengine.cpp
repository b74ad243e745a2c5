/*
 * Checks the report engine through its separate stages: formatValue turns values into text by
 * pattern, reportDefinition and pageSizeTwips give each report's page geometry, layoutReport
 * places bands into pages of positioned texts and rules, and PagePainter draws a laid-out page.
 * The helpers in the anonymous namespace build rows with the fur-sale column set and read placed
 * texts back out of pages, so most checks compare texts exactly as they would print. Layout runs
 * against one LayoutContext with a fixed day and a US English locale, so date and number texts
 * stay the same from run to run. Each data-driven slot takes its rows from the matching _data
 * function.
 */
#include "ReportDefinitions.h"
#include "ReportFormat.h"
#include "ReportLayout.h"
#include "ReportPainter.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

using namespace reports;

namespace {

const QString Web = QStringLiteral("https://www.example.org/");

// Midnight of the given day, so a date pattern has no time part to show.
QDateTime day(int y, int m, int d)
{
    return QDateTime(QDate(y, m, d), QTime(0, 0));
}

// One row per price, with values in the order of rows.columns; ID and PeltID count from 1, so the
// text "P-n" marks row n wherever it lands in the output. Every row has quantity 2 and the same
// sale date, which the exact counts in furSalesTotals depend on.
ReportRows peltRows(const QList<double>& prices)
{
    ReportRows rows;
    rows.columns = {QStringLiteral("ID"),    QStringLiteral("PeltID"),   QStringLiteral("Animal"),
                    QStringLiteral("Grade"), QStringLiteral("Buyer"),    QStringLiteral("Qty"),
                    QStringLiteral("Price"), QStringLiteral("DateSold"), QStringLiteral("Notes")};
    // Each price goes through float before double, so it carries single-precision error the way a
    // stored single-precision price would.
    for (int i = 0; i < prices.size(); ++i)
        rows.rows.append({i + 1, QStringLiteral("P-%1").arg(i + 1), QStringLiteral("Mink"), QStringLiteral("Large"),
                          QStringLiteral("Fur House"), qlonglong(2), double(float(prices.at(i))), day(2013, 3, 7),
                          QString()});
    return rows;
}

// Every text of a page, in placing order.
QStringList texts(const LaidOutPage& page)
{
    QStringList out;
    for (const PlacedText& t : page.texts)
        out << t.text;
    return out;
}

// Returns the first placed text equal to the whole of text, or nullptr; the pointer is into
// page.texts and is only valid while that page lives.
const PlacedText* findText(const LaidOutPage& page, const QString& text)
{
    for (const PlacedText& t : page.texts)
        if (t.text == text)
            return &t;
    return nullptr;
}

// Counts whole-text matches over all pages; a text that merely contains the string is not counted.
int countText(const LaidOutReport& report, const QString& text)
{
    int n = 0;
    for (const LaidOutPage& page : report.pages)
        n += int(texts(page).count(text));
    return n;
}

// The fixed day feeds the date codes, the locale the number and date formats; labelCodes passes an
// empty title to see a report without one.
LayoutContext context(const QString& title = QStringLiteral("Ann Trapper"))
{
    LayoutContext c;
    c.title = title;
    c.today = QDate(2024, 11, 2);
    c.locale = QLocale(QLocale::English, QLocale::UnitedStates);
    return c;
}

} // namespace

class TestReportEngine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void formats_data();
    void formats();
    void pageSetup_data();
    void pageSetup();
    void furSalesTotals();
    void paging_data();
    void paging();
    void onePerPage_data();
    void onePerPage();
    void labelCodes();
    void textStaysInItem_data();
    void textStaysInItem();
};

void TestReportEngine::formats_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");

    // Quoted "$" is printed as is, then grouped thousands and exactly two decimals.
    const QString currency = QStringLiteral("\"$\"#,##0.00");
    QTest::newRow("currency thousands") << QVariant(1234.5) << currency << "$1,234.50";
    QTest::newRow("currency zero") << QVariant(0.0) << currency << "$0.00";
    QTest::newRow("currency negative") << QVariant(-5.0) << currency << "-$5.00";
    QTest::newRow("currency millions") << QVariant(1234567.0) << currency << "$1,234,567.00";
    QTest::newRow("currency single 19.99") << QVariant(double(19.99f)) << currency << "$19.99";
    QTest::newRow("currency single rounds half up") << QVariant(double(19.995f)) << currency << "$20.00";
    QTest::newRow("currency single 0.125") << QVariant(double(0.125f)) << currency << "$0.13";
    // A value that rounds to zero prints with no minus sign, unlike -5.0 in the row above.
    QTest::newRow("currency tiny negative is zero") << QVariant(-0.001) << currency << "$0.00";
    QTest::newRow("currency of whole number") << QVariant(qlonglong(7)) << currency << "$7.00";
    QTest::newRow("currency of numeric text") << QVariant(QStringLiteral("12.5")) << currency << "$12.50";
    // Text that is not a number comes back unchanged rather than failing or turning into zero.
    QTest::newRow("currency of other text") << QVariant(QStringLiteral("n/a")) << currency << "n/a";
    QTest::newRow("whole number") << QVariant(qlonglong(12)) << "0"
                                  << "12";
    QTest::newRow("whole number no separators") << QVariant(qlonglong(12345)) << "0"
                                                << "12345";
    // The "0" pattern shows no separators and rounds half up, so 2.5 gives 3.
    QTest::newRow("whole number rounds") << QVariant(2.5) << "0"
                                         << "3";
    QTest::newRow("date") << QVariant(day(2013, 3, 7)) << "M/d/yyyy"
                          << "3/7/2013";
    QTest::newRow("date two-digit parts") << QVariant(day(2013, 12, 25)) << "M/d/yyyy"
                                          << "12/25/2013";
    QTest::newRow("empty value") << QVariant() << currency << "";
    // With an empty pattern a single-precision value prints as its short form, 19.99 and not its
    // longer double expansion, and a date takes the locale's short form.
    QTest::newRow("plain text") << QVariant(QStringLiteral("Élan 🦊")) << ""
                                << "Élan 🦊";
    QTest::newRow("plain whole number") << QVariant(qlonglong(-3)) << ""
                                        << "-3";
    QTest::newRow("plain single price") << QVariant(double(19.99f)) << ""
                                        << "19.99";
    QTest::newRow("plain seven digits") << QVariant(double(1234.567f)) << ""
                                        << "1234.567";
    QTest::newRow("plain date") << QVariant(day(2013, 3, 7)) << ""
                                << "3/7/13";
}

void TestReportEngine::formats()
{
    QFETCH(QVariant, value);
    QFETCH(QString, pattern);
    QFETCH(QString, expected);
    QCOMPARE(formatValue(value, pattern, QLocale(QLocale::English, QLocale::UnitedStates)), expected);
}

void TestReportEngine::pageSetup_data()
{
    QTest::addColumn<int>("report");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<int>("width");

    // Widths are in twips; only the trap inventory is landscape and wider than the other three.
    QTest::newRow("traps") << int(Report::TrapInventory) << "rptTraps"
                           << "Trap Inventory" << true << 14500;
    QTest::newRow("catches") << int(Report::Catches) << "rptCatches"
                             << "Catch Records" << false << 10620;
    QTest::newRow("pelts") << int(Report::FurSales) << "rptPelts"
                           << "Fur Sale Records" << false << 10620;
    QTest::newRow("address") << int(Report::AddressBook) << "rptAddress"
                             << "Brackwen - Address List" << false << 10620;
}

// The orientation, and a page that holds the report's width between its side margins and
// at least one detail band between its header and footer.
void TestReportEngine::pageSetup()
{
    QFETCH(int, report);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(bool, landscape);
    QFETCH(int, width);

    const ReportDefinition def = reportDefinition(Report(report), Web);
    QCOMPARE(def.name, name);
    QCOMPARE(def.caption, caption);
    QCOMPARE(def.width, width);
    QCOMPARE(def.orientation == QPageLayout::Landscape, landscape);

    const QSize page = pageSizeTwips(def.paper, def.orientation);
    QCOMPARE(page.width() > page.height(), landscape);
    QVERIFY(def.margins.left() + def.width + def.margins.right() <= page.width());
    // Exactly two of the four margins are 500 twips.
    QCOMPARE(QList<int>({def.margins.left(), def.margins.top(), def.margins.right(), def.margins.bottom()}).count(500),
             2);
    // The height left for bands between the margins once page header and footer are taken out.
    const int body =
        page.height() - def.margins.top() - def.margins.bottom() - def.pageHeader.height - def.pageFooter.height;
    QVERIFY(def.detail.height <= body);

    // Nothing is placed outside the report's width.
    for (const Band* band : {&def.pageHeader, &def.detail, &def.pageFooter, &def.reportFooter})
        for (const ReportItem& item : band->items)
            QVERIFY2(item.rect.left() + item.rect.width() <= def.width, qPrintable(item.text));
}

void TestReportEngine::furSalesTotals()
{
    // Prices sum to 1294.50 and average 323.625, which must round up to the cent.
    const LaidOutReport report = layoutReport(rptPelts(Web), peltRows({10, 20, 1234.5, 30}), context());
    QCOMPARE(report.pageCount(), 1);
    const LaidOutPage& page = report.pages.front();

    QVERIFY(findText(page, QStringLiteral("$1,234.50")));
    QCOMPARE(countText(report, QStringLiteral("3/7/2013")), 4);
    // Every row has quantity 2, and no other whole text on the single page may read "2".
    QCOMPARE(countText(report, QStringLiteral("2")), 4); // quantities

    const PlacedText* total = findText(page, QStringLiteral("Total:"));
    const PlacedText* average = findText(page, QStringLiteral("Average:"));
    QVERIFY(total && average);
    QCOMPARE(countText(report, QStringLiteral("Total:")), 1);
    QCOMPARE(countText(report, QStringLiteral("Average:")), 1);
    const PlacedText* sum = findText(page, QStringLiteral("$1,294.50"));
    const PlacedText* mean = findText(page, QStringLiteral("$323.63")); // 323.625 rounds up
    QVERIFY(sum && mean);
    // Each figure sits on its label's line and begins no further left than the label's right edge.
    QCOMPARE(sum->rect.top(), total->rect.top());
    QCOMPARE(mean->rect.top(), average->rect.top());
    QVERIFY(sum->rect.left() >= total->rect.right() && mean->rect.left() >= average->rect.right());

    // After the last row.
    const PlacedText* lastRow = findText(page, QStringLiteral("P-4"));
    QVERIFY(lastRow);
    QVERIFY(total->rect.top() > lastRow->rect.bottom());

    // Three sales of 10, 20 and 30.
    const LaidOutReport three = layoutReport(rptPelts(Web), peltRows({10, 20, 30}), context());
    // Ten, twenty and thirty sum to 60 and average 20, so "$20.00" appears once as a price and
    // once as the average.
    QCOMPARE(countText(three, QStringLiteral("$60.00")), 1);
    QCOMPARE(countText(three, QStringLiteral("$20.00")), 2); // the second row's price and the average
}

void TestReportEngine::paging_data()
{
    QTest::addColumn<int>("rows");
    QTest::newRow("none") << 0;
    QTest::newRow("one") << 1;
    // This many rows fill the first page, leaving the totals to go on a second one.
    QTest::newRow("a full page, totals overflow") << 27;
    QTest::newRow("a page and more") << 30;
    QTest::newRow("many pages") << 250;
}

// Rows stay in order and whole; every page has its header and "Page n of m"; the totals come
// once, after the last row, on a page of their own when they do not fit below it.
void TestReportEngine::paging()
{
    QFETCH(int, rows);
    QList<double> prices;
    for (int i = 0; i < rows; ++i)
        prices << 1.0;
    const ReportDefinition def = rptPelts(Web);
    const LaidOutReport report = layoutReport(def, peltRows(prices), context());
    QVERIFY(report.pageCount() >= 1);

    // Top of the page footer in page coordinates; rows and totals must end above it.
    const int footerTop = report.pageSize.height() - def.margins.bottom() - def.pageFooter.height;
    int nextRow = 1;
    for (int p = 0; p < report.pageCount(); ++p) {
        const LaidOutPage& page = report.pages[size_t(p)];
        const QStringList all = texts(page);
        QVERIFY(all.contains(QStringLiteral("Fur Sales Report")));
        // "Page n of m" is laid out as four separate texts, one after another in placing order.
        const qsizetype pageAt = all.indexOf(QStringLiteral("Page"));
        QVERIFY(pageAt >= 0);
        QCOMPARE(all.at(pageAt + 1), QString::number(p + 1));
        QCOMPARE(all.at(pageAt + 2), QStringLiteral("of"));
        QCOMPARE(all.at(pageAt + 3), QString::number(report.pageCount()));
        // Row markers are checked across pages in sequence, so a row skipped, repeated or out of
        // order breaks the count carried from the previous page.
        for (const PlacedText& t : page.texts) {
            if (!t.text.startsWith(QLatin1String("P-")))
                continue;
            QCOMPARE(t.text, QStringLiteral("P-%1").arg(nextRow++));
            QVERIFY(t.rect.bottom() < footerTop);
        }
        // A rule may lie above or below the footer's top edge but never cross it.
        for (const QRect& r : page.rules)
            QVERIFY(r.top() + r.height() <= footerTop || r.top() >= footerTop);
    }
    QCOMPARE(nextRow, rows + 1);
    if (rows == 27)
        QCOMPARE(report.pageCount(), 2);
    // The totals appear only once, on the last page, however many pages there are.
    QCOMPARE(countText(report, QStringLiteral("Total:")), 1);
    QVERIFY(findText(report.pages.back(), QStringLiteral("Total:")));
    QVERIFY(findText(report.pages.back(), QStringLiteral("Total:"))->rect.bottom() < footerTop);
}

void TestReportEngine::onePerPage_data()
{
    QTest::addColumn<int>("report");
    QTest::addColumn<QString>("idColumn");
    QTest::addColumn<QString>("idPrefix");
    QTest::newRow("catches") << int(Report::Catches) << "CatchID"
                             << "C-";
    QTest::newRow("addresses") << int(Report::AddressBook) << "AddressID"
                               << "A-";
}

// One entry to a page, in the rows' order; the address card reads "EMail" from "Email".
void TestReportEngine::onePerPage()
{
    QFETCH(int, report);
    QFETCH(QString, idColumn);
    QFETCH(QString, idPrefix);
    ReportRows rows;
    // Only three columns; fields the card asks for that are missing here must not stop it laying
    // out.
    rows.columns = {idColumn, QStringLiteral("FullName"), QStringLiteral("Email")};
    for (int i = 1; i <= 5; ++i)
        rows.rows.append(QVariantList{QString(idPrefix + QString::number(i)), QStringLiteral("Name %1").arg(i),
                                      QStringLiteral("n%1@example.org").arg(i)});
    const LaidOutReport laid = layoutReport(reportDefinition(Report(report), Web), rows, context());
    QCOMPARE(laid.pageCount(), 5);
    for (int p = 0; p < 5; ++p) {
        const QStringList all = texts(laid.pages[size_t(p)]);
        QVERIFY(all.contains(QStringLiteral("Ann Trapper")));
        // The catch card shows its id, while the address card is checked by its full name and,
        // below, by its email.
        const QString id =
            report == int(Report::Catches) ? idPrefix + QString::number(p + 1) : QStringLiteral("Name %1").arg(p + 1);
        QVERIFY2(all.contains(id), qPrintable(all.join(QLatin1Char('|'))));
        if (report == int(Report::AddressBook))
            QVERIFY(all.contains(QStringLiteral("n%1@example.org").arg(p + 1)));
    }
}

void TestReportEngine::labelCodes()
{
    ReportDefinition def;
    def.pageHeader.height = 300;
    // Codes %i, %d, %D, %p and %P are replaced by title, short date, long date, page number and
    // page count; a % not followed by a code stays literal.
    def.pageHeader.items.push_back(ReportItem::label(QStringLiteral("%i|%d|%D|%p/%P|100%"), QRect(0, 0, 9000, 285)));
    // Empty rows still produce exactly one page carrying the header.
    const LaidOutReport one = layoutReport(def, {}, context());
    QCOMPARE(one.pages.front().texts.front().text,
             QStringLiteral("Ann Trapper|11/2/24|Saturday, November 2, 2024|1/1|100%"));

    // No profile: the title prints nothing and the report is still laid out.
    const LaidOutReport untitled = layoutReport(rptTraps(Web), {}, context(QString()));
    QCOMPARE(untitled.pageCount(), 1);
    QCOMPARE(untitled.pages.front().texts.front().text, QString());
}

void TestReportEngine::textStaysInItem_data()
{
    QTest::addColumn<int>("align");
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("text");
    // A single word far wider than the item, so it cannot be wrapped at a space.
    const QString longWord = QString(300, QLatin1Char('W'));
    const QString longWords = QStringLiteral("Wolverine Marten Fisher ").repeated(40);
    QTest::newRow("left") << int(Align::Left) << 285 << longWord;
    QTest::newRow("centred") << int(Align::Centre) << 285 << longWord;
    QTest::newRow("right") << int(Align::Right) << 285 << longWord;
    QTest::newRow("line breaks") << int(Align::Left) << 285 << QStringLiteral("one\r\ntwo\r\nthree\r\nfour");
    QTest::newRow("accents and emoji") << int(Align::Centre) << 285
                                       << QStringLiteral("Hélène Ærø 🦊🦝 ").repeated(30);
    // A taller item lets the text wrap onto several lines, which must all stop at its bottom edge.
    QTest::newRow("wrapped words") << int(Align::Left) << 1296 << longWords;
    QTest::newRow("wrapped word") << int(Align::Left) << 1296 << QString(2000, QLatin1Char('M'));
}

// A text far too long for its item never draws outside it: not into the next column, not into
// the band below.
void TestReportEngine::textStaysInItem()
{
    QFETCH(int, align);
    QFETCH(int, height);
    QFETCH(QString, text);

    // An item one inch in from the page's left and top, two inches wide at 1440 twips to the inch.
    const QRect item(1440, 1440, 2880, height);
    LaidOutReport report;
    report.pageSize = QSize(7200, 7200);
    // The placed text's font index 0 refers to this one default font.
    report.fonts = {FontSpec{}};
    report.pages.resize(1);
    report.pages.front().texts.push_back({item, text, 0, Align(align)});

    const qreal scale = 0.1; // 144 pixels to the inch
    QImage image(720, 720, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.scale(scale, scale);
        PagePainter(report).paint(painter, 0);
    }
    // The item scaled to pixels and rounded outwards, plus one pixel each way for antialiased
    // edges.
    const QRect inside(qFloor(item.left() * scale), qFloor(item.top() * scale), qCeil(item.width() * scale) + 1,
                       qCeil(item.height() * scale) + 1);
    int drawn = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == qRgb(255, 255, 255))
                continue;
            QVERIFY2(inside.contains(x, y), qPrintable(QStringLiteral("ink at %1,%2").arg(x).arg(y)));
            ++drawn;
        }
    // Guards against a pass in which nothing was drawn at all.
    QVERIFY(drawn > 100);
}

QTEST_MAIN(TestReportEngine)
#include "tst_reportengine.moc"
