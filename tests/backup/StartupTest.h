#pragma once

#include "BackupStore.h"
#include "BoxResponder.h"
#include "modGlobal.h"
#include "modMain.h"
#include "Trap.h"

#include <memory>
#include <QDateTime>
#include <QDir>
#include <QObject>

// What the tests of the start routine share: every box answered and recorded, the program's end
// counted instead of taken, the backups named by a clock that moves one second a call, and a
// start that stops at the main window's load. A test class calls startSeams() in its init and
// endSeams() in its cleanup.
class StartupTest : public QObject
{
protected:
    std::unique_ptr<BoxResponder> m_boxes;
    // Data component objects the start created: its own, then the main window's.
    int m_created = 0;
    int m_endCalls = 0;
    QString m_startFolder;

    modMain::StartResult start()
    {
        m_created = 0;
        modGlobal::setTrapFactory([this]() -> std::unique_ptr<Trap> {
            // Stops at the main window's load, short of the main window and the splash.
            if (++m_created == 2)
                throw modGlobal::ComponentError{5, QStringLiteral("stopped here by the test")};
            return std::make_unique<Trap>();
        });
        return modMain::Start();
    }

    void startSeams()
    {
        m_startFolder = QDir::currentPath();
        m_boxes = std::make_unique<BoxResponder>();
        m_endCalls = 0;
        modGlobal::setEndProgramHook([this] { ++m_endCalls; });
        auto tick = std::make_shared<QDateTime>(QDate(2026, 12, 16), QTime(9, 0));
        backup::setClock([tick] { return *tick = tick->addSecs(1); });
    }

    void endSeams()
    {
        modGlobal::setTrapFactory({});
        modGlobal::EndProgram();
        modGlobal::setEndProgramHook({});
        backup::setClock({});
        m_boxes.reset();
        QDir::setCurrent(m_startFolder);
    }
};
