// While the program runs: a list that could not be read, Back Up Now and Restore from Backup
// from the main window's Utilities menu.

#include "AppFolder.h"
#include "BackupStore.h"
#include "BoxResponder.h"
#include "DamagedFiles.h"
#include "DatabaseCheck.h"
#include "frmMain.h"
#include "frmRestore.h"
#include "frmTrap.h"
#include "modGlobal.h"
#include "MsgBox.h"
#include "RecordList.h"
#include "TestAppFolder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

class TestRecordSafety : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestAppFolder> m_folder;
    std::unique_ptr<BoxResponder> m_boxes;
    std::unique_ptr<frmMain> m_window;

    void openMainWindow()
    {
        m_window = std::make_unique<frmMain>();
        m_window->resize(1200, 800);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void trigger(const char* name)
    {
        auto* action = m_window->findChild<QAction*>(QLatin1String(name));
        QVERIFY2(action, name);
        action->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    frmTrap* openTraps()
    {
        trigger("mnuFileAddTrap");
        return m_window->findChild<frmTrap*>();
    }

    int listedTraps(frmTrap* window)
    {
        return window->findChild<RecordList*>(QStringLiteral("lvTraps"))->model()->rowCount();
    }

private Q_SLOTS:
    void init()
    {
        m_folder = std::make_unique<TestAppFolder>();
        QVERIFY(m_folder->isValid());
        m_boxes = std::make_unique<BoxResponder>();
        auto tick = std::make_shared<QDateTime>(QDate(2026, 12, 16), QTime(9, 0));
        backup::setClock([tick] { return *tick = tick->addSecs(1); });
    }

    void cleanup()
    {
        m_window.reset();
        modGlobal::ReleaseCurrentTrap();
        backup::setClock({});
        shell::setFolderHook({});
        m_boxes.reset();
        m_folder.reset();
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
        QVERIFY(fillTraps(m_folder->databaseFile(), 2000));
        if (damaged)
            QVERIFY(flipMiddlePage(m_folder->databaseFile()));
        openMainWindow();

        frmTrap* window = openTraps();
        QVERIFY(window);

        auto* line = window->findChild<QLabel*>(QStringLiteral("lblReadFailed"));
        QCOMPARE(line != nullptr && line->isVisible(), damaged);
        if (damaged)
            QCOMPARE(line->text(), QStringLiteral("The records could not be read. See Help, Backup and Restore."));
        for (const char* name : {"cmdSave", "cmdUpdate", "cmdDelete"})
            QCOMPARE(window->findChild<QAbstractButton*>(QLatin1String(name))->isEnabled(), !damaged);
        QCOMPARE(listedTraps(window), damaged ? 0 : 2000);
        // The read pattern itself stays silent.
        QCOMPARE(m_boxes->count(), 0);
    }

    void restoreFromMenu()
    {
        QVERIFY(fillTraps(m_folder->databaseFile(), 3));
        QVERIFY(!backup::takeBackup(true).isEmpty());
        QVERIFY(fillTraps(m_folder->databaseFile(), 2)); // two more after the backup
        openMainWindow();
        frmTrap* traps = openTraps();
        QVERIFY(traps);
        QCOMPARE(listedTraps(traps), 5);

        m_boxes->answerYes(); // put it in place
        auto* poll = new QTimer(this);
        bool listed = false;
        connect(poll, &QTimer::timeout, this, [poll, &listed] {
            auto* window = qobject_cast<frmRestore*>(QApplication::activeModalWidget());
            if (window == nullptr)
                return;
            poll->stop();
            auto* list = window->findChild<QTreeWidget*>(QStringLiteral("lvBackups"));
            // The backup's own numbers: 3 traps, nothing else.
            listed = list->topLevelItemCount() == 1 && list->topLevelItem(0)->text(2) == QStringLiteral("3") &&
                     list->topLevelItem(0)->text(3) == QStringLiteral("0");
            list->setCurrentItem(list->topLevelItem(0));
            window->findChild<QPushButton*>(QStringLiteral("cmdRestore"))->click();
        });
        poll->start(10);
        trigger("mnuUtilsRestore");
        QVERIFY(listed);

        // Every record window was closed; opened again, it shows the restored rows.
        QVERIFY(m_window->mdiArea()->subWindowList().isEmpty());
        traps = openTraps();
        QVERIFY(traps);
        QCOMPARE(listedTraps(traps), 3);
        // The file replaced was kept as a backup too.
        const QList<backup::BackupFile> backups = backup::listBackups();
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
        QVERIFY(fillTraps(m_folder->databaseFile(), 4));
        QTemporaryDir stick;
        shell::setFolderHook([&stick](const QString&, const QString&) { return stick.path(); });
        m_boxes->answer(withSettings ? corvane::BoxResult::Yes : corvane::BoxResult::No);
        openMainWindow();

        trigger("mnuUtilsBackUpNow");

        QStringList expected{QStringLiteral("corvane-20261216-090001.mgr")};
        if (withSettings)
            expected.prepend(QStringLiteral("brackwen.ini"));
        QCOMPARE(QDir(stick.path()).entryList(QDir::Files), expected);
        QCOMPARE(corvane::countRecords(stick.filePath(expected.last()), corvane::databasePassword()).traps, 4);
        QCOMPARE(m_boxes->count(), 2); // the question, then what was copied
        QVERIFY(m_boxes->last().text.startsWith(QStringLiteral("The database was copied to")));
    }
};

QTEST_MAIN(TestRecordSafety)
#include "tst_recordsafety.moc"
