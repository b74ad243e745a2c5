/*
 * Builds the main frame: a multiple-document area drawn green with a centred picture, a menu bar
 * whose actions open child windows, run reports, back up and arrange the children, and an F1
 * shortcut for topic help. The constructor sets up the area and menus and runs the load step. It
 * installs an application-wide event filter and registers the area with ChildWindows last, so
 * child windows open only in a frame whose load went through. The report and catch-edit commands
 * first check through the shared recordset that records exist. Each time the frame's window
 * regains focus, a queued call re-announces the focused control to a screen reader.
 */
#include "frmMain.h"

#include "BackupCommands.h"

#include "ChildAccessKeys.h"

#include "AppFolder.h"
#include "AppInfo.h"
#include "BusyPointer.h"
#include "ChildWindows.h"
#include "frmAbout.h"
#include "frmAddressBook.h"
#include "frmCatch.h"
#include "frmEditCatch.h"
#include "frmEditOwner.h"
#include "frmPelts.h"
#include "frmSeasonStats.h"
#include "frmTrap.h"
#include "HelpViewer.h"
#include "modGlobal.h"
#include "MsgBox.h"
#include "Picture.h"
#include "WmfPicture.h"
#include "RecordExport.h"
#include "RecordImport.h"
#include "SeasonSummary.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QShortcut>
#include <QTimer>
#include <QWindow>

namespace {

const QColor BackColor(0, 192, 0);

// The frame's background: green, with the picture drawn in the middle at its own size, or
// smaller when the frame is smaller than the picture. The picture is drawn at the size it is
// shown, never first at the size its file asks for.
class BackgroundArea : public QMdiArea
{
public:
    explicit BackgroundArea(QWidget* parent) : QMdiArea(parent) { setBackground(BackColor); }

    void setPicture(const QString& path)
    {
        // paintEvent draws nothing beyond the background while the picture is null or has an empty
        // natural size.
        m_picture.load(path);
        // The area paints on its viewport, so the viewport is what must be repainted.
        viewport()->update();
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // The base class fills the green background first, so the picture lies on top of it.
        QMdiArea::paintEvent(event);
        if (m_picture.isNull() || m_picture.naturalSize().isEmpty())
            return;
        const QRect room = viewport()->rect();
        QSize size = m_picture.naturalSize();
        // The picture is only ever shrunk, never enlarged. An 800x600 picture in a 400x600
        // viewport scales to 400x300. A 200x100 picture in any larger viewport stays 200x100.
        if (size.width() > room.width() || size.height() > room.height())
            size.scale(room.size(), Qt::KeepAspectRatio);
        QRect target(QPoint(), size);
        target.moveCenter(room.center());
        QPainter painter(viewport());
        m_picture.draw(painter, target);
    }

private:
    shell::WmfPicture m_picture;
};

// A visible child window's frame that is not minimised.
QList<QMdiSubWindow*> arrangeable(QMdiArea* area)
{
    QList<QMdiSubWindow*> windows;
    // Stacking order lists the bottom-most window first, so the tiling commands place the front
    // window last.
    const auto all = area->subWindowList(QMdiArea::StackingOrder);
    for (QMdiSubWindow* sub : all) {
        if (sub->isVisible() && !sub->isMinimized())
            windows.append(sub);
    }
    return windows;
}

// A window with a fixed border keeps its size and is only moved into its place.
void placeFrame(QMdiSubWindow* sub, const QRect& place)
{
    if (ChildWindows::hasFixedBorder(sub))
        sub->move(place.topLeft());
    else
        sub->setGeometry(place);
}

} // namespace

frmMain::frmMain(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    auto* area = new BackgroundArea(this);
    area->setObjectName(QStringLiteral("mdiArea"));
    m_area = area;
    setCentralWidget(m_area);
    // The result of new is not kept in any member.
    new ChildAccessKeys(m_area);
    buildMenus();

    // F1 anywhere in the frame opens help for the topic named by the active child's object name.
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, &frmMain::showContextHelp);

    modGlobal::setShutdownStep(QStringLiteral("DataReport"), [] { reports::ReleaseDataReport(); });
    Form_Load();
    // The frame's window exists only once shown; its focus events are seen on their way.
    qApp->installEventFilter(this);
    // Child windows open in the frame once its load has gone through; a load that fails leaves
    // no frame behind for them.
    ChildWindows::setArea(m_area);
}

