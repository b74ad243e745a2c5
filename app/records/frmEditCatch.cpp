/*
 * Update window for catch records: a title, the list of stored catches across the full width, and
 * below it the catch entries with a column of Update, Clear, Delete and Exit buttons. A row loaded
 * from the list fills the entries by the loadInto mapping, column by column. fillTable sets only
 * the load, update and remove operations with their texts and the update area, so records are not
 * added here. finishSetup runs after the table is complete.
 */
#include "frmEditCatch.h"

#include "RecordWidgets.h"
#include "Trap.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

frmEditCatch::frmEditCatch(QWidget* parent) : RecordWindow(parent)
{
    setObjectName(QStringLiteral("frmEditCatch"));

    QLabel* title = RecordWidgets::titleLabel(QStringLiteral("Update Catch Records"), this);
    // These widths are plain pixels, not twips as in the address book and fur sale lists.
    const QList<RecordList::Column> columns{
        {QStringLiteral("Control"), QStringLiteral("CatchID"), 55},
        {QStringLiteral("Animal"), QStringLiteral("Animal"), 80},
        {QStringLiteral("Trap Type"), QStringLiteral("TrapType"), 85},
        {QStringLiteral("Trap Brand"), QStringLiteral("TrapBrand"), 85},
        {QStringLiteral("Trap Size"), QStringLiteral("TrapSize"), 65},
        {QStringLiteral("Set Location"), QStringLiteral("Location"), 105},
        {QStringLiteral("Set Type"), QStringLiteral("SetType"), 85},
        {QStringLiteral("Date Set"), QStringLiteral("DateSet"), 80},
        {QStringLiteral("Bait / Scent"), QStringLiteral("Bait"), 90},
        {QStringLiteral("Date Pulled"), QStringLiteral("DatePulled"), 80},
        {QStringLiteral("Notes"), QStringLiteral("Notes"), 140},
    };
    lvCatch = new RecordList(QStringLiteral("lvCatch"), QStringLiteral("CatchID"), columns, this);
    lvCatch->setAccessibleName(QStringLiteral("Catch records"));
    // Loading from the keyboard is limited to EnterOnly, which goes with the click-or-Enter
    // loading this window offers.
    lvCatch->setLoadKeys(RecordList::LoadKeys::EnterOnly);
    lvCatch->setMinimumSize(930, 200);

    lblID = RecordWidgets::keyLabel(this);
    auto* grid = new QGridLayout;
    // false marks the update side; the "Box" names are kept, and lblID goes beside the entries.
    entry.build(grid, this, EntrySide{false, QStringLiteral("Box"), QString(), lblID});
    // A taller notes box than the entry's default.
    entry.rtBox->setFixedHeight(110);

    cmdUpdate = RecordWidgets::button(QStringLiteral("&Update"), QStringLiteral("cmdUpdate"), this);
    cmdClear = RecordWidgets::button(QStringLiteral("&Clear"), QStringLiteral("cmdClear"), this);
    cmdDelete = RecordWidgets::button(QStringLiteral("&Delete"), QStringLiteral("cmdDelete"), this);
    cmdExit = RecordWidgets::button(QStringLiteral("e&Xit"), QStringLiteral("cmdExit"), this);
    auto* clearAndDelete = new QHBoxLayout;
    clearAndDelete->addWidget(cmdClear);
    clearAndDelete->addWidget(cmdDelete);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdUpdate);
    buttons->addLayout(clearAndDelete);
    buttons->addWidget(cmdExit);
    buttons->addStretch();
    // The same placement as in frmCatch: under the notes, spanning three rows of column 0.
    grid->addLayout(buttons, entry.notesRow + 1, 0, 3, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(lvCatch, 1);
    // The entries keep to the left; the list has the whole width for its eleven columns.
    auto* entries = new QHBoxLayout;
    // The entries get three parts of the width and the empty stretch two, so the grid keeps to
    // about the left three fifths.
    entries->addLayout(grid, 3);
    entries->addStretch(2);
    layout->addLayout(entries);

    fillTable();
    finishSetup();
}

void frmEditCatch::fillTable()
{
    Table& t = m_table;
    t.arraySize = entry.arraySize();

    t.operations.load = [](Trap& trap) { return trap.LoadCatch(); };
    // The date is read from the entry when Update is pressed.
    t.operations.update = [this](Trap& trap, const QStringList& strText) {
        return trap.UpdateCatch(strText, entry.datDate());
    };
    t.operations.remove = [](Trap& trap, const QString& strID) { return trap.DeleteCatch(strID); };

    t.texts.selectToUpdate = QStringLiteral("Select a record to upadte! ");
    t.texts.updated = QStringLiteral("Catch Record Updated! ");
    t.texts.updateAnother = QStringLiteral("Do you want to update another Catch record? ");
    t.texts.updatedTitle = QStringLiteral("Record Saved Successfully");
    t.texts.notUpdated = QStringLiteral("Catch Record was NOT Updated! ");
    t.texts.selectToDelete = QStringLiteral("Select a record to delete. ");
    t.texts.deleted = QStringLiteral("Catch Record Deleted! ");
    t.texts.deleteAnother = QStringLiteral("Do you want to delete another Catch record? ");
    t.texts.notDeleted = QStringLiteral("Catch Record was NOT Deleted! ");

    // Here Clear sends the focus to the first entry, not to the list as in the address book.
    t.edit = entry.area(false, cmdClear, entry.first(), entry.first());

    t.list = lvCatch;
    t.lblID = lblID;
    // By column: Control, Animal, Trap Type, Trap Brand, Trap Size, Set Location, Set Type,
    // Date Set, Bait / Scent, Date Pulled, Notes.
    t.loadInto = {nullptr,         entry.cboBox[3], entry.cboBox[0], entry.cboBox[1], entry.cboBox[2], entry.txtBox[0],
                  entry.txtBox[1], entry.datBox[0], entry.txtBox[2], entry.datBox[1], entry.rtBox};
    t.enterChains = entry.enterChains();
    t.cmdUpdate = cmdUpdate;
    t.cmdDelete = cmdDelete;
    t.cmdClose = cmdExit;
}
