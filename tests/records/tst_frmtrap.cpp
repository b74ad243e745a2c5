/*
 * Drives the trap inventory window through a WindowDriver, seeding and reading stored traps with a
 * separate Trap object so storage is checked apart from the window. The tests cover the window as
 * it opens, the add frame's validation order and quantity parsing, verbatim storage of unusual
 * text, and numbering of new records. They also cover the answers after save, update and delete,
 * refusals with nothing loaded, and failed writes against a damaged database file. The rest check
 * header sorting, the keys that load a row, exact date loading, and Enter moving focus through the
 * add frame. Message-box answers are queued on the driver before the click that raises them, and
 * each test gets a new driver.
 */
#include "BrackwenVersion.h"
#include "frmTrap.h"
#include "Trap.h"
#include "WindowDriver.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>

using corvane::BoxButtons;
using corvane::BoxIcon;
using corvane::BoxResult;

namespace {

// Field values for one seeded trap. The quantity is narrowed to 16 bits when stored.
struct StoredTrap
{
    QString id, type, brand, size, treatment;
    QDate date;
    int qty;
    QString notes;
};

void store(const StoredTrap& t)
{
    Trap trap;
    // The list gives ID, type, brand, size, treatment, notes and an empty seventh field. The date
    // is stored at midnight.
    QVERIFY(trap.AddTrap({t.id, t.type, t.brand, t.size, t.treatment, t.notes, QString()},
                         QDateTime(t.date, QTime(0, 0)), qint16(t.qty)));
}

// The stored traps in the order the component delivers them.
QList<QVariantMap> storedTraps()
{
    Trap trap;
    return rowsOf(trap.LoadTraps());
}

} // namespace

class TestFrmTrap : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<WindowDriver<frmTrap>> d;

    // Fills the add frame's type, brand and size combos and its quantity box. The modification box
    // and notes are left as they are.
    void fillAdd(const QString& type, const QString& brand, const QString& size, const QString& qty)
    {
        d->type("cboAdd[0]", type);
        d->type("cboAdd[1]", brand);
        d->type("cboAdd[2]", size);
        d->type("txtAdd[1]", qty);
    }

