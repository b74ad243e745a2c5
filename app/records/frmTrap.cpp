#include "frmTrap.h"

#include "NumberText.h"
#include "PickLists.h"
#include "RecordWidgets.h"
#include "Trap.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

namespace {

// The inputs both frames share, with their captions and settings.
const QString kTypeCaption = QStringLiteral(" Trap Type");
const QString kBrandCaption = QStringLiteral(" Trap Brand/Mfg");
const QString kSizeCaption = QStringLiteral(" Trap Size");
const QString kModCaption = QStringLiteral(" Modification");
const QString kDateCaption = QStringLiteral(" Date Modified");
const QString kQtyCaption = QStringLiteral(" Quantity");
const QString kNotesCaption = QStringLiteral(" Notes");
const QString kModTip = QStringLiteral(" Mods (if any)");
const QString kNotesTip = QStringLiteral(" 250 characters max!");
constexpr int kModLength = 35;
constexpr int kQtyLength = 4;

const QString kTypeMessage = QStringLiteral("Select a Trap Type! ");
const QString kBrandMessage = QStringLiteral("Select a Trap Brand! ");
const QString kSizeMessage = QStringLiteral("Select a Trap Size! ");
const QString kQtyInvalidMessage = QStringLiteral("The Quantity field contains invalid characters! ");
const QString kQtyEmptyMessage = QStringLiteral("Enter the Quantity of traps! ");
const QString kDateMessage = QStringLiteral("The Treatment date is later than the current date! ");

// Elements of strText: 0 the control number, 1 to 5 the fields, 6 left empty.
constexpr int kArraySize = 7;

// Builds the seven inputs of one frame into `grid`.
void buildInputs(QGridLayout* grid, QWidget* parent, const TwoFrameWindow::Side& side, QComboBox** combos,
                 QLineEdit** texts, QDateEdit*& date, QTextEdit*& notes)
{
    combos[0] = PickLists::makeCombo(PickLists::trapTypes(), side.name("cbo", 0), parent, side.comboStart);
    combos[1] = PickLists::makeCombo(PickLists::trapBrands(), side.name("cbo", 1), parent, side.comboStart);
    combos[2] = PickLists::makeCombo(PickLists::trapSizes(), side.name("cbo", 2), parent, side.comboStart);
    texts[0] = RecordWidgets::textBox(side.name("txt", 0), kModLength, parent);
    date = RecordWidgets::datePicker(side.name("dat"), parent);
    texts[1] = RecordWidgets::textBox(side.name("txt", 1), kQtyLength, parent);
    texts[1]->setAlignment(Qt::AlignCenter);
    notes = RecordWidgets::notesBox(side.name("rt"), parent);
    notes->setFixedHeight(70);

    combos[2]->setMaximumWidth(130);
    date->setMaximumWidth(130);
    texts[1]->setMaximumWidth(60);

    RecordWidgets::addRow(grid, kTypeCaption, combos[0], 2);
    RecordWidgets::addRow(grid, kBrandCaption, combos[1], 2);
    RecordWidgets::addRow(grid, kSizeCaption, combos[2], 2);
    RecordWidgets::addRow(grid, kModCaption, texts[0], 2);
    RecordWidgets::addRow(grid, kDateCaption, date, 2);
    RecordWidgets::addRow(grid, kQtyCaption, texts[1]);
    if (side.beside)
        grid->addWidget(side.beside, grid->rowCount() - 1, 2);
    RecordWidgets::addRow(grid, kNotesCaption, notes, 2);
    grid->setColumnStretch(2, 1);
    RecordWidgets::setTip(texts[0], kModTip);
    RecordWidgets::setTip(notes, kNotesTip);
}

} // namespace