frmMain::~frmMain()
{
    // The registration is cleared only while it still points at this frame's area, so an area
    // registered later is left in place.
    if (ChildWindows::area() == m_area)
        ChildWindows::setArea(nullptr);
}

void frmMain::Form_Load()
{
    modGlobal::NormalPointer();
    // The clipboard is emptied at load, and a null clipboard is skipped.
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->clear();
    // A missing or damaged picture or icon is simply left out.
    const QIcon icon = shell::loadIcon(QStringLiteral("images/velmoor.ico"));
    if (!icon.isNull()) {
        setWindowIcon(icon);
        // Child windows and boxes without an icon of their own show the program's.
        QApplication::setWindowIcon(icon);
    }
    // The cast holds because the constructor always sets m_area to the BackgroundArea it created.
    static_cast<BackgroundArea*>(m_area)->setPicture(corvane::appPath(QStringLiteral("images/bn-02.wmf")));
    setWindowTitle(app::AppTitle() + QStringLiteral("  -  ") + app::VersionText());
    // With no child window open the focus rests on the document area: it is read as the window.
    m_area->setAccessibleName(windowTitle());
    modGlobal::NewCurrentTrap();
    modGlobal::NormalPointer();
}

void frmMain::buildMenus()
{
    // Creates a top-level menu when owner is null and a submenu otherwise. The menu and its action
    // both carry the name, so either can be found by object name.
    auto addMenu = [this](QMenu* owner, const QString& caption, const char* name) {
        QMenu* menu = owner ? owner->addMenu(caption) : menuBar()->addMenu(caption);
        menu->setObjectName(QLatin1String(name));
        menu->menuAction()->setObjectName(QLatin1String(name));
        return menu;
    };
    // handler can be any callable. The frame is the connection's context object, so each
    // connection ends when the frame is destroyed.
    auto addItem = [this](QMenu* menu, const QString& caption, const char* name, auto handler) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    // The null pointer is used only for its type. For example,
    // showChild(static_cast<frmTrap*>(nullptr)) returns a lambda that shows a frmTrap child and
    // then cascades the children.
    auto showChild = [](auto* tag) {
        using Window = std::remove_pointer_t<decltype(tag)>;
        return [] {
            ChildWindows::show<Window>();
            ChildWindows::cascade();
        };
    };

    QMenu* file = addMenu(nullptr, QStringLiteral("&File"), "mnuFile");
    addItem(file, QStringLiteral("Traps"), "mnuFileAddTrap", showChild(static_cast<frmTrap*>(nullptr)));
    file->addSeparator();
    QMenu* catches = addMenu(file, QStringLiteral("Catches"), "mnuFileCatches");
    addItem(catches, QStringLiteral("Add Catch Records"), "mnuFileAddCatches",
            showChild(static_cast<frmCatch*>(nullptr)));
    catches->addSeparator();
    addItem(catches, QStringLiteral("Update Catch records"), "mnuFileEditCatchRecords",
            [this] { mnuFileEditCatchRecords_Click(); });
    file->addSeparator();
    addItem(file, QStringLiteral("Fur Sales"), "mnuFileAddPelts", showChild(static_cast<frmPelts*>(nullptr)));
    file->addSeparator();
    addItem(file, QStringLiteral("Address List"), "mnuFileAddressBook",
            showChild(static_cast<frmAddressBook*>(nullptr)));
    file->addSeparator();
    addItem(file, QStringLiteral("Exit"), "mnuFileExit", [this] { close(); });

    QMenu* utils = addMenu(nullptr, QStringLiteral("&Utilities"), "mnuUtils");
    addItem(utils, QStringLiteral("Update Your Profile"), "mnuUtilsEditUserProfile", [] {
        modGlobal::NormalPointer();
        ChildWindows::show<frmEditOwner>();
        ChildWindows::cascade();
    });
    utils->addSeparator();
    addItem(utils, QStringLiteral("Back Up Now…"), "mnuUtilsBackUpNow", [this] { backup::BackUpNow(this); });
    addItem(utils, QStringLiteral("Restore from Backup…"), "mnuUtilsRestore",
            [this] { backup::RestoreFromBackup(this); });
    // Season statistics and spreadsheet export.
    utils->addSeparator();
    addItem(utils, QStringLiteral("Season Statistics"), "mnuUtilsSeasonStats", [] {
        modGlobal::NormalPointer();
        ChildWindows::show<stats::frmSeasonStats>();
        ChildWindows::cascade();
    });
    addItem(utils, QStringLiteral("Export Records…"), "mnuUtilsExportRecords", [this] {
        modGlobal::NormalPointer();
        stats::ExportRecords(this);
    });
    addItem(utils, QStringLiteral("Import Records…"), "mnuUtilsImportRecords", [this] {
        modGlobal::NormalPointer();
        recordimport::ImportRecords(this);
    });

    QMenu* reportsMenu = addMenu(nullptr, QStringLiteral("&Reports"), "mnuReports");
    addItem(reportsMenu, QStringLiteral("Catch Records"), "mnuReportsCatches",
            [this] { runReport(reports::Report::Catches); });
    reportsMenu->addSeparator();
    addItem(reportsMenu, QStringLiteral("Fur Sale Records"), "mnuReportsFurSales",
            [this] { runReport(reports::Report::FurSales); });
    reportsMenu->addSeparator();
    addItem(reportsMenu, QStringLiteral("Trap Inventory"), "mnuReportsTrapInventory",
            [this] { runReport(reports::Report::TrapInventory); });
    reportsMenu->addSeparator();
    addItem(reportsMenu, QStringLiteral("Address List"), "mnuReportsAddressBook",
            [this] { runReport(reports::Report::AddressBook); });
    reportsMenu->addSeparator();
    addItem(reportsMenu, QStringLiteral("Season Summary"), "mnuReportsSeasonSummary", [] {
        modGlobal::NormalPointer();
        stats::ShowSeasonSummary();
        ChildWindows::cascade();
    });

    m_windowMenu = addMenu(nullptr, QStringLiteral("&Window"), "mnuWindow");
    addItem(m_windowMenu, QStringLiteral("Cascade"), "mnuWindowCascade", [this] { Cascade(); });
    m_windowMenu->addSeparator();
    addItem(m_windowMenu, QStringLiteral("Tile Horizontally"), "mnuWindowH", [this] { TileHorizontally(); });
    m_windowMenu->addSeparator();
    addItem(m_windowMenu, QStringLiteral("Tile Vertically"), "mnuWindowV", [this] { TileVertically(); });
    m_windowMenu->addSeparator();
    addItem(m_windowMenu, QStringLiteral("Arrange Icons"), "mnuWindowArrangeIcons", [this] { ArrangeIcons(); });
    // The list of open windows is rebuilt each time the menu is about to open, rather than updated
    // as windows come and go.
    connect(m_windowMenu, &QMenu::aboutToShow, this, &frmMain::fillWindowList);

    QMenu* helpMenu = addMenu(nullptr, QStringLiteral("&Help"), "mnuHelp");
    addItem(helpMenu, QStringLiteral("Brackwen Help"), "mnuHelpShowHelp", [] { shell::ShowHelp(); });
    helpMenu->addSeparator();
    addItem(helpMenu, QStringLiteral("About Brackwen"), "mnuHelpAbout", [this] {
        frmAbout dlg(this);
        dlg.ShowModal();
    });
}

