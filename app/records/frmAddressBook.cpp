/*
 * Address book window, laid out by hand rather than through TwoFrameWindow. On the left is an
 * unframed entry area with a heading, the ten entry boxes, Save, Clear and a picture; on the right
 * is a framed list of stored addresses over the update entries with Update, Cancel and Delete. The
 * constructor builds both areas and the close button, then fillTable fills m_table with the Trap
 * operations, message texts, both areas, the column-to-widget mapping and the Enter chains, and
 * finishSetup runs last, once the table is complete. Unlike the other windows, each Enter chain
 * here ends at its side's button, and the update side's clear button is labelled Cancel.
 */
#include "frmAddressBook.h"

#include "RecordRules.h"
#include "RecordWidgets.h"
#include "Trap.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmAddressBook::frmAddressBook(QWidget* parent) : RecordWindow(parent)
{
    setObjectName(QStringLiteral("frmAddressBook"));

    auto* areas = new QHBoxLayout;
    // The entry area has a fixed width, so the update frame, with stretch 1, takes the rest.
    areas->addWidget(buildEntryArea());
    areas->addWidget(buildEditFrame(), 1);

    cmdExit = RecordWidgets::button(QStringLiteral("&Close This Page"), QStringLiteral("cmdExit"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(areas);
    layout->addWidget(cmdExit, 0, Qt::AlignHCenter);

    fillTable();
    finishSetup();
}

QWidget* frmAddressBook::buildEntryArea()
{
    auto* area = new QWidget(this);
    area->setObjectName(QStringLiteral("EntryArea"));

    auto* heading = new QLabel(QStringLiteral(" Address List Entry"), area);
    heading->setObjectName(QStringLiteral("lblHeading"));
    QFont headingFont = heading->font();
    // Only the size and weight are changed; the face stays the label's default.
    headingFont.setPointSizeF(9.75);
    headingFont.setBold(true);
    heading->setFont(headingFont);
    heading->setStyleSheet(QStringLiteral("QLabel { color: #000080; }"));
    heading->setAlignment(Qt::AlignCenter);

    auto* grid = new QGridLayout;
    // The "Box" suffix gives the add side's names txtBox[0] to txtBox[9]; no combo start and
    // nothing beside.
    addEntry.build(grid, area, EntrySide{true, QStringLiteral("Box"), QString(), nullptr});

    cmdSave = RecordWidgets::button(QStringLiteral("&Save"), QStringLiteral("cmdSave"), area);
    cmdClear = RecordWidgets::button(QStringLiteral("Clear"), QStringLiteral("cmdClear"), area);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClear);
    buttons->addStretch();

    // The path is taken relative to the application folder, as in the Frames picture of the
    // two-frame windows.
    imgBox = RecordWidgets::pictureBox(QStringLiteral("images/Trap_05.jpg"), QStringLiteral("imgBox"), area);

    auto* layout = new QVBoxLayout(area);
    // Zero margins, because this area is a plain widget rather than a group box with its own
    // border.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(heading);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->addWidget(imgBox, 1);
    area->setFixedWidth(330);
    return area;
}

QWidget* frmAddressBook::buildEditFrame()
{
    QGroupBox* frame = RecordWidgets::frame(QStringLiteral("[ Update Address Book ]"), QStringLiteral("Frame1"), this);
    // Column widths are given in twips and converted for the frame's screen; 1440 twips make one
    // inch, so px(1440) is one inch wide at the frame's resolution.
    const auto px = [frame](int twips) { return RecordWidgets::twipsToPixels(twips, frame); };
    const QList<RecordList::Column> columns{
        {QStringLiteral("ID #"), QStringLiteral("AddressID"), px(600)},
        {QStringLiteral("Full Name"), QStringLiteral("FullName"), px(2000)},
        {QStringLiteral("First Name"), QStringLiteral("FName"), px(1440)},
        {QStringLiteral("Last Name"), QStringLiteral("LName"), px(1440)},
        {QStringLiteral("Address"), QStringLiteral("Address"), px(2000)},
        {QStringLiteral("City"), QStringLiteral("City"), px(2000)},
        {QStringLiteral("State/Prov"), QStringLiteral("State"), px(1500), Qt::AlignHCenter},
        {QStringLiteral("Zip Code"), QStringLiteral("Zip"), px(1440)},
        {QStringLiteral("Home"), QStringLiteral("HPhone"), px(1750)},
        {QStringLiteral("Work"), QStringLiteral("WPhone"), px(1750)},
        {QStringLiteral("Cell"), QStringLiteral("CPhone"), px(1750)},
        {QStringLiteral("Email"), QStringLiteral("Email"), px(2500)},
    };
    // AddressID is the key column, the same field the first column shows.
    lvNames = new RecordList(QStringLiteral("lvNames"), QStringLiteral("AddressID"), columns, frame);
    lvNames->setAccessibleName(QStringLiteral("Address list entries"));
    lvNames->setMinimumSize(650, 170);

    lblID = RecordWidgets::keyLabel(frame);
    auto* grid = new QGridLayout;
    // false marks the update side; lblID is handed to the entry to place beside its boxes.
    editEntry.build(grid, frame, EntrySide{false, QStringLiteral("Edit"), QString(), lblID});

    cmdUpdate = RecordWidgets::button(QStringLiteral("&Update"), QStringLiteral("cmdUpdate"), frame);
    cmdCancel = RecordWidgets::button(QStringLiteral("Cancel"), QStringLiteral("cmdCancel"), frame);
    cmdDelete = RecordWidgets::button(QStringLiteral("&Delete"), QStringLiteral("cmdDelete"), frame);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdUpdate);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdDelete);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(lvNames, 1);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    return frame;
}

