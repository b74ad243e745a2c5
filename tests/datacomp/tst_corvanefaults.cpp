// The data component when the database cannot be used: which operations log, which show the
// error box, which stay silent, and that nothing is half-written or leaks the password.

#include "AppFolder.h"
#include "BoxResponder.h"
#include "LogStamps.h"
#include "TestAppFolder.h"
#include "Trap.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTest>

#include <unistd.h>

namespace {

// Banner lines of the error log, compared byte for byte once crlfLines joins the expected lines:
// kLong rules off the title and each entry, kFrame precedes each entry's stamp line, and kShort
// ends the entry that failedCreation expects.
const QByteArray kLong = "%---------------------------------------------------%";
const QByteArray kShort = "%---------------------------------%";
const QByteArray kFrame = "%                                                   %";

// The six fields AddTrap and UpdateTrap take for one trap, differing only in the id; the last two
// fields are empty strings.
QStringList trapText(const QString& id)
{
    return {id, QStringLiteral("Coil Spring"), QStringLiteral("Duke"), QStringLiteral("1.5"), QString(), QString()};
}

// The whole text the error box must show, so a comparison fails on any extra or missing line; for
// example 14, "D" and "AddTrap" give "ERROR # 14", a blank line, "D", the library line and
// "Function: AddTrap".
QString errorBoxText(int number, const QString& description, const QString& function)
{
    return QStringLiteral("ERROR # ") + QString::number(number) + QStringLiteral("\n\n") + description +
           QStringLiteral("\nIn the Dynamic Link Library\nFunction: ") + function;
}

// Tests writability by writing rather than by reading permission bits, which root ignores: a
// folder takes a probe file that is removed at once, and a file is opened for append so its
// content is never truncated.
bool writable(const QString& path)
{
    if (QFileInfo(path).isDir()) {
        QFile probe(path + QStringLiteral("/probe"));
        const bool created = probe.open(QIODevice::WriteOnly);
        probe.remove();
        return created;
    }
    return QFile(path).open(QIODevice::Append);
}

// Makes a file or folder unwritable, even for root (where plain permissions do not bind);
// false when that cannot be done here.
bool makeReadOnly(const QString& path)
{
    // Drops every write bit, leaving read and search for the owner and read for group and others.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                    QFileDevice::ReadOther);
    // For an ordinary user the permissions alone are enough.
    if (!writable(path))
        return true;
    // As root the permission bits do not bind, so only the immutable flag set by chattr stops
    // writes, and the write probe is repeated to confirm it; a non-root caller that can still
    // write gets false.
    return geteuid() == 0 && QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path}) == 0 &&
           !writable(path);
}

// Undoes makeReadOnly: the immutable flag is cleared first, since while it is set even the
// permission change below is refused; the owner then gets read, write and search back.
void makeWritable(const QString& path)
{
    if (geteuid() == 0)
        QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), path});
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

} // namespace

