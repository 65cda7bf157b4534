#pragma once

// Starting the Summit SRT1000 devices through their library, and setting their clocks: what the
// initialisation and options windows do.

#include <QString>

#include <functional>

namespace pistora {

class Srt1000Library;
class TimerSetup;
struct TimingDataType;

// Initialises the library and starts the devices on the port, step by step: each finished step
// is told ("Step 1" .. "Step 4", "Step 5" after a reset, then "Running"). `reset` clears the
// devices and sets their clocks to 0.
void InitializeSrt1000Timers(Srt1000Library &library, int devices, int port, bool reset,
                             const std::function<void(const QString &)> &progress);

// The time text of a synchronisation to a chosen time: "7:5:00" for 7 and 5.
QString Srt1000SyncTime(int hour, int minute);

// Why timer 1 cannot take the port (the warning the set-up gives), or empty when it can.
QString Srt1000PortRefusal(const TimingDataType &timing, int port);

// Timer 1 takes the port chosen in the SRT1000 window: false (with the warning shown) when the
// port is already in use elsewhere.
bool Srt1000ChoosePort(TimerSetup &setup, int port);

// "No Timer or Different Timer": timer 1 has no port and no type any more, and the user is told.
void Srt1000NoTimer(TimerSetup &setup);

} // namespace pistora
