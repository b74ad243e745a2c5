#pragma once

#include "RecordEntry.h"

#include <QDateTime>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QTextEdit;

// The entries of a catch record, which the add and the update catch windows share: trap type,
// brand and size, set location and set type, the date set, bait, the animal, the date pulled and
// the notes. Their object names end in "Box" on both windows (cboBox[0], datBox[1], rtBox).
class CatchEntry : public RecordEntry
{
public:
    QComboBox* cboBox[4] = {};
    QLineEdit* txtBox[3] = {};
    QDateEdit* datBox[2] = {};
    QTextEdit* rtBox = nullptr;
    // The grid row of the notes box, once built; it spans four rows, so that buttons fit under
    // its caption.
    int notesRow = -1;

    // `side.beside` goes to the right of the size box.
    void build(QGridLayout* grid, QWidget* parent, const EntrySide& side) override;
    // `placeholder` makes "Select" count as not chosen in the three trap boxes.
    QList<RecordWindow::Check> checks(bool placeholder) const override;
    // 0 the control number, 1 to 8 the entries, 9 left empty.
    QList<QWidget*> elements() const override;
    int arraySize() const override { return 10; }
    // On entry the notes stay after a Clear: they often hold for the next catch too.
    QList<QWidget*> clears(bool add) const override;
    QList<QList<QWidget*>> enterChains() const override;
    QWidget* first() const override;

    // Date set, date pulled, and a third element left at its zero value.
    QList<QDateTime> datDate() const;
};
