/*
 * Tests the start-up splash, the About window and its web-page button. Each test gets a fresh
 * TestAppFolder with the program's assets copied in, and m_catcher is registered for five URL
 * schemes, so any address the program hands to the desktop is recorded instead of opened. The
 * splash test drives its timing with a StepClock started at each row's start time and reads that
 * clock whenever the progress bar changes.
 */
#include "AppFolder.h"
#include "BrackwenVersion.h"
#include "frmAbout.h"
#include "frmSplash.h"
#include "modGlobal.h"
#include "StepClock.h"
#include "TestAppFolder.h"

#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QUrl>

// Receives the addresses the program hands to the desktop's browser.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    // Every URL received through open, in the order received; init empties it before each test.
    QList<QUrl> opened;

public Q_SLOTS:
    // Must stay a public slot called open, because QDesktopServices::setUrlHandler finds it by
    // that name.
    void open(const QUrl& url) { opened << url; }
};

class TestAbout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void splashRunsNineStepsInSevenToEightSeconds_data();
    void splashRunsNineStepsInSevenToEightSeconds();
    void aboutShowsVersionAndDocument_data();
    void aboutShowsVersionAndDocument();
    void webAddress_data();
    void webAddress();

private:
    std::unique_ptr<TestAppFolder> m_folder;
    UrlCatcher m_catcher;
};

void TestAbout::init()
{
    // The folder holds the assets the windows load, among them text/About.rtf, which one test row
    // deletes.
    m_folder = std::make_unique<TestAppFolder>(false);
    QVERIFY(m_folder->isValid());
    m_folder->copyAssets();
    m_catcher.opened.clear();
    // The schemes that must be refused are caught as well, so an address the program wrongly
    // passes on still shows up in opened.
    for (const char* scheme : {"http", "https", "file", "javascript", "mailto"})
        QDesktopServices::setUrlHandler(QLatin1String(scheme), &m_catcher, "open");
}

void TestAbout::cleanup()
{
    // Each handler is unregistered so that no later test hands addresses to this object.
    for (const char* scheme : {"http", "https", "file", "javascript", "mailto"})
        QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    m_folder.reset();
}

void TestAbout::splashRunsNineStepsInSevenToEightSeconds_data()
{
    QTest::addColumn<qint64>("start");
    QTest::addColumn<qint64>("duration");
    // Each wait lasts until the next whole second: the first one's length depends on where in
    // its second the splash starts, the seven after it take a second each.
    QTest::newRow("on the second") << qint64(1'000'000) << qint64(8000);
    // Starting at 1,000,500 ms the bar is full at second 1008, and 1,008,000 − 1,000,500 gives
    // 7500 ms; from 1,000,999 the same end gives 7001.
    QTest::newRow("mid-second") << qint64(1'000'500) << qint64(7500);
    QTest::newRow("end of the second") << qint64(1'000'999) << qint64(7001);
}

void TestAbout::splashRunsNineStepsInSevenToEightSeconds()
{
    QFETCH(qint64, start);
    QFETCH(qint64, duration);
    // Times are in milliseconds since the epoch; dividing by 1000 gives the whole second that the
    // expected lists use.
    StepClock clock(start);
    modGlobal::SetOwnerName(QStringLiteral("John Smith"));
    frmSplash splash;
    auto* bar = splash.findChild<QProgressBar*>(QStringLiteral("proBar"));
    QVERIFY(bar);
    QList<int> values;
    QList<qint64> seconds;
    bool shownThroughout = true;
    // For each change this records the value, the whole second at that moment, and whether the
    // splash and its bar were both visible.
    connect(bar, &QProgressBar::valueChanged, this, [&](int value) {
        values << value;
        seconds << clock.msecsSinceEpoch() / 1000;
        shownThroughout = shownThroughout && splash.isVisible() && bar->isVisible();
    });

    splash.Load();

    // Nine values, rising by 2 from 0 to the bar's maximum of 16.
    QCOMPARE(values, (QList<int>{0, 2, 4, 6, 8, 10, 12, 14, 16}));
    // One value at the start and one at each of the next eight whole seconds.
    QCOMPARE(seconds, (QList<qint64>{1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008}));
    QCOMPARE(bar->maximum(), 16);
    QVERIFY(shownThroughout);
    // From the start to the whole second at which the bar is full: seven to eight seconds.
    QCOMPARE(clock.msecsSinceEpoch() / 1000 * 1000 - start, duration);
    QCOMPARE(splash.findChild<QLabel*>(QStringLiteral("lblOwner"))->text(), QStringLiteral("John Smith"));
    auto* version = splash.findChild<QLabel*>(QStringLiteral("lblVersion"));
    QCOMPARE(version->text(), QStringLiteral(BRACKWEN_VERSION));
    QVERIFY(version->alignment() & Qt::AlignRight);
    QVERIFY(!splash.findChild<QLabel*>(QStringLiteral("Image1"))->pixmap().isNull());
}

