/*
 * Exercises the report previews end to end against a throwaway application folder. Each test seeds
 * tables through ReportFolder, calls reports::ShowReport and fetches the result with
 * reports::PreviewWindow. It then checks the preview's laid-out texts or toolbar buttons, or the
 * PDF made when Export or Print is clicked with the shell hooks standing in for the file and print
 * dialogs. A ReportFolder must live for the whole test: it switches the current folder and sets
 * the owner name, and on destruction it tears down previews and hooks. Its BoxResponder counts
 * message boxes, so a test can assert that no error was shown.
 */
#include "AppFolder.h"
#include "PdfText.h"
#include "BoxResponder.h"
#include "ChildWindows.h"
#include "Connection.h"
#include "modGlobal.h"
#include "MsgBox.h"
#include "PrintJob.h"
#include "ReportCommands.h"
#include "ReportPreview.h"
#include "TestAppFolder.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QToolButton>
#include <QtTest>

using reports::Report;
using reports::ReportPreview;

namespace {

// The destructor and unreadableDatabase walk only this list, so a report missing from it is
// neither deleted after a test nor checked against a broken database.
const Report AllReports[] = {Report::Catches, Report::FurSales, Report::TrapInventory, Report::AddressBook};

// A temporary application folder made the current folder, with every box answered; the report
// data source and previews are released when it goes.
class ReportFolder
{
public:
    // The previous path is captured before anything changes so the destructor can return to it;
    // the owner name set here is the "Ann Trapper" text the header checks look for.
    ReportFolder() : m_previous(QDir::currentPath())
    {
        QDir::setCurrent(m_folder.path());
        modGlobal::SetOwnerName(QStringLiteral("Ann Trapper"));
    }
    ~ReportFolder()
    {
        // Order matters here: the data report is released, the previews are deleted, and then
        // deferred deletes are drained so windows closed with deleteLater by ShowReport are gone
        // too. Only after that are the hooks and the current folder put back.
        reports::ReleaseDataReport();
        // PreviewWindow yields nothing for a report that was never shown, and deleting a null
        // pointer does nothing, so every report can be visited.
        for (Report report : AllReports)
            delete reports::PreviewWindow(report);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Hooks set by a test often capture that test's locals by reference, so they are cleared
        // before those locals are gone; the print-job hook is not cleared here and has to be reset
        // by the test that sets it.
        shell::setSaveFileHook({});
        shell::setPrintHook({});
        // The current folder is restored in the body, before the members are destroyed, so the
        // temporary folder is no longer current when m_folder removes it.
        QDir::setCurrent(m_previous);
    }

    bool isValid() const { return m_folder.isValid(); }
    const TestAppFolder& folder() const { return m_folder; }
    BoxResponder& boxes() { return m_boxes; }

