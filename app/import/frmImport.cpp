/*
 * Runs the Import Records command and its preview. ImportRecords picks CSV files, scans them under
 * a progress bar and, unless the scan was cancelled, opens an application-modal frmImport that
 * deletes itself on close. The dialog lists the scan's files and problems. The summary, the
 * per-file counts and whether Import is enabled are worked out again each time the duplicates box
 * is toggled. importNow runs importFiles under a second progress bar and then reports the outcome,
 * refilling the open record windows and closing only when records were added.
 */
#include "frmImport.h"

#include "BusyPointer.h"
#include "ImportKinds.h"
#include "ImportProgress.h"
#include "MsgBox.h"
#include "RecordWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QString kTitle = QStringLiteral("Import Records");

// Builds a flat, row-selecting QTreeWidget that serves as a table with the given column headings.
QTreeWidget* list(const QString& objectName, const QStringList& headings, const QString& accessibleName,
                  QWidget* parent)
{
    auto* view = new QTreeWidget(parent);
    view->setObjectName(objectName);
    view->setAccessibleName(accessibleName);
    view->setHeaderLabels(headings);
    view->setRootIsDecorated(false);
    view->setUniformRowHeights(true);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->header()->setStretchLastSection(true);
    return view;
}

// The buddy lets the caption's & key move focus to its list.
QLabel* caption(const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

// Every record window that is open fills its list again, so the new records show.
void refillRecordWindows()
{
    // Every widget of the application is checked, and only those that are RecordWindows are
    // refilled.
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* window = qobject_cast<RecordWindow*>(widget))
            window->refillList();
}

} // namespace

frmImport::frmImport(recordimport::ImportScan scan, QWidget* parent) : QDialog(parent), m_scan(std::move(scan))
{
    setObjectName(QStringLiteral("frmImport"));
    setWindowTitle(kTitle);
    // ImportRecords keeps no pointer to the dialog, so it frees itself when closed.
    setAttribute(Qt::WA_DeleteOnClose);

    lvFiles = list(QStringLiteral("lvFiles"),
                   {QStringLiteral("File"), QStringLiteral("Kind"), QStringLiteral("Records to add"),
                    QStringLiteral("Duplicates"), QStringLiteral("Note")},
                   QStringLiteral("Files"), this);
    lvProblems =
        list(QStringLiteral("lvProblems"),
             {QStringLiteral("File"), QStringLiteral("Line"), QStringLiteral("Column"), QStringLiteral("Problem")},
             QStringLiteral("Problems"), this);
    lblProblems = new QLabel(this);
    lblProblems->setObjectName(QStringLiteral("lblProblems"));
    lblProblems->setWordWrap(true);
    lblSummary = new QLabel(this);
    lblSummary->setObjectName(QStringLiteral("lblSummary"));
    lblSummary->setWordWrap(true);
    chkDuplicates = new QCheckBox(QStringLiteral("Import &duplicates too"), this);
    chkDuplicates->setObjectName(QStringLiteral("chkDuplicates"));
    cmdImport = new QPushButton(QStringLiteral("&Import"), this);
    cmdImport->setObjectName(QStringLiteral("cmdImport"));
    cmdImport->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption(QStringLiteral("&Files"), lvFiles, this));
    layout->addWidget(lvFiles, 1);
    layout->addWidget(caption(QStringLiteral("&Problems"), lvProblems, this));
    layout->addWidget(lvProblems, 2);
    layout->addWidget(lblProblems);
    layout->addWidget(lblSummary);
    layout->addWidget(chkDuplicates);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdImport);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);

    // These calls must come before the focus loop below, because they set which of the widgets are
    // enabled.
    fillFiles();
    fillProblems();
    updateSummary();
    // Usable only when there are duplicates to include.
    chkDuplicates->setEnabled(m_scan.duplicateCount() > 0);

    connect(chkDuplicates, &QCheckBox::toggled, this, [this] { updateSummary(); });
    connect(cmdImport, &QPushButton::clicked, this, &frmImport::importNow);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(760, 480);
    // Focus where the next step is: Import, else the problems to read, else the duplicates box.
    for (QWidget* next : {static_cast<QWidget*>(cmdImport), static_cast<QWidget*>(lvProblems),
                          static_cast<QWidget*>(chkDuplicates), static_cast<QWidget*>(cmdCancel)}) {
        if (next->isEnabled()) {
            next->setFocus(Qt::OtherFocusReason);
            break;
        }
    }
}

void frmImport::fillFiles()
{
    for (const recordimport::FileScan& file : std::as_const(m_scan.files)) {
        auto* item = new QTreeWidgetItem(lvFiles);
        item->setText(0, QFileInfo(file.path).fileName());
        item->setToolTip(0, file.path);
        item->setText(1, file.kind >= 0 ? recordimport::kinds().at(file.kind).name : QStringLiteral("—"));
        // The box starts unchecked, so duplicates are left out of this first count.
        item->setText(2, QString::number(file.records - file.duplicates.size()));
        item->setText(3, QString::number(file.duplicates.size()));
        item->setText(4, file.note);
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    }
    // The last column stretches, so only the columns before it are sized to their contents.
    for (int c = 0; c < lvFiles->columnCount() - 1; ++c)
        lvFiles->resizeColumnToContents(c);
}

