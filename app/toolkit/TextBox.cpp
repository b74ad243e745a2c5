#include "TextBox.h"

TextBox::TextBox(int maxLength, QWidget* parent) : QLineEdit(parent), m_limit(maxLength)
{
    setMaxLength(maxLength);
    // The room grows only for the program's own texts (setWholeText); any change that makes the
    // text shorter gives it back, down to the limit.
    connect(this, &QLineEdit::textChanged, this, &TextBox::fitRoom);
}

void TextBox::setWholeText(const QString& text)
{
    // QLineEdit cuts whatever it is given to its maximum length, so make room first.
    if (text.size() > maxLength())
        setMaxLength(int(text.size()));
    setText(text);
}

void TextBox::setWholeText(QLineEdit* box, const QString& text)
{
    if (auto* whole = qobject_cast<TextBox*>(box))
        whole->setWholeText(text);
    else if (box)
        box->setText(text);
}

void TextBox::fitRoom()
{
    const int room = qMax(m_limit, int(text().size()));
    if (maxLength() <= room)
        return;
    // A new maximum length sets the text again, which moves the cursor and drops the selection.
    const int cursor = cursorPosition();
    const int start = selectionStart();
    const int length = selectionLength();
    setMaxLength(room);
    if (start >= 0 && length > 0) {
        if (cursor == start)
            setSelection(start + length, -length);
        else
            setSelection(start, length);
    } else {
        setCursorPosition(cursor);
    }
}
