#include "frmTrap.h"

#include "NumberText.h"
#include "PickLists.h"
#include "RecordWidgets.h"
#include "Trap.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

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

struct Inputs
{
    QComboBox** combos;
    QLineEdit** texts;
    QDateEdit** date;
    QTextEdit** notes;
    const char* comboName;
    const char* textName;
    const char* dateName;
    const char* notesName;
};

// Builds the seven inputs of one frame into `grid`; add-frame combo boxes start with "Select".
void buildInputs(QGridLayout* grid, QWidget* parent, const Inputs& in, const QString& initialText,
                 QLabel* besideQuantity)
{
    const QString combo = QLatin1String(in.comboName);
    const QString text = QLatin1String(in.textName);
    in.combos[0] = PickLists::makeCombo(PickLists::trapTypes(), combo + QStringLiteral("[0]"), parent, initialText);
    in.combos[1] = PickLists::makeCombo(PickLists::trapBrands(), combo + QStringLiteral("[1]"), parent, initialText);
    in.combos[2] = PickLists::makeCombo(PickLists::trapSizes(), combo + QStringLiteral("[2]"), parent, initialText);
    in.texts[0] = RecordWidgets::textBox(text + QStringLiteral("[0]"), kModLength, parent);
    *in.date = RecordWidgets::datePicker(QLatin1String(in.dateName), parent);
    in.texts[1] = RecordWidgets::textBox(text + QStringLiteral("[1]"), kQtyLength, parent);
    in.texts[1]->setAlignment(Qt::AlignCenter);
    *in.notes = RecordWidgets::notesBox(QLatin1String(in.notesName), parent);
    (*in.notes)->setFixedHeight(70);

    in.combos[2]->setMaximumWidth(130);
    (*in.date)->setMaximumWidth(130);
    in.texts[1]->setMaximumWidth(60);

    RecordWidgets::addRow(grid, kTypeCaption, in.combos[0], 2);
    RecordWidgets::addRow(grid, kBrandCaption, in.combos[1], 2);
    RecordWidgets::addRow(grid, kSizeCaption, in.combos[2], 2);
    RecordWidgets::addRow(grid, kModCaption, in.texts[0], 2);
    RecordWidgets::addRow(grid, kDateCaption, *in.date, 2);
    RecordWidgets::addRow(grid, kQtyCaption, in.texts[1]);
    if (besideQuantity)
        grid->addWidget(besideQuantity, grid->rowCount() - 1, 2);
    RecordWidgets::addRow(grid, kNotesCaption, *in.notes, 2);
    grid->setColumnStretch(2, 1);
    RecordWidgets::setTip(in.texts[0], kModTip);
    RecordWidgets::setTip(*in.notes, kNotesTip);
}

} // namespace

frmTrap::frmTrap(QWidget* parent) : RecordWindow(parent)
{
    setObjectName(QStringLiteral("frmTrap"));

    auto* frames = new QHBoxLayout;
    frames->addWidget(buildAddFrame());
    frames->addWidget(buildEditFrame(), 1);

    cmdExit = RecordWidgets::button(QStringLiteral("&Close This Page"), QStringLiteral("cmdExit"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(frames);
    layout->addWidget(cmdExit, 0, Qt::AlignHCenter);

    fillTable();
    finishSetup();
}

QWidget* frmTrap::buildAddFrame()
{
    QGroupBox* frame = RecordWidgets::frame(QStringLiteral("[ Add Traps ]"), QStringLiteral("Frame1"), this);
    auto* grid = new QGridLayout;
    buildInputs(grid, frame, {cboAdd, txtAdd, &datAdd, &rtAdd, "cboAdd", "txtAdd", "datAdd", "rtAdd"},
                PickLists::placeholder(), nullptr);

    cmdSave = RecordWidgets::button(QStringLiteral("&Save"), QStringLiteral("cmdSave"), frame);
    cmdClearAdd = RecordWidgets::button(QStringLiteral("Clear"), QStringLiteral("cmdClearAdd"), frame);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClearAdd);
    buttons->addStretch();

    imgBox = RecordWidgets::pictureBox(QStringLiteral("images/trap_01.jpg"), QStringLiteral("imgBox"), frame);

    auto* layout = new QVBoxLayout(frame);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->addWidget(imgBox, 1);
    frame->setFixedWidth(330);
    return frame;
}

QWidget* frmTrap::buildEditFrame()
{
    QGroupBox* frame = RecordWidgets::frame(QStringLiteral("[ Update Trap Records ]"), QStringLiteral("Frame2"), this);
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
    lvTraps->setMinimumSize(650, 200);

    lblID = RecordWidgets::keyLabel(frame);
    auto* grid = new QGridLayout;
    buildInputs(grid, frame, {cboEdit, txtEdit, &datEdit, &rtEdit, "cboEdit", "txtEdit", "datEdit", "rtEdit"},
                QString(), lblID);

    cmdUpdate = RecordWidgets::button(QStringLiteral("&Update"), QStringLiteral("cmdUpdate"), frame);
    cmdClearEdit = RecordWidgets::button(QStringLiteral("Clear"), QStringLiteral("cmdClearEdit"), frame);
    cmdDelete = RecordWidgets::button(QStringLiteral("&Delete"), QStringLiteral("cmdDelete"), frame);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdUpdate);
    buttons->addWidget(cmdClearEdit);
    buttons->addWidget(cmdDelete);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(lvTraps, 1);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    return frame;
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

    t.list = lvTraps;
    t.lblID = lblID;
    // By column: Control, Trap Type, Trap Brand, Size, Treatment, Date Treated, Qty, Notes.
    t.loadInto = {nullptr, cboEdit[0], cboEdit[1], cboEdit[2], txtEdit[0], datEdit, txtEdit[1], rtEdit};
    t.enterChains = {
        {cboAdd[0], cboAdd[1], cboAdd[2], txtAdd[0], datAdd},
        {txtAdd[1], rtAdd},
        {cboEdit[0], cboEdit[1], cboEdit[2], txtEdit[0], datEdit},
        {txtEdit[1], rtEdit},
    };
    t.cmdSave = cmdSave;
    t.cmdUpdate = cmdUpdate;
    t.cmdDelete = cmdDelete;
    t.cmdClose = cmdExit;
}
