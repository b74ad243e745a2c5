// Bringing records to another installation and back after a loss: restoring a copy from any
// folder (made with this installation's password or another one), a missing database beside good
// backups, and databases of another schema version.

#include "AppFolder.h"
#include "BackupCommands.h"
#include "BackupRestore.h"
#include "BackupStore.h"
#include "BoxResponder.h"
#include "Connection.h"
#include "Database.h"
#include "DatabaseCheck.h"
#include "frmRestore.h"
#include "modGlobal.h"
#include "modMain.h"
#include "MsgBox.h"
#include "StartupSafety.h"
#include "StartupTest.h"
#include "TestAppFolder.h"
#include "WindowDriver.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

// Lets corvane::BoxResult be a QTest data column in missingDatabaseOtherAnswers_data.
Q_DECLARE_METATYPE(corvane::BoxResult)

namespace {

// The order here is the order of allRows' result, so two calls compare table by table.
const QStringList kTables = {QStringLiteral("tblTraps"), QStringLiteral("tblCatch"), QStringLiteral("tblPelts"),
                             QStringLiteral("tblAddress"), QStringLiteral("tblOwner")};

// Quotes, SQL-like text, accents and a character outside the Basic Multilingual Plane: any copy
// that rebuilds SQL from text or mangles encoding would change the rows compared.
const QString kAwkward = QStringLiteral("O'Brien's \"No. 2\" '; DROP TABLE tblTraps; -- Hélène 🦫");

// A null password removes the key, so the "empty" case leaves brackwen.ini without one; the
// QSettings object writes on destruction.
void setPassword(const QString& iniFile, const QString& password)
{
    QSettings settings(iniFile, QSettings::IniFormat);
    if (password.isNull())
        settings.remove(QStringLiteral("Database/Password"));
    else
        settings.setValue(QStringLiteral("Database/Password"), password);
}

// An application folder whose brackwen.ini holds `password` and whose database was made with it.
std::unique_ptr<TestAppFolder> install(const QString& password)
{
    // The password goes into brackwen.ini before the database is made with it, so both agree; null
    // is returned when either step fails, and callers QVERIFY it.
    auto folder = std::make_unique<TestAppFolder>(false);
    setPassword(folder->file(QStringLiteral("brackwen.ini")), password);
    if (!folder->isValid() || !corvane::createEmptyDatabase(folder->databaseFile(), password))
        return nullptr;
    return folder;
}

bool execute(const QString& path, const QString& password, const QStringList& statements,
             const QList<QVariantList>& params = {})
{
    // The first field of the connection string is left empty, and the path and password are passed
    // as given.
    Connection connection(corvane::ConnectionString{QString(), path, password});
    if (!connection.Open() || !connection.BeginTrans())
        return false;
    for (int i = 0; i < statements.size(); ++i) {
        // params.value(i) yields an empty list when a statement has no parameters, as with the
        // schema and delete statements.
        if (!connection.ExecuteNonQuery(statements.at(i), params.value(i)))
            return false;
    }
    return connection.CommitTrans();
}

// A row in every table, with texts that quoting gets wrong, and the owner.
bool fillRecords(const QString& path, const QString& password)
{
    // Six rows: two traps, one with a date and one with 10000 characters of notes, and one row in
    // each other table; the owner row is what OwnerName later reads back.
    return execute(
        path, password,
        {QStringLiteral("INSERT INTO tblTraps (TrapID, TrapType, Notes, Qty, TreatedDate) VALUES (?, ?, ?, ?, ?)"),
         QStringLiteral("INSERT INTO tblTraps (TrapID, TrapType, Notes, Qty) VALUES (?, ?, ?, ?)"),
         QStringLiteral("INSERT INTO tblCatch (CatchID, Animal, Location, DateSet) VALUES (?, ?, ?, ?)"),
         QStringLiteral("INSERT INTO tblPelts (PeltID, Animal, Buyer, Qty, Price) VALUES (?, ?, ?, ?, ?)"),
         QStringLiteral("INSERT INTO tblAddress (AddressID, FName, LName, FullName) VALUES (?, ?, ?, ?)"),
         QStringLiteral("INSERT INTO tblOwner (OwnerID, FName, LName, FullName) VALUES (?, ?, ?, ?)")},
        {{QStringLiteral("BN-1"), QStringLiteral("Coil Spring"), kAwkward, 12, QStringLiteral("2025-10-02 00:00:00")},
         {QStringLiteral("BN-2"), QStringLiteral("Body Grip"), QString(10000, QLatin1Char('n')), 3},
         {QStringLiteral("C-1"), QStringLiteral("Beaver"), kAwkward, QStringLiteral("2025-11-20 00:00:00")},
         {QStringLiteral("P-1"), QStringLiteral("Muskrat"), QStringLiteral("Fur Bärn"), 40, 7.25},
         {QStringLiteral("A-1"), QStringLiteral("Zoë"), QStringLiteral("D'Arcy"), QStringLiteral("Zoë D'Arcy")},
         {QStringLiteral("Smith - 371"), QStringLiteral("Jo"), QStringLiteral("Smith"), QStringLiteral("Jo Smith")}});
}

// Every row of every record table, in the order stored.
QList<QVariantMap> allRows(const QString& path, const QString& password)
{
    QList<QVariantMap> rows;
    Connection connection(corvane::ConnectionString{QString(), path, password});
    // Opened read-only so that reading does not touch the file; an open failure gives an empty
    // list, which then fails the comparison.
    if (!connection.Open(Connection::Mode::ReadOnly))
        return rows;
    for (const QString& table : kTables) {
        // Each row is tagged with its table name, so equal values in two tables still compare as
        // different rows.
        rows += rowsOf(connection.Execute(QStringLiteral("SELECT '") + table + QStringLiteral("' AS tbl, * FROM ") +
                                          table + QStringLiteral(" ORDER BY ID")));
    }
    return rows;
}

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    // An unreadable or missing file gives an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool setSchemaVersion(const QString& path, const QString& password, int version)
{
    // Sets SQLite's user_version, which the program reads as the stored schema version.
    return execute(path, password, {QStringLiteral("PRAGMA user_version = %1").arg(version)});
}

} // namespace

