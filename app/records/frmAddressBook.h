#pragma once

#include "AddressEntry.h"

class QLabel;
class QPushButton;

// The address list: the entry boxes on the left, the list of stored entries with the update
// frame on the right.
class frmAddressBook : public RecordWindow
{
    Q_OBJECT

public:
    explicit frmAddressBook(QWidget* parent = nullptr);

    static constexpr int kBoxes = AddressEntry::kBoxes;

    AddressEntry addEntry; // txtBox[0] to txtBox[9]
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdClear = nullptr;
    QLabel* imgBox = nullptr;

    RecordList* lvNames = nullptr;
    AddressEntry editEntry; // txtEdit[0] to txtEdit[9]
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