void frmAddressBook::fillTable()
{
    Table& t = m_table;
    t.arraySize = addEntry.arraySize();
    // This window turns busyWhileWriting off, where the other windows leave it as the table gives
    // it.
    t.busyWhileWriting = false;

    t.operations.prefix = RecordRules::controlPrefix(RecordRules::Kind::Addresses);
    // The field named here goes with the newNumber operation below.
    t.operations.newNumberField = QStringLiteral("NewNameID");
    // Each operation forwards to the matching Trap method; strText carries the boxes' texts.
    t.operations.load = [](Trap& trap) { return trap.LoadNames(); };
    t.operations.newNumber = [](Trap& trap) { return trap.GetNewNameID(); };
    t.operations.add = [](Trap& trap, const QStringList& strText) { return trap.AddAddress(strText); };
    t.operations.update = [](Trap& trap, const QStringList& strText) { return trap.UpdateAddress(strText); };
    t.operations.remove = [](Trap& trap, const QString& strID) { return trap.DeleteAddress(strID); };

    t.texts.saved = QStringLiteral("New Address Entry Saved! ");
    t.texts.addAnother = QStringLiteral("Do you want to add another Address? ");
    t.texts.notSaved = QStringLiteral("Address Record was NOT Saved! ");
    t.texts.selectToUpdate = QStringLiteral("Select a record to update! ");
    t.texts.updated = QStringLiteral("Address Record Updated! ");
    t.texts.updateAnother = QStringLiteral("Do you want to update another Address Record? ");
    t.texts.notUpdated = QStringLiteral("Address Record was NOT Updated! ");
    t.texts.selectToDelete = QStringLiteral("Select a record to delete! ");
    t.texts.deleted = QStringLiteral("Address Record Deleted! ");
    t.texts.deleteAnother = QStringLiteral("Do you want to delete another Address record? ");
    t.texts.notDeleted = QStringLiteral("Address Record was NOT Deleted! ");

    // After Clear, and after Yes to adding another, the focus goes to the first box.
    t.add = addEntry.area(true, cmdClear, addEntry.first(), addEntry.first());
    // On the update side, both focus targets are the list, so the next record can be picked at
    // once.
    t.edit = editEntry.area(false, cmdCancel, lvNames, lvNames);

    t.list = lvNames;
    t.lblID = lblID;
    // By column: ID #, Full Name (rebuilt on update, not loaded), then the ten boxes in order.
    t.loadInto = {nullptr, nullptr};
    // elements() holds the ten update boxes in the same order as the columns after Full Name.
    t.loadInto += editEntry.elements();
    // Enter goes on from the last box to the side's button.
    const auto chainTo = [](const AddressEntry& entry, QWidget* button) {
        // Only the first chain of each entry is used, so an entry must return at least one.
        QList<QWidget*> chain = entry.enterChains().constFirst();
        chain.append(button);
        return chain;
    };
    t.enterChains = {chainTo(addEntry, cmdSave), chainTo(editEntry, cmdUpdate)};
    t.cmdSave = cmdSave;
    t.cmdUpdate = cmdUpdate;
    t.cmdDelete = cmdDelete;
    t.cmdClose = cmdExit;

    // Column indexes count from 0 in the list above: 0 ID #, 1 Full Name, 2 First Name, 3 Last
    // Name.
    lvNames->keepSortedBy(3); // Last Name, until the first header click
}
