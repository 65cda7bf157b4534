#pragma once

// A timer line sink that hands each character to a function of the test, in place of the line
// parsers.

#include "hardware/rules/TimerSetup.h"

#include <functional>

namespace pistora::test {

class LineSinkFunction : public TimerLineSink {
public:
    std::function<void(int TNumber, int TIndex, QString &TInString, QChar InChar)> take;

    void TakeTimerCharacter(int TNumber, int TIndex, QString &TInString, QChar InChar) override
    {
        if (take)
            take(TNumber, TIndex, TInString, InChar);
    }
};

} // namespace pistora::test
