/*
 * Builds the text line a timer would send for an input, stamped with the current time of day, and
 * passes it to timer 1's link as received text.
 */
#include "hardware/rules/TimerSimulator.h"

#include "core/base/Clock.h"
#include "core/base/ErrorTrace.h"
#include "hardware/rules/TimerLink.h"

namespace pistora {

namespace {

const char *const Module = "TimerSimulator";

QByteArray TwoDigits(qint64 value)
{
    return QByteArray::number(value).rightJustified(2, '0');
}

} // namespace

QByteArray SimulatedTimerLine(int n, qint64 timeOfDayMicro, int random)
{
    // 45296789012 µs gives 45296789 ms and 45296 s, so the line reads 12:34:56.789; the remaining
    // 012 is dropped and `random` fills those three places.
    const qint64 ms = timeOfDayMicro / 1000;
    const qint64 seconds = ms / 1000;
    QByteArray line = "T     00000 0" + QByteArray::number(n) + ' ';
    line += TwoDigits(seconds / 3600) + ':' + TwoDigits(seconds / 60 % 60) + ':' + TwoDigits(seconds % 60) + '.';
    line += QByteArray::number(ms % 1000).rightJustified(3, '0');
    line += QByteArray::number(random).rightJustified(3, '0');
    line += '\r';
    return line;
}

void SimulateTimerInput(TimerLink &link, int n)
{
    GuardedVoid(Module, 101, [&] {
        const QByteArray line = SimulatedTimerLine(n, TimeOfDayMicro(), RandomBelow(999));
        link.TakeText(1, line, false);
    });
}

} // namespace pistora
