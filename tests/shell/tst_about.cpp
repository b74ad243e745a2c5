#include "AppFolder.h"
#include "BrackwenVersion.h"
#include "frmAbout.h"
#include "frmSplash.h"
#include "modGlobal.h"
#include "TestAppFolder.h"

#include <QDesktopServices>
#include <QElapsedTimer>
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
    QList<QUrl> opened;

public Q_SLOTS:
    void open(const QUrl& url) { opened << url; }
};

class TestAbout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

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
    m_folder = std::make_unique<TestAppFolder>(false);
    QVERIFY(m_folder->isValid());
    m_folder->copyAssets();
    m_catcher.opened.clear();
    for (const char* scheme : {"http", "https", "file", "javascript", "mailto"})
        QDesktopServices::setUrlHandler(QLatin1String(scheme), &m_catcher, "open");
}

void TestAbout::cleanup()
{
    for (const char* scheme : {"http", "https", "file", "javascript", "mailto"})
        QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    m_folder.reset();
}

void TestAbout::splashRunsNineStepsInSevenToEightSeconds()
{
    modGlobal::SetOwnerName(QStringLiteral("John Smith"));
    frmSplash splash;
    auto* bar = splash.findChild<QProgressBar*>(QStringLiteral("proBar"));
    QVERIFY(bar);
    QList<int> values;
    bool shownThroughout = true;
    connect(bar, &QProgressBar::valueChanged, this, [&](int value) {
        values << value;
        shownThroughout = shownThroughout && splash.isVisible() && bar->isVisible();
    });

    QElapsedTimer clock;
    clock.start();
    splash.Load();
    const qint64 elapsed = clock.elapsed();

    QCOMPARE(values, (QList<int>{0, 2, 4, 6, 8, 10, 12, 14, 16}));
    QCOMPARE(bar->maximum(), 16);
    QVERIFY(shownThroughout);
    QVERIFY2(elapsed >= 7000 && elapsed < 8500, qPrintable(QString::number(elapsed)));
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
    if (!withDocument)
        QVERIFY(QFile::remove(m_folder->file(QStringLiteral("text/About.rtf"))));

    frmAbout about;
    QCOMPARE(about.windowTitle(), QStringLiteral("Brackwen"));
    QCOMPARE(about.findChild<QLabel*>(QStringLiteral("lblVersion"))->text(), QStringLiteral("Version " BRACKWEN_VERSION));
    auto* rtbox = about.findChild<QTextEdit*>(QStringLiteral("rtbox"));
    QVERIFY(rtbox);
    QVERIFY(rtbox->isReadOnly());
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
        QSettings settings(corvane::settingsPath(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("Maker/WebAddress"), address);
    }
    QCOMPARE(corvane::makerWebAddress(), address);

    frmAbout about;
    about.findChild<QPushButton*>(QStringLiteral("cmdVelmoor"))->click();
    QCOMPARE(m_catcher.opened.size(), opened ? 1 : 0);
    if (opened)
        QCOMPARE(m_catcher.opened.first(), QUrl(address));
}

QTEST_MAIN(TestAbout)
#include "tst_about.moc"
