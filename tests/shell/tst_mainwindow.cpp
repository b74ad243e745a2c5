/*
 * Tests frmMain, the MDI main window: its title and background, the exact menu bar, the rule of
 * one child window per kind kept by ChildWindows, the messages shown for empty tables, the Window
 * menu's arranging, and exit. init builds a WindowDriver over a fresh folder with assets, installs
 * an end-program hook that counts calls, and opens a new frmMain exposed at 1200×800. cleanup
 * closes that window, removes the hook and drops the driver, so each test starts with one main
 * window and no counted end calls. Commands are sent by menu object name through d->trigger, and
 * message boxes are read back from d->boxes().
 */
#include "BrackwenVersion.h"
#include "ChildWindows.h"
#include "frmMain.h"
#include "modGlobal.h"
#include "Trap.h"
#include "WindowDriver.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

namespace {

// The menu bar as lines: "name caption" for menus and items, "-" for separators, submenus
// indented under their item.
void outline(const QList<QAction*>& actions, const QString& indent, QStringList& lines)
{
    for (QAction* action : actions) {
        if (action->isSeparator()) {
            lines << indent + QLatin1Char('-');
            continue;
        }
        lines << indent + action->objectName() + QLatin1Char(' ') + action->text();
        if (QMenu* menu = action->menu()) {
            // Each submenu must carry the same object name as the action that opens it. A failed
            // QCOMPARE here only returns from this helper, but the test is still marked failed.
            QCOMPARE(menu->objectName(), action->objectName());
            // Each level of nesting adds two spaces, so "  mnuFileCatches" has its items at four
            // spaces.
            outline(menu->actions(), indent + QStringLiteral("  "), lines);
        }
    }
}

QStringList kindsOpen(QMdiArea* area)
{
    QStringList kinds;
    const auto windows = area->subWindowList(QMdiArea::CreationOrder);
    for (QMdiSubWindow* sub : windows)
        kinds << (sub->widget() ? sub->widget()->objectName() : QString());
    return kinds;
}

QWidget* fixedWindow(const QString& name)
{
    auto* window = new QWidget;
    window->setObjectName(name);
    // A fixed size sets minimum and maximum to the same size, which lets the tests check that
    // tiling moves such windows without stretching them.
    window->setFixedSize(240, 120);
    return window;
}

} // namespace

class tst_mainwindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void load();
    void menus();
    void oneWindowPerKind_data();
    void oneWindowPerKind();
    void emptyTables_data();
    void emptyTables();
    void updateCatchRecordsOpensWindow();
    void windowMenu();
    void closingEndsProgram();

private:
    // Held by pointer so that init can build a new driver and window for every test and cleanup
    // can destroy them.
    std::unique_ptr<WindowDriver<frmMain>> d;
    int m_endCalls = 0;
};

void tst_mainwindow::init()
{
    d = std::make_unique<WindowDriver<frmMain>>();
    QVERIFY(d->isValid());
    d->folder().copyAssets();
    m_endCalls = 0;
    // The hook captures this; cleanup removes it before the test object could go away.
    modGlobal::setEndProgramHook([this] { ++m_endCalls; });
    QVERIFY(d->openExposed(new frmMain, QSize(1200, 800)));
}

void tst_mainwindow::cleanup()
{
    d->closeWindow();
    // The hook is removed after closeWindow, because closing the main window also calls it.
    modGlobal::setEndProgramHook({});
    d.reset();
}

void tst_mainwindow::load()
{
    // The title has two spaces on each side of the hyphen, followed by the version string from the
    // build.
    QCOMPARE(d->window()->windowTitle(), QStringLiteral("Brackwen  -  " BRACKWEN_VERSION));
    QCOMPARE(d->window()->mdiArea()->background().color(), QColor(0, 192, 0));
    QVERIFY(modGlobal::CurrentTrap());
    QCOMPARE(ChildWindows::area(), d->window()->mdiArea());
    // Loading the window must not raise any message box.
    QCOMPARE(d->boxes().count(), 0);
}

