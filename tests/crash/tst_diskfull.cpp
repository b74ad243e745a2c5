// A full disk: the failed add is reported as any failed add is, nothing half-written stays, and
// the next add after space is freed works. Runs on a small tmpfs, mounted only when the test
// runs as root; skipped otherwise.

#include "AppFolder.h"
#include "CorvaneBox.h"
#include "Database.h"
#include "DatabaseCheck.h"
#include "Trap.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {

// Seven fields per trap, each keyed by BN-n; the 250-character note makes each add take noticeable
// space on the small disk.
QStringList trapFields(int n)
{
    return {QStringLiteral("BN-%1").arg(n),
            QStringLiteral("Coil Spring"),
            QStringLiteral("Brand"),
            QStringLiteral("1"),
            QString(),
            QString(250, QLatin1Char('n')),
            QString()};
}

// True only when the program finishes within 20 seconds, exits normally and returns 0; mount and
// umount go through here.
bool run(const QString& program, const QStringList& args)
{
    QProcess process;
    process.start(program, args);
    return process.waitForFinished(20000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Gives -1 when LoadTraps yields no record set, so an unreadable database cannot pass for an empty
// one.
int storedTraps()
{
    Trap trap;
    const auto rows = trap.LoadTraps();
    return rows ? rows->RecordCount() : -1;
}

} // namespace

// Fills a 256k tmpfs holding the application folder, checks how a refused add is reported and what
// it leaves, then frees the space and adds again.
class TestDiskFull : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_base;
    QString m_mount;
    // Every box the component asked to show, in order.
    QList<corvane::BoxRequest> m_boxes;

private Q_SLOTS:
    void initTestCase()
    {
        // Only root can mount the tmpfs, so the whole case is skipped otherwise.
        if (::geteuid() != 0)
            QSKIP("needs root to mount a small tmpfs");
        QVERIFY(m_base.isValid());
        m_mount = m_base.filePath(QStringLiteral("app"));
        QVERIFY(QDir().mkpath(m_mount));
        if (!run(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                           QStringLiteral("size=256k"), QStringLiteral("tmpfs"), m_mount}))
            QSKIP("tmpfs cannot be mounted here");
        QVERIFY(QFile::copy(QStringLiteral(BRACKWEN_BUILD_APP_DIR "/brackwen.ini"),
                            m_mount + QStringLiteral("/brackwen.ini")));
        corvane::setApplicationFolder(m_mount);
        QVERIFY(QDir(m_mount).mkpath(QStringLiteral("traps")));
        QVERIFY(corvane::createEmptyDatabase(corvane::databasePath(), corvane::databasePassword()));
        // Records each box and answers it with its default button, so no dialog waits for a user.
        corvane::setBoxHook([this](const corvane::BoxRequest& request) {
            m_boxes.append(request);
            return request.defaultButton;
        });
    }

    void cleanupTestCase()
    {
        corvane::setBoxHook({});
        corvane::setApplicationFolder(QString());
        if (!m_mount.isEmpty())
            run(QStringLiteral("umount"), {m_mount});
    }

    void fullDiskThenSpaceFreed()
    {
        // Fill the disk to the last byte.
        const QString fillerPath = m_mount + QStringLiteral("/filler");
        {
            QFile filler(fillerPath);
            QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
            // Unbuffered writes report a full disk at once: 4096-byte blocks take the bulk, then
            // single bytes take what is left of the last block.
            const QByteArray block(4096, 'f');
            while (filler.write(block) == block.size()) {
            }
            const QByteArray byte(1, 'f');
            while (filler.write(byte) == 1) {
            }
        }

        int added = 0;
        bool refused = false;
        // Adds may still succeed for a while after the fill, so added counts them; at most 200
        // tries before the loop gives up.
        for (int n = 1; n <= 200 && !refused; ++n) {
            refused = !Trap().AddTrap(trapFields(n), QDateTime(QDate(2026, 11, 1), QTime(0, 0)), 1);
            if (!refused)
                ++added;
        }
        QVERIFY(refused);

        // Reported as a failed add: the component's box names the operation and the cause.
        QVERIFY(!m_boxes.isEmpty());
        QVERIFY2(m_boxes.last().text.startsWith(QStringLiteral("ERROR # 13\n\ndatabase or disk is full")),
                 qPrintable(m_boxes.last().text));
        QVERIFY(m_boxes.last().text.endsWith(QStringLiteral("Function: AddTrap")));
        // Nothing half-written: the log is there whole (the rolled-back journal freed its space)
        // or not at all; no journal or temporary file is left; the database passes its check.
        QStringList left = QDir(m_mount).entryList(QDir::Files | QDir::Hidden);
        // removeAll returns how many were removed, so the log is checked only when it exists.
        if (left.removeAll(QStringLiteral("error.log")) == 1) {
            QFile log(m_mount + QStringLiteral("/error.log"));
            QVERIFY(log.open(QIODevice::ReadOnly));
            const QByteArray text = log.readAll();
            const QByteArray rule = "%---------------------------------------------------%\r\n";
            QVERIFY2(text.startsWith(rule), text.left(300).constData());
            QVERIFY(text.contains("AddTrap - DLL Function\r\n"));
            QVERIFY(text.endsWith(rule));
        }
        // Once the log is set aside, these two files must be all that remain, in this order.
        QCOMPARE(left.join(QLatin1Char(' ')), QStringLiteral("brackwen.ini filler"));
        QCOMPARE(QDir(m_mount + QStringLiteral("/traps")).entryList(QDir::Files | QDir::Hidden).join(QLatin1Char(' ')),
                 QStringLiteral("corvane.mgr"));
        QCOMPARE(corvane::checkDatabase(corvane::databasePath(), corvane::databasePassword()).state,
                 corvane::DatabaseState::Good);
        QCOMPARE(storedTraps(), added);

        // Freeing the filler must make the next add work: with, say, added = 3, the count becomes
        // 4. Trap 500 lies above any number the loop can use.
        QVERIFY(QFile::remove(fillerPath));
        QVERIFY(Trap().AddTrap(trapFields(500), QDateTime(QDate(2026, 11, 1), QTime(0, 0)), 1));
        QCOMPARE(storedTraps(), added + 1);
        QCOMPARE(corvane::checkDatabase(corvane::databasePath(), corvane::databasePassword()).state,
                 corvane::DatabaseState::Good);
    }
};

// Runs without a GUI application, since no window is shown.
QTEST_GUILESS_MAIN(TestDiskFull)
#include "tst_diskfull.moc"
