#include "ChildWindows.h"

#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>

namespace {

constexpr const char* FixedBorderProperty = "fixedBorder";

QPointer<QMdiArea>& theArea()
{
    static QPointer<QMdiArea> area;
    return area;
}

// Open windows by kind. QPointer forgets a window as soon as it is destroyed.
QHash<QString, QPointer<QWidget>>& openWindows()
{
    static QHash<QString, QPointer<QWidget>> windows;
    return windows;
}

QMdiSubWindow* frameOf(QWidget* window)
{
    for (QWidget* p = window ? window->parentWidget() : nullptr; p; p = p->parentWidget()) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(p))
            return sub;
    }
    return nullptr;
}

// Record windows keep the size they were laid out for: a fixed border and no maximise button.
void keepOwnSize(QWidget* window)
{
    if (window->minimumSize() == window->maximumSize())
        return;
    QSize size = window->testAttribute(Qt::WA_Resized) ? window->size() : window->sizeHint();
    if (!size.isValid())
        size = window->size();
    if (size.isValid())
        window->setFixedSize(size);
}

void bringToFront(QWidget* window)
{
    if (QMdiSubWindow* sub = frameOf(window)) {
        if (sub->isMinimized())
            sub->showNormal();
        sub->show();
        sub->raise();
        if (QMdiArea* area = sub->mdiArea())
            area->setActiveSubWindow(sub);
        window->setFocus();
        return;
    }
    if (window->isMinimized())
        window->showNormal();
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

bool ChildWindows::hasFixedBorder(const QWidget* frame)
{
    return frame && frame->property(FixedBorderProperty).toBool();
}

void ChildWindows::setArea(QMdiArea* area)
{
    theArea() = area;
}

QMdiArea* ChildWindows::area()
{
    return theArea();
}

QWidget* ChildWindows::find(const QString& kind)
{
    auto& windows = openWindows();
    auto it = windows.find(kind);
    if (it == windows.end())
        return nullptr;
    if (!it.value()) {
        windows.erase(it);
        return nullptr;
    }
    return it.value();
}

QWidget* ChildWindows::show(const QString& kind, const std::function<QWidget*()>& create)
{
    QWidget* window = find(kind);
    if (window) {
        bringToFront(window);
        cascade();
        return window;
    }

    // A window that fails to load is passed over; the cascade still happens.
    try {
        window = create ? create() : nullptr;
    } catch (...) {
        window = nullptr;
    }
    if (!window) {
        cascade();
        return nullptr;
    }
    openWindows().insert(kind, window);
    window->setAttribute(Qt::WA_DeleteOnClose);

    if (QMdiArea* mdi = area()) {
        keepOwnSize(window);
        auto* sub = new QMdiSubWindow;
        sub->setObjectName(kind + QStringLiteral("Frame"));
        // Remembered here: once inside the frame the window's minimum size no longer says so.
        sub->setProperty(FixedBorderProperty, true);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->setWidget(window);
        sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
        sub->setWindowIcon(window->windowIcon());
        mdi->addSubWindow(sub);
        // The window closing itself (its own Close button) takes its frame with it.
        // Queued, so a frame that is itself going away (and deleting the window) is not touched.
        QObject::connect(window, &QObject::destroyed, sub,
                         [sub] { QMetaObject::invokeMethod(sub, &QWidget::close, Qt::QueuedConnection); });
        sub->adjustSize();
        sub->show();
        mdi->setActiveSubWindow(sub);
    } else {
        window->show();
    }
    cascade();
    return window;
}

void ChildWindows::cascade()
{
    if (QMdiArea* mdi = area())
        mdi->cascadeSubWindows();
}
