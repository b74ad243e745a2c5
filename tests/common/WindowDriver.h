#pragma once

#include "RecordRows.h"

#include "BoxResponder.h"
#include "modGlobal.h"
#include "RecordList.h"
#include "Recordset.h"
#include "TestAppFolder.h"

#include <functional>
#include <memory>
#include <QApplication>
#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QTest>

// One record window in a fresh application folder, with its boxes answered and recorded.
template <class Window> class WindowDriver
{
public:
    WindowDriver() : m_folder(std::make_unique<TestAppFolder>()), m_boxes(std::make_unique<BoxResponder>()) {}
    ~WindowDriver()
    {
        delete m_window;
        m_boxes.reset();
        modGlobal::ReleaseCurrentTrap();
        m_folder.reset();
    }

    bool isValid() const { return m_folder->isValid(); }
    TestAppFolder& folder() { return *m_folder; }
    BoxResponder& boxes() { return *m_boxes; }

    Window* open()
    {
        m_window = new Window;
        m_window->show();
        QApplication::setActiveWindow(m_window);
        return m_window;
    }
    Window* window() const { return m_window; }

    template <class T> T* control(const QString& name) const
    {
        T* found = m_window->template findChild<T*>(name);
        if (!found)
            qFatal("no control %s", qPrintable(name));
        return found;
    }
    QString focusName() const
    {
        return m_window->focusWidget() ? m_window->focusWidget()->objectName() : QString();
    }

    void click(const QString& button) { QTest::mouseClick(control<QPushButton>(button), Qt::LeftButton); }
    void clickHeader(const QString& list, int column)
    {
        auto* header = control<RecordList>(list)->header();
        const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    }
    void clickRow(const QString& list, int row)
    {
        auto* view = control<RecordList>(list);
        const QRect rect = view->visualRect(view->records()->index(row, 0));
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

