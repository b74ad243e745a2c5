// The detached record set, and finding files without regard to letter case.

#include "AppFolder.h"
#include "Connection.h"
#include "Database.h"
#include "Recordset.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <cfloat>
#include <climits>
#include <cmath>

namespace {

// A database of its own with one table whose columns have the declared types the record
// tables use, and one without a declared type.
class ScratchDatabase
{
public:
    // Each step in the && chain runs only if the one before succeeded, and m_connection is
    // assigned inside the chain, so after a failed creation it stays empty; callers check isValid
    // before calling connection().
    ScratchDatabase()
    {
        const QString file = m_dir.filePath(QStringLiteral("scratch.mgr"));
        m_valid = corvane::createEmptyDatabase(file, QStringLiteral("scratch")) &&
                  (m_connection = std::make_unique<Connection>(
                       corvane::ConnectionString{QString(), file, QStringLiteral("scratch")}))
                      ->Open() &&
                  m_connection->ExecuteNonQuery(QStringLiteral(
                      "CREATE TABLE tblValues (Txt TEXT, Qty SMALLINT, Price SINGLE, Stamp DATETIME, Anything)"));
    }
    bool isValid() const { return m_valid; }
    Connection& connection() { return *m_connection; }

private:
    // Declared first, so the folder exists before the constructor body uses it and is destroyed
    // only after m_connection, because members are destroyed in reverse order.
    QTemporaryDir m_dir;
    std::unique_ptr<Connection> m_connection;
    bool m_valid = false;
};

} // namespace

