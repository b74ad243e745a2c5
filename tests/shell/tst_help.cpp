/*
 * Tests the help system, both ChmFile reading the built help file and shell::ShowHelp opening one
 * HelpViewerWindow on the page for a topic. The first two tests open the built file directly and
 * check that its contents, index, links and pictures all point at pages inside it. The viewer
 * tests copy the app's assets into a fresh TestAppFolder, call ShowHelp, and read the result
 * through helpWindow and shownPath. The damage tests write altered bytes or digests beside the
 * help file and expect no window. The last test replaces the file on disk between the digest check
 * and the open, using the after-check hook. cleanup deletes any window left behind, so each test
 * starts with none.
 */
#include "ChmFile.h"
#include "HelpViewer.h"
#include "HelpViewerWindow.h"
#include "TestAppFolder.h"
#include "WindowDriver.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTreeWidget>

#include <cstdio>

namespace {

QString builtHelpFile()
{
    // The directory comes from a build macro joined to the literal at compile time; the file name
    // contains a space, and the tests that write their own copies repeat it exactly.
    return QStringLiteral(BRACKWEN_BUILD_APP_DIR "/help/brackwen help.chm");
}

QByteArray builtHelpBytes()
{
    QFile file(builtHelpFile());
    // An unreadable or absent file gives an empty array, so callers check the size before trusting
    // the bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray builtHelpDigest()
{
    QFile file(builtHelpFile() + QStringLiteral(".sha256"));
    // The digest sits beside the help file under the same name plus ".sha256"; it is empty when
    // that file is missing.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString& fileName, const QByteArray& bytes)
{
    QFile file(fileName);
    // Truncate makes a shorter write replace a longer old file completely. An empty array writes
    // zero bytes, and 0 == 0 counts as success, which the "empty" damage row relies on.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

HelpViewerWindow* helpWindow()
{
    // qobject_cast yields null both when no help window exists and when the pointer is of another
    // type, so tests use this as an "is a window open" check.
    return qobject_cast<HelpViewerWindow*>(shell::HelpWindow());
}

QString shownPath()
{
    HelpViewerWindow* window = helpWindow();
    // Only the path of the browser's source is returned, without its fragment, which
    // topicOpensItsPage compares separately; with no window the result is an empty string.
    return window ? window->browser()->source().path() : QString();
}

} // namespace

class TestHelp : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();

    void builtFileHoldsEveryPage();
    void linksAndPicturesResolve();
    void topicOpensItsPage_data();
    void topicOpensItsPage();
    void secondCallReusesTheWindow();
    void contentsAndLinksNavigate();
    void pageGetsStyleAndPicture();
    void damagedFileOpensNothing_data();
    void damagedFileOpensNothing();
    void changedFilesOpenNothing();
    void swappedAfterTheCheckOpensTheCheckedBytes();
};

void TestHelp::cleanup()
{
    // Runs after every test function and every data row. Deleting a null pointer does nothing, so
    // rows that end with no window pass through, and the next ShowHelp always has to build a fresh
    // window.
    delete shell::HelpWindow();
}

void TestHelp::builtFileHoldsEveryPage()
{
    ChmFile chm;
    QVERIFY2(chm.open(builtHelpFile()), qPrintable(builtHelpFile()));
    QCOMPARE(chm.title(), QStringLiteral("Brackwen Help"));
    // The default page must itself be one of the file's entries, or the viewer would have nothing
    // to open first.
    QVERIFY(chm.contains(chm.defaultPage()));

    const QStringList windows = {QStringLiteral("frmMain"),      QStringLiteral("frmTrap"),
                                 QStringLiteral("frmCatch"),     QStringLiteral("frmEditCatch"),
                                 QStringLiteral("frmPelts"),     QStringLiteral("frmAddressBook"),
                                 QStringLiteral("frmEditOwner"), QStringLiteral("frmAbout")};
    // Each of the eight window names must have a page named after it plus ".html"; these are the
    // names that ShowHelp topics open in topicOpensItsPage.
    for (const QString& window : windows)
        QVERIFY2(chm.contains(window + QStringLiteral(".html")), qPrintable(window));

    // Every entry of the contents and the index names a page that is there and reads in full.
    const QList<ChmFile::Topic> contents = chm.contents();
    QVERIFY(contents.size() >= 10);
    QList<ChmFile::Topic> all = contents + chm.index();
    for (const ChmFile::Topic& topic : all) {
        // Entries with no page, such as headings that only group children, are skipped rather than
        // read.
        if (topic.page.isEmpty())
            continue;
        // section() drops any anchor, so "frmTrap.html#x" is read as "frmTrap.html"; the closing
        // html tag shows that the read reached the end of the page.
        const auto page = chm.read(topic.page.section(QLatin1Char('#'), 0, 0));
        QVERIFY2(page && page->contains("</html>"), qPrintable(topic.title + QStringLiteral(" -> ") + topic.page));
    }
    // Names inside the file are matched without regard to case, with or without the slash.
    QVERIFY(chm.read(QStringLiteral("FRMTRAP.HTML")));
    // An absent name must read as nothing, so the matching above cannot be accepting every name.
    QVERIFY(!chm.read(QStringLiteral("/nothing.html")));
}

void TestHelp::linksAndPicturesResolve()
{
    ChmFile chm;
    QVERIFY(chm.open(builtHelpFile()));
    // The pattern captures only double-quoted href and src values; single-quoted or unquoted
    // attributes are not checked.
    static const QRegularExpression reference(QStringLiteral("(?:href|src)\\s*=\\s*\"([^\"]+)\""),
                                              QRegularExpression::CaseInsensitiveOption);
    int checked = 0;
    for (const QString& path : chm.files()) {
        if (!path.endsWith(QLatin1String(".html")))
            continue;
        const QString page = QString::fromUtf8(*chm.read(path));
        for (auto it = reference.globalMatch(page); it.hasNext();) {
            const QUrl target = QUrl(it.next().captured(1));
            // Links with a scheme, such as http: or mailto:, leave the file and are not checked.
            if (!target.scheme().isEmpty())
                continue;
            // Targets resolve against the page holding them: "images/x.png" on "/frmMain.html"
            // becomes "/images/x.png", and a bare "#top" becomes "/frmMain.html#top".
            const QUrl resolved = QUrl(path).resolved(target);
            QVERIFY2(chm.contains(resolved.path()), qPrintable(path + QStringLiteral(" -> ") + target.toString()));
            if (resolved.hasFragment()) {
                const QByteArray text = *chm.read(resolved.path());
                // An anchor counts only when written as name="…" with double quotes; an id
                // attribute alone would fail here.
                const QByteArray anchor = "name=\"" + resolved.fragment().toUtf8() + '"';
                QVERIFY2(text.contains(anchor), qPrintable(path + QStringLiteral(" -> ") + target.toString()));
            }
            ++checked;
        }
    }
    // Requiring more than 20 checked references makes the test fail if the pattern stops matching,
    // instead of passing on nothing.
    QVERIFY(checked > 20);
}

void TestHelp::topicOpensItsPage_data()
{
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("anchor");

    // clang-format off
    QTest::newRow("window") << "frmTrap" << "/frmTrap.html" << "";
    QTest::newRow("another window") << "frmEditCatch" << "/frmEditCatch.html" << "";
    QTest::newRow("any letter case") << "FRMPELTS" << "/frmPelts.html" << "";
    QTest::newRow("empty: start page") << "" << "/frmMain.html" << "";
    QTest::newRow("unknown: start page") << "frmNoSuchWindow" << "/frmMain.html" << "";
    QTest::newRow("first-use profile") << "frmAddOwner" << "/frmMain.html" << "firstuse";
    QTest::newRow("report") << "rptPelts" << "/Reports.html" << "";
    QTest::newRow("page name") << "Backup.html" << "/Backup.html" << "";
    // clang-format on
}

void TestHelp::topicOpensItsPage()
{
    QFETCH(QString, topic);
    QFETCH(QString, page);
    QFETCH(QString, anchor);

    TestAppFolder folder(false);
    QVERIFY(folder.isValid());
    // copyAssets puts the help file and its digest into the fresh folder, so ShowHelp reads a good
    // copy.
    folder.copyAssets();
    shell::ShowHelp(topic);
    QVERIFY(helpWindow());
    QVERIFY(helpWindow()->isVisible());
    QCOMPARE(shownPath(), page);
    QCOMPARE(helpWindow()->browser()->source().fragment(), anchor);
    // More than 200 characters of text shows that a real page was rendered, not an empty browser.
    QVERIFY(helpWindow()->browser()->toPlainText().size() > 200);
}

void TestHelp::secondCallReusesTheWindow()
{
    TestAppFolder folder(false);
    QVERIFY(folder.isValid());
    folder.copyAssets();
    shell::ShowHelp(QStringLiteral("frmTrap"));
    // QPointer turns null when the window is destroyed; the test uses that below to see the close
    // take effect.
    QPointer<HelpViewerWindow> first = helpWindow();
    QVERIFY(first);
    shell::ShowHelp(QStringLiteral("frmPelts"));
    // The second call must navigate inside the same window, which also adds to its history, so
    // Back becomes enabled and Forward stays disabled.
    QCOMPARE(helpWindow(), first.data());
    QCOMPARE(shownPath(), QStringLiteral("/frmPelts.html"));

    auto* back = WindowDriver<>::find<QAction>(first, QStringLiteral("actBack"));
    auto* forward = WindowDriver<>::find<QAction>(first, QStringLiteral("actForward"));
    QVERIFY(back && forward);
    QVERIFY(back->isEnabled());
    QVERIFY(!forward->isEnabled());
    back->trigger();
    QCOMPARE(shownPath(), QStringLiteral("/frmTrap.html"));
    QVERIFY(forward->isEnabled());
    forward->trigger();
    QCOMPARE(shownPath(), QStringLiteral("/frmPelts.html"));

    // Closing the window lets the next call open a fresh one.
    first->close();
    // QTRY_VERIFY keeps running events until the pointer clears, because destruction after close()
    // may happen on a later turn of the event loop.
    QTRY_VERIFY(!first);
    // With no topic, ShowHelp opens the start page in a new window.
    shell::ShowHelp();
    QVERIFY(helpWindow());
    QCOMPARE(shownPath(), QStringLiteral("/frmMain.html"));
}

void TestHelp::contentsAndLinksNavigate()
{
    TestAppFolder folder(false);
    QVERIFY(folder.isValid());
    folder.copyAssets();
    shell::ShowHelp();
    HelpViewerWindow* window = helpWindow();
    QVERIFY(window);
    // The window must be exposed before mouse clicks, because the click points come from on-screen
    // item rectangles.
    QVERIFY(QTest::qWaitForWindowExposed(window));

    // The contents tree keeps the nesting of the file: the two catch pages sit under "Catches".
    QTreeWidget* tree = window->contentsTree();
    const QList<QTreeWidgetItem*> catches = tree->findItems(QStringLiteral("Catches"), Qt::MatchExactly);
    QCOMPARE(catches.size(), 1);
    QCOMPARE(catches.first()->childCount(), 2);
    // Opening at the start page selects its entry in the tree.
    QCOMPARE(tree->currentItem()->text(0), QStringLiteral("Getting started"));

    const QList<QTreeWidgetItem*> sales = tree->findItems(QStringLiteral("Fur sales"), Qt::MatchExactly);
    QCOMPARE(sales.size(), 1);
    // Scrolling first ensures that visualItemRect lies inside the viewport, so the click lands on
    // the item.
    tree->scrollToItem(sales.first());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(sales.first()).center());
    QCOMPARE(shownPath(), QStringLiteral("/frmPelts.html"));

    // The keyword index: typing narrows it, Enter opens the first entry left.
    auto* index = WindowDriver<>::find<QListWidget>(window, QStringLiteral("lstIndex"));
    auto* word = WindowDriver<>::find<QLineEdit>(window, QStringLiteral("txtIndex"));
    QVERIFY(index && word);
    QVERIFY(index->count() > 20);
    // Typing narrows the list to entries matching "restor", and Enter opens the first entry left,
    // which must be the backup page.
    QTest::keyClicks(word, QStringLiteral("restor"));
    QTest::keyClick(word, Qt::Key_Return);
    QCOMPARE(shownPath(), QStringLiteral("/Backup.html"));
    // Clicking "Fur sales" again returns to a known page, so the link test below starts from a
    // fixed point.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(sales.first()).center());
    QCOMPARE(shownPath(), QStringLiteral("/frmPelts.html"));

    // A link in a page is followed inside the viewer: Tab to the first link, Enter.
    QTextBrowser* browser = window->browser();
    browser->setFocus();
    // Tab moves focus to the first link and selects its text; hasSelection shows that a link was
    // reached before Enter follows it.
    QTest::keyClick(browser, Qt::Key_Tab);
    QVERIFY(browser->textCursor().hasSelection());
    QTest::keyClick(browser, Qt::Key_Return);
    QVERIFY(shownPath() != QStringLiteral("/frmPelts.html"));
    // The new page must be one of the file's entries, so the link was opened inside the viewer.
    QVERIFY(window->file().contains(shownPath()));
    QVERIFY(browser->toPlainText().size() > 200);
    // The tree follows navigation by links: the current item's UserRole data holds the page name
    // without its leading slash, so one is added before comparing; with no current item the empty
    // string cannot match.
    QCOMPARE(tree->currentItem() ? QStringLiteral("/") + tree->currentItem()->data(0, Qt::UserRole).toString()
                                 : QString(),
             shownPath());
}

void TestHelp::pageGetsStyleAndPicture()
{
    TestAppFolder folder(false);
    QVERIFY(folder.isValid());
    folder.copyAssets();
    shell::ShowHelp(QStringLiteral("frmMain"));
    QTextBrowser* browser = helpWindow()->browser();
    // Relative names resolve against the page shown, as the document asks for them.
    const QVariant picture =
        browser->loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("images/brackwen-help.png")));
    QVERIFY(!picture.value<QImage>().isNull());
    const QVariant style = browser->loadResource(QTextDocument::StyleSheetResource, QUrl(QStringLiteral("help.css")));
    QVERIFY(style.toString().contains(QLatin1String("body")));
    // A missing picture gives an invalid QVariant rather than an empty image.
    QVERIFY(!browser->loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("images/none.png"))).isValid());
    // The style sheet took effect: headings carry its colour.
    QTextCursor cursor =
        browser->document()->find(QStringLiteral("The main window"), 0, QTextDocument::FindCaseSensitively);
    QVERIFY(!cursor.isNull());
    // find() returns a null cursor when the text is absent; on a match, charFormat gives the
    // format of the found heading text, whose colour must equal this exact value.
    QCOMPARE(cursor.charFormat().foreground().color(), QColor(0x2f, 0x5a, 0x1e));
}

