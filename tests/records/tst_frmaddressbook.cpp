/*
 * Drives frmAddressBook through a WindowDriver typed to that window, which opens it, clicks
 * buttons, rows and headers, reads list columns and records message boxes. New entries are typed
 * into the txtBox fields and saved with cmdSave. A row clicked in the lvNames list loads into the
 * txtEdit fields and lblID, and cmdUpdate and cmdDelete act on that loaded record. Results are
 * checked against rows read back through Trap, the focused control's name and the list's columns.
 * storeEntry writes rows directly through Trap before a test opens the window.
 */
#include "frmAddressBook.h"
#include "Trap.h"
#include "WindowDriver.h"

#include <QLabel>
#include <QLineEdit>

using corvane::BoxIcon;
using corvane::BoxResult;

namespace {

// Returns every stored address row as a column-to-value map through rowsOf.
QList<QVariantMap> storedEntries()
{
    Trap trap;
    return rowsOf(trap.LoadNames());
}

void storeEntry(const QString& id, const QString& first, const QString& last, const QString& city)
{
    Trap trap;
    // Twelve empty texts; only first name, last name, city, state, e-mail, full name and id are
    // filled, at the indices AddAddress expects.
    QStringList strText(12);
    strText[0] = first;
    strText[1] = last;
    strText[3] = city;
    strText[4] = QStringLiteral("MN");
    // Indices 0, 1, 3, 4 and 9 match the box and edit-box indices the tests type into and read
    // back.
    strText[9] = first.toLower() + QStringLiteral("@example.org");
    strText[10] = first + QLatin1Char(' ') + last;
    strText[11] = id;
    // On failure QVERIFY returns only from this helper.
    QVERIFY(trap.AddAddress(strText));
}

QString box(int i)
{
    return QStringLiteral("txtBox[%1]").arg(i);
}

QString editBox(int i)
{
    return QStringLiteral("txtEdit[%1]").arg(i);
}

const QString kList = QStringLiteral("lvNames");
// Column indices used with column() and clickHeader(); column 0 holds the entry id.
constexpr int kLastNameColumn = 3;
constexpr int kCityColumn = 5;

} // namespace

class TestFrmAddressBook : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<WindowDriver<frmAddressBook>> d;

    // Sets the text directly, with no key events.
    void type(const QString& name, const QString& text) { d->control<QLineEdit>(name)->setText(text); }

