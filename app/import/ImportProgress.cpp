/*
 * Wraps a window-modal QProgressDialog whose Cancel button can stop an import. progress() hands
 * out a callback that maps any done/total pair onto a fixed 1000-step bar, lets the event loop run
 * and reports whether Cancel was pressed; the callback holds the dialog's raw pointer, so it must
 * be used only while the ImportProgress lives.
 */
#include "ImportProgress.h"

#include <QCoreApplication>
#include <QProgressDialog>

namespace {
constexpr int kSteps = 1000;
}

ImportProgress::ImportProgress(QWidget* parent, const QString& label)
    : m_dialog(std::make_unique<QProgressDialog>(label, QStringLiteral("Cancel"), 0, kSteps, parent))
{
    m_dialog->setObjectName(QStringLiteral("dlgImportProgress"));
    m_dialog->setWindowTitle(QStringLiteral("Import Records"));
    m_dialog->setWindowModality(Qt::WindowModal);
    m_dialog->setMinimumDuration(400);
    m_dialog->setAutoClose(false);
    m_dialog->setAutoReset(false);
    m_dialog->setValue(0);
}

ImportProgress::~ImportProgress() = default;

recordimport::Progress ImportProgress::progress()
{
    QProgressDialog* dialog = m_dialog.get();
    return [dialog](qint64 done, qint64 total) {
        // Scaled to 1000 steps: 3 of 7 bytes gives 3*1000/7 = 428; a total of 0 stays at step 0.
        const int step = total > 0 ? int(qMin<qint64>(kSteps, done * kSteps / total)) : 0;
        if (step != dialog->value())
            dialog->setValue(step);
        QCoreApplication::processEvents();
        return !dialog->wasCanceled();
    };
}
