// The error log: header, banners, the three kinds of entry, new file and appended.

#include "ErrorLog.h"
#include "LogStamps.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Separator lines: kLong frames the header and most entries, kShort closes a creation entry, and
// kFrame is the blank framed line that opens every entry.
const QByteArray kLong = "%---------------------------------------------------%";
const QByteArray kShort = "%---------------------------------%";
const QByteArray kFrame = "%                                                   %";

// Builds the header written into a new log. blanks is how far the title is indented: 14 for
// component operations and creation, 13 for updates and 11 for the start routine.
QByteArray header(int blanks)
{
    return crlfLines({kLong, QByteArray(blanks, ' ') + "Brackwen - Error Log", kLong});
}

// Operation and UpdateOperation both go through writeOperationEntry and differ only in the Writer
// value and the routine name passed.
enum class Kind { Operation, UpdateOperation, Creation, Startup };

void writeEntry(Kind kind, const QString& folder, qint64 number, const QString& description)
{
    switch (kind) {
    case Kind::Operation:
        errorlog::writeOperationEntry(folder, errorlog::Writer::Component, QStringLiteral("AddTrap"), number,
                                      description);
        break;
    case Kind::UpdateOperation:
        errorlog::writeOperationEntry(folder, errorlog::Writer::ComponentUpdate, QStringLiteral("UpdateAddress"),
                                      number, description);
        break;
    case Kind::Creation:
        errorlog::writeCreationEntry(folder, number, description);
        break;
    case Kind::Startup:
        errorlog::writeStartupEntry(folder, number, description);
        break;
    }
}

} // namespace

// Registering Kind lets it serve as a QTest data column.
Q_DECLARE_METATYPE(Kind)

