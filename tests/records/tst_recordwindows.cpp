/*
 * Tests what every record window and the profile window share. Each data row first stores one
 * record through a Store function on a Trap, then opens the window for its Kind, loads the first
 * list row where the window has a list, and presses a button. Results are read from the database
 * through readAll and from the message boxes the driver records or the box hook intercepts. init
 * builds a new window driver before every test run, data rows included. cleanup deletes the
 * window, flushes deferred deletions and removes the box hook, so nothing from one run reaches the
 * next.
 */
#include "BusyPointer.h"
#include "frmAddressBook.h"
#include "frmCatch.h"
#include "frmEditCatch.h"
#include "frmEditOwner.h"
#include "frmPelts.h"
#include "frmTrap.h"
#include "TextBox.h"
#include "Trap.h"
#include "WindowDriver.h"

#include <functional>
#include <limits>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

// What every record window and the profile update window share: a loaded record goes back
// unchanged, Enter presses a focused button, and the busy pointer belongs to the working window.
namespace {

// A readable text of about `length` characters, longer than any box takes.
QString longText(const QString& words, int length)
{
    // Repeats the words, each followed by a space, until the text reaches at least `length`, then
    // cuts it to `length` and trims. With words "ab" and length 5, "ab ab " becomes "ab ab". A
    // trimmed trailing space can leave the result one character short.
    QString text;
    while (text.size() < length)
        text += words + QLatin1Char(' ');
    return text.left(length).trimmed();
}

QDateTime day(int year, int month, int dayOfMonth)
{
    // Midnight local time, so the rows carry no time of day.
    return QDateTime(QDate(year, month, dayOfMonth), QTime(0, 0));
}

// Catch and EditCatch are separate windows, but readAll reads both from the same catch records.
enum class Kind { Trap, Catch, EditCatch, Pelts, Address, Owner };

QWidget* makeWindow(Kind kind)
{
    switch (kind) {
    case Kind::Trap:
        return new frmTrap;
    case Kind::Catch:
        return new frmCatch;
    case Kind::EditCatch:
        return new frmEditCatch;
    case Kind::Pelts:
        return new frmPelts;
    case Kind::Address:
        return new frmAddressBook;
    case Kind::Owner:
        return new frmEditOwner;
    }
    // Reached only by a value outside the enum; every listed Kind returns inside the switch.
    return nullptr;
}

// The list a window loads its record from, and what it reads it from.
const char* listOf(Kind kind)
{
    // Catch and Owner get nullptr: they load no row from a list, and callers test for that before
    // loadFirstRow.
    switch (kind) {
    case Kind::Trap:
        return "lvTraps";
    case Kind::EditCatch:
        return "lvCatch";
    case Kind::Pelts:
        return "lvPelts";
    case Kind::Address:
        return "lvNames";
    default:
        return nullptr;
    }
}

std::unique_ptr<Recordset> readAll(Kind kind)
{
    // A new Trap for each read, so the rows come straight from what is stored.
    Trap trap;
    switch (kind) {
    case Kind::Trap:
        return trap.LoadTraps();
    case Kind::Catch:
    case Kind::EditCatch:
        return trap.LoadCatch();
    case Kind::Pelts:
        return trap.LoadPelts();
    case Kind::Address:
        return trap.LoadNames();
    case Kind::Owner:
        return trap.LoadOwner();
    }
    return nullptr;
}

// One stored row: stores it and answers whether that worked.
using Store = std::function<bool(Trap&)>;

} // namespace

// Declaring both types as metatypes lets them be QTest columns and be fetched with QFETCH.
Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(Store)

class TestRecordWindows : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<WindowDriver<>> d;

    // Builds a new window of the kind and hands it to the driver's open.
    QWidget* open(Kind kind) { return d->open(makeWindow(kind)); }
    // Clicks row 0, column 1 of the window's list. It suits only kinds for which listOf gives a
    // name.
    void loadFirstRow(Kind kind) { d->clickRow(QLatin1String(listOf(kind)), 0, 1); }

