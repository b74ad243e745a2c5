/*
 * Builds the input widgets of one trap record side and hands them back in the groupings a record
 * window asks for. build creates three pick-list combo boxes, the modification and quantity line
 * edits, a date picker and a notes box, names each through the side, and lays them out as labelled
 * rows of the given grid. The other methods return those same widgets for checks, loading,
 * clearing, Enter order and first focus, so build has to run before any of them while the pointers
 * are still null. date and quantity turn the date picker and the quantity box into the values the
 * record component takes.
 */
#include "TrapEntry.h"

#include "NumberText.h"
#include "PickLists.h"
#include "RecordRules.h"
#include "RecordWidgets.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLineEdit>
#include <QTextEdit>

namespace {

const QString kModTip = QStringLiteral(" Mods (if any)");
const QString kNotesTip = QStringLiteral(" 250 characters max!");
// The modification box shares the general text limit, while the quantity box has its own, shorter
// rule from RecordRules.
constexpr int kModLength = RecordRules::kTextLength;
constexpr int kQtyLength = RecordRules::kTrapQtyLength;

} // namespace

void TrapEntry::build(QGridLayout* grid, QWidget* parent, const EntrySide& side)
{
    // Each combo starts at the side's comboStart: TwoFrameWindow gives the pick-list placeholder
    // on the add side and an empty string on the update side.
    cbo[0] = PickLists::makeCombo(PickLists::trapTypes(), side.name("cbo", 0), parent, side.comboStart);
    cbo[1] = PickLists::makeCombo(PickLists::trapBrands(), side.name("cbo", 1), parent, side.comboStart);
    cbo[2] = PickLists::makeCombo(PickLists::trapSizes(), side.name("cbo", 2), parent, side.comboStart);
    txt[0] = RecordWidgets::textBox(side.name("txt", 0), kModLength, parent);
    dat = RecordWidgets::datePicker(side.name("dat"), parent);
    txt[1] = RecordWidgets::textBox(side.name("txt", 1), kQtyLength, parent);
    txt[1]->setAlignment(Qt::AlignCenter);
    rt = RecordWidgets::notesBox(side.name("rt"), parent);
    rt->setFixedHeight(70);

    cbo[2]->setMaximumWidth(130);
    dat->setMaximumWidth(130);
    txt[1]->setMaximumWidth(60);

    RecordWidgets::addRow(grid, QStringLiteral(" Trap Type"), cbo[0], 2);
    RecordWidgets::addRow(grid, QStringLiteral(" Trap Brand/Mfg"), cbo[1], 2);
    RecordWidgets::addRow(grid, QStringLiteral(" Trap Size"), cbo[2], 2);
    RecordWidgets::addRow(grid, QStringLiteral(" Modification"), txt[0], 2);
    RecordWidgets::addRow(grid, QStringLiteral(" Date Modified"), dat, 2);
    // Quantity gets no span argument, unlike the other rows, which leaves column 2 of its row free
    // for side.beside.
    RecordWidgets::addRow(grid, QStringLiteral(" Quantity"), txt[1]);
    // rowCount() - 1 is the row just added for Quantity, so the update side's key label (lblID
    // from TwoFrameWindow) sits beside the quantity box.
    if (side.beside)
        grid->addWidget(side.beside, grid->rowCount() - 1, 2);
    RecordWidgets::addRow(grid, QStringLiteral(" Notes"), rt, 2);
    // Column 2 takes any spare width, so widening the frame widens the spanning boxes rather than
    // the captions.
    grid->setColumnStretch(2, 1);
    RecordWidgets::setTip(txt[0], kModTip);
    RecordWidgets::setTip(rt, kNotesTip);
}

QList<RecordWindow::Check> TrapEntry::checks(bool placeholder) const
{
    using Check = RecordWindow::Check;
    // Combos come first, then the quantity is tested for bad characters before it is tested for
    // being empty, then the date is checked against today.
    return {
        Check::chosen(cbo[0], QStringLiteral("Select a Trap Type! "), placeholder),
        Check::chosen(cbo[1], QStringLiteral("Select a Trap Brand! "), placeholder),
        Check::chosen(cbo[2], QStringLiteral("Select a Trap Size! "), placeholder),
        Check::quantity(txt[1], QStringLiteral("The Quantity field contains invalid characters! ")),
        Check::required(txt[1], QStringLiteral("Enter the Quantity of traps! ")),
        Check::notLater(dat, QStringLiteral("The Treatment date is later than the current date! ")),
    };
}

QList<QWidget*> TrapEntry::elements() const
{
    // Index 0 stays null for the control number, which no entry holds; the quantity and the date
    // are not in this list and reach the component through quantity() and date().
    return {nullptr, cbo[0], cbo[1], cbo[2], txt[0], rt};
}

QList<QWidget*> TrapEntry::clears(bool /*add*/) const
{
    // The add flag is ignored: both sides clear all seven widgets.
    return {cbo[0], cbo[1], cbo[2], txt[0], txt[1], dat, rt};
}

QList<QList<QWidget*>> TrapEntry::enterChains() const
{
    // Two Enter chains: one runs through the combos and modification to the date, the other from
    // the quantity to the notes.
    return {{cbo[0], cbo[1], cbo[2], txt[0], dat}, {txt[1], rt}};
}

QWidget* TrapEntry::first() const
{
    return cbo[0];
}

QDateTime TrapEntry::date() const
{
    return RecordWindow::dateOf(dat);
}

qint16 TrapEntry::quantity() const
{
    // An empty box or text that does not convert gives 0, for example "" or "abc" both return 0.
    return NumberText::toQuantity(txt[1]->text()).value_or(0);
}