    // Opens a fresh read-write connection on every call and builds a parameterised INSERT with one
    // "?" per column. For three columns a, b and c this gives "INSERT INTO t (a,b,c) VALUES
    // (?,?,?)". The values are bound in order, so columns and values must match one for one.
    // Returns false if the database cannot be opened or the statement fails.
    bool insert(const QString& table, const QStringList& columns, const QVariantList& values) const
    {
        Connection connection(QStringLiteral("Data Source=") + m_folder.databaseFile() +
                              QStringLiteral(";Jet OLEDB:Database Password=") + corvane::databasePassword() +
                              QStringLiteral(";"));
        if (!connection.Open(Connection::Mode::ReadWrite))
            return false;
        QStringList marks;
        for (qsizetype i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        return connection.ExecuteNonQuery(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") +
                                              columns.join(QLatin1Char(',')) + QStringLiteral(") VALUES (") +
                                              marks.join(QLatin1Char(',')) + QStringLiteral(")"),
                                          values);
    }

    // Each pelt has the id "P-n" and a fixed quantity of 3, which furSales matches as " 3 ". The
    // sale time is midnight of the given day, and the default day is the one furSales expects to
    // see printed in each row.
    bool addPelt(int n, double price, const QDate& sold = QDate(2013, 3, 7)) const
    {
        return insert(QStringLiteral("tblPelts"),
                      {QStringLiteral("PeltID"), QStringLiteral("Animal"), QStringLiteral("Grade"),
                       QStringLiteral("Buyer"), QStringLiteral("Qty"), QStringLiteral("Price"),
                       QStringLiteral("DateSold")},
                      {QStringLiteral("P-%1").arg(n), QStringLiteral("Muskrat"), QStringLiteral("Large"),
                       QStringLiteral("North Fur Co."), qint16(3), float(price), QDateTime(sold, QTime(0, 0))});
    }
    bool addAddress(int n, const QString& first, const QString& last) const
    {
        return insert(QStringLiteral("tblAddress"),
                      {QStringLiteral("AddressID"), QStringLiteral("FName"), QStringLiteral("LName"),
                       QStringLiteral("FullName"), QStringLiteral("Email")},
                      {QStringLiteral("A-%1").arg(n), first, last, QString(first + QLatin1Char(' ') + last),
                       QString(first.toLower() + QStringLiteral("@example.org"))});
    }
    // Every catch has the same animal, place and days, so only the "C-n" id tells one page from
    // another.
    bool addCatch(int n) const
    {
        return insert(QStringLiteral("tblCatch"),
                      {QStringLiteral("CatchID"), QStringLiteral("Animal"), QStringLiteral("Location"),
                       QStringLiteral("DateSet"), QStringLiteral("DatePulled")},
                      {QStringLiteral("C-%1").arg(n), QStringLiteral("Beaver"), QStringLiteral("Mill Creek"),
                       QDateTime(QDate(2013, 3, 1), QTime(0, 0)), QDateTime(QDate(2013, 3, 7), QTime(0, 0))});
    }
    // Every trap is "BN-n" of type Body Grip with a quantity of 12, which is the exact line
    // pageOrientation looks for in the landscape report.
    bool addTrap(int n) const
    {
        return insert(QStringLiteral("tblTraps"),
                      {QStringLiteral("TrapID"), QStringLiteral("TrapType"), QStringLiteral("Qty"),
                       QStringLiteral("TreatedDate")},
                      {QStringLiteral("BN-%1").arg(n), QStringLiteral("Body Grip"), qint16(12),
                       QDateTime(QDate(2013, 3, 7), QTime(0, 0))});
    }

    // Exports the report's preview through its Export button and returns the file.
    QString exportPdf(Report report) const
    {
        // Returns an empty string when no preview exists, for example when ShowReport declined to
        // open one, so callers see the failure as a missing file.
        auto* preview = qobject_cast<ReportPreview*>(reports::PreviewWindow(report));
        if (!preview)
            return {};
        // The PDF is named after the preview's objectName, so the fur sales report is written as
        // "rptPelts.pdf" inside the test folder.
        const QString path = m_folder.file(preview->objectName() + QStringLiteral(".pdf"));
        // Stands in for the save dialog by returning the same path whatever caption, folder or
        // filter it is asked with; it stays in force until it is replaced or the folder is
        // destroyed.
        shell::setSaveFileHook([path](const QString&, const QString&, const QString&) { return path; });
        preview->findChild<QToolButton*>(QStringLiteral("cmdExport"))->click();
        // The file's existence is the only success signal used, so a click that wrote nothing
        // yields an empty string.
        return QFileInfo::exists(path) ? path : QString();
    }

private:
    QString m_previous;
    TestAppFolder m_folder;
    BoxResponder m_boxes;
};


// Runs the external pdfinfo tool, waits up to 60 seconds, and returns the "W x H" part of its
// "Page size:" line in points, width first. The result is empty if the tool is absent, times out
// or prints no such line.
QString pdfPageSize(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {path});
    process.waitForFinished(60000);
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+ x [\\d.]+)"))
                                          .match(QString::fromUtf8(process.readAllStandardOutput()));
    return m.captured(1);
}

