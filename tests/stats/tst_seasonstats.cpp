// Season statistics as the program shows them: the window, the Season Summary report and the
// spreadsheet export, on a real encrypted database.

#include "CsvWriter.h"
#include "PdfText.h"
#include "frmSeasonStats.h"
#include "MsgBox.h"
#include "RecordExport.h"
#include "ReportPainter.h"
#include "ReportPdf.h"
#include "SeasonCharts.h"
#include "SeasonSummary.h"
#include "StatsTableModel.h"
#include "Trap.h"
#include "WindowDriver.h"

#include <QAbstractItemModel>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace stats;

namespace {

// Two seasons and the start day: 30 September 2025 closes 2024–25, 1 October 2025 opens 2025–26.
void addFixture()
{
    // Writes through a Trap into the driver's database: three catches and three pelt sales, with
    // dates that straddle the change of season.
    Trap trap;
    // Every time is 08:00, so only the date decides the season.
    auto when = [](int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(8, 0)); };
    QVERIFY(trap.AddCatch({"C1", "Coil", "Duke", "1.5", "Creek", "Dirt Hole", "Lure A", "Beaver", "first"},
                          {when(2024, 10, 1), when(2024, 10, 3)}));
    // C2's second time is a null QDateTime, which the export writes as an empty cell.
    QVERIFY(trap.AddCatch({"C2", "Coil", "Duke", "1.5", "Creek", "Dirt Hole", "Lure A", "Beaver", ""},
                          {when(2025, 9, 30), QDateTime()}));
    QVERIFY(trap.AddCatch({"C3", "Body Grip", "Duke", "220", "Pond", "Cubby", "Lure B", "Muskrat", ""},
                          {when(2025, 10, 1), when(2025, 10, 2)}));
    // P1 and P2 fall in season 2024 with 50.0 and 20.0. The summary's 70.00 is their sum, and
    // 23.33 is 70.00 divided by 3, matching the counts 2 and 1 on those rows.
    QVERIFY(trap.AddPelt({"P1", "Beaver", "I", "Smith", ""}, when(2024, 11, 1), 2, 50.0f));
    QVERIFY(trap.AddPelt({"P2", "Beaver", "II", "Smith", ""}, when(2025, 9, 30), 1, 20.0f));
    QVERIFY(trap.AddPelt({"P3", "Muskrat", "I", "Jones", ""}, when(2025, 10, 1), 0, 0.0f));
}


// The rows of a CSV file as Python's csv module reads them (byte-order mark removed by utf-8-sig).
QJsonArray readWithPython(const QString& path)
{
    // python3 serves as a CSV reader independent of the writer under test, so it must be on the
    // PATH.
    QProcess process;
    process.start(QStringLiteral("python3"),
                  {QStringLiteral("-c"),
                   QStringLiteral("import csv, json, sys\n"
                                  "with open(sys.argv[1], newline='', encoding='utf-8-sig') as f:\n"
                                  "    print(json.dumps(list(csv.reader(f))))\n"),
                   path});
    // The wait is capped at 60 seconds. A timeout, a failing script or a missing python3 all give
    // an empty array, so the size checks fail instead of the test hanging.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QJsonDocument::fromJson(process.readAllStandardOutput()).array();
}

// Turns one row that was read back into a string list for comparison. Values that are not strings
// become empty strings.
QStringList strings(const QJsonArray& array)
{
    QStringList list;
    for (const QJsonValue& value : array)
        list.append(value.toString());
    return list;
}

} // namespace

