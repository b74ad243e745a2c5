#pragma once

#include <QLineEdit>

// A text box whose maximum length limits what the user types, pastes or drops. Text the program
// puts into it (a loaded record) is never shortened: the box holds it whole, and the user may
// shorten such a text but not make it longer again.
class TextBox : public QLineEdit
{
    Q_OBJECT

public:
    TextBox(int maxLength, QWidget* parent = nullptr);

    // The limit on what the user enters.
    int typingLimit() const { return m_limit; }

    // Puts `text` into the box whole, however long it is.
    void setWholeText(const QString& text);
    // The same for any line edit: a plain one still cuts the text to its maximum length.
    static void setWholeText(QLineEdit* box, const QString& text);

private:
    void fitRoom();

    int m_limit;
};