class TestMovingRecords : public StartupTest
{
    Q_OBJECT

private:
    // Taken one per picker call; the first answers the database picker, the second the
    // brackwen.ini picker, and none left means the picker is cancelled.
    QStringList m_picks; // the answers of the file picker, in turn
    // Recorded so tests can count the pickers opened and check what the second one asked for.
    QStringList m_pickCaptions;

    // Install A with its records, copied with Back Up Now into `stick`; with or without its
    // brackwen.ini beside the copy. Returns A's rows and password.
    QList<QVariantMap> makeCopyOnStick(const QString& stick, bool withSettings, QString* password)
    {
        *password = QStringLiteral("Install A's own = password; \"quoted\"");
        // The quote, semicolon, equals sign and double quotes would break a connection string or
        // an ini value that is not escaped.
        auto a = install(*password);
        if (!a || !fillRecords(a->databaseFile(), *password))
            return {};
        // The folder question is answered with the stick, so Back Up Now writes there without a
        // dialog.
        shell::setFolderHook([stick](const QString&, const QString&) { return stick; });
        withSettings ? m_boxes->answerYes() : m_boxes->answerNo(); // brackwen.ini beside it?
        backup::BackUpNow(nullptr);
        shell::setFolderHook({});
        // Hook and boxes are reset so that later counts hold only the restore's boxes.
        m_boxes->clear();
        return allRows(a->databaseFile(), *password);
    }

