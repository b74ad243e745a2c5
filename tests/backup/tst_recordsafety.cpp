// While the program runs: a list that could not be read, Back Up Now and Restore from Backup
// from the main window's Utilities menu.

#include "AppFolder.h"
#include "BackupStore.h"
#include "DamagedFiles.h"
#include "DatabaseCheck.h"
#include "frmMain.h"
#include "frmRestore.h"
#include "frmTrap.h"
#include "modGlobal.h"
#include "MsgBox.h"
#include "WindowDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

// Qt Test calls init before each private slot and cleanup after it, so every test starts with a
// new driver and a clock reset to 09:00.
class TestRecordSafety : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<WindowDriver<frmMain>> d;

    void openMainWindow() { QVERIFY(d->openExposed(new frmMain, QSize(1200, 800))); }

    // Returns null when the menu action did not open a trap window under the main window.
    frmTrap* openTraps()
    {
        d->trigger("mnuFileAddTrap");
        return d->window()->findChild<frmTrap*>();
    }

    int listedTraps(frmTrap* window)
    {
        return WindowDriver<>::find<RecordList>(window, QStringLiteral("lvTraps"))->model()->rowCount();
    }

private Q_SLOTS:
    void init()
    {
        d = std::make_unique<WindowDriver<frmMain>>();
        QVERIFY(d->isValid());
        // Each call of the clock moves it one second on, so the first stamp taken in a test is
        // 09:00:01, the time the backup names and lists below expect.
        auto tick = std::make_shared<QDateTime>(QDate(2026, 12, 16), QTime(9, 0));
        backup::setClock([tick] { return *tick = tick->addSecs(1); });
    }

    // The window is closed before the current trap is released, and both hooks are cleared so none
    // of them reaches the next test.
    void cleanup()
    {
        d->closeWindow();
        modGlobal::ReleaseCurrentTrap();
        backup::setClock({});
        shell::setFolderHook({});
        d.reset();
    }

    void unreadableList_data()
    {
        QTest::addColumn<bool>("damaged");
        QTest::newRow("damaged page") << true;
        QTest::newRow("whole file") << false;
    }

    void unreadableList()
    {
        QFETCH(bool, damaged);
        // Both rows fill the same 2000 traps; only the damaged row flips a page before the window
        // opens.
        QVERIFY(fillTraps(d->folder().databaseFile(), 2000));
        if (damaged)
            QVERIFY(flipMiddlePage(d->folder().databaseFile()));
        openMainWindow();

        frmTrap* window = openTraps();
        QVERIFY(window);

        auto* line = window->findChild<QLabel*>(QStringLiteral("lblReadFailed"));
        // The read-failed line shows only for the damaged page, where the edit buttons are off and
        // the list is empty.
        QCOMPARE(line != nullptr && line->isVisible(), damaged);
        if (damaged)
            QCOMPARE(line->text(), QStringLiteral("The records could not be read. See Help, Backup and Restore."));
        for (const char* name : {"cmdSave", "cmdUpdate", "cmdDelete"})
            QCOMPARE(window->findChild<QAbstractButton*>(QLatin1String(name))->isEnabled(), !damaged);
        QCOMPARE(listedTraps(window), damaged ? 0 : 2000);
        // The read pattern itself stays silent; the failure goes to the error log.
        QCOMPARE(d->boxes().count(), 0);
        // The log is written only on the failed read, under the list procedure's heading line
        // ending in CR LF.
        QFile log(d->folder().file(QStringLiteral("error.log")));
        QCOMPARE(log.exists(), damaged);
        if (damaged) {
            QVERIFY(log.open(QIODevice::ReadOnly));
            const QByteArray text = log.readAll();
            QVERIFY2(text.contains("frmTrap List Procedure\r\n") && text.contains("malformed"), text.constData());
        }
    }

    void restoreFromMenu()
    {
        // Three traps go into the backup and two more follow, so the window lists 5 before the
        // restore and 3 after.
        QVERIFY(fillTraps(d->folder().databaseFile(), 3));
        QVERIFY(!backup::takeBackup(true).isEmpty());
        QVERIFY(fillTraps(d->folder().databaseFile(), 2)); // two more after the backup
        openMainWindow();
        frmTrap* traps = openTraps();
        QVERIFY(traps);
        QCOMPARE(listedTraps(traps), 5);

        // Queued before the menu action, this answers the box asking to put the chosen backup in
        // place.
        d->boxes().answerYes(); // put it in place
        bool listed = false;
        // Registered before the trigger so it runs once the restore window appears; it notes
        // whether the single backup shows 3 traps, 0 in column 3 and the 09:00:01 stamp, then
        // restores it.
        WindowDriver<>::whenShown<frmRestore>(this, [&listed](frmRestore* window) {
            auto* list = WindowDriver<>::find<QTreeWidget>(window, QStringLiteral("lvBackups"));
            // The backup's own numbers: 3 traps, nothing else.
            listed = list->topLevelItemCount() == 1 && list->topLevelItem(0)->text(2) == QStringLiteral("3") &&
                     list->topLevelItem(0)->text(3) == QStringLiteral("0") &&
                     list->topLevelItem(0)->text(0).contains(QStringLiteral(":00:01")); // to the second
            list->setCurrentItem(list->topLevelItem(0));
            WindowDriver<>::find<QPushButton>(window, QStringLiteral("cmdRestore"))->click();
        });
        d->trigger("mnuUtilsRestore");
        QVERIFY(listed);

        // Every record window was closed; opened again, it shows the restored rows.
        QVERIFY(d->window()->mdiArea()->subWindowList().isEmpty());
        traps = openTraps();
        QVERIFY(traps);
        QCOMPARE(listedTraps(traps), 3);
        // The file replaced was kept as a backup too.
        const QList<backup::BackupFile> backups = backup::listBackups();
        // The restore added a second backup of the replaced file, and the test expects it first in
        // the list with its 5 traps.
        QCOMPARE(backups.size(), 2);
        QCOMPARE(corvane::countRecords(backups.first().path, corvane::databasePassword()).traps, 5);
    }

    void backUpNow_data()
    {
        QTest::addColumn<bool>("withSettings");
        QTest::newRow("with brackwen.ini") << true;
        QTest::newRow("records only") << false;
    }

    void backUpNow()
    {
        QFETCH(bool, withSettings);
        QVERIFY(fillTraps(d->folder().databaseFile(), 4));
        QTemporaryDir stick;
        // The hook ignores both its arguments and sends the copy to the temporary folder.
        shell::setFolderHook([&stick](const QString&, const QString&) { return stick.path(); });
        // Yes to the question also copies brackwen.ini; No copies the records only.
        d->boxes().answer(withSettings ? corvane::BoxResult::Yes : corvane::BoxResult::No);
        openMainWindow();

        d->trigger("mnuUtilsBackUpNow");

        // The name takes the clock's first tick, 2026-12-16 09:00:01; brackwen.ini goes in front
        // because the listing is sorted by name.
        QStringList expected{QStringLiteral("corvane-20261216-090001.mgr")};
        if (withSettings)
            expected.prepend(QStringLiteral("brackwen.ini"));
        QCOMPARE(QDir(stick.path()).entryList(QDir::Files), expected);
        QCOMPARE(corvane::countRecords(stick.filePath(expected.last()), corvane::databasePassword()).traps, 4);
        QCOMPARE(d->boxes().count(), 2); // the question, then what was copied
        QVERIFY(d->boxes().last().text.startsWith(QStringLiteral("The database was copied to")));
    }
};

QTEST_MAIN(TestRecordSafety)
#include "tst_recordsafety.moc"
