// Which automatic backups are let go: the newest starts, one per month, never the last good one.

#include "BackupRotation.h"

#include <QTest>

namespace {

// Turns a "yyyy-MM-dd HH:mm" stamp into the name the program gives a backup taken then; `good`
// false gives the damaged form.
QString name(const char* stamp, bool good = true)
{
    return backup::backupFileName(QDateTime::fromString(QLatin1String(stamp), QStringLiteral("yyyy-MM-dd HH:mm")),
                                  good);
}

} // namespace

class TestBackupRotation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Only the exact lower-case forms are parsed; a real date is needed, and any suffix or extra
    // text makes the name unparsed.
    void names_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("parsed");
        QTest::addColumn<bool>("good");
        QTest::newRow("good") << QStringLiteral("corvane-20261216-181500.mgr") << true << true;
        QTest::newRow("damaged") << QStringLiteral("corvane-20261216-181500-damaged.mgr") << true << false;
        // Only the names the program writes itself, letter case included.
        QTest::newRow("other case") << QStringLiteral("Corvane-20261216-181500.MGR") << false << false;
        QTest::newRow("upper case") << QStringLiteral("CORVANE-20200101-000000.MGR") << false << false;
        QTest::newRow("damaged, other case") << QStringLiteral("corvane-20261216-181500-DAMAGED.mgr") << false << false;
        // 31 February does not exist, so the name is refused even though its digits fit the
        // pattern.
        QTest::newRow("no such day") << QStringLiteral("corvane-20260231-181500.mgr") << false << false;
        QTest::newRow("a copy of its own") << QStringLiteral("corvane-20261216-181500 (copy).mgr") << false << false;
        QTest::newRow("left half-written") << QStringLiteral("corvane-20261216-181500.mgr.part") << false << false;
        QTest::newRow("the settings") << QStringLiteral("brackwen.ini") << false << false;
    }

    void names()
    {
        QFETCH(QString, fileName);
        QFETCH(bool, parsed);
        QFETCH(bool, good);
        backup::BackupName result;
        QCOMPARE(backup::parseBackupName(fileName, &result), parsed);
        if (parsed) {
            QCOMPARE(result.good, good);
            // Both parsed rows carry 20261216-181500, so the parsed time must be 16 December 2026,
            // 18:15:00.
            QCOMPARE(result.taken, QDateTime(QDate(2026, 12, 16), QTime(18, 15)));
        }
        // Called without `good`, it gives the good form: 2 January 2026, 03:04:05 becomes
        // corvane-20260102-030405.mgr.
        QCOMPARE(backup::backupFileName(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5))),
                 QStringLiteral("corvane-20260102-030405.mgr"));
    }

    void rotation_data()
    {
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<int>("keep");
        QTest::addColumn<QStringList>("deleted");

        // Twelve starts this day, 00:00 to 11:00, the hour padded to two digits.
        QStringList tenToday;
        for (int i = 0; i < 12; ++i)
            tenToday << name(QStringLiteral("2026-12-16 %1:00").arg(i, 2, 10, QLatin1Char('0')).toLatin1());
        // Keeping 10 of 12 lets the two oldest go; the expected list runs newest first, 01:00
        // before 00:00.
        QTest::newRow("the newest starts stay") << tenToday << 10 << QStringList{tenToday.at(1), tenToday.at(0)};
        QTest::newRow("keep setting") << tenToday << 11 << QStringList{tenToday.at(0)};

        // One a month for a year and a half, all older than this month's starts.
        QStringList monthly;
        // Two backups a month, on the 1st and the 10th, from July 2025 to December 2026; index i
        // is month i/2, and odd indices are the 10th.
        for (int month = 0; month < 18; ++month) {
            const QDate first = QDate(2025, 7, 1).addMonths(month);
            monthly << name(first.toString(QStringLiteral("yyyy-MM-dd 08:00")).toLatin1());
            monthly << name(first.addDays(9).toString(QStringLiteral("yyyy-MM-dd 08:00")).toLatin1());
        }
        // keep 1: the newest start; then the newer of each of the last 12 months (Jan to Dec 2026).
        QStringList monthlyGone;
        for (int i = 0; i < monthly.size(); ++i) {
            // Index 12 is month 6, January 2026, so indices 12 to 35 cover the twelve months up to
            // now.
            const bool recentMonth = i >= 12;
            const bool newerInMonth = i % 2 == 1;
            // The newest start, 2026-12-10, is also December's newer copy, so with keep 1 exactly
            // the twelve odd indices from 13 to 35 stay and the other 24 go.
            if (!(recentMonth && newerInMonth))
                monthlyGone << monthly.at(i);
        }
        // The expected list is newest first, as backupsToDelete returns it.
        std::reverse(monthlyGone.begin(), monthlyGone.end());
        QTest::newRow("one per month for a year") << monthly << 1 << monthlyGone;

        // Every recent start was of a damaged file: the last good one stays, however old.
        const QStringList damagedStarts = {name("2026-12-16 09:00", false), name("2026-12-15 09:00", false),
                                           name("2026-12-14 09:00", false)};
        const QString oldGood = name("2024-03-01 10:00");
        const QString olderGood = name("2024-02-01 10:00");
        // With keep 2, the damaged starts of the 16th and 15th stay by count and the 14th goes;
        // the 2024-03 good copy stays as the last good one, and the older good copy goes.
        QTest::newRow("the only good backup stays")
            << (damagedStarts + QStringList{oldGood, olderGood}) << 2 << QStringList{damagedStarts.at(2), olderGood};
        // November's newer copy is damaged, so the good one of the 2nd is kept for November and
        // the damaged one goes.
        QTest::newRow("a month's damaged copy does not stand for it")
            << QStringList{name("2026-12-16 09:00"), name("2026-11-20 09:00", false), name("2026-11-02 09:00")} << 1
            << QStringList{name("2026-11-20 09:00", false)};
        // None of these names parse except the last, so only it is considered, and keep 1 keeps
        // it.
        QTest::newRow("other files are never touched")
            << QStringList{QStringLiteral("notes.txt"), QStringLiteral("corvane-x.mgr"),
                           QStringLiteral("CORVANE-20200101-000000.MGR"), QStringLiteral("corvane-20200101-000000.mgr.part"),
                           name("2026-12-16 09:00")}
            << 1 << QStringList{};
        // With keep 1, the future-dated backup is the one kept by count, 12-16 stays as December's
        // copy, and 12-15 goes.
        QTest::newRow("a clock set back leaves the future ones to the start count")
            << QStringList{name("2027-06-01 09:00"), name("2026-12-16 09:00"), name("2026-12-15 09:00")} << 1
            << QStringList{name("2026-12-15 09:00")};
        QTest::newRow("nothing there") << QStringList{} << 10 << QStringList{};
    }

    void rotation()
    {
        QFETCH(QStringList, present);
        QFETCH(int, keep);
        QFETCH(QStringList, deleted);
        // A fixed now sets which twelve months count as recent.
        const QDateTime now(QDate(2026, 12, 16), QTime(18, 0));
        QCOMPARE(backup::backupsToDelete(present, now, keep), deleted);
        // The listing's order does not matter.
        QStringList reversed = present;
        std::reverse(reversed.begin(), reversed.end());
        // The same result from the reversed listing shows that the order comes from the names'
        // times, not from their place in the input.
        QCOMPARE(backup::backupsToDelete(reversed, now, keep), deleted);
    }
};

// No widgets are needed, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestBackupRotation)
#include "tst_backuprotation.moc"
