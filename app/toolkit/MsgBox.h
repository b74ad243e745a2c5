#pragma once

#include "CorvaneBox.h"

#include <functional>
#include <QString>
#include <QStringList>

class QPrinter;
class QWidget;

// The toolkit layer's modal dialogs. Every box of the program goes through MsgBox, which
// uses the same hook as the data component's boxes, so a test answers all of them; the file,
// folder and print dialogs have a hook each.
namespace shell {

using corvane::BoxButtons;
using corvane::BoxIcon;
using corvane::BoxResult;

// Shows a modal box and returns the button pressed. An empty title means the program's title.
// The default button is No for Yes/No boxes unless given, OK otherwise.
BoxResult MsgBox(const QString& text, BoxIcon icon = BoxIcon::Critical, BoxButtons buttons = BoxButtons::Ok,
                 const QString& title = QString());
BoxResult MsgBox(const QString& text, BoxIcon icon, BoxButtons buttons, const QString& title, BoxResult defaultButton);

// Asks for a file name to save to; empty when cancelled. Tests install a hook that answers.
using SaveFileHook = std::function<QString(const QString& caption, const QString& suggested, const QString& filter)>;
QString GetSaveFileName(QWidget* parent, const QString& caption, const QString& suggested, const QString& filter);
void setSaveFileHook(SaveFileHook hook);

// Asks for a folder; empty when cancelled. Tests install a hook that answers.
using FolderHook = std::function<QString(const QString& caption, const QString& start)>;
QString GetExistingDirectory(QWidget* parent, const QString& caption, const QString& start);
void setFolderHook(FolderHook hook);

// Asks for one or more files to open; empty when cancelled. Tests install a hook that answers.
using OpenFilesHook = std::function<QStringList(const QString& caption, const QString& start, const QString& filter)>;
QStringList GetOpenFileNames(QWidget* parent, const QString& caption, const QString& start, const QString& filter);
void setOpenFilesHook(OpenFilesHook hook);

// Lets the user choose the printer, the pages (1 to `pageCount`) and the copies for `printer`;
// false when cancelled. Tests install a hook that sets the printer up and answers.
using PrintHook = std::function<bool(QPrinter& printer, const QString& caption, int pageCount)>;
bool ShowPrinter(QWidget* parent, QPrinter& printer, const QString& caption, int pageCount);
void setPrintHook(PrintHook hook);

} // namespace shell