void tst_mainwindow::menus()
{
    QStringList lines;
    outline(d->window()->menuBar()->actions(), QString(), lines);
    // The Window menu's list is empty while no child window is open.
    const QStringList expected = {
        QStringLiteral("mnuFile &File"),
        QStringLiteral("  mnuFileAddTrap Traps"),
        QStringLiteral("  -"),
        QStringLiteral("  mnuFileCatches Catches"),
        QStringLiteral("    mnuFileAddCatches Add Catch Records"),
        QStringLiteral("    -"),
        QStringLiteral("    mnuFileEditCatchRecords Update Catch records"),
        QStringLiteral("  -"),
        QStringLiteral("  mnuFileAddPelts Fur Sales"),
        QStringLiteral("  -"),
        QStringLiteral("  mnuFileAddressBook Address List"),
        QStringLiteral("  -"),
        QStringLiteral("  mnuFileExit Exit"),
        QStringLiteral("mnuUtils &Utilities"),
        QStringLiteral("  mnuUtilsEditUserProfile Update Your Profile"),
        QStringLiteral("  -"),
        QStringLiteral("  mnuUtilsBackUpNow Back Up Now…"),
        QStringLiteral("  mnuUtilsRestore Restore from Backup…"),
        QStringLiteral("  -"),
        QStringLiteral("  mnuUtilsSeasonStats Season Statistics"),
        QStringLiteral("  mnuUtilsExportRecords Export Records…"),
        QStringLiteral("  mnuUtilsImportRecords Import Records…"),
        QStringLiteral("mnuReports &Reports"),
        QStringLiteral("  mnuReportsCatches Catch Records"),
        QStringLiteral("  -"),
        QStringLiteral("  mnuReportsFurSales Fur Sale Records"),
        QStringLiteral("  -"),
        QStringLiteral("  mnuReportsTrapInventory Trap Inventory"),
        QStringLiteral("  -"),
        QStringLiteral("  mnuReportsAddressBook Address List"),
        QStringLiteral("  -"),
        QStringLiteral("  mnuReportsSeasonSummary Season Summary"),
        QStringLiteral("mnuWindow &Window"),
        QStringLiteral("  mnuWindowCascade Cascade"),
        QStringLiteral("  -"),
        QStringLiteral("  mnuWindowH Tile Horizontally"),
        QStringLiteral("  -"),
        QStringLiteral("  mnuWindowV Tile Vertically"),
        QStringLiteral("  -"),
        QStringLiteral("  mnuWindowArrangeIcons Arrange Icons"),
        QStringLiteral("mnuHelp &Help"),
        QStringLiteral("  mnuHelpShowHelp Brackwen Help"),
        QStringLiteral("  -"),
        QStringLiteral("  mnuHelpAbout About Brackwen"),
    };
    // The whole list is compared, so a renamed, reordered, added or dropped item or separator
    // fails; "…" is a single ellipsis character.
    QCOMPARE(lines, expected);
}

void tst_mainwindow::oneWindowPerKind_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("kind");
    QTest::newRow("traps") << "mnuFileAddTrap"
                           << "frmTrap";
    QTest::newRow("add catches") << "mnuFileAddCatches"
                                 << "frmCatch";
    QTest::newRow("fur sales") << "mnuFileAddPelts"
                               << "frmPelts";
    QTest::newRow("address list") << "mnuFileAddressBook"
                                  << "frmAddressBook";
    QTest::newRow("profile") << "mnuUtilsEditUserProfile"
                             << "frmEditOwner";
}

