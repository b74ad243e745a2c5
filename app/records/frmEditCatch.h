#pragma once

#include "frmCatch.h"

// Lists every stored catch record; one can be loaded (a click, or Enter in the list), changed
// and updated, or deleted.
class frmEditCatch : public RecordWindow
{
    Q_OBJECT

public:
    explicit frmEditCatch(QWidget* parent = nullptr);

    RecordList* lvCatch = nullptr;
    CatchEntry entry;
    QLabel* lblID = nullptr;
    QPushButton* cmdUpdate = nullptr;
    QPushButton* cmdClear = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdExit = nullptr;

private:
    void fillTable();
};
