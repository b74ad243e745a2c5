// Every file the program writes, on a disk with no space left: one clear message naming the file
// and the reason, an error-log entry, the older files byte-for-byte as they were, and nothing
// half-written or temporary left behind. The target folder is on a small tmpfs, mounted only when
// the test runs as root; skipped otherwise. The application folder (and its error log) stays on
// the ordinary disk, except where the writer's own target lives inside it.

#include "AppFolder.h"
#include "BackupCommands.h"
#include "BackupStore.h"
#include "BoxResponder.h"
#include "ErrorLog.h"
#include "frmRestore.h"
#include "frmSeasonStats.h"
#include "modGlobal.h"
#include "MsgBox.h"
#include "RecordExport.h"
#include "ReportCommands.h"
#include "StartupSafety.h"
#include "TestAppFolder.h"
#include "Trap.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <unistd.h>

namespace {

enum class Writer { Export, Pdf, Png, BackUpNow, StartBackup, Restore, ErrorLog };

bool run(const QString& program, const QStringList& args)
{
    QProcess process;
    process.start(program, args);
    return process.waitForFinished(20000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool put(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Every file under `folder` (hidden ones too) with its bytes.
QMap<QString, QByteArray> snapshot(const QString& folder)
{
    QMap<QString, QByteArray> files;
    QDir dir(folder);
    for (const QFileInfo& entry : dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (entry.isDir()) {
            const QMap<QString, QByteArray> inner = snapshot(entry.filePath());
            for (auto it = inner.cbegin(); it != inner.cend(); ++it)
                files.insert(entry.fileName() + QLatin1Char('/') + it.key(), it.value());
        } else {
            QFile file(entry.filePath());
            files.insert(entry.fileName(), file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("?"));
        }
    }
    return files;
}

// Takes the rest of the disk, to the last byte.
bool fill(const QString& path)
{
    QFile filler(path);
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray block(65536, 'f');
    while (filler.write(block) == block.size()) {
    }
    const QByteArray byte(1, 'f');
    while (filler.write(byte) == 1) {
    }
    return true;
}

} // namespace

Q_DECLARE_METATYPE(Writer)

class TestWritersDiskFull : public QObject
{
    Q_OBJECT

    QTemporaryDir m_base;
    QString m_mount;

private Q_SLOTS:
    void initTestCase()
    {
        if (::geteuid() != 0)
            QSKIP("needs root to mount a small tmpfs");
        QVERIFY(m_base.isValid());
        m_mount = m_base.filePath(QStringLiteral("full disk"));
        QVERIFY(QDir().mkpath(m_mount));
        if (!run(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                           QStringLiteral("size=4m"), QStringLiteral("tmpfs"), m_mount})) {
            m_mount.clear();
            QSKIP("tmpfs cannot be mounted here");
        }
        backup::setClock([] { return QDateTime(QDate(2026, 12, 16), QTime(9, 0, 1)); });
    }

    void cleanupTestCase()
    {
        backup::setClock({});
        if (!m_mount.isEmpty())
            run(QStringLiteral("umount"), {m_mount});
    }

    void noSpaceLeft_data()
    {
        QTest::addColumn<Writer>("writer");
        QTest::addColumn<bool>("replacing"); // older files of the same names are there
        const QList<std::pair<const char*, Writer>> writers{
            {"export", Writer::Export},         {"report PDF", Writer::Pdf},
            {"chart PNG", Writer::Png},         {"back up now", Writer::BackUpNow},
            {"start backup", Writer::StartBackup}, {"restore", Writer::Restore},
            {"error log", Writer::ErrorLog}};
        for (const auto& [name, writer] : writers) {
            QTest::addRow("%s, empty folder", name) << writer << false;
            QTest::addRow("%s, replacing older files", name) << writer << true;
        }
    }

    void noSpaceLeft()
    {
        QFETCH(Writer, writer);
        QFETCH(bool, replacing);
        TestAppFolder app;
        QVERIFY(app.isValid());
        BoxResponder boxes;
        for (int n = 1; n <= 2; ++n)
            QVERIFY(Trap().AddTrap({QStringLiteral("BN-%1").arg(n), QStringLiteral("Coil Spring"), QStringLiteral("Brand"),
                                    QStringLiteral("1"), QString(), QStringLiteral("note\twith; a tab"), QString()},
                                   QDateTime(QDate(2026, 11, 1), QTime(0, 0)), 1));
        const QString out = m_mount + QStringLiteral("/Ann's \"exports\" é");
        QVERIFY(QDir().mkpath(out));
        auto cleanUp = qScopeGuard([&] {
            modGlobal::ReleaseCurrentTrap();
            shell::setFolderHook({});
            shell::setSaveFileHook({});
            QDir(m_mount).removeRecursively();
            QDir().mkpath(m_mount);
        });
        shell::setFolderHook([&](const QString&, const QString&) { return out; });

        // The older files each writer would replace.
        QStringList older;
        QString procedure;
        switch (writer) {
        case Writer::Export:
            older = {QStringLiteral("traps.csv"), QStringLiteral("catches.csv"), QStringLiteral("fur-sales.csv"),
                     QStringLiteral("addresses.csv")};
            procedure = QStringLiteral("Export Records Procedure");
            break;
        case Writer::Pdf:
            older = {QStringLiteral("Trap Inventory.pdf")};
            procedure = QStringLiteral("Export to PDF Procedure");
            break;
        case Writer::Png:
            older = {QStringLiteral("chart.png")};
            procedure = QStringLiteral("Save Chart Procedure");
            break;
        case Writer::BackUpNow:
            older = {backup::backupFileName(backup::now())};
            procedure = QStringLiteral("Back Up Now Procedure");
            break;
        case Writer::StartBackup:
            older = {backup::backupFileName(backup::now())};
            procedure = QStringLiteral("Backup at Start Procedure");
            // backups/ of the application folder lies on the full disk.
            QVERIFY(QFile::link(out, app.file(QStringLiteral("backups"))));
            break;
        case Writer::Restore: {
            older = {QStringLiteral("corvane.mgr")};
            procedure = QStringLiteral("Restore from Backup Procedure");
            QVERIFY(!backup::takeBackup(true).isEmpty());
            // traps/ of the application folder lies on the full disk, with or without a database.
            if (replacing)
                QVERIFY(QFile::copy(app.databaseFile(), out + QStringLiteral("/corvane.mgr")));
            QVERIFY(QDir(app.file(QStringLiteral("traps"))).removeRecursively());
            QVERIFY(QFile::link(out, app.file(QStringLiteral("traps"))));
            break;
        }
        case Writer::ErrorLog:
            older = {QStringLiteral("error.log")};
            break;
        }
        if (replacing) {
            for (const QString& name : older) {
                // Whole pages, so that no slack at the end of the last one takes an appended entry.
                const QByteArray first = "older " + name.toUtf8() + "\r\n";
                if (!QFileInfo::exists(out + QLatin1Char('/') + name))
                    QVERIFY(put(out + QLatin1Char('/') + name, first + QByteArray(8192 - first.size(), 'o')));
            }
        }
        QVERIFY(fill(m_mount + QStringLiteral("/filler")));
        const QMap<QString, QByteArray> before = snapshot(m_mount);

        switch (writer) {
        case Writer::Export:
            if (replacing)
                boxes.answerYes(); // replace them
            stats::ExportRecords(nullptr);
            break;
        case Writer::Pdf: {
            shell::setSaveFileHook([&](const QString&, const QString&, const QString&) -> QString {
                return out + QStringLiteral("/Trap Inventory.pdf");
            });
            // The reports read the database of the folder the program runs in.
            const QString previous = QDir::currentPath();
            QDir::setCurrent(app.path());
            auto back = qScopeGuard([&] { QDir::setCurrent(previous); });
            reports::ShowReport(reports::Report::TrapInventory);
            QWidget* preview = reports::PreviewWindow(reports::Report::TrapInventory);
            QVERIFY(preview);
            preview->findChild<QToolButton*>(QStringLiteral("cmdExport"))->click();
            delete preview;
            reports::ReleaseDataReport();
            break;
        }
        case Writer::Png: {
            shell::setSaveFileHook([&](const QString&, const QString&, const QString&) -> QString {
                return out + QStringLiteral("/chart.png");
            });
            modGlobal::NewCurrentTrap();
            stats::frmSeasonStats window;
            window.resize(800, 600);
            window.findChild<QPushButton*>(QStringLiteral("cmdSaveCatches0"))->click();
            break;
        }
        case Writer::BackUpNow:
            backup::BackUpNow(nullptr);
            break;
        case Writer::StartBackup:
            backup::BackupAtStart();
            break;
        case Writer::Restore: {
            boxes.answerYes(); // put the backup in place
            frmRestore window;
            auto* list = window.findChild<QTreeWidget*>(QStringLiteral("lvBackups"));
            QCOMPARE(list->topLevelItemCount(), 1);
            window.findChild<QPushButton*>(QStringLiteral("cmdRestore"))->click();
            break;
        }
        case Writer::ErrorLog:
            errorlog::writeStartupEntry(out, 61, QStringLiteral("Disk full"));
            break;
        }

        // Everything on the full disk as it was: older files byte-for-byte, nothing new, no temporary.
        QCOMPARE(snapshot(m_mount).keys(), before.keys());
        QVERIFY(snapshot(m_mount) == before);
        if (writer == Writer::ErrorLog) {
            QCOMPARE(boxes.count(), 0); // a log that cannot be written is passed over
            return;
        }
        // One clear message, never a success box; the failure in the error log.
        QVERIFY(!boxes.boxes().isEmpty());
        for (const corvane::BoxRequest& box : boxes.boxes())
            QVERIFY2(box.icon != corvane::BoxIcon::Information, qPrintable(box.text));
        const QString text = boxes.lastText();
        QVERIFY2(text.contains(QStringLiteral(" could not be written: No space left on device. Nothing was changed.")),
                 qPrintable(text));
        QVERIFY2(text.contains(older.first()), qPrintable(text)); // names the file
        const QByteArray log = app.errorLogBytes();
        QVERIFY2(log.contains(QByteArray(procedure.toUtf8() + "\r\n")) && log.contains("No space left on device"), log.constData());
    }
};

QTEST_MAIN(TestWritersDiskFull)
#include "tst_writersdiskfull.moc"
