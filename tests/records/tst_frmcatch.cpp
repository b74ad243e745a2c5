/*
 * Drives frmCatch through a WindowDriver and checks its opening state, the order of its save
 * checks and what a save stores as read back through CatchRows::all. The window has four combo
 * boxes for trap type, brand, size and animal, text boxes for location, set type and bait, date
 * edits for the set and pulled dates, and the notes box rtBox. A failed check shows one critical
 * box and moves focus to the failing control. A saved record is followed by an add-another
 * question: Yes clears the inputs except the notes, and No closes the window.
 */
#include "BrackwenVersion.h"
#include "CatchRows.h"
#include "frmCatch.h"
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

class TestFrmCatch : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<WindowDriver<frmCatch>> d;

    // Controls are found by base name and index, as in cboBox[i].
    QComboBox* combo(int i) { return d->control<QComboBox>("cboBox", i); }
    QLineEdit* text(int i) { return d->control<QLineEdit>("txtBox", i); }
    QDateEdit* date(int i) { return d->control<QDateEdit>("datBox", i); }
    // Sets the edit text of the first combos.size() combo boxes; an empty list changes none.
    void fill(const QStringList& combos)
    {
        for (int i = 0; i < combos.size(); ++i)
            combo(i)->setEditText(combos.at(i));
    }

