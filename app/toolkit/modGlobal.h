#pragma once

#include "Recordset.h"
#include "Trap.h"

#include <functional>
#include <memory>
#include <QString>

class QLockFile;
class QWidget;

// Application-wide state and the small routines every window shares.
namespace modGlobal {

// The current data component object. Every call of every window goes to it.
Trap* CurrentTrap();
// Creates a new Trap and makes it current, releasing the previous one. When the object cannot be
// created, the error goes to the caller and the previous object stays current.
Trap* NewCurrentTrap();

// A failure to create a data component object: its number and description, as the error box and
// the error log show them.
struct ComponentError
{
    int number = 0;
    QString description;
};

// What NewCurrentTrap creates its objects with; it fails by throwing, ComponentError when it can
// say why. An empty factory puts back the one that makes a Trap for the application folder.
using TrapFactory = std::function<std::unique_ptr<Trap>()>;
void setTrapFactory(TrapFactory factory);
void ReleaseCurrentTrap();

// The shared record set: every window receives its reads here and closes it when done.
std::unique_ptr<Recordset>& SharedRecordset();
void CloseRecordset();

// The owner's full name, the title of every report; empty until set.
QString OwnerName();
void SetOwnerName(const QString& name);

// The context-help file (the application folder followed by help/brackwen.hlp), set at start-up.
QString HelpFile();
void SetHelpFile(const QString& path);

// Sets the pointer back to normal, undoing every busy pointer still shown.
void NormalPointer();

// The text without leading and trailing blanks (the space character only: tabs and line breaks
// belong to the text).
QString TrimBlanks(const QString& text);
// Trims leading and trailing blanks (the space character only) from the text of every text
// box and notes box of `window`; combo boxes and the rest are left as they are.
void TrimTexts(QWidget* window);
// Waits until more than `seconds` whole seconds have passed on the clock in use (Clock), handling
// pending events meanwhile without spinning the processor. Returns true.
bool Pause(qint16 seconds);

// Run by EndProgram before the process ends (the report data source registers its release).
void setShutdownStep(const QString& name, std::function<void()> step);

// Ends the program: releases the report data source and the current data component object and
// ends the process at once, with status 0, without any window's closing handling. Tests install
// a hook that is called instead of ending the process; EndProgram then returns.
void EndProgram();
// The lock that marks this copy as running; EndProgram releases it.
void setInstanceLock(std::unique_ptr<QLockFile> lock);
void setEndProgramHook(std::function<void()> hook);

} // namespace modGlobal