class TestErrorLog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void entries_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<qint64>("number");
        // The first write finds no log, so its bytes are the header followed by the first entry;
        // the second write adds only the appended form.
        QTest::addColumn<QByteArray>("created");  // header and first entry
        QTest::addColumn<QByteArray>("appended"); // the second entry

        const QByteArray description = "file is encrypted or is not a database";
        // For the operation and creation kinds, the first entry has two spaces before "Error:" and
        // the appended one has one space.
        QTest::newRow("component operation")
            << Kind::Operation << qint64(26)
            << header(14) +
                   crlfLines({kFrame, "<stamp>  Error: 26", "AddTrap - DLL Function", kLong, description, kLong})
            << crlfLines({kFrame, "<stamp> Error: 26", "AddTrap - DLL Function", kLong, description, kLong});
        QTest::newRow("component operation, negative number")
            << Kind::Operation << qint64(-2147217865)
            << header(14) + crlfLines({kFrame, "<stamp>  Error: -2147217865", "AddTrap - DLL Function", kLong,
                                       description, kLong})
            << crlfLines({kFrame, "<stamp> Error: -2147217865", "AddTrap - DLL Function", kLong, description, kLong});
        QTest::newRow("address or profile update")
            << Kind::UpdateOperation << qint64(8)
            << header(13) +
                   crlfLines({kFrame, "<stamp>  Error: 8", "UpdateAddress - DLL Function", kLong, description, kLong})
            << crlfLines({kFrame, "<stamp> Error: 8", "UpdateAddress - DLL Function", kLong, description, kLong});
        // Only a creation entry that is appended to a log adds the "% Error Information %" line,
        // and only creation entries end with kShort.
        QTest::newRow("creation") << Kind::Creation << qint64(14)
                                  << header(14) +
                                         crlfLines({kFrame, "<stamp>  Error: 14", "Initialize Database Connection",
                                                    kLong, description, kShort})
                                  << crlfLines({kFrame, "% Error Information %", "<stamp> Error: 14",
                                                "Initialize Database Connection", kLong, description, kShort});
        // Start-routine entries separate the routine name from the description with "---" and keep
        // a single space before "Error:" in both forms.
        QTest::newRow("start routine")
            << Kind::Startup << qint64(5)
            << header(11) + crlfLines({kFrame, "<stamp> Error: 5", "SubMain Load Procedure", "---", description, kLong})
            << crlfLines({kFrame, "<stamp> Error: 5", "SubMain Load Procedure", "---", description, kLong});
        QTest::newRow("start routine, zero")
            << Kind::Startup << qint64(0)
            << header(11) + crlfLines({kFrame, "<stamp> Error: 0", "SubMain Load Procedure", "---", description, kLong})
            << crlfLines({kFrame, "<stamp> Error: 0", "SubMain Load Procedure", "---", description, kLong});
        // A negative start-routine number follows "Error:" with no space, unlike the negative
        // operation row above.
        QTest::newRow("start routine, negative number")
            << Kind::Startup << qint64(-7)
            << header(11) + crlfLines({kFrame, "<stamp> Error:-7", "SubMain Load Procedure", "---", description, kLong})
            << crlfLines({kFrame, "<stamp> Error:-7", "SubMain Load Procedure", "---", description, kLong});
    }
    void entries()
    {
        QFETCH(Kind, kind);
        QFETCH(qint64, number);
        QFETCH(QByteArray, created);
        QFETCH(QByteArray, appended);

        // Each row gets an empty folder, so the first write always has to create error.log.
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // from and to bracket both writes, and markStamps is given the same window. The expected
        // bytes show each time written in the entries as "<stamp>".
        const QDateTime from = QDateTime::currentDateTime();
        writeEntry(kind, folder.path(), number, QStringLiteral("file is encrypted or is not a database"));
        writeEntry(kind, folder.path(), number, QStringLiteral("file is encrypted or is not a database"));
        const QDateTime to = QDateTime::currentDateTime();

        QFile log(folder.filePath(QStringLiteral("error.log")));
        QVERIFY(log.open(QIODevice::ReadOnly));
        // The whole file is compared byte for byte, so line endings, spacing and the order of
        // header and entries all count.
        QCOMPARE(markStamps(log.readAll(), from, to), created + appended);
    }

    // The header comes from whichever writer created the file, 11 blanks here for the start
    // routine, and the creation entry is added in its appended form without a second header.
    void entryAppendsToAnotherWritersFile()
    {
        QTemporaryDir folder;
        const QDateTime from = QDateTime::currentDateTime();
        errorlog::writeStartupEntry(folder.path(), 5, QStringLiteral("first"));
        errorlog::writeCreationEntry(folder.path(), 14, QStringLiteral("second"));
        const QDateTime to = QDateTime::currentDateTime();
        QFile log(folder.filePath(QStringLiteral("error.log")));
        QVERIFY(log.open(QIODevice::ReadOnly));
        QCOMPARE(markStamps(log.readAll(), from, to),
                 header(11) + crlfLines({kFrame, "<stamp> Error: 5", "SubMain Load Procedure", "---", "first", kLong}) +
                     crlfLines({kFrame, "% Error Information %", "<stamp> Error: 14", "Initialize Database Connection",
                                kLong, "second", kShort}));
    }

    void existingLogFoundWithoutRegardToCase()
    {
        // A log written as "Error.log" (copied from another system, say) is the log.
        QTemporaryDir folder;
        // "kept" stands in for a log written earlier.
        QFile existing(folder.filePath(QStringLiteral("Error.log")));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write("kept\r\n");
        existing.close();

        const QDateTime from = QDateTime::currentDateTime();
        errorlog::writeStartupEntry(folder.path(), 5, QStringLiteral("first"));
        const QDateTime to = QDateTime::currentDateTime();

        // Only Error.log exists afterwards, so no second error.log was made beside it. The new
        // entry follows "kept" in its appended form, and no header is added because the file
        // already existed.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("Error.log")});
        QVERIFY(existing.open(QIODevice::ReadOnly));
        QCOMPARE(markStamps(existing.readAll(), from, to),
                 "kept\r\n" + crlfLines({kFrame, "<stamp> Error: 5", "SubMain Load Procedure", "---", "first", kLong}));
    }

    void descriptionKeptAsGiven()
    {
        QTemporaryDir folder;
        // The description holds a CRLF line break and characters outside ASCII.
        const QString description = QStringLiteral("first line\r\nsecond line: Écorché 🦊");
        errorlog::writeOperationEntry(folder.path(), errorlog::Writer::Component, QStringLiteral("AddPelt"), 19,
                                      description);
        QFile log(folder.filePath(QStringLiteral("error.log")));
        QVERIFY(log.open(QIODevice::ReadOnly));
        // Splitting on '\n' leaves each line's '\r' in place, which is why both lines are matched
        // with it. The second line is matched as UTF-8 bytes.
        const QList<QByteArray> lines = log.readAll().split('\n');
        QVERIFY(lines.contains("first line\r"));
        QVERIFY(lines.contains(QStringLiteral("second line: Écorché 🦊\r").toUtf8()));
    }

    void failureToWriteIsSwallowed()
    {
        QTemporaryDir folder;
        // A path under a folder that does not exist.
        const QString missing = folder.filePath(QStringLiteral("no/such/folder"));
        // All three writers must return without throwing, and none may create the missing folders.
        errorlog::writeOperationEntry(missing, errorlog::Writer::Component, QStringLiteral("AddTrap"), 1,
                                      QStringLiteral("x"));
        errorlog::writeCreationEntry(missing, 1, QStringLiteral("x"));
        errorlog::writeStartupEntry(missing, 1, QStringLiteral("x"));
        QVERIFY(!QFile::exists(missing));

        // error.log taken by a folder: nothing can be written, and nothing is reported.
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("error.log")));
        // The directory is left in place, not replaced by a file.
        errorlog::writeStartupEntry(folder.path(), 1, QStringLiteral("x"));
        QVERIFY(QFileInfo(folder.filePath(QStringLiteral("error.log"))).isDir());
    }
};

// Runs without a GUI application, because no widgets are built.
QTEST_GUILESS_MAIN(TestErrorLog)
#include "tst_errorlog.moc"
