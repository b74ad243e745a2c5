#include "frmPelts.h"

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

const QString kAnimalCaption = QStringLiteral(" Animal");
const QString kGradeCaption = QStringLiteral(" Grade");
const QString kBuyerCaption = QStringLiteral(" Buyer");
const QString kQtyCaption = QStringLiteral(" Quantity");
const QString kPriceCaption = QStringLiteral(" Price");
const QString kDateCaption = QStringLiteral(" Date Sold");
const QString kNotesCaption = QStringLiteral(" Notes");
constexpr int kBuyerLength = 35;
constexpr int kQtyLength = 3;
constexpr int kPriceLength = 7;

const QString kAnimalMessage = QStringLiteral("Select the Animal! ");
const QString kGradeMessage = QStringLiteral("Select Grade of these pelts! ");
const QString kBuyerMessage = QStringLiteral("Enter the Buyer's name! ");
const QString kQtyEmptyMessage = QStringLiteral("Enter the Quantity of pelts sold! ");
const QString kQtyInvalidMessage =
    QStringLiteral("Invalid characters in the Quantity field! \n\nOnly numbers are allowed in this field. ");
const QString kPriceEmptyMessage = QStringLiteral("Enter the Price of pelts sold! ");
const QString kPriceInvalidMessage =
    QStringLiteral("Invalid characters in the Price field! \n\nDo not use \"$\" or a comma in the price field. ");
const QString kDateMessage = QStringLiteral("The Date Sold is later than the current date! ");

// Elements of strText: 0 the control number, 1 animal, 2 grade, 3 buyer, 4 notes.
constexpr int kArraySize = 5;

// Builds the seven inputs of one frame into `grid`.
void buildInputs(QGridLayout* grid, QWidget* parent, const TwoFrameWindow::Side& side, QComboBox** combos,
                 QLineEdit** texts, QDateEdit*& date, QTextEdit*& notes)
{
    combos[0] = PickLists::makeCombo(PickLists::animals(), side.name("cbo", 0), parent, side.comboStart);
    combos[1] = PickLists::makeCombo(PickLists::peltGrades(), side.name("cbo", 1), parent, side.comboStart);
    texts[0] = RecordWidgets::textBox(side.name("txt", 0), kBuyerLength, parent);
    texts[1] = RecordWidgets::textBox(side.name("txt", 1), kQtyLength, parent);
    texts[1]->setAlignment(Qt::AlignCenter);
    texts[2] = RecordWidgets::textBox(side.name("txt", 2), kPriceLength, parent);
    texts[2]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    date = RecordWidgets::datePicker(side.name("dat"), parent);
    notes = RecordWidgets::notesBox(side.name("rt"), parent);
    notes->setFixedHeight(70);

    combos[1]->setMaximumWidth(130);
    texts[1]->setMaximumWidth(50);
    texts[2]->setMaximumWidth(80);
    date->setMaximumWidth(130);

    RecordWidgets::addRow(grid, kAnimalCaption, combos[0], 2);
    RecordWidgets::addRow(grid, kGradeCaption, combos[1], 2);
    RecordWidgets::addRow(grid, kBuyerCaption, texts[0], 2);
    RecordWidgets::addRow(grid, kQtyCaption, texts[1], 2);
    RecordWidgets::addRow(grid, kPriceCaption, texts[2]);
    if (side.beside)
        grid->addWidget(side.beside, grid->rowCount() - 1, 2);
    RecordWidgets::addRow(grid, kDateCaption, date, 2);
    RecordWidgets::addRow(grid, kNotesCaption, notes, 2);
    grid->setColumnStretch(2, 1);
}

QString loadedPrice(const QVariant& value)
{
    return value.isNull() ? QString() : NumberText::priceText(value.toDouble());
}

} // namespace

frmPelts::frmPelts(QWidget* parent) : TwoFrameWindow(parent)
{
    setObjectName(QStringLiteral("frmPelts"));

    Frames frames;
    frames.addTitle = QStringLiteral("[ Add Pelts ]");
    frames.picture = QStringLiteral("images/trap_02.jpg");
    frames.editTitle = QStringLiteral("[ Update Fur Sale Records ]");
    frames.closeName = QStringLiteral("cmdClose");
    frames.makeList = [this](QWidget* frame) {
        const auto px = [frame](int twips) { return RecordWidgets::twipsToPixels(twips, frame); };
        const QList<RecordList::Column> columns{
            {QStringLiteral("Control"), QStringLiteral("PeltID"), px(1200)},
            {QStringLiteral("Animal"), QStringLiteral("Animal"), px(2000)},
            {QStringLiteral("Grade"), QStringLiteral("Grade"), px(1500)},
            {QStringLiteral("Buyer"), QStringLiteral("Buyer"), px(2000)},
            {QStringLiteral("Qty"), QStringLiteral("Qty"), px(800), Qt::AlignHCenter},
            {QStringLiteral("Price"), QStringLiteral("Price"), px(1000), Qt::AlignRight},
            {QStringLiteral("Date Sold"), QStringLiteral("DateSold"), px(1500)},
            {QStringLiteral("Notes"), QStringLiteral("Notes"), px(2500)},
        };
        lvPelts = new RecordList(QStringLiteral("lvPelts"), QStringLiteral("PeltID"), columns, frame);
        lvPelts->setAccessibleName(QStringLiteral("Fur sale records"));
        return lvPelts;
    };
    frames.entries = [this](QGridLayout* grid, QWidget* frame, const Side& side) {
        if (side.add)
            buildInputs(grid, frame, side, cboAdd, txtAdd, datAdd, rtAdd);
        else
            buildInputs(grid, frame, side, cboEdit, txtEdit, datEdit, rtEdit);
    };
    cmdClose = buildFrames(frames);

    fillTable();
    finishSetup();
}

