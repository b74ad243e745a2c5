/*
 * Sets up the trap inventory window on the shared two-frame base. The constructor hands
 * buildFrames the frame titles, the picture, the close button's name, the two entry panels and a
 * factory for the record list. fillTable then fills m_table with the Trap calls, the messages and
 * the column-to-widget map used to add, update and delete trap records. fillTable runs before
 * finishSetup.
 */
#include "frmTrap.h"

#include "RecordRules.h"
#include "Trap.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

frmTrap::frmTrap(QWidget* parent) : TwoFrameWindow(parent)
{
    setObjectName(QStringLiteral("frmTrap"));

    Frames frames;
    frames.addTitle = QStringLiteral("[ Add Traps ]");
    frames.picture = QStringLiteral("images/trap_01.jpg");
    frames.editTitle = QStringLiteral("[ Update Trap Records ]");
    frames.closeName = QStringLiteral("cmdExit");
    // buildFrames calls this with the frame that holds the list. The list is keyed on TrapID, and
    // the pointer is kept in lvTraps as well as returned.
    frames.makeList = [this](QWidget* frame) {
        const QList<RecordList::Column> columns{
            {QStringLiteral("Control"), QStringLiteral("TrapID"), 60},
            {QStringLiteral("Trap Type"), QStringLiteral("TrapType"), 100},
            {QStringLiteral("Trap Brand"), QStringLiteral("TrapBrand"), 95},
            {QStringLiteral("Size"), QStringLiteral("TrapSize"), 65},
            {QStringLiteral("Treatment"), QStringLiteral("Treatment"), 95},
            {QStringLiteral("Date Treated"), QStringLiteral("TreatedDate"), 85},
            {QStringLiteral("Qty"), QStringLiteral("Qty"), 40, Qt::AlignHCenter},
            {QStringLiteral("Notes"), QStringLiteral("Notes"), 150},
        };
        lvTraps = new RecordList(QStringLiteral("lvTraps"), QStringLiteral("TrapID"), columns, frame);
        lvTraps->setAccessibleName(QStringLiteral("Trap records"));
        return lvTraps;
    };
    frames.addEntry = &addEntry;
    frames.editEntry = &editEntry;
    cmdExit = buildFrames(frames);

    fillTable();
    finishSetup();
}

void frmTrap::fillTable()
{
    Table& t = m_table;

    t.operations.prefix = RecordRules::controlPrefix(RecordRules::Kind::Traps);
    t.operations.newNumberField = QStringLiteral("NewTrapID");
    t.operations.load = [](Trap& trap) { return trap.LoadTraps(); };
    t.operations.newNumber = [](Trap& trap) { return trap.GetNewTrapID(); };
    // The date and quantity are read from addEntry when a save runs, not when the lambda is made,
    // so they carry whatever the add panel shows at that moment; update does the same with
    // editEntry.
    t.operations.add = [this](Trap& trap, const QStringList& strText) {
        return trap.AddTrap(strText, addEntry.date(), addEntry.quantity());
    };
    t.operations.update = [this](Trap& trap, const QStringList& strText) {
        return trap.UpdateTrap(strText, editEntry.date(), editEntry.quantity());
    };
    t.operations.remove = [](Trap& trap, const QString& strID) { return trap.DeleteTrap(strID); };

    t.texts.saved = QStringLiteral("New Trap Record Saved! ");
    t.texts.addAnother = QStringLiteral("Do you want to add another Trap record? ");
    t.texts.notSaved = QStringLiteral("Trap Record was NOT Saved! ");
    t.texts.selectToUpdate = QStringLiteral("Select a record to update. ");
    t.texts.updated = QStringLiteral("Trap Record Updated! ");
    t.texts.updateAnother = QStringLiteral("Do you want to update another Trap record? ");
    t.texts.notUpdated = QStringLiteral("Trap Record was NOT Updated! ");
    t.texts.selectToDelete = QStringLiteral("Select a record to delete. ");
    t.texts.deleted = QStringLiteral("Trap Record Deleted! ");
    t.texts.deleteAnother = QStringLiteral("Do you want to delete another Trap record? ");
    t.texts.notDeleted = QStringLiteral("Trap Record was NOT Deleted! ");

    // By column: Control, Trap Type, Trap Brand, Size, Treatment, Date Treated, Qty, Notes.
    const TrapEntry& e = editEntry;
    // There is one entry per list column, in the columns' order, so a selected row fills the
    // update panel. The null first entry keeps the Control (TrapID) value out of the edit widgets.
    // Adding or reordering a list column needs the same change here.
    t.loadInto = {nullptr, e.cbo[0], e.cbo[1], e.cbo[2], e.txt[0], e.dat, e.txt[1], e.rt};
}