private Q_SLOTS:
    void init()
    {
        d = std::make_unique<WindowDriver<frmAddressBook>>();
        QVERIFY(d->isValid());
    }
    void cleanup() { d.reset(); }

    void saveChecks_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("city");
        QTest::addColumn<QString>("state");
        // When empty the entry is expected to be saved and focus is not checked.
        QTest::addColumn<QString>("message"); // empty: saved
        QTest::addColumn<QString>("focus");

        // clang-format off
        QTest::newRow("no first name") << "" << "Hale" << "Ely" << "MN" << "Enter First Name! " << "txtBox[0]";
        // A first name of blanks only counts as missing.
        QTest::newRow("first name blanks") << "   " << "Hale" << "Ely" << "MN" << "Enter First Name! " << "txtBox[0]";
        QTest::newRow("no last name") << "Ann" << "" << "Ely" << "MN" << "Enter Last Name! " << "txtBox[1]";
        QTest::newRow("no city") << "Ann" << "Hale" << "" << "MN" << "Enter City Name! " << "txtBox[3]";
        QTest::newRow("no state") << "Ann" << "Hale" << "Ely" << "" << "Enter State/Province! " << "txtBox[4]";
        // The four fields above are the only required ones.
        QTest::newRow("only the four") << "Ann" << "Hale" << "Ely" << "MN" << "" << "";
        // clang-format on
    }

    void saveChecks()
    {
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QString, city);
        QFETCH(QString, state);
        QFETCH(QString, message);
        QFETCH(QString, focus);

        d->open();
        type(box(0), first);
        type(box(1), last);
        type(box(3), city);
        type(box(4), state);
        // Preset so the question asked after a save returns at once.
        d->boxes().answerYes();
        d->click(QStringLiteral("cmdSave"));

        // Exactly one box either way: the first failure message or the saved question.
        QCOMPARE(d->boxes().count(), 1);
        if (!message.isEmpty()) {
            QCOMPARE(d->boxes().last().text, message);
            QCOMPARE(d->boxes().last().icon, BoxIcon::Critical);
            QCOMPARE(d->boxes().last().title, QStringLiteral("Brackwen"));
            QCOMPARE(d->focusName(), focus);
            QVERIFY(storedEntries().isEmpty());
            return;
        }
        QCOMPARE(d->boxes().last().title, QStringLiteral("Record Saved Successfully"));
        QCOMPARE(storedEntries().size(), 1);
    }

    void firstEntryIsTrimmedWithItsFullName()
    {
        d->open();
        type(box(0), QStringLiteral("  Seamus  "));
        type(box(1), QStringLiteral("O'Neill "));
        type(box(3), QStringLiteral("Grand Marais"));
        type(box(4), QStringLiteral("MN"));
        // Postal code and phone are stored as typed, letters included.
        type(box(5), QStringLiteral("55604-x"));
        type(box(6), QStringLiteral("(218) 555-0100 x2"));
        type(box(9), QStringLiteral("seamus@example.org"));
        d->boxes().answerYes();
        d->click(QStringLiteral("cmdSave"));

        QCOMPARE(d->boxes().last().text,
                 QStringLiteral("New Address Entry Saved! \n\nDo you want to add another Address? "));
        // The add-another question defaults to No.
        QCOMPARE(d->boxes().last().defaultButton, BoxResult::No);
        // After a Yes the boxes are cleared and focus returns to the first box.
        QCOMPARE(d->focusName(), box(0));
        QCOMPARE(d->control<QLineEdit>(box(1))->text(), QString());

        const auto rows = storedEntries();
        QCOMPARE(rows.size(), 1);
        const QVariantMap& row = rows.first();
        // The first stored entry gets the id A-1.
        QCOMPARE(row.value(QStringLiteral("AddressID")).toString(), QStringLiteral("A-1"));
        QCOMPARE(row.value(QStringLiteral("FName")).toString(), QStringLiteral("Seamus"));
        QCOMPARE(row.value(QStringLiteral("LName")).toString(), QStringLiteral("O'Neill"));
        QCOMPARE(row.value(QStringLiteral("FullName")).toString(), QStringLiteral("Seamus O'Neill"));
        QCOMPARE(row.value(QStringLiteral("Zip")).toString(), QStringLiteral("55604-x"));
        QCOMPARE(row.value(QStringLiteral("HPhone")).toString(), QStringLiteral("(218) 555-0100 x2"));
        QCOMPARE(row.value(QStringLiteral("Email")).toString(), QStringLiteral("seamus@example.org"));
        // The list already shows the new entry.
        QCOMPARE(d->column(kList, 0), QStringList{QStringLiteral("A-1")});
    }

    void loadedEntryUpdatesItsFullName()
    {
        storeEntry(QStringLiteral("A-1"), QStringLiteral("Ann"), QStringLiteral("Hale"), QStringLiteral("Ely"));
        d->open();
        // Clicking a row loads its id into lblID and its fields into the txtEdit boxes.
        d->clickRow(kList, 0);
        QCOMPARE(d->control<QLabel>(QStringLiteral("lblID"))->text(), QStringLiteral("A-1"));
        QCOMPARE(d->control<QLineEdit>(editBox(0))->text(), QStringLiteral("Ann"));
        QCOMPARE(d->control<QLineEdit>(editBox(3))->text(), QStringLiteral("Ely"));
        QCOMPARE(d->control<QLineEdit>(editBox(9))->text(), QStringLiteral("ann@example.org"));

        type(editBox(1), QStringLiteral(" Hale-Berg "));
        d->boxes().answerYes();
        d->click(QStringLiteral("cmdUpdate"));

        QCOMPARE(d->boxes().last().text,
                 QStringLiteral("Address Record Updated! \n\nDo you want to update another Address Record? "));
        QCOMPARE(d->boxes().last().title, QStringLiteral("Record Updated Successfully"));
        const QVariantMap row = storedEntries().first();
        // The update stores the trimmed last name and rebuilds the full name from the first and
        // last names.
        QCOMPARE(row.value(QStringLiteral("LName")).toString(), QStringLiteral("Hale-Berg"));
        QCOMPARE(row.value(QStringLiteral("FullName")).toString(), QStringLiteral("Ann Hale-Berg"));
        // After a Yes the loaded record is cleared and focus moves to the list.
        QCOMPARE(d->control<QLabel>(QStringLiteral("lblID"))->text(), QString());
        QCOMPARE(d->control<QLineEdit>(editBox(0))->text(), QString());
        QCOMPARE(d->focusName(), kList);

        // With nothing loaded any more, Update and Delete ask for a record.
        d->click(QStringLiteral("cmdUpdate"));
        QCOMPARE(d->boxes().last().text, QStringLiteral("Select a record to update! "));
        d->click(QStringLiteral("cmdDelete"));
        QCOMPARE(d->boxes().last().text, QStringLiteral("Select a record to delete! "));
        QCOMPARE(d->boxes().last().icon, BoxIcon::Exclamation);
    }

    void enterWalksToTheButtons()
    {
        d->open();
        d->control<QLineEdit>(box(0))->setFocus();
        // Typed key by key, so the later check shows that Return did not clear it.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Jo"));
        // Return walks through the kBoxes new-entry boxes and then onto cmdSave without saving.
        for (int i = 1; i <= frmAddressBook::kBoxes; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCOMPARE(d->focusName(), i < frmAddressBook::kBoxes ? box(i) : QStringLiteral("cmdSave"));
        }
        QCOMPARE(d->control<QLineEdit>(box(0))->text(), QStringLiteral("Jo"));
        QCOMPARE(d->boxes().count(), 0);
        QVERIFY(storedEntries().isEmpty());

        d->control<QLineEdit>(editBox(9))->setFocus();
        // Enter in the e-mail edit box moves focus to cmdUpdate without updating.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
        QCOMPARE(d->focusName(), QStringLiteral("cmdUpdate"));
        QCOMPARE(d->boxes().count(), 0);
    }

    void keptSortedByLastNameUntilAHeaderClick()
    {
        storeEntry(QStringLiteral("A-1"), QStringLiteral("Cy"), QStringLiteral("Young"), QStringLiteral("Bemidji"));
        storeEntry(QStringLiteral("A-2"), QStringLiteral("Al"), QStringLiteral("Adams"), QStringLiteral("Duluth"));
        storeEntry(QStringLiteral("A-3"), QStringLiteral("Bo"), QStringLiteral("Miller"), QStringLiteral("Ely"));
        d->open();
        // The list shows last names sorted even though they were stored as Young, Adams, Miller.
        QCOMPARE(d->column(kList, kLastNameColumn),
                 (QStringList{QStringLiteral("Adams"), QStringLiteral("Miller"), QStringLiteral("Young")}));

        // A save refills sorted while the list keeps its order.
        type(box(0), QStringLiteral("Di"));
        type(box(1), QStringLiteral("Baker"));
        type(box(3), QStringLiteral("Cook"));
        type(box(4), QStringLiteral("MN"));
        d->boxes().answerYes();
        d->click(QStringLiteral("cmdSave"));
        QCOMPARE(d->column(kList, kLastNameColumn), (QStringList{QStringLiteral("Adams"), QStringLiteral("Baker"),
                                                                 QStringLiteral("Miller"), QStringLiteral("Young")}));

        // A header click sorts by city, here in descending order.
        d->clickHeader(kList, kCityColumn);
        QCOMPARE(d->column(kList, kCityColumn), (QStringList{QStringLiteral("Ely"), QStringLiteral("Duluth"),
                                                             QStringLiteral("Cook"), QStringLiteral("Bemidji")}));

        // From the first click on, a save refills in stored order.
        type(box(0), QStringLiteral("Ed"));
        type(box(1), QStringLiteral("Abel"));
        type(box(3), QStringLiteral("Orr"));
        type(box(4), QStringLiteral("MN"));
        d->boxes().answerYes();
        d->click(QStringLiteral("cmdSave"));
        // After the header click the refilled list follows stored id order, and the new entry gets
        // A-5.
        QCOMPARE(d->column(kList, 0), (QStringList{QStringLiteral("A-1"), QStringLiteral("A-2"), QStringLiteral("A-3"),
                                                   QStringLiteral("A-4"), QStringLiteral("A-5")}));
    }
};

QTEST_MAIN(TestFrmAddressBook)
#include "tst_frmaddressbook.moc"