void TestHelp::damagedFileOpensNothing_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("present");
    QTest::addColumn<QByteArray>("digest");

    // These rows need the built file and its digest; the size checks fail the data function early
    // if either is missing.
    const QByteArray good = builtHelpBytes();
    QVERIFY(good.size() > 10000);
    const QByteArray goodDigest = builtHelpDigest();
    QVERIFY(goodDigest.size() > 64);
    QByteArray garbage(20000, '\0');
    // A fixed seed gives the same garbage on every run, so a failing row can be reproduced.
    QRandomGenerator random(7);
    for (char& c : garbage)
        c = char(random.bounded(256));
    // The start of the good file is kept and everything after it is random, so any check of the
    // first bytes alone would pass.
    QByteArray header = good.left(96) + garbage;
    QByteArray oneByte = good;
    // This flips the lowest bit of the byte one third of the way in, a single-bit change that
    // leaves the file's size unchanged.
    oneByte[good.size() / 3] = char(oneByte[good.size() / 3] ^ 0x01);
    QByteArray wrongDigest = goodDigest;
    // Setting the first character to '1' if it was '0', and to '0' otherwise, guarantees that the
    // digest differs from the good one.
    wrongDigest[0] = wrongDigest[0] == '0' ? '1' : '0';

    // Every damaged file carries the digest of the good one, as after damage on the disk.
    QTest::newRow("missing") << QByteArray() << false << goodDigest;
    QTest::newRow("empty") << QByteArray() << true << goodDigest;
    QTest::newRow("garbage") << garbage << true << goodDigest;
    QTest::newRow("good header, garbage after") << header << true << goodDigest;
    QTest::newRow("cut to 512 bytes") << good.left(512) << true << goodDigest;
    QTest::newRow("cut to half") << good.left(good.size() / 2) << true << goodDigest;
    QTest::newRow("cut short of the end") << good.left(good.size() - 2000) << true << goodDigest;
    QTest::newRow("one bit changed") << oneByte << true << goodDigest;
    QTest::newRow("good file, no digest") << good << true << QByteArray();
    QTest::newRow("good file, wrong digest") << good << true << wrongDigest;
    QTest::newRow("good file, digest cut short") << good << true << goodDigest.left(40);
}