private Q_SLOTS:
    void init()
    {
        d = std::make_unique<WindowDriver<frmTrap>>();
        QVERIFY(d->isValid());
    }
    void cleanup() { d.reset(); }

    void opensWithPlaceholdersAndTodaysDate()
    {
        d->open();
        // The title carries the build's version macro.
        QCOMPARE(d->window()->windowTitle(), QStringLiteral("Brackwen - " BRACKWEN_VERSION));
        // The add combos open on the Select placeholder, while the edit frame starts empty.
        QCOMPARE(d->control<QComboBox>("cboAdd[0]")->currentText(), QStringLiteral("Select"));
        QCOMPARE(d->control<QComboBox>("cboEdit[0]")->currentText(), QString());
        QCOMPARE(d->control<QDateEdit>("datAdd")->date(), QDate::currentDate());
        QVERIFY(d->control<QLabel>("lblID")->isHidden());
        // The size list keeps its order, separators included.
        auto* size = d->control<QComboBox>("cboAdd[2]");
        // There are 49 entries with a separator at index 21. The separator row in saveChecks shows
        // it is storable as a size.
        QCOMPARE(size->count(), 49);
        QCOMPARE(size->itemText(21), QStringLiteral("------"));
        // Captions name their controls (access keys, screen readers) and share their tips.
        QLabel* modCaption = nullptr;
        // The caption is found by its buddy rather than by name, so the check follows the link
        // from label to control.
        for (QLabel* label : d->window()->findChildren<QLabel*>()) {
            if (label->buddy() == d->control<QLineEdit>("txtAdd[0]"))
                modCaption = label;
        }
        QVERIFY(modCaption);
        QCOMPARE(modCaption->text(), QStringLiteral(" Modification"));
        QCOMPARE(modCaption->toolTip(), QStringLiteral(" Mods (if any)"));
        QCOMPARE(d->control<QTextEdit>("rtEdit")->toolTip(), QStringLiteral(" 250 characters max!"));
        QCOMPARE(d->boxes().count(), 0);
    }

    void saveChecks_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("brand");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<int>("daysAhead");
        // An empty message means the save must go through, and the stored quantity is compared.
        QTest::addColumn<QString>("message"); // empty: saved
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("storedQty");

        const QString type = QStringLiteral("Coil Spring");
        const QString brand = QStringLiteral("Victor");
        const QString size = QStringLiteral("1.5");
        const QString sel = QStringLiteral("Select");
        const QString invalid = QStringLiteral("The Quantity field contains invalid characters! ");
        // With all three combos at Select, the type is reported first. Type, brand and size are
        // checked in that order.
        QTest::newRow("all still Select") << sel << sel << sel << "3" << 0 << "Select a Trap Type! "
                                          << "cboAdd[0]" << 0;
        QTest::newRow("type empty") << "" << brand << size << "3" << 0 << "Select a Trap Type! "
                                    << "cboAdd[0]" << 0;
        QTest::newRow("brand Select") << type << sel << size << "3" << 0 << "Select a Trap Brand! "
                                      << "cboAdd[1]" << 0;
        QTest::newRow("size empty") << type << brand << ""
                                    << "3" << 0 << "Select a Trap Size! "
                                    << "cboAdd[2]" << 0;
        // The quantity must be a whole 16-bit number. Letters, a thousands comma or an oversized
        // value all get the same message.
        QTest::newRow("letters") << type << brand << size << "12a" << 0 << invalid << "txtAdd[1]" << 0;
        // 9999 fits in 16 bits and is stored.
        QTest::newRow("four digits") << type << brand << size << "9999" << 0 << ""
                                     << "" << 9999;
        // 9e99 is read as a number but does not fit in 16 bits, so it is refused like letters.
        QTest::newRow("beyond 16 bits") << type << brand << size << "9e99" << 0 << invalid << "txtAdd[1]" << 0;
        QTest::newRow("thousands") << type << brand << size << "1,00" << 0 << invalid << "txtAdd[1]" << 0;
        // An empty quantity gets its own message, separate from the invalid-characters one.
        QTest::newRow("empty quantity") << type << brand << size << "" << 0 << "Enter the Quantity of traps! "
                                        << "txtAdd[1]" << 0;
        // The treatment date may be today but not tomorrow.
        QTest::newRow("tomorrow") << type << brand << size << "3" << 1
                                  << "The Treatment date is later than the current date! "
                                  << "datAdd" << 0;
        // The placeholder check matches Select only with its capital letter, so lower-case select
        // passes in all three combos.
        QTest::newRow("lower-case select passes") << "select"
                                                  << "select"
                                                  << "select"
                                                  << "3" << 0 << ""
                                                  << "" << 3;
        // Negative quantities are stored.
        QTest::newRow("negative") << type << brand << size << "-3" << 0 << ""
                                  << "" << -3;
        // Halves round to even: 2.5 becomes 2 and 3.5 becomes 4.
        QTest::newRow("half down") << type << brand << size << "2.5" << 0 << ""
                                   << "" << 2;
        QTest::newRow("half up") << type << brand << size << "3.5" << 0 << ""
                                 << "" << 4;
        // Exponent notation is read as a number: 1e3 stores 1000.
        QTest::newRow("exponent") << type << brand << size << "1e3" << 0 << ""
                                  << "" << 1000;
        // The dashed separator from the size list is accepted as a size.
        QTest::newRow("separator size") << type << brand << "------"
                                        << "3" << 0 << ""
                                        << "" << 3;
    }

    void saveChecks()
    {
        QFETCH(QString, type);
        QFETCH(QString, brand);
        QFETCH(QString, size);
        QFETCH(QString, qty);
        QFETCH(int, daysAhead);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        QFETCH(int, storedQty);

        d->open();
        fillAdd(type, brand, size, qty);
        d->control<QDateEdit>("datAdd")->setDate(QDate::currentDate().addDays(daysAhead));
        // If the save succeeds, this queued Yes keeps the window open.
        d->boxes().answerYes();
        d->click("cmdSave");

        // Only one box: a refusal or the success question.
        QCOMPARE(d->boxes().count(), 1);
        const auto rows = storedTraps();
        if (!message.isEmpty()) {
            QCOMPARE(d->boxes().last().text, message);
            QCOMPARE(d->boxes().last().icon, BoxIcon::Critical);
            QCOMPARE(d->boxes().last().title, QStringLiteral("Brackwen"));
            QCOMPARE(d->focusName(), focus);
            QVERIFY(rows.isEmpty());
            // Nothing typed is lost.
            QCOMPARE(d->control<QLineEdit>("txtAdd[1]")->text(), qty);
            return;
        }
        QCOMPARE(d->boxes().last().title, QStringLiteral("Record Saved Successfully"));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().value(QStringLiteral("Qty")).toInt(), storedQty);
        QCOMPARE(rows.first().value(QStringLiteral("TrapType")).toString(), type);
        QCOMPARE(rows.first().value(QStringLiteral("TrapSize")).toString(), size);
    }

    void outsideTextIsStoredAsTyped()
    {
        d->open();
        // Text with quotes and statement-like content must reach storage unchanged.
        const QString typed = QStringLiteral("'; DROP TABLE tblTraps; --");
        const QString mod = QStringLiteral("O'Brien \"wax\" – café 🦫");
        // Ten thousand accented characters plus an emoji line check long, non-ASCII notes.
        const QString notes = QString(10000, QChar(u'é')) + QStringLiteral("\nline two 🪤");
        // The quantity padded with spaces is read as 7.
        fillAdd(typed, QStringLiteral("Hand \"made\""), QStringLiteral("Größe 2"), QStringLiteral("  7 "));
        // The leading spaces on the modification and the trailing spaces on the notes are trimmed;
        // everything else is kept as typed.
        d->control<QLineEdit>("txtAdd[0]")->setText(QStringLiteral("  ") + mod);
        d->control<QTextEdit>("rtAdd")->setPlainText(notes + QStringLiteral("   "));
        d->boxes().answerYes();
        d->click("cmdSave");

        const auto rows = storedTraps();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().value(QStringLiteral("TrapType")).toString(), typed);
        QCOMPARE(rows.first().value(QStringLiteral("Treatment")).toString(), mod);
        QCOMPARE(rows.first().value(QStringLiteral("Notes")).toString(), notes);
        QCOMPARE(rows.first().value(QStringLiteral("Qty")).toInt(), 7);
        QCOMPARE(d->keys("lvTraps"), QStringList{QStringLiteral("BN-1")});
    }

    void saveIntoEmptyTableGetsFirstNumber()
    {
        d->open();
        fillAdd(QStringLiteral("Cage"), QStringLiteral("Havahart"), QStringLiteral("Large"), QStringLiteral("2"));
        d->boxes().answerYes();
        d->click("cmdSave");

        // The first key in an empty table is BN-1.
        QCOMPARE(d->keys("lvTraps"), QStringList{QStringLiteral("BN-1")});
        const auto& box = d->boxes().last();
        QCOMPARE(box.text, QStringLiteral("New Trap Record Saved! \n\nDo you want to add another Trap record? "));
        QCOMPARE(box.icon, BoxIcon::Question);
        QCOMPARE(box.buttons, BoxButtons::YesNo);
        QCOMPARE(box.defaultButton, BoxResult::No);
        // Yes: the add frame is cleared for the next trap, placeholders gone.
        QVERIFY(!d->closed());
        // The cleared combo shows nothing, not the Select placeholder it opened with.
        QCOMPARE(d->control<QComboBox>("cboAdd[0]")->currentText(), QString());
        QCOMPARE(d->control<QLineEdit>("txtAdd[1]")->text(), QString());
        QCOMPARE(d->focusName(), QStringLiteral("cboAdd[0]"));

        // The next number follows the largest row number.
        fillAdd(QStringLiteral("Cage"), QStringLiteral("Havahart"), QStringLiteral("Large"), QStringLiteral("1"));
        d->boxes().answerYes();
        d->click("cmdSave");
        // The second save gets BN-2.
        QCOMPARE(d->keys("lvTraps"), (QStringList{QStringLiteral("BN-1"), QStringLiteral("BN-2")}));
    }

    void answersAfterSuccess_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("rowsLeft");

        const QString updated = QStringLiteral("Trap Record Updated! \n\nDo you want to update another Trap record? ");
        const QString deleted = QStringLiteral("Trap Record Deleted! \n\nDo you want to delete another Trap record? ");
        // The save rows leave the text unchecked. Three rows means the two seeded traps plus the
        // new one.
        QTest::newRow("save yes") << "cmdSave" << true << ""
                                  << "Record Saved Successfully" << 3;
        QTest::newRow("save no") << "cmdSave" << false << ""
                                 << "Record Saved Successfully" << 3;
        // Update and delete use different success titles. Delete leaves one of the two seeded
        // rows.
        QTest::newRow("update yes") << "cmdUpdate" << true << updated << "Record Updated Successfully" << 2;
        QTest::newRow("update no") << "cmdUpdate" << false << updated << "Record Updated Successfully" << 2;
        QTest::newRow("delete yes") << "cmdDelete" << true << deleted << "Record Removed Successfully" << 1;
        QTest::newRow("delete no") << "cmdDelete" << false << deleted << "Record Removed Successfully" << 1;
    }

    void answersAfterSuccess()
    {
        QFETCH(QString, button);
        QFETCH(bool, yes);
        QFETCH(QString, text);
        QFETCH(QString, title);
        QFETCH(int, rowsLeft);

        store({QStringLiteral("BN-1"),
               QStringLiteral("Cage"),
               QStringLiteral("BMI"),
               QStringLiteral("2"),
               {},
               QDate(2020, 1, 2),
               4,
               {}});
        store({QStringLiteral("BN-2"),
               QStringLiteral("Snare"),
               QStringLiteral("Duke"),
               QStringLiteral("3"),
               {},
               QDate(2021, 5, 6),
               6,
               {}});
        d->open();
        // The add frame is filled and BN-2 loaded at once, so each button is checked while the
        // other frame also holds entries.
        fillAdd(QStringLiteral("Colony"), QStringLiteral("MPC"), QStringLiteral("1"), QStringLiteral("5"));
        d->clickRow("lvTraps", 1, 1);
        QCOMPARE(d->control<QLabel>("lblID")->text(), QStringLiteral("BN-2"));
        d->control<QLineEdit>("txtEdit[1]")->setText(QStringLiteral("8"));
        d->control<QDateEdit>("datEdit")->setDate(QDate(2022, 3, 4));

        // Delete asks for confirmation before acting, so it needs an extra Yes ahead of the answer
        // under test.
        if (button == QLatin1String("cmdDelete"))
            d->boxes().answerYes(); // the component's own confirmation
        d->boxes().answer(yes ? BoxResult::Yes : BoxResult::No);
        // click takes a C string, hence the Latin-1 conversion.
        d->click(button.toLatin1().constData());

        QCOMPARE(d->boxes().last().title, title);
        // Every success question defaults to No.
        QCOMPARE(d->boxes().last().defaultButton, BoxResult::No);
        if (!text.isEmpty())
            QCOMPARE(d->boxes().last().text, text);
        QCOMPARE(storedTraps().size(), rowsLeft);
        if (button == QLatin1String("cmdUpdate")) {
            // BN-2 is still at index 1 after the update, in stored order.
            const QVariantMap row = storedTraps().at(1);
            QCOMPARE(row.value(QStringLiteral("Qty")).toInt(), 8);
            QCOMPARE(row.value(QStringLiteral("TreatedDate")).toDateTime().date(), QDate(2022, 3, 4));
        }
        // No closes the window after any of the three actions; Yes keeps it open.
        QCOMPARE(d->closed(), !yes);
        // After Yes on update or delete, the edit frame is emptied and the list reloaded. Clearing
        // the add frame after a save is covered in saveIntoEmptyTableGetsFirstNumber.
        if (yes && button != QLatin1String("cmdSave")) {
            QCOMPARE(d->control<QLabel>("lblID")->text(), QString());
            QCOMPARE(d->control<QComboBox>("cboEdit[0]")->currentText(), QString());
            QCOMPARE(d->keys("lvTraps").size(), rowsLeft);
        }
    }

    void updateAndDeleteNeedALoadedRecord_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("message");
        QTest::newRow("update") << "cmdUpdate"
                                << "Select a record to update. ";
        QTest::newRow("delete") << "cmdDelete"
                                << "Select a record to delete. ";
    }

    void updateAndDeleteNeedALoadedRecord()
    {
        QFETCH(QString, button);
        QFETCH(QString, message);
        store({QStringLiteral("BN-1"),
               QStringLiteral("Cage"),
               QStringLiteral("BMI"),
               QStringLiteral("2"),
               {},
               QDate(2020, 1, 2),
               4,
               {}});
        d->open();
        // Right after opening, and again after loading a row and clearing it.
        for (int round = 0; round < 2; ++round) {
            // Clearing the recorded boxes keeps the count check to this round.
            d->boxes().clear();
            d->click(button.toLatin1().constData());
            QCOMPARE(d->boxes().count(), 1);
            QCOMPARE(d->boxes().last().text, message);
            QCOMPARE(d->boxes().last().icon, BoxIcon::Exclamation);
            QCOMPARE(d->boxes().last().title, QStringLiteral("Brackwen"));
            d->clickRow("lvTraps", 0, 1);
            // Clear Edit empties the frame and sends focus to the list, so the next round again
            // runs with nothing loaded.
            d->click("cmdClearEdit");
            QCOMPARE(d->focusName(), QStringLiteral("lvTraps"));
        }
        QCOMPARE(storedTraps().size(), 1);
    }

    void declinedDeleteClearsTheUpdateFrame()
    {
        store({QStringLiteral("BN-1"),
               QStringLiteral("Cage"),
               QStringLiteral("BMI"),
               QStringLiteral("2"),
               {},
               QDate(2020, 1, 2),
               4,
               {}});
        d->open();
        d->clickRow("lvTraps", 0, 1);
        // Declining keeps the row and the window, but still empties the edit frame.
        d->boxes().answerNo(); // the component's confirmation
        d->click("cmdDelete");
        QCOMPARE(d->boxes().last().text, QStringLiteral("Trap Record was NOT Deleted! "));
        QCOMPARE(d->boxes().last().icon, BoxIcon::Exclamation);
        QCOMPARE(d->control<QLabel>("lblID")->text(), QString());
        QCOMPARE(d->control<QComboBox>("cboEdit[0]")->currentText(), QString());
        QCOMPARE(storedTraps().size(), 1);
        QVERIFY(!d->closed());
    }

    void failedWritesKeepTheEntries()
    {
        store({QStringLiteral("BN-1"),
               QStringLiteral("Cage"),
               QStringLiteral("BMI"),
               QStringLiteral("2"),
               {},
               QDate(2020, 1, 2),
               4,
               {}});
        d->open();
        fillAdd(QStringLiteral("Colony"), QStringLiteral("MPC"), QStringLiteral("1"), QStringLiteral("5"));
        d->control<QLineEdit>("txtAdd[0]")->setText(QStringLiteral("dyed"));
        d->control<QTextEdit>("rtAdd")->setPlainText(QStringLiteral("north line"));
        d->clickRow("lvTraps", 0, 1);
        d->control<QLineEdit>("txtEdit[1]")->setText(QStringLiteral("9"));

        // Overwriting the database file with 4096 bytes of x makes the writes below fail. The row
        // was loaded beforehand, so the edit frame still holds it.
        QFile database(d->folder().databaseFile());
        QVERIFY(database.open(QIODevice::WriteOnly | QIODevice::Truncate));
        database.write(QByteArray(4096, 'x'));
        database.close();

        // No answer is queued, since a failed save asks nothing.
        d->click("cmdSave");
        QCOMPARE(d->boxes().last().text, QStringLiteral("Trap Record was NOT Saved! "));
        QCOMPARE(d->boxes().last().title, QStringLiteral(" ERROR"));
        QCOMPARE(d->boxes().last().icon, BoxIcon::Critical);
        // Every add entry, the modification and notes included, survives the failed save.
        QCOMPARE(d->control<QComboBox>("cboAdd[0]")->currentText(), QStringLiteral("Colony"));
        QCOMPARE(d->control<QComboBox>("cboAdd[2]")->currentText(), QStringLiteral("1"));
        QCOMPARE(d->control<QLineEdit>("txtAdd[0]")->text(), QStringLiteral("dyed"));
        QCOMPARE(d->control<QLineEdit>("txtAdd[1]")->text(), QStringLiteral("5"));
        QCOMPARE(d->control<QTextEdit>("rtAdd")->toPlainText(), QStringLiteral("north line"));

        d->click("cmdUpdate");
        QCOMPARE(d->boxes().last().text, QStringLiteral("Trap Record was NOT Updated! "));
        QCOMPARE(d->boxes().last().title, QStringLiteral(" ERROR"));
        // The failed update keeps the loaded ID and the edited quantity.
        QCOMPARE(d->control<QLabel>("lblID")->text(), QStringLiteral("BN-1"));
        QCOMPARE(d->control<QComboBox>("cboEdit[0]")->currentText(), QStringLiteral("Cage"));
        QCOMPARE(d->control<QLineEdit>("txtEdit[1]")->text(), QStringLiteral("9"));
        QVERIFY(!d->closed());
    }

    void headerClicksFlipOneDirection()
    {
        // Each seed uses its key as its size too, so sorting by column 3 orders the same texts as
        // column 0.
        for (const char* id : {"BN-1", "BN-2", "BN-10"})
            store({QLatin1String(id),
                   QStringLiteral("Cage"),
                   QStringLiteral("BMI"),
                   QLatin1String(id),
                   {},
                   QDate(2020, 1, 2),
                   1,
                   {}});
        d->open();
        const QStringList stored{QStringLiteral("BN-1"), QStringLiteral("BN-2"), QStringLiteral("BN-10")};
        // Sorting compares text, so BN-10 falls between BN-1 and BN-2.
        const QStringList ascending{QStringLiteral("BN-1"), QStringLiteral("BN-10"), QStringLiteral("BN-2")};
        const QStringList descending{QStringLiteral("BN-2"), QStringLiteral("BN-10"), QStringLiteral("BN-1")};
        QCOMPARE(d->keys("lvTraps"), stored);

        // The first header click sorts descending.
        d->clickHeader("lvTraps", 0);
        QCOMPARE(d->keys("lvTraps"), descending);
        d->clickHeader("lvTraps", 3); // Size holds the same texts: the direction flips across columns
        QCOMPARE(d->keys("lvTraps"), ascending);
        d->clickHeader("lvTraps", 0);
        QCOMPARE(d->keys("lvTraps"), descending);

        // A refill comes back in stored order; the next click goes the other way.
        fillAdd(QStringLiteral("Cage"), QStringLiteral("BMI"), QStringLiteral("BN-0"), QStringLiteral("1"));
        d->boxes().answerYes();
        d->click("cmdSave");
        // The list refill after saving shows stored order, with the new row last.
        QCOMPARE(d->keys("lvTraps"), stored + QStringList{QStringLiteral("BN-4")});
        // The last sort was descending, so this click sorts ascending.
        d->clickHeader("lvTraps", 0);
        QCOMPARE(d->keys("lvTraps"), (QStringList{QStringLiteral("BN-1"), QStringLiteral("BN-10"),
                                                  QStringLiteral("BN-2"), QStringLiteral("BN-4")}));
    }

    void rowLoadingKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("loads");
        // Letters, digits, space and Return all load the selected row; only the arrow key does
        // not. In the catch window, by contrast, only Return and Enter load.
        QTest::newRow("letter") << int(Qt::Key_X) << true;
        QTest::newRow("digit") << int(Qt::Key_7) << true;
        QTest::newRow("space") << int(Qt::Key_Space) << true;
        QTest::newRow("enter") << int(Qt::Key_Return) << true;
        QTest::newRow("arrow") << int(Qt::Key_Down) << false;
    }

    void rowLoadingKeys()
    {
        QFETCH(int, key);
        QFETCH(bool, loads);
        store({QStringLiteral("BN-1"), QStringLiteral("Cage"), QStringLiteral("BMI"), QStringLiteral("2"),
               QStringLiteral("waxed"), QDate(2020, 1, 2), 4, QStringLiteral("by the creek")});
        store({QStringLiteral("BN-2"),
               QStringLiteral("Snare"),
               QStringLiteral("Duke"),
               QStringLiteral("3"),
               {},
               QDate(2021, 5, 6),
               6,
               {}});
        d->open();
        auto* list = d->control<RecordList>("lvTraps");
        list->setFocus();
        // Selecting a row alone loads nothing.
        list->selectRow(0);
        QCOMPARE(d->control<QLabel>("lblID")->text(), QString());

        QTest::keyClick(list, Qt::Key(key));
        if (!loads) {
            QCOMPARE(d->control<QLabel>("lblID")->text(), QString());
            return;
        }
        QCOMPARE(d->control<QLabel>("lblID")->text(), QStringLiteral("BN-1"));
        // The ID label stays hidden after loading.
        QVERIFY(d->control<QLabel>("lblID")->isHidden());
        QCOMPARE(d->control<QComboBox>("cboEdit[0]")->currentText(), QStringLiteral("Cage"));
        QCOMPARE(d->control<QComboBox>("cboEdit[1]")->currentText(), QStringLiteral("BMI"));
        QCOMPARE(d->control<QComboBox>("cboEdit[2]")->currentText(), QStringLiteral("2"));
        QCOMPARE(d->control<QLineEdit>("txtEdit[0]")->text(), QStringLiteral("waxed"));
        QCOMPARE(d->control<QDateEdit>("datEdit")->date(), QDate(2020, 1, 2));
        QCOMPARE(d->control<QLineEdit>("txtEdit[1]")->text(), QStringLiteral("4"));
        QCOMPARE(d->control<QTextEdit>("rtEdit")->toPlainText(), QStringLiteral("by the creek"));
    }

    void clickLoadsTheExactStoredDate_data()
    {
        QTest::addColumn<QDate>("date");
        // Two dates a century apart. The picker must receive the exact stored year, not one
        // rebuilt from the list's short text.
        QTest::newRow("2013") << QDate(2013, 7, 3);
        QTest::newRow("1913") << QDate(1913, 11, 30);
    }

    void clickLoadsTheExactStoredDate()
    {
        QFETCH(QDate, date);
        store({QStringLiteral("BN-1"),
               QStringLiteral("Cage"),
               QStringLiteral("BMI"),
               QStringLiteral("2"),
               {},
               QDate(2020, 1, 2),
               4,
               {}});
        store({QStringLiteral("BN-2"),
               QStringLiteral("Snare"),
               QStringLiteral("Duke"),
               QStringLiteral("3"),
               {},
               date,
               6,
               {}});
        d->open();
        d->clickRow("lvTraps", 1, 1);
        QCOMPARE(d->control<QLabel>("lblID")->text(), QStringLiteral("BN-2"));
        QCOMPARE(d->control<QDateEdit>("datEdit")->date(), date);
        // The list shows the short form only as text.
        QCOMPARE(d->control<RecordList>("lvTraps")->records()->text(1, 5),
                 QLocale::system().toString(date, QLocale::ShortFormat));
    }

    void enterMovesAlongTheChain()
    {
        d->open();
        // The add frame's Return chain. The quantity box is not in it and is tested separately
        // below.
        const char* chain[] = {"cboAdd[0]", "cboAdd[1]", "cboAdd[2]", "txtAdd[0]", "datAdd"};
        d->control<QWidget>(chain[0])->setFocus();
        // Four Return presses walk through the five controls.
        for (int i = 0; i + 1 < 5; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCOMPARE(d->focusName(), QLatin1String(chain[i + 1]));
        }
        d->control<QLineEdit>("txtAdd[1]")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // From the quantity box, Return moves on to the notes.
        QCOMPARE(d->focusName(), QStringLiteral("rtAdd"));
        // The notes box keeps Enter for a new line.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("a"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("b"));
        QCOMPARE(d->control<QTextEdit>("rtAdd")->toPlainText(), QStringLiteral("a\nb"));
        // No Return press triggers a save, so no box appears.
        QCOMPARE(d->boxes().count(), 0);
    }
};

QTEST_MAIN(TestFrmTrap)
#include "tst_frmtrap.moc"
