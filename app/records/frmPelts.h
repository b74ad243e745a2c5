#pragma once

#include "RecordWindow.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

// The fur sales: the add frame on the left, the list of stored sales with the update frame on
// the right.
class frmPelts : public RecordWindow
{
    Q_OBJECT

public:
    explicit frmPelts(QWidget* parent = nullptr);

    QComboBox* cboAdd[2] = {};
    QLineEdit* txtAdd[3] = {};
    QDateEdit* datAdd = nullptr;
    QTextEdit* rtAdd = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdClearAdd = nullptr;
    QLabel* imgBox = nullptr;

    RecordList* lvPelts = nullptr;
    QComboBox* cboEdit[2] = {};
    QLineEdit* txtEdit[3] = {};
    QDateEdit* datEdit = nullptr;
    QTextEdit* rtEdit = nullptr;
    QLabel* lblID = nullptr;
    QPushButton* cmdUpdate = nullptr;
    QPushButton* cmdClearEdit = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdClose = nullptr;

private:
    QWidget* buildAddFrame();
    QWidget* buildEditFrame();
    void fillTable();
};
