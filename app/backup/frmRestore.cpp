/*
 * A modal dialog that lists every backup in the backups folder and puts the chosen one in place of
 * the database. fillList() builds one row per backup. It opens each file with the database
 * password to count its records and keeps the file's path on the row. cmdRestore_Click() then
 * takes the current row, asks for confirmation and runs the caller's setBeforeReplace step. It
 * replaces the file under a busy pointer. On success it records the path for restoredPath() and
 * accepts the dialog. On failure it reports the error and rebuilds the list.
 */
#include "frmRestore.h"

#include "AppFolder.h"
#include "AppInfo.h"
#include "BackupRestore.h"
#include "BackupStore.h"
#include "BusyPointer.h"
#include "DatabaseCheck.h"
#include "ErrorLog.h"
#include "MsgBox.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The order matches the header labels set in the constructor. The Date column also holds each
// backup's full path under Qt::UserRole.
enum Column { DateColumn, SizeColumn, TrapsColumn, CatchesColumn, SalesColumn, AddressesColumn, StateColumn };

// Uses the system locale's number format, so a count carries that locale's digit grouping.
QString countText(qint64 count)
{
    return QLocale::system().toString(count);
}

} // namespace

frmRestore::frmRestore(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRestore"));
    setWindowTitle(QStringLiteral("Restore from Backup - ") + app::AppTitle());
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(QStringLiteral("Pick the backup to put in place of the database. The numbers show what "
                                            "each one holds; the current database is saved as a backup first."),
                             this);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    // One top-level row per backup and no tree structure, so topLevelItemCount() is the number of
    // backups.
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("lvBackups"));
    m_list->setRootIsDecorated(false);
    m_list->setAllColumnsShowFocus(true);
    m_list->setHeaderLabels({QStringLiteral("Date"), QStringLiteral("Size"), QStringLiteral("Traps"),
                             QStringLiteral("Catches"), QStringLiteral("Fur Sales"), QStringLiteral("Addresses"),
                             QStringLiteral("State")});
    m_list->setAccessibleName(QStringLiteral("Backups"));
    layout->addWidget(m_list, 1);

    m_folder = new QLabel(this);
    m_folder->setObjectName(QStringLiteral("lblFolder"));
    m_folder->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_folder->setWordWrap(true);
    layout->addWidget(m_folder);

    auto* buttons = new QDialogButtonBox(this);
    // Whether this button is enabled is decided in fillList(): only when the list has rows.
    m_restore = buttons->addButton(QStringLiteral("&Restore"), QDialogButtonBox::AcceptRole);
    m_restore->setObjectName(QStringLiteral("cmdRestore"));
    QPushButton* cancel = buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    layout->addWidget(buttons);
    // Double-clicking a row and pressing Restore both go through cmdRestore_Click(), so both ask
    // for confirmation first.
    connect(m_restore, &QPushButton::clicked, this, [this] { cmdRestore_Click(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] { cmdRestore_Click(); });

    fillList();
    resize(720, 360);
}

void frmRestore::fillList()
{
    // Opening and counting every backup can take a while; the busy pointer lasts until fillList()
    // returns.
    BusyPointer busy(this);
    m_list->clear();
    // Fetched once and used for every backup, so a backup made with another password shows as
    // "cannot be read".
    const QString password = corvane::databasePassword();
    const QLocale locale = QLocale::system();
    const QList<backup::BackupFile> backups = backup::listBackups();
    for (const backup::BackupFile& file : backups) {
        const corvane::RecordCounts counts = corvane::countRecords(file.path, password);
        auto* item = new QTreeWidgetItem(m_list);
        // The path travels with the row, so cmdRestore_Click() never has to look a backup up by
        // its displayed date.
        item->setData(DateColumn, Qt::UserRole, file.path);
        // To the second: two backups of the same minute are told apart.
        item->setText(DateColumn, errorlog::stampText(file.taken));
        item->setText(SizeColumn, locale.formattedDataSize(file.size));
        // An unreadable backup leaves the four count columns blank rather than showing zeros.
        if (counts.readable) {
            item->setText(TrapsColumn, countText(counts.traps));
            item->setText(CatchesColumn, countText(counts.catches));
            item->setText(SalesColumn, countText(counts.sales));
            item->setText(AddressesColumn, countText(counts.addresses));
        }
        // Readability is checked first. A readable backup whose good flag is false shows "saved
        // damaged"; an unreadable one shows "cannot be read" whatever its flag.
        item->setText(StateColumn, !counts.readable ? QStringLiteral("cannot be read")
                                   : file.good      ? QStringLiteral("good")
                                                    : QStringLiteral("saved damaged"));
        // Columns Size through Addresses hold numbers and are right-aligned; Date and State stay
        // left.
        for (int column = SizeColumn; column <= AddressesColumn; ++column)
            item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    }
    for (int column = 0; column < m_list->columnCount(); ++column)
        m_list->resizeColumnToContents(column);
    // The first row, in the order listBackups() returned them, starts out selected.
    if (m_list->topLevelItemCount() > 0)
        m_list->setCurrentItem(m_list->topLevelItem(0));
    m_restore->setEnabled(m_list->topLevelItemCount() > 0);
    m_folder->setText((backups.isEmpty() ? QStringLiteral("There are no backups in ") : QStringLiteral("Backups in ")) +
                      QDir::toNativeSeparators(backup::backupFolder()));
}

void frmRestore::cmdRestore_Click()
{
    // Null when no row is selected, e.g. on an empty list.
    QTreeWidgetItem* item = m_list->currentItem();
    if (item == nullptr)
        return;
    const QString path = item->data(DateColumn, Qt::UserRole).toString();
    // Any answer but Yes leaves the database untouched.
    if (shell::MsgBox(QStringLiteral("Put the backup of ") + item->text(DateColumn) +
                          QStringLiteral(" in place of the database?\n\nThe current database is saved as a backup "
                                         "first, and every record window and report is closed."),
                      shell::BoxIcon::Question, shell::BoxButtons::YesNo, app::AppTitle()) != shell::BoxResult::Yes)
        return;
    // With no step set the restore goes on. A step that returns false stops it before anything is
    // replaced.
    if (m_beforeReplace && !m_beforeReplace())
        return;
    QString error;
    bool restored = false;
    {
        BusyPointer busy(this);
        restored = backup::restoreBackup(path, &error);
    }
    if (!restored) {
        shell::MsgBox(QStringLiteral("The backup was not restored.\n\n") + error, shell::BoxIcon::Critical,
                      shell::BoxButtons::Ok, app::AppTitle());
        // The list is rebuilt so it shows the backups folder as it is after the attempt.
        fillList();
        return;
    }
    // restoredPath() reports this only after a successful restore; it stays empty otherwise.
    m_restored = path;
    shell::MsgBox(QStringLiteral("The backup of ") + item->text(DateColumn) + QStringLiteral(" is now the database."),
                  shell::BoxIcon::Information, shell::BoxButtons::Ok, app::AppTitle());
    accept();
}
