#pragma once

#include <QCursor>
#include <QList>
#include <QPointer>

class QWidget;

// Shows the busy pointer on the window that holds `widget` for as long as it lives, so the
// normal pointer comes back on every path out of a handler. Boxes that come up meanwhile are
// windows of their own and show the normal pointer. Nested guards are fine.
//
// Without a widget (start-up, before any window exists) the busy pointer is application-wide;
// a dialog or message box shown meanwhile still gets the normal pointer.
class BusyPointer
{
public:
    explicit BusyPointer(QWidget* widget);
    ~BusyPointer();
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

    // The application-wide busy pointer of start-up, which modGlobal::NormalPointer ends.
    static void showForApplication();
    // The window whose pointer a guard for `widget` sets: the child window of the main window
    // that holds it, or its top-level window.
    static QWidget* windowOf(QWidget* widget);

private:
    struct Saved
    {
        QPointer<QWidget> widget;
        bool own; // had a pointer of its own, not its parent's
        QCursor cursor;
    };
    QList<Saved> m_saved;
    bool m_application = false;
};
