/*
 * Drives the catch-record edit window through a WindowDriver. Each test stores rows with
 * CatchRows, opens the window and works its controls by name and index. It then checks the list,
 * the message boxes the driver records, the rows read back from CatchRows, and whether the window
 * closed. Answers to message boxes are queued on the driver before the click that raises them, so
 * a test decides up front whether the window stays open. A new driver is built before each test
 * and dropped after it, and the checks expect each test to start with no stored catch rows.
 */
#include "CatchRows.h"
#include "frmEditCatch.h"
#include "WindowDriver.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>

using corvane::BoxButtons;
using corvane::BoxIcon;
using corvane::BoxResult;

namespace {

// C-1 has no date pulled; C-2 was set in the last century.
void storeTwo()
{
    // The values are, in order: ID, trap type, brand, size, set location, set type, bait, animal,
    // notes, date set and date pulled, as clickLoadsTheRow confirms for C-2. The empty QDate is
    // C-1's missing date pulled.
    QVERIFY(CatchRows::store({QStringLiteral("C-1"), QStringLiteral("Coil Spring"), QStringLiteral("Duke"),
                              QStringLiteral("1.5"), QStringLiteral("Willow creek"), QStringLiteral("Dirt hole"),
                              QStringLiteral("Fox urine"), QStringLiteral("Red Fox"), QStringLiteral("Still set"),
                              QDate(2024, 11, 2), QDate()}));
    // C-2 leaves bait and notes empty and has both dates, and the two dates fall either side of a
    // year change.
    QVERIFY(CatchRows::store({QStringLiteral("C-2"), QStringLiteral("Bodygrip"), QStringLiteral("Belisle"),
                              QStringLiteral("330 - Mag"), QStringLiteral("Beaver dam"), QStringLiteral("Slide"),
                              QString(), QStringLiteral("Beaver"), QString(), QDate(1999, 12, 30), QDate(2000, 1, 4)}));
}

} // namespace

class TestFrmEditCatch : public QObject
{
    Q_OBJECT

private:
    // Recreated in init and released in cleanup, so each test function works on its own window.
    std::unique_ptr<WindowDriver<frmEditCatch>> d;

    // Controls that share a base name are told apart by index. cboBox 0 to 3 hold trap type,
    // brand, size and animal, as clickLoadsTheRow shows.
    QComboBox* combo(int i) { return d->control<QComboBox>("cboBox", i); }
    // txtBox 0 to 2 hold set location, set type and bait.
    QLineEdit* text(int i) { return d->control<QLineEdit>("txtBox", i); }
    // datBox 0 is the date set and datBox 1 the date pulled.
    QDateEdit* date(int i) { return d->control<QDateEdit>("datBox", i); }
    RecordList* list() { return d->control<RecordList>("lvCatch"); }
    // The ID label stays hidden, but its text names the loaded row and is empty when nothing is
    // loaded.
    QString loadedID() { return d->control<QLabel>("lblID")->text(); }

private Q_SLOTS:
    void init()
    {
        d = std::make_unique<WindowDriver<frmEditCatch>>();
        QVERIFY(d->isValid());
    }
    void cleanup() { d.reset(); }