    // The restore window of the current installation, From Another Folder… pressed.
    bool restoreFromAnotherFolder()
    {
        frmRestore window;
        // Pressing the button runs the whole restore; Accepted means a copy was put in place.
        WindowDriver<>::find<QPushButton>(&window, QStringLiteral("cmdOtherFolder"))->click();
        return window.result() == QDialog::Accepted;
    }

private Q_SLOTS:
    void init()
    {
        // The start seams come first, so m_boxes exists before any test queues answers.
        startSeams();
        m_picks.clear();
        m_pickCaptions.clear();
        shell::setOpenFilesHook([this](const QString& caption, const QString&, const QString&) {
            m_pickCaptions.append(caption);
            // Each call returns one queued path; once the list is empty, the picker is seen as
            // cancelled.
            return m_picks.isEmpty() ? QStringList() : QStringList{m_picks.takeFirst()};
        });
    }

    void cleanup()
    {
        // The picker hook goes before endSeams, so nothing still answers pickers for the next
        // test.
        shell::setOpenFilesHook({});
        endSeams();
    }

    // A fresh installation B takes the copy of installation A from a read-only USB stick: every
    // row comes back, B keeps its own password, and B's next start opens the records without a question.
    void restoreFromAnotherInstall_data()
    {
        QTest::addColumn<bool>("settingsBeside");
        QTest::newRow("brackwen.ini beside the copy") << true;
        QTest::newRow("brackwen.ini picked from elsewhere") << false;
    }

