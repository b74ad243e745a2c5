#include "ChildWindows.h"

#include <QApplication>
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

// The control a window's focus goes to: the one it last had, else its first in the Tab order.
QWidget* focusTarget(QWidget* window)
{
    QWidget* last = window->focusWidget();
    if (last && last->isVisible() && last->isEnabled())
        return last;
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if (window->isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            return w;
    }
    return window;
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
        // The control the window had, not the window itself: that one is read as a bare panel.
        focusTarget(window)->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (window->isMinimized())
        window->showNormal();
    window->show();
    window->raise();
    window->activateWindow();
}

// After a child window has gone: the focus goes to the child window now in front, or, with none
// left, to the frame's document area, so the user hears where typing goes and Tab works on.
// A focus that already rests elsewhere (a box, another top-level window, the menus) stays.
void focusAfterClose(QMdiArea* mdi)
{
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus != mdi)
        return;
    QMdiSubWindow* next = mdi->activeSubWindow();
    if (!next) {
        const auto frames = mdi->subWindowList(QMdiArea::StackingOrder);
        for (auto it = frames.crbegin(); it != frames.crend(); ++it) {
            if ((*it)->isVisible() && !(*it)->isMinimized()) {
                next = *it;
                break;
            }
        }
    }
    if (next && next->widget()) {
        mdi->setActiveSubWindow(next);
        focusTarget(next->widget())->setFocus(Qt::OtherFocusReason);
        return;
    }
    mdi->setFocus(Qt::OtherFocusReason);
}

// Watches the frame's document area for child windows going away (every kind, the report
// previews too), and places the focus once the window has gone.
class CloseWatcher : public QObject
{
public:
    static constexpr const char* Name = "closeWatcher";

    explicit CloseWatcher(QMdiArea* area) : QObject(area), m_area(area)
    {
        setObjectName(QLatin1String(Name));
        area->viewport()->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ChildRemoved && watched == m_area->viewport()) {
            QMetaObject::invokeMethod(
                this, [this] { focusAfterClose(m_area); }, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QMdiArea* m_area;
};

} // namespace

bool ChildWindows::hasFixedBorder(const QWidget* frame)
{
    return frame && frame->property(FixedBorderProperty).toBool();
}

void ChildWindows::setArea(QMdiArea* area)
{
    theArea() = area;
    if (area && !area->findChild<QObject*>(QLatin1String(CloseWatcher::Name), Qt::FindDirectChildrenOnly))
        new CloseWatcher(area);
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
