#include "frmAbout.h"
#include "frmAddOwner.h"
#include "frmAddressBook.h"
#include "frmCatch.h"
#include "frmEditCatch.h"
#include "frmEditOwner.h"
#include "frmMain.h"
#include "frmPelts.h"
#include "frmTrap.h"
#include "modGlobal.h"
#include "Trap.h"
#include "WindowDriver.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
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

QString spokenName(QWidget* w)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    return iface ? iface->text(QAccessible::Name).trimmed() : QString();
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

private:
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
    if (needsCatch) {
        Trap trap;
        QVERIFY(trap.AddCatch({QStringLiteral("C-1"), QStringLiteral("Coil Spring"), QStringLiteral("Duke"),
                               QStringLiteral("1.5"), QStringLiteral("Willow creek"), QStringLiteral("Dirt hole"),
                               QStringLiteral("Fox urine"), QStringLiteral("Red Fox"), QString(), QString()},
                              {QDateTime(QDate(2024, 11, 2), QTime(0, 0)), QDateTime()}));
    }
    QVERIFY(d->openExposed(make()));

    int checked = 0;
    const QStringList problems = problemsOf(d->window(), &checked);
    // frmMain holds only its menus and the document area; every other window has controls.
    if (qstrcmp(QTest::currentDataTag(), "frmMain") != 0)
        QVERIFY2(checked > 0, "no control was found to check");
    QVERIFY2(problems.isEmpty(), qPrintable(QStringLiteral("\n  ") + problems.join(QStringLiteral("\n  "))));
}

QTEST_MAIN(tst_a11y)
#include "tst_a11y.moc"
