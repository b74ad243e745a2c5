/*
 * Lays out a two-frame record window from a Frames description and enters the widgets into
 * m_table, the table the record window works from. buildFrames builds the add frame, then the
 * update frame, then the close button, and only then copies widgets into m_table, because lblID,
 * the list and the update buttons exist only once buildEditFrame has run. Both frames get their
 * entries from the Frames' RecordEntry objects, which the subclass owns. A subclass constructor
 * calls buildFrames, then fills the rest of m_table, then finishSetup, as frmPelts does.
 */
#include "TwoFrameWindow.h"

#include "PickLists.h"
#include "RecordEntry.h"
#include "RecordWidgets.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TwoFrameWindow::TwoFrameWindow(QWidget* parent) : RecordWindow(parent) {}

QPushButton* TwoFrameWindow::buildFrames(const Frames& frames)
{
    auto* both = new QHBoxLayout;
    // The add frame has a fixed width, so the update frame, with stretch 1, takes all the extra
    // width.
    both->addWidget(buildAddFrame(frames));
    both->addWidget(buildEditFrame(frames), 1);

    QPushButton* cmdClose = RecordWidgets::button(QStringLiteral("&Close This Page"), frames.closeName, this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(both);
    layout->addWidget(cmdClose, 0, Qt::AlignHCenter);

    m_table.lblID = lblID;
    m_table.cmdSave = cmdSave;
    m_table.cmdUpdate = cmdUpdate;
    m_table.cmdDelete = cmdDelete;
    m_table.cmdClose = cmdClose;

    RecordEntry* add = frames.addEntry;
    RecordEntry* edit = frames.editEntry;
    // The array size is read from the add entry alone, so both entries are expected to be of the
    // same kind.
    m_table.arraySize = add->arraySize();
    // On the add side, both focus targets are the first entry, so after a Clear the typing starts
    // again at the top.
    m_table.add = add->area(true, cmdClearAdd, add->first(), add->first());
    // m_table.list was set by buildEditFrame above; the update side sends its focus back to the
    // list.
    m_table.edit = edit->area(false, cmdClearEdit, m_table.list, m_table.list);
    // The add entry's chains come first, then the update entry's.
    m_table.enterChains = add->enterChains() + edit->enterChains();
    return cmdClose;
}

QWidget* TwoFrameWindow::buildAddFrame(const Frames& frames)
{
    QGroupBox* frame = RecordWidgets::frame(frames.addTitle, QStringLiteral("Frame1"), this);
    auto* grid = new QGridLayout;
    // true marks the add side; the "Add" suffix gives names such as cboAdd[0], combos start at the
    // placeholder, and nothing is placed beside the quantity row.
    frames.addEntry->build(grid, frame, EntrySide{true, QStringLiteral("Add"), PickLists::placeholder(), nullptr});

    cmdSave = RecordWidgets::button(QStringLiteral("&Save"), QStringLiteral("cmdSave"), frame);
    cmdClearAdd = RecordWidgets::button(QStringLiteral("Clear"), QStringLiteral("cmdClearAdd"), frame);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClearAdd);
    buttons->addStretch();

    // The picture gets stretch 1, so it fills whatever height is left under the buttons.
    imgBox = RecordWidgets::pictureBox(frames.picture, QStringLiteral("imgBox"), frame);

    auto* layout = new QVBoxLayout(frame);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->addWidget(imgBox, 1);
    frame->setFixedWidth(330);
    return frame;
}

QWidget* TwoFrameWindow::buildEditFrame(const Frames& frames)
{
    QGroupBox* frame = RecordWidgets::frame(frames.editTitle, QStringLiteral("Frame2"), this);
    // The subclass builds the list with this frame as its parent and can keep its own pointer to
    // it, as frmPelts does with lvPelts.
    RecordList* list = frames.makeList(frame);
    list->setMinimumSize(650, 200);
    m_table.list = list;

    lblID = RecordWidgets::keyLabel(frame);
    auto* grid = new QGridLayout;
    // The update side starts its combos empty and passes lblID, which the entry places beside its
    // quantity row.
    frames.editEntry->build(grid, frame, EntrySide{false, QStringLiteral("Edit"), QString(), lblID});

    cmdUpdate = RecordWidgets::button(QStringLiteral("&Update"), QStringLiteral("cmdUpdate"), frame);
    cmdClearEdit = RecordWidgets::button(QStringLiteral("Clear"), QStringLiteral("cmdClearEdit"), frame);
    cmdDelete = RecordWidgets::button(QStringLiteral("&Delete"), QStringLiteral("cmdDelete"), frame);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdUpdate);
    buttons->addWidget(cmdClearEdit);
    buttons->addWidget(cmdDelete);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(frame);
    // Stretch 1 gives the list the frame's spare height; the entries and buttons keep their
    // natural height.
    layout->addWidget(list, 1);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    return frame;
}