void tst_mainwindow::oneWindowPerKind()
{
    QFETCH(QString, item);
    QFETCH(QString, kind);
    QMdiArea* area = d->window()->mdiArea();

    // Another kind is open as well, so bringing to the front is seen.
    ChildWindows::show(QStringLiteral("other"), [] { return fixedWindow(QStringLiteral("other")); });
    d->trigger(item.toLatin1().constData());
    QCOMPARE(kindsOpen(area), (QStringList{QStringLiteral("other"), kind}));
    // The default list order is creation order, so the last frame is the one the command just
    // made.
    QMdiSubWindow* first = area->subWindowList().constLast();
    const QPointer<QWidget> window = first->widget();

    // Making "other" active means the repeat command has to bring the first window back to the
    // front.
    area->setActiveSubWindow(area->subWindowList().constFirst());
    d->trigger(item.toLatin1().constData());
    QCOMPARE(kindsOpen(area), (QStringList{QStringLiteral("other"), kind}));
    // The repeat must reuse the same frame and the same widget object, not build a new one.
    QCOMPARE(area->activeSubWindow(), first);
    QCOMPARE(first->widget(), window.data());

    // A record window keeps its size: no maximise button, no resizing.
    QVERIFY(!(first->windowFlags() & Qt::WindowMaximizeButtonHint));
    const QSize frameSize = first->size();
    // Tiling both ways must leave the frame's size exactly as it was.
    d->trigger("mnuWindowH");
    d->trigger("mnuWindowV");
    QCOMPARE(first->size(), frameSize);

    // Once closed, the next command makes a new one.
    window->close();
    // Destruction may come after close() on a later event, so both checks poll until it happens.
    QTRY_VERIFY(!window);
    QTRY_COMPARE(kindsOpen(area), QStringList{QStringLiteral("other")});
    d->trigger(item.toLatin1().constData());
    QCOMPARE(kindsOpen(area), (QStringList{QStringLiteral("other"), kind}));
}

void tst_mainwindow::emptyTables_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("message");
    QTest::newRow("update catch records") << "mnuFileEditCatchRecords"
                                          << "No Catch records were found! ";
    QTest::newRow("catch report") << "mnuReportsCatches"
                                  << "No Catch records were found! ";
    QTest::newRow("fur sale report") << "mnuReportsFurSales"
                                     << "No Fur Sale records were found! ";
    QTest::newRow("trap report") << "mnuReportsTrapInventory"
                                 << "No Trap records were found! ";
    QTest::newRow("address report") << "mnuReportsAddressBook"
                                    << "No Address records were found! ";
}

void tst_mainwindow::emptyTables()
{
    QFETCH(QString, item);
    QFETCH(QString, message);

    // The fresh folder holds no records, so each command finds an empty table.
    d->trigger(item.toLatin1().constData());

    // Exactly one box, with the text, title, icon and buttons that the row names.
    QCOMPARE(d->boxes().count(), 1);
    QCOMPARE(d->boxes().last().text, message);
    QCOMPARE(d->boxes().last().title, QStringLiteral("Brackwen"));
    QCOMPARE(d->boxes().last().icon, corvane::BoxIcon::Exclamation);
    QCOMPARE(d->boxes().last().buttons, corvane::BoxButtons::Ok);
    // After the message, no child window may open, the shared recordset must be released, and any
    // wait cursor must be gone.
    QVERIFY(d->window()->mdiArea()->subWindowList().isEmpty());
    QVERIFY(!modGlobal::SharedRecordset());
    QVERIFY(!QGuiApplication::overrideCursor());
}

void tst_mainwindow::updateCatchRecordsOpensWindow()
{
    const QDateTime when(QDate(2024, 11, 2), QTime(7, 30));
    // Adds one catch record, with two times a day apart, so the table is no longer empty.
    QVERIFY(Trap().AddCatch({QStringLiteral("C-1"), QStringLiteral("Foothold"), QStringLiteral("Duke"),
                             QStringLiteral("1.5"), QStringLiteral("Creek bend"), QStringLiteral("Dirt hole"),
                             QStringLiteral("Fish oil"), QStringLiteral("Mink"), QString()},
                            {when, when.addDays(1)}));

    d->trigger("mnuFileEditCatchRecords");

    QCOMPARE(kindsOpen(d->window()->mdiArea()), QStringList{QStringLiteral("frmEditCatch")});
    // The recordset used to open the window is released once the window is up.
    QVERIFY(!modGlobal::SharedRecordset());
}

