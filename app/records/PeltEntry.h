#pragma once

#include "RecordEntry.h"

#include <QDateTime>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QTextEdit;

// The entries of a fur sale: animal and grade, buyer, quantity and price, the date sold and the
// notes. They have no Enter chains.
class PeltEntry : public RecordEntry
{
public:
    QComboBox* cbo[2] = {}; // animal, grade
    QLineEdit* txt[3] = {}; // buyer, quantity, price
    QDateEdit* dat = nullptr;
    QTextEdit* rt = nullptr;

    void build(QGridLayout* grid, QWidget* parent, const EntrySide& side) override;
    // The same checks on both sides; only the add side refuses the "Select" placeholder.
    QList<RecordWindow::Check> checks(bool placeholder) const override;
    // 0 the control number, 1 animal, 2 grade, 3 buyer, 4 notes.
    QList<QWidget*> elements() const override;
    int arraySize() const override { return 5; }
    QList<QWidget*> clears(bool add) const override;
    QList<QList<QWidget*>> enterChains() const override { return {}; }
    QWidget* first() const override;

    // The date sold, the quantity and the price (0 when not a number), as the component takes them.
    QDateTime date() const;
    qint16 quantity() const;
    float price() const;
};
