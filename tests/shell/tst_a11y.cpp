#include "frmAbout.h"
#include "frmAddOwner.h"
#include "frmAddressBook.h"
#include "frmCatch.h"
#include "frmEditCatch.h"
#include "frmEditOwner.h"
#include "frmMain.h"
#include "frmPelts.h"
#include "frmSplash.h"
#include "frmTrap.h"
#include "modGlobal.h"
#include "ReportCommands.h"
#include "ReportPreview.h"
#include "Trap.h"
#include "WindowDriver.h"

#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QDir>
#include <QScopeGuard>
#include <QFocusEvent>
#include <QWindow>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>

#include <functional>
#include <memory>

namespace {

using Factory = std::function<QWidget*()>;

// The controls a person types into, picks from or presses. The parts that make up a combo box,
// a date picker or a list (their inner line edit, header, scroll bars) are left out: the
// control as a whole is what gets the focus and the name.
bool isInputControl(const QWidget* w)
{
    const QWidget* parent = w->parentWidget();
    for (const QWidget* p = parent; p; p = p->parentWidget()) {
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
            qobject_cast<const QAbstractItemView*>(p) || qobject_cast<const QScrollBar*>(p))
            return false;
    }
    if (qobject_cast<const QHeaderView*>(w))
        return false;
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
           qobject_cast<const QAbstractButton*>(w);
}

// What a screen reader gives as the control's name. A combo box on Linux is named by the label
// that names it: its own name is the text it shows.
QString spokenName(QWidget* w)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    if (!iface)
        return QString();
    if (qobject_cast<QComboBox*>(w)) {
        const auto labels = iface->relations(QAccessible::Label);
        return labels.isEmpty() || !labels.constFirst().first ? QString()
                                                              : labels.constFirst().first->text(QAccessible::Name).trimmed();
    }
    return iface->text(QAccessible::Name).trimmed();
}

// The accessibility events the program sends, as a screen reader would receive them: focus
// moves with the name and, for a list cell, the row and column heading of what got it.
class Listener
{
public:
    struct Heard
    {
        QAccessible::Event type = QAccessible::Focus;
        QPointer<QObject> object;
        QString name;
        int row = -1;
        QString heading;
    };

    Listener()
    {
        s_heard = &m_heard;
        // As with a screen reader running: the widgets only tell of changes while it is on.
        if (QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility())
            platform->setActive(true);
        m_previous = QAccessible::installUpdateHandler(&Listener::hear);
    }
    ~Listener()
    {
        QAccessible::installUpdateHandler(m_previous);
        s_heard = nullptr;
    }

    QList<Heard> focusMoves() const
    {
        QList<Heard> moves;
        for (const Heard& h : m_heard) {
            if (h.type == QAccessible::Focus)
                moves.append(h);
        }
        return moves;
    }
    // Whether a focus move was heard after the last time `window` was told to be active.
    bool focusHeardAfterActivation(const QObject* window) const
    {
        qsizetype activated = -1;
        for (qsizetype i = 0; i < m_heard.size(); ++i) {
            if (m_heard.at(i).type == QAccessible::StateChanged && m_heard.at(i).object == window)
                activated = i;
        }
        for (qsizetype i = activated + 1; activated >= 0 && i < m_heard.size(); ++i) {
            if (m_heard.at(i).type == QAccessible::Focus)
                return true;
        }
        return false;
    }
    void clear() { m_heard.clear(); }

private:
    static void hear(QAccessibleEvent* event)
    {
        if (!s_heard)
            return;
        // Besides focus moves, a window told to be active (read as the window's title).
        if (event->type() == QAccessible::StateChanged) {
            if (!static_cast<QAccessibleStateChangeEvent*>(event)->changedStates().active)
                return;
        } else if (event->type() != QAccessible::Focus) {
            return;
        }
        Heard heard;
        heard.type = event->type();
        heard.object = event->object();
        if (QAccessibleInterface* iface = event->accessibleInterface()) {
            heard.name = iface->text(QAccessible::Name);
            if (QAccessibleTableCellInterface* cell = iface->tableCellInterface()) {
                heard.row = cell->rowIndex();
                const auto headers = cell->columnHeaderCells();
                if (!headers.isEmpty() && headers.constFirst())
                    heard.heading = headers.constFirst()->text(QAccessible::Name);
            }
        }
        s_heard->append(heard);
    }

    static inline QList<Heard>* s_heard = nullptr;
    QList<Heard> m_heard;
    QAccessible::UpdateHandler m_previous = nullptr;
};

bool inside(const QObject* object, const QWidget* window)
{
    const auto* w = qobject_cast<const QWidget*>(object);
    return w && window && (w == window || window->isAncestorOf(w));
}

