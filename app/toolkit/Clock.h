#pragma once

#include <QtGlobal>

// The clock the program's waits read and the short sleeps they take between readings. The
// system's clock is in use unless another is set, as a test does to run waits without spending
// real time.
class Clock
{
public:
    virtual ~Clock() = default;

    // The time now, in milliseconds since the epoch.
    virtual qint64 msecsSinceEpoch() = 0;
    // Sleeps about `milliseconds`, handling pending events meanwhile without spinning the
    // processor.
    virtual void sleep(int milliseconds) = 0;

    // The clock in use.
    static Clock& current();
    // Makes `clock` the one in use (not owned); nullptr puts the system's clock back.
    static void setCurrent(Clock* clock);
};
