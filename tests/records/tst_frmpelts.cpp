/*
 * Drives the pelt-sale window through a WindowDriver and checks what reaches storage through a
 * separate Trap object. saveChecks walks the add frame's validation order, with one data row per
 * refusal or accepted value. The other tests cover the round trip from save to reload, updates,
 * deletes, refusals with no sale loaded, and the Return key. storedSales and storeSale each open
 * their own Trap, so rows are seeded and read apart from the window. Message-box answers are
 * queued on the driver before the click that raises them.
 */
#include "frmPelts.h"
#include "Trap.h"
#include "WindowDriver.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>

using corvane::BoxIcon;
using corvane::BoxResult;

namespace {

// Placeholder text in the animal and grade combos. The add frame refuses it, but the update frame
// stores it as a grade.
const QString kSelect = QStringLiteral("Select");
const QString kQtyInvalid =
    QStringLiteral("Invalid characters in the Quantity field! \n\nOnly numbers are allowed in this field. ");
const QString kPriceInvalid =
    QStringLiteral("Invalid characters in the Price field! \n\nDo not use \"$\" or a comma in the price field. ");

// Returns every stored sale as a field map, in the order LoadPelts delivers them.
QList<QVariantMap> storedSales()
{
    Trap trap;
    return rowsOf(trap.LoadPelts());
}

void storeSale(const QString& id, const QString& grade, float price)
{
    Trap trap;
    // Seeds a six-pelt Mink sale dated 2019-12-03 at midnight, with the given ID, grade and price.
    QVERIFY(trap.AddPelt({id, QStringLiteral("Mink"), grade, QStringLiteral("North Fur Co"), QStringLiteral("prime")},
                         QDateTime(QDate(2019, 12, 3), QTime(0, 0)), 6, price));
}

} // namespace

class TestFrmPelts : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<WindowDriver<frmPelts>> d;

    // Sets the add frame's texts directly. Combos can therefore hold values that are not in their
    // lists, such as an empty animal or a typed one.
    void fillAdd(const QString& animal, const QString& grade, const QString& buyer, const QString& qty,
                 const QString& price)
    {
        d->control<QComboBox>(QStringLiteral("cboAdd[0]"))->setEditText(animal);
        d->control<QComboBox>(QStringLiteral("cboAdd[1]"))->setEditText(grade);
        d->control<QLineEdit>(QStringLiteral("txtAdd[0]"))->setText(buyer);
        d->control<QLineEdit>(QStringLiteral("txtAdd[1]"))->setText(qty);
        d->control<QLineEdit>(QStringLiteral("txtAdd[2]"))->setText(price);
    }

