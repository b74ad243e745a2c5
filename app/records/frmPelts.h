#pragma once

#include "PeltEntry.h"
#include "TwoFrameWindow.h"

class QPushButton;

// The fur sales: the add frame on the left, the list of stored sales with the update frame on
// the right.
class frmPelts : public TwoFrameWindow
{
    Q_OBJECT

public:
    explicit frmPelts(QWidget* parent = nullptr);

    PeltEntry addEntry; // cboAdd[0], txtAdd[0], datAdd, rtAdd, ...
    RecordList* lvPelts = nullptr;
    PeltEntry editEntry; // cboEdit[0], txtEdit[0], datEdit, rtEdit, ...
    QPushButton* cmdClose = nullptr;

private:
    void fillTable();
};