void frmImport::fillProblems()
{
    for (const recordimport::Problem& problem : std::as_const(m_scan.problems)) {
        auto* item = new QTreeWidgetItem(lvProblems);
        item->setText(0, problem.file);
        item->setText(1, problem.line > 0 ? QString::number(problem.line) : QString());
        item->setText(2, problem.column);
        item->setText(3, problem.reason);
        item->setToolTip(3, problem.reason);
    }
    for (int c = 0; c < lvProblems->columnCount() - 1; ++c)
        lvProblems->resizeColumnToContents(c);
    // With 1500 problems and 1000 listed, this is 500 and the label says "1500 problems; the first
    // 1000 are listed".
    const qint64 unlisted = m_scan.problemCount - m_scan.problems.size();
    if (m_scan.problemCount == 0)
        lblProblems->setText(QStringLiteral("No problems were found."));
    else if (unlisted > 0)
        lblProblems->setText(QStringLiteral("%1 problems; the first %2 are listed. Mend them and import again.")
                                 .arg(m_scan.problemCount)
                                 .arg(m_scan.problems.size()));
    else
        lblProblems->setText(
            QStringLiteral("%1 problems. Mend them in the files and import again.").arg(m_scan.problemCount));
    // Disabled when empty, so the focus loop passes it over.
    lvProblems->setEnabled(m_scan.problemCount > 0);
}

void frmImport::updateSummary()
{
    const bool duplicates = chkDuplicates->isChecked();
    // With 14 records and 6 duplicates: unchecked gives "8 records will be added. 6 records equal
    // a stored record and are skipped."
    QString text = QStringLiteral("%1 records will be added.").arg(m_scan.toAdd(duplicates));
    const qint64 same = m_scan.duplicateCount();
    if (same > 0)
        text += duplicates ? QStringLiteral(" %1 of them equal a stored record.").arg(same)
                           : QStringLiteral(" %1 records equal a stored record and are skipped.").arg(same);
    lblSummary->setText(text);
    // Any problem or a cancelled scan keeps Import disabled, as does having nothing to add.
    cmdImport->setEnabled(m_scan.clean() && m_scan.toAdd(duplicates) > 0);
    lvFiles->setHeaderLabels({QStringLiteral("File"), QStringLiteral("Kind"), QStringLiteral("Records to add"),
                              QStringLiteral("Duplicates"), QStringLiteral("Note")});
    // The items were added in the order of m_scan.files, so item i belongs to file i.
    for (int i = 0; i < lvFiles->topLevelItemCount(); ++i) {
        const recordimport::FileScan& file = m_scan.files.at(i);
        lvFiles->topLevelItem(i)->setText(2, QString::number(file.records - (duplicates ? 0 : file.duplicates.size())));
    }
}

void frmImport::importNow()
{
    // importNow is a public slot, so this also stops a direct call while Import is disabled.
    if (!cmdImport->isEnabled())
        return;
    recordimport::ImportResult result;
    {
        // The inner scope destroys the progress dialog before any message box appears.
        ImportProgress progress(this, QStringLiteral("Adding the records…"));
        result = recordimport::importFiles(m_scan, chkDuplicates->isChecked(), progress.progress());
    }
    switch (result.outcome) {
    case recordimport::ImportResult::Outcome::Added:
        refillRecordWindows();
        shell::MsgBox(recordimport::importedText(result), shell::BoxIcon::Information, shell::BoxButtons::Ok, kTitle);
        // Only a successful add closes the dialog; after a cancel or a failure it stays open so
        // Import can be tried again.
        accept();
        return;
    case recordimport::ImportResult::Outcome::Cancelled:
        shell::MsgBox(QStringLiteral("The import was cancelled. Nothing was added."), shell::BoxIcon::Exclamation,
                      shell::BoxButtons::Ok, kTitle);
        return;
    case recordimport::ImportResult::Outcome::Failed:
        shell::MsgBox(QStringLiteral("The records could not be imported:\n%1\n\nNothing was added.").arg(result.error),
                      shell::BoxIcon::Critical, shell::BoxButtons::Ok, kTitle);
        return;
    }
}

void recordimport::ImportRecords(QWidget* parent)
{
    const QStringList paths =
        shell::GetOpenFileNames(parent, QStringLiteral("Import Records from CSV Files"),
                                QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                                QStringLiteral("CSV files (*.csv);;All files (*)"));
    // No files chosen: nothing is scanned.
    if (paths.isEmpty())
        return;
    ImportScan scan;
    {
        ImportProgress progress(parent, QStringLiteral("Reading the files…"));
        scan = scanFiles(paths, progress.progress());
    }
    // A cancelled scan opens no preview.
    if (scan.cancelled)
        return;
    auto* window = new frmImport(std::move(scan), parent);
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
}
