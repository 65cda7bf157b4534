#pragma once

// The timer and scoreboard set-up: the record the program defaults keep (defaults-file section
// "TimingData", keys = field names) and that the timing hardware layer works on.

#include "core/base/Array1.h"

#include <QString>
#include <QtGlobal>

namespace pistora {

inline constexpr int TimerCourses = 2;       // course 1 single course, course 2 dual course
inline constexpr int TimerMappingInputs = 16; // raw inputs per course
inline constexpr int InputDelaysPerCourse = 8;

// One input code per raw input of each course ("TimerMapping" + course * 100 + input in the file).
using TimerMappingType = Array1<Array1<qint8, TimerMappingInputs>, TimerCourses>;

struct TimingDataType {
    qint8 TimerSerialPort = 0;    // port number of timer 1, 0 = none
    qint8 TimerSerialPortTwo = 0; // port number of the 2nd timer
    qint8 TimerIndex = 0;         // timer 1 type (row of the timer type table)
    qint8 TimerIndexTwo = 0;      // 2nd timer type
    TimerMappingType TimerMapping;
    TimerMappingType TimerMappingTwo;
    bool DualSimultaneousStart = false; // one start impulse starts both courses
    quint8 SBSerialPort = 0;            // scoreboard port
    quint8 SBIndex = 0;                 // scoreboard type
    bool SBWorldCupFormat = false;      // include the 1st run time with the 2nd run elapsed
    // Double-impulse delays in ms per course; only course 1 entries 1 (start) and 2 (finish) are
    // used, 2500 when 0.
    Array1<Array1<qint32, InputDelaysPerCourse>, TimerCourses> InputDelay;
    quint16 SBBaud = 0;
    quint16 SBDisplayTime = 0; // seconds a finisher stays on the board; 10 when 0
    bool SBOnly2ndRun = false; // not stored: false after every start
    Array1<qint32, 3> STStart; // raw input starting speed trap n, 0 = not used
    Array1<qint32, 3> STEnd;
    qint32 SBAlgeFormat = 0; // 0 usual, 1 alternate
    qint32 TAG980output = 0;
    qint32 TAG980intensity = 0;
    qint32 SerialLAN = 0; // timer 1 link: 0 serial, 1 LAN, 2 USB
    qint32 LANTimerIndex = 0;
    qint32 USBTimerIndex = 0; // 1 = ALGE Timy
    QString LANTimerIP;
    qint32 LANTimerPort = 0;
    qint32 CustomSBPort = 0;
    qint32 CustomSBBaud = 0;
    qint32 CustomSBBits = 0;
    qint32 CustomSBStopBits = 0;
    QString CustomSBParity;
    QString CustomSBTime;
    QString CustomSBClear;
    qint32 CustomSBDisplayTime = 0;
    bool CustomSBWorldCupFormat = false; // stored as "T"/"F"
    QString CustomSBLStart;
    QString CustomSBLData;
    QString CustomSBLAlt;
    QString CustomSBLEnd;
    qint32 CustomSBLNum = 0;    // leader-board rows per page
    qint32 CustomSBLFreeze = 0; // seconds per page
    QString CustomSBUDPIP;
    QString CustomSBUDPPort;
    bool CustomSBUDPChecked = false; // "Send via UDP"

    bool operator==(const TimingDataType &) const = default;
};

} // namespace pistora
