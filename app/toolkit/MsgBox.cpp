/*
 * Implements the shell's modal dialogs. Message boxes get their defaults filled in and are handed
 * to corvane::showBox. Each file, folder and print dialog first checks its own function-local hook
 * and, when one is set, calls it instead of the Qt dialog. A hook stays in force until it is
 * replaced, and setting an empty function brings back the real dialog.
 */
#include "MsgBox.h"

#include "AppInfo.h"

#include <QFileDialog>
#include <QPrintDialog>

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

OpenFilesHook& openFilesHook()
{
    static OpenFilesHook hook;
    return hook;
}

PrintHook& printHook()
{
    static PrintHook hook;
    return hook;
}
} // namespace

BoxResult MsgBox(const QString& text, BoxIcon icon, BoxButtons buttons, const QString& title)
{
    // The four-argument form chooses the default button: a Yes/No box defaults to No, and every
    // other button set defaults to OK.
    return MsgBox(text, icon, buttons, title, buttons == BoxButtons::YesNo ? BoxResult::No : BoxResult::Ok);
}

BoxResult MsgBox(const QString& text, BoxIcon icon, BoxButtons buttons, const QString& title, BoxResult defaultButton)
{
    corvane::BoxRequest request;
    request.text = text;
    request.title = title.isEmpty() ? app::AppTitle() : title;
    request.icon = icon;
    request.buttons = buttons;
    request.defaultButton = defaultButton;
    return corvane::showBox(request);
}

QString GetSaveFileName(QWidget* parent, const QString& caption, const QString& suggested, const QString& filter)
{
    // The hook gets no parent widget, and its answer is returned unchanged.
    if (saveFileHook())
        return saveFileHook()(caption, suggested, filter);
    return QFileDialog::getSaveFileName(parent, caption, suggested, filter);
}

void setSaveFileHook(SaveFileHook hook)
{
    saveFileHook() = std::move(hook);
}

QString GetExistingDirectory(QWidget* parent, const QString& caption, const QString& start)
{
    if (folderHook())
        return folderHook()(caption, start);
    return QFileDialog::getExistingDirectory(parent, caption, start);
}

void setFolderHook(FolderHook hook)
{
    folderHook() = std::move(hook);
}

QStringList GetOpenFileNames(QWidget* parent, const QString& caption, const QString& start, const QString& filter)
{
    if (openFilesHook())
        return openFilesHook()(caption, start, filter);
    return QFileDialog::getOpenFileNames(parent, caption, start, filter);
}

void setOpenFilesHook(OpenFilesHook hook)
{
    openFilesHook() = std::move(hook);
}

bool ShowPrinter(QWidget* parent, QPrinter& printer, const QString& caption, int pageCount)
{
    if (printHook())
        return printHook()(printer, caption, pageCount);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(caption);
    // qMax keeps the range valid when pageCount is zero or negative; the dialog then offers page 1
    // to 1.
    dialog.setMinMax(1, qMax(1, pageCount));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    // Only Accepted counts as success; the printer object carries the user's choices back to the
    // caller.
    return dialog.exec() == QDialog::Accepted;
}

void setPrintHook(PrintHook hook)
{
    printHook() = std::move(hook);
}

} // namespace shell