void storeTrap(const QString& id, const QString& type)
{
    Trap trap;
    QVERIFY(trap.AddTrap({id, type, QStringLiteral("Duke"), QStringLiteral("1.5"), QString(), QString(), QString()},
                         QDateTime(QDate(2024, 10, 1), QTime(0, 0)), 6));
}

void storeCatch()
{
    Trap trap;
    QVERIFY(trap.AddCatch({QStringLiteral("C-1"), QStringLiteral("Coil Spring"), QStringLiteral("Duke"),
                           QStringLiteral("1.5"), QStringLiteral("Willow creek"), QStringLiteral("Dirt hole"),
                           QStringLiteral("Fox urine"), QStringLiteral("Red Fox"), QString(), QString()},
                          {QDateTime(QDate(2024, 11, 2), QTime(0, 0)), QDateTime()}));
}

// A name that only repeats the frame's caption ("[ Add Traps ]") tells the listener nothing
// about the control itself.
bool namedOnlyByFrame(QWidget* w, const QString& name)
{
    const auto* frame = qobject_cast<const QGroupBox*>(w->parentWidget());
    return frame && w->accessibleName().isEmpty() && name == frame->title().remove(QLatin1Char('&')).trimmed();
}

QStringList problemsOf(QWidget* window, int* checked)
{
    QStringList problems;
    *checked = 0;
    const QList<QWidget*> children = window->findChildren<QWidget*>();
    for (QWidget* w : children) {
        if (!isInputControl(w) || !w->isVisibleTo(window))
            continue;
        ++*checked;
        const QString who = QStringLiteral("%1 (%2)").arg(w->objectName(), QLatin1String(w->metaObject()->className()));
        if (!(w->focusPolicy() & Qt::TabFocus))
            problems << who + QStringLiteral(": not reachable with Tab");
        const QString name = spokenName(w);
        if (name.isEmpty())
            problems << who + QStringLiteral(": no accessible name");
        else if (namedOnlyByFrame(w, name))
            problems << who + QStringLiteral(": named only by its frame \"%1\"").arg(name);
    }
    return problems;
}

} // namespace

class tst_a11y : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void everyControlNamedAndReachable_data();
    void everyControlNamedAndReachable();
    void controlsNamedForWhatTheyDo_data();
    void controlsNamedForWhatTheyDo();
    void focusStaysInOpenedWindow_data();
    void focusStaysInOpenedWindow();
    void closingMovesFocusOn_data();
    void closingMovesFocusOn();
    void listReadsCurrentRow();
    void typingReplacesPlaceholder_data();
    void typingReplacesPlaceholder();

private:
    // Opens the main window, active, and with it the window of a menu command; that window.
    QWidget* openMain();
    QWidget* openFromMenu(const char* action);
    QMdiArea* area() const;

    std::unique_ptr<WindowDriver<>> d;
};

void tst_a11y::init()
{
    d = std::make_unique<WindowDriver<>>();
    QVERIFY(d->isValid());
    d->folder().copyAssets();
    modGlobal::setEndProgramHook([] {});
}

void tst_a11y::cleanup()
{
    d->closeWindow();
    modGlobal::setEndProgramHook({});
    d.reset();
}

void tst_a11y::everyControlNamedAndReachable_data()
{
    QTest::addColumn<Factory>("make");
    QTest::addColumn<bool>("needsCatch");
    QTest::newRow("frmTrap") << Factory([] { return new frmTrap; }) << false;
    QTest::newRow("frmCatch") << Factory([] { return new frmCatch; }) << false;
    QTest::newRow("frmEditCatch") << Factory([] { return new frmEditCatch; }) << true;
    QTest::newRow("frmPelts") << Factory([] { return new frmPelts; }) << false;
    QTest::newRow("frmAddressBook") << Factory([] { return new frmAddressBook; }) << false;
    QTest::newRow("frmEditOwner") << Factory([] { return new frmEditOwner; }) << false;
    QTest::newRow("frmAddOwner") << Factory([] { return new frmAddOwner; }) << false;
    QTest::newRow("frmAbout") << Factory([] { return new frmAbout; }) << false;
    QTest::newRow("frmMain") << Factory([] { return new frmMain; }) << false;
}

void tst_a11y::everyControlNamedAndReachable()
{
    QFETCH(Factory, make);
    QFETCH(bool, needsCatch);
    if (needsCatch)
        storeCatch();
    QVERIFY(d->openExposed(make()));

    int checked = 0;
    const QStringList problems = problemsOf(d->window(), &checked);
    // frmMain holds only its menus and the document area; every other window has controls.
    if (qstrcmp(QTest::currentDataTag(), "frmMain") != 0)
        QVERIFY2(checked > 0, "no control was found to check");
    QVERIFY2(problems.isEmpty(), qPrintable(QStringLiteral("\n  ") + problems.join(QStringLiteral("\n  "))));
}

