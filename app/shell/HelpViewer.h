#pragma once

#include <QString>

class QWidget;

namespace shell {

// Opens the help file help/brackwen help.chm in the built-in viewer, at the page for `topic`
// (a window's object name such as "frmTrap"; empty for the contents). A missing or damaged file,
// or one that does not match the digest the build wrote beside it, opens nothing and shows no
// message.
void ShowHelp(const QString& topic = QString());

// The open help window, or null.
QWidget* HelpWindow();

} // namespace shell
