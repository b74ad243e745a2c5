/*
 * Wraps message boxes and the save-file and folder dialogs. Each dialog can be replaced by a hook
 * held in a function-local static; while a hook is set, it answers in place of the dialog.
 */
#include "MsgBox.h"

#include "AppInfo.h"

#include <QFileDialog>

namespace shell {

namespace {
SaveFileHook& saveFileHook()
{
    static SaveFileHook hook;
    return hook;
}
FolderHook& folderHook()
{
    static FolderHook hook;
    return hook;
}
} // namespace

BoxResult MsgBox(const QString& text, BoxIcon icon, BoxButtons buttons, const QString& title)
{
    // Yes/No boxes default to No, and all other boxes to OK.
    return MsgBox(text, icon, buttons, title, buttons == BoxButtons::YesNo ? BoxResult::No : BoxResult::Ok);
}

BoxResult MsgBox(const QString& text, BoxIcon icon, BoxButtons buttons, const QString& title, BoxResult defaultButton)
{
    corvane::BoxRequest request;
    request.text = text;
    // An empty title uses the application's title.
    request.title = title.isEmpty() ? app::AppTitle() : title;
    request.icon = icon;
    request.buttons = buttons;
    request.defaultButton = defaultButton;
    return corvane::showBox(request);
}

QString GetSaveFileName(QWidget* parent, const QString& caption, const QString& suggested, const QString& filter)
{
    // An empty hook falls through to the Qt dialog, so setting a default-constructed hook brings
    // the dialog back.
    if (saveFileHook())
        return saveFileHook()(caption, suggested, filter);
    return QFileDialog::getSaveFileName(parent, caption, suggested, filter);
}

void setSaveFileHook(SaveFileHook hook)
{
    saveFileHook() = std::move(hook);
}

QString GetExistingFolder(QWidget* parent, const QString& caption, const QString& start)
{
    if (folderHook())
        return folderHook()(caption, start);
    return QFileDialog::getExistingDirectory(parent, caption, start);
}

void setFolderHook(FolderHook hook)
{
    folderHook() = std::move(hook);
}

} // namespace shell
