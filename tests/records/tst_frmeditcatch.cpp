#include "BoxResponder.h"
#include "CatchRows.h"
#include "frmEditCatch.h"
#include "modGlobal.h"
#include "RecordList.h"
#include "TestAppFolder.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

using corvane::BoxButtons;
using corvane::BoxIcon;
using corvane::BoxResult;

namespace {

// C-1 has no date pulled; C-2 was set in the last century.
void storeTwo()
{
    QVERIFY(CatchRows::store({QStringLiteral("C-1"), QStringLiteral("Coil Spring"), QStringLiteral("Duke"),
                              QStringLiteral("1.5"), QStringLiteral("Willow creek"), QStringLiteral("Dirt hole"),
                              QStringLiteral("Fox urine"), QStringLiteral("Red Fox"), QStringLiteral("Still set"),
                              QDate(2024, 11, 2), QDate()}));
    QVERIFY(CatchRows::store({QStringLiteral("C-2"), QStringLiteral("Bodygrip"), QStringLiteral("Belisle"),
                              QStringLiteral("330 - Mag"), QStringLiteral("Beaver dam"), QStringLiteral("Slide"),
                              QString(), QStringLiteral("Beaver"), QString(), QDate(1999, 12, 30), QDate(2000, 1, 4)}));
}

} // namespace

class TestFrmEditCatch : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestAppFolder> m_folder;
    std::unique_ptr<BoxResponder> m_boxes;
    QPointer<frmEditCatch> m_window;

    void open()
    {
        m_window = new frmEditCatch;
        m_window->show();
        QApplication::setActiveWindow(m_window);
    }
    template <class T> T* control(const char* name)
    {
        T* found = m_window->findChild<T*>(QLatin1String(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }
    QComboBox* combo(int i) { return control<QComboBox>(QStringLiteral("cboBox[%1]").arg(i).toLatin1().constData()); }
    QLineEdit* text(int i) { return control<QLineEdit>(QStringLiteral("txtBox[%1]").arg(i).toLatin1().constData()); }
    QDateEdit* date(int i) { return control<QDateEdit>(QStringLiteral("datBox[%1]").arg(i).toLatin1().constData()); }
    RecordList* list() { return control<RecordList>("lvCatch"); }
    QString loadedID() { return control<QLabel>("lblID")->text(); }
    QString focusName() const { return m_window->focusWidget() ? m_window->focusWidget()->objectName() : QString(); }
    void click(const char* button) { QTest::mouseClick(control<QPushButton>(button), Qt::LeftButton); }
    void clickRow(int row)
    {
        const QRect rect = list()->visualRect(list()->records()->index(row, 1));
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, rect.center());
    }
    QStringList listKeys()
    {
        QStringList keys;
        for (int r = 0; r < list()->records()->rowCount(); ++r)
            keys << list()->records()->key(r);
        return keys;
    }
    bool closed()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !m_window || !m_window->isVisible();
    }

