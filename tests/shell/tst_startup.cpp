/*
 * Tests modMain::Start and modMain::LoadOwnerName in a temporary application folder. Message boxes
 * are caught by a BoxResponder, and the end-of-program hook counts calls instead of ending the
 * process. Start is driven into each of its exits: refused because the instance lock is already
 * held, ended at the database check, or failed when the trap factory cannot make a data component
 * object. Each test then checks the one box shown, the cursor, the error log and whether
 * EndProgram ran. init and cleanup reset the shared global state between tests: the trap factory,
 * the hook, the owner name and the working folder.
 */
#include "BoxResponder.h"
#include "frmMain.h"
#include "modGlobal.h"
#include "modMain.h"
#include "TestAppFolder.h"
#include "Trap.h"

#include <QDir>
#include <QLockFile>
#include <QtTest>

namespace {

// These are compared character for character with the box text, so the trailing space in
// AlreadyRunning matters.
const QString AlreadyRunning = QStringLiteral("Brackwen is already running on this computer! ");
const QString NotFound =
    QStringLiteral("Database Not Found.\n\nThe database must reside in the folder where it was originally installed.");

} // namespace

class tst_startup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void secondCopyIsRefused();
    void staleLockIsRecovered();
    void missingDatabase();
    void unexpectedFailure_data();
    void unexpectedFailure();
    void ownerName_data();
    void ownerName();

private:
    // It is made anew in init and dropped in cleanup, so each test counts only its own boxes.
    std::unique_ptr<BoxResponder> m_boxes;
    // This counts EndProgram calls routed to the hook. Exits that must not end the program check
    // that it is still 0.
    int m_endCalls = 0;
    QString m_startFolder;
};

void tst_startup::init()
{
    // Start may change the current folder; missingDatabase sees it moved to the application
    // folder. So the folder is saved here and put back in cleanup.
    m_startFolder = QDir::currentPath();
    m_boxes = std::make_unique<BoxResponder>();
    m_endCalls = 0;
    // With the hook set, a Start that calls EndProgram returns to the test instead of ending the
    // runner.
    modGlobal::setEndProgramHook([this] { ++m_endCalls; });
}

void tst_startup::cleanup()
{
    // The factory is cleared first, so a throwing factory from unexpectedFailure cannot outlive
    // its row.
    modGlobal::setTrapFactory({});
    modGlobal::EndProgram(); // releases the lock and the component object; the hook keeps us running
    modGlobal::setEndProgramHook({});
    modGlobal::SetOwnerName(QString());
    m_boxes.reset();
    QDir::setCurrent(m_startFolder);
}

void tst_startup::secondCopyIsRefused()
{
    TestAppFolder folder;
    QVERIFY(folder.isValid());
    // This holds the same lock file Start takes, which makes Start see a second copy. tryLock(0)
    // gives up at once rather than waiting.
    QLockFile running(folder.file(modMain::InstanceLockName()));
    QVERIFY(running.tryLock(0));

    // A non-null dummy value shows that Start writes nullptr into window when it refuses, rather
    // than leaving it untouched.
    frmMain* window = reinterpret_cast<frmMain*>(1);
    QCOMPARE(modMain::Start(&window), modMain::StartResult::Refused);

    QCOMPARE(window, nullptr);
    QCOMPARE(m_boxes->count(), 1);
    QCOMPARE(m_boxes->last().text, AlreadyRunning);
    QCOMPARE(m_boxes->last().title, QStringLiteral("Brackwen"));
    QCOMPARE(m_boxes->last().icon, corvane::BoxIcon::Exclamation);
    QCOMPARE(m_boxes->last().buttons, corvane::BoxButtons::Ok);
    // A refusal shows its box and returns without calling EndProgram, without making a trap,
    // without a wait cursor and without writing an error log.
    QCOMPARE(m_endCalls, 0);
    QVERIFY(!modGlobal::CurrentTrap());
    QVERIFY(!QGuiApplication::overrideCursor());
    QVERIFY(!QFile::exists(folder.errorLog()));
}

