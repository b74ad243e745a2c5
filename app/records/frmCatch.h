#pragma once

#include "RecordWindow.h"

class QComboBox;
class QDateEdit;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

// The entry controls of a catch record, which the add and the update catch windows share:
// the same captions, pick lists, lengths, checks, field-text array and Enter chains.
struct CatchEntry
{
    QComboBox* cboBox[4] = {};
    QLineEdit* txtBox[3] = {};
    QDateEdit* datBox[2] = {};
    QTextEdit* rtBox = nullptr;

    // Builds the controls with their captions into `grid`, one row each; `besideSize` (may be
    // null) goes to the right of the size box. Returns the grid row of the notes box, which
    // spans `notesRows` rows so that buttons fit under its caption.
    int build(QGridLayout* grid, QWidget* parent, QWidget* besideSize, int notesRows);

    // The checks of a save or update, in order; `placeholder` makes "Select" count as not
    // chosen in the three trap boxes.
    QList<RecordWindow::Check> checks(bool placeholder) const;
    // Element by element of strText (0 the control number, 9 left empty).
    QList<QWidget*> elements() const;
    // Date set, date pulled, and a third element left at its zero value.
    QList<QDateTime> datDate() const;
    QList<QWidget*> clears(bool withNotes) const;
    QList<QList<QWidget*>> enterChains() const;

    enum class Use { Add, Update };
    // The entry area of the add window or of the update window, cleared by `cmdClear`.
    RecordWindow::Area area(Use use, QAbstractButton* cmdClear) const;

    static constexpr int kArraySize = 10;
};

// Enters catch records: one animal taken, with its trap, the set, the bait and the dates.
// Entry only; the update catch window changes and deletes them.
class frmCatch : public RecordWindow
{
    Q_OBJECT

public:
    explicit frmCatch(QWidget* parent = nullptr);

    CatchEntry entry;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdClear = nullptr;
    QPushButton* cmdExit = nullptr;

private:
    void fillTable();
};