private Q_SLOTS:
    void init()
    {
        m_folder = std::make_unique<TestAppFolder>();
        QVERIFY(m_folder->isValid());
        m_boxes = std::make_unique<BoxResponder>();
    }

    void cleanup()
    {
        delete m_window;
        m_boxes.reset();
        modGlobal::ReleaseCurrentTrap();
        m_folder.reset();
    }

    void listsEveryCatch()
    {
        storeTwo();
        open();
        QCOMPARE(control<QLabel>("lblTitle")->text(), QStringLiteral("Update Catch Records"));
        const QStringList captions{"Control",  "Animal",   "Trap Type",    "Trap Brand",  "Trap Size", "Set Location",
                                   "Set Type", "Date Set", "Bait / Scent", "Date Pulled", "Notes"};
        auto* records = list()->records();
        QCOMPARE(records->columnCount(), captions.size());
        for (int c = 0; c < captions.size(); ++c)
            QCOMPARE(records->headerData(c, Qt::Horizontal).toString(), captions.at(c));
        QCOMPARE(listKeys(), (QStringList{QStringLiteral("C-1"), QStringLiteral("C-2")}));
        QCOMPARE(records->text(0, 1), QStringLiteral("Red Fox"));
        QCOMPARE(records->text(0, 8), QStringLiteral("Fox urine"));
        QCOMPARE(records->text(0, 9), QString());
        QCOMPARE(records->text(1, 7), QLocale::system().toString(QDate(1999, 12, 30), QLocale::ShortFormat));
        QVERIFY(control<QLabel>("lblID")->isHidden());
        QCOMPARE(combo(0)->currentText(), QString());
        QCOMPARE(date(1)->date(), QDate::currentDate());
    }

    void keysInTheList_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("loads");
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
        open();
        list()->setFocus();
        list()->selectRow(1);
        QTest::sendKeyEvent(QTest::KeyAction::Click, list(), Qt::Key(key), typed, Qt::NoModifier);

        QCOMPARE(loadedID(), loads ? QStringLiteral("C-2") : QString());
        QCOMPARE(combo(0)->currentText(), loads ? QStringLiteral("Bodygrip") : QString());
    }

    // Every column goes to its control; the dates come from the stored values (the short form
    // shows a two-digit year), and an empty date pulled leaves that picker as it was.
    void clickLoadsTheRow()
    {
        storeTwo();
        open();
        clickRow(1);
        QCOMPARE(loadedID(), QStringLiteral("C-2"));
        QVERIFY(control<QLabel>("lblID")->isHidden());
        QCOMPARE(combo(0)->currentText(), QStringLiteral("Bodygrip"));
        QCOMPARE(combo(1)->currentText(), QStringLiteral("Belisle"));
        QCOMPARE(combo(2)->currentText(), QStringLiteral("330 - Mag"));
        QCOMPARE(combo(3)->currentText(), QStringLiteral("Beaver"));
        QCOMPARE(text(0)->text(), QStringLiteral("Beaver dam"));
        QCOMPARE(text(1)->text(), QStringLiteral("Slide"));
        QCOMPARE(text(2)->text(), QString());
        QCOMPARE(date(0)->date(), QDate(1999, 12, 30));
        QCOMPARE(date(1)->date(), QDate(2000, 1, 4));

        clickRow(0);
        QCOMPARE(loadedID(), QStringLiteral("C-1"));
        QCOMPARE(date(0)->date(), QDate(2024, 11, 2));
        QCOMPARE(date(1)->date(), QDate(2000, 1, 4));
        QCOMPARE(control<QTextEdit>("rtBox")->toPlainText(), QStringLiteral("Still set"));
        QCOMPARE(m_boxes->count(), 0);
    }

    void updateWritesTheLoadedRow_data()
    {
        QTest::addColumn<bool>("another");
        QTest::newRow("yes, another") << true;
        QTest::newRow("no") << false;
    }

    void updateWritesTheLoadedRow()
    {
        QFETCH(bool, another);
        storeTwo();
        open();
        list()->sortByHeader(0); // C-2 first
        clickRow(0);
        QCOMPARE(loadedID(), QStringLiteral("C-2"));
        combo(3)->setEditText(QStringLiteral("Otter"));
        // No placeholder rule in this window: "Select" is a trap type like any other text.
        combo(0)->setEditText(QStringLiteral("Select"));
        text(2)->setText(QStringLiteral("  Castor mound "));
        date(1)->setDate(QDate(1999, 12, 1));
        m_boxes->answer(another ? BoxResult::Yes : BoxResult::No);
        click("cmdUpdate");

        const auto& box = m_boxes->last();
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
        QCOMPARE(row.value("TrapSize").toString(), QStringLiteral("330 - Mag"));
        QCOMPARE(row.value("Bait").toString(), QStringLiteral("Castor mound"));
        QCOMPARE(CatchRows::dateOf(row, "DateSet"), QDate(1999, 12, 30));
        QCOMPARE(CatchRows::dateOf(row, "DatePulled"), QDate(1999, 12, 1));
        QCOMPARE(rows.at(0).value("Animal").toString(), QStringLiteral("Red Fox"));

        QCOMPARE(closed(), !another);
        if (another) {
            QCOMPARE(loadedID(), QString());
            QCOMPARE(combo(3)->currentText(), QString());
            QCOMPARE(control<QTextEdit>("rtBox")->toPlainText(), QString());
            QCOMPARE(focusName(), QStringLiteral("cboBox[0]"));
            QCOMPARE(listKeys(), (QStringList{QStringLiteral("C-1"), QStringLiteral("C-2")}));
        }
    }

    void updateRefusals_data()
    {
        QTest::addColumn<bool>("loadFirst");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("focus");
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
        open();
        if (loadFirst)
            clickRow(0);
        combo(3)->setEditText(QString());
        click("cmdUpdate");

        QCOMPARE(m_boxes->count(), 1);
        QCOMPARE(m_boxes->last().text, message);
        QCOMPARE(int(m_boxes->last().icon), icon);
        QCOMPARE(m_boxes->last().title, QStringLiteral("Brackwen"));
        if (!focus.isEmpty())
            QCOMPARE(focusName(), focus);
        QCOMPARE(CatchRows::all().at(0).value("Animal").toString(), QStringLiteral("Red Fox"));
        QVERIFY(!closed());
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
        QTest::newRow("declined") << false << false << "Catch Record was NOT Deleted! " << 2;
    }

    void deleteAnswers()
    {
        QFETCH(bool, confirm);
        QFETCH(bool, another);
        QFETCH(QString, message);
        QFETCH(int, rowsLeft);
        storeTwo();
        open();
        clickRow(0);
        m_boxes->answer(confirm ? BoxResult::Yes : BoxResult::No); // the component's confirmation
        if (confirm)
            m_boxes->answer(another ? BoxResult::Yes : BoxResult::No);
        click("cmdDelete");

        QCOMPARE(m_boxes->count(), 2);
        QVERIFY(m_boxes->boxes().first().text.startsWith(QStringLiteral("Delete this Catch Record?")));
        QCOMPARE(m_boxes->last().text, message);
        QCOMPARE(m_boxes->last().title,
                 confirm ? QStringLiteral("Record Removed Successfully") : QStringLiteral("Brackwen"));
        QCOMPARE(m_boxes->last().icon, confirm ? BoxIcon::Question : BoxIcon::Exclamation);
        const auto rows = CatchRows::all();
        QCOMPARE(rows.size(), rowsLeft);
        QCOMPARE(rows.last().value("CatchID").toString(), QStringLiteral("C-2"));
        QCOMPARE(closed(), confirm && !another);
        if (!closed()) {
            QCOMPARE(loadedID(), QString());
            QCOMPARE(combo(0)->currentText(), QString());
            QCOMPARE(text(0)->text(), QString());
            QCOMPARE(listKeys().size(), rowsLeft);
        }
    }
};

QTEST_MAIN(TestFrmEditCatch)
#include "tst_frmeditcatch.moc"
