/*
 * Fur sales window, built on TwoFrameWindow. The constructor describes the two frames and the list
 * in a Frames value, buildFrames lays them out and fills the shared parts of m_table, then
 * fillTable adds the operations, texts, the load mapping and the price conversion, and finishSetup
 * runs last. Date, quantity and price go to Trap apart from the text list and are read from the
 * entries at the moment of the call.
 */
#include "frmPelts.h"

#include "NumberText.h"
#include "RecordRules.h"
#include "RecordWidgets.h"
#include "Trap.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

namespace {

QString loadedPrice(const QVariant& value)
{
    // A null value loads as an empty box instead of a zero price; any other value goes through
    // NumberText::priceText.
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
    // buildFrames calls this while building the update frame, so lvPelts is already set when
    // fillTable runs.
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
    frames.addEntry = &addEntry;
    frames.editEntry = &editEntry;
    // buildFrames has already entered the array size, the areas and the buttons, so fillTable does
    // not set them again.
    cmdClose = buildFrames(frames);

    fillTable();
    finishSetup();
}

void frmPelts::fillTable()
{
    Table& t = m_table;

    t.operations.prefix = RecordRules::controlPrefix(RecordRules::Kind::FurSales);
    t.operations.newNumberField = QStringLiteral("NewPeltID");
    t.operations.load = [](Trap& trap) { return trap.LoadPelts(); };
    t.operations.newNumber = [](Trap& trap) { return trap.GetNewPeltID(); };
    t.operations.add = [this](Trap& trap, const QStringList& strText) {
        // Each of the three values is read from the add entry when Save is pressed.
        return trap.AddPelt(strText, addEntry.date(), addEntry.quantity(), addEntry.price());
    };
    t.operations.update = [this](Trap& trap, const QStringList& strText) {
        return trap.UpdatePelt(strText, editEntry.date(), editEntry.quantity(), editEntry.price());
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

    // Yes to updating another leaves the focus where the update frame's Clear put it.
    t.edit->anotherFocus = nullptr;

    // By column: Control, Animal, Grade, Buyer, Qty, Price, Date Sold, Notes.
    const PeltEntry& e = editEntry;
    // Eight columns, eight slots; txt[0] to txt[2] take Buyer, Qty and Price.
    t.loadInto = {nullptr, e.cbo[0], e.cbo[1], e.txt[0], e.txt[1], e.txt[2], e.dat, e.rt};
    // loadText runs parallel to loadInto; only the Price slot, index 5, has a converter, and the
    // other slots are null.
    t.loadText = {nullptr, nullptr, nullptr, nullptr, nullptr, loadedPrice, nullptr, nullptr};
}