// Gathers every placed text from every laid-out page without exporting, so a test can inspect a
// preview's content directly. A null or non-ReportPreview window gives an empty list.
QStringList layoutTexts(const QWidget* window)
{
    QStringList out;
    if (auto* preview = qobject_cast<const ReportPreview*>(window))
        for (const reports::LaidOutPage& page : preview->layout().pages)
            for (const reports::PlacedText& text : page.texts)
                out << text.text;
    return out;
}

} // namespace

class TestReports : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void furSales_data();
    void furSales();
    void addressListPagesAndOrder();
    void catchesOnePerPageInTableOrder();
    void pageOrientation_data();
    void pageOrientation();
    void showingAgainUsesCurrentRows();
    void titleFollowsOwnerName();
    void exportToUnwritablePlace();
    void printChosenPages();
    void enterPressesFocusedButton();
    void unreadableDatabase_data();
    void unreadableDatabase();
};

// Total and average are formatted as dollars with a thousands separator and two decimals. For 10,
// 20 and 30 the sum is 60 and the mean is 60 / 3 = 20. For the single 1234.5 both are the same
// value, "$1,234.50".
void TestReports::furSales_data()
{
    QTest::addColumn<QList<double>>("prices");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("average");
    QTest::newRow("10, 20, 30") << QList<double>{10, 20, 30} << "$60.00"
                                << "$20.00";
    QTest::newRow("1234.5") << QList<double>{1234.5} << "$1,234.50"
                            << "$1,234.50";
}

void TestReports::furSales()
{
    QFETCH(QList<double>, prices);
    QFETCH(QString, total);
    QFETCH(QString, average);

    ReportFolder f;
    QVERIFY(f.isValid());
    // Ids start at 1, so the last row added is "P-<count>"; that is the row the loop below
    // inspects for day and quantity.
    for (int i = 0; i < prices.size(); ++i)
        QVERIFY(f.addPelt(i + 1, prices.at(i)));

    reports::ShowReport(Report::FurSales);
    QWidget* preview = reports::PreviewWindow(Report::FurSales);
    QVERIFY(preview);
    QCOMPARE(preview->objectName(), QStringLiteral("rptPelts"));
    QCOMPARE(preview->windowTitle(), QStringLiteral("Fur Sale Records"));

    // These few rows must fit on one page; the page text is then split into lines so the row order
    // and the totals can be compared by position.
    const QStringList pages = pdfPages(f.exportPdf(Report::FurSales));
    QCOMPARE(pages.size(), 1);
    const QStringList lines = pages.front().split(QLatin1Char('\n'));

    int lastRow = -1;
    int totalLine = -1;
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        if (line.contains(QStringLiteral("P-%1").arg(prices.size()))) {
            lastRow = i;
            QVERIFY2(line.contains(QStringLiteral("3/7/2013")), qPrintable(line));
            QVERIFY2(line.contains(QStringLiteral(" 3 ")), qPrintable(line));
        }
        // The totals line must appear exactly once, and in it "Total:" and "Average:" must be
        // followed by the expected amounts; escaping keeps "$" and "." literal in the pattern.
        if (line.contains(QStringLiteral("Total:"))) {
            QCOMPARE(totalLine, -1); // once
            totalLine = i;
            QVERIFY2(QRegularExpression(QStringLiteral("Total:\\s+") + QRegularExpression::escape(total) +
                                        QStringLiteral("\\s+Average:\\s+") + QRegularExpression::escape(average))
                         .match(line)
                         .hasMatch(),
                     qPrintable(line));
        }
    }
    QVERIFY(lastRow >= 0);
    // Totals must come after the last data row, not in a header.
    QVERIFY(totalLine > lastRow);
    // With one sale, the row itself must also show the price formatted with the thousands
    // separator, not just the totals.
    if (prices.size() == 1)
        QVERIFY(lines.at(lastRow).contains(QStringLiteral("$1,234.50")));
    QVERIFY(pages.front().contains(QStringLiteral("Fur Sales Report")));
    QVERIFY(pages.front().contains(QStringLiteral("Ann Trapper")));
    QCOMPARE(f.boxes().count(), 0);
}