// Each slot runs as one test, and a slot ending in _data supplies the rows for the slot of the
// same name, which QTest runs once per row.
class TestCorvaneFaults : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row names a way to break the database, the error number the box and the log must carry,
    // and whether reads still succeed; only the two read-only rows keep reads working, since the
    // file itself is intact.
    void unusableDatabase_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("number");
        QTest::addColumn<bool>("readable");
        QTest::newRow("missing file") << QStringLiteral("missing") << 14 << false;
        QTest::newRow("wrong password") << QStringLiteral("password") << 26 << false;
        QTest::newRow("not a database") << QStringLiteral("junk") << 26 << false;
        QTest::newRow("read-only file") << QStringLiteral("readonly") << 8 << true;
        QTest::newRow("read-only folder") << QStringLiteral("readonlyfolder") << 14 << true;
    }
    // Writes one trap through a healthy database and then breaks it in the row's way. It then runs
    // a write, an update, a delete, a new id and a load, to see which raise a box and which log.
    void unusableDatabase()
    {
        QFETCH(QString, fault);
        QFETCH(int, number);
        QFETCH(bool, readable);

        TestAppFolder folder;
        QVERIFY(folder.isValid());
        // Read before the password row rewrites the settings, so the leak checks below look for
        // the real password.
        const QString password = corvane::databasePassword();
        {
            // This Trap is destroyed at the end of the block, before any fault is made; BN-1 gives
            // the read-only rows one record to read back.
            Trap trap;
            QVERIFY(trap.AddTrap(trapText(QStringLiteral("BN-1")), QDateTime(QDate(2024, 3, 1), QTime()), 3));
        }
        // Fixed junk bytes, each i*7+3 cut to a char (3, 10, 17, and so on), so the file can be
        // compared with them afterwards.
        QByteArray junk(4096, '\0');
        for (int i = 0; i < junk.size(); ++i)
            junk[i] = char(i * 7 + 3);
        if (fault == QLatin1String("missing")) {
            QVERIFY(QFile::remove(folder.databaseFile()));
        } else if (fault == QLatin1String("password")) {
            // Replaces the password in the settings, so the file is still there but the stored
            // password no longer matches it.
            QSettings(corvane::settingsPath(), QSettings::IniFormat)
                .setValue(QStringLiteral("Database/Password"), QStringLiteral("zz0000"));
        } else if (fault == QLatin1String("junk")) {
            QFile file(folder.databaseFile());
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(junk);
        }
        // The path to lock: the database file, the traps folder holding it, or nothing for the
        // other rows.
        const QString readOnly = fault == QLatin1String("readonly")         ? folder.databaseFile()
                                 : fault == QLatin1String("readonlyfolder") ? folder.file(QStringLiteral("traps"))
                                                                            : QString();
        // Skips rather than fails where neither permissions nor the immutable flag can stop
        // writes.
        if (!readOnly.isEmpty() && !makeReadOnly(readOnly))
            QSKIP("the database cannot be made read-only here");
        // Restores write access on every way out of the test, including the early return of a
        // failing QVERIFY.
        const auto restore = qScopeGuard([&] {
            if (!readOnly.isEmpty())
                makeWritable(readOnly);
        });

        BoxResponder boxes;
        Trap trap;
        // from and to bracket the calls that write log entries, whose stamps show as <stamp> in
        // the expected log once markStamps has seen it.
        const QDateTime from = QDateTime::currentDateTime();
        // The failed add must raise exactly one box, titled, critical and offering only OK.
        QVERIFY(!trap.AddTrap(trapText(QStringLiteral("BN-2")), QDateTime::currentDateTime(), 1));
        QCOMPARE(boxes.count(), 1);
        const corvane::BoxRequest box = boxes.last();
        QCOMPARE(box.title, QStringLiteral("Corvane"));
        QCOMPARE(box.icon, corvane::BoxIcon::Critical);
        QCOMPARE(box.buttons, corvane::BoxButtons::Ok);
        QVERIFY2(box.text.startsWith(QStringLiteral("ERROR # %1\n\n").arg(number)), qPrintable(box.text));
        // Example: in "ERROR # 26\n\nD\nIn the Dynamic Link Library\nFunction: AddTrap", sections
        // 0 and 1 are the heading and the blank line, and the last two are the library and
        // function lines, which leaves "D"; a description of several lines survives whole.
        const QString description =
            box.text.section(QLatin1Char('\n'), 2, -3); // between the blank line and the last two lines
        QVERIFY(!description.isEmpty());
        // Rebuilding the whole text from its parts shows that nothing else is in the box.
        QCOMPARE(box.text, errorBoxText(number, description, QStringLiteral("AddTrap")));
        // The object also records which function failed, AddTrap here.
        QCOMPARE(trap.strFunction(), QStringLiteral("AddTrap"));

        // An update of a trap only logs.
        QVERIFY(!trap.UpdateTrap(trapText(QStringLiteral("BN-1")), QDateTime::currentDateTime(), 1));
        QCOMPARE(boxes.count(), 1);

        // A delete that cannot run asks nothing.
        QVERIFY(!trap.DeleteTrap(QStringLiteral("BN-1")));
        QCOMPARE(boxes.count(), 1);

        // A new number that cannot be read shows the box and writes nothing to the log.
        auto number1 = trap.GetNewTrapID();
        // GetNewTrapID gives a value only where reading still works; where it does not, a second
        // box names GetNewTrapID, yet the log expected below has no entry for it.
        QCOMPARE(bool(number1), readable);
        QCOMPARE(boxes.count(), readable ? 1 : 2);
        if (!readable) {
            QCOMPARE(boxes.last().text, errorBoxText(number, description, QStringLiteral("GetNewTrapID")));
            QCOMPARE(trap.strFunction(), QStringLiteral("GetNewTrapID"));
        }
        // LoadTraps follows the same split and adds no entry to the log, as the exact comparison
        // below shows.
        QCOMPARE(bool(trap.LoadTraps()), readable);
        const QDateTime to = QDateTime::currentDateTime();

        QFile log(folder.errorLog());
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QByteArray bytes = log.readAll();
        const QByteArray text = description.toUtf8();
        // The whole log must be the new-log banner with its title indented 14 spaces, then one
        // entry for AddTrap and one for UpdateTrap, each closed by the description. DeleteTrap,
        // GetNewTrapID and LoadTraps add nothing. The first stamp line has two spaces before Error
        // and the second has one.
        QCOMPARE(markStamps(bytes, from, to),
                 crlfLines({kLong, QByteArray(14, ' ') + "Brackwen - Error Log", kLong, kFrame,
                            "<stamp>  Error: " + QByteArray::number(number), "AddTrap - DLL Function", kLong, text,
                            kLong, kFrame, "<stamp> Error: " + QByteArray::number(number), "UpdateTrap - DLL Function",
                            kLong, text, kLong}));
        // The password must stay out of both the log and the box text, whichever fault the row
        // made.
        QVERIFY(!bytes.contains(password.toUtf8()));
        QVERIFY(!box.text.contains(password));

        // Nothing was half-written: the file is as it was.
        if (fault == QLatin1String("junk")) {
            QFile file(folder.databaseFile());
            QVERIFY(file.open(QIODevice::ReadOnly));
            // The junk row must find its file byte for byte as written, so the failed calls did
            // not rewrite it.
            QCOMPARE(file.readAll(), junk);
        }
        // Read-only rows can still load, and they find exactly the one trap written before the
        // fault, so the failed BN-2 left no row behind.
        if (readable) {
            auto rows = trap.LoadTraps();
            QCOMPARE(rows->RecordCount(), 1);
            QCOMPARE(rows->Fields(QStringLiteral("TrapID")).toString(), QStringLiteral("BN-1"));
        }
    }

    void errorBoxForAddressAndProfileUpdates_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::newRow("address") << QStringLiteral("UpdateAddress");
        QTest::newRow("profile") << QStringLiteral("UpdateOwner");
    }
    // folder(false) gives a folder without a database file, as readsOfMissingDatabaseAreSilent
    // checks, so either update fails with the number that the missing-file row expects.
    void errorBoxForAddressAndProfileUpdates()
    {
        QFETCH(QString, operation);
        TestAppFolder folder(false);
        QVERIFY(folder.isValid());
        BoxResponder boxes;
        Trap trap;
        const QDateTime from = QDateTime::currentDateTime();
        const QStringList text(12, QStringLiteral("x"));
        QVERIFY(!(operation == QLatin1String("UpdateAddress") ? trap.UpdateAddress(text) : trap.UpdateOwner(text)));
        const QDateTime to = QDateTime::currentDateTime();
        QCOMPARE(boxes.count(), 1);
        QVERIFY(boxes.lastText().startsWith(QStringLiteral("ERROR # 14\n\n")));
        QVERIFY(boxes.lastText().endsWith(QStringLiteral("\nIn the Dynamic Link Library\nFunction: ") + operation));
        const QByteArray log = markStamps(folder.errorLogBytes(), from, to);
        // Only the start is fixed: a new banner, here with its title indented 13 spaces, then the
        // entry that names the operation; whatever follows the entry's rule is not checked.
        QVERIFY2(log.startsWith(crlfLines({kLong, QByteArray(13, ' ') + "Brackwen - Error Log", kLong, kFrame,
                                           "<stamp>  Error: 14", operation.toUtf8() + " - DLL Function", kLong})),
                 log.constData());
    }

    // Adds raise a box while updates of catches and pelts only log; every kind logs.
    void failedWritesOfEveryKind_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<bool>("box");
        QTest::newRow("AddAddress") << QStringLiteral("AddAddress") << true;
        QTest::newRow("AddCatch") << QStringLiteral("AddCatch") << true;
        QTest::newRow("UpdateCatch") << QStringLiteral("UpdateCatch") << false;
        QTest::newRow("AddPelt") << QStringLiteral("AddPelt") << true;
        QTest::newRow("UpdatePelt") << QStringLiteral("UpdatePelt") << false;
        QTest::newRow("AddOwner") << QStringLiteral("AddOwner") << true;
    }
    void failedWritesOfEveryKind()
    {
        QFETCH(QString, operation);
        QFETCH(bool, box);
        TestAppFolder folder(false);
        BoxResponder boxes;
        Trap trap;
        const QStringList text(12, QStringLiteral("x"));
        // Catch operations take both dates, and pelt operations take only the first.
        const QList<QDateTime> dates{QDateTime::currentDateTime(), QDateTime::currentDateTime()};
        bool result = true;
        if (operation == QLatin1String("AddAddress"))
            result = trap.AddAddress(text);
        else if (operation == QLatin1String("AddCatch"))
            result = trap.AddCatch(text, dates);
        else if (operation == QLatin1String("UpdateCatch"))
            result = trap.UpdateCatch(text, dates);
        else if (operation == QLatin1String("AddPelt"))
            result = trap.AddPelt(text, dates[0], 1, 1.f);
        else if (operation == QLatin1String("UpdatePelt"))
            result = trap.UpdatePelt(text, dates[0], 1, 1.f);
        else
            result = trap.AddOwner(text);
        QVERIFY(!result);
        QCOMPARE(boxes.count(), box ? 1 : 0);
        if (box)
            QVERIFY(boxes.lastText().endsWith(QStringLiteral("Function: ") + operation));
        // Each kind must log its function name on a line of its own, with CRLF on both sides.
        QVERIFY(folder.errorLogBytes().contains(QByteArray("\r\n" + operation.toUtf8() + " - DLL Function\r\n")));
    }

    // Unlike the writes, which box or log, reads and deletes on a missing database fail with no
    // box, no log file and no database file made.
    void readsOfMissingDatabaseAreSilent()
    {
        TestAppFolder folder(false);
        BoxResponder boxes;
        Trap trap;
        QVERIFY(!trap.LoadNames());
        QVERIFY(!trap.RefreshAddress());
        QVERIFY(!trap.LoadCatch());
        QVERIFY(!trap.LoadCatchReport(QStringLiteral("C-1")));
        QVERIFY(!trap.RefreshCatch());
        QVERIFY(!trap.LoadTrapReport(QStringLiteral("BN-1")));
        QVERIFY(!trap.RefreshTraps());
        QVERIFY(!trap.LoadPelts());
        QVERIFY(!trap.RefreshPelts());
        QVERIFY(!trap.LoadOwner());
        QVERIFY(!trap.DeleteAddress(QStringLiteral("A-1")));
        QVERIFY(!trap.DeleteCatch(QStringLiteral("C-1")));
        QVERIFY(!trap.DeletePelt(QStringLiteral("P-1")));
        QCOMPARE(boxes.count(), 0);
        QVERIFY(!QFile::exists(folder.errorLog()));
        QVERIFY(!QFile::exists(folder.databaseFile())); // opening never creates the file
    }

    void failedCreation()
    {
        // A valid folder whose settings file is then removed, so that constructing the Trap
        // already fails to connect.
        TestAppFolder folder;
        QVERIFY(QFile::remove(corvane::settingsPath()));
        {
            QFile log(folder.errorLog());
            QVERIFY(log.open(QIODevice::WriteOnly));
            log.write(crlfLines({"earlier"}));
        }
        BoxResponder boxes;
        const QDateTime from = QDateTime::currentDateTime();
        // The box and the log entry come from construction alone, since no method has been called
        // yet.
        Trap trap;
        const QDateTime to = QDateTime::currentDateTime();
        QVERIFY(!trap.conDataBase());
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QStringLiteral("The database cannot be found!  If the database has been \n"
                                                   "moved it must be relocated back to the original folder! "));
        QCOMPARE(boxes.last().title, QStringLiteral("Corvane"));
        QCOMPARE(boxes.last().icon, corvane::BoxIcon::Critical);
        QCOMPARE(boxes.last().buttons, corvane::BoxButtons::Ok);
        const QByteArray log = markStamps(folder.errorLogBytes(), from, to);
        // After the earlier line come a frame line, an information heading, the stamp with a
        // single space and the connection step's name; the entry ends with the short rule.
        QVERIFY2(log.startsWith(crlfLines({"earlier", kFrame, "% Error Information %", "<stamp> Error: 14",
                                           "Initialize Database Connection", kLong})),
                 log.constData());
        QVERIFY(log.endsWith(crlfLines({kShort})));

        // The object lives on: writes fail with the box, reads give nothing, deletes ask nothing.
        boxes.clear();
        QVERIFY(!trap.AddTrap(trapText(QStringLiteral("BN-1")), QDateTime::currentDateTime(), 1));
        QCOMPARE(boxes.count(), 1);
        QVERIFY(boxes.lastText().endsWith(QStringLiteral("Function: AddTrap")));
        QVERIFY(!trap.LoadTraps());
        QVERIFY(!trap.DeleteTrap(QStringLiteral("BN-1")));
        QVERIFY(!trap.GetNewTrapID());
        QCOMPARE(boxes.count(), 2);
        QVERIFY(folder.errorLogBytes().contains("\r\nAddTrap - DLL Function\r\n"));
    }

    // With no log yet, the same failure starts a fresh log with the banner, its title indented 14
    // spaces, and no information heading.
    void failedCreationStartsNewLogWithoutInformationLine()
    {
        TestAppFolder folder;
        QVERIFY(QFile::remove(corvane::settingsPath()));
        BoxResponder boxes;
        const QDateTime from = QDateTime::currentDateTime();
        Trap trap;
        const QDateTime to = QDateTime::currentDateTime();
        const QByteArray log = markStamps(folder.errorLogBytes(), from, to);
        QVERIFY2(log.startsWith(crlfLines({kLong, QByteArray(14, ' ') + "Brackwen - Error Log", kLong, kFrame,
                                           "<stamp>  Error: 14", "Initialize Database Connection", kLong})),
                 log.constData());
    }
};

// Runs the tests under a core application with no GUI; the moc include after it is needed because
// the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestCorvaneFaults)
#include "tst_corvanefaults.moc"
