// The record operations of the data component against a fresh encrypted database: what is
// stored, what comes back, new numbers, updates and deletes.

#include "AppFolder.h"
#include "BoxResponder.h"
#include "Database.h"
#include "RecordRows.h"
#include "TestAppFolder.h"
#include "Trap.h"

#include <QFile>
#include <QSettings>
#include <QTest>

namespace {

// Builds the six text fields that AddTrap and UpdateTrap take, with the control number first.
// Brand and size are always "Duke" and "1.5", so a caller varies only the id, type, treatment and
// notes.
QStringList trapText(const QString& id, const QString& type = QStringLiteral("Coil Spring"),
                     const QString& treatment = QStringLiteral("Dyed"), const QString& notes = QString())
{
    return {id, type, QStringLiteral("Duke"), QStringLiteral("1.5"), treatment, notes};
}

// Builds a QDateTime from calendar parts, with the time defaulting to midnight. The tests compare
// these values for equality with what the database returns, so the seconds given here must come
// back unchanged.
QDateTime day(int y, int m, int d, int h = 0, int min = 0, int s = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min, s));
}


} // namespace

// Each test function, and each data row, gets a new TestAppFolder and BoxResponder from init().
// Every Trap built inside a test therefore works against a database that holds no records yet.
// cleanup() then checks the question boxes the test caused and looks for an error log.
class TestTrap : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The folder is created and checked before the responder. A test that needs a different
    // database replaces the file after this runs, as passwordReachesTheDatabaseWhole does.
    void init()
    {
        m_folder = std::make_unique<TestAppFolder>();
        QVERIFY(m_folder->isValid());
        m_boxes = std::make_unique<BoxResponder>();
    }
    // QTest calls this after every test function, so the two checks below apply to every row.
    void cleanup()
    {
        // Every test here runs without a failure: no error box, no log entry.
        QCOMPARE(m_boxes->count(), m_expectedBoxes);
        // An error log on disk fails the test even when all of the test's own checks passed.
        QVERIFY(!QFile::exists(m_folder->errorLog()));
        // The expected count goes back to zero here. A test that causes boxes must set or raise it
        // before it returns, otherwise the count check above fails.
        m_expectedBoxes = 0;
        m_boxes.reset();
        m_folder.reset();
    }

    // A Trap built with no further setup composes its connection string from the folder's database
    // file and the configured password. It creates the connection object but does not open it, and
    // strFunction starts out empty.
    void connectionStringNamesTheDatabase()
    {
        Trap trap;
        const QString expected = QStringLiteral("Provider=SQLCipher;Data Source=") + m_folder->databaseFile() +
                                 QStringLiteral(";Jet OLEDB:Database Password=") + corvane::databasePassword() +
                                 QStringLiteral(";User ID=;Persist Security Info=False;");
        QCOMPARE(trap.strConnect(), expected);
        QVERIFY(trap.conDataBase());
        QCOMPARE(trap.conDataBase()->ConnectionString(), expected);
        QVERIFY(!trap.conDataBase()->IsOpen());
        QVERIFY(trap.strFunction().isEmpty());
    }

    // The password contains ';' and "User ID=", the same text as the pieces that follow it in the
    // connection string. AddTrap and LoadTraps can only succeed if the database opens with the
    // whole password.
    void passwordReachesTheDatabaseWhole()
    {
        // A password that reads like the pieces after it in the connection string.
        const QString password = QStringLiteral("tk;User ID=4719;");
        QVERIFY(QFile::remove(m_folder->databaseFile()));
        // Writing Database/Password to the settings file is what databasePassword() reads back, as
        // the comparison after the sync confirms.
        QSettings settings(corvane::settingsPath(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("Database/Password"), password);
        settings.sync();
        QCOMPARE(corvane::databasePassword(), password);
        // The database file is recreated with the new password before the Trap below is
        // constructed.
        QVERIFY(corvane::createEmptyDatabase(m_folder->databaseFile(), password));

        Trap trap;
        QVERIFY(trap.AddTrap(trapText(QStringLiteral("BN-1")), day(2024, 1, 5), 2));
        QCOMPARE(rowsOf(trap.LoadTraps()).size(), 1);
    }

    void databaseFileIsEncrypted()
    {
        QFile file(m_folder->databaseFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // A plain SQLite file begins with the text "SQLite format 3" in its first 16 bytes. An
        // encrypted file must not show that header.
        QVERIFY(!file.read(16).startsWith("SQLite format 3"));
    }

    // The rows show what Clean does to text. It trims blanks at both ends and removes NUL
    // characters wherever they appear. Tabs inside the text and a trailing "\r\n" are kept; only
    // the trailing space after the tab goes.
    void clean_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored");
        QTest::newRow("blanks around") << QStringLiteral("  Coil Spring  ") << QStringLiteral("Coil Spring");
        QTest::newRow("only blanks") << QStringLiteral("     ") << QString();
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("line break at end kept") << QStringLiteral("note\r\n") << QStringLiteral("note\r\n");
        QTest::newRow("tabs kept") << QStringLiteral("\tnote\t ") << QStringLiteral("\tnote\t");
        // Removing the NULs gives " ab ", and trimming that gives "ab".
        QTest::newRow("NUL removed anywhere")
            << (QChar(0) + QStringLiteral(" a") + QChar(0) + QStringLiteral("b ") + QChar(0)) << QStringLiteral("ab");
        // The expected "x" shows that NULs are removed before trimming. Trimming first would stop
        // at the NUL and leave " x".
        QTest::newRow("NUL between blanks")
            << (QStringLiteral(" ") + QChar(0) + QStringLiteral(" x")) << QStringLiteral("x");
        QTest::newRow("apostrophe and quotes")
            << QStringLiteral(" O'Brien \"Red\" ") << QStringLiteral("O'Brien \"Red\"");
    }
    // Clean returns a cleaned copy; the second comparison checks that the argument passed in is
    // left unchanged.
    void clean()
    {
        QFETCH(QString, text);
        QFETCH(QString, stored);
        Trap trap;
        const QString before = text;
        QCOMPARE(trap.Clean(text), stored);
        QCOMPARE(text, before);
    }

    // Each row names the field that the matching GetNew...ID call returns.
    void newNumberOfEmptyTableIsOneNullRow_data()
    {
        QTest::addColumn<QString>("field");
        QTest::newRow("traps") << QStringLiteral("NewTrapID");
        QTest::newRow("catch") << QStringLiteral("NewCatchID");
        QTest::newRow("pelts") << QStringLiteral("NewPeltID");
        QTest::newRow("address") << QStringLiteral("NewNameID");
    }
    // On an empty table each new-number query still returns exactly one row, and that row's value
    // is null. A caller must therefore test the value for null, not test for the end of the
    // records.
    void newNumberOfEmptyTableIsOneNullRow()
    {
        QFETCH(QString, field);
        Trap trap;
        std::unique_ptr<Recordset> records;
        if (field == QLatin1String("NewTrapID"))
            records = trap.GetNewTrapID();
        else if (field == QLatin1String("NewCatchID"))
            records = trap.GetNewCatchID();
        else if (field == QLatin1String("NewPeltID"))
            records = trap.GetNewPeltID();
        else
            records = trap.GetNewNameID();
        QVERIFY(records);
        QCOMPARE(records->RecordCount(), 1);
        QVERIFY(!records->IsEOF());
        // Checking HasField first means the null check that follows is about the column's value,
        // not about a missing column.
        QVERIFY(records->HasField(field.toLower()));
        QVERIFY(records->Fields(field).isNull());
    }

    // After three adds the value is 3. After deleting the newest row it is 2, so the number
    // follows the rows present, not a counter that only grows.
    void newNumberFollowsLargestId()
    {
        Trap trap;
        for (int i = 1; i <= 3; ++i)
            QVERIFY(trap.AddTrap(trapText(QStringLiteral("BN-%1").arg(i)), day(2024, 1, i), 1));
        auto records = trap.GetNewTrapID();
        QVERIFY(records);
        // The number comes back as a 64-bit integer. QVariant comparison is type-sensitive, hence
        // the qlonglong.
        QCOMPARE(records->Fields(QStringLiteral("NewTrapID")), QVariant(qlonglong(3)));

        // Deleting the newest row lets its number come round again; never an existing one.
        m_boxes->answerYes();
        QVERIFY(trap.DeleteTrap(QStringLiteral("BN-3")));
        ++m_expectedBoxes;
        QCOMPARE(trap.GetNewTrapID()->Fields(QStringLiteral("NewTrapID")).toLongLong(), 2);
    }

    // Quotes, semicolons, SQL text, accented letters, emoji and 10,000 characters must all come
    // back exactly as given. Only NULs and outer blanks change, as Clean's rows above show.
    void trapTextsStoredAsGiven_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored");
        QTest::newRow("apostrophe") << QStringLiteral("Trapper's wax") << QStringLiteral("Trapper's wax");
        QTest::newRow("quotation marks") << QStringLiteral("\"boiled\"") << QStringLiteral("\"boiled\"");
        QTest::newRow("semicolon") << QStringLiteral("dyed; waxed") << QStringLiteral("dyed; waxed");
        QTest::newRow("injection") << QStringLiteral("'; DROP TABLE tblTraps; --")
                                   << QStringLiteral("'; DROP TABLE tblTraps; --");
        QTest::newRow("accents") << QStringLiteral("Écorché à l'érable") << QStringLiteral("Écorché à l'érable");
        QTest::newRow("emoji") << QStringLiteral("🦊 fox 🪤") << QStringLiteral("🦊 fox 🪤");
        QTest::newRow("NUL") << (QStringLiteral("wa") + QChar(0) + QStringLiteral("xed")) << QStringLiteral("waxed");
        QTest::newRow("blanks") << QStringLiteral("   Coil Spring   ") << QStringLiteral("Coil Spring");
        QTest::newRow("empty") << QString() << QString();
        const QString longNote = QString(10000, QLatin1Char('n'));
        QTest::newRow("10000 characters") << longNote << longNote;
    }
    void trapTextsStoredAsGiven()
    {
        QFETCH(QString, text);
        QFETCH(QString, stored);
        Trap trap;
        // BN-1 gets the test text through AddTrap. BN-2 is added with ordinary text and then
        // overwritten through UpdateTrap, so both the add path and the update path are checked.
        QVERIFY(trap.AddTrap({QStringLiteral("BN-1"), text, text, text, text, text}, day(2023, 11, 2), 12));
        QVERIFY(trap.AddTrap(trapText(QStringLiteral("BN-2")), day(2023, 11, 2), 12));
        QVERIFY(trap.UpdateTrap({QStringLiteral("BN-2"), text, text, text, text, text}, day(2023, 11, 3), 7));

        const auto loaded = rowsOf(trap.LoadTraps());
        QCOMPARE(loaded.size(), 2);
        for (const QVariantMap& row : loaded) {
            for (const char* column : {"TrapType", "TrapBrand", "TrapSize", "Treatment", "Notes"}) {
                // Even the empty row must load as string values, not as nulls.
                QCOMPARE(row.value(QLatin1String(column)).typeId(), QMetaType::QString);
                QCOMPARE(row.value(QLatin1String(column)).toString(), stored);
            }
        }
        // This relies on LoadTraps returning BN-1 before BN-2. It also shows that UpdateTrap
        // rewrites the quantity and the date along with the text.
        QCOMPARE(loaded.at(0).value(QStringLiteral("Qty")), QVariant(qlonglong(12)));
        QCOMPARE(loaded.at(1).value(QStringLiteral("Qty")), QVariant(qlonglong(7)));
        QCOMPARE(loaded.at(1).value(QStringLiteral("TreatedDate")), QVariant(day(2023, 11, 3)));
    }

    // Unlike the other fields, the control number is stored with its blanks. A quantity of -5 and
    // a leap-day time with seconds are both accepted and come back unchanged.
    void controlNumberStoredUnchanged()
    {
        Trap trap;
        const QString id = QStringLiteral(" BN-1 ");
        QVERIFY(trap.AddTrap(trapText(id), day(2024, 2, 29, 13, 45, 10), -5));
        auto records = trap.LoadTrapReport(id);
        QVERIFY(records);
        QCOMPARE(records->RecordCount(), 1);
        QCOMPARE(records->Fields(QStringLiteral("trapid")).toString(), id);
        QCOMPARE(records->Fields(QStringLiteral("TreatedDate")), QVariant(day(2024, 2, 29, 13, 45, 10)));
        QCOMPARE(records->Fields(QStringLiteral("Qty")).toLongLong(), -5);
        // The report matches the control number exactly, so "BN-1" does not find " BN-1 ".
        QCOMPARE(trap.LoadTrapReport(QStringLiteral("BN-1"))->RecordCount(), 0);
        // RefreshTraps returns only the TrapID column, one map per row.
        QCOMPARE(rowsOf(trap.RefreshTraps()), (QList<QVariantMap>{{{QStringLiteral("TrapID"), id}}}));
    }

    // Text lists shorter than the full record are accepted: a missing element is stored as empty
    // text, and a missing or invalid date is stored as null.
    void shortArraysReadMissingElementsAsEmpty()
    {
        Trap trap;
        // QDateTime() is an invalid date. It is stored as null, as the TreatedDate check shows.
        QVERIFY(trap.AddTrap({QStringLiteral("BN-1")}, QDateTime(), 0));
        QVERIFY(trap.AddCatch({QStringLiteral("C-1"), QStringLiteral("Conibear")}, {}));
        const auto traps = rowsOf(trap.LoadTraps());
        QCOMPARE(traps.size(), 1);
        QCOMPARE(traps.at(0).value(QStringLiteral("Notes")), QVariant(QString()));
        QVERIFY(traps.at(0).value(QStringLiteral("TreatedDate")).isNull());
        const auto catches = rowsOf(trap.LoadCatch());
        QCOMPARE(catches.at(0).value(QStringLiteral("TrapType")).toString(), QStringLiteral("Conibear"));
        QCOMPARE(catches.at(0).value(QStringLiteral("Animal")), QVariant(QString()));
        QVERIFY(catches.at(0).value(QStringLiteral("DatePulled")).isNull());
    }

    // An update whose control number matches no row still returns true and leaves all four tables
    // exactly as they were.
    void updateOfUnknownControlNumberChangesNothing()
    {
        Trap trap;
        QVERIFY(trap.AddTrap(trapText(QStringLiteral("BN-1")), day(2024, 1, 1), 4));
        QVERIFY(trap.AddCatch({QStringLiteral("C-1"), QStringLiteral("Coil")}, {day(2024, 1, 1), day(2024, 1, 2)}));
        QVERIFY(trap.AddPelt({QStringLiteral("P-1"), QStringLiteral("Mink")}, day(2024, 1, 1), 2, 30.f));
        // Element 11 of an address list is the AddressID, which the update and delete tests key
        // on.
        QVERIFY(trap.AddAddress({QStringLiteral("Ann"),
                                 QStringLiteral("Lee"),
                                 {},
                                 {},
                                 {},
                                 {},
                                 {},
                                 {},
                                 {},
                                 {},
                                 QStringLiteral("Ann Lee"),
                                 QStringLiteral("A-1")}));
        // The tables are snapshotted through their Load calls so that the whole contents can be
        // compared after the failed updates.
        const auto before = QList<QList<QVariantMap>>{rowsOf(trap.LoadTraps()), rowsOf(trap.LoadCatch()),
                                                      rowsOf(trap.LoadPelts()), rowsOf(trap.LoadNames())};

        QVERIFY(trap.UpdateTrap(trapText(QStringLiteral("BN-9"), QStringLiteral("Body Grip")), day(2020, 1, 1), 9));
        QVERIFY(trap.UpdateCatch({QStringLiteral("C-9"), QStringLiteral("x")}, {day(2020, 1, 1), day(2020, 1, 1)}));
        QVERIFY(trap.UpdatePelt({QStringLiteral("P-9"), QStringLiteral("x")}, day(2020, 1, 1), 1, 1.f));
        QVERIFY(
            trap.UpdateAddress({QStringLiteral("x"), {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, QStringLiteral("A-9")}));

        const auto after = QList<QList<QVariantMap>>{rowsOf(trap.LoadTraps()), rowsOf(trap.LoadCatch()),
                                                     rowsOf(trap.LoadPelts()), rowsOf(trap.LoadNames())};
        QCOMPARE(after, before);
    }

    // A catch takes nine texts and a date list of {date set, date pulled}. UpdateCatch replaces
    // the whole row under the same control number and trims the text as AddCatch does.
    void catchRoundTrip()
    {
        Trap trap;
        const QStringList text{
            QStringLiteral("C-1"),       QStringLiteral(" Coil Spring "), QStringLiteral("Bridger"),
            QStringLiteral("#2"),        QStringLiteral("Creek bend"),    QStringLiteral("Dirt hole"),
            QStringLiteral("Fox urine"), QStringLiteral(" Red Fox "),     QStringLiteral("Big one")};
        // A date pulled before the date set is stored as given.
        QVERIFY(trap.AddCatch(text, {day(2024, 11, 20), day(2024, 11, 18)}));
        // Only the location changes. The padded " Coil Spring " and " Red Fox " pass through both
        // calls and load trimmed.
        auto updated = text;
        updated[4] = QStringLiteral("  Ridge  ");
        QVERIFY(trap.UpdateCatch(updated, {day(2024, 11, 21), day(2024, 11, 22)}));
        const auto loaded = rowsOf(trap.LoadCatchReport(QStringLiteral("C-1")));
        QCOMPARE(loaded.size(), 1);
        const QVariantMap& row = loaded.at(0);
        QCOMPARE(row.value(QStringLiteral("TrapType")).toString(), QStringLiteral("Coil Spring"));
        QCOMPARE(row.value(QStringLiteral("Location")).toString(), QStringLiteral("Ridge"));
        QCOMPARE(row.value(QStringLiteral("SetType")).toString(), QStringLiteral("Dirt hole"));
        QCOMPARE(row.value(QStringLiteral("Bait")).toString(), QStringLiteral("Fox urine"));
        QCOMPARE(row.value(QStringLiteral("Animal")).toString(), QStringLiteral("Red Fox"));
        QCOMPARE(row.value(QStringLiteral("Notes")).toString(), QStringLiteral("Big one"));
        QCOMPARE(row.value(QStringLiteral("DateSet")), QVariant(day(2024, 11, 21)));
        QCOMPARE(row.value(QStringLiteral("DatePulled")), QVariant(day(2024, 11, 22)));
        QCOMPARE(rowsOf(trap.RefreshCatch()).size(), 1);
    }

    // Price goes in as a float and loads as a double that must equal the float widened. For
    // example, 19.99f widens to about 19.9899998, not 19.99, so the stored value must keep the
    // float's exact value.
    void peltPriceKeepsSinglePrecision_data()
    {
        QTest::addColumn<float>("price");
        QTest::addColumn<int>("qty");
        QTest::newRow("fraction") << 12.5f << 3;
        QTest::newRow("not exact in binary") << 19.99f << 1;
        QTest::newRow("zero price and quantity") << 0.f << 0;
        QTest::newRow("whole") << 40.f << -2;
        // 32767 is the largest qint16, the type the quantity is passed as.
        QTest::newRow("largest quantity") << 9999.99f << 32767;
    }
    void peltPriceKeepsSinglePrecision()
    {
        QFETCH(float, price);
        QFETCH(int, qty);
        Trap trap;
        const QStringList text{QStringLiteral("P-1"), QStringLiteral(" Beaver "), QStringLiteral("XL"),
                               QStringLiteral("Fur Harvesters"), QStringLiteral("blanket")};
        QVERIFY(trap.AddPelt(text, day(2025, 2, 1), qint16(qty), price));
        auto records = trap.LoadPelts();
        QVERIFY(records);
        QCOMPARE(records->Fields(QStringLiteral("Price")).typeId(), QMetaType::Double);
        QCOMPARE(records->Fields(QStringLiteral("Price")).toDouble(), double(price));
        QCOMPARE(records->Fields(QStringLiteral("Qty")).toLongLong(), qty);
        QCOMPARE(records->Fields(QStringLiteral("Animal")).toString(), QStringLiteral("Beaver"));

        // UpdatePelt finds the row through the same "P-1" and writes the new date into DateSold.
        QVERIFY(trap.UpdatePelt(text, day(2025, 2, 2), qint16(qty), price * 2));
        records = trap.LoadPelts();
        QCOMPARE(records->Fields(QStringLiteral("Price")).toDouble(), double(price * 2));
        QCOMPARE(records->Fields(QStringLiteral("DateSold")), QVariant(day(2025, 2, 2)));
        QCOMPARE(rowsOf(trap.RefreshPelts()).size(), 1);
    }

    // kind selects the record type, and question is the text its delete must ask.
    void deleteAsksAndFollowsAnswer_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("question");
        QTest::newRow("trap") << 0 << QStringLiteral("Delete this Trap Record?");
        QTest::newRow("catch") << 1 << QStringLiteral("Delete this Catch Record?");
        QTest::newRow("pelt") << 2 << QStringLiteral("Delete this Fur Sale Record?");
        QTest::newRow("address") << 3 << QStringLiteral("Delete this Address Record?");
    }
    void deleteAsksAndFollowsAnswer()
    {
        QFETCH(int, kind);
        QFETCH(QString, question);
        Trap trap;
        const QString id = QStringLiteral("X-1");
        // The lambdas capture trap by reference. They are only called inside this test function,
        // while trap is alive.
        std::function<bool(const QString&)> remove;
        std::function<int()> count;
        switch (kind) {
        case 0:
            QVERIFY(trap.AddTrap(trapText(id), day(2024, 1, 1), 1));
            remove = [&](const QString& s) { return trap.DeleteTrap(s); };
            count = [&] { return int(rowsOf(trap.RefreshTraps()).size()); };
            break;
        case 1:
            // Minimal records: a catch with only its id and no dates, and an address whose only
            // set element is the AddressID at index 11.
            QVERIFY(trap.AddCatch({id}, {}));
            remove = [&](const QString& s) { return trap.DeleteCatch(s); };
            count = [&] { return int(rowsOf(trap.RefreshCatch()).size()); };
            break;
        case 2:
            QVERIFY(trap.AddPelt({id}, day(2024, 1, 1), 1, 1.f));
            remove = [&](const QString& s) { return trap.DeletePelt(s); };
            count = [&] { return int(rowsOf(trap.RefreshPelts()).size()); };
            break;
        default:
            QVERIFY(trap.AddAddress({{}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, id}));
            remove = [&](const QString& s) { return trap.DeleteAddress(s); };
            count = [&] { return int(rowsOf(trap.RefreshAddress()).size()); };
            break;
        }

        // Answering no makes the delete return false and keep the row. Exactly one box appears,
        // with the wording, title, icon, buttons and No as the default checked below.
        m_boxes->answerNo();
        QVERIFY(!remove(id));
        QCOMPARE(count(), 1);
        QCOMPARE(m_boxes->count(), 1);
        const corvane::BoxRequest& box = m_boxes->last();
        QCOMPARE(box.text, question + QStringLiteral("\n\nOnce deleted it can't be recovered!"));
        QCOMPARE(box.title, QStringLiteral("** WARNING **"));
        QCOMPARE(box.icon, corvane::BoxIcon::Question);
        QCOMPARE(box.buttons, corvane::BoxButtons::YesNo);
        QCOMPARE(box.defaultButton, corvane::BoxResult::No);

        // A control number that matches nothing is still asked about.
        m_boxes->answerYes();
        // With yes, a delete of an unknown id returns true and removes nothing.
        QVERIFY(remove(QStringLiteral("X-99")));
        QCOMPARE(count(), 1);

        m_boxes->answerYes();
        QVERIFY(remove(id));
        QCOMPARE(count(), 0);
        // Three boxes were shown: the no, the yes for X-99 and the final yes.
        m_expectedBoxes = 3;
    }

    // AddAddress stamps AddDate with the current time and leaves ModDate null. UpdateAddress sets
    // ModDate and keeps AddDate unchanged.
    void addressStampsAddAndModDates()
    {
        Trap trap;
        // The one-second margin lets the range check pass even if the stored stamp has lost its
        // fractions of a second.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        QStringList text{QStringLiteral(" Seán "),
                         QStringLiteral("O'Neill"),
                         QStringLiteral("1 Main St"),
                         QStringLiteral("Bangor"),
                         QStringLiteral("ME"),
                         QStringLiteral("04401"),
                         QStringLiteral("555-0100"),
                         {},
                         {},
                         QStringLiteral("sean@example.com"),
                         QStringLiteral("Seán O'Neill"),
                         QStringLiteral("A-1")};
        QVERIFY(trap.AddAddress(text));
        auto added = rowsOf(trap.LoadNames());
        QCOMPARE(added.size(), 1);
        QCOMPARE(added.at(0).value(QStringLiteral("FName")).toString(), QStringLiteral("Seán"));
        QCOMPARE(added.at(0).value(QStringLiteral("LName")).toString(), QStringLiteral("O'Neill"));
        QCOMPARE(added.at(0).value(QStringLiteral("AddressID")).toString(), QStringLiteral("A-1"));
        const QDateTime addDate = added.at(0).value(QStringLiteral("AddDate")).toDateTime();
        QVERIFY(addDate >= before && addDate <= QDateTime::currentDateTime());
        QVERIFY(added.at(0).value(QStringLiteral("ModDate")).isNull());

        // Element 3 is the city. The update finds the row through element 11, "A-1".
        text[3] = QStringLiteral("Orono");
        QVERIFY(trap.UpdateAddress(text));
        const auto updated = rowsOf(trap.LoadNames());
        QCOMPARE(updated.at(0).value(QStringLiteral("City")).toString(), QStringLiteral("Orono"));
        QCOMPARE(updated.at(0).value(QStringLiteral("AddDate")).toDateTime(), addDate);
        QVERIFY(updated.at(0).value(QStringLiteral("ModDate")).toDateTime() >= before);
    }

    // The owner table holds at most the one row added here. LoadOwner on an empty table returns
    // records that are both at BOF and at EOF.
    void ownerAddAndUpdate()
    {
        Trap trap;
        auto empty = trap.LoadOwner();
        QVERIFY(empty);
        QVERIFY(empty->IsBOF() && empty->IsEOF());
        // With no owner row, the update changes nothing and still returns true.
        QVERIFY(trap.UpdateOwner({QStringLiteral("Nobody")})); // no row: nothing changes, still yes
        QCOMPARE(rowsOf(trap.LoadOwner()).size(), 0);

        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        // The tenth element, "ignored", is passed to AddOwner, but none of the checks below looks
        // at it.
        QVERIFY(trap.AddOwner({QStringLiteral(" Tremblay "), QStringLiteral("Luc"), QStringLiteral("Rang 4"),
                               QStringLiteral("Amos"), QStringLiteral("QC"), QStringLiteral("J9T"),
                               QStringLiteral("luc@example.com"), QStringLiteral("Luc Tremblay"),
                               QStringLiteral("Tremblay - 371"), QStringLiteral("ignored")}));
        const auto added = rowsOf(trap.LoadOwner());
        QCOMPARE(added.size(), 1);
        const QDateTime addDate = added.at(0).value(QStringLiteral("AddDate")).toDateTime();
        QVERIFY(addDate >= before);
        QVERIFY(added.at(0).value(QStringLiteral("ModDate")).isNull());
        QCOMPARE(added.at(0).value(QStringLiteral("LName")).toString(), QStringLiteral("Tremblay"));

        QVERIFY(trap.UpdateOwner({QStringLiteral("Gagnon"),
                                  QStringLiteral("Luc"),
                                  {},
                                  {},
                                  {},
                                  {},
                                  {},
                                  QStringLiteral("Luc Gagnon"),
                                  QStringLiteral("Gagnon - 371")}));
        const auto updated = rowsOf(trap.LoadOwner());
        QCOMPARE(updated.size(), 1);
        QCOMPARE(updated.at(0).value(QStringLiteral("LName")).toString(), QStringLiteral("Gagnon"));
        // The update leaves OwnerID at its added value, even though "Gagnon - 371" is passed.
        QCOMPARE(updated.at(0).value(QStringLiteral("OwnerID")).toString(), QStringLiteral("Tremblay - 371"));
        QCOMPARE(updated.at(0).value(QStringLiteral("AddDate")).toDateTime(), addDate);
        QVERIFY(updated.at(0).value(QStringLiteral("ModDate")).toDateTime() >= addDate);
        // Elements given as empty in the update overwrite the stored values, so City goes from
        // "Amos" to empty text.
        QCOMPARE(updated.at(0).value(QStringLiteral("City")), QVariant(QString()));
    }

private:
    // Recreated for each test by init() and dropped by cleanup().
    std::unique_ptr<TestAppFolder> m_folder;
    std::unique_ptr<BoxResponder> m_boxes;
    // The number of question boxes a test expects. cleanup() compares it with the responder's
    // count and then resets it.
    int m_expectedBoxes = 0;
};

// Runs the tests with a QCoreApplication, without a GUI, so question boxes are recorded by
// BoxResponder and counted.
QTEST_GUILESS_MAIN(TestTrap)
#include "tst_trap.moc"