void frmMain::fillWindowList()
{
    // Removes and deletes only the actions the previous rebuild added, separator included. The
    // fixed commands stay, and window entries never pile up.
    for (QAction* action : std::as_const(m_windowListActions)) {
        m_windowMenu->removeAction(action);
        delete action;
    }
    m_windowListActions.clear();

    const auto windows = m_area->subWindowList(QMdiArea::CreationOrder);
    // With no children open, no separator is added and the menu ends at Arrange Icons.
    if (windows.isEmpty())
        return;
    m_windowListActions.append(m_windowMenu->addSeparator());
    int number = 0;
    for (QMdiSubWindow* sub : windows) {
        ++number;
        // Entries are numbered from 1 in creation order with an ampersand mnemonic, so "&2
        // <title>" is picked by pressing 2 while the menu is open.
        QAction* action = m_windowMenu->addAction(QStringLiteral("&%1 %2").arg(number).arg(sub->windowTitle()));
        action->setCheckable(true);
        action->setChecked(sub == m_area->activeSubWindow());
        // A guarded pointer: if the window closes while this entry still exists, triggering the
        // entry does nothing.
        QPointer<QMdiSubWindow> target(sub);
        connect(action, &QAction::triggered, this, [this, target] {
            if (!target)
                return;
            if (target->isMinimized())
                target->showNormal();
            m_area->setActiveSubWindow(target);
        });
        m_windowListActions.append(action);
    }
}

