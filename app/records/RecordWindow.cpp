/*
 * Runs the flows every record window shares, all driven by the Table that a subclass fills:
 * listing records, loading a chosen row into the update controls, checking entries, and saving,
 * updating and deleting through the Operations callbacks against the current Trap object.
 * finishSetup must run after m_table is filled, because it connects only the buttons and list that
 * are set and installs the Enter filters on the chains. Each write checks its area in order,
 * builds the field-text array from the area's elements, then asks whether to go on or close.
 * Record sets pass through the shared modGlobal record set and are closed once they have been
 * read.
 */
#include "RecordWindow.h"

#include "AppInfo.h"
#include "BusyPointer.h"
#include "modGlobal.h"
#include "MsgBox.h"
#include "NumberText.h"
#include "PickLists.h"
#include "Picture.h"
#include "ReadFailureLine.h"
#include "WriteFailure.h"
#include "RecordWidgets.h"
#include "TextBox.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTextEdit>

using shell::BoxButtons;
using shell::BoxIcon;
using shell::BoxResult;

namespace {

// The notes text of a loaded record, and the notes box's own text of it.
const char* const kLoadedNotes = "loadedNotes";
// setControlValue stores both of these as dynamic properties on the notes box, and textOf reads
// them back.
const char* const kLoadedPlain = "loadedPlain";

} // namespace

RecordWindow::RecordWindow(QWidget* parent) : QWidget(parent)
{
    // The window is deleted when it closes, so it is never shown again after closeWindow.
    setAttribute(Qt::WA_DeleteOnClose);
    RecordWidgets::styleWindow(this);
}

RecordWindow::~RecordWindow() = default;

QDateTime RecordWindow::dateOf(QWidget* picker)
{
    // The time is set to midnight, so two pickers on the same day give equal values; any widget
    // other than a date picker gives a null QDateTime.
    if (auto* date = qobject_cast<QDateEdit*>(picker))
        return QDateTime(date->date(), QTime(0, 0));
    return QDateTime();
}

QString RecordWindow::textOf(QWidget* control)
{
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return combo->currentText();
    if (auto* line = qobject_cast<QLineEdit*>(control))
        return line->text();
    if (auto* notes = qobject_cast<QTextEdit*>(control)) {
        // Notes the user has not changed go back as they were loaded: the box turns CR LF and
        // other line separators into its own line breaks.
        const QString plain = notes->toPlainText();
        if (plain == notes->property(kLoadedPlain).toString())
            return notes->property(kLoadedNotes).toString();
        // Any edit, even a single character, makes the box's own text the one that is stored.
        return plain;
    }
    // A label gives its shown text, as with the hidden key label.
    if (auto* label = qobject_cast<QLabel*>(control))
        return label->text();
    // A date picker also lands here, so its text is empty and a Required check on it always
    // refuses.
    return QString();
}

void RecordWindow::finishSetup()
{
    setWindowTitle(app::ChildCaption());
    setWindowIcon(shell::loadIcon(QStringLiteral("images/velmoor.ico")));
    // The key label starts empty and hidden, so no record counts as loaded until a row is chosen.
    if (m_table.lblID) {
        m_table.lblID->clear();
        m_table.lblID->hide();
    }

    // Buttons left null in the table are skipped, so a window without an update area still sets
    // up.
    auto connectButton = [this](QAbstractButton* button, void (RecordWindow::*slot)()) {
        if (button)
            connect(button, &QAbstractButton::clicked, this, slot);
    };
    connectButton(m_table.cmdSave, &RecordWindow::saveRecord);
    connectButton(m_table.cmdUpdate, &RecordWindow::updateRecord);
    connectButton(m_table.cmdDelete, &RecordWindow::deleteRecord);
    connectButton(m_table.add ? m_table.add->cmdClear : nullptr, &RecordWindow::clearAdd);
    connectButton(m_table.edit ? m_table.edit->cmdClear : nullptr, &RecordWindow::clearEdit);
    connectButton(m_table.cmdClose, &RecordWindow::closeWindow);
    if (m_table.list)
        connect(m_table.list, &RecordList::rowChosen, this, &RecordWindow::loadSelectedRow);

    // The last control of each chain gets no filter, so Enter there keeps its normal action; an
    // editable combo hands keys to its inner line edit, so that line edit gets the filter too.
    for (const auto& chain : std::as_const(m_table.enterChains)) {
        for (int i = 0; i + 1 < chain.size(); ++i) {
            chain.at(i)->installEventFilter(this);
            if (auto* combo = qobject_cast<QComboBox*>(chain.at(i)); combo && combo->lineEdit())
                combo->lineEdit()->installEventFilter(this);
        }
    }

    // The new current Trap must exist before refillList, which loads through it.
    modGlobal::NewCurrentTrap();
    refillList();
    // adjustSize lays the window out first, so sizeHint holds its final size, which then fixes the
    // window against resizing.
    adjustSize();
    setFixedSize(sizeHint());
}