// Addresses are inserted out of order and must come out sorted by last name and then first name:
// Bob Adams precedes Carl Adams, and the accented Éva Lund falls between Adams and Moss. Each
// address gets its own page, giving five pages in all.
void TestReports::addressListPagesAndOrder()
{
    ReportFolder f;
    QVERIFY(f.isValid());
    QVERIFY(f.addAddress(1, QStringLiteral("Amy"), QStringLiteral("Zeller")));
    QVERIFY(f.addAddress(2, QStringLiteral("Carl"), QStringLiteral("Adams")));
    QVERIFY(f.addAddress(3, QStringLiteral("Beth"), QStringLiteral("Moss")));
    QVERIFY(f.addAddress(4, QStringLiteral("Bob"), QStringLiteral("Adams")));
    QVERIFY(f.addAddress(5, QStringLiteral("Éva"), QStringLiteral("Lund")));

    reports::ShowReport(Report::AddressBook);
    auto* preview = qobject_cast<ReportPreview*>(reports::PreviewWindow(Report::AddressBook));
    QVERIFY(preview);
    QCOMPARE(preview->windowTitle(), QStringLiteral("Brackwen - Address List"));

    const QStringList pages = pdfPages(f.exportPdf(Report::AddressBook));
    QCOMPARE(pages.size(), 5);
    const QStringList order{QStringLiteral("Bob Adams"), QStringLiteral("Carl Adams"), QStringLiteral("Éva Lund"),
                            QStringLiteral("Beth Moss"), QStringLiteral("Amy Zeller")};
    for (int p = 0; p < 5; ++p) {
        QVERIFY2(pages.at(p).contains(order.at(p)), qPrintable(pages.at(p)));
        // Each exported page carries a "Page n of 5" footer matching its position.
        QVERIFY(QRegularExpression(QStringLiteral("Page\\s+%1\\s+of\\s+5").arg(p + 1)).match(pages.at(p)).hasMatch());
        QVERIFY(pages.at(p).contains(QStringLiteral("Brackwen Address List")));
    }

    // Paging and zoom only move through the one layout.
    auto* label = preview->findChild<QLabel*>(QStringLiteral("lblPage"));
    // Paging is checked on the preview's own label: it starts at the first page, Next moves one
    // page, Last jumps to the end, and Next is then disabled.
    QCOMPARE(label->text(), QStringLiteral("Page 1 of 5"));
    preview->findChild<QToolButton*>(QStringLiteral("cmdNext"))->click();
    QCOMPARE(label->text(), QStringLiteral("Page 2 of 5"));
    preview->findChild<QToolButton*>(QStringLiteral("cmdLast"))->click();
    QCOMPARE(label->text(), QStringLiteral("Page 5 of 5"));
    QVERIFY(!preview->findChild<QToolButton*>(QStringLiteral("cmdNext"))->isEnabled());
    // The first page's address is kept so that, after zooming in and rendering with grab(), an
    // identical address proves the layout was reused and not rebuilt.
    const reports::LaidOutPage* first = &preview->layout().pages.front();
    preview->findChild<QToolButton*>(QStringLiteral("cmdZoomIn"))->click();
    QVERIFY(!preview->fitsWidth());
    preview->grab();
    QCOMPARE(&preview->layout().pages.front(), first);
}

// Catches are inserted as 3, 1, 2 and must be printed one per page in that same table order, not
// sorted by id.
void TestReports::catchesOnePerPageInTableOrder()
{
    ReportFolder f;
    QVERIFY(f.isValid());
    for (int n : {3, 1, 2})
        QVERIFY(f.addCatch(n));

    reports::ShowReport(Report::Catches);
    auto* preview = qobject_cast<ReportPreview*>(reports::PreviewWindow(Report::Catches));
    QVERIFY(preview);
    // The page count is read from the layout before exporting, so a mismatch shows whether layout
    // or export is at fault.
    QCOMPARE(preview->layout().pageCount(), 3);
    const QStringList pages = pdfPages(f.exportPdf(Report::Catches));
    QCOMPARE(pages.size(), 3);
    const QStringList order{QStringLiteral("C-3"), QStringLiteral("C-1"), QStringLiteral("C-2")};
    for (int p = 0; p < 3; ++p) {
        QVERIFY2(pages.at(p).contains(order.at(p)), qPrintable(pages.at(p)));
        QVERIFY(pages.at(p).contains(QStringLiteral("Catch Record")));
        QVERIFY(pages.at(p).contains(QStringLiteral("Mill Creek")));
    }
}

