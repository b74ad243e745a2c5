#pragma once

#include "RecordWindow.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTextEdit;

// The fur sales: the add frame on the left, the list of stored sales with the update frame on
// the right.
class frmPelts : public TwoFrameWindow
{
    Q_OBJECT

public:
    explicit frmPelts(QWidget* parent = nullptr);

    QComboBox* cboAdd[2] = {};
    QLineEdit* txtAdd[3] = {};
    QDateEdit* datAdd = nullptr;
    QTextEdit* rtAdd = nullptr;

    RecordList* lvPelts = nullptr;
    QComboBox* cboEdit[2] = {};
    QLineEdit* txtEdit[3] = {};
    QDateEdit* datEdit = nullptr;
    QTextEdit* rtEdit = nullptr;
    QPushButton* cmdClose = nullptr;

private:
    void fillTable();
};
