/*
 * Builds and runs the seven caption-and-box pairs of a profile form from the Fields table, with
 * the widgets parented to the given window. An event filter on the boxes changes a caption's look
 * on focus and makes Enter move to the next box or to the save button. Save trims the texts, runs
 * Check, builds the text list (each box, then the full name), lets the caller complete it, stores
 * it through a Trap member function on the current Trap and, only on success, sets the owner name.
 */
#include "ProfileFields.h"

#include "BusyPointer.h"
#include "modGlobal.h"
#include "MsgBox.h"
#include "Recordset.h"
#include "TextBox.h"
#include "Trap.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const char* const SavedText = "Profile Information Saved! ";
const char* const SavedTitle = "Record Saved Successfully";
const char* const NotSavedText = "Profile Record was NOT Saved! ";

// column names the recordset field that Fill reads; maxLength limits the box, and minLength is
// checked by Check.
struct Field
{
    const char* caption;
    int maxLength;
    const char* column;
    int minLength;       // 0: not checked
    const char* message; // shown when shorter than minLength
};

// The order fixes each field's index: 0 and 1 form FullName, and 4 is centred; State/Prov must
// have 2 to 3 characters and the postal code 5 to 10.
const Field Fields[ProfileFields::Count] = {
    {"Last Name", 35, "LName", 1, "Last Name is missing! "},
    {"First Name", 35, "FName", 1, "First Name is missing! "},
    {"Address", 35, "Address", 1, "Address is missing! "},
    {"City", 35, "City", 1, "City Name is missing! "},
    {"State/Prov", 3, "State", 2, "State/Prov is incomplete! "},
    {"Postal Code", 10, "Zip", 5, "Postal (ZIP) Code is incomplete! "},
    {"Email Address", 45, "Email", 0, nullptr},
};

// Captions start bold dark blue, turn bold blue while their box has focus, and plain black once it
// is left.
const QColor CaptionStart(0x00, 0x00, 0x80); // dark blue
const QColor CaptionFocused(0x00, 0x00, 0xFF);
const QColor CaptionVisited(Qt::black);

// The colour is set through the palette's WindowText role, the one a QLabel draws its text with.
void setCaptionLook(QLabel* label, bool bold, const QColor& color)
{
    QFont font = label->font();
    font.setBold(bold);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

} // namespace

// Parented to the window, so this filter object is destroyed along with the window's widgets.
ProfileFields::ProfileFields(QWidget* window, const QFont& captionFont, const QFont& boxFont) : QObject(window)
{
    for (int i = 0; i < Count; ++i) {
        auto* label = new QLabel(QString::fromLatin1(Fields[i].caption), window);
        label->setObjectName(QStringLiteral("lblData[%1]").arg(i));
        label->setFont(captionFont);
        setCaptionLook(label, true, CaptionStart);

        auto* edit = new TextBox(Fields[i].maxLength, window);
        edit->setObjectName(QStringLiteral("txtBox[%1]").arg(i));
        edit->setFont(boxFont);
        if (i == 4)
            edit->setAlignment(Qt::AlignHCenter);
        edit->installEventFilter(this);
        label->setBuddy(edit);

        m_captions[i] = label;
        m_boxes[i] = edit;
    }
    // The tab order follows the table order.
    for (int i = 1; i < Count; ++i)
        QWidget::setTabOrder(m_boxes[i - 1], m_boxes[i]);
}

// Each caption goes in firstColumn and its box in the next column, one row per field.
void ProfileFields::addTo(QGridLayout* layout, int firstRow, int firstColumn)
{
    for (int i = 0; i < Count; ++i) {
        layout->addWidget(m_captions[i], firstRow + i, firstColumn);
        layout->addWidget(m_boxes[i], firstRow + i, firstColumn + 1);
    }
}

// Stops at the first field that is too short: for example, a postal code of 4 characters shows its
// message and gets focus. Email is never checked.
bool ProfileFields::Check() const
{
    for (int i = 0; i < Count; ++i) {
        if (Fields[i].minLength == 0 || m_boxes[i]->text().size() >= Fields[i].minLength)
            continue;
        modGlobal::NormalPointer();
        shell::MsgBox(QString::fromLatin1(Fields[i].message), shell::BoxIcon::Critical, shell::BoxButtons::Ok);
        m_boxes[i]->setFocus();
        return false;
    }
    return true;
}

QString ProfileFields::FullName() const
{
    // The first name, a space, then the last name.
    return m_boxes[1]->text() + QLatin1Char(' ') + m_boxes[0]->text();
}

// Count box texts in table order followed by the full name, so 8 entries in all.
QStringList ProfileFields::ProfileArray() const
{
    QStringList strText;
    for (const QLineEdit* edit : m_boxes)
        strText << edit->text();
    strText << FullName();
    return strText;
}

void ProfileFields::Fill(Recordset& rs)
{
    // Every row is read in turn, so for each field the last row with a non-null value wins.
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
        for (int i = 0; i < Count; ++i) {
            // An empty text is a value and empties the box; only a missing one leaves it. The text
            // goes in whole, so saving without a change writes back what was stored.
            const QVariant value = rs.Fields(QString::fromLatin1(Fields[i].column));
            if (!value.isNull())
                TextBox::setWholeText(m_boxes[i], value.toString());
        }
    }
}

int ProfileFields::indexOf(const QObject* box) const
{
    for (int i = 0; i < Count; ++i) {
        if (m_boxes[i] == box)
            return i;
    }
    return -1;
}

void ProfileFields::highlight(int index, bool focused)
{
    setCaptionLook(m_captions[index], focused, focused ? CaptionFocused : CaptionVisited);
}

bool ProfileFields::eventFilter(QObject* watched, QEvent* event)
{
    // Only the profile boxes are handled; every other object goes straight to the base filter.
    const int index = indexOf(watched);
    if (index < 0)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        highlight(index, true);
        break;
    case QEvent::FocusOut:
        highlight(index, false);
        break;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            break;
        // Enter only moves on: it never saves, not even from the last box.
        if (index + 1 < Count)
            m_boxes[index + 1]->setFocus(Qt::TabFocusReason);
        else if (m_save)
            m_save->setFocus(Qt::TabFocusReason);
        // Enter is consumed so the box itself never sees it; m_save may be unset, in which case
        // focus stays in the last box.
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

bool ProfileFields::Save(QWidget* window, const std::function<void(QStringList&)>& complete,
                         bool (Trap::*store)(const QStringList&))
{
    modGlobal::TrimTexts(window);
    if (!Check())
        return false;

    QStringList strText = ProfileArray();
    // The caller may change or add entries before storing.
    complete(strText);
    bool saved = false;
    {
        BusyPointer busy(window);
        // With no current Trap, nothing is stored, and the not-saved message follows.
        if (Trap* trap = modGlobal::CurrentTrap())
            saved = (trap->*store)(strText);
    }
    if (!saved) {
        shell::MsgBox(QString::fromLatin1(NotSavedText), shell::BoxIcon::Critical, shell::BoxButtons::Ok);
        return false;
    }
    // The owner name is set only after the store succeeded.
    modGlobal::SetOwnerName(FullName());
    shell::MsgBox(QString::fromLatin1(SavedText), shell::BoxIcon::Exclamation, shell::BoxButtons::Ok,
                  QString::fromLatin1(SavedTitle));
    return true;
}