void frmMain::showContextHelp()
{
    QString topic;
    // With no active child, or a child without a widget, the topic stays empty and ShowHelp
    // receives an empty string.
    if (QMdiSubWindow* sub = m_area->activeSubWindow()) {
        if (sub->widget())
            topic = sub->widget()->objectName();
    }
    shell::ShowHelp(topic);
}

void frmMain::Cascade()
{
    m_area->cascadeSubWindows();
}

// Children stacked top to bottom, each the full width of the frame.
void frmMain::TileHorizontally()
{
    const auto windows = arrangeable(m_area);
    if (windows.isEmpty())
        return;
    const QRect room = m_area->viewport()->rect();
    // Each window gets an equal share, rounded down. Three windows in 700 pixels get 233 each and
    // leave 1 pixel unused at the bottom. qMax keeps each height at least 1 when there are more
    // windows than pixels.
    const int height = qMax(1, room.height() / int(windows.size()));
    int y = room.top();
    for (QMdiSubWindow* sub : windows) {
        placeFrame(sub, QRect(room.left(), y, room.width(), height));
        y += height;
    }
}

// Children side by side, each the full height of the frame.
void frmMain::TileVertically()
{
    const auto windows = arrangeable(m_area);
    if (windows.isEmpty())
        return;
    const QRect room = m_area->viewport()->rect();
    // The same split runs across the width: four windows in 1000 pixels get 250 each. Fixed-border
    // windows keep their own size and are only moved to the left edge of their column.
    const int width = qMax(1, room.width() / int(windows.size()));
    int x = room.left();
    for (QMdiSubWindow* sub : windows) {
        placeFrame(sub, QRect(x, room.top(), width, room.height()));
        x += width;
    }
}

// Minimised children lined up along the bottom edge, left to right.
void frmMain::ArrangeIcons()
{
    const QRect room = m_area->viewport()->rect();
    int x = room.left();
    // Each window is placed with its bottom edge at y. QRect::bottom is the last pixel row, so y
    // starts one row below it.
    int y = room.bottom() + 1;
    int rowHeight = 0;
    const auto windows = m_area->subWindowList(QMdiArea::CreationOrder);
    for (QMdiSubWindow* sub : windows) {
        if (!sub->isMinimized())
            continue;
        const QSize size = sub->size();
        // A row wraps only when it already holds a window, so a window wider than the viewport
        // still gets a row of its own. With a 500-pixel viewport and 160-pixel icons, the fourth
        // icon, at x=480, moves up to a new row.
        if (x > room.left() && x + size.width() > room.right() + 1) {
            x = room.left();
            // Each new row sits above the previous one by the height of that row's tallest window.
            y -= rowHeight;
            rowHeight = 0;
        }
        rowHeight = qMax(rowHeight, size.height());
        sub->move(x, y - size.height());
        x += size.width();
    }
}

