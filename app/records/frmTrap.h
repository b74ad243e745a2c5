#pragma once

#include "RecordWindow.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTextEdit;

// The trap inventory: the add frame on the left, the list of stored traps with the update
// frame on the right.
class frmTrap : public TwoFrameWindow
{
    Q_OBJECT

public:
    explicit frmTrap(QWidget* parent = nullptr);

    QComboBox* cboAdd[3] = {};
    QLineEdit* txtAdd[2] = {};
    QDateEdit* datAdd = nullptr;
    QTextEdit* rtAdd = nullptr;

    RecordList* lvTraps = nullptr;
    QComboBox* cboEdit[3] = {};
    QLineEdit* txtEdit[2] = {};
    QDateEdit* datEdit = nullptr;
    QTextEdit* rtEdit = nullptr;
    QPushButton* cmdExit = nullptr;

private:
    void fillTable();
};
