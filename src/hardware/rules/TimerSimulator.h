#pragma once

// The manual timer: impulses on inputs 1 to 8 of timer 1 without a timer. Each builds a line of
// the TAG Heuer CP 520/705 "T" format stamped with the computer's time of day and feeds it,
// character by character, through timer 1's raw data and line parser, so it reaches the impulse
// queue and every timing screen as a timer's impulse would.

#include <QByteArray>
#include <QtGlobal>

namespace pistora {

class TimerLink;

// The line for input n at a time of day (µs): "T     00000 0", n, a blank, hh:mm:ss.mmm, three
// digits of `random` (0..998) and CR; 31 characters for n 1..8. The random digits stand in for
// the finer decimals a timer sends.
QByteArray SimulatedTimerLine(int n, qint64 timeOfDayMicro, int random);

// Input n now, on the clock in force, through timer 1 of the link.
void SimulateTimerInput(TimerLink &link, int n);

} // namespace pistora