void frmMain::mnuFileEditCatchRecords_Click()
{
    bool found = false;
    {
        // The block confines BusyPointer to the query. It ends before the message box or the child
        // window appears.
        BusyPointer busy(this);
        auto& rs = modGlobal::SharedRecordset();
        Trap* trap = modGlobal::CurrentTrap();
        // The shared recordset receives the query result. With no current trap it is set to null,
        // and the check below finds nothing.
        rs = trap ? trap->RefreshCatch() : nullptr;
        found = rs && rs->IsOpen() && rs->RecordCount() > 0;
        // The record check is taken first, and the recordset is then closed whichever way the
        // check went.
        modGlobal::CloseRecordset();
    }
    if (!found) {
        shell::MsgBox(QStringLiteral("No Catch records were found! "), shell::BoxIcon::Exclamation,
                      shell::BoxButtons::Ok);
        return;
    }
    ChildWindows::show<frmEditCatch>();
    ChildWindows::cascade();
}

void frmMain::runReport(reports::Report report)
{
    // Pairs the Trap member function that reads a report's records with the text shown when that
    // read finds none.
    struct Kind
    {
        std::unique_ptr<Recordset> (Trap::*read)();
        const char* emptyMessage;
    };
    Kind kind{};
    switch (report) {
    case reports::Report::Catches:
        kind = {&Trap::RefreshCatch, "No Catch records were found! "};
        break;
    case reports::Report::FurSales:
        kind = {&Trap::RefreshPelts, "No Fur Sale records were found! "};
        break;
    case reports::Report::TrapInventory:
        kind = {&Trap::RefreshTraps, "No Trap records were found! "};
        break;
    case reports::Report::AddressBook:
        kind = {&Trap::RefreshAddress, "No Address records were found! "};
        break;
    }

    bool found = false;
    {
        BusyPointer busy(this);
        auto& rs = modGlobal::SharedRecordset();
        Trap* trap = modGlobal::CurrentTrap();
        // Calls the chosen member on the current trap. For FurSales this runs
        // trap->RefreshPelts().
        rs = trap ? (trap->*kind.read)() : nullptr;
        found = rs && rs->IsOpen() && rs->RecordCount() > 0;
        modGlobal::CloseRecordset();
    }
    if (!found) {
        shell::MsgBox(QString::fromLatin1(kind.emptyMessage), shell::BoxIcon::Exclamation, shell::BoxButtons::Ok);
        return;
    }
    // The report is shown only after at least one record was found, and cascade then arranges it
    // with the other children.
    reports::ShowReport(report);
    ChildWindows::cascade();
}

bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    // Each time the frame's own window takes the keyboard back from the desktop (a menu has
    // closed, a message box has gone, the program came to the front), a screen reader is told
    // that the frame became active. That comes after the control that has the focus was
    // announced, which the listener then no longer hears: it is announced again afterwards.
    if (event->type() == QEvent::FocusIn && watched && watched == windowHandle())
        QTimer::singleShot(0, this, &frmMain::announceFocus);
    // The event always passes on to the base class. The filter only schedules the announcement and
    // never consumes focus events.
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::announceFocus()
{
    // Returns when no assistive tool is listening, while a menu or other popup is open, or when
    // another window is active. The queued call can run after focus has already moved elsewhere.
    if (!QAccessible::isActive() || QApplication::activePopupWidget() || !isActiveWindow())
        return;
    QWidget* focus = QApplication::focusWidget();
    // Only the frame itself or a control inside it is announced. Focus inside a separate dialog is
    // left alone.
    if (!focus || (focus != this && !isAncestorOf(focus)))
        return;
    QAccessibleEvent announcement(focus, QAccessible::Focus);
    // A list is announced at its current row, as when the row was reached.
    if (qobject_cast<QAbstractItemView*>(focus)) {
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(focus);
        if (QAccessibleInterface* cell = list ? list->focusChild() : nullptr)
            announcement.setChild(list->indexOfChild(cell));
    }
    QAccessible::updateAccessibility(&announcement);
}

void frmMain::closeEvent(QCloseEvent* event)
{
    modGlobal::NormalPointer();
    // The close is always accepted. Quitting when the last window closes is turned off at
    // start-up, so EndProgram is what ends the program.
    event->accept();
    modGlobal::EndProgram();
}
