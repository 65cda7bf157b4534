/*
 * Both commands take the same fork: while PTBSelected is set the vendor library gets the call with
 * the timer's handle, otherwise bytes go to TimerSerial. Each body runs inside Guarded, with false
 * as the result of a failure.
 */
#include "hardware/rules/PTBOptions.h"

#include "core/base/Clock.h"
#include "core/base/ErrorTrace.h"
#include "hardware/rules/SerialPort.h"
#include "hardware/rules/TimerSetup.h"
#include "vendor-interfaces/PtbLibrary.h"

#include <QDateTime>
#include <QTime>

namespace pistora {

namespace {

const char *const Module = "PTBOptions";

QByteArray TwoDigits(int value)
{
    return QByteArray::number(value).rightJustified(2, '0');
}

} // namespace

// Year 2007 goes out as "07", and 9:05 as "09h05".
QByteArray PtbSetTimeLine(const QDate &today, int hour, int minute)
{
    return "BDMY" + TwoDigits(today.day()) + '.' + TwoDigits(today.month()) + '.' + TwoDigits(today.year() % 100) +
           ' ' + TwoDigits(hour) + 'h' + TwoDigits(minute) + '\r';
}

bool PtbSendTime(TimerSetup &setup, int hour, int minute)
{
    return Guarded(Module, 101, false, [&] {
        // Checked ahead of the fork, so neither the library nor the port gets an impossible time.
        if (hour < 0 || hour > 23 || minute < 0 || minute > 59)
            throw ERangeError("clock time outside the day");
        const QDate today = TheClock().now().date();
        if (setup.PTBSelected) {
            ThePtbLibrary().PTB_SetDateTime(setup.PTBHandle, PtbClockOf(QDateTime(today, QTime(hour, minute))));
            return true;
        }
        const QByteArray line = PtbSetTimeLine(today, hour, minute);
        SerialPort &port = *setup.TimerSerial;
        // The line has 19 bytes and one more must be free; it is written whole or not at all.
        if (!port.IsOpen() || port.FreeTxSpace() <= line.size())
            return false;
        return port.WriteBytes(line);
    });
}

bool PtbClearMemory(TimerSetup &setup)
{
    return Guarded(Module, 102, false, [&] {
        if (setup.PTBSelected) {
            ThePtbLibrary().PTB_ClearMemory(setup.PTBHandle);
            return true;
        }
        return setup.TimerSerial->WriteChar('C');
    });
}

} // namespace pistora
