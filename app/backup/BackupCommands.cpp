/*
 * Carries out the two backup menu commands. BackUpNow asks for a folder and copies the database
 * there, named by backupFileName for the current clock time. After asking, it also copies the
 * settings file beside it, then reports everything in one closing message. RestoreFromBackup runs
 * the restore dialog and hands it a callback that must close all MDI child windows before a file
 * is replaced. After an accepted dialog, it reloads the owner's name from the restored database
 * into the shared global state.
 */
#include "BackupCommands.h"

#include "AppFolder.h"
#include "AppInfo.h"
#include "BackupStore.h"
#include "BusyPointer.h"
#include "ChildWindows.h"
#include "frmRestore.h"
#include "modGlobal.h"
#include "MsgBox.h"
#include "WriteFailure.h"

#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace backup {

namespace {

// Procedure name passed with every write failure this file reports or logs, so both carry the same
// label.
const QString kProcedure = QStringLiteral("Back Up Now Procedure");

// Closes every record window and report of the main window; false when one stays open.
bool closeChildWindows()
{
    // Without an MDI area there is nothing open, so the replace may go ahead.
    QMdiArea* area = ChildWindows::area();
    if (area == nullptr)
        return true;
    area->closeAllSubWindows();
    // A sub-window may ignore its close event; if any is still listed afterwards, this returns
    // false and the restore is stopped.
    return area->subWindowList().isEmpty();
}

// The owner's name as the restored file has it.
void readOwnerName()
{
    Trap* trap = modGlobal::NewCurrentTrap();
    auto& rs = modGlobal::SharedRecordset();
    // The shared recordset is filled from the owner table when a trap is available, otherwise set
    // to null. It is closed at the end in either case.
    rs = trap ? trap->LoadOwner() : nullptr;
    if (rs && rs->IsOpen() && rs->RecordCount() > 0) {
        rs->MoveFirst();
        const QString fullName = rs->Fields(QStringLiteral("FullName")).toString();
        // An empty FullName leaves the owner name already held unchanged.
        if (!fullName.isEmpty())
            modGlobal::SetOwnerName(fullName);
    }
    modGlobal::CloseRecordset();
}

} // namespace

void BackUpNow(QWidget* parent)
{
    const QString folder =
        shell::GetExistingDirectory(parent, QStringLiteral("Back Up Now - pick the folder for the copy"), QString());
    // A cancelled folder dialog gives an empty path, and the command ends without a message.
    if (folder.isEmpty())
        return;
    const QString target = QDir(folder).filePath(backupFileName(now()));
    durable::Outcome copied;
    {
        // The busy pointer lives only for the copy's scope, so it is gone before any message box
        // appears.
        BusyPointer busy(parent);
        copied = durable::copyFile(corvane::databasePath(), target);
    }
    if (!copied) {
        // A failed database copy is reported and ends the command, so the settings question is
        // never asked.
        shell::ReportWriteFailure(copied, app::AppTitle(), kProcedure);
        return;
    }
    QString text = QStringLiteral("The database was copied to\n") + QDir::toNativeSeparators(target);
    if (shell::MsgBox(QStringLiteral("Copy brackwen.ini beside it as well?\n\nThe copy of the database opens only "
                                     "with the password that brackwen.ini holds. Anyone who has both can read "
                                     "your records: keep the copy somewhere safe."),
                      shell::BoxIcon::Question, shell::BoxButtons::YesNo, app::AppTitle()) == shell::BoxResult::Yes) {
        const QString settings = QDir(folder).filePath(QStringLiteral("brackwen.ini"));
        // Only the settings copy, the file that holds the password, gets the extra 0600 argument.
        // A failure here does not undo the database copy.
        const durable::Outcome settingsCopied = durable::copyFile(corvane::settingsPath(), settings, 0600);
        if (!settingsCopied) {
            // The database copy stands; only the settings file is missing beside it.
            shell::LogWriteFailure(settingsCopied, kProcedure);
            text += QStringLiteral("\n\n") + settingsCopied.failureText();
        } else {
            text += QStringLiteral("\nand brackwen.ini beside it.");
        }
    }
    // One closing message covers the database copy and whatever happened to the settings copy.
    shell::MsgBox(text, shell::BoxIcon::Information, shell::BoxButtons::Ok, app::AppTitle());
}

void RestoreFromBackup(QWidget* parent)
{
    modGlobal::NormalPointer();
    frmRestore window(parent);
    window.setBeforeReplace([] {
        if (closeChildWindows())
            return true;
        shell::MsgBox(QStringLiteral("Close every record window and report first."), shell::BoxIcon::Exclamation,
                      shell::BoxButtons::Ok, app::AppTitle());
        return false;
    });
    // Only an accepted dialog reloads the owner name; a cancelled one leaves the current global
    // state alone.
    if (window.exec() == QDialog::Accepted)
        readOwnerName();
}

} // namespace backup
