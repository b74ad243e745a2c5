/*
 * Drives the owner-profile windows frmAddOwner and frmEditOwner through a WindowDriver. The driver
 * records each message box as a BoxRequest and can preset its answer. The tests then check those
 * boxes, the focus and visibility, and the owner rows read back through Trap. Each test starts in
 * init with a fresh driver, a counter in place of the end-program hook and an empty global owner
 * name. Fields are addressed by index 0 to 6 in the order Complete lists them: last name, first
 * name, address, city, state, postal code, e-mail. Several tests delete the database file so that
 * the next save fails.
 */
#include "BrackwenVersion.h"
#include "ChildWindows.h"
#include "frmAddOwner.h"
#include "frmEditOwner.h"
#include "modGlobal.h"
#include "Trap.h"
#include "WindowDriver.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using corvane::BoxButtons;
using corvane::BoxIcon;
using corvane::BoxResult;

namespace {

// Expected texts of the box shown after a successful or a failed save; the trailing blank is part
// of the compared text.
const QString SavedText = QStringLiteral("Profile Information Saved! ");
const QString NotSavedText = QStringLiteral("Profile Record was NOT Saved! ");

// The object name carries the index in brackets, so index 0 finds txtBox[0], the first field.
QLineEdit* box(QWidget* window, int index)
{
    return WindowDriver<>::find<QLineEdit>(window, QStringLiteral("txtBox[%1]").arg(index));
}

// Finds the caption named lblData[index], which has the same index as the box it belongs to.
QLabel* caption(QWidget* window, int index)
{
    return WindowDriver<>::find<QLabel>(window, QStringLiteral("lblData[%1]").arg(index));
}

QPushButton* button(QWidget* window, const char* name)
{
    return WindowDriver<>::find<QPushButton>(window, QLatin1String(name));
}

// Sets boxes 0 to size-1 in list order; a shorter list leaves the later boxes as they were, and no
// key events are sent.
void fill(QWidget* window, const QStringList& texts)
{
    for (int i = 0; i < texts.size(); ++i)
        box(window, i)->setText(texts.at(i));
}

// A profile that passes every check; data rows copy it and change a single field.
const QStringList Complete = {QStringLiteral("Smith"),           QStringLiteral("John"), QStringLiteral("12 Pine Road"),
                              QStringLiteral("Elk Falls"),       QStringLiteral("MN"),   QStringLiteral("55901"),
                              QStringLiteral("john@example.com")};

// Every owner row as column -> text.
QList<QHash<QString, QString>> ownerRows()
{
    QList<QHash<QString, QString>> rows;
    Trap trap;
    auto rs = trap.LoadOwner();
    // A null recordset yields an empty list, so an unreadable store looks the same as one with no
    // rows.
    if (!rs)
        return rows;
    // Walks from the first row to EOF, copying each field by name as text.
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
        QHash<QString, QString> row;
        for (const QString& column : rs->FieldNames())
            row.insert(column, rs->Fields(column).toString());
        rows << row;
    }
    return rows;
}

void showActive(QWidget* window)
{
    window->show();
    window->activateWindow();
    // On failure QVERIFY returns only from this helper; the focus checks that follow need the
    // window to be active.
    QVERIFY(QTest::qWaitForWindowActive(window));
}

} // namespace

class TestProfile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void checks_data();
    void checks();
    void savesTrimmedKeyAndFullName();
    void closeQuestion_data();
    void closeQuestion();
    void enterMovesOnWithoutSaving();
    void captionHighlighting();
    void failedAddKeepsWindowAndOwnerName();

    void editShowsLastStoredRow();
    void editWithoutProfileIsEmpty();
    void editSaveUpdatesOwnerName();
    void editFailedSaveStaysOpen();
    void editEnterWalksToSaveThenSaves();

private:
    std::unique_ptr<WindowDriver<>> d;
    // Calls of the end-program hook installed in init; closeQuestion expects 1 after a Yes and 0
    // after a No.
    int m_endProgramCalls = 0;
};

