#pragma once

// Setting and clearing the TAG Heuer PTB605 / CP 520/705 clock: through the vendor library while
// it holds the timer, else with the timer's own commands on timer 1's serial port.

#include <QByteArray>
#include <QDate>

namespace pistora {

class TimerSetup;

// The serial command that sets the clock: "BDMY", the date as dd.mm.yy, a blank, the hour and
// minute as hh "h" nn, and CR.
QByteArray PtbSetTimeLine(const QDate &today, int hour, int minute);

// "&Send": the timer starts from that time at its next input. Nothing is sent for an hour outside
// 0..23 or a minute outside 0..59 (the refusal is recorded in the error trace), nor when the
// port's transmit buffer has no room for the line. True when the time went out.
bool PtbSendTime(TimerSetup &setup, int hour, int minute);

// "&Clear Memory": the library's clear, or the single character "C" on the serial port.
bool PtbClearMemory(TimerSetup &setup);

} // namespace pistora
