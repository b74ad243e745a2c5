/*
 * Tests modGlobal's shared helpers: TrimTexts over a widget tree, CloseRecordset on the shared
 * recordset, Pause against a stepped clock and against real time, and EndProgram's teardown of
 * global state. EndProgram runs with its hook set so the test process survives, and the hook is
 * cleared again afterwards.
 */
#include "modGlobal.h"
#include "Recordset.h"
#include "StepClock.h"
#include "TestAppFolder.h"

#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

#include <ctime>

class tst_helpers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void trimTexts_data();
    void trimTexts();
    void closeRecordset();
    void pause_data();
    void pause();
    void pauseTakesRealTime();
    void endProgram();
};

void tst_helpers::trimTexts_data()
{
    // Only spaces are trimmed. Tabs and line breaks at either end stay, while spaces outside a
    // line break are removed.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("trimmed");
    QTest::newRow("blanks both sides") << "  Jo Smith  "
                                       << "Jo Smith";
    QTest::newRow("only blanks") << "   "
                                 << "";
    QTest::newRow("inner blanks kept") << " a  b "
                                       << "a  b";
    QTest::newRow("tabs and line breaks kept") << "\t x \n"
                                               << "\t x \n";
    QTest::newRow("blank outside a line break") << " \nx\n "
                                                << "\nx\n";
    QTest::newRow("nothing to trim") << "x"
                                     << "x";
}

void tst_helpers::trimTexts()
{
    QFETCH(QString, text);
    QFETCH(QString, trimmed);

    QWidget window;
    auto* line = new QLineEdit(text, &window);
    auto* notes = new QTextEdit(&window);
    notes->setPlainText(text);
    auto* plain = new QPlainTextEdit(text, &window);
    // The nested edit shows that TrimTexts walks the whole tree, not just the direct children.
    auto* nested = new QLineEdit(text, new QWidget(&window)); // inside a frame
    auto* combo = new QComboBox(&window);
    combo->setEditable(true);
    combo->setEditText(text);
    auto* label = new QLabel(text, &window);
    auto* date = new QDateEdit(&window);
    const QString dateText = date->text();

    modGlobal::TrimTexts(&window);

    QCOMPARE(line->text(), trimmed);
    QCOMPARE(notes->toPlainText(), trimmed);
    QCOMPARE(plain->toPlainText(), trimmed);
    QCOMPARE(nested->text(), trimmed);
    // The editable combo, the label and the date edit are all left as they were.
    QCOMPARE(combo->currentText(), text);
    QCOMPARE(label->text(), text);
    QCOMPARE(date->text(), dateText);

    // A null window must be accepted and do nothing.
    modGlobal::TrimTexts(nullptr);
}

void tst_helpers::closeRecordset()
{
    // Nothing held: harmless, and twice in a row as well.
    modGlobal::CloseRecordset();
    // SharedRecordset gives a reference to an owning pointer, so assigning to it fills the shared
    // slot that CloseRecordset empties.
    modGlobal::SharedRecordset() =
        std::make_unique<Recordset>(QStringList{QStringLiteral("ID")}, QList<QVariantList>{{QVariant(1)}});
    modGlobal::CloseRecordset();
    QVERIFY(!modGlobal::SharedRecordset());
    modGlobal::CloseRecordset();
    QVERIFY(!modGlobal::SharedRecordset());
}

void tst_helpers::pause_data()
{
    QTest::addColumn<qint64>("start");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<qint64>("endSecond");
    // The wait lasts until the whole-second count has gone up by more than `seconds`.
    QTest::newRow("zero, mid-second") << qint64(5250) << 0 << qint64(6);
    QTest::newRow("zero, on the second") << qint64(7000) << 0 << qint64(8);
    QTest::newRow("zero, end of the second") << qint64(7999) << 0 << qint64(8);
    QTest::newRow("two, on the second") << qint64(10000) << 2 << qint64(13);
    QTest::newRow("two, end of the second") << qint64(10999) << 2 << qint64(13);
}

void tst_helpers::pause()
{
    QFETCH(qint64, start);
    QFETCH(int, seconds);
    QFETCH(qint64, endSecond);
    // The clock starts at start milliseconds. The check reads where it has got to once Pause
    // returns.
    StepClock clock(start);

    QVERIFY(modGlobal::Pause(qint16(seconds)));

    QCOMPARE(clock.msecsSinceEpoch() / 1000, endSecond);
}

void tst_helpers::pauseTakesRealTime()
{
    // On the system's clock: events are handled while it waits, and the wait does not keep the
    // processor busy.
    bool timerFired = false;
    QTimer::singleShot(200, [&timerFired] { timerFired = true; });
    // std::clock measures this process's processor time, which is compared with the wall time
    // waited.
    const std::clock_t cpuBefore = std::clock();
    QElapsedTimer clock;
    clock.start();
    QVERIFY(modGlobal::Pause(2));
    const qint64 waited = clock.elapsed();
    const double cpuSeconds = double(std::clock() - cpuBefore) / CLOCKS_PER_SEC;
    QVERIFY2(waited >= 2000, qPrintable(QString::number(waited)));
    QVERIFY(timerFired);
    // Less than half a second of processor time across a two-second wait shows that Pause sleeps
    // between events.
    QVERIFY2(cpuSeconds < 0.5, qPrintable(QString::number(cpuSeconds)));
}

void tst_helpers::endProgram()
{
    TestAppFolder folder;
    QVERIFY(folder.isValid());
    modGlobal::NewCurrentTrap();
    QVERIFY(modGlobal::CurrentTrap());
    const QString lockName = folder.file(QStringLiteral("brackwen.lock"));
    auto lock = std::make_unique<QLockFile>(lockName);
    // tryLock(0) gives up at once if the lock is held. The lock is then handed to modGlobal, and
    // EndProgram must release it and remove the file.
    QVERIFY(lock->tryLock(0));
    modGlobal::setInstanceLock(std::move(lock));
    int hookCalls = 0;
    QStringList ran;
    modGlobal::setEndProgramHook([&] { ++hookCalls; });
    modGlobal::setShutdownStep(QStringLiteral("first"), [&] { ran << QStringLiteral("first"); });
    modGlobal::setShutdownStep(QStringLiteral("second"), [&] { throw std::runtime_error("fails"); });
    modGlobal::setShutdownStep(QStringLiteral("third"), [&] { ran << QStringLiteral("third"); });
    // Registering "first" again replaces its action but keeps its place ahead of "second" and
    // "third".
    modGlobal::setShutdownStep(QStringLiteral("first"), [&] { ran << QStringLiteral("first again"); });
    modGlobal::SharedRecordset() = std::make_unique<Recordset>(QStringList{}, QList<QVariantList>{});
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    // Two override cursors are stacked, and EndProgram must clear both.
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));

    modGlobal::EndProgram();

    QCOMPARE(hookCalls, 1);
    // A step registered twice runs once, in its first place; a failing step does not stop the rest.
    QCOMPARE(ran, (QStringList{QStringLiteral("first again"), QStringLiteral("third")}));
    QVERIFY(!modGlobal::SharedRecordset());
    QVERIFY(!modGlobal::CurrentTrap());
    QVERIFY(!QGuiApplication::overrideCursor());
    QVERIFY(!QFile::exists(lockName));
    // The hook is cleared so that a later EndProgram cannot call a lambda bound to this test's
    // locals.
    modGlobal::setEndProgramHook({});
}

QTEST_MAIN(tst_helpers)
#include "tst_helpers.moc"