void TestProfile::init()
{
    d = std::make_unique<WindowDriver<>>();
    QVERIFY(d->isValid());
    m_endProgramCalls = 0;
    // Replaces the program's exit with a counter, so a Yes to the close question can be seen
    // without ending the test run.
    modGlobal::setEndProgramHook([this] { ++m_endProgramCalls; });
    modGlobal::SetOwnerName(QString());
}

void TestProfile::cleanup()
{
    // Clearing the hook before the driver goes means no later call reaches the lambda that
    // captures this.
    modGlobal::setEndProgramHook({});
    d.reset();
}

void TestProfile::checks_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("message"); // empty: the profile is saved
    // -1 when the save succeeds and no focus is checked.
    QTest::addColumn<int>("focus");

    // Returns a copy of Complete with one field replaced.
    auto with = [](int index, const QString& text) {
        QStringList texts = Complete;
        texts[index] = text;
        return texts;
    };
    QTest::newRow("complete") << Complete << QString() << -1;
    // A text of blanks only counts as missing, the same as an empty text.
    QTest::newRow("blank-only last name")
        << with(0, QStringLiteral("    ")) << QStringLiteral("Last Name is missing! ") << 0;
    QTest::newRow("no first name") << with(1, QString()) << QStringLiteral("First Name is missing! ") << 1;
    QTest::newRow("no address") << with(2, QStringLiteral(" ")) << QStringLiteral("Address is missing! ") << 2;
    QTest::newRow("no city") << with(3, QString()) << QStringLiteral("City Name is missing! ") << 3;
    // A state of one letter plus a blank fails, while the three-letter row below passes.
    QTest::newRow("one-letter state") << with(4, QStringLiteral("M ")) << QStringLiteral("State/Prov is incomplete! ")
                                      << 4;
    QTest::newRow("three-letter state") << with(4, QStringLiteral("QUE")) << QString() << -1;
    // Four characters fail; the ten-character row below passes.
    QTest::newRow("four-character postal code")
        << with(5, QStringLiteral("5590")) << QStringLiteral("Postal (ZIP) Code is incomplete! ") << 5;
    QTest::newRow("ten-character postal code") << with(5, QStringLiteral("55901-1234")) << QString() << -1;
    // The e-mail field is not checked.
    QTest::newRow("empty e-mail accepted") << with(6, QString()) << QString() << -1;
    // City is empty and the postal code is too short; the expected city message and focus 3 show
    // that the checks run in field order and stop at the first failure.
    QStringList twoFaults = with(3, QString());
    twoFaults[5] = QStringLiteral("1");
    QTest::newRow("first failure in field order") << twoFaults << QStringLiteral("City Name is missing! ") << 3;
}

void TestProfile::checks()
{
    QFETCH(QStringList, texts);
    QFETCH(QString, message);
    QFETCH(int, focus);

    frmAddOwner window;
    showActive(&window);
    fill(&window, texts);
    button(&window, "cmdSave")->click();

    // Exactly one box either way: the saved notice on success, only the first failure message
    // otherwise.
    QCOMPARE(d->boxes().count(), 1);
    const corvane::BoxRequest& shown = d->boxes().last();
    if (message.isEmpty()) {
        QCOMPARE(shown.text, SavedText);
        QCOMPARE(shown.icon, BoxIcon::Exclamation);
        QCOMPARE(shown.title, QStringLiteral("Record Saved Successfully"));
        QVERIFY(!window.isVisible());
        // A successful save closes the dialog with Accepted.
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QCOMPARE(ownerRows().size(), 1);
    } else {
        QCOMPARE(shown.text, message);
        QCOMPARE(shown.icon, BoxIcon::Critical);
        QCOMPARE(shown.buttons, BoxButtons::Ok);
        QCOMPARE(shown.title, QStringLiteral("Brackwen"));
        QVERIFY(window.isVisible());
        // Focus moves to the box that failed.
        QCOMPARE(QApplication::focusWidget(), box(&window, focus));
        // A failed check stores nothing and sets no owner name.
        QVERIFY(ownerRows().isEmpty());
        QVERIFY(modGlobal::OwnerName().isEmpty());
    }
}

