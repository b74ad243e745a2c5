#pragma once

#include "TrapEntry.h"
#include "TwoFrameWindow.h"

class QPushButton;

// The trap inventory: the add frame on the left, the list of stored traps with the update
// frame on the right.
class frmTrap : public TwoFrameWindow
{
    Q_OBJECT

public:
    explicit frmTrap(QWidget* parent = nullptr);

    TrapEntry addEntry; // cboAdd[0], txtAdd[0], datAdd, rtAdd, ...
    RecordList* lvTraps = nullptr;
    TrapEntry editEntry; // cboEdit[0], txtEdit[0], datEdit, rtEdit, ...
    QPushButton* cmdExit = nullptr;

private:
    void fillTable();
};