private Q_SLOTS:
    void init()
    {
        d = std::make_unique<WindowDriver<frmCatch>>();
        QVERIFY(d->isValid());
    }
    void cleanup() { d.reset(); }

    void opensEmptyWithTodaysDates()
    {
        d->open();
        QCOMPARE(d->window()->windowTitle(), QStringLiteral("Brackwen - " BRACKWEN_VERSION));
        QCOMPARE(d->control<QLabel>("lblTitle")->text(), QStringLiteral("Catch Records"));
        for (int i = 0; i < 4; ++i)
            QCOMPARE(combo(i)->currentText(), QString());
        // The animal combo box opens with 31 entries.
        QCOMPARE(combo(3)->count(), 31);
        QCOMPARE(date(0)->date(), QDate::currentDate());
        QCOMPARE(date(1)->date(), QDate::currentDate());
        // The third text box, stored as Bait, takes at most 35 characters.
        QCOMPARE(text(2)->maxLength(), 35);
        QCOMPARE(d->control<QTextEdit>("rtBox")->toolTip(), QStringLiteral(" 250 characters max! "));
        // The captions are in the sans-serif face, the inputs in the window's font.
        QLabel* caption = nullptr;
        // The animal caption is found through its buddy link to the animal combo box.
        for (QLabel* label : d->window()->findChildren<QLabel*>()) {
            if (label->buddy() == combo(3))
                caption = label;
        }
        QVERIFY(caption);
        QCOMPARE(caption->text(), QStringLiteral(" Catch (Animal)"));
        QCOMPARE(caption->font().family(), QStringLiteral("Liberation Sans"));
        QCOMPARE(text(0)->font().family(), QStringLiteral("DejaVu Sans"));
        // This window has no lblID label.
        QVERIFY(d->window()->findChildren<QLabel*>(QStringLiteral("lblID")).isEmpty());
        QCOMPARE(d->boxes().count(), 0);
    }

    void saveChecks_data()
    {
        QTest::addColumn<QStringList>("combos"); // type, brand, size, animal
        QTest::addColumn<int>("setAhead");       // days after today
        QTest::addColumn<int>("pulledAhead");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");

        const QString sel = QStringLiteral("Select");
        // With nothing filled in, the first check, on trap type, fails.
        QTest::newRow("saved at once") << QStringList{} << 0 << 0 << "Select Trap Type! "
                                       << "cboBox[0]";
        // The text Select counts as no choice, like an empty text.
        QTest::newRow("type Select") << QStringList{sel, "Victor", "1.5", "Mink"} << 0 << 0 << "Select Trap Type! "
                                     << "cboBox[0]";
        QTest::newRow("brand Select") << QStringList{"Cage", sel, "1.5", "Mink"} << 0 << 0 << "Select Trap Brand! "
                                      << "cboBox[1]";
        QTest::newRow("size empty") << QStringList{"Cage", "Duke", "", "Mink"} << 0 << 0 << "Select Trap Size! "
                                    << "cboBox[2]";
        // A future set date is reported while the animal is still empty, so the set-date check
        // runs before the animal check.
        QTest::newRow("date set before animal")
            << QStringList{"Cage", "Duke", "1.5", ""} << 1 << 0 << "The Date Set is later than the current date! "
            << "datBox[0]";
        QTest::newRow("animal empty") << QStringList{"Cage", "Duke", "1.5", ""} << 0 << 0 << "Select Animal caught! "
                                      << "cboBox[3]";
        QTest::newRow("date pulled tomorrow") << QStringList{"Cage", "Duke", "1.5", "Mink"} << 0 << 1
                                              << "The Date Pulled is later than the current date! "
                                              << "datBox[1]";
    }

    void saveChecks()
    {
        QFETCH(QStringList, combos);
        QFETCH(int, setAhead);
        QFETCH(int, pulledAhead);
        QFETCH(QString, message);
        QFETCH(QString, focus);

        d->open();
        fill(combos);
        // The location must survive the failed save.
        text(0)->setText(QStringLiteral("Creek bend"));
        date(0)->setDate(QDate::currentDate().addDays(setAhead));
        date(1)->setDate(QDate::currentDate().addDays(pulledAhead));
        d->click("cmdSave");

        QCOMPARE(d->boxes().count(), 1);
        QCOMPARE(d->boxes().last().text, message);
        QCOMPARE(d->boxes().last().icon, BoxIcon::Critical);
        QCOMPARE(d->boxes().last().title, QStringLiteral("Brackwen"));
        QCOMPARE(d->focusName(), focus);
        // A failed check stores nothing.
        QVERIFY(CatchRows::all().isEmpty());
        QCOMPARE(text(0)->text(), QStringLiteral("Creek bend"));
    }

    // A pulled date before the set date and an animal that is not in the list are both kept as
    // entered; after the save the window is ready for the next catch but keeps the notes.
    void saveStoresTheCatchAndKeepsTheNotes()
    {
        d->open();
        fill({QStringLiteral("Bodygrip"), QStringLiteral("Belisle"), QStringLiteral("------"),
              QStringLiteral("Wild Boar")});
        // Leading and trailing blanks are expected to be trimmed from the location.
        text(0)->setText(QStringLiteral("  North dam "));
        text(1)->setText(QStringLiteral("Pocket set"));
        text(2)->clear();
        date(0)->setDate(QDate(2024, 11, 20));
        date(1)->setDate(QDate(2024, 11, 3));
        // Trailing blanks of the notes are expected to be trimmed while the line break is kept.
        d->control<QTextEdit>("rtBox")->setPlainText(QStringLiteral("Checked at dawn\nsecond line  "));
        // Yes keeps the window open for the next catch.
        d->boxes().answerYes();
        d->click("cmdSave");

        const auto rows = CatchRows::all();
        QCOMPARE(rows.size(), 1);
        const QVariantMap& row = rows.first();
        // The first record gets the id C-1.
        QCOMPARE(row.value("CatchID").toString(), QStringLiteral("C-1"));
        QCOMPARE(row.value("TrapType").toString(), QStringLiteral("Bodygrip"));
        QCOMPARE(row.value("TrapBrand").toString(), QStringLiteral("Belisle"));
        QCOMPARE(row.value("TrapSize").toString(), QStringLiteral("------"));
        QCOMPARE(row.value("Location").toString(), QStringLiteral("North dam"));
        QCOMPARE(row.value("SetType").toString(), QStringLiteral("Pocket set"));
        QCOMPARE(row.value("Bait").toString(), QString());
        QCOMPARE(row.value("Animal").toString(), QStringLiteral("Wild Boar"));
        QCOMPARE(row.value("Notes").toString(), QStringLiteral("Checked at dawn\nsecond line"));
        QCOMPARE(CatchRows::dateOf(row, "DateSet"), QDate(2024, 11, 20));
        QCOMPARE(CatchRows::dateOf(row, "DatePulled"), QDate(2024, 11, 3));

        const auto& box = d->boxes().last();
        QCOMPARE(box.text, QStringLiteral("New Catch Record Saved! \n\nDo you want to add another Catch record? "));
        QCOMPARE(box.icon, BoxIcon::Question);
        QCOMPARE(box.buttons, BoxButtons::YesNo);
        QCOMPARE(box.defaultButton, BoxResult::No);
        QCOMPARE(box.title, QStringLiteral("Record Saved Successfully"));

        // After a Yes the window stays open with inputs cleared, the dates reset to today and
        // focus on the first combo box.
        QVERIFY(!d->closed());
        for (int i = 0; i < 4; ++i)
            QCOMPARE(combo(i)->currentText(), QString());
        QCOMPARE(text(0)->text(), QString());
        QCOMPARE(date(0)->date(), QDate::currentDate());
        QCOMPARE(date(1)->date(), QDate::currentDate());
        QCOMPARE(d->control<QTextEdit>("rtBox")->toPlainText(), QStringLiteral("Checked at dawn\nsecond line"));
        QCOMPARE(d->focusName(), QStringLiteral("cboBox[0]"));

        // The button's Clear leaves the notes too; the next catch gets the next number.
        fill({QStringLiteral("Cage"), QStringLiteral("Duke"), QStringLiteral("2"), QStringLiteral("Otter")});
        d->click("cmdClear");
        QCOMPARE(combo(0)->currentText(), QString());
        QCOMPARE(d->control<QTextEdit>("rtBox")->toPlainText(), QStringLiteral("Checked at dawn\nsecond line"));
        fill({QStringLiteral("Cage"), QStringLiteral("Duke"), QStringLiteral("2"), QStringLiteral("Otter")});
        // No closes the window once the second record is saved.
        d->boxes().answerNo();
        d->click("cmdSave");
        QCOMPARE(CatchRows::all().size(), 2);
        // The second record gets C-2 and the notes kept from the first.
        QCOMPARE(CatchRows::all().at(1).value("CatchID").toString(), QStringLiteral("C-2"));
        QCOMPARE(CatchRows::all().at(1).value("Notes").toString(), QStringLiteral("Checked at dawn\nsecond line"));
        QVERIFY(d->closed());
    }
};

QTEST_MAIN(TestFrmCatch)
#include "tst_frmcatch.moc"
