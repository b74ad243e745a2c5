/*
 * Builds the entry controls of a fur sale on one side of a record window and reports them to the
 * window. build must run first, because it creates the two combo boxes, three text boxes, date
 * picker and notes box that every other method returns or reads, and lays each out as a captioned
 * row in the grid. checks, elements, clears and first hand those controls to the window in the
 * orders it needs. date, quantity and price read the current values back, and text that is not a
 * number comes back as 0.
 */
#include "PeltEntry.h"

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

// The box lengths come from RecordRules, so a change there changes these boxes with the other
// record kinds that use the same rules.
constexpr int kBuyerLength = RecordRules::kTextLength;
constexpr int kQtyLength = RecordRules::kPeltQtyLength;
constexpr int kPriceLength = RecordRules::kPriceLength;

} // namespace

void PeltEntry::build(QGridLayout* grid, QWidget* parent, const EntrySide& side)
{
    // Both combo boxes start with the side's comboStart text; when that is the placeholder,
    // makeCombo also makes the box select it on focus.
    cbo[0] = PickLists::makeCombo(PickLists::animals(), side.name("cbo", 0), parent, side.comboStart);
    cbo[1] = PickLists::makeCombo(PickLists::peltGrades(), side.name("cbo", 1), parent, side.comboStart);
    txt[0] = RecordWidgets::textBox(side.name("txt", 0), kBuyerLength, parent);
    txt[1] = RecordWidgets::textBox(side.name("txt", 1), kQtyLength, parent);
    txt[1]->setAlignment(Qt::AlignCenter);
    txt[2] = RecordWidgets::textBox(side.name("txt", 2), kPriceLength, parent);
    txt[2]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    dat = RecordWidgets::datePicker(side.name("dat"), parent);
    rt = RecordWidgets::notesBox(side.name("rt"), parent);
    rt->setFixedHeight(70);

    cbo[1]->setMaximumWidth(130);
    txt[1]->setMaximumWidth(50);
    txt[2]->setMaximumWidth(80);
    dat->setMaximumWidth(130);

    RecordWidgets::addRow(grid, QStringLiteral(" Animal"), cbo[0], 2);
    RecordWidgets::addRow(grid, QStringLiteral(" Grade"), cbo[1], 2);
    RecordWidgets::addRow(grid, QStringLiteral(" Buyer"), txt[0], 2);
    RecordWidgets::addRow(grid, QStringLiteral(" Quantity"), txt[1], 2);
    // Price is the one row added without the trailing 2, which leaves room for the side's beside
    // widget in the same row.
    RecordWidgets::addRow(grid, QStringLiteral(" Price"), txt[2]);
    // rowCount() - 1 is the Price row just added, so the beside widget lands in column 2 of that
    // row.
    if (side.beside)
        grid->addWidget(side.beside, grid->rowCount() - 1, 2);
    RecordWidgets::addRow(grid, QStringLiteral(" Date Sold"), dat, 2);
    RecordWidgets::addRow(grid, QStringLiteral(" Notes"), rt, 2);
    // Column 2 takes all the extra width of the grid.
    grid->setColumnStretch(2, 1);
}

QList<RecordWindow::Check> PeltEntry::checks(bool placeholder) const
{
    using Check = RecordWindow::Check;
    // The window runs these in list order; Quantity is first required and only then checked for
    // characters, and only the two combo checks depend on placeholder.
    return {
        Check::chosen(cbo[0], QStringLiteral("Select the Animal! "), placeholder),
        Check::chosen(cbo[1], QStringLiteral("Select Grade of these pelts! "), placeholder),
        Check::required(txt[0], QStringLiteral("Enter the Buyer's name! ")),
        Check::required(txt[1], QStringLiteral("Enter the Quantity of pelts sold! ")),
        Check::quantity(txt[1], QStringLiteral("Invalid characters in the Quantity field! \n\n"
                                               "Only numbers are allowed in this field. ")),
        Check::required(txt[2], QStringLiteral("Enter the Price of pelts sold! ")),
        Check::single(txt[2], QStringLiteral("Invalid characters in the Price field! \n\n"
                                             "Do not use \"$\" or a comma in the price field. ")),
        Check::notLater(dat, QStringLiteral("The Date Sold is later than the current date! ")),
    };
}

QList<QWidget*> PeltEntry::elements() const
{
    // Element 0 is null because keyElement puts the control number there; quantity, price and date
    // are not in the array, which keeps its five entries equal to arraySize.
    return {nullptr, cbo[0], cbo[1], txt[0], rt};
}

QList<QWidget*> PeltEntry::clears(bool /*add*/) const
{
    // Both sides empty the same seven controls, so the add flag is ignored.
    return {cbo[0], cbo[1], txt[0], txt[1], txt[2], dat, rt};
}

QWidget* PeltEntry::first() const
{
    return cbo[0];
}

QDateTime PeltEntry::date() const
{
    return RecordWindow::dateOf(dat);
}

qint16 PeltEntry::quantity() const
{
    // toQuantity gives no value for text it cannot read, so an empty box or "12a" gives 0 here.
    return NumberText::toQuantity(txt[1]->text()).value_or(0);
}

float PeltEntry::price() const
{
    // As with quantity, unreadable or empty price text gives 0.
    return NumberText::toSingle(txt[2]->text()).value_or(0);
}
