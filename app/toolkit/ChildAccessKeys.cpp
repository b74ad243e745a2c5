/*
 * Filters keys application-wide. For an Alt+key aimed at a widget inside the active child window,
 * it looks for a visible, enabled button of that child whose mnemonic matches. It claims the
 * shortcut override first, so the menus do not take the key, and then clicks the button on the key
 * press that follows.
 */
#include "ChildAccessKeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>

ChildAccessKeys::ChildAccessKeys(QMdiArea* area) : QObject(area), m_area(area)
{
    qApp->installEventFilter(this);
}

QAbstractButton* ChildAccessKeys::buttonFor(QWidget* focus, const QKeyEvent* key) const
{
    // Only bare Alt counts; chords such as Alt+Shift or Ctrl+Alt fall through to the menus.
    if (!focus || key->modifiers() != Qt::AltModifier)
        return nullptr;
    QMdiSubWindow* sub = m_area->activeSubWindow();
    if (!sub || !sub->widget() || !sub->widget()->isAncestorOf(focus))
        return nullptr;
    const QKeySequence pressed(key->modifiers() | key->key());
    const auto buttons = sub->widget()->findChildren<QAbstractButton*>();
    for (QAbstractButton* button : buttons) {
        if (button->isVisibleTo(sub->widget()) && button->isEnabled()
            && QKeySequence::mnemonic(button->text()) == pressed)
            return button;
    }
    return nullptr;
}

bool ChildAccessKeys::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // Copies of the key that propagate to parent widgets are ignored, so each key is matched only
    // once.
    if (!widget || widget != QApplication::focusWidget())
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    QAbstractButton* button = buttonFor(widget, key);
    if (!button)
        return false;
    if (type == QEvent::ShortcutOverride) {
        // Accepting the override hands the key to the focus widget as a key press instead of
        // letting the main window's menu shortcut take it.
        event->accept();
        return true;
    }
    // Focus moves to the button before the click, as a native access key does.
    button->setFocus(Qt::ShortcutFocusReason);
    button->click();
    return true;
}