// Sizes are written as pdfinfo prints them, width then height in points; only the trap inventory
// is wider than tall, that is, landscape.
void TestReports::pageOrientation_data()
{
    QTest::addColumn<int>("report");
    QTest::addColumn<QString>("size");
    QTest::newRow("traps") << int(Report::TrapInventory) << "792 x 612";
    QTest::newRow("catches") << int(Report::Catches) << "612 x 792";
    QTest::newRow("pelts") << int(Report::FurSales) << "612 x 792";
    QTest::newRow("address") << int(Report::AddressBook) << "612 x 792";
}

void TestReports::pageOrientation()
{
    QFETCH(int, report);
    QFETCH(QString, size);
    ReportFolder f;
    QVERIFY(f.isValid());
    // Every table gets a row so that whichever report the row under test names has something to
    // lay out.
    QVERIFY(f.addTrap(1) && f.addCatch(1) && f.addPelt(1, 5) &&
            f.addAddress(1, QStringLiteral("A"), QStringLiteral("B")));
    reports::ShowReport(Report(report));
    const QString pdf = f.exportPdf(Report(report));
    QVERIFY(!pdf.isEmpty());
    QCOMPARE(pdfPageSize(pdf), size);
    // For the trap inventory, id, type and quantity must also share one line with 12 at its end;
    // MultilineOption makes "$" match at each line end rather than only at the end of the text.
    if (Report(report) == Report::TrapInventory) {
        const QString text = pdfPages(pdf).value(0);
        QVERIFY2(
            QRegularExpression(QStringLiteral("BN-1\\s+Body Grip.*\\s12\\s*$"), QRegularExpression::MultilineOption)
                .match(text)
                .hasMatch(),
            qPrintable(text));
    }
}

// Showing a report again closes its preview and builds a new one from the rows as they are now;
// another report's preview stays open meanwhile.
void TestReports::showingAgainUsesCurrentRows()
{
    // Installing an MDI area makes previews open as sub-windows, so their count can be checked;
    // the scope guard detaches the area on every exit, including an early return from a failed
    // check.
    ReportFolder f;
    QVERIFY(f.isValid());
    QMdiArea area;
    ChildWindows::setArea(&area);
    auto restoreArea = qScopeGuard([] { ChildWindows::setArea(nullptr); });

    QVERIFY(f.addPelt(1, 10));
    QVERIFY(f.addAddress(1, QStringLiteral("Amy"), QStringLiteral("Zeller")));
    reports::ShowReport(Report::FurSales);
    reports::ShowReport(Report::AddressBook);
    // A QPointer is used so that deleting the old preview can be observed as it turning null.
    QPointer<QWidget> first = reports::PreviewWindow(Report::FurSales);
    QVERIFY(first);
    QCOMPARE(area.subWindowList().size(), 2);
    // P-2 is only added later, so its absence here shows that the first preview was built from the
    // rows present at that time.
    QVERIFY(!layoutTexts(first).contains(QStringLiteral("P-2")));

    QVERIFY(f.addPelt(2, 20));
    reports::ShowReport(Report::FurSales);
    QWidget* second = reports::PreviewWindow(Report::FurSales);
    QVERIFY(second && second != first);
    QVERIFY(layoutTexts(second).contains(QStringLiteral("P-2")));
    // The rebuilt preview's total of $30.00 is 10 + 20, so it reflects both rows.
    QVERIFY(layoutTexts(second).contains(QStringLiteral("$30.00")));
    // The old preview is removed with deleteLater, so it disappears only once posted deferred
    // deletes are processed; checking first before this point would still find it alive.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!first);
    // There are still two sub-windows, because the new fur sales preview replaced the old one
    // while the address list stayed open.
    QCOMPARE(area.subWindowList().size(), 2);
    QVERIFY(reports::PreviewWindow(Report::AddressBook));
}

