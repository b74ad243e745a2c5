#pragma once

#include "RecordWindow.h"

#include <QList>
#include <QString>
#include <QStringList>

class QAbstractButton;
class QGridLayout;
class QWidget;

// Where one side's entry controls go and what they are called.
struct EntrySide
{
    bool add;           // the side that saves new records (else the side that updates them)
    QString suffix;     // of the object names: "Add" gives cboAdd[0] and datAdd, "Box" txtBox[3]
    QString comboStart; // the first text of its combo boxes ("Select", or nothing)
    QWidget* beside;    // to the right of a short box: the update side's lblID, else nothing
    // The object name of one of its controls: name("cbo", 0) is "cboAdd[0]", name("dat") "datAdd".
    QString name(const char* kind, int element = -1) const;
};

// The entry controls of one record kind on one side of a window: how they are built, the checks
// of a save or update, the field-text array they fill, what Clear empties and where Enter moves
// on. A window holds one for each side it has and builds its areas from them.
class RecordEntry
{
public:
    virtual ~RecordEntry();

    // Builds the controls with their captions into `grid`, one row each.
    virtual void build(QGridLayout* grid, QWidget* parent, const EntrySide& side) = 0;
    // The checks of a save or update, in order; `placeholder` makes "Select" count as not chosen.
    virtual QList<RecordWindow::Check> checks(bool placeholder) const = 0;
    // The field-text array, element by element (null: left empty or filled by completeArray).
    virtual QList<QWidget*> elements() const = 0;
    virtual int arraySize() const = 0;
    // Where the control number goes in the array.
    virtual int keyElement() const { return 0; }
    // Fills the computed elements of the array, if any.
    virtual void completeArray(QStringList& /*strText*/) const {}
    // What the side's Clear empties.
    virtual QList<QWidget*> clears(bool add) const = 0;
    virtual QList<QList<QWidget*>> enterChains() const = 0;
    // The first control of the side, in the order of the window.
    virtual QWidget* first() const = 0;

    // The side's entry area: the add side's when `add`, checked with the "Select" rule then.
    RecordWindow::Area area(bool add, QAbstractButton* cmdClear, QWidget* clearFocus, QWidget* anotherFocus) const;
};
