#include "BusyPointer.h"

#include <QApplication>
#include <QDialog>
#include <QMdiSubWindow>
#include <QWidget>

namespace {

// While the application-wide busy pointer is on, each dialog or message box that comes up gets
// the normal pointer until it goes again: the user has to answer it.
class BoxPointer : public QObject
{
public:
    using QObject::QObject;

    static void watch()
    {
        static QPointer<BoxPointer> watcher;
        if (watcher || !qApp)
            return;
        watcher = new BoxPointer(qApp);
        qApp->installEventFilter(watcher);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            auto* dialog = qobject_cast<QDialog*>(watched);
            const QCursor* current = QGuiApplication::overrideCursor();
            if (dialog && dialog->isWindow() && current && current->shape() == Qt::WaitCursor &&
                !m_dialogs.contains(dialog)) {
                m_dialogs.append(dialog);
                QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
            }
        } else if (event->type() == QEvent::Hide) {
            for (qsizetype i = 0; i < m_dialogs.size(); ++i) {
                if (m_dialogs.at(i) == watched || !m_dialogs.at(i)) {
                    m_dialogs.removeAt(i);
                    QGuiApplication::restoreOverrideCursor();
                    break;
                }
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QList<QPointer<QObject>> m_dialogs;
};

} // namespace

BusyPointer::BusyPointer(QWidget* widget)
{
    QWidget* window = windowOf(widget);
    if (!window) {
        showForApplication();
        m_application = true;
        return;
    }
    // Boxes and editors carry pointers of their own (the text boxes' I-beam), which would show
    // through the window's: they are made busy as well, and given back afterwards.
    m_saved.append({window, window->testAttribute(Qt::WA_SetCursor), window->cursor()});
    const auto children = window->findChildren<QWidget*>();
    for (QWidget* child : children) {
        if (!child->isWindow() && child->testAttribute(Qt::WA_SetCursor))
            m_saved.append({child, true, child->cursor()});
    }
    for (const Saved& saved : std::as_const(m_saved))
        saved.widget->setCursor(Qt::WaitCursor);
}

BusyPointer::~BusyPointer()
{
    if (m_application) {
        QGuiApplication::restoreOverrideCursor();
        return;
    }
    for (auto it = m_saved.crbegin(); it != m_saved.crend(); ++it) {
        if (!it->widget)
            continue;
        if (it->own)
            it->widget->setCursor(it->cursor);
        else
            it->widget->unsetCursor();
    }
}

void BusyPointer::showForApplication()
{
    BoxPointer::watch();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

QWidget* BusyPointer::windowOf(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
            return sub;
        if (w->isWindow())
            return w;
    }
    return nullptr;
}
