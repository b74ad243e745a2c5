#pragma once

#include "Clock.h"

#include <QCoreApplication>

// A clock that moves only when the program sleeps, by exactly the time it asks for, handling
// pending events as the system clock's sleep does. It is the clock in use while it exists.
class StepClock : public Clock
{
public:
    explicit StepClock(qint64 startMsecs) : m_now(startMsecs) { Clock::setCurrent(this); }
    ~StepClock() override { Clock::setCurrent(nullptr); }
    StepClock(const StepClock&) = delete;
    StepClock& operator=(const StepClock&) = delete;

    qint64 msecsSinceEpoch() override { return m_now; }
    void sleep(int milliseconds) override
    {
        m_now += milliseconds;
        if (QCoreApplication::instance())
            QCoreApplication::processEvents();
    }

private:
    qint64 m_now;
};
