// Start-up with a missing or incomplete settings file, with a damaged database, restoring from
// a backup, and the backup taken at each start.

#include "AppFolder.h"
#include "BackupStore.h"
#include "BoxResponder.h"
#include "DamagedFiles.h"
#include "DatabaseCheck.h"
#include "frmRestore.h"
#include "modGlobal.h"
#include "modMain.h"
#include "RecordRows.h"
#include "TestAppFolder.h"
#include "Trap.h"
#include "WindowDriver.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <unistd.h>

Q_DECLARE_METATYPE(Damage)
Q_DECLARE_METATYPE(corvane::BoxButtons)

namespace {

const QString kPasswordLine = QStringLiteral("Password=");

bool addOwner()
{
    return Trap().AddOwner({QStringLiteral("Smith"), QStringLiteral("Jo"), QString(), QString(), QString(), QString(),
                            QString(), QStringLiteral("Jo Smith"), QStringLiteral("Smith - 371")});
}

// Picks the first backup in the restore window once it is on screen, and presses Restore.
void restoreFirstBackupWhenShown()
{
    WindowDriver<>::whenShown<frmRestore>(qApp, [](frmRestore* window) {
        auto* list = WindowDriver<>::find<QTreeWidget>(window, QStringLiteral("lvBackups"));
        list->setCurrentItem(list->topLevelItem(0));
        WindowDriver<>::find<QPushButton>(window, QStringLiteral("cmdRestore"))->click();
    });
}

} // namespace

class TestStartupSafety : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<BoxResponder> m_boxes;
    // Data component objects the start created: its own, then the main window's.
    int m_created = 0;
    int m_endCalls = 0;
    QString m_startFolder;

    modMain::StartResult start()
    {
        m_created = 0;
        modGlobal::setTrapFactory([this]() -> std::unique_ptr<Trap> {
            // Stops at the main window's load, short of the main window and the splash.
            if (++m_created == 2)
                throw modGlobal::ComponentError{5, QStringLiteral("stopped here by the test")};
            return std::make_unique<Trap>();
        });
        return modMain::Start();
    }

