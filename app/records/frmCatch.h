#pragma once

#include "CatchEntry.h"

class QPushButton;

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
