// Import Records on a real encrypted database: the round trip through Export Records, the rows
// it refuses and why, the duplicates, and that a failure or a stop adds nothing.

#include "BoxResponder.h"
#include "frmImport.h"
#include "frmTrap.h"
#include "ImportKinds.h"
#include "modGlobal.h"
#include "MsgBox.h"
#include "RecordExport.h"
#include "RecordImport.h"
#include "RecordList.h"
#include "RecordRows.h"
#include "TestAppFolder.h"
#include "Trap.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>

#include <memory>

using namespace recordimport;

namespace {

// Tests Import Records against a fresh application folder per test: records are written with Trap,
// exported, scanned with scanFiles and added with importFiles, then read back through the same
// Trap loaders. Data-driven cases feed malformed CSV bytes and check the first listed problem's
// reason, line and file name, then that importing still fails and stores nothing. Other cases
// check accepted spellings and encodings, an injected batch failure, a stop from the progress
// callback, the cap on listed problems, and the frmImport window reached through ImportRecords.
// This SQL-looking text is stored as a catch field to show it comes back as plain text.
const QString kDrop = QStringLiteral("'; DROP TABLE tblCatch; --");
// Ten thousand characters, so the round trip carries a very long note cell.
const QString kLongNote = QString(10000, QLatin1Char('n'));

// Midnight of the given day, the form stored dates take; the "date with time" row expects 17:30
// dropped to this.
QDateTime day(int y, int m, int d)
{
    return QDateTime(QDate(y, m, d), QTime(0, 0));
}

// Texts that trip CSV writers and readers, stored the way the windows store them.
void addAwkwardRecords()
{
    // QVERIFY inside this helper returns only from the helper, so the calling test goes on. The
    // records come to 2 traps, 2 catches, 2 fur sales and 1 address, the 7 the round trip expects.
    Trap trap;
    QVERIFY(trap.AddTrap({"BN-1", "Coil \"Spring\"", "Duke, Inc.", "1.5", "=SUM(A1)", "line one\r\nline two\nthree"},
                         day(2024, 3, 4), 12));
    // An empty date and a negative quantity, inside the -999 to 9999 range the import checks.
    QVERIFY(trap.AddTrap({"BN-2", "Body Grip", "Belisle; Ltd", "220", "", kLongNote}, QDateTime(), -3));
    QVERIFY(trap.AddCatch({"C-1", "Coil", "Duke", "1.5", "Creek's bend", "+1 dirt hole", "@lure", "Beaver", kDrop},
                          {day(2024, 10, 1), day(2024, 10, 3)}));
    QVERIFY(trap.AddCatch({"C-2", "Snare", "Québec Zoë 😀", "3/32", "-2+3", "\tcubby", "Lure B", "Muskrat", ""},
                          {day(2025, 1, 2), QDateTime()}));
    QVERIFY(trap.AddPelt({"P-1", "Beaver", "I", "O'Brien & Sons", "said \"maybe\""}, day(2024, 11, 1), 2, 50.5f));
    QVERIFY(trap.AddPelt({"P-2", "Muskrat", "II", "Jones", ""}, day(2025, 2, 1), 0, 0.0f));
    QVERIFY(trap.AddAddress({"Zoë", "O'Brien", "1 \"Main\" St, Apt 2", "Saint-Jérôme", "QC", "J7Z 1A1", "555-0100", "",
                             "=1+1", "zoe@example.com", "Zoë O'Brien", "A-1"}));
}

// Any kind name other than the first three falls through to the address list, so the address kind
// needs no branch of its own.
QList<QVariantMap> tableRows(const QString& kind)
{
    Trap trap;
    if (kind == QLatin1String("traps"))
        return rowsOf(trap.LoadTraps());
    if (kind == QLatin1String("catches"))
        return rowsOf(trap.LoadCatch());
    if (kind == QLatin1String("fur sales"))
        return rowsOf(trap.LoadPelts());
    return rowsOf(trap.LoadNames());
}

// The rows without what an import gives anew: the row number, the address list's dates.
QList<QVariantMap> comparable(QList<QVariantMap> rows)
{
    // Every field named here is dropped from each row, so rows from before an export and after an
    // import compare equal.
    for (QVariantMap& row : rows)
        for (const char* field : {"ID", "AddDate", "ModDate"})
            row.remove(QLatin1String(field));
    return rows;
}

// Sums the rows of every import kind; the tests use it to prove that a refused, failed or stopped
// import added nothing.
qint64 storedCount()
{
    qint64 count = 0;
    for (const ImportKind& kind : kinds())
        count += tableRows(kind.name).size();
    return count;
}

// Returns an empty path when the file cannot be opened or is written short.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

// Eight columns with CRLF endings; the cell-count problems are reported against this 8.
const QByteArray kTrapHeader = "Control,Trap Type,Trap Brand,Size,Treatment,Date Treated,Qty,Notes\r\n";

} // namespace