private Q_SLOTS:
    void init()
    {
        m_startFolder = QDir::currentPath();
        m_boxes = std::make_unique<BoxResponder>();
        m_endCalls = 0;
        modGlobal::setEndProgramHook([this] { ++m_endCalls; });
        auto tick = std::make_shared<QDateTime>(QDate(2026, 12, 16), QTime(9, 0));
        backup::setClock([tick] { return *tick = tick->addSecs(1); });
    }

    void cleanup()
    {
        modGlobal::setTrapFactory({});
        modGlobal::EndProgram();
        modGlobal::setEndProgramHook({});
        backup::setClock({});
        m_boxes.reset();
        QDir::setCurrent(m_startFolder);
    }

    void settingsProblem_data()
    {
        QTest::addColumn<bool>("fileKept");
        QTest::addColumn<QString>("problem");
        QTest::newRow("missing") << false << QStringLiteral("The settings file brackwen.ini is missing.");
        QTest::newRow("without password")
            << true << QStringLiteral("The settings file brackwen.ini is incomplete: it holds no database password.");
    }

    void settingsProblem()
    {
        QFETCH(bool, fileKept);
        QFETCH(QString, problem);
        TestAppFolder folder;
        QVERIFY(folder.isValid());
        const QString ini = folder.file(QStringLiteral("brackwen.ini"));
        const QString password =
            QSettings(ini, QSettings::IniFormat).value(QStringLiteral("Database/Password")).toString();
        QVERIFY(!password.isEmpty());
        QVERIFY(QFile::remove(ini));
        if (fileKept) {
            QSettings settings(ini, QSettings::IniFormat);
            settings.setValue(QStringLiteral("Maker/WebAddress"), QStringLiteral("https://example.org"));
        }

        QCOMPARE(start(), modMain::StartResult::Ended);

        // One box, saying what is wrong, where the file belongs and what it holds; then the end.
        QCOMPARE(m_boxes->count(), 1);
        const QString text = m_boxes->lastText();
        QVERIFY2(text.startsWith(problem), qPrintable(text));
        QVERIFY(text.contains(QDir::toNativeSeparators(folder.path())));
        QVERIFY(text.contains(QStringLiteral("[Database]")) && text.contains(kPasswordLine));
        QVERIFY(text.contains(QStringLiteral("Help, Backup and Restore")));
        QVERIFY(!text.contains(password));
        QCOMPARE(m_endCalls, 1);
        QCOMPARE(m_created, 0); // ended before the data component object was created
        const QByteArray log = folder.errorLogBytes();
        QVERIFY(log.contains("SubMain Load Procedure\r\n"));
        QVERIFY(log.contains(problem.toUtf8()));
        QVERIFY(!log.contains(password.toUtf8()));
    }

    void damagedDatabase_data()
    {
        QTest::addColumn<Damage>("damage");
        QTest::addColumn<bool>("goodBackup"); // a good backup taken before the damage
        QTest::addColumn<QString>("problem");
        QTest::addColumn<corvane::BoxButtons>("buttons");
        const auto restoreExit = corvane::BoxButtons::RestoreExit;
        QTest::newRow("zero bytes") << Damage::ZeroBytes << false << QStringLiteral("The database file is empty")
                                    << restoreExit;
        QTest::newRow("random bytes") << Damage::RandomBytes << false
                                      << QStringLiteral("cannot be opened with the password in brackwen.ini")
                                      << restoreExit;
        // The password opens the newest good backup, so the file itself is what is wrong.
        QTest::newRow("random bytes, good backup")
            << Damage::RandomBytes << true
            << QStringLiteral("The database file is damaged: the password in brackwen.ini opens the newest backup")
            << restoreExit;
        QTest::newRow("truncated") << Damage::Truncated << false << QStringLiteral("The database file is damaged")
                                   << restoreExit;
        QTest::newRow("flipped page") << Damage::FlippedPage << false << QStringLiteral("The database file is damaged")
                                      << restoreExit;
        QTest::newRow("wrong password") << Damage::WrongPassword << false
                                        << QStringLiteral("cannot be opened with the password in brackwen.ini")
                                        << restoreExit;
        QTest::newRow("wrong password, good backup")
            << Damage::WrongPassword << true << QStringLiteral("cannot be opened with the password in brackwen.ini")
            << restoreExit;
        // No restore can put a file in place: Exit only, and what to do.
        QTest::newRow("a folder") << Damage::Folder << false << QStringLiteral("The database is a folder, not a file")
                                  << corvane::BoxButtons::Exit;
        QTest::newRow("no permission") << Damage::NoPermission << false
                                       << QStringLiteral("The database file cannot be opened")
                                       << corvane::BoxButtons::Exit;
        QTest::newRow("no tables") << Damage::NoTables << false << QStringLiteral("lacks the record tables")
                                   << restoreExit;
    }

    void damagedDatabase()
    {
        QFETCH(Damage, damage);
        QFETCH(bool, goodBackup);
        QFETCH(QString, problem);
        QFETCH(corvane::BoxButtons, buttons);
        if (damage == Damage::NoPermission && ::geteuid() == 0)
            QSKIP("root may read any file");
        TestAppFolder folder;
        QVERIFY(folder.isValid());
        const QString password = corvane::databasePassword();
        if (goodBackup)
            QVERIFY(!backup::takeBackup(true).isEmpty());
        QVERIFY(::damage(folder.path(), damage));
        m_boxes->answerNo(); // Exit

        QCOMPARE(start(), modMain::StartResult::Ended);

        // Told apart from a first start: one box, no profile window (step 8 never runs).
        QCOMPARE(m_boxes->count(), 1);
        const corvane::BoxRequest& box = m_boxes->last();
        QVERIFY2(box.text.contains(problem), qPrintable(box.text));
        QVERIFY(box.text.contains(QDir::toNativeSeparators(folder.databaseFile())));
        QVERIFY(!box.text.contains(password));
        QCOMPARE(box.buttons, buttons);
        QCOMPARE(box.text.contains(QStringLiteral("What to do: move that folder out of the way")),
                 damage == Damage::Folder);
        QCOMPARE(box.text.contains(QStringLiteral("give yourself read and write permission")),
                 damage == Damage::NoPermission);
        QCOMPARE(box.icon, corvane::BoxIcon::Critical);
        QCOMPARE(m_created, 1); // ended at the database check
        QCOMPARE(m_endCalls, 1);
        const QByteArray log = folder.errorLogBytes();
        QVERIFY(log.contains("SubMain Load Procedure\r\n"));
        QVERIFY(log.contains(problem.left(40).toUtf8()));
        // Nothing copied into the backups as if it were good.
        QCOMPARE(backup::listBackups().size(), goodBackup ? 1 : 0);
    }

    void restoreAtStart()
    {
        TestAppFolder folder;
        QVERIFY(folder.isValid());
        QVERIFY(fillTraps(folder.databaseFile(), 3));
        QVERIFY(addOwner());
        QVERIFY(!backup::takeBackup(true).isEmpty());
        QVERIFY(fillTraps(folder.databaseFile(), 2000));
        QVERIFY(flipMiddlePage(folder.databaseFile()));

        m_boxes->answerYes(); // Restore from Backup…
        m_boxes->answerYes(); // put this backup in place
        restoreFirstBackupWhenShown();

        QCOMPARE(start(), modMain::StartResult::Failed); // stopped by the test at the main window

        QCOMPARE(m_created, 2); // through to the main window's load
        QCOMPARE(rowsOf(Trap().LoadTraps()).size(), 3);
        // The damaged file was kept as well, marked as such, beside the one restored and the
        // backup of this start.
        const QList<backup::BackupFile> backups = backup::listBackups();
        QCOMPARE(backups.size(), 3);
        QCOMPARE(std::count_if(backups.cbegin(), backups.cend(), [](const auto& b) { return !b.good; }), 1);
    }

    void backupAtStart_data()
    {
        QTest::addColumn<bool>("writable");
        QTest::addColumn<bool>("leftovers"); // what an interrupted backup or restore left
        QTest::newRow("written") << true << false;
        QTest::newRow("written, after an interrupted copy") << true << true;
        QTest::newRow("folder cannot be written") << false << false;
    }

    void backupAtStart()
    {
        QFETCH(bool, writable);
        QFETCH(bool, leftovers);
        TestAppFolder folder;
        QVERIFY(folder.isValid());
        QVERIFY(addOwner());
        QVERIFY(fillTraps(folder.databaseFile(), 4));
        if (!writable) {
            QFile blocker(folder.file(QStringLiteral("backups")));
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        }
        // Unfinished copies of this and earlier versions, beside files that are not the program's.
        const QStringList unfinished{QStringLiteral("backups/corvane-20261101-090000.mgr.part"),
                                     QStringLiteral("backups/.corvane-20261101-090000.mgr.Ab12Cd.part"),
                                     QStringLiteral("traps/corvane.mgr.part"),
                                     QStringLiteral("traps/.corvane.mgr.x1y2z3.part")};
        const QStringList others{QStringLiteral("backups/CORVANE-20200101-000000.MGR"),
                                 QStringLiteral("backups/notes.part"), QStringLiteral("traps/Corvane.mgr.part")};
        if (leftovers) {
            QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("backups")));
            for (const QString& name : unfinished + others) {
                QFile file(folder.file(name));
                QVERIFY(file.open(QIODevice::WriteOnly));
                file.write(QByteArray(4096, 'p'));
            }
        }

        QCOMPARE(start(), modMain::StartResult::Failed); // stopped by the test at the main window

        // Either way the start went on to the profile and the main window.
        QCOMPARE(m_created, 2); // through to the main window's load
        QCOMPARE(m_boxes->count(), writable ? 1 : 2);
        if (writable) {
            const QList<backup::BackupFile> backups = backup::listBackups();
            QCOMPARE(backups.size(), 1);
            QCOMPARE(QFileInfo(backups.first().path).fileName(), QStringLiteral("corvane-20261216-090001.mgr"));
            QCOMPARE(corvane::countRecords(backups.first().path, corvane::databasePassword()).traps, 4);
            for (const QString& name : unfinished)
                QVERIFY2(!QFileInfo::exists(folder.file(name)), qPrintable(name));
            for (const QString& name : others)
                QCOMPARE(QFileInfo::exists(folder.file(name)), leftovers);
            // No temporary left: only the new backup and the files that are not the program's.
            QCOMPARE(QDir(backup::backupFolder()).entryList(QDir::Files | QDir::Hidden).size(), leftovers ? 3 : 1);
        } else {
            const QString text = m_boxes->boxes().first().text;
            QVERIFY(text.startsWith(QStringLiteral("The backup made at each start could not be written")));
            QVERIFY2(text.contains(QStringLiteral("could not be written: Not a directory. Nothing was changed.")),
                     qPrintable(text));
            QCOMPARE(m_boxes->boxes().first().icon, corvane::BoxIcon::Exclamation);
            QVERIFY(folder.errorLogBytes().contains("Backup at Start Procedure\r\n"));
        }
    }
};

QTEST_MAIN(TestStartupSafety)
#include "tst_startupsafety.moc"