void TestAbout::aboutShowsVersionAndDocument_data()
{
    QTest::addColumn<bool>("withDocument");
    QTest::newRow("document present") << true;
    QTest::newRow("document missing") << false;
}

void TestAbout::aboutShowsVersionAndDocument()
{
    QFETCH(bool, withDocument);
    // Deleting the document from the copied assets exercises the window's path for a missing file.
    if (!withDocument)
        QVERIFY(QFile::remove(m_folder->file(QStringLiteral("text/About.rtf"))));

    frmAbout about;
    QCOMPARE(about.windowTitle(), QStringLiteral("Brackwen"));
    QCOMPARE(about.findChild<QLabel*>(QStringLiteral("lblVersion"))->text(), QStringLiteral("Version " BRACKWEN_VERSION));
    auto* rtbox = about.findChild<QTextEdit*>(QStringLiteral("rtbox"));
    QVERIFY(rtbox);
    QVERIFY(rtbox->isReadOnly());
    // A missing document leaves the box empty, and the formatting checks have nothing to check.
    if (!withDocument) {
        QVERIFY(rtbox->document()->isEmpty());
        return;
    }
    // The document arrives with its formatting: its first paragraph is centred and begins in bold.
    const QTextBlock first = rtbox->document()->begin();
    QVERIFY(first.text().startsWith(QLatin1String("Brackwen")));
    QCOMPARE(first.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QVERIFY(first.begin().fragment().charFormat().fontWeight() >= QFont::Bold);
    QVERIFY(rtbox->toPlainText().contains(QLatin1String("Velmoor")));
}

void TestAbout::webAddress_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("opened");

    // Only http and https addresses go to the desktop; local files, scripts, mail, an address
    // without a scheme and an empty one all leave opened empty.
    QTest::newRow("https") << QStringLiteral("https://www.velmoor.example/") << true;
    QTest::newRow("http with path") << QStringLiteral("http://velmoor.example/brackwen") << true;
    QTest::newRow("local file") << QStringLiteral("file:///etc/passwd") << false;
    QTest::newRow("script") << QStringLiteral("javascript:alert(1)") << false;
    QTest::newRow("mail") << QStringLiteral("mailto:someone@velmoor.example") << false;
    QTest::newRow("no scheme") << QStringLiteral("www.velmoor.example") << false;
    QTest::newRow("empty") << QString() << false;
}

void TestAbout::webAddress()
{
    QFETCH(QString, address);
    QFETCH(bool, opened);
    {
        // The settings object lives only inside this block, so its destructor writes the value to
        // the file before makerWebAddress reads it.
        QSettings settings(corvane::settingsPath(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("Maker/WebAddress"), address);
    }
    // The address reads back unchanged whatever it holds, so any refusal happens when the button
    // is clicked.
    QCOMPARE(corvane::makerWebAddress(), address);

    frmAbout about;
    about.findChild<QPushButton*>(QStringLiteral("cmdVelmoor"))->click();
    // At most one address per click, and none for the refused rows.
    QCOMPARE(m_catcher.opened.size(), opened ? 1 : 0);
    if (opened)
        QCOMPARE(m_catcher.opened.first(), QUrl(address));
}

// A full QApplication is needed because the test builds widgets.
QTEST_MAIN(TestAbout)
#include "tst_about.moc"