private Q_SLOTS:
    void init()
    {
        d = std::make_unique<WindowDriver<frmPelts>>();
        QVERIFY(d->isValid());
    }
    void cleanup() { d.reset(); }

    void saveChecks_data()
    {
        QTest::addColumn<QString>("animal");
        QTest::addColumn<QString>("grade");
        QTest::addColumn<QString>("buyer");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("price");
        QTest::addColumn<int>("daysAhead");
        // An empty message means the save must succeed; storedQty and storedPrice are checked only
        // then.
        QTest::addColumn<QString>("message"); // empty: saved
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("storedQty");
        QTest::addColumn<float>("storedPrice");

        const QString fox = QStringLiteral("Red Fox");
        const QString one = QStringLiteral("One");
        const QString buyer = QStringLiteral("Hudson Bay");
        const QString qtyEmpty = QStringLiteral("Enter the Quantity of pelts sold! ");
        const QString priceEmpty = QStringLiteral("Enter the Price of pelts sold! ");
        // clang-format off
        QTest::newRow("both Select") << kSelect << kSelect << buyer << "3" << "20" << 0
            << "Select the Animal! " << "cboAdd[0]" << 0 << 0.f;
        // With the animal valid, a grade still at Select is refused next, so the animal is checked
        // before the grade.
        QTest::newRow("grade Select") << fox << kSelect << buyer << "3" << "20" << 0
            << "Select Grade of these pelts! " << "cboAdd[1]" << 0 << 0.f;
        // An empty animal gets the same message as Select.
        QTest::newRow("animal empty") << "" << one << buyer << "3" << "20" << 0
            << "Select the Animal! " << "cboAdd[0]" << 0 << 0.f;
        // A buyer of only spaces counts as empty, so the buyer is trimmed before the check.
        QTest::newRow("buyer blanks") << fox << one << "   " << "3" << "20" << 0
            << "Enter the Buyer's name! " << "txtAdd[0]" << 0 << 0.f;
        // Each number box is tested for emptiness before its number test.
        QTest::newRow("quantity empty") << fox << one << buyer << "" << "x" << 0
            << qtyEmpty << "txtAdd[1]" << 0 << 0.f;
        // Quantity 2x with an empty price reports the quantity, so every quantity check comes
        // before any price check.
        QTest::newRow("quantity 2x") << fox << one << buyer << "2x" << "" << 0
            << kQtyInvalid << "txtAdd[1]" << 0 << 0.f;
        QTest::newRow("price empty") << fox << one << buyer << "3" << "" << 0
            << priceEmpty << "txtAdd[2]" << 0 << 0.f;
        // Letters, a dollar sign or a comma all make the price invalid, with the same message.
        QTest::newRow("price 12.5a") << fox << one << buyer << "3" << "12.5a" << 0
            << kPriceInvalid << "txtAdd[2]" << 0 << 0.f;
        QTest::newRow("price $12") << fox << one << buyer << "3" << "$12" << 0
            << kPriceInvalid << "txtAdd[2]" << 0 << 0.f;
        QTest::newRow("price 1,000") << fox << one << buyer << "3" << "1,000" << 0
            << kPriceInvalid << "txtAdd[2]" << 0 << 0.f;
        // A sale date one day ahead is refused and focus goes to the date picker; today passes.
        QTest::newRow("tomorrow") << fox << one << buyer << "3" << "20" << 1
            << "The Date Sold is later than the current date! " << "datAdd" << 0 << 0.f;
        // An animal typed outside the list is accepted and stored as typed.
        QTest::newRow("typed animal, today") << "Marten" << one << buyer << "3" << "20" << 0
            << "" << "" << 3 << 20.f;
        // A negative quantity passes and is stored as -3.
        QTest::newRow("negative quantity") << fox << one << buyer << "-3" << "20" << 0
            << "" << "" << -3 << 20.f;
        // Fractional quantities round half to even: 2.5 becomes 2, while 3.5 (below) becomes 4.
        QTest::newRow("2.5 to even") << fox << one << buyer << "2.5" << "20" << 0
            << "" << "" << 2 << 20.f;
        QTest::newRow("3.5 to even") << fox << one << buyer << "3.5" << "20" << 0
            << "" << "" << 4 << 20.f;
        // Prices keep their cents: 12.5 is stored as 12.5.
        QTest::newRow("price with cents") << fox << one << buyer << "1" << "12.5" << 0
            << "" << "" << 1 << 12.5f;
        // clang-format on
    }

    void saveChecks()
    {
        QFETCH(QString, animal);
        QFETCH(QString, grade);
        QFETCH(QString, buyer);
        QFETCH(QString, qty);
        QFETCH(QString, price);
        QFETCH(int, daysAhead);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        QFETCH(int, storedQty);
        QFETCH(float, storedPrice);

        d->open();
        fillAdd(animal, grade, buyer, qty, price);
        d->control<QDateEdit>(QStringLiteral("datAdd"))->setDate(QDate::currentDate().addDays(daysAhead));
        // If the save succeeds, this queued Yes answers the add-another question and keeps the
        // window open. Refusals never ask.
        d->boxes().answerYes();
        d->click(QStringLiteral("cmdSave"));

        // One box either way: the refusal or the success question.
        QCOMPARE(d->boxes().count(), 1);
        const auto rows = storedSales();
        if (!message.isEmpty()) {
            QCOMPARE(d->boxes().last().text, message);
            QCOMPARE(d->boxes().last().icon, BoxIcon::Critical);
            QCOMPARE(d->boxes().last().title, QStringLiteral("Brackwen"));
            QCOMPARE(d->focusName(), focus);
            QVERIFY(rows.isEmpty());
            // A refusal keeps what was typed in the price box.
            QCOMPARE(d->control<QLineEdit>(QStringLiteral("txtAdd[2]"))->text(), price);
            return;
        }
        QCOMPARE(d->boxes().last().title, QStringLiteral("Record Saved Successfully"));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().value(QStringLiteral("Animal")).toString(), animal);
        QCOMPARE(rows.first().value(QStringLiteral("Qty")).toInt(), storedQty);
        QCOMPARE(rows.first().value(QStringLiteral("Price")).toFloat(), storedPrice);
    }

    void firstSaleIsStoredAndLoadedBack()
    {
        d->open();
        // The buyer padded with spaces and the notes with a trailing space (below) check trimming
        // on save.
        fillAdd(QStringLiteral("Beaver"), QStringLiteral("Two"), QStringLiteral("  Mike's Fur  "),
                QStringLiteral("4"), QStringLiteral("12.5"));
        d->control<QDateEdit>(QStringLiteral("datAdd"))->setDate(QDate(1999, 2, 28));
        d->control<QTextEdit>(QStringLiteral("rtAdd"))->setPlainText(QStringLiteral("blanket\nlarge "));
        d->boxes().answerYes();
        d->click(QStringLiteral("cmdSave"));

        QCOMPARE(d->boxes().last().text,
                 QStringLiteral("New Pelt Record Saved! \n\nDo you want to add another Pelt record? "));
        QCOMPARE(d->boxes().last().defaultButton, BoxResult::No);
        // Yes after saving empties the add frame and returns focus to the animal combo.
        QCOMPARE(d->focusName(), QStringLiteral("cboAdd[0]"));
        QCOMPARE(d->control<QComboBox>(QStringLiteral("cboAdd[1]"))->currentText(), QString());

        const auto rows = storedSales();
        QCOMPARE(rows.size(), 1);
        const QVariantMap& row = rows.first();
        // The first sale in an empty table gets P-1.
        QCOMPARE(row.value(QStringLiteral("PeltID")).toString(), QStringLiteral("P-1"));
        QCOMPARE(row.value(QStringLiteral("Buyer")).toString(), QStringLiteral("Mike's Fur"));
        QCOMPARE(row.value(QStringLiteral("Grade")).toString(), QStringLiteral("Two"));
        // Trimming removes the trailing space but keeps the inner newline.
        QCOMPARE(row.value(QStringLiteral("Notes")).toString(), QStringLiteral("blanket\nlarge"));
        QCOMPARE(row.value(QStringLiteral("DateSold")).toDateTime().date(), QDate(1999, 2, 28));
        QCOMPARE(row.value(QStringLiteral("Price")).toFloat(), 12.5f);

        const QString list = QStringLiteral("lvPelts");
        QCOMPARE(d->column(list, 0), QStringList{QStringLiteral("P-1")});
        // The list shows the price as stored (12.5), while the edit box below formats it with two
        // decimals (12.50).
        QCOMPARE(d->column(list, 5), QStringList{QStringLiteral("12.5")});
        d->clickRow(list, 0);
        QCOMPARE(d->control<QLabel>(QStringLiteral("lblID"))->text(), QStringLiteral("P-1"));
        QCOMPARE(d->control<QLineEdit>(QStringLiteral("txtEdit[2]"))->text(), QStringLiteral("12.50"));
        QCOMPARE(d->control<QLineEdit>(QStringLiteral("txtEdit[1]"))->text(), QStringLiteral("4"));
        QCOMPARE(d->control<QComboBox>(QStringLiteral("cboEdit[0]"))->currentText(), QStringLiteral("Beaver"));
        QCOMPARE(d->control<QDateEdit>(QStringLiteral("datEdit"))->date(), QDate(1999, 2, 28));
        QCOMPARE(d->control<QTextEdit>(QStringLiteral("rtEdit"))->toPlainText(), QStringLiteral("blanket\nlarge"));
    }

    void gradeSelectIsStoredThroughUpdate()
    {
        storeSale(QStringLiteral("P-1"), QStringLiteral("One"), 30.f);
        storeSale(QStringLiteral("P-2"), QStringLiteral("Three"), 7.25f);
        d->open();
        d->clickRow(QStringLiteral("lvPelts"), 1);
        // 7.25 already has two decimals, so it loads unchanged.
        QCOMPARE(d->control<QLineEdit>(QStringLiteral("txtEdit[2]"))->text(), QStringLiteral("7.25"));
        auto* grade = d->control<QComboBox>(QStringLiteral("cboEdit[1]"));
        // Picks the Select entry from the edit grade list. Unlike the add frame, the update
        // accepts and stores it.
        grade->setCurrentIndex(grade->findText(kSelect));
        d->control<QLineEdit>(QStringLiteral("txtEdit[2]"))->setText(QStringLiteral("8.1"));
        d->boxes().answerYes();
        d->click(QStringLiteral("cmdUpdate"));

        QCOMPARE(d->boxes().last().text,
                 QStringLiteral("Pelt Record Updated! \n\nDo you want to update another Pelt record? "));
        QCOMPARE(d->boxes().last().title, QStringLiteral("Record Saved Successfully"));
        const auto rows = storedSales();
        QCOMPARE(rows.at(1).value(QStringLiteral("Grade")).toString(), kSelect);
        QCOMPARE(rows.at(1).value(QStringLiteral("Price")).toFloat(), 8.1f);
        QCOMPARE(rows.at(0).value(QStringLiteral("Grade")).toString(), QStringLiteral("One"));
        // After Yes, the edit frame is emptied and focus returns to the list rather than to a
        // field.
        QCOMPARE(d->control<QLabel>(QStringLiteral("lblID"))->text(), QString());
        QCOMPARE(d->focusName(), QStringLiteral("lvPelts"));

        // An emptied grade is still refused in the update frame.
        d->clickRow(QStringLiteral("lvPelts"), 0);
        // No answer is queued, because this refusal asks nothing.
        grade->setCurrentIndex(-1);
        d->click(QStringLiteral("cmdUpdate"));
        QCOMPARE(d->boxes().last().text, QStringLiteral("Select Grade of these pelts! "));
        QCOMPARE(d->focusName(), QStringLiteral("cboEdit[1]"));
    }

    void deleteAsksAndRemoves()
    {
        storeSale(QStringLiteral("P-1"), QStringLiteral("One"), 30.f);
        d->open();
        d->clickRow(QStringLiteral("lvPelts"), 0);
        d->boxes().answerYes(); // the component's confirmation
        // The second answer declines deleting another, so the window closes after the delete.
        d->boxes().answerNo();
        d->click(QStringLiteral("cmdDelete"));

        QCOMPARE(d->boxes().last().text,
                 QStringLiteral("Fur Sale Record Deleted! \n\nDo you want to delete another Fur Sale record? "));
        QCOMPARE(d->boxes().last().title, QStringLiteral("Record Removed Successfully"));
        QVERIFY(storedSales().isEmpty());
        QVERIFY(d->closed());
    }

    void updateAndDeleteNeedALoadedSale_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("message");
        // With nothing loaded, delete refuses at once; the count of one box shows no confirmation
        // is asked first.
        QTest::newRow("update") << "cmdUpdate" << "Select a record to update! ";
        QTest::newRow("delete") << "cmdDelete" << "Select a record to delete! ";
    }

    void updateAndDeleteNeedALoadedSale()
    {
        QFETCH(QString, button);
        QFETCH(QString, message);
        storeSale(QStringLiteral("P-1"), QStringLiteral("One"), 30.f);
        d->open();
        d->click(button);
        QCOMPARE(d->boxes().count(), 1);
        QCOMPARE(d->boxes().last().text, message);
        QCOMPARE(d->boxes().last().icon, BoxIcon::Exclamation);
        QCOMPARE(storedSales().size(), 1);
    }

    void enterKeepsItsOrdinaryEffect()
    {
        d->open();
        auto* buyer = d->control<QLineEdit>(QStringLiteral("txtAdd[0]"));
        buyer->setFocus();
        // Return in the buyer box leaves focus there and raises no box. This window neither moves
        // focus nor saves on Enter.
        QTest::keyClick(buyer, Qt::Key_Return);
        QCOMPARE(d->focusName(), QStringLiteral("txtAdd[0]"));
        QCOMPARE(d->boxes().count(), 0);
    }
};

QTEST_MAIN(TestFrmPelts)
#include "tst_frmpelts.moc"