void TestProfile::savesTrimmedKeyAndFullName()
{
    frmAddOwner window;
    showActive(&window);
    QStringList texts = Complete;
    // Leading and trailing blanks are expected to be trimmed before the key and full name are
    // built.
    texts[0] = QStringLiteral("  Smith  ");
    texts[1] = QStringLiteral(" John ");
    fill(&window, texts);
    button(&window, "cmdSave")->click();

    const auto rows = ownerRows();
    QCOMPARE(rows.size(), 1);
    // The key is the trimmed last name followed by " - 371"; the full name is first name, a blank,
    // then last name.
    QCOMPARE(rows[0].value(QStringLiteral("OwnerID")), QStringLiteral("Smith - 371"));
    QCOMPARE(rows[0].value(QStringLiteral("FullName")), QStringLiteral("John Smith"));
    QCOMPARE(rows[0].value(QStringLiteral("LName")), QStringLiteral("Smith"));
    QCOMPARE(rows[0].value(QStringLiteral("Email")), QStringLiteral("john@example.com"));
    // A save also sets the global owner name to the full name.
    QCOMPARE(modGlobal::OwnerName(), QStringLiteral("John Smith"));
}

void TestProfile::closeQuestion_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<bool>("yes");

    // Esc is tried only with a No answer.
    QTest::newRow("e&Xit, No") << QStringLiteral("cmdExit") << false;
    QTest::newRow("Esc, No") << QStringLiteral("esc") << false;
    QTest::newRow("window system, No") << QStringLiteral("close") << false;
    QTest::newRow("e&Xit, Yes") << QStringLiteral("cmdExit") << true;
    QTest::newRow("window system, Yes") << QStringLiteral("close") << true;
}

void TestProfile::closeQuestion()
{
    QFETCH(QString, request);
    QFETCH(bool, yes);

    frmAddOwner window;
    bool openAfterQuestion = false;
    QString textAfterQuestion;
    // Preset before the dialog opens, so the question box returns this answer without a user.
    d->boxes().answer(yes ? BoxResult::Yes : BoxResult::No);
    // The zero timer runs after ShowModal has started its modal loop, so the steps run inside that
    // loop.
    QTimer::singleShot(0, &window, [&] {
        fill(&window, Complete);
        if (request == QLatin1String("cmdExit"))
            button(&window, "cmdExit")->click();
        else if (request == QLatin1String("esc"))
            QTest::keyClick(box(&window, 2), Qt::Key_Escape);
        else
            window.close();
        openAfterQuestion = window.isVisible();
        textAfterQuestion = box(&window, 2)->text();
        // After a No the window is still open, so the lambda ends the loop itself; after a Yes the
        // close went through and ShowModal returns on its own.
        if (openAfterQuestion)
            window.done(QDialog::Accepted); // ends this test's modal loop
    });
    // Blocks until the dialog ends.
    window.ShowModal();

    QCOMPARE(d->boxes().count(), 1);
    const corvane::BoxRequest& question = d->boxes().last();
    QCOMPARE(question.text, QStringLiteral("This form must be completed before Brackwen can continue! \n\n"
                                           "Do you want to close the Brackwen program now? "));
    QCOMPARE(question.icon, BoxIcon::Question);
    QCOMPARE(question.buttons, BoxButtons::YesNo);
    QCOMPARE(question.defaultButton, BoxResult::No);
    QCOMPARE(question.title, QStringLiteral("Continue or Exit"));

    // Yes closes the window and calls the end-program hook once; No keeps the window and the
    // entered text.
    QCOMPARE(openAfterQuestion, !yes);
    QCOMPARE(m_endProgramCalls, yes ? 1 : 0);
    if (!yes)
        QCOMPARE(textAfterQuestion, Complete[2]);
    // Neither answer saves anything.
    QVERIFY(ownerRows().isEmpty());
    QVERIFY(modGlobal::OwnerName().isEmpty());
}

