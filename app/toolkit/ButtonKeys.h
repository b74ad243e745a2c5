#pragma once

class QAbstractButton;
class QWidget;

// Enter on a focused button presses it, as Space does. Outside dialogs Qt's buttons leave Enter
// alone, so a keyboard user whose Enter chain ends on Save would otherwise be stuck there.
namespace ButtonKeys {

void enterPresses(QAbstractButton* button);
// The same for every button `window` holds now.
void enterPressesAll(QWidget* window);

} // namespace ButtonKeys