void tst_startup::staleLockIsRecovered()
{
    // A lock left behind by a copy that was killed names a process that no longer runs.
    TestAppFolder folder(false);
    QVERIFY(folder.isValid());
    QFile stale(folder.file(modMain::InstanceLockName()));
    QVERIFY(stale.open(QIODevice::WriteOnly));
    // The lines follow QLockFile's own layout: process id, application name, host name. The host
    // matches this machine, so the lock can be judged by its process id.
    stale.write("4194303\nbrackwen\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    stale.close();

    // Getting Ended rather than Refused shows that the stale lock was taken over.
    QCOMPARE(modMain::Start(), modMain::StartResult::Ended);
    QCOMPARE(m_boxes->count(), 1);
    QCOMPARE(m_boxes->last().text, NotFound); // got past the copy test
}

void tst_startup::missingDatabase()
{
    TestAppFolder folder(false);
    QVERIFY(folder.isValid());
    // The working folder is moved away. The later check shows Start moves it back to the
    // application folder.
    QDir::setCurrent(QDir::tempPath());

    QCOMPARE(modMain::Start(), modMain::StartResult::Ended);

    QCOMPARE(m_boxes->count(), 1);
    QCOMPARE(m_boxes->last().text, NotFound);
    QCOMPARE(m_boxes->last().title, QStringLiteral(" ERROR - DATABASE NOT FOUND"));
    QCOMPARE(m_boxes->last().icon, corvane::BoxIcon::Critical);
    QCOMPARE(m_boxes->last().buttons, corvane::BoxButtons::Ok);
    // Unlike a refusal, a missing database ends the program through EndProgram, exactly once.
    QCOMPARE(m_endCalls, 1);
    QVERIFY(!QGuiApplication::overrideCursor());
    QVERIFY(!QFile::exists(folder.errorLog()));
    QCOMPARE(QDir::current().canonicalPath(), QDir(folder.path()).canonicalPath());
    // EndProgram released the lock: the next copy is not refused.
    QVERIFY(!QFile::exists(folder.file(modMain::InstanceLockName())));
}

void tst_startup::unexpectedFailure_data()
{
    // Which data component object cannot be created: the start's own (1) or the one the main
    // window's load makes (2).
    QTest::addColumn<int>("failing");
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("logged");
    QTest::newRow("component object") << 1 << 429 << true;
    QTest::newRow("negative number") << 1 << -2147221164 << true;
    QTest::newRow("main window") << 2 << 5 << true;
    // File-not-found and path errors are passed over: start-up goes on and, without a
    // database, ends at the database check.
    QTest::newRow("file not found") << 1 << 53 << false;
    QTest::newRow("path access") << 1 << 75 << false;
}

void tst_startup::unexpectedFailure()
{
    QFETCH(int, failing);
    QFETCH(int, number);
    QFETCH(bool, logged);

    TestAppFolder folder(logged);
    QVERIFY(folder.isValid());
    // Keep the profile window out of the way.
    if (logged)
        QVERIFY(Trap().AddOwner({QStringLiteral("Smith"), QStringLiteral("Jo"), QString(), QString(), QString(),
                                 QString(), QString(), QStringLiteral("Jo Smith"), QStringLiteral("OW-1")}));
    const QString description = QStringLiteral("Could not start\nsecond line");
    int created = 0;
    // Each call to the factory raises created. The call whose count equals failing throws
    // ComponentError, and every other call returns a working Trap.
    modGlobal::setTrapFactory([&]() -> std::unique_ptr<Trap> {
        if (++created == failing)
            throw modGlobal::ComponentError{number, description};
        return std::make_unique<Trap>();
    });

    frmMain* window = nullptr;
    const modMain::StartResult result = modMain::Start(&window);

    QCOMPARE(window, nullptr);
    // created equal to failing shows that Start asked for no further objects after the first
    // failure.
    QCOMPARE(created, failing);
    QCOMPARE(m_boxes->count(), 1);
    QVERIFY(!QGuiApplication::overrideCursor());
    if (!logged) {
        QCOMPARE(result, modMain::StartResult::Ended);
        QCOMPARE(m_boxes->last().text, NotFound);
        QVERIFY(!QFile::exists(folder.errorLog()));
        return;
    }
    QCOMPARE(result, modMain::StartResult::Failed);
    // For example, number 5 gives "ERROR #5", a blank line, "Could not start", "second line", then
    // the module line and the procedure line.
    QCOMPARE(m_boxes->last().text,
             QStringLiteral("ERROR #") + QString::number(number) + QStringLiteral("\n\n") + description +
                 QStringLiteral("\nIn the: ModMain code module\nProcedure: SubMain Load Procedure"));
    QCOMPARE(m_boxes->last().title, QStringLiteral("Brackwen"));
    QCOMPARE(m_boxes->last().icon, corvane::BoxIcon::Critical);
    // A logged failure returns Failed without EndProgram and leaves no current trap.
    QCOMPARE(m_endCalls, 0);
    QVERIFY(!modGlobal::CurrentTrap());
    const QByteArray log = folder.errorLogBytes();
    QVERIFY(log.contains("SubMain Load Procedure\r\n"));
    // A space goes in only before numbers that are not negative. So 429 is looked for as "Error:
    // 429" and -2147221164 as "Error:-2147221164".
    const QByteArray errorText = QByteArray("Error:") + (number >= 0 ? " " : "") + QByteArray::number(number);
    QVERIFY(log.contains(errorText));
    // The description is accepted with its line breaks written either as CRLF or as they were.
    QVERIFY(log.contains(description.toUtf8().replace("\n", "\r\n")) || log.contains(description.toUtf8()));
}

void tst_startup::ownerName_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("expected");
    QTest::newRow("full name") << "Jo Smith"
                               << "Jo Smith";
    // An empty stored name leaves the name set earlier, so "Earlier Name" stays.
    QTest::newRow("empty name leaves it") << ""
                                          << "Earlier Name";
}

void tst_startup::ownerName()
{
    QFETCH(QString, stored);
    QFETCH(QString, expected);
    TestAppFolder folder;
    QVERIFY(folder.isValid());
    QVERIFY(Trap().AddOwner({QStringLiteral("Smith"), QStringLiteral("Jo"), QString(), QString(), QString(), QString(),
                             QString(), stored, QStringLiteral("OW-1")}));
    modGlobal::SetOwnerName(QStringLiteral("Earlier Name"));
    modGlobal::NewCurrentTrap();
    // A current trap and a wait cursor are set up first. The checks then show that LoadOwnerName
    // closes the shared recordset and clears the cursor without showing a box.
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));

    modMain::LoadOwnerName();

    QCOMPARE(modGlobal::OwnerName(), expected);
    QVERIFY(!modGlobal::SharedRecordset());
    QVERIFY(!QGuiApplication::overrideCursor());
    QCOMPARE(m_boxes->count(), 0);
}

QTEST_MAIN(tst_startup)
#include "tst_startup.moc"
