// The empty database: the tool the build runs, the tables it makes, and that the file is one
// the sqlcipher command-line tool opens with the configured password.

#include "AppFolder.h"
#include "BoxResponder.h"
#include "Database.h"
#include "DatabaseCheck.h"
#include "NewPassword.h"
#include "TestAppFolder.h"
#include "Trap.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// Permission bits of a path, setuid, setgid and sticky included (mask 07777), or -1 when stat
// fails; an owner-only file gives 0600.
int modeOf(const QString& path)
{
    struct stat info
    {
    };
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

// What the sqlcipher command-line tool prints for `script` on `file` (the script on its standard
// input, so no password is on a command line).
QByteArray runSqlcipher(const QString& cli, const QString& file, const QByteArray& script)
{
    QProcess process;
    process.start(cli, {file});
    // A fixed, non-empty answer when the tool does not start, so a check for empty output cannot
    // pass by accident.
    if (!process.waitForStarted())
        return "(not started)";
    process.write(script);
    // Closing standard input ends the script, so the tool exits instead of waiting for more.
    process.closeWriteChannel();
    process.waitForFinished();
    // Only standard output is kept, trimmed of its final newline; messages on standard error leave
    // the result empty.
    return process.readAllStandardOutput().trimmed();
}

// SHA-256 of the content, or an empty array for a file that cannot be opened, so both an absent
// file and an unchanged one can be compared.
QByteArray digest(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

} // namespace

class TestNewDb : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // NEWDB_TOOL is the tool's path, fixed when the test is compiled. The traps folder is removed
    // first, so the first run has to make it.
    void toolMakesDatabaseOnlyWhenMissing()
    {
        TestAppFolder folder(false);
        QVERIFY(folder.isValid());
        QVERIFY(QDir(folder.file(QStringLiteral("traps"))).removeRecursively());

        QCOMPARE(QProcess::execute(QStringLiteral(NEWDB_TOOL), {folder.path()}), 0);
        QVERIFY(QFile::exists(folder.databaseFile()));
        const QByteArray first = digest(folder.databaseFile());
        // A second run with the database present must leave its bytes unchanged.
        QCOMPARE(QProcess::execute(QStringLiteral(NEWDB_TOOL), {folder.path()}), 0);
        QCOMPARE(digest(folder.databaseFile()), first);

        // Without settings there is no password to protect the file with.
        QVERIFY(QFile::remove(folder.databaseFile()));
        QVERIFY(QFile::remove(folder.file(QStringLiteral("brackwen.ini"))));
        QVERIFY(QProcess::execute(QStringLiteral(NEWDB_TOOL), {folder.path()}) != 0);
        QVERIFY(!QFile::exists(folder.databaseFile()));
    }

    // createEmptyDatabase refuses a path that already holds a file, explains why without revealing
    // the password, and leaves the file's bytes as they were.
    void createRefusesExistingFile()
    {
        TestAppFolder folder;
        QVERIFY(folder.isValid());
        const QByteArray before = digest(folder.databaseFile());
        QString error;
        QVERIFY(!corvane::createEmptyDatabase(folder.databaseFile(), corvane::databasePassword(), &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!error.contains(corvane::databasePassword()));
        QCOMPARE(digest(folder.databaseFile()), before);
    }

    // The file a Trap connects to records the schema version in user_version and declares tblPelts
    // with these types, in this order.
    void schemaVersionAndColumnTypes()
    {
        TestAppFolder folder;
        Trap trap;
        Connection& connection = *trap.conDataBase();
        QVERIFY(connection.Open(Connection::Mode::ReadOnly));
        auto version = connection.Execute(QStringLiteral("PRAGMA user_version"));
        QVERIFY(version);
        QCOMPARE(version->rowAt(0).value(0).toInt(), corvane::SchemaVersion);
        auto columns = connection.Execute(QStringLiteral("PRAGMA table_info(tblPelts)"));
        QVERIFY(columns);
        QStringList described;
        for (columns->MoveFirst(); !columns->IsEOF(); columns->MoveNext())
            described << columns->Fields(QStringLiteral("name")).toString() + QLatin1Char(' ') +
                             columns->Fields(QStringLiteral("type")).toString();
        QCOMPARE(described,
                 (QStringList{QStringLiteral("ID INTEGER"), QStringLiteral("PeltID TEXT"),
                              QStringLiteral("Animal TEXT"), QStringLiteral("Grade TEXT"), QStringLiteral("Buyer TEXT"),
                              QStringLiteral("Qty SMALLINT"), QStringLiteral("Price SINGLE"),
                              QStringLiteral("DateSold DATETIME"), QStringLiteral("Notes TEXT")}));
        // Read-only connections do not write.
        QVERIFY(!connection.ExecuteNonQuery(QStringLiteral("DELETE FROM tblPelts")));
        // Eight is also the number that the read-only-file row expects in the faults test.
        QCOMPARE(connection.errorNumber(), 8);
    }

    // A record written through Trap must read back through the separate command-line tool, which
    // must first be given the key and the 4096-byte page size.
    void commandLineToolReadsWhatWasWritten()
    {
        const QString cli = QStandardPaths::findExecutable(QStringLiteral("sqlcipher"));
        if (cli.isEmpty())
            QSKIP("the sqlcipher command-line tool is not installed");
        TestAppFolder folder;
        BoxResponder boxes;
        Trap trap;
        QVERIFY(trap.AddTrap({QStringLiteral("BN-1"), QStringLiteral("Coil Spring"), QStringLiteral("Duke"),
                              QStringLiteral("1.5"), QStringLiteral("Trapper's wax"), QString()},
                             QDateTime(QDate(2024, 10, 15), QTime(8, 30)), 12));

        const QByteArray key = "PRAGMA key='" + corvane::databasePassword().toUtf8() + "';\n";
        // The tool prints the columns joined by a bar, with the date as the stored text 2024-10-15
        // 08:30:00.
        QCOMPARE(
            runSqlcipher(
                cli, folder.databaseFile(),
                key + "PRAGMA cipher_page_size = 4096;\nSELECT TrapID, Treatment, TreatedDate, Qty FROM tblTraps;\n"),
            QByteArray("BN-1|Trapper's wax|2024-10-15 08:30:00|12"));

        // And without the key it sees no database at all.
        QVERIFY(runSqlcipher(cli, folder.databaseFile(), "SELECT count(*) FROM tblTraps;\n").isEmpty());
    }

    // Files made by earlier releases have the engine's own 1,024-byte pages: they open, read,
    // take new records, pass the check and change password, and keep their page size.
    void earlierPageSizeStillServes()
    {
        const QString cli = QStandardPaths::findExecutable(QStringLiteral("sqlcipher"));
        if (cli.isEmpty())
            QSKIP("the sqlcipher command-line tool is not installed");
        TestAppFolder folder;
        BoxResponder boxes;
        QVERIFY(Trap().AddTrap({QStringLiteral("BN-1"), QStringLiteral("Coil Spring"), QString(), QStringLiteral("1.5"),
                                QString(), QString()},
                               QDateTime(QDate(2024, 10, 15), QTime(8, 30)), 12));
        // A copy with 1,024-byte pages is made beside the database by exporting into an attached
        // file with that page size. The copy then gets the schema version that
        // schemaVersionAndColumnTypes expects.
        const QString older = folder.file(QStringLiteral("older.mgr"));
        // Single quotes are doubled, as SQL literals require, so a password containing a quote
        // still forms one literal; new'pass below becomes 'new''pass'.
        const QByteArray key = "'" + corvane::databasePassword().toUtf8().replace('\'', "''") + "'";
        runSqlcipher(cli, folder.databaseFile(),
                     "PRAGMA key=" + key + ";\nPRAGMA cipher_page_size = 4096;\nATTACH DATABASE '" + older.toUtf8() +
                         "' AS older KEY " + key +
                         ";\nPRAGMA older.cipher_page_size = 1024;\nSELECT sqlcipher_export('older');\n"
                         "PRAGMA older.user_version = " +
                         QByteArray::number(corvane::SchemaVersion) + ";\n");
        const QByteArray pageSize = "PRAGMA key=" + key + ";\nPRAGMA page_size;\n";
        // Confirms that the copy really has the older page size before it replaces the database.
        QCOMPARE(runSqlcipher(cli, older, pageSize), QByteArray("1024"));
        QVERIFY(QFile::remove(folder.databaseFile()));
        QVERIFY(QFile::rename(older, folder.databaseFile()));

        // The new Trap opens the older file, and its add brings the file to two records.
        Trap trap;
        QVERIFY(trap.AddTrap(
            {QStringLiteral("BN-2"), QStringLiteral("Body Grip"), QString(), QStringLiteral("2"), QString(), QString()},
            QDateTime(QDate(2024, 10, 16), QTime(9, 0)), 3));
        const auto traps = trap.LoadTraps();
        QVERIFY(traps);
        QCOMPARE(traps->RecordCount(), 2);
        QCOMPARE(corvane::checkDatabase(folder.databaseFile(), corvane::databasePassword()).state,
                 corvane::DatabaseState::Good);
        // After the password change the page size, read with the new key, must still be 1,024.
        QVERIFY(corvane::changeDatabasePassword(folder.databaseFile(), corvane::databasePassword(),
                                                QStringLiteral("new'pass")));
        QCOMPARE(runSqlcipher(cli, folder.databaseFile(), "PRAGMA key='new''pass';\nPRAGMA page_size;\n"),
                 QByteArray("1024"));
    }

    // --settings gives a new folder a settings file with a random password of its own before the
    // database is made, owner-only whatever the umask; a folder with a database or with settings
    // keeps what it has.
    void settingsForANewFolder_data()
    {
        QTest::addColumn<bool>("hasDatabase");
        QTest::addColumn<bool>("hasSettings");
        // noDatabase passes --no-database, so the tool makes only the settings.
        QTest::addColumn<bool>("noDatabase");
        QTest::newRow("empty folder") << false << false << false;
        // The settings-only row is an empty folder run with --no-database.
        QTest::newRow("settings only") << false << false << true;
        QTest::newRow("database without settings") << true << false << false;
        QTest::newRow("settings without database") << false << true << false;
    }

    void settingsForANewFolder()
    {
        QFETCH(bool, hasDatabase);
        QFETCH(bool, hasSettings);
        QFETCH(bool, noDatabase);
        // A bare temporary folder, so that each row controls exactly what exists before the tool
        // runs.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString app = dir.filePath(QStringLiteral("app"));
        const QString ini = app + QStringLiteral("/brackwen.ini");
        const QString database = app + QStringLiteral("/traps/corvane.mgr");
        QVERIFY(QDir().mkpath(app + QStringLiteral("/traps")));
        // An empty file stands in for an existing database, since opening for writing creates it
        // with no content.
        if (hasDatabase)
            QVERIFY(QFile(database).open(QIODevice::WriteOnly));
        if (hasSettings) {
            QFile file(ini);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("[Database]\nPassword=kept\n");
        }
        // Empty when no database exists, through digest's failure case.
        const QByteArray before = digest(database);
        // A umask of 022 would leave new files at 0644, so seeing 0600 later shows that the tool
        // narrows the modes itself; the child inherits the umask, which is restored right after.
        const mode_t saved = ::umask(022);
        QStringList args{QStringLiteral("--settings"), QStringLiteral("https://maker.example/")};
        if (noDatabase)
            args << QStringLiteral("--no-database");
        const int status = QProcess::execute(QStringLiteral(NEWDB_TOOL), args << app);
        ::umask(saved);
        QCOMPARE(status, 0);

        const QSettings settings(ini, QSettings::IniFormat);
        const QString password = settings.value(QStringLiteral("Database/Password")).toString();
        // With a database it cannot open, the tool must write no settings and must leave the
        // database as it was.
        if (hasDatabase) {
            QVERIFY2(!QFile::exists(ini), "a password was written for a database it cannot open");
            QCOMPARE(digest(database), before);
            return;
        }
        if (hasSettings) {
            QCOMPARE(password, QStringLiteral("kept"));
        } else {
            // A fresh password is 32 lowercase hexadecimal characters, stored together with the
            // web address given on the command line in an owner-only file.
            QVERIFY2(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(password).hasMatch(),
                     qPrintable(password));
            QCOMPARE(settings.value(QStringLiteral("Maker/WebAddress")).toString(),
                     QStringLiteral("https://maker.example/"));
            QCOMPARE(modeOf(ini), 0600);
        }
        // The database is made unless --no-database was passed; it is owner-only and opens with
        // the password from the settings, whether kept or new.
        QCOMPARE(QFile::exists(database), !noDatabase);
        if (!noDatabase) {
            QCOMPARE(modeOf(database), 0600);
            QCOMPARE(corvane::checkDatabase(database, password).state, corvane::DatabaseState::Good);
        }
    }

    void newPasswordsDiffer()
    {
        const QString first = corvane::newPassword();
        QCOMPARE(first.size(), 32);
        QVERIFY(first != corvane::newPassword());
    }
};

// Runs the tests under a core application with no GUI.
QTEST_GUILESS_MAIN(TestNewDb)
#include "tst_newdb.moc"
