/*
 * Builds the ten address boxes for one side of a record window and supplies that side's checks,
 * element list, clear list, Enter chain and first focus. Box i takes its caption from kCaptions
 * and its length from RecordRules::kAddressLengths[i], so both tables must stay in the field-text
 * array's order. Only four boxes are required, and element 10 is derived from the trimmed names.
 */
#include "AddressEntry.h"

#include "RecordRules.h"
#include "RecordWidgets.h"

#include <QGridLayout>
#include <QLineEdit>

namespace {

// The captions of the ten boxes, in the order of the field-text array.
constexpr const char* kCaptions[AddressEntry::kBoxes] = {
    " First Name",        " Last Name",  " Address",    " City",       " State / Province",
    " Postal (ZIP) Code", " Home Phone", " Work Phone", " Cell Phone", " Email",
};
constexpr int kStateBox = 4;
const QString kEditEmailCaption = QStringLiteral(" Email Address");
constexpr int kFullNameElement = 10;

} // namespace

void AddressEntry::build(QGridLayout* grid, QWidget* parent, const EntrySide& side)
{
    for (int i = 0; i < kBoxes; ++i) {
        txt[i] = RecordWidgets::textBox(side.name("txt", i), RecordRules::kAddressLengths[i], parent);
        const bool last = i + 1 == kBoxes;
        // Only the last box, and only on the update side, takes the longer email caption.
        const QString caption = last && !side.add ? kEditEmailCaption : QLatin1String(kCaptions[i]);
        if (i == kStateBox) {
            txt[i]->setAlignment(Qt::AlignCenter);
            txt[i]->setMaximumWidth(50);
            RecordWidgets::addRow(grid, caption, txt[i]);
            if (side.beside)
                grid->addWidget(side.beside, grid->rowCount() - 1, 2);
        } else {
            RecordWidgets::addRow(grid, caption, txt[i], 2);
        }
    }
    // Column 2 takes up any extra width, so the boxes that span it widen with the window.
    grid->setColumnStretch(2, 1);
}

QList<RecordWindow::Check> AddressEntry::checks(bool /*placeholder*/) const
{
    using Check = RecordWindow::Check;
    return {
        Check::required(txt[0], QStringLiteral("Enter First Name! ")),
        Check::required(txt[1], QStringLiteral("Enter Last Name! ")),
        Check::required(txt[3], QStringLiteral("Enter City Name! ")),
        Check::required(txt[kStateBox], QStringLiteral("Enter State/Province! ")),
    };
}

QList<QWidget*> AddressEntry::elements() const
{
    return QList<QWidget*>(txt, txt + kBoxes);
}

void AddressEntry::completeArray(QStringList& strText) const
{
    // The texts are trimmed before the array is built, so the full name has exactly one blank.
    strText[kFullNameElement] = strText.at(0) + QLatin1Char(' ') + strText.at(1);
}

QList<QWidget*> AddressEntry::clears(bool /*add*/) const
{
    return QList<QWidget*>(txt, txt + kBoxes);
}

QList<QList<QWidget*>> AddressEntry::enterChains() const
{
    return {QList<QWidget*>(txt, txt + kBoxes)};
}

QWidget* AddressEntry::first() const
{
    return txt[0];
}