void tst_mainwindow::windowMenu()
{
    QMdiArea* area = d->window()->mdiArea();
    QWidget* a = ChildWindows::show(QStringLiteral("a"), [] { return fixedWindow(QStringLiteral("a")); });
    QWidget* b = ChildWindows::show(QStringLiteral("b"), [] { return fixedWindow(QStringLiteral("b")); });
    a->setWindowTitle(QStringLiteral("First"));
    b->setWindowTitle(QStringLiteral("Second"));
    QMdiSubWindow* frameA = area->subWindowList(QMdiArea::CreationOrder).at(0);
    QMdiSubWindow* frameB = area->subWindowList(QMdiArea::CreationOrder).at(1);

    // The list of open windows follows the menu's own items and brings the chosen one forward.
    auto* menu = d->window()->findChild<QMenu*>(QStringLiteral("mnuWindow"));
    // The list is rebuilt each time the menu is about to show; the second emission must replace
    // it, not add a second copy.
    Q_EMIT menu->aboutToShow();
    Q_EMIT menu->aboutToShow(); // a second opening does not repeat the list
    QStringList texts;
    const auto actions = menu->actions();
    for (QAction* action : actions)
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    // The first seven entries are the fixed items and separators, from Cascade to Arrange Icons.
    // After them come a separator and one numbered entry per window, in creation order, with "&"
    // marking its key.
    QCOMPARE(texts.mid(7), (QStringList{QStringLiteral("-"), QStringLiteral("&1 First"), QStringLiteral("&2 Second")}));
    // The last entry, for the window shown last, is checked because it is the active one.
    QVERIFY(actions.constLast()->isChecked());
    // The second-to-last entry is "First", so triggering it activates frameA.
    actions.at(actions.size() - 2)->trigger();
    QCOMPARE(area->activeSubWindow(), frameA);

    // Windows with a fixed border are moved, never stretched.
    const QSize frameSize = frameA->size();
    d->trigger("mnuWindowH");
    QCOMPARE(frameA->x(), 0);
    QCOMPARE(frameB->x(), 0);
    // Stacked windows keep their left edges at 0; with a viewport 700 high, their tops must be at
    // least 349 apart, and the minus one allows for rounding.
    QVERIFY(qAbs(frameA->y() - frameB->y()) >= area->viewport()->height() / 2 - 1);

    d->trigger("mnuWindowV");
    QCOMPARE(frameA->y(), 0);
    QCOMPARE(frameB->y(), 0);
    QVERIFY(qAbs(frameA->x() - frameB->x()) >= area->viewport()->width() / 2 - 1);
    QCOMPARE(frameA->size(), frameSize);

    // With nothing minimised, Arrange Icons moves nothing.
    const QRect beforeA = frameA->geometry();
    const QRect beforeB = frameB->geometry();
    // With no window minimised, every geometry must stay as it was.
    d->trigger("mnuWindowArrangeIcons");
    QCOMPARE(frameA->geometry(), beforeA);
    QCOMPARE(frameB->geometry(), beforeB);

    // A minimised window is lined up at the bottom left; the other stays where it was.
    frameB->showMinimized();
    // The minimised frame is moved away, so the arrange step has to put it back at the bottom left
    // edge.
    frameB->move(300, 40);
    d->trigger("mnuWindowArrangeIcons");
    QCOMPARE(frameB->x(), 0);
    QCOMPARE(frameB->geometry().bottom(), area->viewport()->rect().bottom());
    QCOMPARE(frameA->geometry(), beforeA);
}

void tst_mainwindow::closingEndsProgram()
{
    ChildWindows::show(QStringLiteral("a"), [] { return fixedWindow(QStringLiteral("a")); });
    // A wait cursor is set so the test can see exit remove it.
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    d->trigger("mnuFileExit");
    // Exit calls the hook once, removes the cursor, clears the current trap and asks nothing.
    QCOMPARE(m_endCalls, 1);
    QVERIFY(!QGuiApplication::overrideCursor());
    QVERIFY(!modGlobal::CurrentTrap());
    QCOMPARE(d->boxes().count(), 0);

    // The close box goes the same way.
    d->window()->show();
    d->window()->close();
    QCOMPARE(m_endCalls, 2);
}

QTEST_MAIN(tst_mainwindow)
#include "tst_mainwindow.moc"
