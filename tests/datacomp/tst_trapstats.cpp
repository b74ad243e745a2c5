// Season statistics of the data component on a small fixture of catches and sales across two
// seasons and the season's start day, checked against figures worked out by hand.

#include "BoxResponder.h"
#include "TestAppFolder.h"
#include "Trap.h"

#include <QFile>
#include <QTest>

namespace {

const QString kStart = QStringLiteral("10-01");

QDateTime day(int y, int m, int d)
{
    return QDateTime(QDate(y, m, d), QTime(9, 30));
}

// The rows of a set as "value|value|…" lines; numbers with two decimals, null as empty.
QString text(const Recordset* set)
{
    if (set == nullptr)
        return QStringLiteral("<null>");
    QStringList lines;
    for (int row = 0; row < set->RecordCount(); ++row) {
        QStringList cells;
        for (const QVariant& value : set->rowAt(row)) {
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

class TestTrapStats : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        m_folder = std::make_unique<TestAppFolder>();
        QVERIFY(m_folder->isValid());
        m_boxes = std::make_unique<BoxResponder>();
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
        };
        int id = 1;
        for (const Catch& c : catches) {
            const QList<QDateTime> dates{c.set.startOfDay().addSecs(8 * 3600),
                                         c.pulled.isValid() ? QDateTime(c.pulled, QTime(7, 0)) : QDateTime()};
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
        };
        for (const Sale& s : sales)
            QVERIFY(trap.AddPelt({QString::number(id++), s.animal, s.grade, s.buyer, QString()},
                                 day(s.sold.year(), s.sold.month(), s.sold.day()), s.qty, s.price));
        QCOMPARE(m_boxes->count(), 0);
    }
    void cleanupTestCase()
    {
        QVERIFY(!QFile::exists(m_folder->errorLog()));
        m_boxes.reset();
        m_folder.reset();
    }

    void figures_data()
    {
        QTest::addColumn<QString>("read");
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("season");
        QTest::addColumn<QString>("expected");
        QTest::newRow("seasons") << "seasons"
                                 << "" << 0 << "2024\n2025";
        QTest::newRow("animal, start day and day before") << "catches"
                                                          << "Animal" << 2024 << "2024|Beaver|2\n2024|Muskrat|1";
        QTest::newRow("animal, blank kept") << "catches"
                                            << "Animal" << 2025 << "2025|Muskrat|3\n2025||1";
        QTest::newRow("animal, every season")
            << "catches"
            << "Animal" << 0 << "2024|Beaver|2\n2024|Muskrat|1\n2025|Muskrat|3\n2025||1";
        QTest::newRow("set type") << "catches"
                                  << "SetType" << 2025 << "2025|Cubby|3\n2025|Dirt Hole|1";
        QTest::newRow("bait, emoji") << "catches"
                                     << "Bait" << 2025 << "2025|Lure B|2\n2025|Lure A|1\n2025|😀 Lure|1";
        QTest::newRow("location") << "catches"
                                  << "Location" << 2024 << "2024|Creek|3";
        QTest::newRow("trap type and size") << "catches"
                                            << "TrapTypeSize" << 2025 << "2025|Coil 1.5|3\n2025|Body Grip 1.5|1";
        QTest::newRow("weeks, last day is week 53") << "catches"
                                                    << "Week" << 2024 << "2024|1|1\n2024|11|1\n2024|53|1";
        QTest::newRow("weeks, day 8 is week 2") << "catches"
                                                << "Week" << 2025 << "2025|1|1\n2025|2|1\n2025|5|1\n2025|14|1";
        QTest::newRow("nights, no pull date skipped") << "nights"
                                                      << "SetType" << 2024 << "2024|Dirt Hole|2|2.50|2.50|2|3";
        QTest::newRow("nights, pulled before set counted") << "nights"
                                                           << "SetType" << 2025
                                                           << "2025|Cubby|3|3.33|1.00|-1|10\n"
                                                              "2025|Dirt Hole|1|4.00|4.00|4|4";
        QTest::newRow("nights by bait") << "nights"
                                        << "Bait" << 2025
                                        << "2025|Lure A|1|4.00|4.00|4|4\n2025|Lure B|2|0.00|0.00|-1|1\n"
                                           "2025|😀 Lure|1|10.00|10.00|10|10";
        QTest::newRow("sales by animal") << "sales"
                                         << "Animal" << 2024 << "2024|Beaver|3|70.00|23.33|20.00|50.00";
        QTest::newRow("sales, no pelts gives no average") << "sales"
                                                          << "Animal" << 2025
                                                          << "2025|Beaver|3|90.00|30.00|90.00|90.00\n"
                                                             "2025|Muskrat|-1|5.00||0.00|5.00";
        QTest::newRow("sales by grade") << "sales"
                                        << "Grade" << 2024
                                        << "2024|I|2|50.00|25.00|50.00|50.00\n2024|II|1|20.00|20.00|20.00|20.00";
        QTest::newRow("sales by buyer, every season")
            << "sales"
            << "Buyer" << 0 << "2024|Smith|3|70.00|23.33|20.00|50.00\n2025|Jones|2|95.00|47.50|0.00|90.00";
        QTest::newRow("a season without records") << "sales"
                                                  << "Animal" << 2019 << "";
        QTest::newRow("unknown group") << "catches"
                                       << "Notes" << 2024 << "<null>";
    }
    void figures()
    {
        QFETCH(QString, read);
        QFETCH(QString, group);
        QFETCH(int, season);
        QFETCH(QString, expected);
        Trap trap;
        std::unique_ptr<Recordset> set;
        if (read == QLatin1String("seasons"))
            set = trap.LoadSeasons(kStart);
        else if (read == QLatin1String("catches"))
            set = trap.CatchesBy(group, kStart, season);
        else if (read == QLatin1String("nights"))
            set = trap.NightsOutBy(group, kStart, season);
        else
            set = trap.FurSalesBy(group, kStart, season);
        QCOMPARE(text(set.get()), expected);
    }

    void seasonStartIsAParameter()
    {
        // With the season starting on 1 January, every record falls in its calendar year.
        Trap trap;
        QCOMPARE(text(trap.CatchesBy(QStringLiteral("Animal"), QStringLiteral("01-01"), 2025).get()),
                 QStringLiteral("2025|Muskrat|3\n2025||1"));
        QCOMPARE(text(trap.LoadSeasons(QStringLiteral("02-30")).get()), QStringLiteral("<null>"));
    }

    void trapInventory()
    {
        Trap trap;
        QVERIFY(trap.AddTrap({"T1", "Coil", "Duke", "1.5", "Dyed", ""}, day(2025, 1, 1), 12));
        QVERIFY(trap.AddTrap({"T2", "Coil", "Bridger", "1.5", "Dyed", ""}, day(2025, 1, 1), -2));
        QVERIFY(trap.AddTrap({"T3", "Coil", "Duke", "2", "Dyed", ""}, day(2025, 1, 1), 0));
        QCOMPARE(text(trap.TrapInventoryBy().get()), QStringLiteral("Coil|1.5|10\nCoil|2|0"));
    }

    void damagedDatabaseGivesNothingAndNoBox()
    {
        TestAppFolder damaged;
        QFile file(damaged.databaseFile());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray(4096, 'x'));
        file.close();
        Trap trap;
        QVERIFY(!trap.LoadSeasons(kStart));
        QVERIFY(!trap.CatchesBy(QStringLiteral("Animal"), kStart, 2024));
        QVERIFY(!trap.NightsOutBy(QStringLiteral("Bait"), kStart, 0));
        QVERIFY(!trap.FurSalesBy(QStringLiteral("Buyer"), kStart, 2024));
        QVERIFY(!trap.TrapInventoryBy());
        QCOMPARE(m_boxes->count(), 0);
    }

private:
    std::unique_ptr<TestAppFolder> m_folder;
    std::unique_ptr<BoxResponder> m_boxes;
};

QTEST_GUILESS_MAIN(TestTrapStats)
#include "tst_trapstats.moc"
