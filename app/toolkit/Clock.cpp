/*
 * Supplies the clock that Clock::current returns. A function-local system clock reads Qt's wall
 * time and sleeps. A separate function-local pointer, set through setCurrent, overrides it
 * whenever it is non-null.
 */
#include "Clock.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <thread>

namespace {

class SystemClock : public Clock
{
public:
    qint64 msecsSinceEpoch() override { return QDateTime::currentMSecsSinceEpoch(); }

    void sleep(int milliseconds) override
    {
        // Without an application object there is no event loop to run, so the thread simply blocks
        // for the whole time.
        if (QCoreApplication::instance()) {
            // Sleep in the event loop, not in a busy loop: events are handled as they arrive.
            QEventLoop loop;
            QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
            loop.exec();
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        }
    }
};

SystemClock& systemClock()
{
    static SystemClock clock;
    return clock;
}

Clock*& setClock()
{
    static Clock* clock = nullptr;
    return clock;
}

} // namespace

Clock& Clock::current()
{
    return setClock() ? *setClock() : systemClock();
}

void Clock::setCurrent(Clock* clock)
{
    setClock() = clock;
}