private Q_SLOTS:
    void init()
    {
        // A new driver before every run of every test function, including each data row.
        d = std::make_unique<WindowDriver<>>();
        QVERIFY(d->isValid());
    }

    void cleanup()
    {
        // The window is deleted before the driver, and posted deferred deletions are then run, so
        // no object scheduled with deleteLater outlives the test.
        delete d->window();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The hook in busyPointerBelongsToTheWindow captures that test's locals by reference;
        // clearing it keeps a later box from calling into a finished stack frame.
        corvane::setBoxHook({});
        d.reset();
    }

    // Records written by an older version, by hand or by an import may hold more than the boxes
    // let the user type; loading such a record and storing it again without a change must not
    // cut or reformat anything.
    void unchangedRecordIsStoredAsLoaded_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<Store>("store");
        QTest::addColumn<QString>("stored"); // the start of the window's stored box

        // 400 characters of notes, shared by the long-text rows below.
        const QString notes = longText(QStringLiteral("Checked every second day, moved once after the thaw."), 400);
        // The largest qint16 quantity must come back unchanged after the round trip through the
        // window.
        QTest::newRow("trap, long texts, largest quantity") << Kind::Trap << Store([notes](Trap& trap) {
            return trap.AddTrap({QStringLiteral("BN-1"), longText(QStringLiteral("Coil Spring Custom"), 50),
                                 longText(QStringLiteral("Blake and Lamb"), 45), QStringLiteral("1.5 offset"),
                                 longText(QStringLiteral("Dyed and waxed in logwood"), 70), notes, QString()},
                                day(2019, 11, 2), std::numeric_limits<qint16>::max());
        }) << "Trap Record Updated! ";
        // The smallest qint16, the other end of the quantity range.
        QTest::newRow("trap, lowest quantity") << Kind::Trap << Store([](Trap& trap) {
            return trap.AddTrap({QStringLiteral("BN-1"), QStringLiteral("Cage"), QStringLiteral("Havahart"),
                                 QStringLiteral("Large"), QString(), QString(), QString()},
                                day(2001, 2, 3), std::numeric_limits<qint16>::min());
        }) << "Trap Record Updated! ";
        // The CR LF line breaks and the blank line must come back exactly as stored after passing
        // through the notes box.
        QTest::newRow("trap, notes with CR LF line breaks") << Kind::Trap << Store([](Trap& trap) {
            return trap.AddTrap(
                {QStringLiteral("BN-1"), QStringLiteral("Snare"), QStringLiteral("Other"), QStringLiteral("Small"),
                 QString(), QStringLiteral("Set along the fence line.\r\nMoved twice.\r\n\r\nAll out."), QString()},
                day(2010, 6, 1), 12);
        }) << "Trap Record Updated! ";
        QTest::newRow("catch, long texts") << Kind::EditCatch << Store([notes](Trap& trap) {
            return trap.AddCatch({QStringLiteral("C-1"), QStringLiteral("Bodygrip"), QStringLiteral("BMI"),
                                  QStringLiteral("330 - Reg"), longText(QStringLiteral("Beaver dam on Mill Creek"), 70),
                                  longText(QStringLiteral("Channel set under the ice"), 60),
                                  longText(QStringLiteral("Castor and poplar"), 80), QStringLiteral("Beaver"), notes,
                                  QString()},
                                 {day(2020, 1, 5), day(2020, 1, 20)});
        }) << "Catch Record Updated! ";
        QTest::newRow("fur sale, exponent quantity and price") << Kind::Pelts << Store([notes](Trap& trap) {
            // 1e3 and 1e7 pass the number test when typed.
            return trap.AddPelt({QStringLiteral("P-1"), QStringLiteral("Muskrat"), QStringLiteral("One"),
                                 longText(QStringLiteral("North Country Fur Auction House"), 70), notes},
                                day(2018, 2, 14), 1000, 1e7f);
        }) << "Pelt Record Updated! ";
        // The price box shows two decimals, but storing without a change must keep 12.345f, not a
        // value rounded to cents.
        QTest::newRow("fur sale, more than two decimals") << Kind::Pelts << Store([](Trap& trap) {
            return trap.AddPelt({QStringLiteral("P-1"), QStringLiteral("Mink"), QStringLiteral("Two"),
                                 QStringLiteral("Local buyer"), QString()},
                                day(2018, 2, 14), -100, 12.345f);
        }) << "Pelt Record Updated! ";
        // 19.99f has no exact binary value; the stored float must not drift to a nearby one.
        QTest::newRow("fur sale, single-precision cents") << Kind::Pelts << Store([](Trap& trap) {
            return trap.AddPelt({QStringLiteral("P-1"), QStringLiteral("Red Fox"), QStringLiteral("One"),
                                 QStringLiteral("Local buyer"), QString()},
                                day(2018, 2, 14), 250, 19.99f);
        }) << "Pelt Record Updated! ";
        // The largest float must survive being shown and stored again without overflow or
        // rounding.
        QTest::newRow("fur sale, largest price") << Kind::Pelts << Store([](Trap& trap) {
            return trap.AddPelt({QStringLiteral("P-1"), QStringLiteral("Wolf"), QStringLiteral("One"),
                                 QStringLiteral("Local buyer"), QString()},
                                day(2018, 2, 14), 1, std::numeric_limits<float>::max());
        }) << "Pelt Record Updated! ";
        // Each text is longer than its box takes; the row checks that loading it neither cuts nor
        // reformats it.
        QTest::newRow("address, every box too long") << Kind::Address << Store([](Trap& trap) {
            const QString first = longText(QStringLiteral("Marie-Josephine"), 30);
            const QString last = longText(QStringLiteral("Vanderhoeven-Lachance"), 40);
            return trap.AddAddress({first, last, longText(QStringLiteral("Rural Route 4, Box 1187"), 50),
                                    longText(QStringLiteral("Saint-Jean-sur-Richelieu"), 45),
                                    QStringLiteral("Saskatchewan"), QStringLiteral("S4P 3Y2 Canada"),
                                    longText(QStringLiteral("+1 306 555 0100 ext 12"), 25),
                                    longText(QStringLiteral("+1 306 555 0199 ext 3456"), 25),
                                    longText(QStringLiteral("+1 306 555 0142 cell"), 25),
                                    longText(QStringLiteral("marie.josephine.vanderhoeven@example.org"), 60),
                                    first + QLatin1Char(' ') + last, QStringLiteral("A-1")});
        }) << "Address Record Updated! ";
        // The profile row has no list; its window is saved, not updated.
        QTest::newRow("profile, every box too long") << Kind::Owner << Store([](Trap& trap) {
            const QString last = longText(QStringLiteral("Vanderhoeven-Lachance"), 50);
            const QString first = longText(QStringLiteral("Marie-Josephine"), 40);
            return trap.AddOwner({last, first, longText(QStringLiteral("Rural Route 4, Box 1187"), 60),
                                  longText(QStringLiteral("Saint-Jean-sur-Richelieu"), 50), QStringLiteral("Ontario"),
                                  QStringLiteral("K1A 0B1 Canada"),
                                  longText(QStringLiteral("marie.josephine.vanderhoeven@example.org"), 70),
                                  first + QLatin1Char(' ') + last, last + QStringLiteral(" - 371")});
        }) << "Profile Information Saved! ";
    }

    void unchangedRecordIsStoredAsLoaded()
    {
        QFETCH(Kind, kind);
        QFETCH(Store, store);
        QFETCH(QString, stored);
        {
            // The Trap that stores the row goes out of scope before the window opens, so the
            // window reads the database with no other Trap alive.
            Trap trap;
            QVERIFY(store(trap));
        }
        // The update stamps its own time of change; everything else must stay as it was.
        const auto withoutModDate = [](QList<QVariantMap> rows) {
            for (QVariantMap& row : rows)
                row.remove(QStringLiteral("ModDate"));
            return rows;
        };
        const QList<QVariantMap> before = withoutModDate(rowsOf(readAll(kind)));
        // Exactly one row, so before[0] is the stored record and after[0] can only be it.
        QCOMPARE(before.size(), 1);

        open(kind);
        // Windows with no list skip row loading.
        if (listOf(kind))
            loadFirstRow(kind);
        // The profile window saves with cmdSave; every other window here updates with cmdUpdate.
        d->control<QPushButton>(kind == Kind::Owner ? QStringLiteral("cmdSave") : QStringLiteral("cmdUpdate"))->click();

        // The message is compared only as a prefix; on failure the whole text is shown.
        QVERIFY2(d->boxes().lastText().startsWith(stored), qPrintable(d->boxes().lastText()));
        const QList<QVariantMap> after = withoutModDate(rowsOf(readAll(kind)));
        QCOMPARE(after.size(), 1);
        // Each field of the first snapshot must match the second. A field gone from the second
        // reads as an invalid QVariant and fails; extra fields in the second are not checked.
        for (auto it = before[0].cbegin(); it != before[0].cend(); ++it)
            QVERIFY2(after[0].value(it.key()) == it.value(),
                     qPrintable(it.key() + QStringLiteral(": ") + it.value().toString() + QStringLiteral(" became ") +
                                after[0].value(it.key()).toString()));
    }

    // The maximum length still limits what the user enters, also in a box that holds a longer
    // loaded text: such a text can be shortened but not lengthened.
    void typingStopsAtTheLimit()
    {
        QWidget window;
        // A box that takes at most five characters.
        auto* box = new TextBox(5, &window);
        window.show();
        QApplication::setActiveWindow(&window);
        box->setFocus();

        // Seven keys typed, five kept.
        QTest::keyClicks(box, QStringLiteral("abcdefg"));
        QCOMPARE(box->text(), QStringLiteral("abcde"));

        // setWholeText puts in ten characters, past the limit, and keeps them all.
        box->setWholeText(QStringLiteral("0123456789"));
        QCOMPARE(box->text(), QStringLiteral("0123456789"));
        box->setCursorPosition(3);
        // Typing into a text already over the limit is refused, even in the middle.
        QTest::keyClick(box, Qt::Key_X);
        QCOMPARE(box->text(), QStringLiteral("0123456789"));
        // Two Backspaces from position 3 remove "2" and then "1": "0123456789" becomes "03456789"
        // with the cursor at 1.
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(box->text(), QStringLiteral("03456789"));
        QCOMPARE(box->cursorPosition(), 1); // editing goes on where it was
        // At eight characters the text is still over five, so typing is still refused.
        QTest::keyClicks(box, QStringLiteral("xy"));
        QCOMPARE(box->text(), QStringLiteral("03456789"));

        box->clear();
        QGuiApplication::clipboard()->setText(QStringLiteral("pasted text"));
        // A paste is cut to the room left: into an empty box of five, "pasted text" becomes
        // "paste".
        box->paste();
        QCOMPARE(box->text(), QStringLiteral("paste"));
        box->selectAll();
        // Pasting over the whole selection frees all five places; the same five characters come
        // back, so the text stays the same.
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box->text(), QStringLiteral("paste"));
        // The limit is still five after a longer text was set and edited.
        QCOMPARE(box->maxLength(), 5);
    }

    // Enter chains end on Save or Update without saving; Enter there then presses the button,
    // once. The chains and the notes boxes keep their own Enter.
    void enterPressesFocusedButton_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("chainFrom"); // empty: the window has no Enter chain
        QTest::addColumn<QString>("chainTo");
        QTest::addColumn<QString>("notes"); // empty: the window has no notes box
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("box");

        // Each row gives the window, the Enter chain's start and expected end, the notes box, the
        // button and the message its empty form gives.
        QTest::newRow("trap, add frame") << Kind::Trap << "cboAdd[0]"
                                         << "cboAdd[1]"
                                         << "rtAdd"
                                         << "cmdSave"
                                         << "Select a Trap Type! ";
        QTest::newRow("trap, update frame") << Kind::Trap << "txtEdit[1]"
                                            << "rtEdit"
                                            << "rtEdit"
                                            << "cmdUpdate"
                                            << "Select a record to update. ";
        QTest::newRow("add catch") << Kind::Catch << "txtBox[2]"
                                   << "cboBox[3]"
                                   << "rtBox"
                                   << "cmdSave"
                                   << "Select Trap Type! ";
        QTest::newRow("update catch") << Kind::EditCatch << "cboBox[0]"
                                      << "cboBox[1]"
                                      << "rtBox"
                                      << "cmdUpdate"
                                      << "Select a record to upadte! ";
        // The fur sales window has no Enter chain; only its notes box and the button are checked.
        QTest::newRow("fur sales") << Kind::Pelts << ""
                                   << ""
                                   << "rtAdd"
                                   << "cmdSave"
                                   << "Select the Animal! ";
        // The address list has no notes box, and its chain ends on the Save button itself.
        QTest::newRow("address list") << Kind::Address << "txtBox[9]"
                                      << "cmdSave"
                                      << ""
                                      << "cmdSave"
                                      << "Enter First Name! ";
        QTest::newRow("address list, update frame") << Kind::Address << "txtEdit[9]"
                                                    << "cmdUpdate"
                                                    << ""
                                                    << "cmdUpdate"
                                                    << "Select a record to update! ";
    }

    void enterPressesFocusedButton()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, chainFrom);
        QFETCH(QString, chainTo);
        QFETCH(QString, notes);
        QFETCH(QString, button);
        QFETCH(QString, box);
        open(kind);

        // Return moves focus along the chain and opens no box, so nothing is saved on the way.
        if (!chainFrom.isEmpty()) {
            QWidget* from = d->control<QWidget>(chainFrom);
            from->setFocus();
            QTest::keyClick(from, Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), d->control<QWidget>(chainTo));
            QCOMPARE(d->boxes().count(), 0);
        }
        // The cursor is moved to the end, so Return must add a line break there instead of
        // pressing a button.
        if (!notes.isEmpty()) {
            auto* rt = d->control<QTextEdit>(notes);
            rt->setPlainText(QStringLiteral("first line"));
            rt->setFocus();
            rt->moveCursor(QTextCursor::End);
            QTest::keyClick(rt, Qt::Key_Return);
            QCOMPARE(rt->toPlainText(), QStringLiteral("first line\n"));
            QCOMPARE(d->boxes().count(), 0);
        }

        auto* push = d->control<QPushButton>(button);
        push->setFocus();
        // Key_Enter on the focused button opens exactly one box; on an empty form that box is the
        // window's first check failing, whose text is compared exactly.
        QTest::keyClick(push, Qt::Key_Enter);
        QCOMPARE(d->boxes().count(), 1);
        QCOMPARE(d->boxes().lastText(), box);
    }

    // While a window waits on the component, the busy pointer is that window's: the component's
    // boxes that come up meanwhile show the normal pointer, and the window's comes back after.
    void busyPointerBelongsToTheWindow_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<Store>("store");
        // true when the window shows the wait pointer while the component's box is up.
        QTest::addColumn<bool>("busy"); // the window's pointer while the component's box is up

        QTest::newRow("trap delete") << Kind::Trap << Store([](Trap& trap) {
            return trap.AddTrap({QStringLiteral("BN-1"), QStringLiteral("Cage"), QStringLiteral("Havahart"),
                                 QStringLiteral("Large"), QString(), QString(), QString()},
                                day(2001, 2, 3), 2);
        }) << true;
        QTest::newRow("catch delete") << Kind::EditCatch << Store([](Trap& trap) {
            return trap.AddCatch({QStringLiteral("C-1"), QStringLiteral("Cage"), QStringLiteral("Havahart"),
                                  QStringLiteral("Large"), QString(), QString(), QString(), QStringLiteral("Otter"),
                                  QString(), QString()},
                                 {day(2020, 1, 5), day(2020, 1, 20)});
        }) << true;
        // The address list shows no busy pointer while the component works.
        QTest::newRow("address delete") << Kind::Address << Store([](Trap& trap) {
            return trap.AddAddress({QStringLiteral("Ann"), QStringLiteral("Lee"), QString(), QStringLiteral("Elk"),
                                    QStringLiteral("MN"), QString(), QString(), QString(), QString(), QString(),
                                    QStringLiteral("Ann Lee"), QStringLiteral("A-1")});
        }) << false;
        // The database goes before the save, so the component reports the failure in its own box.
        QTest::newRow("failed profile save") << Kind::Owner << Store([](Trap& trap) {
            return trap.AddOwner({QStringLiteral("Smith"), QStringLiteral("John"), QStringLiteral("12 Pine Road"),
                                  QStringLiteral("Elk Falls"), QStringLiteral("MN"), QStringLiteral("55901"), QString(),
                                  QStringLiteral("John Smith"), QStringLiteral("Smith - 371")});
        }) << true;
    }

    void busyPointerBelongsToTheWindow()
    {
        QFETCH(Kind, kind);
        QFETCH(Store, store);
        QFETCH(bool, busy);
        {
            Trap trap;
            QVERIFY(store(trap));
        }
        open(kind);
        // The first line edit in the window shows whether the busy pointer reaches child widgets,
        // whose normal shape is the I-beam.
        QLineEdit* textBox = d->window()->findChild<QLineEdit*>();
        QVERIFY(textBox);

        // What the pointers looked like at the moment each box came up.
        struct Seen
        {
            QString title;
            bool applicationWide;
            Qt::CursorShape window;
            Qt::CursorShape textBox;
        };
        QList<Seen> seen;
        // A QPointer, so the check at the end can tell whether the window still exists.
        QPointer<QWidget> window = d->window();
        // Every box is recorded and answered with its default button instead of waiting for the
        // user.
        corvane::setBoxHook([&](const corvane::BoxRequest& request) {
            seen.append({request.title, QGuiApplication::overrideCursor() != nullptr, window->cursor().shape(),
                         textBox->cursor().shape()});
            return request.defaultButton; // declines the delete
        });

        if (kind == Kind::Owner) {
            // With the database file removed, the save fails inside the component, which then
            // shows its own box.
            QVERIFY(QFile::remove(d->folder().databaseFile()));
            d->control<QPushButton>(QStringLiteral("cmdSave"))->click();
        } else {
            // Delete works on a loaded record, so the first list row is loaded first.
            loadFirstRow(kind);
            d->control<QPushButton>(QStringLiteral("cmdDelete"))->click();
        }

        // The component's box, then the window's own "NOT" box.
        QCOMPARE(seen.size(), 2);
        // The component's box has a different title for the profile save than for deletes.
        QCOMPARE(seen[0].title, kind == Kind::Owner ? QStringLiteral("Corvane") : QStringLiteral("** WARNING **"));
        // The busy pointer is set on the window, never as an application-wide override.
        QVERIFY(!seen[0].applicationWide);
        // When busy, the window and its text box both show the wait pointer; the address list
        // keeps the arrow and the I-beam.
        QCOMPARE(seen[0].window, busy ? Qt::WaitCursor : Qt::ArrowCursor);
        QCOMPARE(seen[0].textBox, busy ? Qt::WaitCursor : Qt::IBeamCursor);
        QVERIFY(!seen[1].applicationWide);
        // By the window's own box the busy pointer is gone.
        QCOMPARE(seen[1].window, Qt::ArrowCursor);
        QVERIFY(window);
        // After both boxes the window and its text box are back to their normal shapes.
        QCOMPARE(window->cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(textBox->cursor().shape(), Qt::IBeamCursor);
    }

    // Guards nest; the application-wide busy pointer of start-up, when no window exists yet,
    // gives way to a box the user has to answer.
    void busyPointerNestsAndSparesBoxes()
    {
        QWidget window;
        {
            // Two guards on the same window; the inner one ending must not clear the pointer the
            // outer one still holds.
            BusyPointer outer(&window);
            {
                BusyPointer inner(&window);
            }
            QCOMPARE(window.cursor().shape(), Qt::WaitCursor);
        }
        // Only when the outer guard ends does the window get the arrow again.
        QCOMPARE(window.cursor().shape(), Qt::ArrowCursor);

        // Sets the application-wide busy pointer of start-up, used while no window exists.
        BusyPointer::showForApplication();
        {
            QMessageBox box(QMessageBox::Critical, QStringLiteral("Corvane"), QStringLiteral("ERROR"));
            // While a message box is shown the override is the arrow, so the user can answer it;
            // hiding the box gives the wait pointer back.
            box.show();
            QVERIFY(QGuiApplication::overrideCursor());
            QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::ArrowCursor);
            box.hide();
            QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
        // No override is left afterwards, not even the arrow shown for the box.
        modGlobal::NormalPointer();
        QVERIFY(!QGuiApplication::overrideCursor());
    }
};

// Windows are built, so a full QApplication is needed, not the GUI-less main.
QTEST_MAIN(TestRecordWindows)
#include "tst_recordwindows.moc"
