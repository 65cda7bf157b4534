#pragma once

// Settings of the timing set-up, timing-log, companion-server and dual-course windows that the
// defaults file keeps (the timer and scoreboard set-up itself is TimingDataType).

#include <QString>
#include <QtGlobal>

namespace pistora {

inline constexpr quint16 DefaultSkeynaPort = 7511;

struct TimingWindowSettingsType {
    bool TimerPrinting = true;   // "Enable Timer Printing" of the timing set-up window
    QString SRTNumDevices;       // device count of the Summit SRT1000 window, as chosen
    qint32 LogSerialPort = 0;    // serial port the timing log is echoed to, 0 = none
    quint16 SkeynaPort = DefaultSkeynaPort; // TCP port of the companion server
    QString DualLeftColor;       // course colours of the dual-course screen
    QString DualRightColor;
    bool operator==(const TimingWindowSettingsType &) const = default;
};

inline TimingWindowSettingsType TimingWindowSettings;

} // namespace pistora
