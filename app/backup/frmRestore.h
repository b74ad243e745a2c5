#pragma once

#include <functional>
#include <QDialog>

class QLabel;
class QPushButton;
class QTreeWidget;

// Lists the backups in backups/ with their date, size and what each holds, read with the
// database password, so a good one can be told from an empty or damaged one, and puts the one
// picked in place of the database. From Another Folder… does the same for a copy anywhere else
// (a USB stick), made with this installation's password or with the one in a brackwen.ini.
class frmRestore : public QDialog
{
    Q_OBJECT

public:
    explicit frmRestore(QWidget* parent = nullptr);

    // Run just before the file is replaced; returns false to stop (a window would not close).
    void setBeforeReplace(std::function<bool()> step) { m_beforeReplace = std::move(step); }
    // The backup put in place, once the restore has succeeded.
    QString restoredPath() const { return m_restored; }

private:
    void fillList();
    void cmdRestore_Click();
    void cmdOtherFolder_Click();
    // Closes what must close, puts `path` in place and says how it went; true when it was put in place.
    bool putInPlace(const QString& path, const QString& what);

    QTreeWidget* m_list = nullptr;
    QLabel* m_folder = nullptr;
    QPushButton* m_restore = nullptr;
    std::function<bool()> m_beforeReplace;
    QString m_restored;
};
