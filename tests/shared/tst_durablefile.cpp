// The durable file writer: whole files or untouched targets, the reason on failure, no temporary
// file left behind, and a group of files replaced all together or not at all.

#include "DurableFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <sys/stat.h>

using durable::testing::Step;

// Registering Step as a metatype lets it be used as a data column with QTest::addColumn and
// QFETCH.
Q_DECLARE_METATYPE(Step)

namespace {

// Yields "<missing>" when the file cannot be opened, so a comparison against expected bytes fails
// visibly instead of matching an empty file.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Truncates any existing file and checks that every byte was written; the test cases use it to lay
// down earlier versions of targets.
void put(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Masking st_mode with 07777 keeps the permission, setuid, setgid and sticky bits, so a file
// created as owner read-write compares equal to 0600. Returns -1 if stat fails.
int modeOf(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

// Makes the given step fail with `error` for the target whose file name is `name`.
void failAt(Step step, const QString& name, int error)
{
    // Installs the single fault hook, which returns the errno to inject when both the step and the
    // target's file name match, and 0, meaning no fault, otherwise. Each call replaces the
    // previous hook.
    durable::testing::setFaultHook([=](Step at, const QString& target) {
        return at == step && QFileInfo(target).fileName() == name ? error : 0;
    });
}

} // namespace

class TestDurableFile : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QStringList entries() const
    {
        // Hidden, system and directory entries are listed too, so dot-prefixed temporary files or
        // stray folders left by the writer show up in the comparisons.
        return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::Dirs | QDir::NoDotAndDotDot,
                                            QDir::Name);
    }

private Q_SLOTS:
    void init()
    {
        // QTemporaryDir cannot be reassigned, so it is destroyed and rebuilt in place: the
        // previous test's directory is removed and each test starts in a new, empty one.
        m_dir.~QTemporaryDir();
        new (&m_dir) QTemporaryDir;
        QVERIFY(m_dir.isValid());
    }
    // Clearing the hook keeps a fault injected by one test from reaching the next.
    void cleanup() { durable::testing::setFaultHook({}); }

    void writesNewAndReplacesKeepingPermissions()
    {
        // The quotes, en dash and accented letter check that names outside ASCII survive the
        // temporary-file-and-rename route.
        const QString target = path(QStringLiteral("Fall 'trap' line – élan.txt"));
        QVERIFY(durable::writeFile(target, "first"));
        QCOMPARE(contents(target), QByteArray("first"));
        QVERIFY(QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner));

        // A 3 MiB (3 << 20 bytes) replacement written over a target set to owner read-write must
        // keep that mode, 0600, and leave no temporary file beside it.
        const durable::Outcome done = durable::writeFile(target, QByteArray(3 << 20, 'x'));
        QVERIFY2(done.ok(), qPrintable(done.reason));
        QCOMPARE(contents(target), QByteArray(3 << 20, 'x'));
        QCOMPARE(modeOf(target), 0600);
        QCOMPARE(entries(), QStringList{QFileInfo(target).fileName()});