QWidget* tst_a11y::openMain()
{
    if (!d->openExposed(new frmMain, QSize(1200, 800)))
        return nullptr;
    QApplication::setActiveWindow(d->window());
    if (!QTest::qWaitForWindowActive(d->window()))
        return nullptr;
    return d->window();
}

QMdiArea* tst_a11y::area() const
{
    return static_cast<frmMain*>(d->window())->mdiArea();
}

QWidget* tst_a11y::openFromMenu(const char* action)
{
    QMdiSubWindow* before = area()->activeSubWindow();
    d->trigger(action);
    QMdiSubWindow* sub = area()->activeSubWindow();
    if (!sub || sub == before)
        return nullptr;
    // The window is in place once its focus has come (and whatever was queued meanwhile has run).
    if (!QTest::qWaitFor([sub] { return sub->isAncestorOf(QApplication::focusWidget()); }))
        return nullptr;
    QCoreApplication::processEvents();
    return sub->widget();
}

void tst_a11y::controlsNamedForWhatTheyDo_data()
{
    QTest::addColumn<Factory>("make");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::newRow("splash progress") << Factory([] { return new frmSplash; }) << QStringLiteral("proBar")
                                     << QStringLiteral("Starting Brackwen");
    QTest::newRow("preview zoom") << Factory([] {
        return new reports::ReportPreview(QStringLiteral("rptTest"), QStringLiteral("Test"), {});
    }) << QStringLiteral("cboZoom") << QStringLiteral("Zoom");
    QTest::newRow("date picker") << Factory([] { return new frmTrap; }) << QStringLiteral("datAdd")
                                 << QStringLiteral("Date Modified");
    QTest::newRow("maker's web page") << Factory([] { return new frmAbout; }) << QStringLiteral("cmdVelmoor")
                                      << QStringLiteral("Open the maker's web page");
}

// Controls whose caption or look does not say what they are for carry a name that does; a date
// picker carries its caption on the whole control, so each of its parts is read with it.
void tst_a11y::controlsNamedForWhatTheyDo()
{
    QFETCH(Factory, make);
    QFETCH(QString, control);
    QFETCH(QString, name);
    QVERIFY(d->openExposed(make()));
    auto* w = d->control<QWidget>(control);
    QCOMPARE(spokenName(w), name);
    if (qobject_cast<QAbstractSpinBox*>(w))
        QCOMPARE(w->accessibleName(), name);
}

void tst_a11y::focusStaysInOpenedWindow_data()
{
    QTest::addColumn<QByteArray>("action");
    QTest::newRow("traps") << QByteArray("mnuFileAddTrap");
    QTest::newRow("add catches") << QByteArray("mnuFileAddCatches");
    QTest::newRow("update catches") << QByteArray("mnuFileEditCatchRecords");
    QTest::newRow("fur sales") << QByteArray("mnuFileAddPelts");
    QTest::newRow("address list") << QByteArray("mnuFileAddressBook");
    QTest::newRow("profile") << QByteArray("mnuUtilsEditUserProfile");
    QTest::newRow("report preview") << QByteArray("mnuReportsTrapInventory");
}

// A window opened from the menus keeps the focus: the last focus move a screen reader hears is
// inside it, and the main window does not take the focus back afterwards.
void tst_a11y::focusStaysInOpenedWindow()
{
    QFETCH(QByteArray, action);
    storeTrap(QStringLiteral("BN-1"), QStringLiteral("Coil Spring"));
    storeCatch();
    // Reports read the database of the working folder.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(d->folder().path());
    const auto restore = qScopeGuard([previous] {
        reports::ReleaseDataReport();
        QDir::setCurrent(previous);
    });
    QVERIFY(openMain());
    Listener listener;

    QWidget* window = openFromMenu(action.constData());
    QVERIFY(window);
    QVERIFY(inside(QApplication::focusWidget(), window));
    // Once the menu has closed, the desktop hands the keyboard back to the frame's window, and a
    // screen reader hears the frame become active; the control is heard again after that.
    QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(d->window()->windowHandle(), &back);
    QTRY_VERIFY(listener.focusHeardAfterActivation(d->window()));
    const auto moves = listener.focusMoves();
    QVERIFY2(inside(moves.constLast().object, window),
             qPrintable(QStringLiteral("last focus: ") + moves.constLast().name));
}

void tst_a11y::closingMovesFocusOn_data()
{
    QTest::addColumn<bool>("byAnswer");
    QTest::newRow("Close This Page") << false;
    QTest::newRow("No to adding another") << true;
}

