/*
 * Builds the catch-record controls for one side of a catch window and describes them to the record
 * window: which checks run, which controls fill which field-text elements, which are cleared, the
 * Enter chains, the first focus and the two dates. build must run first, since the other methods
 * return or read the pointers it sets; notesRow stays -1 until then.
 */
#include "CatchEntry.h"

#include "PickLists.h"
#include "RecordRules.h"
#include "RecordWidgets.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>

namespace {

constexpr int kTextLength = RecordRules::kTextLength;
constexpr int kNotesRows = 4;
const QString kNotesTip = QStringLiteral(" 250 characters max! ");

} // namespace

void CatchEntry::build(QGridLayout* grid, QWidget* parent, const EntrySide& side)
{
    // Each combo is filled from its own pick list and given side.comboStart, so both sides build
    // the same four lists.
    cboBox[0] = PickLists::makeCombo(PickLists::trapTypes(), side.name("cbo", 0), parent, side.comboStart);
    cboBox[1] = PickLists::makeCombo(PickLists::trapBrands(), side.name("cbo", 1), parent, side.comboStart);
    cboBox[2] = PickLists::makeCombo(PickLists::trapSizes(), side.name("cbo", 2), parent, side.comboStart);
    cboBox[3] = PickLists::makeCombo(PickLists::animals(), side.name("cbo", 3), parent, side.comboStart);
    for (int i = 0; i < 3; ++i)
        txtBox[i] = RecordWidgets::textBox(side.name("txt", i), kTextLength, parent);
    for (int i = 0; i < 2; ++i) {
        datBox[i] = RecordWidgets::datePicker(side.name("dat", i), parent);
        datBox[i]->setMaximumWidth(130);
    }
    rtBox = RecordWidgets::notesBox(side.name("rt"), parent);
    cboBox[2]->setMaximumWidth(130);

    RecordWidgets::addRow(grid, QStringLiteral(" Trap Type"), cboBox[0], 2);
    RecordWidgets::addRow(grid, QStringLiteral(" Trap Brand/Mfg"), cboBox[1], 2);
    RecordWidgets::addRow(grid, QStringLiteral(" Trap Size"), cboBox[2]);
    // side.beside sits in column 2 next to the size box, the only row here that is added without
    // the two-column span.
    if (side.beside)
        grid->addWidget(side.beside, grid->rowCount() - 1, 2);
    RecordWidgets::addRow(grid, QStringLiteral(" Set Location"), txtBox[0], 2);
    RecordWidgets::addRow(grid, QStringLiteral(" Set Type"), txtBox[1], 2);
    RecordWidgets::addRow(grid, QStringLiteral(" Date Set"), datBox[0], 2);
    RecordWidgets::addRow(grid, QStringLiteral(" Bait / Scent"), txtBox[2], 2);
    RecordWidgets::addRow(grid, QStringLiteral(" Catch (Animal)"), cboBox[3], 2);
    RecordWidgets::addRow(grid, QStringLiteral(" Date Pulled"), datBox[1], 2);

    // rowCount is the next free row at this point, so the notes start below the last field.
    notesRow = grid->rowCount();
    QLabel* notesCaption = RecordWidgets::caption(QStringLiteral(" Notes"), rtBox, parent);
    // A fixed height keeps the caption one line tall at the top of its row, leaving the rows under
    // it free.
    notesCaption->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    grid->addWidget(notesCaption, notesRow, 0, Qt::AlignTop);
    // The notes box spans kNotesRows rows and covers columns 1 and 2.
    grid->addWidget(rtBox, notesRow, 1, kNotesRows, 2);
    grid->setColumnStretch(2, 1);
    RecordWidgets::setTip(rtBox, kNotesTip);

    // Tab goes down the window, not in the order the controls were made.
    const QList<QWidget*> order{cboBox[0], cboBox[1], cboBox[2], txtBox[0], txtBox[1],
                                datBox[0], txtBox[2], cboBox[3], datBox[1], rtBox};
    // Each call links one control to the next, so Tab follows the list from the trap type down to
    // the notes.
    for (int i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order.at(i), order.at(i + 1));
}

QList<RecordWindow::Check> CatchEntry::checks(bool placeholder) const
{
    using Check = RecordWindow::Check;
    // placeholder is passed only to the three trap boxes, and the animal check leaves it at its
    // default. The two date checks refuse a date later than today.
    return {
        Check::chosen(cboBox[0], QStringLiteral("Select Trap Type! "), placeholder),
        Check::chosen(cboBox[1], QStringLiteral("Select Trap Brand! "), placeholder),
        Check::chosen(cboBox[2], QStringLiteral("Select Trap Size! "), placeholder),
        Check::notLater(datBox[0], QStringLiteral("The Date Set is later than the current date! ")),
        Check::chosen(cboBox[3], QStringLiteral("Select Animal caught! ")),
        Check::notLater(datBox[1], QStringLiteral("The Date Pulled is later than the current date! ")),
    };
}

QList<QWidget*> CatchEntry::elements() const
{
    // Elements 0 and 9 have no control here, and the dates are read through datDate, not through
    // this list.
    return {nullptr, cboBox[0], cboBox[1], cboBox[2], txtBox[0], txtBox[1], txtBox[2], cboBox[3], rtBox, nullptr};
}

QList<QWidget*> CatchEntry::clears(bool add) const
{
    QList<QWidget*> controls{cboBox[0], cboBox[1], cboBox[2], cboBox[3], txtBox[0],
                             txtBox[1], txtBox[2], datBox[0], datBox[1]};
    // The update side clears the notes as well.
    if (!add)
        controls.append(rtBox);
    return controls;
}

QList<QList<QWidget*>> CatchEntry::enterChains() const
{
    // The chains break between Date Set and Bait, and the notes box is in neither chain.
    return {
        {cboBox[0], cboBox[1], cboBox[2], txtBox[0], txtBox[1], datBox[0]},
        {txtBox[2], cboBox[3], datBox[1]},
    };
}

QWidget* CatchEntry::first() const
{
    return cboBox[0];
}

QList<QDateTime> CatchEntry::datDate() const
{
    // The third element is a default-constructed, null date-time.
    return {RecordWindow::dateOf(datBox[0]), RecordWindow::dateOf(datBox[1]), QDateTime()};
}
