// What the program's entry does before the start routine: a traps/ or backups/ folder that others
// can read is closed to them, and nothing else is touched.

#include "AppFolder.h"
#include "ProgramStart.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

class TestProgramStart : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { corvane::setApplicationFolder(QString()); }

    void dataFoldersClosedToOthers_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("linked"); // the folder is a link to one elsewhere
        QTest::addColumn<bool>("foreign"); // owned by another user (needs root)
        QTest::addColumn<int>("expected");

        QTest::newRow("traps readable by all") << QStringLiteral("traps") << 0755 << false << false << 0700;
        QTest::newRow("backups readable by the group") << QStringLiteral("backups") << 0750 << false << false << 0700;
        QTest::newRow("name in other letter case") << QStringLiteral("Backups") << 0775 << false << false << 0700;
        QTest::newRow("already owner-only") << QStringLiteral("traps") << 0700 << false << false << 0700;
        QTest::newRow("read-only stays read-only") << QStringLiteral("backups") << 0555 << false << false << 0500;
        QTest::newRow("linked folder") << QStringLiteral("traps") << 0755 << true << false << 0700;
        QTest::newRow("another user's is left alone") << QStringLiteral("traps") << 0755 << false << true << 0755;
        QTest::newRow("other folders are left alone") << QStringLiteral("images") << 0755 << false << false << 0755;
    }

    void dataFoldersClosedToOthers()
    {
        QFETCH(QString, name);
        QFETCH(int, mode);
        QFETCH(bool, linked);
        QFETCH(bool, foreign);
        QFETCH(int, expected);
        if (foreign && ::geteuid() != 0)
            QSKIP("only root can give a folder to another user");

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString app = dir.filePath(QStringLiteral("app"));
        const QString real = linked ? dir.filePath(QStringLiteral("elsewhere")) : app + QLatin1Char('/') + name;
        QVERIFY(QDir().mkpath(app));
        QVERIFY(QDir().mkpath(real));
        if (linked)
            QVERIFY(QFile::link(real, app + QLatin1Char('/') + name));
        const QByteArray path = QFile::encodeName(real);
        QCOMPARE(::chmod(path.constData(), mode_t(mode)), 0);
        if (foreign)
            QCOMPARE(::chown(path.constData(), 65533, 65533), 0);

        corvane::setApplicationFolder(app);
        shell::KeepDataFoldersPrivate();

        struct stat info {};
        QCOMPARE(::stat(path.constData(), &info), 0);
        QCOMPARE(int(info.st_mode & 07777), expected);
        ::chmod(path.constData(), 0700);
    }
};

QTEST_GUILESS_MAIN(TestProgramStart)
#include "tst_programstart.moc"
