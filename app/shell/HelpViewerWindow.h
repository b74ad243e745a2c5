#pragma once

#include "ChmFile.h"

#include <QWidget>

#include <memory>

class QAction;
class QLineEdit;
class QListWidget;
class QTabWidget;
class QTextBrowser;
class QTreeWidget;
class QUrl;

// The help window: the table of contents and the keyword index of a compiled help file on the
// left, its pages on the right. Pages, style sheets and pictures all come from the file; links
// between pages work, and Back and Forward walk the pages seen.
class HelpViewerWindow : public QWidget
{
    Q_OBJECT

public:
    explicit HelpViewerWindow(std::unique_ptr<ChmFile> file, QWidget* parent = nullptr);
    ~HelpViewerWindow() override;

    const ChmFile& file() const { return *m_file; }
    // Shows `page` ("/frmTrap.html", "frmMain.html#firstuse").
    void showPage(const QString& page);
    // The page for a window's object name, a page name, or empty for the start page.
    QString pageForTopic(const QString& topic) const;
    QString startPage() const;

    QTextBrowser* browser() const { return m_browser; }
    QTreeWidget* contentsTree() const { return m_contents; }

private:
    void fillContents();
    void fillIndex();
    void filterIndex(const QString& text);
    void followLink(const QUrl& link);
    void markCurrentTopic(const QUrl& url);

    std::unique_ptr<ChmFile> m_file;
    QTabWidget* m_tabs = nullptr;
    QTreeWidget* m_contents = nullptr;
    QLineEdit* m_indexFilter = nullptr;
    QListWidget* m_index = nullptr;
    QTextBrowser* m_browser = nullptr;
    QAction* m_back = nullptr;
    QAction* m_forward = nullptr;
    QAction* m_home = nullptr;
};