void TestProfile::enterMovesOnWithoutSaving()
{
    frmAddOwner window;
    showActive(&window);
    fill(&window, Complete);
    box(&window, 0)->setFocus();
    // Return and Enter alternate and both move focus to the next box.
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(box(&window, i), i % 2 ? Qt::Key_Enter : Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), box(&window, i + 1));
    }
    // Return in the last box moves focus to cmdSave instead of saving.
    QTest::keyClick(box(&window, 6), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), button(&window, "cmdSave"));

    QCOMPARE(box(&window, 6)->text(), Complete[6]);
    // Walking with Enter keeps the texts and shows no box.
    QCOMPARE(d->boxes().count(), 0);
    QVERIFY(window.isVisible());
    QVERIFY(ownerRows().isEmpty());
}

void TestProfile::captionHighlighting()
{
    frmAddOwner window;
    // Captions start bold in this dark blue before any box has had focus.
    const QColor darkBlue(0, 0, 0x80);
    QLabel* first = caption(&window, 0);
    QLabel* second = caption(&window, 1);
    QVERIFY(first->font().bold());
    QCOMPARE(first->palette().color(QPalette::WindowText), darkBlue);

    showActive(&window);
    // The focused box's caption turns blue and stays bold.
    box(&window, 0)->setFocus();
    QVERIFY(first->font().bold());
    QCOMPARE(first->palette().color(QPalette::WindowText), QColor(Qt::blue));

    // Leaving a box turns its caption black and not bold, and the next caption turns blue.
    box(&window, 1)->setFocus();
    QVERIFY(!first->font().bold());
    QCOMPARE(first->palette().color(QPalette::WindowText), QColor(Qt::black));
    QCOMPARE(second->palette().color(QPalette::WindowText), QColor(Qt::blue));
    // A caption not yet visited keeps its first look.
    QCOMPARE(caption(&window, 2)->palette().color(QPalette::WindowText), darkBlue);
}

void TestProfile::failedAddKeepsWindowAndOwnerName()
{
    // This name set earlier must survive the failed save.
    modGlobal::SetOwnerName(QStringLiteral("Earlier Name"));
    frmAddOwner window;
    showActive(&window);
    fill(&window, Complete);
    // Without the database file the save fails after the field checks pass.
    QVERIFY(QFile::remove(d->folder().databaseFile()));
    button(&window, "cmdSave")->click();

    QCOMPARE(d->boxes().lastText(), NotSavedText);
    QCOMPARE(d->boxes().last().icon, BoxIcon::Critical);
    QCOMPARE(d->boxes().last().title, QStringLiteral("Brackwen"));
    // The window stays open with the entered text kept.
    QVERIFY(window.isVisible());
    QCOMPARE(box(&window, 0)->text(), Complete[0]);
    QCOMPARE(modGlobal::OwnerName(), QStringLiteral("Earlier Name"));
}

void TestProfile::editShowsLastStoredRow()
{
    Trap trap;
    QVERIFY(trap.AddOwner({"Smith", "John", "12 Pine Road", "Elk Falls", "MN", "55901", "john@example.com",
                           "John Smith", "Smith - 371"}));
    // The edit window reads its fields on construction, and with two rows it is expected to show
    // the second.
    QVERIFY(trap.AddOwner({"Doe", "Jane", "4 Oak Lane", "Birch Bay", "WA", "98230", "", "Jane Doe", "Doe - 371"}));

    frmEditOwner window;
    QCOMPARE(box(&window, 0)->text(), QStringLiteral("Doe"));
    QCOMPARE(box(&window, 4)->text(), QStringLiteral("WA"));
    // The last row's e-mail address is an empty text, which is a value: the earlier row's goes.
    QCOMPARE(box(&window, 6)->text(), QString());
    QCOMPARE(window.windowTitle(), QStringLiteral("Brackwen - " BRACKWEN_VERSION));
    // The shared recordset in modGlobal is expected to be empty once the window has loaded.
    QVERIFY(!modGlobal::SharedRecordset());
}

void TestProfile::editWithoutProfileIsEmpty()
{
    QVERIFY(QFile::remove(d->folder().databaseFile())); // unreadable as well as empty
    frmEditOwner window;
    for (int i = 0; i < 7; ++i)
        QVERIFY(box(&window, i)->text().isEmpty());
    // No message box is shown.
    QCOMPARE(d->boxes().count(), 0);
}

