#pragma once

#include <functional>
#include <QString>

class QMdiArea;
class QWidget;

// The main window's child windows: at most one of each kind. Showing a kind that is open
// brings it to the front; either way the children are then cascaded.
class ChildWindows
{
public:
    static void setArea(QMdiArea* area);
    static QMdiArea* area();

    // Shows the window of `kind`, creating it with `create` when none is open. Without a main
    // window (tests) the window is shown on its own.
    static QWidget* show(const QString& kind, const std::function<QWidget*()>& create);
    // The open window of `kind`, or null.
    static QWidget* find(const QString& kind);
    static void cascade();
    // True for a frame whose window keeps its own size: tiling moves it but never resizes it.
    static bool hasFixedBorder(const QWidget* frame);

    template <class W> static W* show()
    {
        return static_cast<W*>(show(QString::fromLatin1(W::staticMetaObject.className()), [] { return new W; }));
    }
    template <class W> static W* find()
    {
        return static_cast<W*>(find(QString::fromLatin1(W::staticMetaObject.className())));
    }
};