class TestRecordset : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A set with a field name but no rows is open, yet it sits at both ends at once, and a field
    // read there gives a null value.
    void emptySetIsAtStartAndEnd()
    {
        Recordset records({QStringLiteral("TrapID")}, {});
        QVERIFY(records.IsOpen());
        QVERIFY(records.IsBOF());
        QVERIFY(records.IsEOF());
        records.MoveFirst();
        QVERIFY(records.IsBOF() && records.IsEOF());
        QVERIFY(records.Fields(QStringLiteral("TrapID")).isNull());
    }

    // Field names match in any case, and moving past the end stays at the end; once closed, the
    // set is empty and no longer open.
    void walksRowsAndFindsFieldsWithoutCase()
    {
        Recordset records({QStringLiteral("TrapID"), QStringLiteral("Qty")},
                          {{QStringLiteral("BN-1"), qlonglong(4)}, {QStringLiteral("BN-2"), QVariant()}});
        QCOMPARE(records.RecordCount(), 2);
        QStringList ids;
        for (records.MoveFirst(); !records.IsEOF(); records.MoveNext())
            ids << records.Fields(QStringLiteral("trapid")).toString();
        QCOMPARE(ids, (QStringList{QStringLiteral("BN-1"), QStringLiteral("BN-2")}));
        records.MoveNext(); // past the end stays at the end
        QVERIFY(records.IsEOF());
        QVERIFY(records.Fields(QStringLiteral("TrapID")).isNull());
        records.MoveFirst();
        QCOMPARE(records.Fields(QStringLiteral("QTY")), QVariant(qlonglong(4)));
        QVERIFY(records.Fields(QStringLiteral("NoSuchField")).isNull());

        records.Close();
        QVERIFY(!records.IsOpen());
        QVERIFY(records.IsBOF() && records.IsEOF());
        QCOMPARE(records.RecordCount(), 0);
    }

    // What is stored comes back as the same value of the same type, through every way of reading
    // it, and stays readable in a copy after the set it came from is closed.
    void storedValuesComeBackUnchanged_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QVariant>("expected");
        const QVariant null;
        const QString sql = QStringLiteral("'; DROP TABLE tblTraps; --");
        const QString accents = QStringLiteral("Bj\u00F6rn's \"Mink\" \u00E9t\u00E9 ");
        QString withNul = QStringLiteral("before");
        withNul += QChar(0);
        withNul += QStringLiteral("after \U0001F9AB");
        // The accented text is 19 characters long, so it is repeated 10000 / 19 + 1 = 527 times,
        // giving 10,013 characters, and then cut to exactly 10,000.
        const QString note = accents.repeated(10000 / accents.size() + 1).left(10000);
        // Each é is two bytes in UTF-8, so 300,000 of them make the 600 kB of the row's name.
        const QString huge = QStringLiteral("\u00E9").repeated(300000); // more than a text block holds
        QTest::newRow("empty field") << "Txt" << null << null;
        QTest::newRow("empty text") << "Txt" << QVariant(QStringLiteral("")) << QVariant(QStringLiteral(""));
        QTest::newRow("SQL in text") << "Txt" << QVariant(sql) << QVariant(sql);
        QTest::newRow("NUL and emoji") << "Txt" << QVariant(withNul) << QVariant(withNul);
        QTest::newRow("10,000-character note") << "Txt" << QVariant(note) << QVariant(note);
        QTest::newRow("600 kB text") << "Txt" << QVariant(huge) << QVariant(huge);
        // The longest text a block of the text store takes, and one byte more.
        const QString fillsBlock(65532, QLatin1Char('a'));
        QTest::newRow("text filling a block") << "Txt" << QVariant(fillsBlock) << QVariant(fillsBlock);
        QTest::newRow("text a byte longer")
            << "Txt" << QVariant(fillsBlock + QLatin1Char('b')) << QVariant(fillsBlock + QLatin1Char('b'));
        // The declared type decides what comes back: a whole number in a TEXT column reads as
        // text, SMALLINT values read as qlonglong, and SINGLE values are rounded to float, so 0.1
        // returns as the nearest float widened to double.
        QTest::newRow("number in a text field") << "Txt" << QVariant(qlonglong(42)) << QVariant(QStringLiteral("42"));
        QTest::newRow("smallest quantity") << "Qty" << QVariant(-32768) << QVariant(qlonglong(-32768));
        QTest::newRow("largest quantity") << "Qty" << QVariant(32767) << QVariant(qlonglong(32767));
        QTest::newRow("empty quantity") << "Qty" << null << null;
        QTest::newRow("largest price") << "Price" << QVariant(double(FLT_MAX)) << QVariant(double(FLT_MAX));
        QTest::newRow("price as single") << "Price" << QVariant(0.1) << QVariant(double(0.1f));
        QTest::newRow("negative price") << "Price" << QVariant(-12.5) << QVariant(-12.5);
        // Dates from year 1 to the end of 9999, including those before 1753, come back as the same
        // date and time.
        const QDateTime early(QDate(1600, 2, 29), QTime(23, 59, 59));
        const QDateTime first(QDate(1, 1, 1), QTime(0, 0));
        const QDateTime last(QDate(9999, 12, 31), QTime(23, 59, 59));
        QTest::newRow("date before 1753") << "Stamp" << QVariant(early) << QVariant(early);
        QTest::newRow("first year") << "Stamp" << QVariant(first) << QVariant(first);
        QTest::newRow("last day of 9999") << "Stamp" << QVariant(last) << QVariant(last);
        // A bare day reads back as midnight of that day, and an ISO text with milliseconds as the
        // QDateTime it parses to; text that is no valid date stays text.
        QTest::newRow("bare day") << "Stamp" << QVariant(QStringLiteral("2024-02-29"))
                                  << QVariant(QDateTime(QDate(2024, 2, 29), QTime(0, 0)));
        const QString iso = QStringLiteral("2024-02-29T10:11:12.345");
        QTest::newRow("ISO date with milliseconds")
            << "Stamp" << QVariant(iso) << QVariant(QDateTime::fromString(iso, Qt::ISODate));
        QTest::newRow("not a date") << "Stamp" << QVariant(QStringLiteral("2024-13-45 99:00:00"))
                                    << QVariant(QStringLiteral("2024-13-45 99:00:00"));
        // The calendar's own rules decide what a stored date is.
        QTest::newRow("29 February 2000") << "Stamp" << QVariant(QStringLiteral("2000-02-29 23:59:59"))
                                          << QVariant(QDateTime(QDate(2000, 2, 29), QTime(23, 59, 59)));
        QTest::newRow("no 29 February 1900") << "Stamp" << QVariant(QStringLiteral("1900-02-29 00:00:00"))
                                             << QVariant(QStringLiteral("1900-02-29 00:00:00"));
        QTest::newRow("no 31 April") << "Stamp" << QVariant(QStringLiteral("2024-04-31"))
                                     << QVariant(QStringLiteral("2024-04-31"));
        QTest::newRow("year 0") << "Stamp" << QVariant(QStringLiteral("0000-01-01"))
                                << QVariant(QStringLiteral("0000-01-01"));
        // An empty text in the date column comes back null rather than as an empty string.
        QTest::newRow("empty date") << "Stamp" << QVariant(QStringLiteral("")) << null;
        // The column with no declared type keeps each value's own type, extreme numbers and raw
        // bytes included.
        QTest::newRow("any: whole number")
            << "Anything" << QVariant(qlonglong(LLONG_MIN)) << QVariant(qlonglong(LLONG_MIN));
        QTest::newRow("any: real") << "Anything" << QVariant(DBL_MAX) << QVariant(DBL_MAX);
        QTest::newRow("any: text") << "Anything" << QVariant(accents) << QVariant(accents);
        QTest::newRow("any: bytes") << "Anything" << QVariant(QByteArray("\0\1\2", 3))
                                    << QVariant(QByteArray("\0\1\2", 3));
    }

    void storedValuesComeBackUnchanged()
    {
        QFETCH(QString, column);
        QFETCH(QVariant, stored);
        QFETCH(QVariant, expected);
        ScratchDatabase database;
        QVERIFY(database.isValid());
        Connection& db = database.connection();
        // Rows before and after the stored one show that its value does not spill into its
        // neighbours.
        QVERIFY(db.ExecuteNonQuery(QStringLiteral("INSERT INTO tblValues (Txt) VALUES ('before')")));
        // The value is bound to the placeholder, so SQL-looking text stays data; only the column
        // name, taken from the test's own rows, goes into the statement text.
        QVERIFY(db.ExecuteNonQuery(QStringLiteral("INSERT INTO tblValues (%1) VALUES (?)").arg(column), {stored}));
        QVERIFY(db.ExecuteNonQuery(QStringLiteral("INSERT INTO tblValues (Txt) VALUES ('after')")));
        auto records = db.Execute(QStringLiteral("SELECT Txt, Qty, Price, Stamp, Anything FROM tblValues"));
        QVERIFY(records);
        QCOMPARE(records->RecordCount(), 3);
        const int field = records->fieldIndex(column);
        QVERIFY(field >= 0);

        const auto check = [&](const QVariant& value) {
            QCOMPARE(value.typeId(), expected.typeId());
            QCOMPARE(value, expected);
        };
        // The same value must come back through value, rowAt, isNull and the cursor, each time
        // with the expected type.
        check(records->value(1, field));
        check(records->rowAt(1).value(field));
        QCOMPARE(records->isNull(1, field), expected.isNull());
        // MoveFirst then MoveNext puts the cursor on row 1, the stored row; the lower-cased name
        // checks that Fields matches without regard to case.
        records->MoveFirst();
        records->MoveNext();
        check(records->Fields(column.toLower()));
        // The rows around it are untouched.
        QCOMPARE(records->value(0, 0), QVariant(QStringLiteral("before")));
        QCOMPARE(records->value(2, 0), QVariant(QStringLiteral("after")));

        // A copy keeps the rows when the set it came from is closed; so does the set made from
        // values in memory.
        const Recordset copy = *records;
        records->Close();
        check(copy.value(1, field));
        // FieldNames and two copied rows rebuild a set from values held in memory.
        const Recordset fromValues(copy.FieldNames(), {copy.rowAt(0), copy.rowAt(1)});
        check(fromValues.value(1, field));
    }

    // A column keeps no kind for each value while its values are all of one kind (empties among
    // texts included); each order of kinds and empties still reads back value for value, the
    // values that look like the mark for an empty one included.
    void columnsMixingKindsKeepEachValue_data()
    {
        QTest::addColumn<QVariantList>("values");
        const QVariant null;
        const QVariant smallest(qlonglong(LLONG_MIN));
        QTest::newRow("empties, then whole numbers") << QVariantList{null, null, qlonglong(5), smallest};
        QTest::newRow("whole numbers, then an empty") << QVariantList{smallest, null, qlonglong(7)};
        QTest::newRow("texts among empties") << QVariantList{null, QStringLiteral("a"), null, QStringLiteral("")};
        QTest::newRow("negative zero, then an empty") << QVariantList{-0.0, null, 1.5};
        QTest::newRow("text, number, empty, real")
            << QVariantList{QStringLiteral("x"), qlonglong(3), null, 2.5, QStringLiteral("y")};
        QTest::newRow("dates, then text")
            << QVariantList{QDateTime(QDate(2024, 2, 29), QTime(8, 0)), null, QStringLiteral("2024-13-45")};
        QTest::newRow("all empty") << QVariantList{null, null};
    }

    void columnsMixingKindsKeepEachValue()
    {
        QFETCH(QVariantList, values);
        QList<QVariantList> rows;
        // Each row pairs a value with its own index, taken from rows.size() before the append (0,
        // 1, 2 and so on), so the neighbouring column can be checked as well.
        for (const QVariant& value : values)
            rows.append({value, qlonglong(rows.size())});
        const Recordset records({QStringLiteral("Value"), QStringLiteral("Row")}, rows);
        QCOMPARE(records.RecordCount(), values.size());
        for (int row = 0; row < values.size(); ++row) {
            const QVariant value = records.value(row, 0);
            QCOMPARE(value.typeId(), values.at(row).typeId());
            QCOMPARE(value, values.at(row));
            QCOMPARE(records.isNull(row, 0), values.at(row).isNull());
            // -0.0 compares equal to 0.0, so only the sign bit shows that the negative zero
            // survived.
            if (values.at(row).typeId() == QMetaType::Double)
                QCOMPARE(std::signbit(value.toDouble()), std::signbit(values.at(row).toDouble()));
            QCOMPARE(records.value(row, 1), QVariant(qlonglong(row)));
        }
    }

    // Rows added to a set after it was copied go to it alone; the copy keeps what it had.
    void addingToACopiedSetLeavesTheCopy()
    {
        Recordset records({QStringLiteral("Name")});
        // Adds one row with one text field: the bytes with their length, then endRow to finish the
        // row.
        const auto add = [](Recordset& set, const QByteArray& text) {
            set.appendText(text.constData(), text.size());
            set.endRow();
        };
        add(records, "Beaver");
        const Recordset copy = records;
        add(records, "Mink");
        // other starts from the copy and takes a row of its own, leaving both copy and records as
        // they were.
        Recordset other = copy;
        add(other, "");
        add(records, "Otter");
        QCOMPARE(copy.RecordCount(), 1);
        QCOMPARE(copy.value(0, 0), QVariant(QStringLiteral("Beaver")));
        QCOMPARE(records.RecordCount(), 3);
        QCOMPARE(records.value(1, 0), QVariant(QStringLiteral("Mink")));
        QCOMPARE(records.value(2, 0), QVariant(QStringLiteral("Otter")));
        QCOMPARE(other.RecordCount(), 2);
        QCOMPARE(other.value(0, 0), QVariant(QStringLiteral("Beaver")));
        QCOMPARE(other.value(1, 0), QVariant(QStringLiteral("")));
    }

    // Many rows of long texts fill several text blocks; each row still reads its own text.
    void manyLongTextsStayApart()
    {
        ScratchDatabase database;
        QVERIFY(database.isValid());
        Connection& db = database.connection();
        QVERIFY(db.BeginTrans());
        // Each text repeats "row N " 1 + N % 97 times, so the lengths vary; row 100 gives four
        // repeats of "row 100 ".
        const auto text = [](int row) { return QStringLiteral("row %1 ").arg(row).repeated(1 + row % 97); };
        for (int row = 0; row < 6000; ++row)
            QVERIFY(
                db.ExecuteNonQuery(QStringLiteral("INSERT INTO tblValues (Txt, Qty) VALUES (?, ?)"), {text(row), row}));
        QVERIFY(db.CommitTrans());
        // Ordered by rowid, so row i is the i-th insert.
        const auto records = db.Execute(QStringLiteral("SELECT Txt, Qty FROM tblValues ORDER BY rowid"));
        QVERIFY(records);
        QCOMPARE(records->RecordCount(), 6000);
        for (int row = 0; row < 6000; ++row) {
            QCOMPARE(records->value(row, 0).toString(), text(row));
            QVERIFY(records->textEquals(row, 0, text(row)));
            // text(row + 1) carries a different number, so textEquals must reject it.
            QVERIFY(!records->textEquals(row, 0, text(row + 1)));
            QCOMPARE(records->value(row, 1), QVariant(qlonglong(row)));
        }
    }

    void resolvePathIgnoresCase()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Traps/Sub")));
        QFile file(dir.filePath(QStringLiteral("Traps/Sub/Corvane.MGR")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // Backslashes count as separators, and each part matches whatever case is on disk; the
        // result uses the spelling found on disk.
        QCOMPARE(corvane::resolvePath(dir.path(), QStringLiteral("traps\\sub\\corvane.mgr")), file.fileName());
        // Where a part is missing, the parts that were found keep the disk's case (Traps) and the
        // rest is kept as given.
        QCOMPARE(corvane::resolvePath(dir.path(), QStringLiteral("TRAPS/missing/x.jpg")),
                 dir.path() + QStringLiteral("/Traps/missing/x.jpg"));
    }
};

// Runs the tests under a core application with no GUI; the moc include is needed for the Q_OBJECT
// class declared in this file.
QTEST_GUILESS_MAIN(TestRecordset)
#include "tst_recordset.moc"