void TestProfile::editSaveUpdatesOwnerName()
{
    Trap trap;
    QVERIFY(
        trap.AddOwner({"Smith", "John", "12 Pine Road", "Elk Falls", "MN", "55901", "", "John Smith", "Smith - 371"}));
    modGlobal::SetOwnerName(QStringLiteral("John Smith"));

    // QPointer turns null once the window is deleted, which the test waits for below.
    QPointer<frmEditOwner> window = ChildWindows::show<frmEditOwner>();
    QVERIFY(window);
    box(window, 0)->setText(QStringLiteral(" Brown "));
    // A four-character postal code fails the same check as in the add window, and the window stays
    // open.
    box(window, 5)->setText(QStringLiteral("5590"));
    button(window, "cmdSave")->click();
    QCOMPARE(d->boxes().lastText(), QStringLiteral("Postal (ZIP) Code is incomplete! "));
    QVERIFY(window->isVisible());

    box(window, 5)->setText(QStringLiteral("55902"));
    button(window, "cmdSave")->click();
    QCOMPARE(d->boxes().lastText(), SavedText);
    QCOMPARE(d->boxes().last().title, QStringLiteral("Record Saved Successfully"));
    // The owner name is rebuilt from the stored first name and the trimmed new last name.
    QCOMPARE(modGlobal::OwnerName(), QStringLiteral("John Brown"));
    // Waits until a window shown through ChildWindows is deleted after a successful edit save.
    QTRY_VERIFY(window.isNull());

    const auto rows = ownerRows();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].value(QStringLiteral("LName")), QStringLiteral("Brown"));
    QCOMPARE(rows[0].value(QStringLiteral("FullName")), QStringLiteral("John Brown"));
    QCOMPARE(rows[0].value(QStringLiteral("Zip")), QStringLiteral("55902"));
    // The key keeps its first value even though the last name changed.
    QCOMPARE(rows[0].value(QStringLiteral("OwnerID")), QStringLiteral("Smith - 371"));
}

void TestProfile::editFailedSaveStaysOpen()
{
    Trap trap;
    // Nine texts: the seven fields in box order, then the full name and the key.
    QVERIFY(trap.AddOwner(Complete + QStringList{"John Smith", "Smith - 371"}));
    modGlobal::SetOwnerName(QStringLiteral("John Smith"));
    frmEditOwner window;
    window.show();
    box(&window, 1)->setText(QStringLiteral("Jack"));
    // Removing the file after loading makes the edit save fail.
    QVERIFY(QFile::remove(d->folder().databaseFile()));
    button(&window, "cmdSave")->click();

    QCOMPARE(d->boxes().lastText(), NotSavedText);
    QCOMPARE(d->boxes().last().icon, BoxIcon::Critical);
    QVERIFY(window.isVisible());
    QCOMPARE(box(&window, 1)->text(), QStringLiteral("Jack"));
    // A failed edit save keeps the typed change and the earlier owner name.
    QCOMPARE(modGlobal::OwnerName(), QStringLiteral("John Smith"));
}

void TestProfile::editEnterWalksToSaveThenSaves()
{
    Trap trap;
    QVERIFY(trap.AddOwner(Complete + QStringList{"John Smith", "Smith - 371"}));
    frmEditOwner window;
    showActive(&window);
    box(&window, 0)->setFocus();
    // Each Return goes to whatever has focus, so seven presses walk from box 0 past box 6 onto
    // cmdSave.
    for (int i = 0; i < 7; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), button(&window, "cmdSave"));
    QCOMPARE(d->boxes().count(), 0);

    // Return on the focused cmdSave saves and closes the window.
    QTest::keyClick(button(&window, "cmdSave"), Qt::Key_Return);
    QCOMPARE(d->boxes().count(), 1);
    QCOMPARE(d->boxes().lastText(), SavedText);
    QVERIFY(!window.isVisible());
}

QTEST_MAIN(TestProfile)
#include "tst_profile.moc"
