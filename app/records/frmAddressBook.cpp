#include "frmAddressBook.h"

#include "RecordWidgets.h"
#include "Trap.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

struct Box
{
    const char* caption;
    int maxLength;
};

// The ten boxes of both areas, in the order of the field-text array. The update frame names
// its last box " Email Address".
constexpr Box kBoxes[frmAddressBook::kBoxes] = {
    {" First Name", 20},        {" Last Name", 25},  {" Address", 35},    {" City", 35},
    {" State / Province", 3},   {" Postal (ZIP) Code", 10}, {" Home Phone", 20}, {" Work Phone", 20},
    {" Cell Phone", 20},        {" Email", 45},
};
constexpr int kStateBox = 4;
const QString kEditEmailCaption = QStringLiteral(" Email Address");

const QString kFirstMessage = QStringLiteral("Enter First Name! ");
const QString kLastMessage = QStringLiteral("Enter Last Name! ");
const QString kCityMessage = QStringLiteral("Enter City Name! ");
const QString kStateMessage = QStringLiteral("Enter State/Province! ");

// Elements of strText: 0 to 9 the boxes, 10 the full name, 11 the control number.
constexpr int kFullNameElement = 10;
constexpr int kKeyElement = 11;
constexpr int kArraySize = 12;

// Builds the ten boxes of one area into `grid`; `besideState` goes to the right of the state box.
void buildBoxes(QGridLayout* grid, QWidget* parent, QLineEdit** boxes, const char* name, QLabel* besideState,
                const QString& lastCaption)
{
    for (int i = 0; i < frmAddressBook::kBoxes; ++i) {
        boxes[i] = RecordWidgets::textBox(QStringLiteral("%1[%2]").arg(QLatin1String(name)).arg(i),
                                          kBoxes[i].maxLength, parent);
        const bool last = i + 1 == frmAddressBook::kBoxes;
        const QString caption = last && !lastCaption.isEmpty() ? lastCaption : QLatin1String(kBoxes[i].caption);
        if (i == kStateBox) {
            boxes[i]->setAlignment(Qt::AlignCenter);
            boxes[i]->setMaximumWidth(50);
            RecordWidgets::addRow(grid, caption, boxes[i]);
            if (besideState)
                grid->addWidget(besideState, grid->rowCount() - 1, 2);
        } else {
            RecordWidgets::addRow(grid, caption, boxes[i], 2);
        }
    }
    grid->setColumnStretch(2, 1);
}

QList<QWidget*> chain(QLineEdit* const* boxes, QWidget* end)
{
    QList<QWidget*> widgets(boxes, boxes + frmAddressBook::kBoxes);
    widgets.append(end);
    return widgets;
}

} // namespace

frmAddressBook::frmAddressBook(QWidget* parent) : RecordWindow(parent)
{
    setObjectName(QStringLiteral("frmAddressBook"));

    auto* areas = new QHBoxLayout;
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
    headingFont.setPointSizeF(9.75);
    headingFont.setBold(true);
    heading->setFont(headingFont);
    heading->setStyleSheet(QStringLiteral("QLabel { color: #000080; }"));
    heading->setAlignment(Qt::AlignCenter);

    auto* grid = new QGridLayout;
    buildBoxes(grid, area, txtBox, "txtBox", nullptr, QString());

    cmdSave = RecordWidgets::button(QStringLiteral("&Save"), QStringLiteral("cmdSave"), area);
    cmdClear = RecordWidgets::button(QStringLiteral("Clear"), QStringLiteral("cmdClear"), area);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClear);
    buttons->addStretch();

    imgBox = RecordWidgets::pictureBox(QStringLiteral("images/Trap_05.jpg"), QStringLiteral("imgBox"), area);

    auto* layout = new QVBoxLayout(area);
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
    lvNames = new RecordList(QStringLiteral("lvNames"), QStringLiteral("AddressID"), columns, frame);
    lvNames->setAccessibleName(QStringLiteral("Address list entries"));
    lvNames->setMinimumSize(650, 170);

    lblID = RecordWidgets::keyLabel(frame);
    auto* grid = new QGridLayout;
    buildBoxes(grid, frame, txtEdit, "txtEdit", lblID, kEditEmailCaption);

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
    t.arraySize = kArraySize;
    t.busyWhileWriting = false;

    t.operations.prefix = QStringLiteral("A-");
    t.operations.newNumberField = QStringLiteral("NewNameID");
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

    const auto checks = [](QLineEdit* const* boxes) {
        return QList<Check>{
            Check::required(boxes[0], kFirstMessage),
            Check::required(boxes[1], kLastMessage),
            Check::required(boxes[3], kCityMessage),
            Check::required(boxes[kStateBox], kStateMessage),
        };
    };
    // The texts are trimmed before the array is built, so the full name has exactly one blank.
    const auto fullName = [](QStringList& strText) {
        strText[kFullNameElement] = strText.at(0) + QLatin1Char(' ') + strText.at(1);
    };

    Area add;
    add.clears = QList<QWidget*>(txtBox, txtBox + kBoxes);
    add.checks = checks(txtBox);
    add.elements = QList<QWidget*>(txtBox, txtBox + kBoxes);
    add.keyElement = kKeyElement;
    add.completeArray = fullName;
    add.clearFocus = txtBox[0];
    add.anotherFocus = txtBox[0];
    add.cmdClear = cmdClear;
    t.add = add;

    Area edit;
    edit.clears = QList<QWidget*>(txtEdit, txtEdit + kBoxes);
    edit.checks = checks(txtEdit);
    edit.elements = QList<QWidget*>(txtEdit, txtEdit + kBoxes);
    edit.keyElement = kKeyElement;
    edit.completeArray = fullName;
    edit.clearFocus = lvNames;
    edit.anotherFocus = lvNames;
    edit.cmdClear = cmdCancel;
    t.edit = edit;

    t.list = lvNames;
    t.lblID = lblID;
    // By column: ID #, Full Name (rebuilt on update, not loaded), then the ten boxes in order.
    t.loadInto = {nullptr, nullptr};
    for (QLineEdit* box : txtEdit)
        t.loadInto.append(box);
    t.enterChains = {chain(txtBox, cmdSave), chain(txtEdit, cmdUpdate)};
    t.cmdSave = cmdSave;
    t.cmdUpdate = cmdUpdate;
    t.cmdDelete = cmdDelete;
    t.cmdClose = cmdExit;

    lvNames->keepSortedBy(3); // Last Name, until the first header click
}