// A closed window hands the focus to the window behind it; with none left, to the document
// area, which is read as the main window.
void tst_a11y::closingMovesFocusOn()
{
    QFETCH(bool, byAnswer);
    QVERIFY(openMain());
    QWidget* pelts = openFromMenu("mnuFileAddPelts");
    QWidget* traps = openFromMenu("mnuFileAddTrap");
    QVERIFY(pelts && traps);
    Listener listener;

    if (byAnswer) {
        WindowDriver<>::find<QComboBox>(traps, QStringLiteral("cboAdd[0]"))->setEditText(QStringLiteral("Cage"));
        WindowDriver<>::find<QComboBox>(traps, QStringLiteral("cboAdd[1]"))->setEditText(QStringLiteral("Duke"));
        WindowDriver<>::find<QComboBox>(traps, QStringLiteral("cboAdd[2]"))->setEditText(QStringLiteral("2"));
        WindowDriver<>::find<QLineEdit>(traps, QStringLiteral("txtAdd[1]"))->setText(QStringLiteral("4"));
        d->boxes().answerNo();
        WindowDriver<>::find<QPushButton>(traps, QStringLiteral("cmdSave"))->click();
    } else {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
    }
    QTRY_VERIFY(inside(QApplication::focusWidget(), pelts));
    QCoreApplication::processEvents();
    QVERIFY(listener.focusMoves().size() > 0);
    QVERIFY(inside(listener.focusMoves().constLast().object, pelts));

    listener.clear();
    WindowDriver<>::find<QPushButton>(pelts, QStringLiteral("cmdClose"))->click();
    QTRY_COMPARE(QApplication::focusWidget(), area());
    QCoreApplication::processEvents();
    const auto moves = listener.focusMoves();
    QVERIFY(!moves.isEmpty());
    QCOMPARE(moves.constLast().object.data(), area());
    QCOMPARE(moves.constLast().name, d->window()->windowTitle());
}

// Moving through a record list tells the screen reader the new current row: each cell with
// its column heading. Moving does not load the row.
void tst_a11y::listReadsCurrentRow()
{
    storeTrap(QStringLiteral("BN-1"), QStringLiteral("Coil Spring"));
    storeTrap(QStringLiteral("BN-2"), QStringLiteral("Bodygrip"));
    storeTrap(QStringLiteral("BN-3"), QStringLiteral("Snare"));
    QVERIFY(openMain());
    QWidget* traps = openFromMenu("mnuFileAddTrap");
    QVERIFY(traps);
    auto* list = WindowDriver<>::find<RecordList>(traps, QStringLiteral("lvTraps"));
    Listener listener;

    list->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(list->hasFocus());
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Up);

    QList<Listener::Heard> rows;
    for (const auto& move : listener.focusMoves()) {
        if (move.object == list && move.row >= 0)
            rows.append(move);
    }
    QVERIFY(rows.size() >= 3);
    const Listener::Heard& last = rows.constLast();
    const int expected = list->currentIndex().row();
    QCOMPARE(last.row, expected);
    QCOMPARE(last.name, list->records()->text(expected, list->currentIndex().column()));
    QCOMPARE(last.heading, list->records()->headerData(list->currentIndex().column(), Qt::Horizontal).toString());
    QCOMPARE(rows.at(rows.size() - 2).row, expected + 1);
    QVERIFY(WindowDriver<>::find<QLabel>(traps, QStringLiteral("lblID"))->text().isEmpty());
}

void tst_a11y::typingReplacesPlaceholder_data()
{
    QTest::addColumn<bool>("click");
    QTest::newRow("focus from the window's load") << false;
    QTest::newRow("focus from a click") << true;
}

// The first box of a new trap shows "Select"; typing at once replaces it.
void tst_a11y::typingReplacesPlaceholder()
{
    QFETCH(bool, click);
    QVERIFY(openMain());
    QWidget* traps = openFromMenu("mnuFileAddTrap");
    QVERIFY(traps);
    auto* type = WindowDriver<>::find<QComboBox>(traps, QStringLiteral("cboAdd[0]"));
    QCOMPARE(type->currentText(), QStringLiteral("Select"));
    QCOMPARE(QApplication::focusWidget(), type);
    if (click) {
        WindowDriver<>::find<QWidget>(traps, QStringLiteral("cboAdd[1]"))->setFocus(Qt::TabFocusReason);
        QTest::mouseClick(type->lineEdit(), Qt::LeftButton, {}, type->lineEdit()->rect().center());
        QTRY_VERIFY(type->lineEdit()->hasSelectedText());
    }

    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Coil Spring"));
    QCOMPARE(type->currentText(), QStringLiteral("Coil Spring"));
}

QTEST_MAIN(tst_a11y)
#include "tst_a11y.moc"
