/*
 * Lets Enter and keypad Enter click a focused button, through an event filter installed on the
 * button itself. enterPresses marks the button with a property so that repeated calls install only
 * one filter. enterPressesAll does this for the buttons a window holds at the time of the call.
 */
#include "ButtonKeys.h"

#include <QAbstractButton>
#include <QKeyEvent>

namespace ButtonKeys {

namespace {

class EnterFilter : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Any modifier other than the keypad flag lets the key pass, so Ctrl+Enter and Shift+Enter
        // keep their usual handling.
        if (!enter || (key->modifiers() & ~Qt::KeypadModifier))
            return QObject::eventFilter(watched, event);
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (!button)
            return QObject::eventFilter(watched, event);
        // Holding Enter down presses once, not once per repeat.
        if (!key->isAutoRepeat() && button->isEnabled())
            button->click();
        // The key is consumed even on a repeat or on a disabled button, so it never reaches the
        // button's own handling.
        return true;
    }
};

} // namespace

void enterPresses(QAbstractButton* button)
{
    if (!button || button->property("enterPresses").toBool())
        return;
    button->setProperty("enterPresses", true);
    button->installEventFilter(new EnterFilter(button));
}

void enterPressesAll(QWidget* window)
{
    if (!window)
        return;
    const auto buttons = window->findChildren<QAbstractButton*>();
    for (QAbstractButton* button : buttons)
        enterPresses(button);
}

} // namespace ButtonKeys