void TestReports::titleFollowsOwnerName()
{
    ReportFolder f;
    QVERIFY(f.isValid());
    QVERIFY(f.addTrap(1));

    // The owner name is read each time the report is shown: after the name changes, the rebuilt
    // preview has only the new one.
    modGlobal::SetOwnerName(QStringLiteral("Bea Fisher"));
    reports::ShowReport(Report::TrapInventory);
    QVERIFY(layoutTexts(reports::PreviewWindow(Report::TrapInventory)).contains(QStringLiteral("Bea Fisher")));

    modGlobal::SetOwnerName(QStringLiteral("Bea Marten"));
    reports::ShowReport(Report::TrapInventory);
    const QStringList texts = layoutTexts(reports::PreviewWindow(Report::TrapInventory));
    QVERIFY(texts.contains(QStringLiteral("Bea Marten")));
    QVERIFY(!texts.contains(QStringLiteral("Bea Fisher")));

    // No profile: an empty title, and the report is still shown.
    modGlobal::SetOwnerName(QString());
    // An empty owner name must not stop the report; its data row still appears.
    reports::ShowReport(Report::TrapInventory);
    QVERIFY(layoutTexts(reports::PreviewWindow(Report::TrapInventory)).contains(QStringLiteral("BN-1")));
}

void TestReports::enterPressesFocusedButton()
{
    ReportFolder f;
    QVERIFY(f.isValid());
    for (int n : {1, 2, 3})
        QVERIFY(f.addCatch(n));
    reports::ShowReport(Report::Catches);
    auto* preview = qobject_cast<ReportPreview*>(reports::PreviewWindow(Report::Catches));
    QVERIFY(preview);
    // The preview is shown and made the active window so key clicks reach the focused button as
    // they would for a user.
    preview->show();
    QApplication::setActiveWindow(preview);

    auto* next = preview->findChild<QToolButton*>(QStringLiteral("cmdNext"));
    next->setFocus();
    // Return and the keypad Enter each advance exactly one page, moving currentPage from 0 to 1
    // and then to 2; a key handled twice would skip a page.
    QTest::keyClick(next, Qt::Key_Return);
    QCOMPARE(preview->currentPage(), 1); // pressed once
    QTest::keyClick(next, Qt::Key_Enter);
    QCOMPARE(preview->currentPage(), 2);
    QCOMPARE(f.boxes().count(), 0);
}

void TestReports::exportToUnwritablePlace()
{
    ReportFolder f;
    QVERIFY(f.isValid());
    QVERIFY(f.addPelt(1, 10));
    reports::ShowReport(Report::FurSales);
    QWidget* preview = reports::PreviewWindow(Report::FurSales);
    QVERIFY(preview);

    // Cancelled: nothing happens.
    shell::setSaveFileHook([](const QString&, const QString&, const QString&) { return QString(); });
    preview->findChild<QToolButton*>(QStringLiteral("cmdExport"))->click();
    QCOMPARE(f.boxes().count(), 0);

    // The path lies inside a folder that does not exist, so writing it must fail. The failure must
    // raise exactly one critical box naming the path and leave no file behind.
    const QString path = f.folder().file(QStringLiteral("no such folder/report.pdf"));
    shell::setSaveFileHook([path](const QString&, const QString&, const QString&) { return path; });
    preview->findChild<QToolButton*>(QStringLiteral("cmdExport"))->click();
    QCOMPARE(f.boxes().count(), 1);
    QCOMPARE(f.boxes().last().icon, corvane::BoxIcon::Critical);
    QVERIFY(f.boxes().last().text.contains(path));
    QVERIFY(!QFileInfo::exists(path));
}