bool RecordWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            QWidget* source = qobject_cast<QWidget*>(watched);
            // Enter in an editable combo comes from its inner line edit; swapping in the combo
            // lets indexOf find it in the chain.
            if (source && qobject_cast<QLineEdit*>(source) && qobject_cast<QComboBox*>(source->parentWidget()))
                source = source->parentWidget();
            for (const auto& chain : std::as_const(m_table.enterChains)) {
                const int at = int(chain.indexOf(source));
                // The first chain holding the control decides; returning true consumes the Enter,
                // so the control itself never sees it.
                if (at >= 0 && at + 1 < chain.size()) {
                    chain.at(at + 1)->setFocus(Qt::TabFocusReason);
                    return true;
                }
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void RecordWindow::startBusy(std::optional<BusyPointer>& busy)
{
    // Does nothing when the table turns the pointer off or one is already held, so a second call
    // within a flow keeps a single pointer.
    if (m_table.busyWhileWriting && !busy)
        busy.emplace(this);
}

bool RecordWindow::refuses(const Check& check) const
{
    const QString text = textOf(check.control);
    switch (check.kind) {
    case Check::Kind::Chosen:
        // With placeholder set, the pick list's placeholder text counts as no choice at all.
        return text.isEmpty() || (check.placeholder && text == PickLists::placeholder());
    case Check::Kind::Required:
        return text.isEmpty();
    case Check::Kind::Quantity:
        // An empty quantity or price passes; only a Required check refuses an empty box.
        return !text.isEmpty() && !NumberText::toQuantity(text);
    case Check::Kind::Single:
        return !text.isEmpty() && !NumberText::toSingle(text);
    case Check::Kind::NotLater:
        // Compared by day only, so a picker showing today passes.
        return dateOf(check.control).date() > QDate::currentDate();
    }
    return false;
}

bool RecordWindow::passes(const QList<Check>& checks, std::optional<BusyPointer>& busy)
{
    for (const Check& check : checks) {
        if (refuses(check)) {
            // The busy pointer is dropped before the error box, then focus goes to the refused
            // control; the checks after it are not run.
            busy.reset();
            shell::MsgBox(check.message, BoxIcon::Critical, BoxButtons::Ok);
            check.control->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    return true;
}

QString RecordWindow::newControlNumber()
{
    auto& records = modGlobal::SharedRecordset();
    // The query's set goes into the shared record set slot so that CloseRecordset below releases
    // it.
    records = m_table.operations.newNumber(*modGlobal::CurrentTrap());
    // An unreadable answer gives 0 (the component has already reported it); an empty table 1.
    qlonglong number = 0;
    if (records && records->IsOpen()) {
        records->MoveFirst();
        if (!records->IsEOF()) {
            const QVariant largest = records->Fields(m_table.operations.newNumberField);
            bool ok = true;
            // A null largest value counts as 0 and gives 1; a value that does not convert leaves
            // number at 0. Example: a largest value of 41 gives 42, so a trap window returns
            // BN-42.
            const qlonglong value = largest.isNull() ? 0 : largest.toLongLong(&ok);
            if (ok)
                number = value == 0 ? 1 : value + 1;
        }
    }
    // The set is closed whatever the outcome, even when the query gave no open set.
    modGlobal::CloseRecordset();
    return m_table.operations.prefix + QString::number(number);
}

QStringList RecordWindow::fieldTexts(const Area& area, const QString& controlNumber) const
{
    QStringList strText;
    // The array always has arraySize elements; a null element, or an index past the end of
    // elements, leaves an empty string.
    strText.reserve(m_table.arraySize);
    for (int i = 0; i < m_table.arraySize; ++i) {
        QWidget* control = area.elements.value(i);
        strText.append(control ? textOf(control) : QString());
    }
    // The control number overwrites whatever text sat at keyElement; a keyElement outside the
    // array, such as -1, leaves the array as it is.
    if (area.keyElement >= 0 && area.keyElement < strText.size())
        strText[area.keyElement] = controlNumber;
    // completeArray runs last, so computed elements can use the control number and every entry
    // text.
    if (area.completeArray)
        area.completeArray(strText);
    return strText;
}

bool RecordWindow::askAnother(const QString& line, const QString& question, const QString& title)
{
    const QString text = line + QStringLiteral("\n\n") + question;
    // No is the default button, so Enter on the box answers No, and the callers then close the
    // window.
    return shell::MsgBox(text, BoxIcon::Question, BoxButtons::YesNo, title, BoxResult::No) == BoxResult::Yes;
}

void RecordWindow::saveRecord()
{
    if (!m_table.add || !m_table.operations.add)
        return;
    std::optional<BusyPointer> busy;
    startBusy(busy);
    modGlobal::TrimTexts(this);
    if (!passes(m_table.add->checks, busy))
        return;
    startBusy(busy);
    // A control number is only fetched once every check has passed.
    const QString controlNumber = newControlNumber();
    const bool saved = m_table.operations.add(*modGlobal::CurrentTrap(), fieldTexts(*m_table.add, controlNumber));
    busy.reset();
    if (!saved) {
        // What the user typed stays, so the save can be tried again.
        shell::MsgBox(m_table.texts.notSaved, BoxIcon::Critical, BoxButtons::Ok, QStringLiteral(" ERROR"));
        return;
    }
    // The add area is cleared and the list refilled before the question, so the new record is
    // listed whatever the answer.
    clearAdd();
    refillList();
    if (!askAnother(m_table.texts.saved, m_table.texts.addAnother, QStringLiteral("Record Saved Successfully"))) {
        closeWindow();
        return;
    }
    // Yes keeps the window open; with no anotherFocus set, focus stays where clearArea left it.
    if (m_table.add->anotherFocus)
        m_table.add->anotherFocus->setFocus(Qt::OtherFocusReason);
}

void RecordWindow::updateRecord()
{
    if (!m_table.edit || !m_table.operations.update)
        return;
    // An empty key label means no row is loaded (clearEdit empties it), so nothing is sent.
    const QString controlNumber = m_table.lblID ? m_table.lblID->text() : QString();
    if (controlNumber.isEmpty()) {
        shell::MsgBox(m_table.texts.selectToUpdate, BoxIcon::Exclamation, BoxButtons::Ok);
        return;
    }
    std::optional<BusyPointer> busy;
    // Unlike saveRecord, the busy pointer starts only after the checks have passed.
    modGlobal::TrimTexts(this);
    if (!passes(m_table.edit->checks, busy))
        return;
    startBusy(busy);
    const bool updated = m_table.operations.update(*modGlobal::CurrentTrap(), fieldTexts(*m_table.edit, controlNumber));
    busy.reset();
    if (!updated) {
        // The loaded record and the changes stay, so the update can be tried again.
        shell::MsgBox(m_table.texts.notUpdated, BoxIcon::Critical, BoxButtons::Ok, QStringLiteral(" ERROR"));
        return;
    }
    // clearEdit also empties the key label, so another update needs a row chosen again.
    clearEdit();
    refillList();
    if (!askAnother(m_table.texts.updated, m_table.texts.updateAnother, m_table.texts.updatedTitle)) {
        closeWindow();
        return;
    }
    if (m_table.edit->anotherFocus)
        m_table.edit->anotherFocus->setFocus(Qt::OtherFocusReason);
}

void RecordWindow::deleteRecord()
{
    if (!m_table.edit || !m_table.operations.remove)
        return;
    const QString controlNumber = m_table.lblID ? m_table.lblID->text() : QString();
    if (controlNumber.isEmpty()) {
        shell::MsgBox(m_table.texts.selectToDelete, BoxIcon::Exclamation, BoxButtons::Ok);
        return;
    }
    std::optional<BusyPointer> busy;
    startBusy(busy);
    // Delete runs no entry checks; it sends only the control number from the key label.
    const bool deleted = m_table.operations.remove(*modGlobal::CurrentTrap(), controlNumber);
    busy.reset();
    if (!deleted) {
        shell::MsgBox(m_table.texts.notDeleted, BoxIcon::Exclamation, BoxButtons::Ok);
        // Unlike a failed update, a failed delete still clears the update area, so the record must
        // be chosen again.
        clearEdit();
        return;
    }
    clearEdit();
    refillList();
    // Only No closes the window; after Yes, focus stays where clearEdit left it.
    if (!askAnother(m_table.texts.deleted, m_table.texts.deleteAnother, QStringLiteral("Record Removed Successfully")))
        closeWindow();
}

void RecordWindow::clearArea(const Area& area)
{
    for (QWidget* control : area.clears) {
        if (auto* combo = qobject_cast<QComboBox*>(control)) {
            combo->setCurrentIndex(-1);
            // The edit text is cleared as well, so an editable combo does not keep typed text once
            // its index is reset.
            combo->clearEditText();
        } else if (auto* line = qobject_cast<QLineEdit*>(control)) {
            line->clear();
        } else if (auto* notes = qobject_cast<QTextEdit*>(control)) {
            notes->clear();
        } else if (auto* picker = qobject_cast<QDateEdit*>(control)) {
            // A date picker cannot be empty, so clearing sets it back to today.
            picker->setDate(QDate::currentDate());
        }
    }
    if (area.clearFocus)
        area.clearFocus->setFocus(Qt::OtherFocusReason);
}

void RecordWindow::clearAdd()
{
    if (m_table.add)
        clearArea(*m_table.add);
}

void RecordWindow::clearEdit()
{
    if (!m_table.edit)
        return;
    if (m_table.lblID) {
        m_table.lblID->clear();
        m_table.lblID->hide();
    }
    clearArea(*m_table.edit);
}

void RecordWindow::refillList()
{
    if (!m_table.list || !m_table.operations.load)
        return;
    // The busy pointer stays up for the whole fill and goes away when the method returns.
    BusyPointer busy(this);
    auto& records = modGlobal::SharedRecordset();
    records = m_table.operations.load(*modGlobal::CurrentTrap());
    m_table.list->refill(records.get());
    modGlobal::CloseRecordset();
    // On a read failure the window's object name goes into the log, and ReadFailureLine is given
    // the list and the three write buttons.
    if (modGlobal::CurrentTrap()->LastReadFailed()) {
        const Trap& trap = *modGlobal::CurrentTrap();
        shell::LogFailure(trap.LastReadErrorNumber(), objectName() + QStringLiteral(" List Procedure"),
                          trap.LastReadErrorDescription());
        ReadFailureLine::show(m_table.list, {m_table.cmdSave, m_table.cmdUpdate, m_table.cmdDelete});
    }
}

void RecordWindow::setControlValue(QWidget* control, const QVariant& value, const QString& text)
{
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        // findText gives -1 when the text is not in the list; setEditText then still shows a
        // stored value that is missing from the pick list, in an editable combo.
        combo->setCurrentIndex(combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
        combo->setEditText(text);
    } else if (auto* line = qobject_cast<QLineEdit*>(control)) {
        // Whole, however long: an update that changes nothing must store the record as it was.
        TextBox::setWholeText(line, text);
    } else if (auto* notes = qobject_cast<QTextEdit*>(control)) {
        notes->setPlainText(text);
        notes->setProperty(kLoadedNotes, text);
        // Both the loaded text and the box's own rendering of it are kept, so textOf can tell that
        // the notes are unchanged and return the original.
        notes->setProperty(kLoadedPlain, notes->toPlainText());
    } else if (auto* picker = qobject_cast<QDateEdit*>(control)) {
        // The stored date itself: the short form's two-digit year would read back wrongly.
        const QDate date = value.typeId() == QMetaType::QDate ? value.toDate() : value.toDateTime().date();
        // A value that holds neither a date nor a date-time gives an invalid date, and the picker
        // keeps the day it already showed.
        if (date.isValid())
            picker->setDate(date);
    }
}

void RecordWindow::loadSelectedRow()
{
    if (!m_table.list)
        return;
    const int row = m_table.list->selectedRow();
    // A negative row means nothing is selected, and nothing is loaded.
    if (row < 0)
        return;
    BusyPointer busy(this);
    const RecordModel* records = m_table.list->records();
    if (m_table.lblID)
        m_table.lblID->setText(records->key(row));
    for (int column = 0; column < m_table.loadInto.size(); ++column) {
        QWidget* control = m_table.loadInto.at(column);
        if (!control)
            continue;
        const QVariant value = records->value(row, column);
        // QList::value returns an empty function past the end of loadText, so such columns fall
        // back to NumberText::cellText.
        const auto& reformat = m_table.loadText.value(column);
        setControlValue(control, value, reformat ? reformat(value) : NumberText::cellText(value));
    }
}

void RecordWindow::closeWindow()
{
    // Inside an MDI area, the subwindow frame is closed rather than only this widget within it;
    // outside one, the window closes itself.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}
