// Season statistics of the data component on a small fixture of catches and sales across two
// seasons, the season's start day and records without a date, with names stored in several
// spellings, checked against figures worked out by hand.

#include "BoxResponder.h"
#include "TestAppFolder.h"
#include "Trap.h"

#include <QFile>
#include <QTest>

namespace {

// Season start as month-day: with "10-01", season 2024 runs from 1 October 2024 to 30 September
// 2025, so a catch set on 30 September 2025 counts in 2024 and one set a day later counts in 2025.
const QString kStart = QStringLiteral("10-01");

// Gives a sale date the fixed time 09:30, since AddPelt takes a full timestamp.
QDateTime day(int y, int m, int d)
{
    return QDateTime(QDate(y, m, d), QTime(9, 30));
}

// The rows of a set as "value|value|…" lines; numbers with two decimals, null as empty.
QString text(const Recordset* set)
{
    // A null set prints as "<null>", apart from a set without rows, which prints as an empty
    // string; the unknown-group and empty-season rows rely on that difference.
    if (set == nullptr)
        return QStringLiteral("<null>");
    QStringList lines;
    for (int row = 0; row < set->RecordCount(); ++row) {
        QStringList cells;
        for (const QVariant& value : set->rowAt(row)) {
            // Null cells print empty, so figures that could not be worked out leave gaps, as in
            // "2024|Cubby|0|||||1|0".
            if (value.isNull())
                cells.append(QString());
            else if (value.typeId() == QMetaType::Double)
                cells.append(QString::number(value.toDouble(), 'f', 2));
            else
                cells.append(value.toString());
        }
        lines.append(cells.join(QLatin1Char('|')));
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

// Builds one fixture in initTestCase inside a test application folder. Each test then makes its
// own Trap and compares the rendered rows with strings worked out by hand from that fixture. The
// BoxResponder's count must stay at zero.
class TestTrapStats : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        m_folder = std::make_unique<TestAppFolder>();
        QVERIFY(m_folder->isValid());
        m_boxes = std::make_unique<BoxResponder>();
        // Ties between spellings go to the first in the collation: make it the same everywhere.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        Trap trap;
        struct Catch
        {
            QDate set;
            QDate pulled;
            QString animal, setType, bait, trapType;
        };
        // Season 2024 starts on 1 October 2024 and ends on 30 September 2025.
        const QList<Catch> catches{
            {QDate(2024, 10, 1), QDate(2024, 10, 4), "Beaver", "Dirt Hole", "Lure A", "Coil"},
            {QDate(2024, 12, 15), QDate(2024, 12, 17), "Beaver", "Dirt Hole", "Lure A", "Coil"},
            {QDate(2025, 9, 30), QDate(), "Muskrat", "Cubby", "Lure B", "Body Grip"},
            {QDate(2025, 10, 1), QDate(2025, 10, 2), "Muskrat", "Cubby", "Lure B", "Body Grip"},
            {QDate(2025, 10, 8), QDate(2025, 10, 7), "", "Cubby", "Lure B", "Coil"}, // pulled before set
            {QDate(2026, 1, 1), QDate(2026, 1, 5), "Muskrat", "Dirt Hole", "Lure A", "Coil"},
            {QDate(2025, 11, 1), QDate(2025, 11, 11), "Muskrat", "Cubby", "😀 Lure", "Coil"},
            {QDate(2024, 11, 5), QDate(2074, 11, 5), "beaver", "Dirt Hole", "Lure A", "Coil"}, // 18,262 nights
            {QDate(2025, 10, 20), QDate(2025, 10, 21), "Lynx", "Snare", "Lure C", "Coil"},
            {QDate(2025, 10, 21), QDate(2025, 10, 22), "lynx", "Snare", "Lure C", "Coil"},
            {QDate(2025, 10, 22), QDate(), "Pékan", "Snare", "Lure C", "Coil"},
            {QDate(2025, 10, 23), QDate(), "Pekan", "Snare", "Lure C", "Coil"},
            {QDate(2025, 10, 24), QDate(), "BEAVER", "Snare", "Lure C", "Coil"}, // its date is taken away below
        };
        // Catches and sales share one counter, so catches get IDs 1 to 13 and sales 14 to 21. The
        // updates below therefore hit CatchID 8 (the beaver pulled in 2074), CatchID 13 (BEAVER),
        // PeltID 19 (the Jones beaver of 15 October 2025) and PeltID 20 (the muskrat of 16 October
        // 2025).
        int id = 1;
        for (const Catch& c : catches) {
            // Set at 08:00 and pulled at 07:00, a one-night catch lasts 23 hours, yet catch 4 (1
            // to 2 October 2025) is expected at one night, so nights go by calendar date; a
            // missing pull date becomes a null QDateTime.
            const QList<QDateTime> dates{c.set.startOfDay().addSecs(8 * 3600),
                                         c.pulled.isValid() ? QDateTime(c.pulled, QTime(7, 0)) : QDateTime()};
            // The fixed "1.5" and "Creek" make each TrapTypeSize row end in " 1.5" and let one
            // Location row hold every catch of a season.
            QVERIFY(trap.AddCatch({QString::number(id++), c.trapType, "Duke", "1.5", "Creek", c.setType, c.bait,
                                   c.animal, QString(10000, QLatin1Char('n'))},
                                  dates));
        }
        struct Sale
        {
            QDate sold;
            QString animal, grade, buyer;
            qint16 qty;
            float price;
        };
        const QList<Sale> sales{
            {QDate(2024, 10, 1), "Beaver", "I", "Smith", 2, 50.0f},
            {QDate(2025, 9, 30), "Beaver", "II", "Smith", 1, 20.0f},
            {QDate(2025, 10, 1), "Beaver", "I", "Jones", 3, 90.0f},
            {QDate(2025, 11, 11), "Muskrat", "I", "Jones", 0, 0.0f},
            {QDate(2025, 12, 1), "Muskrat", "I", "Jones", -1, 5.0f},
            {QDate(2025, 10, 15), "Beaver", "I", "Jones", 1, 30.0f}, // stored with blanks below
            {QDate(2025, 10, 16), "Muskrat", "II", "Smith", 2, 10.0f}, // its date is taken away below
            {QDate(2025, 3, 1), "Muskrat", "I", "Smith", 4, 20.0f},
        };
        for (const Sale& s : sales)
            QVERIFY(trap.AddPelt({QString::number(id++), s.animal, s.grade, s.buyer, QString()},
                                 day(s.sold.year(), s.sold.month(), s.sold.day()), s.qty, s.price));
        // What the windows cannot store: blanks around a name, records without a date.
        const std::shared_ptr<Connection> connection = trap.conDataBase();
        QVERIFY(connection->Open());
        for (const auto& [sql, key] : QList<std::pair<QString, QString>>{
                 {"UPDATE tblCatch SET Animal = ' beaver', SetType = 'dirt hole ' WHERE CatchID = ?", "8"},
                 {"UPDATE tblCatch SET DateSet = NULL WHERE CatchID = ?", "13"},
                 {"UPDATE tblPelts SET Animal = ' Beaver ', Buyer = 'jones ' WHERE PeltID = ?", "19"},
                 {"UPDATE tblPelts SET DateSold = NULL WHERE PeltID = ?", "20"}})
            QVERIFY2(connection->ExecuteNonQuery(sql, {key}), qPrintable(sql));
        connection->Close();
        QCOMPARE(m_boxes->count(), 0);
    }
    void cleanupTestCase()
    {
        // No test may have left an error log; this is checked before the folder is reset.
        QVERIFY(!QFile::exists(m_folder->errorLog()));
        m_boxes.reset();
        m_folder.reset();
    }

    void figures_data()
    {
        // season is the season's first year, with 0 meaning every season and undated records last
        // under an empty season; expected is the rows as text() renders them.
        QTest::addColumn<QString>("read");
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("season");
        QTest::addColumn<QString>("expected");
        // Seasons come from set and sale dates only: catch 8's pull in 2074 adds none, and the
        // undated catch 13 and sale 20 add none either.
        QTest::newRow("seasons, not the undated") << "seasons"
                                                  << "" << 0 << "2024\n2025";
        // Beaver 3 is catches 1 and 2 plus catch 8, stored as " beaver"; Muskrat 1 is catch 3, set
        // on the last day of season 2024.
        QTest::newRow("animal, start day and day before, spellings folded")
            << "catches"
            << "Animal" << 2024 << "2024|Beaver|3\n2024|Muskrat|1";
        // Rows go by count, then by collation. "Lynx" and "lynx" tie and the lower-case spelling
        // is shown. The blank animal of catch 5 stays its own group, and Pekan and Pékan stay
        // apart.
        QTest::newRow("animal, blank kept, case tie, accents apart")
            << "catches"
            << "Animal" << 2025 << "2025|Muskrat|3\n2025|lynx|2\n2025||1\n2025|Pekan|1\n2025|Pékan|1";
        // The undated catch 13, stored as "BEAVER", comes last, shown as "Beaver".
        QTest::newRow("animal, every season, undated last")
            << "catches"
            << "Animal" << 0
            << "2024|Beaver|3\n2024|Muskrat|1\n2025|Muskrat|3\n2025|lynx|2\n2025||1\n2025|Pekan|1\n2025|Pékan|1\n"
               "|Beaver|1";
        // Catch 8's "dirt hole ", with its trailing blank, counts with the two "Dirt Hole"
        // catches.
        QTest::newRow("set type, folded") << "catches"
                                          << "SetType" << 2024 << "2024|Dirt Hole|3\n2024|Cubby|1";
        QTest::newRow("bait, emoji") << "catches"
                                     << "Bait" << 2025
                                     << "2025|Lure C|4\n2025|Lure B|2\n2025|😀 Lure|1\n2025|Lure A|1";
        QTest::newRow("location") << "catches"
                                  << "Location" << 2024 << "2024|Creek|4";
        QTest::newRow("trap type and size") << "catches"
                                            << "TrapTypeSize" << 2025 << "2025|Coil 1.5|7\n2025|Body Grip 1.5|1";
        // Weeks are seven-day blocks from the season start: 15 December 2024 is offset 75, and 75
        // / 7 = 10 gives week 11; 30 September 2025 is offset 364, week 53.
        QTest::newRow("weeks, last day is week 53") << "catches"
                                                    << "Week" << 2024
                                                    << "2024|1|1\n2024|6|1\n2024|11|1\n2024|53|1";
        // 8 October 2025 is offset 7, week 2; 1 January 2026 is offset 92, week 14.
        QTest::newRow("weeks, day 8 is week 2")
            << "catches"
            << "Week" << 2025 << "2025|1|1\n2025|2|1\n2025|3|2\n2025|4|2\n2025|5|1\n2025|14|1";
        QTest::newRow("weeks, every season, undated have none")
            << "catches"
            << "Week" << 0
            << "2024|1|1\n2024|6|1\n2024|11|1\n2024|53|1\n"
               "2025|1|1\n2025|2|1\n2025|3|2\n2025|4|2\n2025|5|1\n2025|14|1";
        // The columns after the set type are catches with nights, average, median, minimum,
        // maximum, catches without a pull date, and catches pulled before set. Dirt Hole's 3, 2
        // and 18262 nights average 18267 / 3 = 6089, with median 3. Cubby's only catch has no pull
        // date, so its figures are null.
        QTest::newRow("nights, no pull date left out, fifty years counted")
            << "nights"
            << "SetType" << 2024 << "2024|Cubby|0|||||1|0\n2024|Dirt Hole|3|6089.00|3.00|2|18262|0|0";
        // Cubby's catch 5 was pulled the day before it was set, so it counts only in the last
        // column. Its other catches give 1 and 10 nights, averaging 5.5.
        QTest::newRow("nights, pulled before set left out")
            << "nights"
            << "SetType" << 2025
            << "2025|Cubby|2|5.50|5.50|1|10|0|1\n2025|Dirt Hole|1|4.00|4.00|4|4|0|0\n2025|Snare|2|1.00|1.00|1|1|2|0";
        // Rows here go by name, not by count as in the catch rows.
        QTest::newRow("nights by bait") << "nights"
                                        << "Bait" << 2025
                                        << "2025|😀 Lure|1|10.00|10.00|10|10|0|0\n2025|Lure A|1|4.00|4.00|4|4|0|0\n"
                                           "2025|Lure B|1|1.00|1.00|1|1|0|1\n2025|Lure C|2|1.00|1.00|1|1|2|0";
        QTest::newRow("nights, every season, undated left out")
            << "nights"
            << "Bait" << 0
            << "2024|Lure A|3|6089.00|3.00|2|18262|0|0\n2024|Lure B|0|||||1|0\n"
               "2025|😀 Lure|1|10.00|10.00|10|10|0|0\n2025|Lure A|1|4.00|4.00|4|4|0|0\n"
               "2025|Lure B|1|1.00|1.00|1|1|0|1\n2025|Lure C|2|1.00|1.00|1|1|2|0\n|Lure C|0|||||1|0";
        // Price is a sale's total: Beaver sold 2 for 50 and 1 for 20, so 70 over 3 pelts is 23.33
        // each, with 20 and 50 as the lowest and highest sale.
        QTest::newRow("sales by animal") << "sales"
                                         << "Animal" << 2024
                                         << "2024|Beaver|3|70.00|23.33|20.00|50.00\n"
                                            "2024|Muskrat|4|20.00|5.00|20.00|20.00";
        // Sale 19, stored as " Beaver ", joins the 3 for 90, giving 4 pelts for 120. Muskrat's
        // quantities 0 and -1 sum to -1, so there is no average; 0.00 is the zero-priced sale.
        QTest::newRow("sales, blanks folded, no pelts gives no average")
            << "sales"
            << "Animal" << 2025 << "2025|Beaver|4|120.00|30.00|30.00|90.00\n2025|Muskrat|-1|5.00||0.00|5.00";
        QTest::newRow("sales by grade") << "sales"
                                        << "Grade" << 2024
                                        << "2024|I|6|70.00|11.67|20.00|50.00\n2024|II|1|20.00|20.00|20.00|20.00";
        // "jones " folds into Jones: 3 + 0 - 1 + 1 = 3 pelts for 125.
        QTest::newRow("sales by buyer, every season, undated last")
            << "sales"
            << "Buyer" << 0
            << "2024|Smith|7|90.00|12.86|20.00|50.00\n2025|Jones|3|125.00|41.67|0.00|90.00\n"
               "|Smith|2|10.00|5.00|10.00|10.00";
        // A season without records gives an empty set, while an unknown group gives a null one.
        QTest::newRow("a season without records") << "sales"
                                                  << "Animal" << 2019 << "";
        QTest::newRow("unknown group") << "catches"
                                       << "Notes" << 2024 << "<null>";
        // The columns are caught, sold, on hand, price per pelt, the season of that price, and
        // value: Muskrat has 1 - 4 = -3 at 5.00, which is -15.00.
        QTest::newRow("fur on hand, sold as many as caught, more than caught")
            << "hand"
            << "" << 2024 << "2024|Beaver|3|3|0|23.33|2024|0.00\n2024|Muskrat|1|4|-3|5.00|2024|-15.00";
        // Muskrat has no 2025 average, so the 2024 price of 5.00 is used: 3 - (-1) = 4 on hand,
        // worth 20.00. Animals never sold get no price.
        const QString hand2025 = QStringLiteral(
            "2025|Muskrat|3|-1|4|5.00|2024|20.00\n2025|lynx|2|0|2|||\n2025||1|0|1|||\n2025|Pekan|1|0|1|||\n"
            "2025|Pékan|1|0|1|||\n2025|Beaver|0|4|-4|30.00|2025|-120.00");
        QTest::newRow("fur on hand, the season before's price, none at all") << "hand"
                                                                             << "" << 2025 << hand2025;
        QTest::newRow("fur on hand, every season")
            << "hand"
            << "" << 0
            << "2024|Beaver|3|3|0|23.33|2024|0.00\n2024|Muskrat|1|4|-3|5.00|2024|-15.00\n" + hand2025 +
                   "\n|Beaver|1|0|1|||\n|Muskrat|0|2|-2|5.00||-10.00";
        QTest::newRow("fur on hand, a season without records") << "hand"
                                                               << "" << 2019 << "";
    }
    void figures()
    {
        QFETCH(QString, read);
        QFETCH(QString, group);
        QFETCH(int, season);
        QFETCH(QString, expected);
        Trap trap;
        std::unique_ptr<Recordset> set;
        // Any read other than the four named goes to FurOnHand, as the "hand" rows do.
        if (read == QLatin1String("seasons"))
            set = trap.LoadSeasons(kStart);
        else if (read == QLatin1String("catches"))
            set = trap.CatchesBy(group, kStart, season);
        else if (read == QLatin1String("nights"))
            set = trap.NightsOutBy(group, kStart, season);
        else if (read == QLatin1String("sales"))
            set = trap.FurSalesBy(group, kStart, season);
        else
            set = trap.FurOnHand(kStart, season);
        QCOMPARE(text(set.get()), expected);
    }

    void animalAndWeekFromOneReading_data()
    {
        QTest::addColumn<int>("season");
        QTest::newRow("one season") << 2025;
        QTest::newRow("every season") << 0;
    }
    void animalAndWeekFromOneReading()
    {
        // The same rows as the two reads it stands for.
        QFETCH(int, season);
        Trap trap;
        QStringList animals;
        QStringList weeks;
        const std::unique_ptr<Recordset> both = trap.CatchesByAnimalAndWeek(kStart, season);
        QVERIFY(both);
        for (int row = 0; row < both->RecordCount(); ++row) {
            QVariantList values = both->rowAt(row);
            // Rows with a value in the third column are week rows; the others are animal rows.
            const bool week = !values.value(2).isNull();
            // Dropping the unused column leaves Season, Item, Catches, so each row renders like a
            // row of the matching single read, and in the same order.
            values.removeAt(week ? 1 : 2);
            (week ? weeks : animals).append(text(std::make_unique<Recordset>(QStringList{"Season", "Item", "Catches"},
                                                                             QList<QVariantList>{values})
                                                     .get()));
        }
        QCOMPARE(animals.join(QLatin1Char('\n')), text(trap.CatchesBy(QStringLiteral("Animal"), kStart, season).get()));
        QCOMPARE(weeks.join(QLatin1Char('\n')), text(trap.CatchesBy(QStringLiteral("Week"), kStart, season).get()));
    }

    void seasonStartIsAParameter()
    {
        // With the season starting on 1 January, every record falls in its calendar year.
        Trap trap;
        // With "01-01", season 2025 is the calendar year: catch 3 replaces catch 6 of 2026, and
        // Muskrat is again 3.
        QCOMPARE(text(trap.CatchesBy(QStringLiteral("Animal"), QStringLiteral("01-01"), 2025).get()),
                 QStringLiteral("2025|Muskrat|3\n2025|lynx|2\n2025||1\n2025|Pekan|1\n2025|Pékan|1"));
        // A start day no year has, 30 February, gives a null set.
        QCOMPARE(text(trap.LoadSeasons(QStringLiteral("02-30")).get()), QStringLiteral("<null>"));
    }

    void trapInventory()
    {
        Trap trap;
        QVERIFY(trap.AddTrap({"T1", "Coil", "Duke", "1.5", "Dyed", ""}, day(2025, 1, 1), 12));
        QVERIFY(trap.AddTrap({"T2", "Coil", "Bridger", "1.5", "Dyed", ""}, day(2025, 1, 1), -2));
        QVERIFY(trap.AddTrap({"T3", "Coil", "Duke", "2", "Dyed", ""}, day(2025, 1, 1), 0));
        // Rows group by type and size across makes: 12 + (-2) = 10 for Coil 1.5, and size 2 stays
        // listed with 0.
        QCOMPARE(text(trap.TrapInventoryBy().get()), QStringLiteral("Coil|1.5|10\nCoil|2|0"));
    }

    void damagedDatabaseGivesNothingAndNoBox()
    {
        TestAppFolder damaged;
        QFile file(damaged.databaseFile());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Fills this folder's database file with 4096 bytes of "x".
        file.write(QByteArray(4096, 'x'));
        file.close();
        Trap trap;
        // Each read below returns a null set.
        QVERIFY(!trap.LoadSeasons(kStart));
        QVERIFY(!trap.CatchesBy(QStringLiteral("Animal"), kStart, 2024));
        QVERIFY(!trap.NightsOutBy(QStringLiteral("Bait"), kStart, 0));
        QVERIFY(!trap.FurSalesBy(QStringLiteral("Buyer"), kStart, 2024));
        QVERIFY(!trap.FurOnHand(kStart, 0));
        QVERIFY(!trap.TrapInventoryBy());
        QCOMPARE(m_boxes->count(), 0);
    }

private:
    std::unique_ptr<TestAppFolder> m_folder;
    std::unique_ptr<BoxResponder> m_boxes;
};

QTEST_GUILESS_MAIN(TestTrapStats)
#include "tst_trapstats.moc"