void TestReports::printChosenPages()
{
    ReportFolder f;
    QVERIFY(f.isValid());
    for (int n : {3, 1, 2})
        QVERIFY(f.addCatch(n));
    reports::ShowReport(Report::Catches);
    QWidget* preview = reports::PreviewWindow(Report::Catches);
    QVERIFY(preview);
    auto* print = preview->findChild<QToolButton*>(QStringLiteral("cmdPrint"));
    const QString path = f.folder().file(QStringLiteral("printed.pdf"));

    // Cancelled: nothing is printed.
    int asked = 0;
    // The print hook replaces the print dialog: it receives the printer, the caption and the page
    // count, and returning false means cancelled, so nothing may be printed.
    shell::setPrintHook([&asked](QPrinter&, const QString&, int) {
        ++asked;
        return false;
    });
    print->click();
    QCOMPARE(asked, 1);
    QVERIFY(!QFileInfo::exists(path));

    // The printer chosen is a PDF file, for the second page to the last.
    QString caption;
    int offered = 0;
    // This hook directs the printer to a PDF file and chooses pages 2 to 3. The pages are in table
    // order C-3, C-1, C-2, so the file must hold C-1 and then C-2, and never C-3.
    shell::setPrintHook([&](QPrinter& printer, const QString& title, int pageCount) {
        caption = title;
        offered = pageCount;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(2, 3);
        return true;
    });
    print->click();

    // The dialog caption is "Print " followed by the preview's title, and the count offered is the
    // layout's three pages.
    QCOMPARE(caption, QStringLiteral("Print ") + preview->windowTitle());
    QCOMPARE(offered, 3);
    const QStringList pages = pdfPages(path);
    QCOMPARE(pages.size(), 2);
    QVERIFY2(pages.at(0).contains(QStringLiteral("C-1")), qPrintable(pages.at(0)));
    QVERIFY2(pages.at(1).contains(QStringLiteral("C-2")), qPrintable(pages.at(1)));
    for (const QString& page : pages) {
        QVERIFY(page.contains(QStringLiteral("Catch Record")));
        QVERIFY(page.contains(QStringLiteral("Ann Trapper")));
        QVERIFY(!page.contains(QStringLiteral("C-3")));
    }
    QCOMPARE(f.boxes().count(), 0);
    // A job the print system does not take (a queue that rejects jobs, no print service) is told
    // and logged, not passed over in silence.
    shell::setPrintJobHook([](const QPrinter&) { return false; });
    print->click();
    shell::setPrintJobHook({});
    QCOMPARE(f.boxes().count(), 1);
    QCOMPARE(f.boxes().last().text, QStringLiteral("The report could not be printed."));
    // The refusal must show one box with the fixed message and add a "Print Procedure" line,
    // ending in CRLF, to the error log.
    QVERIFY(f.folder().errorLogBytes().contains("Print Procedure\r\n"));
}

void TestReports::unreadableDatabase_data()
{
    QTest::addColumn<QByteArray>("content");
    // An empty content row means the database file is deleted and not recreated; the other row
    // leaves a 4096-byte file that exists but is not a database.
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("not a database") << QByteArray(4096, 'x');
}

void TestReports::unreadableDatabase()
{
    QFETCH(QByteArray, content);
    ReportFolder f;
    QVERIFY(f.isValid());
    // Removing the database must succeed, which also confirms the folder started with one.
    QVERIFY(QFile::remove(f.folder().databaseFile()));
    if (!content.isEmpty()) {
        QFile file(f.folder().databaseFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // With no readable database, every report must decline to open a preview, and no message box
    // may appear.
    for (Report report : AllReports) {
        reports::ShowReport(report);
        QVERIFY(!reports::PreviewWindow(report));
    }
    QCOMPARE(f.boxes().count(), 0);
}

// QTEST_MAIN creates a QApplication, which the preview widgets and key events require.
QTEST_MAIN(TestReports)
#include "tst_reports.moc"