void TestHelp::damagedFileOpensNothing()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, present);
    QFETCH(QByteArray, digest);

    TestAppFolder folder(false);
    QVERIFY(folder.isValid());
    // This folder skips copyAssets, so the help directory has to be made before the rows write
    // into it.
    QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("help")));
    if (present)
        QVERIFY(writeFile(folder.file(QStringLiteral("help/brackwen help.chm")), content));
    if (!digest.isEmpty())
        QVERIFY(writeFile(folder.file(QStringLiteral("help/brackwen help.chm.sha256")), digest));
    shell::ShowHelp(QStringLiteral("frmTrap"));
    // Every row expects the same result: ShowHelp leaves no help window at all.
    QVERIFY(!shell::HelpWindow());
}

// Bytes changed at random places, the build's digest beside the file: nothing opens, and the
// program goes on to open the good file once it is back.
void TestHelp::changedFilesOpenNothing()
{
    const QByteArray good = builtHelpBytes();
    QVERIFY(!good.isEmpty());
    TestAppFolder folder(false);
    QVERIFY(folder.isValid());
    folder.copyAssets();
    const QString fileName = folder.file(QStringLiteral("help/brackwen help.chm"));
    // The copied assets must include the digest, otherwise every round would fail for the missing
    // digest rather than for the changed byte.
    QVERIFY(QFile::exists(fileName + QStringLiteral(".sha256")));

    QRandomGenerator random(2024);
    for (int round = 0; round < 40; ++round) {
        QByteArray bytes = good;
        // bounded(size) picks an offset from 0 to size - 1, so any byte of the file can be hit.
        const int at = random.bounded(int(bytes.size()));
        // bounded(255) gives 0 to 254, plus one gives 1 to 255, so the XOR always changes the
        // byte; with 0 the file would stay good and open.
        bytes[at] = char(bytes[at] ^ (1 + random.bounded(255)));
        QVERIFY(writeFile(fileName, bytes));
        shell::ShowHelp(QStringLiteral("frmTrap"));
        // The message names the changed offset, so a failing round can be found.
        QVERIFY2(!shell::HelpWindow(), qPrintable(QStringLiteral("byte %1 changed").arg(at)));
    }
    // After 40 refusals, restoring the good bytes must open the help, so no earlier failure is
    // remembered.
    QVERIFY(writeFile(fileName, good));
    shell::ShowHelp(QStringLiteral("frmTrap"));
    QVERIFY(shell::HelpWindow());
    QCOMPARE(shownPath(), QStringLiteral("/frmTrap.html"));
}


