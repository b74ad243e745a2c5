#pragma once

class QWidget;

// The Utilities menu's backup commands.
namespace backup {

// Back Up Now…: copies the database to a folder the user picks (a USB stick, say) and, after
// asking, brackwen.ini beside it, since it holds the password that opens the copy.
void BackUpNow(QWidget* parent);

// Restore from Backup…: the restore window; when a backup is put in place, every record
// window and report has been closed first, and the program reads the restored file afresh.
void RestoreFromBackup(QWidget* parent);

} // namespace backup