    void listsEveryCatch()
    {
        storeTwo();
        d->open();
        QCOMPARE(d->control<QLabel>("lblTitle")->text(), QStringLiteral("Update Catch Records"));
        // Eleven captions in display order. The cell checks below rely on Animal at column 1, Date
        // Set at 7, Bait at 8 and Date Pulled at 9.
        const QStringList captions{"Control",  "Animal",   "Trap Type",    "Trap Brand",  "Trap Size", "Set Location",
                                   "Set Type", "Date Set", "Bait / Scent", "Date Pulled", "Notes"};
        auto* records = list()->records();
        QCOMPARE(records->columnCount(), captions.size());
        for (int c = 0; c < captions.size(); ++c)
            QCOMPARE(records->headerData(c, Qt::Horizontal).toString(), captions.at(c));
        // Before any sort, rows appear in stored order.
        QCOMPARE(d->keys("lvCatch"), (QStringList{QStringLiteral("C-1"), QStringLiteral("C-2")}));
        QCOMPARE(records->text(0, 1), QStringLiteral("Red Fox"));
        QCOMPARE(records->text(0, 8), QStringLiteral("Fox urine"));
        // C-1 has no date pulled, so its cell is empty rather than showing a default date.
        QCOMPARE(records->text(0, 9), QString());
        // List dates use the system locale's short form, so the expected text is built the same
        // way instead of being a fixed string.
        QCOMPARE(records->text(1, 7), QLocale::system().toString(QDate(1999, 12, 30), QLocale::ShortFormat));
        QVERIFY(d->control<QLabel>("lblID")->isHidden());
        QCOMPARE(combo(0)->currentText(), QString());
        // Before any row is loaded, the date pulled picker shows today.
        QCOMPARE(date(1)->date(), QDate::currentDate());
    }

