/*
 * Declares the main frame: the document area it builds, the Window menu whose per-window entries
 * are rebuilt on each showing, and the arrangement commands that other code may call. It also
 * declares the private load, menu, help, focus-announcement and report handlers.
 */
#pragma once

#include "ReportCommands.h"

#include <QMainWindow>
#include <QPixmap>

class QMdiArea;
class QMenu;

// The main window: a multiple-document frame whose menus open every other window.
class frmMain : public QMainWindow
{
    Q_OBJECT

public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    QMdiArea* mdiArea() const { return m_area; }

    // Window menu commands.
    void Cascade();
    void TileHorizontally();
    void TileVertically();
    void ArrangeIcons();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void buildMenus();
    void fillWindowList();
    void showContextHelp();
    void announceFocus();

    void mnuFileEditCatchRecords_Click();
    void runReport(reports::Report report);

    QMdiArea* m_area = nullptr;
    QMenu* m_windowMenu = nullptr;
    // Holds only the entries fillWindowList added, which are deleted on its next rebuild.
    QList<QAction*> m_windowListActions;
};