class TestRecordImport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A new folder for each test, so every test starts with an empty database and storedCount() of
    // 0.
    void init()
    {
        m_folder = std::make_unique<TestAppFolder>();
        QVERIFY(m_folder->isValid());
        m_boxes = std::make_unique<BoxResponder>();
    }

    // Clears the failure injection and the open-files hook even when a test stopped early, and
    // deletes any import window left open before the folder it worked on goes away.
    void cleanup()
    {
        corvane::setFailingBatchAdd(0);
        shell::setOpenFilesHook({});
        for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<frmImport*>(window))
                delete window;
        m_boxes.reset();
        m_folder.reset();
    }

    void exportThenImportGivesBackEveryRecord()
    {
        addAwkwardRecords();
        QMap<QString, QList<QVariantMap>> before;
        for (const ImportKind& kind : kinds())
            before.insert(kind.name, comparable(tableRows(kind.name)));
        QTemporaryDir out;
        QStringList files;
        const durable::Outcome exported = stats::writeExport(out.path());
        QVERIFY2(exported, qPrintable(exported.failureText()));
        for (const stats::ExportTable& table : stats::exportTables())
            files.append(out.filePath(table.fileName));

        // Into an empty database.
        m_folder.reset();
        // The old folder is released first, so the import goes into an empty database; the
        // exported files stay in out.
        m_folder = std::make_unique<TestAppFolder>();
        const ImportScan scan = scanFiles(files);
        QVERIFY2(scan.clean(), qPrintable(scan.problems.value(0).reason));
        // 2 traps + 2 catches + 2 fur sales + 1 address = 7.
        QCOMPARE(scan.toAdd(false), 7);
        const ImportResult result = importFiles(scan, false);
        QCOMPARE(result.outcome, ImportResult::Outcome::Added);
        QCOMPARE(importedText(result),
                 QStringLiteral("Imported 7 records: 2 traps, 2 catches, 2 fur sales, 1 addresses."));
        for (const ImportKind& kind : kinds())
            QCOMPARE(comparable(tableRows(kind.name)), before.value(kind.name));
        // The import made its backup before adding.
        QCOMPARE(QDir(m_folder->file(QStringLiteral("backups"))).entryList(QDir::Files).size(), 1);

        // The same files again: every record is already there.
        const ImportScan again = scanFiles(files);
        // Every one of the 7 rows matches a stored record, so without duplicates nothing would be
        // added, while passing true adds all 7 again.
        QCOMPARE(again.duplicateCount(), 7);
        QCOMPARE(again.toAdd(false), 0);
        QCOMPARE(importFiles(again, true).total(), 7);
        // Two traps were stored and two more added, and the last is BN-4, not the file's BN-2, so
        // the Control cell is not kept.
        QCOMPARE(tableRows(QStringLiteral("traps")).last().value(QStringLiteral("TrapID")).toString(),
                 QStringLiteral("BN-4"));
    }

    void problemsAreListedAndNothingIsAdded_data()
    {
        // Each row gives the file's bytes, the line of the first problem and text its reason must
        // contain.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("line");
        QTest::addColumn<QString>("problem");
        // A valid eight-cell trap row that other rows build on.
        const QByteArray row = "x,Coil,Duke,1.5,,2024-03-04,12,\r\n";
        QTest::newRow("empty file") << QByteArray() << qint64(1) << "the file is empty";
        QTest::newRow("only a header") << kTrapHeader << qint64(1) << "no records below its heading row";
        QTest::newRow("kind not told") << QByteArray("Colour,Weight\r\nred,3\r\n") << qint64(1)
                                       << "expected at least the columns of one kind";
        QTest::newRow("unknown column") << QByteArray("Trap Type,Trap Brand,Size,Qty,Colour\r\nCoil,Duke,1.5,1,red\r\n")
                                        << qint64(1) << "\"Colour\" is not one of the traps columns";
        // The stored name and the heading name map to one column, and the second spelling is the
        // one reported.
        QTest::newRow("column twice") << QByteArray(
                                             "Trap Type,TrapType,Trap Brand,Size,Qty\r\nCoil,Coil,Duke,1.5,1\r\n")
                                      << qint64(1) << "\"TrapType\" is there twice";
        QTest::newRow("too few cells") << kTrapHeader + "x,Coil,Duke\r\n"
                                       << qint64(2) << "has 3 cells; the heading row has 8";
        // chopped(2) drops the CRLF so the extra cell lands on the same line: 8 + 1 = 9 cells.
        QTest::newRow("too many cells") << kTrapHeader + row.chopped(2) + ",extra\r\n"
                                        << qint64(2) << "has 9 cells; the heading row has 8";
        QTest::newRow("unclosed quote") << kTrapHeader + row + "x,\"Coil,Duke,1.5,,2024-03-04,1,\r\n"
                                        << qint64(3) << "a quoted cell is not closed";
        // The length 33 covers the whole row, so the embedded \0 is kept in the bytes instead of
        // ending the literal.
        QTest::newRow("NUL") << kTrapHeader + QByteArray("x,Co\0il,Duke,1.5,,2024-03-04,1,\r\n", 33) << qint64(2)
                             << "holds a NUL character";
        QTest::newRow("no such day") << kTrapHeader + "x,Coil,Duke,1.5,,31/02/2025,1,\r\n"
                                     << qint64(2) << "\"31/02/2025\" is not a date";
        QTest::newRow("later than today") << kTrapHeader + "x,Coil,Duke,1.5,,2999-01-01,1,\r\n"
                                          << qint64(2) << "is later than today";
        QTest::newRow("quantity too large") << kTrapHeader + "x,Coil,Duke,1.5,,,1e9,\r\n"
                                            << qint64(2) << "\"1e9\" is not a whole number from -999 to 9999";
        QTest::newRow("quantity with words") << kTrapHeader + "x,Coil,Duke,1.5,,,12 pelts,\r\n"
                                             << qint64(2) << "\"12 pelts\" is not a whole number";
        QTest::newRow("no quantity") << kTrapHeader + "x,Coil,Duke,1.5,,,,\r\n" << qint64(2) << "\"\" is empty";
        // A cell of blanks counts as empty.
        QTest::newRow("no trap type") << kTrapHeader + "x,  ,Duke,1.5,,,1,\r\n" << qint64(2) << "is empty";
        // 36 characters, one over the 35 allowed.
        QTest::newRow("treatment too long") << kTrapHeader + "x,Coil,Duke,1.5," + QByteArray(36, 'a') + ",,1,\r\n"
                                            << qint64(2) << "is longer than 35 characters";
        // A fur-sale file with LF endings; the dollar sign makes the price unreadable.
        QTest::newRow("price with a sign")
            << QByteArray("Animal,Grade,Buyer,Qty,Price,Date Sold\nBeaver,I,Smith,1,$12,2024-01-01\n") << qint64(2)
            << "\"$12\" is not a price";
        // An address file: "Quebec" has 6 characters against the 3 allowed.
        QTest::newRow("state too long") << QByteArray("First Name,Last Name,City,State/Prov\nAnn,Lee,Hull,Quebec\n")
                                        << qint64(2) << "is longer than 3 characters";
    }

    void problemsAreListedAndNothingIsAdded()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, line);
        QFETCH(QString, problem);
        QTemporaryDir dir;
        const QString path = writeFile(dir, QStringLiteral("in.csv"), bytes);
        const ImportScan scan = scanFiles({path});
        QVERIFY(!scan.clean());
        QVERIFY(!scan.problems.isEmpty());
        // Only the first problem is checked; its file is the bare name, not the full path.
        const Problem& first = scan.problems.first();
        QVERIFY2(first.reason.contains(problem), qPrintable(first.reason));
        QCOMPARE(first.line, line);
        QCOMPARE(first.file, QStringLiteral("in.csv"));
        // Even with duplicates allowed, a scan with problems imports nothing.
        QCOMPARE(importFiles(scan, true).outcome, ImportResult::Outcome::Failed);
        QCOMPARE(storedCount(), 0);
    }

    // What other programs write, read as the same record.
    void acceptedForms_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("field");
        // Each row gives the bytes, the stored field to check and the value it must hold.
        QTest::addColumn<QVariant>("stored");
        const QByteArray header = "Trap Type,Trap Brand,Size,Treatment,Date Treated,Qty,Notes";
        // With a byte order mark, CRLF endings and a quoted cell holding a line break, the leading
        // apostrophe before the formula is removed on import.
        QTest::newRow("export's form") << "\xEF\xBB\xBF" + header +
                                              "\r\nCoil,Duke,1.5,'=SUM(A1),2024-03-04,12,\"a\r\nb\"\r\n"
                                       << "Treatment" << QVariant(QStringLiteral("=SUM(A1)"));
        // Doubled quotes become one, and the line break and comma inside the quoted cell stay in
        // the note.
        QTest::newRow("notes across lines") << header + "\nCoil,Duke,1.5,,,1,\"a \"\"q\"\"\nb, c\"\n"
                                            << "Notes" << QVariant(QStringLiteral("a \"q\"\nb, c"));
        // Headings match stored names in any letter case and with blanks around them.
        QTest::newRow("stored names, any case, blanks")
            << QByteArray(" traptype , TRAPBRAND,TrapSize,Qty\nCoil,Duke,1.5,7\n") << "Qty" << QVariant(7);
        // With semicolons as separators, the commas in "1,5" and "a, b" stay inside their cells.
        QTest::newRow("semicolons") << QByteArray("Trap Type;Trap Brand;Size;Qty;Notes\nCoil;Duke;1,5;7;a, b\n")
                                    << "TrapSize" << QVariant(QStringLiteral("1,5"));
        // Bytes that are not UTF-8 are expected to be read as Windows-1252, giving the text shown.
        QTest::newRow("Windows-1252") << QByteArray("Trap Type,Trap Brand,Size,Qty\nCoil,Qu\xE9"
                                                    "bec \x80,1,2\n")
                                      << "TrapBrand" << QVariant(QStringLiteral("Québec €"));
        QTest::newRow("SQL as text") << header + "\nCoil,Duke,1.5,\"'; DROP TABLE tblTraps; --\",,1,\n"
                                     << "Treatment" << QVariant(QStringLiteral("'; DROP TABLE tblTraps; --"));
        // 2.5 is stored as 2, so halves round to the even number.
        QTest::newRow("half rounds to even") << header + "\nCoil,Duke,1.5,,,2.5,\n"
                                             << "Qty" << QVariant(2);
        QTest::newRow("date with time") << header + "\nCoil,Duke,1.5,,2024-03-04 17:30:00,1,\n"
                                        << "TreatedDate" << QVariant(day(2024, 3, 4));
        // Built from the system locale at run time, so the row matches whichever locale the test
        // runs under.
        QTest::newRow("regional date")
            << header + "\nCoil,Duke,1.5,," +
                   QLocale::system().toString(QDate(2024, 3, 4), QLocale::ShortFormat).toUtf8() + ",1,\n"
            << "TreatedDate" << QVariant(day(2024, 3, 4));
    }

    // Each file holds one trap, which gets BN-1 in the empty database.
    void acceptedForms()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, field);
        QFETCH(QVariant, stored);
        QTemporaryDir dir;
        const ImportScan scan = scanFiles({writeFile(dir, QStringLiteral("in.csv"), bytes)});
        QVERIFY2(scan.clean(), qPrintable(scan.problems.value(0).reason));
        QCOMPARE(importFiles(scan, false).outcome, ImportResult::Outcome::Added);
        const QList<QVariantMap> rows = tableRows(QStringLiteral("traps"));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().value(QStringLiteral("TrapID")).toString(), QStringLiteral("BN-1"));
        QVariant value = rows.first().value(field);
        // Compared as int when an int is expected, so the type the stored value comes back with
        // does not matter.
        if (stored.typeId() == QMetaType::Int)
            value = value.toInt();
        QCOMPARE(value, stored);
    }

    void aFailedOrStoppedAddLeavesTheDatabaseAsItWas()
    {
        addAwkwardRecords();
        QTemporaryDir dir;
        QVERIFY(stats::writeExport(dir.path()));
        QStringList files;
        for (const stats::ExportTable& table : stats::exportTables())
            files.append(dir.filePath(table.fileName));
        const ImportScan scan = scanFiles(files);
        QVERIFY(scan.clean());
        const qint64 before = storedCount();

        // Traps give 2 records and catches 2, so the 5th added record is the first fur sale.
        corvane::setFailingBatchAdd(5); // the first fur sale, in the third file
        const ImportResult failed = importFiles(scan, true);
        QCOMPARE(failed.outcome, ImportResult::Outcome::Failed);
        QVERIFY(failed.error.contains(QStringLiteral("refused")));
        // The two files added before the failure are gone as well, so the whole import is undone,
        // not just the failing file.
        QCOMPARE(storedCount(), before);
        QVERIFY(m_folder->errorLogBytes().contains("AddRecords"));
        // Cleared so the stop below fails for its own reason only.
        corvane::setFailingBatchAdd(0);

        int calls = 0;
        // ++calls makes 1 on the first call, and 1 < 1 is false, so the import is told to stop at
        // once.
        const ImportResult stopped = importFiles(scan, true, [&](qint64, qint64) { return ++calls < 1; });
        QCOMPARE(stopped.outcome, ImportResult::Outcome::Cancelled);
        QCOMPARE(storedCount(), before);
    }

    // The first thousand problems are listed, the rest counted.
    void manyProblemsAreCounted()
    {
        // Each of the 1500 rows has "lots" as its quantity, one problem per row.
        QByteArray bytes = kTrapHeader;
        for (int i = 0; i < 1500; ++i)
            bytes += "x,Coil,Duke,1.5,,,lots,\r\n";
        QTemporaryDir dir;
        const ImportScan scan = scanFiles({writeFile(dir, QStringLiteral("in.csv"), bytes)});
        QCOMPARE(scan.problemCount, 1500);
        QCOMPARE(scan.problems.size(), ImportScan::kListedProblems);
        QCOMPARE(scan.problems.last().line, 1001);
    }

    void previewWindowImportsFromTheMenuCommand()
    {
        QTemporaryDir dir;
        const QString good = writeFile(dir, QStringLiteral("traps.csv"), kTrapHeader + "x,Coil,Duke,1.5,,,3,\r\n");
        const QString bad = writeFile(dir, QStringLiteral("bad.csv"), kTrapHeader + "x,Coil,Duke,1.5,,,lots,\r\n");
        QStringList answer{good, bad};
        // The hook returns answer by reference, so changing answer below changes what the next
        // Import Records opens.
        shell::setOpenFilesHook([&](const QString&, const QString&, const QString&) { return answer; });

        ImportRecords(nullptr);
        auto* window = qobject_cast<frmImport*>(QApplication::activeModalWidget());
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Import Records"));
        auto* cmdImport = window->findChild<QPushButton*>(QStringLiteral("cmdImport"));
        // One bad file disables importing for the whole set.
        QVERIFY(!cmdImport->isEnabled());
        auto* problems = window->findChild<QTreeWidget*>(QStringLiteral("lvProblems"));
        // Columns are file, line and the column at fault.
        QCOMPARE(problems->topLevelItemCount(), 1);
        QCOMPARE(problems->topLevelItem(0)->text(0), QStringLiteral("bad.csv"));
        QCOMPARE(problems->topLevelItem(0)->text(1), QStringLiteral("2"));
        QCOMPARE(problems->topLevelItem(0)->text(2), QStringLiteral("Qty"));
        window->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
        // Waits for the event loop to close the window after Cancel.
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(storedCount(), 0);

        // An open trap window shows the imported record at once.
        auto trapWindow = std::make_unique<frmTrap>();
        trapWindow->show();
        auto* lvTraps = trapWindow->findChild<QTreeView*>(QStringLiteral("lvTraps"));
        QVERIFY(lvTraps);
        // The trap window is open and empty before the import.
        QCOMPARE(lvTraps->model()->rowCount(), 0);
        answer = {good};
        ImportRecords(nullptr);
        window = qobject_cast<frmImport*>(QApplication::activeModalWidget());
        QVERIFY(window);
        cmdImport = window->findChild<QPushButton*>(QStringLiteral("cmdImport"));
        QVERIFY(cmdImport->isEnabled());
        QVERIFY(cmdImport->isDefault());
        cmdImport->click();
        QCOMPARE(m_boxes->lastText(),
                 QStringLiteral("Imported 1 records: 1 traps, 0 catches, 0 fur sales, 0 addresses."));
        QCOMPARE(storedCount(), 1);
        // The open trap window shows the new row without being reopened.
        QCOMPARE(lvTraps->model()->rowCount(), 1);
        trapWindow.reset();
        modGlobal::ReleaseCurrentTrap();

        // Again: the one row is a duplicate and is only added when asked for.
        ImportRecords(nullptr);
        window = qobject_cast<frmImport*>(QApplication::activeModalWidget());
        QVERIFY(window);
        cmdImport = window->findChild<QPushButton*>(QStringLiteral("cmdImport"));
        auto* chkDuplicates = window->findChild<QCheckBox*>(QStringLiteral("chkDuplicates"));
        QVERIFY(chkDuplicates->isEnabled());
        // The only row is a duplicate, so there is nothing to add until duplicates are allowed.
        QVERIFY(!cmdImport->isEnabled()); // nothing to add but the duplicate
        chkDuplicates->setChecked(true);
        QVERIFY(cmdImport->isEnabled());
        cmdImport->click();
        // The duplicate is added, so the single trap becomes two.
        QCOMPARE(storedCount(), 2);
    }

private:
    // Deleted in cleanup after any import window, and before the next test creates a new one.
    std::unique_ptr<TestAppFolder> m_folder;
    std::unique_ptr<BoxResponder> m_boxes;
};

QTEST_MAIN(TestRecordImport)
#include "tst_recordimport.moc"