    void restoreFromAnotherInstall()
    {
        QFETCH(bool, settingsBeside);
        QTemporaryDir usb;
        // A path with spaces, an apostrophe and a non-ASCII letter.
        const QString stick = usb.filePath(QStringLiteral("USB Stick/Trapper's Bäckup 2026"));
        QVERIFY(QDir().mkpath(stick));
        QString passwordA;
        const QList<QVariantMap> rowsA = makeCopyOnStick(stick, settingsBeside, &passwordA);
        // The six rows written by fillRecords.
        QCOMPARE(rowsA.size(), 6);
        const QStringList copies = QDir(stick).entryList({QStringLiteral("*.mgr")}, QDir::Files);
        QCOMPARE(copies.size(), 1);
        const QString copy = QDir(stick).filePath(copies.first());
        QString settingsA = QDir(stick).filePath(QStringLiteral("brackwen.ini"));
        // The password file is written again away from the stick, so the restore must ask for it.
        if (!settingsBeside) {
            // Kept apart from the database, as a careful person might.
            QVERIFY(QDir().mkpath(usb.filePath(QStringLiteral("kept apart"))));
            settingsA = usb.filePath(QStringLiteral("kept apart/brackwen.ini"));
            setPassword(settingsA, passwordA);
        }
        // A read-only stick makes any write beside the copy fail; write permission is given back
        // at the end so the temporary folder can be removed.
        QFile::setPermissions(stick, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        const QByteArray copyBytes = bytesOf(copy);

        const QString passwordB = QStringLiteral("fresh-B-ünï-7c1f");
        auto b = install(passwordB);
        QVERIFY(b);
        const QByteArray settingsB = bytesOf(b->file(QStringLiteral("brackwen.ini")));
        // When brackwen.ini lies beside the copy, no second picker opens, and the second path is
        // never taken.
        m_picks = {copy, settingsA};
        if (!settingsBeside)
            m_boxes->answer(corvane::BoxResult::Ok); // why brackwen.ini is asked for
        m_boxes->answerYes();                        // put it in place

        QVERIFY2(restoreFromAnotherFolder(), qPrintable(m_boxes->lastText()));

        // The explanation before the second picker, then the question with the counts, then the outcome.
        const QList<corvane::BoxRequest>& boxes = m_boxes->boxes();
        QCOMPARE(m_pickCaptions.size(), settingsBeside ? 1 : 2);
        // Beside: the question and the outcome; apart: the explanation comes first.
        QCOMPARE(boxes.size(), settingsBeside ? 2 : 3);
        if (!settingsBeside) {
            QVERIFY2(boxes.first().text.contains(QStringLiteral("Pick that brackwen.ini next")),
                     qPrintable(boxes.first().text));
            QVERIFY(m_pickCaptions.last().contains(QStringLiteral("brackwen.ini")));
        }
        // The question is the box before the outcome box.
        const QString question = boxes.at(boxes.size() - 2).text;
        QVERIFY2(question.contains(QStringLiteral("It holds 2 traps, 1 catches, 1 fur sales and 1 addresses.")),
                 qPrintable(question));
        QVERIFY(question.contains(QDir::toNativeSeparators(settingsA)));
        QVERIFY(!question.contains(passwordA) && !question.contains(passwordB));
        QCOMPARE(boxes.last().icon, corvane::BoxIcon::Information);

        // A's rows must read back under B's password.
        QCOMPARE(allRows(b->databaseFile(), passwordB), rowsA);
        QCOMPARE(bytesOf(b->file(QStringLiteral("brackwen.ini"))), settingsB);
        QCOMPARE(bytesOf(copy), copyBytes);
        // The stick holds only what it held before: the copy, plus brackwen.ini when it was beside
        // it, hidden files included.
        QCOMPARE(QDir(stick).entryList(QDir::Files | QDir::Hidden).size(), settingsBeside ? 2 : 1);
        QVERIFY(!QFile::exists(b->databaseFile() + QStringLiteral(".restore")));
        // B's empty database was kept as a backup, still readable with B's password.
        const QList<backup::BackupFile> saved = backup::listBackups();
        QCOMPARE(saved.size(), 1);
        // The empty database that was replaced is the only backup and still opens with B's
        // password.
        QVERIFY(corvane::countRecords(saved.first().path, passwordB).readable);

        m_boxes->clear();
        // The trap factory throws on the second creation, so Failed here means the start reached
        // the main window.
        QCOMPARE(start(), modMain::StartResult::Failed); // stopped by the test at the main window
        QCOMPARE(m_created, 2);                          // no profile asked for, no database question
        // The only box is the error from the test's own throw.
        QCOMPARE(m_boxes->count(), 1);
        QVERIFY(m_boxes->lastText().startsWith(QStringLiteral("ERROR #5")));
        QCOMPARE(modGlobal::OwnerName(), QStringLiteral("Jo Smith"));
        QFile::setPermissions(stick, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    // What cannot be restored is said in one box, and nothing changes: not the database, not
    // brackwen.ini, not the backups, and nothing is left beside the database.
    void refusedCopies_data()
    {
        QTest::addColumn<QString>("file");     // what the picked file is
        QTest::addColumn<QString>("settings"); // brackwen.ini beside it: none, right, wrong, empty
        QTest::addColumn<QString>("problem");  // empty: no box at all
        // Each row gives the spoiled file, the brackwen.ini beside it, and a part of the expected
        // refusal text.
        QTest::newRow("0 bytes") << "empty" << "none" << "The file is empty (0 bytes)";
        QTest::newRow("not a database") << "noise" << "right" << "Neither the password of this installation";
        QTest::newRow("another program's database") << "plain" << "none" << "is not a Brackwen database";
        QTest::newRow("settings with the wrong password") << "other" << "wrong" << "Neither the password";
        QTest::newRow("settings without a password") << "other" << "empty" << "holds no database password";
        // The copy is under another password with no settings beside it, and the second picker is
        // cancelled, so the restore ends quietly.
        QTest::newRow("settings not picked") << "other" << "none" << "";
        QTest::newRow("damaged") << "damaged" << "right" << "The database file is damaged";
        QTest::newRow("newer version") << "newer" << "right"
                                       << "This record book was made by a newer version of Brackwen";
        QTest::newRow("no such file") << "missing" << "none" << "There is no file at";
    }

    void refusedCopies()
    {
        QFETCH(QString, file);
        QFETCH(QString, settings);
        QFETCH(QString, problem);
        QTemporaryDir usb;
        const QString stick = usb.filePath(QStringLiteral("Stick é"));
        QVERIFY(QDir().mkpath(stick));
        const QString copy = QDir(stick).filePath(QStringLiteral("corvane copy.mgr"));
        const QString otherPassword = QStringLiteral("other-install");
        {
            auto a = install(otherPassword);
            QVERIFY(a);
            QVERIFY(fillRecords(a->databaseFile(), otherPassword));
            if (file == QLatin1String("damaged")) {
                // Each statement doubles tblTraps, 2 to 16 rows, growing the file before it is
                // halved below.
                QVERIFY(execute(a->databaseFile(), otherPassword,
                                {QStringLiteral("INSERT INTO tblTraps (Notes) SELECT Notes FROM tblTraps"),
                                 QStringLiteral("INSERT INTO tblTraps (Notes) SELECT Notes FROM tblTraps"),
                                 QStringLiteral("INSERT INTO tblTraps (Notes) SELECT Notes FROM tblTraps")}));
            }
            if (file == QLatin1String("newer"))
                QVERIFY(setSchemaVersion(a->databaseFile(), otherPassword, corvane::SchemaVersion + 1));
            QVERIFY(QFile::copy(a->databaseFile(), copy));
        }
        QFile target(copy);
        if (file == QLatin1String("empty") || file == QLatin1String("noise") || file == QLatin1String("plain")) {
            QVERIFY(target.open(QIODevice::WriteOnly | QIODevice::Truncate));
            if (file == QLatin1String("noise"))
                target.write(QByteArray(8192, '\x5a'));
            if (file == QLatin1String("plain"))
                target.write(QByteArray("SQLite format 3\0", 16) + QByteArray(4080, '\0'));
            target.close();
        } else if (file == QLatin1String("damaged")) {
            // Halves the copy, rounded down to whole 1024-byte pages.
            QVERIFY(QFile::resize(copy, QFileInfo(copy).size() / 2048 * 1024));
        } else if (file == QLatin1String("missing")) {
            QVERIFY(QFile::remove(copy));
        }
        // The file beside the copy is named in another letter case than brackwen.ini.
        const QString settingsFile = QDir(stick).filePath(QStringLiteral("Brackwen.INI"));
        if (settings != QLatin1String("none")) {
            setPassword(settingsFile, settings == QLatin1String("right")   ? otherPassword
                                      : settings == QLatin1String("wrong") ? QStringLiteral("not it")
                                                                           : QString());
            // Another key is written so the file exists even when the password key was removed.
            QSettings(settingsFile, QSettings::IniFormat).setValue(QStringLiteral("Maker/WebAddress"), "x");
        }

        auto b = install(QStringLiteral("install B"));
        QVERIFY(b);
        // B has records of its own, so any change to its database shows in the bytes compared.
        QVERIFY(fillRecords(b->databaseFile(), QStringLiteral("install B")));
        const QByteArray before = bytesOf(b->databaseFile());
        const QByteArray settingsBefore = bytesOf(b->file(QStringLiteral("brackwen.ini")));
        // Only the database pick is queued; a second picker gets no answer and counts as
        // cancelled.
        m_picks = {copy}; // the second picker, when asked, is cancelled

        QVERIFY(!restoreFromAnotherFolder());

        const QList<corvane::BoxRequest>& boxes = m_boxes->boxes();
        if (problem.isEmpty()) {
            QCOMPARE(boxes.size(), 1); // only the explanation before the picker
            QCOMPARE(m_pickCaptions.size(), 2);
        } else {
            // Every refusal is one critical box that names the problem, says nothing was changed,
            // and never shows the other installation's password.
            QCOMPARE(boxes.size(), 1);
            QVERIFY2(boxes.last().text.contains(problem), qPrintable(boxes.last().text));
            QVERIFY(boxes.last().text.contains(QStringLiteral("nothing was changed")));
            QCOMPARE(boxes.last().icon, corvane::BoxIcon::Critical);
            QVERIFY(!boxes.last().text.contains(otherPassword));
        }
        QCOMPARE(bytesOf(b->databaseFile()), before);
        QCOMPARE(bytesOf(b->file(QStringLiteral("brackwen.ini"))), settingsBefore);
        QVERIFY(backup::listBackups().isEmpty());
        // Only the database remains in traps, hidden files included, so no temporary or partial
        // file is left behind.
        QCOMPARE(QDir(b->file(QStringLiteral("traps"))).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("corvane.mgr")});
    }

    // A missing database beside good backups: the box offers the backups, the newest good one is
    // picked in the restore window, and the start goes on with the records it holds.
    void missingDatabaseRestored()
    {
        TestAppFolder folder;
        QVERIFY(folder.isValid());
        const QString password = corvane::databasePassword();
        QVERIFY(fillRecords(folder.databaseFile(), password));
        // The oldest backup still holds both traps; BN-2 is then deleted so the newer good one
        // differs from it.
        const QString older = backup::takeBackup(true);
        QVERIFY(execute(folder.databaseFile(), password, {QStringLiteral("DELETE FROM tblTraps WHERE TrapID = 'BN-2'")}));
        const QString newestGood = backup::takeBackup(true);
        // The newest backup of all is marked damaged, so the preselection has to skip it.
        const QString newerDamaged = backup::takeBackup(false);
        QVERIFY(!older.isEmpty() && !newestGood.isEmpty() && !newerDamaged.isEmpty());
        // The expected rows are those at the newest good backup: one trap, not two.
        const QList<QVariantMap> expected = allRows(folder.databaseFile(), password);
        QVERIFY(QFile::remove(folder.databaseFile()));

        // The first Yes answers the offer box, whose Yes button is Restore.
        m_boxes->answerYes(); // Restore from Backup…
        m_boxes->answerYes(); // put this backup in place
        QString picked;
        // Records which backup the restore window has selected when shown, then presses Restore.
        WindowDriver<>::whenShown<frmRestore>(qApp, [&picked](frmRestore* window) {
            auto* list = WindowDriver<>::find<QTreeWidget>(window, QStringLiteral("lvBackups"));
            picked = list->currentItem()->data(0, Qt::UserRole).toString();
            WindowDriver<>::find<QPushButton>(window, QStringLiteral("cmdRestore"))->click();
        });

        QCOMPARE(start(), modMain::StartResult::Failed); // stopped by the test at the main window

        const corvane::BoxRequest& offer = m_boxes->boxes().first();
        QCOMPARE(offer.title, QStringLiteral(" ERROR - DATABASE NOT FOUND"));
        QCOMPARE(offer.buttons, corvane::BoxButtons::RestoreNewExit);
        QVERIFY(offer.text.startsWith(QStringLiteral("Database Not Found.")));
        // The selection skipped the newer damaged copy.
        QCOMPARE(picked, newestGood);
        QCOMPARE(m_created, 2); // on to the main window, no profile window
        QCOMPARE(allRows(folder.databaseFile(), password), expected);
    }

    void missingDatabaseOtherAnswers_data()
    {
        QTest::addColumn<corvane::BoxResult>("answer");
        QTest::addColumn<bool>("goodBackup");
        QTest::newRow("start a new record book") << corvane::BoxResult::No << true;
        QTest::newRow("exit") << corvane::BoxResult::Cancel << true;
        // With only damaged backups, no box is shown, so the queued Ok is never taken.
        QTest::newRow("only damaged backups") << corvane::BoxResult::Ok << false;
    }

    void missingDatabaseOtherAnswers()
    {
        QFETCH(corvane::BoxResult, answer);
        QFETCH(bool, goodBackup);
        TestAppFolder folder;
        QVERIFY(folder.isValid());
        const QString password = corvane::databasePassword();
        QVERIFY(fillRecords(folder.databaseFile(), password));
        QVERIFY(!backup::takeBackup(goodBackup).isEmpty());
        QVERIFY(QFile::remove(folder.databaseFile()));
        m_boxes->answer(answer);

        // Called directly rather than through a start, so only the missing-database step is
        // tested.
        const backup::MissingDatabase outcome = backup::RecoverMissingDatabase();

        // The box appears only when there is a good backup to offer.
        QCOMPARE(m_boxes->count(), goodBackup ? 1 : 0);
        if (answer == corvane::BoxResult::No) {
            // An empty book under the same password, so every backup still opens.
            QCOMPARE(outcome, backup::MissingDatabase::InPlace);
            QCOMPARE(corvane::checkDatabase(folder.databaseFile(), password).state, corvane::DatabaseState::Good);
            QCOMPARE(allRows(folder.databaseFile(), password).size(), 0);
            // The new empty book uses the same password, so the earlier backup, with its two
            // traps, still opens.
            QCOMPARE(corvane::countRecords(backup::listBackups().first().path, password).traps, 2);
        } else {
            QCOMPARE(outcome, goodBackup ? backup::MissingDatabase::Exit : backup::MissingDatabase::NoBackups);
            QVERIFY(!QFile::exists(folder.databaseFile()));
        }
        // No answer adds or removes a backup.
        QCOMPARE(backup::listBackups().size(), 1);
    }

    // The stored schema version: a newer one ends the start before anything is written; an older
    // one is upgraded after the start's backup, which keeps the file as it was.
    void schemaVersion_data()
    {
        QTest::addColumn<int>("stored");
        QTest::newRow("older") << corvane::SchemaVersion - 1;
        QTest::newRow("newer") << corvane::SchemaVersion + 1;
    }

    void schemaVersion()
    {
        QFETCH(int, stored);
        TestAppFolder folder;
        QVERIFY(folder.isValid());
        const QString password = corvane::databasePassword();
        QVERIFY(fillRecords(folder.databaseFile(), password));
        // Set after the rows are written, so that only the version differs from a current
        // database.
        QVERIFY(setSchemaVersion(folder.databaseFile(), password, stored));
        const QList<QVariantMap> rows = allRows(folder.databaseFile(), password);
        const QByteArray before = bytesOf(folder.databaseFile());

        const modMain::StartResult result = start();

        if (stored > corvane::SchemaVersion) {
            // A newer stored version ends the start with one box and one call to end the program;
            // the file is untouched, and no backup is made.
            QCOMPARE(result, modMain::StartResult::Ended);
            QCOMPARE(m_boxes->count(), 1);
            QVERIFY2(m_boxes->lastText().startsWith(
                         QStringLiteral("This record book was made by a newer version of Brackwen")),
                     qPrintable(m_boxes->lastText()));
            QCOMPARE(m_endCalls, 1);
            QCOMPARE(bytesOf(folder.databaseFile()), before);
            QVERIFY(backup::listBackups().isEmpty());
            // Nor can it be restored over a database this version knows.
            QVERIFY(QFile::copy(folder.databaseFile(), folder.file(QStringLiteral("newer.mgr"))));
            // The live database is set back to this version, so restoreBackup is refused because
            // of the copy, not the current database.
            QVERIFY(setSchemaVersion(folder.databaseFile(), password, corvane::SchemaVersion));
            QString error;
            QVERIFY(!backup::restoreBackup(folder.file(QStringLiteral("newer.mgr")), &error));
            QVERIFY(error.startsWith(QStringLiteral("This record book was made by a newer version")));
        } else {
            QCOMPARE(result, modMain::StartResult::Failed); // stopped by the test at the main window
            QCOMPARE(m_created, 2);
            // An older version is upgraded in place with its rows unchanged, while the one backup
            // taken at the start still carries the old version.
            QCOMPARE(corvane::storedSchemaVersion(folder.databaseFile(), password), corvane::SchemaVersion);
            QCOMPARE(allRows(folder.databaseFile(), password), rows);
            const QList<backup::BackupFile> backups = backup::listBackups();
            QCOMPARE(backups.size(), 1);
            QCOMPARE(corvane::storedSchemaVersion(backups.first().path, password), stored);
        }
    }
};

// A full application object is needed for the restore window and its widgets.
QTEST_MAIN(TestMovingRecords)
#include "tst_movingrecords.moc"
