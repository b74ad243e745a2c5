#pragma once

#include "RecordEntry.h"

class QLineEdit;

// The entries of an address list entry: ten text boxes, first name to email. The field-text
// array holds the ten boxes, then the full name built from the first two, then the control
// number. The Enter chain runs through the boxes in order.
class AddressEntry : public RecordEntry
{
public:
    static constexpr int kBoxes = 10;

    QLineEdit* txt[kBoxes] = {};

    // The update side captions its last box " Email Address"; `side.beside` goes to the right of
    // the state box.
    void build(QGridLayout* grid, QWidget* parent, const EntrySide& side) override;
    QList<RecordWindow::Check> checks(bool placeholder) const override;
    QList<QWidget*> elements() const override;
    int arraySize() const override { return 12; }
    int keyElement() const override { return 11; }
    // Element 10, the full name: the first and last names with one blank between them.
    void completeArray(QStringList& strText) const override;
    QList<QWidget*> clears(bool add) const override;
    QList<QList<QWidget*>> enterChains() const override;
    QWidget* first() const override;
};
