#pragma once

#include "core/base/Clock.h"

#include <QList>

namespace pistora::test {

// A clock that stands still until a test moves it, with random numbers from a script (or a fixed
// sequence when the script is empty). Installs itself for its lifetime.
class FakeClock : public ClockSource {
public:
    FakeClock();
    ~FakeClock() override;

    qint64 timeOfDayMicro() const override;
    QDateTime now() const override;
    qint64 highResCounter() const override;
    qint64 highResFrequency() const override;
    int randomBelow(int range) override;

    void setNow(const QDateTime &now);
    void setTimeOfDayMicro(qint64 micro);
    void advanceMs(qint64 ms);
    void setCounter(qint64 ticks) { counter_ = ticks; }
    void advanceCounter(qint64 ticks) { counter_ += ticks; }
    // Random answers to hand out in order; each is taken modulo the range asked for.
    void queueRandom(const QList<int> &values) { randoms_ += values; }

private:
    QDateTime now_;
    qint64 counter_ = 1;
    QList<int> randoms_;
    int nextFallback_ = 0;
};

} // namespace pistora::test