frmTrap::frmTrap(QWidget* parent) : TwoFrameWindow(parent)
{
    setObjectName(QStringLiteral("frmTrap"));

    Frames frames;
    frames.addTitle = QStringLiteral("[ Add Traps ]");
    frames.picture = QStringLiteral("images/trap_01.jpg");
    frames.editTitle = QStringLiteral("[ Update Trap Records ]");
    frames.closeName = QStringLiteral("cmdExit");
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
    frames.entries = [this](QGridLayout* grid, QWidget* frame, const Side& side) {
        if (side.add)
            buildInputs(grid, frame, side, cboAdd, txtAdd, datAdd, rtAdd);
        else
            buildInputs(grid, frame, side, cboEdit, txtEdit, datEdit, rtEdit);
    };
    cmdExit = buildFrames(frames);

    fillTable();
    finishSetup();
}

void frmTrap::fillTable()
{
    Table& t = m_table;
    t.arraySize = kArraySize;

    t.operations.prefix = QStringLiteral("BN-");
    t.operations.newNumberField = QStringLiteral("NewTrapID");
    t.operations.load = [](Trap& trap) { return trap.LoadTraps(); };
    t.operations.newNumber = [](Trap& trap) { return trap.GetNewTrapID(); };
    t.operations.add = [this](Trap& trap, const QStringList& strText) {
        return trap.AddTrap(strText, dateOf(datAdd), NumberText::toQuantity(txtAdd[1]->text()).value_or(0));
    };
    t.operations.update = [this](Trap& trap, const QStringList& strText) {
        return trap.UpdateTrap(strText, dateOf(datEdit), NumberText::toQuantity(txtEdit[1]->text()).value_or(0));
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

    Area add;
    add.clears = {cboAdd[0], cboAdd[1], cboAdd[2], txtAdd[0], txtAdd[1], datAdd, rtAdd};
    add.checks = {
        Check::chosen(cboAdd[0], kTypeMessage, true), Check::chosen(cboAdd[1], kBrandMessage, true),
        Check::chosen(cboAdd[2], kSizeMessage, true), Check::quantity(txtAdd[1], kQtyInvalidMessage),
        Check::required(txtAdd[1], kQtyEmptyMessage), Check::notLater(datAdd, kDateMessage),
    };
    add.elements = {nullptr, cboAdd[0], cboAdd[1], cboAdd[2], txtAdd[0], rtAdd};
    add.keyElement = 0;
    add.clearFocus = cboAdd[0];
    add.anotherFocus = cboAdd[0];
    add.cmdClear = cmdClearAdd;
    t.add = add;

    Area edit;
    edit.clears = {cboEdit[0], cboEdit[1], cboEdit[2], txtEdit[0], txtEdit[1], datEdit, rtEdit};
    edit.checks = {
        Check::chosen(cboEdit[0], kTypeMessage),       Check::chosen(cboEdit[1], kBrandMessage),
        Check::chosen(cboEdit[2], kSizeMessage),       Check::quantity(txtEdit[1], kQtyInvalidMessage),
        Check::required(txtEdit[1], kQtyEmptyMessage), Check::notLater(datEdit, kDateMessage),
    };
    edit.elements = {nullptr, cboEdit[0], cboEdit[1], cboEdit[2], txtEdit[0], rtEdit};
    edit.keyElement = 0;
    edit.clearFocus = lvTraps;
    edit.anotherFocus = lvTraps;
    edit.cmdClear = cmdClearEdit;
    t.edit = edit;

    // By column: Control, Trap Type, Trap Brand, Size, Treatment, Date Treated, Qty, Notes.
    t.loadInto = {nullptr, cboEdit[0], cboEdit[1], cboEdit[2], txtEdit[0], datEdit, txtEdit[1], rtEdit};
    t.enterChains = {
        {cboAdd[0], cboAdd[1], cboAdd[2], txtAdd[0], datAdd},
        {txtAdd[1], rtAdd},
        {cboEdit[0], cboEdit[1], cboEdit[2], txtEdit[0], datEdit},
        {txtEdit[1], rtEdit},
    };
}