    void keysInTheList_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("loads");
        // Only Return and keypad Enter load the selected row. Letters, digits and space leave the
        // edit frame empty.
        QTest::newRow("letter") << int(Qt::Key_B) << "b" << false;
        QTest::newRow("digit") << int(Qt::Key_1) << "1" << false;
        QTest::newRow("space") << int(Qt::Key_Space) << " " << false;
        QTest::newRow("return") << int(Qt::Key_Return) << "\r" << true;
        QTest::newRow("keypad enter") << int(Qt::Key_Enter) << "\r" << true;
    }

    void keysInTheList()
    {
        QFETCH(int, key);
        QFETCH(QString, typed);
        QFETCH(bool, loads);
        storeTwo();
        d->open();
        list()->setFocus();
        // Selecting row 1 alone does not load it; the letter rows show the ID is still empty after
        // their key.
        list()->selectRow(1);
        // The event carries both key and typed text, as real keyboard input would. Return and
        // Enter carry a carriage return.
        QTest::sendKeyEvent(QTest::KeyAction::Click, list(), Qt::Key(key), typed, Qt::NoModifier);

        QCOMPARE(loadedID(), loads ? QStringLiteral("C-2") : QString());
        QCOMPARE(combo(0)->currentText(), loads ? QStringLiteral("Bodygrip") : QString());
    }

    // Every column goes to its control; the dates come from the stored values (the short form
    // shows a two-digit year), and an empty date pulled leaves that picker as it was.
    void clickLoadsTheRow()
    {
        storeTwo();
        d->open();
        d->clickRow("lvCatch", 1, 1);
        QCOMPARE(loadedID(), QStringLiteral("C-2"));
        // Loading sets the ID text without showing the label.
        QVERIFY(d->control<QLabel>("lblID")->isHidden());
        QCOMPARE(combo(0)->currentText(), QStringLiteral("Bodygrip"));
        QCOMPARE(combo(1)->currentText(), QStringLiteral("Belisle"));
        QCOMPARE(combo(2)->currentText(), QStringLiteral("330 - Mag"));
        QCOMPARE(combo(3)->currentText(), QStringLiteral("Beaver"));
        QCOMPARE(text(0)->text(), QStringLiteral("Beaver dam"));
        QCOMPARE(text(1)->text(), QStringLiteral("Slide"));
        // C-2 has no bait, so loading empties the bait box.
        QCOMPARE(text(2)->text(), QString());
        QCOMPARE(date(0)->date(), QDate(1999, 12, 30));
        QCOMPARE(date(1)->date(), QDate(2000, 1, 4));

        d->clickRow("lvCatch", 0, 1);
        QCOMPARE(loadedID(), QStringLiteral("C-1"));
        QCOMPARE(date(0)->date(), QDate(2024, 11, 2));
        QCOMPARE(date(1)->date(), QDate(2000, 1, 4));
        QCOMPARE(d->control<QTextEdit>("rtBox")->toPlainText(), QStringLiteral("Still set"));
        // Loading rows raises no message box.
        QCOMPARE(d->boxes().count(), 0);
    }

    void updateWritesTheLoadedRow_data()
    {
        // Yes keeps the window open for another update; No closes it.
        QTest::addColumn<bool>("another");
        QTest::newRow("yes, another") << true;
        QTest::newRow("no") << false;
    }

    void updateWritesTheLoadedRow()
    {
        QFETCH(bool, another);
        storeTwo();
        d->open();
        list()->sortByHeader(0); // C-2 first
        // After the sort, C-2 is at list index 0. Below, it is still read from index 1, because
        // CatchRows::all returns stored order.
        d->clickRow("lvCatch", 0, 1);
        QCOMPARE(loadedID(), QStringLiteral("C-2"));
        combo(3)->setEditText(QStringLiteral("Otter"));
        // No placeholder rule in this window: "Select" is a trap type like any other text.
        combo(0)->setEditText(QStringLiteral("Select"));
        // The surrounding spaces are trimmed on save, as the stored bait shows.
        text(2)->setText(QStringLiteral("  Castor mound "));
        // This date pulled falls before the date set, yet the update goes through. The window
        // enforces no order between the two dates.
        date(1)->setDate(QDate(1999, 12, 1));
        // Queued before the click; it answers the ask-another question that follows a successful
        // update.
        d->boxes().answer(another ? BoxResult::Yes : BoxResult::No);
        d->click("cmdUpdate");

        const auto& box = d->boxes().last();
        QCOMPARE(box.text, QStringLiteral("Catch Record Updated! \n\nDo you want to update another Catch record? "));
        QCOMPARE(box.title, QStringLiteral("Record Saved Successfully"));
        QCOMPARE(box.icon, BoxIcon::Question);
        QCOMPARE(box.defaultButton, BoxResult::No);
        const auto rows = CatchRows::all();
        QCOMPARE(rows.size(), 2);
        const QVariantMap& row = rows.at(1);
        QCOMPARE(row.value("CatchID").toString(), QStringLiteral("C-2"));
        QCOMPARE(row.value("Animal").toString(), QStringLiteral("Otter"));
        QCOMPARE(row.value("TrapType").toString(), QStringLiteral("Select"));
        // Fields that were not edited keep their stored values.
        QCOMPARE(row.value("TrapSize").toString(), QStringLiteral("330 - Mag"));
        QCOMPARE(row.value("Bait").toString(), QStringLiteral("Castor mound"));
        QCOMPARE(CatchRows::dateOf(row, "DateSet"), QDate(1999, 12, 30));
        QCOMPARE(CatchRows::dateOf(row, "DatePulled"), QDate(1999, 12, 1));
        // The other row is left untouched.
        QCOMPARE(rows.at(0).value("Animal").toString(), QStringLiteral("Red Fox"));

        QCOMPARE(d->closed(), !another);
        // Yes empties the edit frame, moves focus to the trap type combo and reloads the list in
        // stored order, which drops the earlier sort.
        if (another) {
            QCOMPARE(loadedID(), QString());
            QCOMPARE(combo(3)->currentText(), QString());
            QCOMPARE(d->control<QTextEdit>("rtBox")->toPlainText(), QString());
            QCOMPARE(d->focusName(), QStringLiteral("cboBox[0]"));
            QCOMPARE(d->keys("lvCatch"), (QStringList{QStringLiteral("C-1"), QStringLiteral("C-2")}));
        }
    }

    void updateRefusals_data()
    {
        QTest::addColumn<bool>("loadFirst");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("focus");
        // An empty focus column means focus is not checked. The nothing-loaded refusal is an
        // exclamation, while a cleared animal on a loaded row is critical and moves focus to the
        // animal combo.
        QTest::newRow("nothing loaded") << false << "Select a record to upadte! " << int(BoxIcon::Exclamation) << "";
        QTest::newRow("animal cleared") << true << "Select Animal caught! " << int(BoxIcon::Critical) << "cboBox[3]";
    }

    void updateRefusals()
    {
        QFETCH(bool, loadFirst);
        QFETCH(QString, message);
        QFETCH(int, icon);
        QFETCH(QString, focus);
        storeTwo();
        d->open();
        if (loadFirst)
            d->clickRow("lvCatch", 0, 1);
        // The animal is cleared in both rows. The nothing-loaded row therefore shows the
        // loaded-record check runs before the animal check.
        combo(3)->setEditText(QString());
        d->click("cmdUpdate");

        QCOMPARE(d->boxes().count(), 1);
        QCOMPARE(d->boxes().last().text, message);
        QCOMPARE(int(d->boxes().last().icon), icon);
        // Refusals carry the application's plain title rather than a success title.
        QCOMPARE(d->boxes().last().title, QStringLiteral("Brackwen"));
        if (!focus.isEmpty())
            QCOMPARE(d->focusName(), focus);
        // C-1's stored animal is unchanged, so nothing was written.
        QCOMPARE(CatchRows::all().at(0).value("Animal").toString(), QStringLiteral("Red Fox"));
        QVERIFY(!d->closed());
    }

    void deleteAnswers_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<bool>("another");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("rowsLeft");
        const QString deleted =
            QStringLiteral("Catch Record Deleted! \n\nDo you want to delete another Catch record? ");
        QTest::newRow("yes, another") << true << true << deleted << 1;
        QTest::newRow("yes, then no") << true << false << deleted << 1;
        // A declined confirmation keeps both rows and shows a NOT Deleted notice instead of the
        // ask-another question.
        QTest::newRow("declined") << false << false << "Catch Record was NOT Deleted! " << 2;
    }

    void deleteAnswers()
    {
        QFETCH(bool, confirm);
        QFETCH(bool, another);
        QFETCH(QString, message);
        QFETCH(int, rowsLeft);
        storeTwo();
        d->open();
        d->clickRow("lvCatch", 0, 1);
        // The first queued answer goes to the delete confirmation. The second, queued only when
        // confirming, goes to the ask-another question.
        d->boxes().answer(confirm ? BoxResult::Yes : BoxResult::No); // the component's confirmation
        if (confirm)
            d->boxes().answer(another ? BoxResult::Yes : BoxResult::No);
        d->click("cmdDelete");

        // Exactly two boxes appear either way: the confirmation, then either the result question
        // or the notice.
        QCOMPARE(d->boxes().count(), 2);
        QVERIFY(d->boxes().boxes().first().text.startsWith(QStringLiteral("Delete this Catch Record?")));
        QCOMPARE(d->boxes().last().text, message);
        QCOMPARE(d->boxes().last().title,
                 confirm ? QStringLiteral("Record Removed Successfully") : QStringLiteral("Brackwen"));
        QCOMPARE(d->boxes().last().icon, confirm ? BoxIcon::Question : BoxIcon::Exclamation);
        const auto rows = CatchRows::all();
        QCOMPARE(rows.size(), rowsLeft);
        // Row 0 (C-1) was the one loaded, so C-2 stays last whether or not the delete went
        // through.
        QCOMPARE(rows.last().value("CatchID").toString(), QStringLiteral("C-2"));
        QCOMPARE(d->closed(), confirm && !another);
        // Whenever the window stays open, including after a declined delete, the edit frame is
        // emptied and the list reloaded.
        if (!d->closed()) {
            QCOMPARE(loadedID(), QString());
            QCOMPARE(combo(0)->currentText(), QString());
            QCOMPARE(text(0)->text(), QString());
            QCOMPARE(d->keys("lvCatch").size(), rowsLeft);
        }
    }
};

QTEST_MAIN(TestFrmEditCatch)
#include "tst_frmeditcatch.moc"