void frmPelts::fillTable()
{
    Table& t = m_table;
    t.arraySize = kArraySize;

    const auto quantity = [](const QLineEdit* box) { return NumberText::toQuantity(box->text()).value_or(0); };
    const auto price = [](const QLineEdit* box) { return NumberText::toSingle(box->text()).value_or(0); };
    t.operations.prefix = QStringLiteral("P-");
    t.operations.newNumberField = QStringLiteral("NewPeltID");
    t.operations.load = [](Trap& trap) { return trap.LoadPelts(); };
    t.operations.newNumber = [](Trap& trap) { return trap.GetNewPeltID(); };
    t.operations.add = [this, quantity, price](Trap& trap, const QStringList& strText) {
        return trap.AddPelt(strText, dateOf(datAdd), quantity(txtAdd[1]), price(txtAdd[2]));
    };
    t.operations.update = [this, quantity, price](Trap& trap, const QStringList& strText) {
        return trap.UpdatePelt(strText, dateOf(datEdit), quantity(txtEdit[1]), price(txtEdit[2]));
    };
    t.operations.remove = [](Trap& trap, const QString& strID) { return trap.DeletePelt(strID); };

    t.texts.saved = QStringLiteral("New Pelt Record Saved! ");
    t.texts.addAnother = QStringLiteral("Do you want to add another Pelt record? ");
    t.texts.notSaved = QStringLiteral("Pelt Record was NOT Saved! ");
    t.texts.selectToUpdate = QStringLiteral("Select a record to update! ");
    t.texts.updated = QStringLiteral("Pelt Record Updated! ");
    t.texts.updateAnother = QStringLiteral("Do you want to update another Pelt record? ");
    t.texts.notUpdated = QStringLiteral("Pelt Record was NOT Updated! ");
    t.texts.updatedTitle = QStringLiteral("Record Saved Successfully");
    t.texts.selectToDelete = QStringLiteral("Select a record to delete! ");
    t.texts.deleted = QStringLiteral("Fur Sale Record Deleted! ");
    t.texts.deleteAnother = QStringLiteral("Do you want to delete another Fur Sale record? ");
    t.texts.notDeleted = QStringLiteral("Fur Sale Record was NOT Deleted! ");

    // The same checks for both frames; only the add frame refuses the "Select" placeholder.
    const auto checks = [](QComboBox* const* combos, QLineEdit* const* texts, QDateEdit* date, bool placeholder) {
        return QList<Check>{
            Check::chosen(combos[0], kAnimalMessage, placeholder),
            Check::chosen(combos[1], kGradeMessage, placeholder),
            Check::required(texts[0], kBuyerMessage),
            Check::required(texts[1], kQtyEmptyMessage),
            Check::quantity(texts[1], kQtyInvalidMessage),
            Check::required(texts[2], kPriceEmptyMessage),
            Check::single(texts[2], kPriceInvalidMessage),
            Check::notLater(date, kDateMessage),
        };
    };

    Area add;
    add.clears = {cboAdd[0], cboAdd[1], txtAdd[0], txtAdd[1], txtAdd[2], datAdd, rtAdd};
    add.checks = checks(cboAdd, txtAdd, datAdd, true);
    add.elements = {nullptr, cboAdd[0], cboAdd[1], txtAdd[0], rtAdd};
    add.keyElement = 0;
    add.clearFocus = cboAdd[0];
    add.anotherFocus = cboAdd[0];
    add.cmdClear = cmdClearAdd;
    t.add = add;

    Area edit;
    edit.clears = {cboEdit[0], cboEdit[1], txtEdit[0], txtEdit[1], txtEdit[2], datEdit, rtEdit};
    edit.checks = checks(cboEdit, txtEdit, datEdit, false);
    edit.elements = {nullptr, cboEdit[0], cboEdit[1], txtEdit[0], rtEdit};
    edit.keyElement = 0;
    edit.clearFocus = lvPelts;
    edit.cmdClear = cmdClearEdit;
    t.edit = edit;

    // By column: Control, Animal, Grade, Buyer, Qty, Price, Date Sold, Notes.
    t.loadInto = {nullptr, cboEdit[0], cboEdit[1], txtEdit[0], txtEdit[1], txtEdit[2], datEdit, rtEdit};
    t.loadText = {nullptr, nullptr, nullptr, nullptr, nullptr, loadedPrice, nullptr, nullptr};
}
