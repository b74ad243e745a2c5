#pragma once

#include "RecordWindow.h"

#include <functional>

class QLabel;
class QPushButton;
class RecordEntry;

// A record window of two frames side by side: on the left the add frame (its entries, Save and
// Clear, a picture under them), on the right the list of stored records over the update frame
// (its entries, Update, Clear and Delete), and a centred close button under both. Both frames'
// entries come from the window's entry descriptions of its record kind.
class TwoFrameWindow : public RecordWindow
{
    Q_OBJECT

public:
    explicit TwoFrameWindow(QWidget* parent = nullptr);

    QPushButton* cmdSave = nullptr;
    QPushButton* cmdClearAdd = nullptr;
    QLabel* imgBox = nullptr;

    QLabel* lblID = nullptr;
    QPushButton* cmdUpdate = nullptr;
    QPushButton* cmdClearEdit = nullptr;
    QPushButton* cmdDelete = nullptr;

    // What differs between two-frame windows.
    struct Frames
    {
        QString addTitle;  // e.g. "[ Add Traps ]"
        QString picture;   // under the add frame's buttons, relative to the application folder
        QString editTitle; // e.g. "[ Update Trap Records ]"
        QString closeName; // the object name of the close button
        // Makes the list of stored records in the update frame.
        std::function<RecordList*(QWidget* frame)> makeList;
        // The entries of the add frame (named cboAdd[0], datAdd, ...; combo boxes start at
        // "Select") and of the update frame (cboEdit[0], datEdit, ...).
        RecordEntry* addEntry = nullptr;
        RecordEntry* editEntry = nullptr;
    };

protected:
    // Builds both frames and the close button, and enters into m_table the list, lblID, the
    // buttons, the array size, both areas and the Enter chains of both entries. After a Clear
    // the add frame's first entry has the focus, the update frame's list. Returns the close
    // button.
    QPushButton* buildFrames(const Frames& frames);

private:
    QWidget* buildAddFrame(const Frames& frames);
    QWidget* buildEditFrame(const Frames& frames);
};