        // An explicit mode overrides the one inherited from the existing target.
        QVERIFY(durable::writeFile(target, "mode given", 0640));
        QCOMPARE(modeOf(target), 0640);
    }

    void failureLeavesTargetAsItWas_data()
    {
        QTest::addColumn<Step>("step");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("reason");
        // Each row pairs an injected errno with the system's text for it, which must come back
        // unchanged as the reason.
        QTest::newRow("disk full while writing") << Step::Write << ENOSPC << QStringLiteral("No space left on device");
        QTest::newRow("no permission to create") << Step::Create << EACCES << QStringLiteral("Permission denied");
        QTest::newRow("sync fails") << Step::Sync << EIO << QStringLiteral("Input/output error");
        QTest::newRow("rename refused") << Step::Rename << EROFS << QStringLiteral("Read-only file system");
    }
    void failureLeavesTargetAsItWas()
    {
        QFETCH(Step, step);
        QFETCH(int, error);
        QFETCH(QString, reason);
        // Every case runs twice, once with no earlier file and once over an existing one. In both
        // runs the directory must afterwards hold exactly what it held before the write.
        for (const bool replacing : {false, true}) {
            const QString target = path(QStringLiteral("catches.csv"));
            QFile::remove(target);
            if (replacing)
                put(target, "older export\r\n");
            failAt(step, QStringLiteral("catches.csv"), error);
            const durable::Outcome done = durable::writeFile(target, "newer export\r\n");
            QVERIFY(!done);
            QCOMPARE(done.reason, reason);
            QCOMPARE(done.path, target);
            // failureText appends the reason to the path and states that nothing changed, for
            // example "<path> could not be written: Permission denied. Nothing was changed."
            QCOMPARE(done.failureText(),
                     target + QStringLiteral(" could not be written: ") + reason + QStringLiteral(". Nothing was changed."));
            QCOMPARE(entries(), replacing ? QStringList{QStringLiteral("catches.csv")} : QStringList{});
            if (replacing)
                QCOMPARE(contents(target), QByteArray("older export\r\n"));
        }
    }

    // No fault is injected here, so the reasons come from the real system calls.
    void realFailures()
    {
        // A folder where the file should be, and a folder that does not exist.
        QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("report.pdf")));
        durable::Outcome done = durable::writeFile(path(QStringLiteral("report.pdf")), "%PDF");
        QCOMPARE(done.reason, QStringLiteral("Is a directory"));
        done = durable::writeFile(path(QStringLiteral("missing/report.pdf")), "%PDF");
        QCOMPARE(done.reason, QStringLiteral("No such file or directory"));
        done = durable::copyFile(path(QStringLiteral("nothing.mgr")), path(QStringLiteral("copy.mgr")));
        // A copy failure names the side that failed, here the source being read, after the
        // system's reason.
        QVERIFY(done.reason.startsWith(QStringLiteral("No such file or directory (reading ")));
        // The failed attempts must leave only the directory that was created here.
        QCOMPARE(entries(), QStringList{QStringLiteral("report.pdf")});
    }

    void symlinkIsReplacedNotFollowed()
    {
        QTemporaryDir elsewhere;
        const QString outside = elsewhere.filePath(QStringLiteral("brackwen.ini"));
        put(outside, "outside");
        const QString link = path(QStringLiteral("brackwen.ini"));
        QVERIFY(QFile::link(outside, link));
        // Writing through the link must replace the link itself with a regular file and leave the
        // file it pointed to unchanged.
        QVERIFY(durable::writeFile(link, "inside"));
        QVERIFY(!QFileInfo(link).isSymLink());
        QCOMPARE(contents(link), QByteArray("inside"));
        QCOMPARE(contents(outside), QByteArray("outside"));
    }

    void copiesAndProduces()
    {
        // The 5 MiB source is set to owner read-write so the copy can be checked for the same
        // restriction.
        const QByteArray big(5 << 20, 'd');
        put(path(QStringLiteral("corvane.mgr")), big);
        QVERIFY(QFile::setPermissions(path(QStringLiteral("corvane.mgr")), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QVERIFY(durable::copyFile(path(QStringLiteral("corvane.mgr")), path(QStringLiteral("copy.mgr"))));
        QCOMPARE(contents(path(QStringLiteral("copy.mgr"))), big);
        // The copy is no more open than the file it was taken from.
        QCOMPARE(modeOf(path(QStringLiteral("copy.mgr"))) & 077, 0);

        QString seen;
        // produceFile hands the callback a temporary path in the target's own folder, carrying the
        // writer's temporary-name pattern. An empty returned string means success, and the file is
        // then moved into place.
        durable::Outcome done = durable::produceFile(path(QStringLiteral("new.mgr")), [&](const QString& temporary) {
            seen = temporary;
            put(temporary, "made by the engine");
            return QString();
        });
        QVERIFY(done);
        QCOMPARE(QFileInfo(seen).absolutePath(), m_dir.path());
        QVERIFY(durable::isTemporaryName(QFileInfo(seen).fileName()));
        QCOMPARE(contents(path(QStringLiteral("new.mgr"))), QByteArray("made by the engine"));

        // A non-empty returned string becomes the reason; the half-written temporary is discarded
        // and the target is never created.
        done = durable::produceFile(path(QStringLiteral("other.mgr")), [](const QString& temporary) {
            put(temporary, "half");
            return QStringLiteral("database or disk is full");
        });
        QCOMPARE(done.reason, QStringLiteral("database or disk is full"));
        QVERIFY(!QFileInfo::exists(path(QStringLiteral("other.mgr"))));
        QCOMPARE(entries(), (QStringList{QStringLiteral("copy.mgr"), QStringLiteral("corvane.mgr"),
                                         QStringLiteral("new.mgr")}));
    }

    void groupIsAllOrNothing_data()
    {
        QTest::addColumn<Step>("step");
        QTest::addColumn<QString>("failing");
        // The Keep step only comes into play when earlier files exist, so a false value skips the
        // run into an empty folder.
        QTest::addColumn<bool>("intoEmptyFolder"); // also tried with no earlier files
        QTest::newRow("interrupted after the first rename") << Step::Rename << QStringLiteral("catches.csv") << true;
        QTest::newRow("last rename refused") << Step::Rename << QStringLiteral("pelts.csv") << true;
        QTest::newRow("last file does not fit") << Step::Write << QStringLiteral("pelts.csv") << true;
        QTest::newRow("earlier file cannot be kept") << Step::Keep << QStringLiteral("pelts.csv") << false;
    }
    void groupIsAllOrNothing()
    {
        QFETCH(Step, step);
        QFETCH(QString, failing);
        QFETCH(bool, intoEmptyFolder);
        const QStringList names{QStringLiteral("traps.csv"), QStringLiteral("catches.csv"), QStringLiteral("pelts.csv")};
        for (const bool replacing : {false, true}) {
            if (!replacing && !intoEmptyFolder)
                continue;
            for (const QString& name : names) {
                QFile::remove(path(name));
                if (replacing)
                    put(path(name), "old " + name.toUtf8());
            }
            // Every case injects ENOSPC, so the reason is always the same and only the failing
            // file and step change.
            failAt(step, failing, ENOSPC);
            durable::FileGroup group;
            for (const QString& name : names)
                group.add(path(name), "new " + name.toUtf8());
            const durable::Outcome done = group.commit();
            // The outcome must name the file whose step failed, even when earlier files of the
            // group had already been renamed.
            QCOMPARE(done.path, path(failing));
            QCOMPARE(done.reason, QStringLiteral("No space left on device"));
            if (replacing) {
                // On failure the three earlier files must be back with their old contents and no
                // temporary file left; with no earlier files the folder must be empty again.
                QCOMPARE(entries(), (QStringList{QStringLiteral("catches.csv"), QStringLiteral("pelts.csv"),
                                                 QStringLiteral("traps.csv")}));
                for (const QString& name : names)
                    QCOMPARE(contents(path(name)), "old " + name.toUtf8());
            } else {
                QCOMPARE(entries(), QStringList{});
            }
        }

        // With the fault cleared, the same kind of group must commit all three new contents and
        // leave nothing extra.
        durable::testing::setFaultHook({});
        durable::FileGroup group;
        for (const QString& name : names)
            group.add(path(name), "new " + name.toUtf8());
        QVERIFY(group.commit());
        for (const QString& name : names)
            QCOMPARE(contents(path(name)), "new " + name.toUtf8());
        QCOMPARE(entries().size(), names.size());
    }

    void groupWithoutHardLinksKeepsCopies()
    {
        // A file system without hard links (a FAT-formatted stick): the earlier files are kept as
        // copies, and a group that fails part-way is still put back whole.
        const QStringList names{QStringLiteral("traps.csv"), QStringLiteral("catches.csv")};
        for (const QString& name : names)
            put(path(name), "old " + name.toUtf8());
        // Keep is refused with EPERM for every file, and the rename of catches.csv then fails with
        // ENOSPC. The earlier contents must still be restored whole.
        durable::testing::setFaultHook([](Step step, const QString& target) {
            if (step == Step::Keep)
                return EPERM;
            return step == Step::Rename && target.endsWith(QLatin1String("catches.csv")) ? ENOSPC : 0;
        });
        durable::FileGroup group;
        for (const QString& name : names)
            group.add(path(name), "new " + name.toUtf8());
        QCOMPARE(group.commit().reason, QStringLiteral("No space left on device"));
        for (const QString& name : names)
            QCOMPARE(contents(path(name)), "old " + name.toUtf8());
        QCOMPARE(entries(), (QStringList{QStringLiteral("catches.csv"), QStringLiteral("traps.csv")}));

        // Keep is refused but nothing else fails, so the commit must succeed with all new contents
        // and no stray copies.
        durable::testing::setFaultHook([](Step step, const QString&) { return step == Step::Keep ? EPERM : 0; });
        durable::FileGroup again;
        for (const QString& name : names)
            again.add(path(name), "new " + name.toUtf8());
        QVERIFY(again.commit());
        for (const QString& name : names)
            QCOMPARE(contents(path(name)), "new " + name.toUtf8());
        QCOMPARE(entries().size(), names.size());
    }

    void leftoversAreOnlyTheWritersOwn()
    {
        // The writer's own leftovers are dot-prefixed "<name>.<six characters>.part" files, their
        // "-journal" companions, and any name passed explicitly in the second argument.
        const QStringList own{QStringLiteral(".corvane.mgr.a1B2c3.part"), QStringLiteral(".traps.csv.ZZZZZZ.part"),
                              QStringLiteral(".corvane.mgr.q9q9q9.part-journal"),
                              QStringLiteral("corvane-20261101-090000.mgr.part")};
        // Files that differ only slightly must survive: a name without the six-character part, one
        // with different letter case from the listed name, and a name not ending in a temporary
        // suffix.
        const QStringList others{QStringLiteral("notes.part"), QStringLiteral(".corvane.mgr.part"),
                                 QStringLiteral("CORVANE-20261101-090000.MGR.part"), QStringLiteral("corvane.mgr")};
        for (const QString& name : own + others)
            put(path(name), "x");
        // removeLeftovers must return an empty result here, and afterwards only the other files
        // may remain.
        QVERIFY(durable::removeLeftovers(m_dir.path(), {QStringLiteral("corvane-20261101-090000.mgr.part")}).isEmpty());
        QStringList expected = others;
        expected.sort();
        QCOMPARE(entries(), expected);
    }
};

QTEST_GUILESS_MAIN(TestDurableFile)
#include "tst_durablefile.moc"