// A file put in place of the checked one before chmlib opens it never reaches chmlib: it reads the
// bytes that were checked.
void TestHelp::swappedAfterTheCheckOpensTheCheckedBytes()
{
    // The directory and everything in it are removed when the test ends.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("brackwen help.chm"));
    QVERIFY(writeFile(path, builtHelpBytes()));
    QVERIFY(writeFile(path + QStringLiteral(".sha256"), builtHelpDigest()));
    int swaps = 0;
    // The hook runs after the digest check and before the open. It writes a different file, made
    // of the real file's first 4096 bytes followed by filler, then renames it over the checked
    // path. A failed QVERIFY inside the lambda only returns from the lambda; the test is still
    // marked failed, and swaps stays at 0.
    ChmFile::setAfterCheckHook([&] {
        const QString other = dir.filePath(QStringLiteral("other"));
        QVERIFY(writeFile(other, builtHelpBytes().left(4096) + QByteArray(50000, '\x5a')));
        QVERIFY(::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()) == 0);
        ++swaps;
    });
    ChmFile chm;
    const bool opened = chm.open(path);
    // The hook is cleared before any check that could end the test early, so it cannot fire in
    // later opens.
    ChmFile::setAfterCheckHook({});
    QCOMPARE(swaps, 1);
    QVERIFY(opened);
    // A correct title and a readable page show that the open used the checked file's contents, not
    // the filler put in its place.
    QCOMPARE(chm.title(), QStringLiteral("Brackwen Help"));
    QVERIFY(chm.read(QStringLiteral("/frmTrap.html")));
}

// QTEST_MAIN builds the application object and runs every private slot; the moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestHelp)
#include "tst_help.moc"
