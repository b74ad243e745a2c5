#pragma once

#include "RecordImport.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QTreeWidget;

// The preview of Import Records: each file with its kind and the records it adds, every problem
// with its file, line and column, the duplicates; Import adds everything or nothing.
class frmImport : public QDialog
{
    Q_OBJECT

public:
    explicit frmImport(recordimport::ImportScan scan, QWidget* parent = nullptr);

    const recordimport::ImportScan& scan() const { return m_scan; }

public Q_SLOTS:
    // Adds the records (the Import button), shows how it went and closes when they were added.
    void importNow();

private:
    void fillFiles();
    void fillProblems();
    void updateSummary();

    recordimport::ImportScan m_scan;
    QTreeWidget* lvFiles = nullptr;
    QTreeWidget* lvProblems = nullptr;
    QLabel* lblProblems = nullptr;
    QLabel* lblSummary = nullptr;
    QCheckBox* chkDuplicates = nullptr;
    QPushButton* cmdImport = nullptr;
    QPushButton* cmdCancel = nullptr;
};
