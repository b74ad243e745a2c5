// Where an installed program keeps each user's files: the program's own folder, unless its
// folder.ini sends every user to a folder of their own.

#include "AppFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Tests the folder corvane::applicationFolderFor gives for a program folder: it stays the program
// folder unless a folder.ini there, found in any letter case, reads Folder=user under
// [Application], in which case it becomes brackwen under the absolute XDG_DATA_HOME, or under
// HOME/.local/share when that variable is unset, empty or relative. Each row writes the ini into a
// temporary program folder, points HOME and XDG_DATA_HOME into the same temporary folder, and
// compares the result. init and cleanup save and restore both variables, keeping an unset
// XDG_DATA_HOME apart from an empty one.
class TestUserFolder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_savedHome = qgetenv("HOME");
        m_savedDataHome = qgetenv("XDG_DATA_HOME");
        // Needed because an empty value and an unset variable are different cases here, and
        // cleanup must bring back the right one.
        m_hadDataHome = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    }

    void cleanup()
    {
        qputenv("HOME", m_savedHome);
        if (m_hadDataHome)
            qputenv("XDG_DATA_HOME", m_savedDataHome);
        else
            qunsetenv("XDG_DATA_HOME");
    }

    void folderFollowsFolderIni_data()
    {
        QTest::addColumn<QString>("iniName");
        QTest::addColumn<QByteArray>("iniText");
        QTest::addColumn<QByteArray>("dataHome"); // "-" leaves XDG_DATA_HOME unset
        QTest::addColumn<QString>("expected");    // relative to the temporary folder

        // The per-user value; the letter case row shows "User" is accepted too.
        const QByteArray perUser = "[Application]\nFolder=user\n";
        QTest::newRow("no folder.ini: the program's folder")
            << QString() << QByteArray() << QByteArray("/x") << QStringLiteral("program");
        QTest::newRow("per user, data folder unset") << QStringLiteral("folder.ini") << perUser << QByteArray("-")
                                                     << QStringLiteral("home/.local/share/brackwen");
        QTest::newRow("per user, data folder empty") << QStringLiteral("folder.ini") << perUser << QByteArray("")
                                                     << QStringLiteral("home/.local/share/brackwen");
        QTest::newRow("per user, data folder set")
            << QStringLiteral("folder.ini") << perUser << QByteArray("@/data") << QStringLiteral("data/brackwen");
        QTest::newRow("per user, relative data folder is ignored")
            << QStringLiteral("folder.ini") << perUser << QByteArray("data")
            << QStringLiteral("home/.local/share/brackwen");
        QTest::newRow("file name in other letter case")
            << QStringLiteral("Folder.INI") << QByteArray("[Application]\nFolder=User\n") << QByteArray("-")
            << QStringLiteral("home/.local/share/brackwen");
        QTest::newRow("another value: the program's folder")
            << QStringLiteral("folder.ini") << QByteArray("[Application]\nFolder=/srv/brackwen\n") << QByteArray("-")
            << QStringLiteral("program");
        // The explicit length 6 keeps the trailing \0 in the bytes.
        QTest::newRow("unreadable text: the program's folder")
            << QStringLiteral("folder.ini") << QByteArray("\x01\xff[\n=\0", 6) << QByteArray("-")
            << QStringLiteral("program");
    }

    void folderFollowsFolderIni()
    {
        QFETCH(QString, iniName);
        QFETCH(QByteArray, iniText);
        QFETCH(QByteArray, dataHome);
        QFETCH(QString, expected);

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString program = dir.filePath(QStringLiteral("program"));
        QVERIFY(QDir().mkpath(program));
        // An empty name means the program folder has no folder.ini.
        if (!iniName.isEmpty()) {
            QFile ini(program + QLatin1Char('/') + iniName);
            QVERIFY(ini.open(QIODevice::WriteOnly));
            ini.write(iniText);
        }
        qputenv("HOME", QFile::encodeName(dir.filePath(QStringLiteral("home"))));
        if (dataHome == "-")
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", dataHome.replace('@', QFile::encodeName(dir.path())));

        QCOMPARE(corvane::applicationFolderFor(program), dir.filePath(expected));
    }

private:
    QByteArray m_savedHome;
    QByteArray m_savedDataHome;
    bool m_hadDataHome = false;
};

QTEST_GUILESS_MAIN(TestUserFolder)
#include "tst_userfolder.moc"
