#pragma once

#include "RecordImport.h"

#include <memory>

class QProgressDialog;
class QWidget;

// A progress bar with Cancel over the window while the import reads or adds.
class ImportProgress
{
public:
    ImportProgress(QWidget* parent, const QString& label);
    ~ImportProgress();
    ImportProgress(const ImportProgress&) = delete;
    ImportProgress& operator=(const ImportProgress&) = delete;

    // Moves the bar on and lets the window answer; false once Cancel was pressed.
    recordimport::Progress progress();

private:
    std::unique_ptr<QProgressDialog> m_dialog;
};
