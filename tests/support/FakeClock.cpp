/*
 * Replaces the program's clock with one that moves only when a test says so, from construction
 * until destruction. Date, time and high-resolution counter are separate: advanceMs moves them
 * together, while the two setters leave the counter alone.
 */
#include "FakeClock.h"

#include <QTime>

namespace pistora::test {

FakeClock::FakeClock()
    : now_(QDate(2023, 2, 15), QTime(10, 0, 0))
{
    InstallClock(this);
}

FakeClock::~FakeClock()
{
    InstallClock(nullptr);
}

qint64 FakeClock::timeOfDayMicro() const
{
    // Widened before multiplying, since 10:00 is already 36,000,000,000 microseconds.
    return qint64(now_.time().msecsSinceStartOfDay()) * 1000;
}

QDateTime FakeClock::now() const
{
    return now_;
}

qint64 FakeClock::highResCounter() const
{
    return counter_;
}

qint64 FakeClock::highResFrequency() const
{
    return 1000000;
}

int FakeClock::randomBelow(int range)
{
    if (range <= 0)
        return 0;
    // Queued numbers come first, then a running count, so results are repeatable.
    int value = randoms_.isEmpty() ? nextFallback_++ : randoms_.takeFirst();
    value %= range;
    return value < 0 ? value + range : value;
}

void FakeClock::setNow(const QDateTime &now)
{
    now_ = now;
}

void FakeClock::setTimeOfDayMicro(qint64 micro)
{
    now_ = QDateTime(now_.date(), QTime::fromMSecsSinceStartOfDay(int(micro / 1000)));
}

void FakeClock::advanceMs(qint64 ms)
{
    now_ = now_.addMSecs(ms);
    // The counter runs at 1,000,000 per second, hence 1000 per millisecond.
    counter_ += ms * 1000;
}

} // namespace pistora::test
