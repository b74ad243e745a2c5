#pragma once

#include "RecordWindow.h"

class QLabel;
class QLineEdit;
class QPushButton;

// The address list: the entry boxes on the left, the list of stored entries with the update
// frame on the right.
class frmAddressBook : public RecordWindow
{
    Q_OBJECT

public:
    explicit frmAddressBook(QWidget* parent = nullptr);

    static constexpr int kBoxes = 10;

    QLineEdit* txtBox[kBoxes] = {};
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdClear = nullptr;
    QLabel* imgBox = nullptr;

    RecordList* lvNames = nullptr;
    QLineEdit* txtEdit[kBoxes] = {};
    QLabel* lblID = nullptr;
    QPushButton* cmdUpdate = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdExit = nullptr;

private:
    QWidget* buildEntryArea();
    QWidget* buildEditFrame();
    void fillTable();
};
