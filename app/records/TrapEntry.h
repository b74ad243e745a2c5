#pragma once

#include "RecordEntry.h"

#include <QDateTime>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QTextEdit;

// The entries of a trap record: type, brand and size, the modification with its date, the
// quantity and the notes.
class TrapEntry : public RecordEntry
{
public:
    QComboBox* cbo[3] = {}; // type, brand, size
    QLineEdit* txt[2] = {}; // modification, quantity
    QDateEdit* dat = nullptr;
    QTextEdit* rt = nullptr;

    void build(QGridLayout* grid, QWidget* parent, const EntrySide& side) override;
    QList<RecordWindow::Check> checks(bool placeholder) const override;
    // 0 the control number, 1 to 5 type, brand, size, modification and notes, 6 left empty.
    QList<QWidget*> elements() const override;
    int arraySize() const override { return 7; }
    QList<QWidget*> clears(bool add) const override;
    QList<QList<QWidget*>> enterChains() const override;
    QWidget* first() const override;

    // The date modified and the quantity (0 when not a number), as the component takes them.
    QDateTime date() const;
    qint16 quantity() const;
};