class TestSeasonStats : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // A fresh driver for each test gives each test its own database and box record;
        // windowOnAnEmptyDatabase relies on this and finds no catches.
        d = std::make_unique<WindowDriver<frmSeasonStats>>();
        QVERIFY(d->isValid());
    }
    void cleanup()
    {
        // The hooks are cleared before the driver goes, so no lambda keeps a reference to a
        // finished test's QTemporaryDir.
        shell::setFolderHook({});
        shell::setSaveFileHook({});
        d.reset();
    }

    void seasonOfADate_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("season");
        QTest::newRow("start day opens the season") << QDate(2025, 10, 1) << 2025;
        QTest::newRow("day before closes the last") << QDate(2025, 9, 30) << 2024;
        QTest::newRow("new year stays in season") << QDate(2026, 1, 1) << 2025;
    }
    void seasonOfADate()
    {
        QFETCH(QDate, date);
        QFETCH(int, season);
        // A season is named by the year it opens in. 1 October 2025 starts 2025, 30 September 2025
        // is still 2024, and 1 January 2026 is still 2025.
        QCOMPARE(seasonOf(date, SeasonStart{}), season);
        QCOMPARE(seasonName(2025), QStringLiteral("2025–26"));
        // The second year is written with two digits, so 1999 wraps to "1999–00".
        QCOMPARE(seasonName(1999), QStringLiteral("1999–00"));
    }

    void csvCellsReadBackBySpreadsheetReader()
    {
        struct Case
        {
            const char* name;
            QVariant value;
            CsvKind kind;
            QString readBack;
        };
        // readBack is what Python reads back. Text that starts with =, +, -, @, a tab or a
        // carriage return comes back with a leading apostrophe. The same characters later in the
        // text are kept as they are. Dates lose their time, and prices get two decimals.
        const QList<Case> cases{
            {"quote", QStringLiteral("the \"big\" one"), CsvKind::Text, QStringLiteral("the \"big\" one")},
            {"comma", QStringLiteral("Smith, John"), CsvKind::Text, QStringLiteral("Smith, John")},
            {"line breaks", QStringLiteral("line one\r\nline two\nthree"), CsvKind::Text,
             QStringLiteral("line one\r\nline two\nthree")},
            {"formula", QStringLiteral("=HYPERLINK(\"x\")"), CsvKind::Text, QStringLiteral("'=HYPERLINK(\"x\")")},
            {"plus", QStringLiteral("+1"), CsvKind::Text, QStringLiteral("'+1")},
            {"minus", QStringLiteral("-2+3"), CsvKind::Text, QStringLiteral("'-2+3")},
            {"at", QStringLiteral("@SUM(A1)"), CsvKind::Text, QStringLiteral("'@SUM(A1)")},
            {"tab", QStringLiteral("\tx"), CsvKind::Text, QStringLiteral("'\tx")},
            {"carriage return", QStringLiteral("\rx"), CsvKind::Text, QStringLiteral("'\rx")},
            {"tab inside", QStringLiteral("set by\tthe creek"), CsvKind::Text, QStringLiteral("set by\tthe creek")},
            {"semicolon", QStringLiteral("beaver; otter"), CsvKind::Text, QStringLiteral("beaver; otter")},
            {"accents and emoji", QStringLiteral("Québec Zoë 😀"), CsvKind::Text, QStringLiteral("Québec Zoë 😀")},
            {"empty", QVariant(), CsvKind::Text, QString()},
            {"date", QDateTime(QDate(2025, 3, 4), QTime(23, 59, 59)), CsvKind::Date, QStringLiteral("2025-03-04")},
            {"price", 12.5, CsvKind::Price, QStringLiteral("12.50")},
            {"negative quantity is a number", qlonglong(-3), CsvKind::Number, QStringLiteral("-3")},
        };
        // One row per case, each cell between two plain ones, read back in one go.
        QList<QStringList> rows;
        for (const Case& c : cases)
            rows.append({QString::fromLatin1(c.name), csvText(c.value, c.kind), QStringLiteral("z")});
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("cells.csv"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(csvDocument({QStringLiteral("Case"), QStringLiteral("Cell"), QStringLiteral("After")}, rows));
        file.close();
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file starts with a UTF-8 byte-order mark, which utf-8-sig removes on reading.
        QVERIFY(file.read(3) == QByteArray("\xEF\xBB\xBF"));
        // A spreadsheet that splits on tabs and semicolons as well keeps these cells whole only when quoted.
        for (const QString& cell : {QStringLiteral("set by\tthe creek"), QStringLiteral("beaver; otter")})
            QCOMPARE(csvField(cell), QLatin1Char('"') + cell + QLatin1Char('"'));
        const QJsonArray read = readWithPython(path);
        // There is one header row plus one row per case. Line breaks inside quoted cells must not
        // split rows.
        QCOMPARE(read.size(), cases.size() + 1);
        for (int i = 0; i < cases.size(); ++i)
            QCOMPARE(strings(read.at(i + 1).toArray()),
                     (QStringList{QString::fromLatin1(cases.at(i).name), cases.at(i).readBack, QStringLiteral("z")}));
    }

    void exportWritesEveryTable()
    {
        addFixture();
        QTemporaryDir out;
        // The folder hook answers the folder question with the temporary folder.
        shell::setFolderHook([&](const QString&, const QString&) { return out.path(); });
        ExportRecords(nullptr);
        QCOMPARE(d->boxes().count(), 1);
        QCOMPARE(d->boxes().last().icon, corvane::BoxIcon::Information);
        // The export writes one file per table and nothing else.
        QCOMPARE(QDir(out.path()).entryList(QDir::Files),
                 (QStringList{"addresses.csv", "catches.csv", "fur-sales.csv", "traps.csv"}));
        const QJsonArray catches = readWithPython(out.filePath(QStringLiteral("catches.csv")));
        // The file holds a header plus the three fixture catches.
        QCOMPARE(catches.size(), 4);
        QCOMPARE(strings(catches.at(0).toArray()).mid(0, 3),
                 (QStringList{QStringLiteral("Control"), QStringLiteral("Animal"), QStringLiteral("Trap Type")}));
        QCOMPARE(strings(catches.at(2).toArray()).value(9), QString()); // no pull date
        const QJsonArray sales = readWithPython(out.filePath(QStringLiteral("fur-sales.csv")));
        // Prices get two decimals and dates are written as yyyy-MM-dd with the time dropped.
        QCOMPARE(strings(sales.at(1).toArray()),
                 (QStringList{"P1", "Beaver", "I", "Smith", "2", "50.00", "2024-11-01", ""}));
    }

    void exportAsksBeforeReplacing()
    {
        QTemporaryDir out;
        QFile old(out.filePath(QStringLiteral("traps.csv")));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("keep me");
        old.close();
        shell::setFolderHook([&](const QString&, const QString&) { return out.path(); });
        // Answering No to the replace question keeps the old traps.csv and leaves no new files.
        // This shows the question is asked before anything is written.
        d->boxes().answerNo();
        ExportRecords(nullptr);
        QCOMPARE(d->boxes().count(), 1);
        QVERIFY(d->boxes().lastText().contains(QStringLiteral("traps.csv")));
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("keep me"));
        QCOMPARE(QDir(out.path()).entryList(QDir::Files), QStringList{QStringLiteral("traps.csv")});
    }

    void exportToAFolderThatCannotBeWrittenLeavesNothing()
    {
        QTemporaryDir out;
        // A folder that is not there (a file stands where it should be) cannot be written to.
        const QString file = out.filePath(QStringLiteral("notafolder"));
        QFile blocker(file);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // A path that names a file makes every write fail, starting with traps.csv.
        shell::setFolderHook([&](const QString&, const QString&) { return file; });
        ExportRecords(nullptr);
        QCOMPARE(d->boxes().count(), 1);
        QVERIFY2(d->boxes().lastText().endsWith(QStringLiteral("traps.csv could not be written: Not a directory. "
                                                               "Nothing was changed.")),
                 qPrintable(d->boxes().lastText()));
        // Hidden entries are listed too, so any half-written or temporary file left behind would
        // show up here.
        QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("notafolder")});
    }

    void summaryPdfForOneSeason()
    {
        addFixture();
        // This is season 2024 with the default start, 1 October 2024 to 30 September 2025, as the
        // report heading states.
        SeasonStats figures(2024, SeasonStart{});
        const reports::LaidOutReport report =
            layoutSeasonSummary(figures, QStringLiteral("Dale O'Brien"), QDate(2026, 1, 2));
        QVERIFY(report.pageCount() >= 1);
        // The first page holds two pictures, one for each of the two chart titles checked below.
        QCOMPARE(report.pages.front().pictures.size(), size_t(2));
        QTemporaryDir out;
        const QString path = out.filePath(QStringLiteral("summary.pdf"));
        QVERIFY(reports::writePdf(report, path));
        const QString text = pdfText(path);
        for (const QString& expected : {QStringLiteral("Season Summary"), QStringLiteral("Dale O'Brien"),
                                        QStringLiteral("Season 2024–25: 1 October 2024 to 30 September 2025"),
                                        QStringLiteral("Catches by animal"), QStringLiteral("Fur sales by animal"),
                                        QStringLiteral("23.33"), QStringLiteral("70.00"), QStringLiteral("Page 1 of")})
            QVERIFY2(text.contains(expected), qPrintable(expected));
        // The start day's catch belongs to the next season, not this one.
        QVERIFY(!text.contains(QStringLiteral("Muskrat")));
    }

    void windowOnAnEmptyDatabase()
    {
        QVERIFY(d->openExposed(new frmSeasonStats));
        frmSeasonStats& window = *d->window();
        auto* seasons = d->control<QComboBox>(QStringLiteral("cboSeason"));
        QVERIFY(seasons);
        QCOMPARE(seasons->count(), 2); // the current season and every season
        auto* table = d->control<QTableView>(QStringLiteral("tblCatches"));
        QCOMPARE(table->model()->rowCount(), 0);
        const QList<QChartView*> views = window.chartViews(0);
        // The first tab has two charts. With no data, each is empty and titled with "No catches".
        QCOMPARE(views.size(), 2);
        for (QChartView* view : views) {
            QVERIFY(chartIsEmpty(view->chart()));
            QVERIFY(view->chart()->title().contains(QStringLiteral("No catches")));
        }
        QCOMPARE(d->boxes().count(), 0);
    }

    void windowShowsASeasonAndSavesCharts()
    {
        addFixture();
        QVERIFY(d->openExposed(new frmSeasonStats));
        frmSeasonStats& window = *d->window();
        // Season 2024 holds only C1 and C2, both Beaver, so there is one row with 2. Season 0
        // stands for every season: a Season column appears and the fixture's two seasons give two
        // rows.
        window.setSeason(2024);
        auto* table = d->control<QTableView>(QStringLiteral("tblCatches"));
        QCOMPARE(table->model()->rowCount(), 1);
        QCOMPARE(table->model()->index(0, 0).data().toString(), QStringLiteral("Beaver"));
        QCOMPARE(table->model()->index(0, 1).data().toString(), QStringLiteral("2"));
        window.setSeason(0);
        QCOMPARE(table->model()->rowCount(), 2);
        QCOMPARE(table->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Season"));

        QTemporaryDir out;
        const QString png = out.filePath(QStringLiteral("chart.png"));
        // saveChart is static. The written file must load as an image.
        QVERIFY(frmSeasonStats::saveChart(window.chartViews(0).at(0), png));
        QVERIFY(!QImage(png).isNull());
        QCOMPARE(d->boxes().count(), 0);
    }

    void damagedDatabaseGivesAnEmptyWindowAndNoBox()
    {
        // The database is overwritten with 4096 bytes of 'x', so it cannot be read as a database.
        QFile file(d->folder().databaseFile());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray(4096, 'x'));
        file.close();
        QVERIFY(d->openExposed(new frmSeasonStats));
        auto* tabs = d->control<QTabWidget>(QStringLiteral("tabStats"));
        // Every tab is visited in turn so that each one loads. None of them may show a box.
        for (int i = 0; i < tabs->count(); ++i)
            tabs->setCurrentIndex(i);
        QCOMPARE(d->control<QTableView>(QStringLiteral("tblSales"))->model()->rowCount(), 0);
        QCOMPARE(d->boxes().count(), 0);
    }

private:
    std::unique_ptr<WindowDriver<frmSeasonStats>> d;
};

QTEST_MAIN(TestSeasonStats)
#include "tst_seasonstats.moc"
