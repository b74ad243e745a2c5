#pragma once

#include <QList>
#include <QString>

// What each record kind's entries accept, as values rather than controls: the longest text each
// box takes and which entries a save refuses when empty. The record windows build their boxes
// from these limits; Import Records checks its rows against the same table.
namespace RecordRules {

enum class Kind { Traps, Catches, FurSales, Addresses };

enum class Test {
    Text,     // any text up to the box's length
    Quantity, // a whole number (rounded as the windows round it) that the box's digits can hold
    Price,    // a single-precision number that the box's characters can hold
    Date,     // a day, not later than today
};

struct Field
{
    QString column; // the stored column
    Test test;
    int length;    // the longest entry the window's box takes; 0 when it takes any length
    bool required; // a save refuses the record when it is empty
};

// The first part of the kind's control numbers ("BN-", "C-", "P-", "A-").
QString controlPrefix(Kind kind);

// The box lengths the windows use.
constexpr int kTextLength = 35;   // trap modification, set location, set type, bait, buyer
constexpr int kTrapQtyLength = 4; // quantity of traps
constexpr int kPeltQtyLength = 3; // quantity of pelts sold
constexpr int kPriceLength = 7;   // price of pelts sold
constexpr int kAddressLengths[10] = {20, 25, 35, 35, 3, 10, 20, 20, 20, 45}; // first name … email

// The entries of a kind that a window stores, in the order of its add operation (the control
// number and the computed full name are not entries).
const QList<Field>& fields(Kind kind);

// The largest and smallest value a quantity box of `length` characters can hold.
int largestQuantity(int length);
int smallestQuantity(int length);

// The short date form the date pickers show, always with a four-digit year.
QString dateFormat();

} // namespace RecordRules
