#include "HelpViewer.h"

#include "AppFolder.h"
#include "HelpViewerWindow.h"

#include <QPointer>
#include <QUrl>

namespace shell {

namespace {

QPointer<HelpViewerWindow>& helpWindow()
{
    static QPointer<HelpViewerWindow> window;
    return window;
}

// Opens the file, or nothing when it is missing, damaged or lacks its start page.
HelpViewerWindow* openWindow(const QString& fileName)
{
    auto file = std::make_unique<ChmFile>();
    if (!file->open(fileName))
        return nullptr;
    auto* window = new HelpViewerWindow(std::move(file));
    if (!window->file().read(QUrl(window->pageForTopic(QString())).path())) {
        delete window;
        return nullptr;
    }
    window->setAttribute(Qt::WA_DeleteOnClose);
    return window;
}

} // namespace

void ShowHelp(const QString& topic)
{
    const QString fileName = corvane::appPath(QStringLiteral("help/brackwen help.chm"));
    QPointer<HelpViewerWindow>& window = helpWindow();
    if (window && window->file().fileName() != fileName) {
        // The program was pointed at another folder since the window opened.
        delete window.data();
    }
    if (!window) {
        window = openWindow(fileName);
        if (!window)
            return;
    }
    window->showPage(window->pageForTopic(topic));
    if (window->isMinimized())
        window->showNormal();
    else
        window->show();
    window->raise();
    window->activateWindow();
}

QWidget* HelpWindow()
{
    return helpWindow().data();
}

} // namespace shell
