#pragma once

#include "RecordRows.h"

#include "BoxResponder.h"
#include "modGlobal.h"
#include "RecordList.h"
#include "Recordset.h"
#include "TestAppFolder.h"

#include <functional>
#include <memory>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// One program window in a fresh application folder, with its message boxes answered from a script
// and recorded. Controls are found by their object names ("txtBox[2]" or "txtBox", 2); a name
// that is not there stops the test at once. The window, the boxes and the folder go in that
// order when the driver goes, and the current trap is let go.
//
// Window may be QWidget: then open(made) takes a window made elsewhere.
template <class Window = QWidget> class WindowDriver
{
public:
    WindowDriver() : m_folder(std::make_unique<TestAppFolder>()), m_boxes(std::make_unique<BoxResponder>()) {}
    ~WindowDriver()
    {
        closeWindow();
        m_boxes.reset();
        modGlobal::ReleaseCurrentTrap();
        m_folder.reset();
    }
    WindowDriver(const WindowDriver&) = delete;
    WindowDriver& operator=(const WindowDriver&) = delete;

    bool isValid() const { return m_folder->isValid(); }
    TestAppFolder& folder() { return *m_folder; }
    BoxResponder& boxes() { return *m_boxes; }

    // Shows the window (a new Window when none is given) and makes it the active one.
    Window* open(Window* made = nullptr)
    {
        if (!made) {
            if constexpr (std::is_default_constructible_v<Window> && !std::is_same_v<Window, QWidget>)
                made = new Window;
        }
        if (!made)
            qFatal("no window to open");
        m_window = made;
        m_window->show();
        QApplication::setActiveWindow(m_window);
        return m_window;
    }
    // Shows a window that takes a while to come up (the main window), at the given size if any,
    // and waits until it is on the screen; false when it never got there.
    bool openExposed(Window* made, QSize size = {})
    {
        m_window = made;
        if (size.isValid())
            m_window->resize(size);
        m_window->show();
        return QTest::qWaitForWindowExposed(m_window);
    }
    Window* window() const { return m_window; }
    // Deletes the window now, and whatever it left to be deleted later.
    void closeWindow()
    {
        delete m_window;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Runs `act` on the modal window of type Shown as soon as it is the active one (the caller
    // then usually opens it and waits in its loop). Looks every 10 ms until it comes.
    template <class Shown> static void whenShown(QObject* owner, std::function<void(Shown*)> act)
    {
        auto* poll = new QTimer(owner);
        QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
            auto* shown = qobject_cast<Shown*>(QApplication::activeModalWidget());
            if (shown == nullptr)
                return;
            poll->stop();
            poll->deleteLater();
            act(shown);
        });
        poll->start(10);
    }

    // A control of any window by its object name; a name that is not there stops the test.
    template <class T> static T* find(const QWidget* in, const QString& name)
    {
        if (!in)
            qFatal("no window to find %s in", qPrintable(name));
        T* found = in->findChild<T*>(name);
        if (!found)
            qFatal("no control %s", qPrintable(name));
        return found;
    }
    template <class T> T* control(const QString& name) const { return find<T>(m_window, name); }
    template <class T> T* control(const char* name) const { return control<T>(QLatin1String(name)); }
    // One control of an indexed set: control<QComboBox>("cboAdd", 1) is "cboAdd[1]".
    template <class T> T* control(const char* set, int index) const
    {
        return control<T>(QStringLiteral("%1[%2]").arg(QLatin1String(set)).arg(index));
    }
    QString focusName() const
    {
        return m_window && m_window->focusWidget() ? m_window->focusWidget()->objectName() : QString();
    }

    // Puts a text in a line box, or in the edit part of a combo box, as the user would leave it.
    void type(const QString& box, const QString& text)
    {
        QWidget* found = control<QWidget>(box);
        if (auto* line = qobject_cast<QLineEdit*>(found))
            line->setText(text);
        else if (auto* combo = qobject_cast<QComboBox*>(found))
            combo->setEditText(text);
        else
            qFatal("%s takes no typed text", qPrintable(box));
    }
    void type(const char* box, const QString& text) { type(QLatin1String(box), text); }

    // Runs a menu command of the window by the action's object name.
    void trigger(const char* action)
    {
        auto* found = m_window ? m_window->template findChild<QAction*>(QLatin1String(action)) : nullptr;
        QVERIFY2(found, action);
        found->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void click(const QString& button) { QTest::mouseClick(control<QPushButton>(button), Qt::LeftButton); }
    void click(const char* button) { click(QLatin1String(button)); }
    void clickHeader(const QString& list, int column)
    {
        auto* header = control<RecordList>(list)->header();
        const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    }
    // Picks one row of a list with the mouse, in the given (visible) column.
    void clickRow(const QString& list, int row, int column = 0)
    {
        auto* view = control<RecordList>(list);
        const QRect rect = view->visualRect(view->records()->index(row, column));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    }
    // The texts of one list column, top to bottom.
    QStringList column(const QString& list, int column) const
    {
        QStringList texts;
        const RecordModel* records = control<RecordList>(list)->records();
        for (int r = 0; r < records->rowCount(); ++r)
            texts << records->text(r, column);
        return texts;
    }
    // The record keys of a list, top to bottom.
    QStringList keys(const QString& list) const
    {
        QStringList keys;
        const RecordModel* records = control<RecordList>(list)->records();
        for (int r = 0; r < records->rowCount(); ++r)
            keys << records->key(r);
        return keys;
    }
    // Whether the window has gone (closed or deleted), once pending deletions have run.
    bool closed()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !m_window || !m_window->isVisible();
    }

private:
    std::unique_ptr<TestAppFolder> m_folder;
    std::unique_ptr<BoxResponder> m_boxes;
    QPointer<Window> m_window;
};
