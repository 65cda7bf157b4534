/*
 * Fetches timer records from the library, synchronises the device clocks, and turns a device and
 * input pair into one raw input number. The library calls run guarded, and a record's values go
 * back through reference parameters.
 */
#include "hardware/rules/SummitSrt1000.h"

#include "core/base/ErrorTrace.h"
#include "core/base/TimeEntry.h"
#include "vendor-interfaces/Srt1000Library.h"

namespace pistora {

namespace {

const char *const Module = "SummitSRT1000";

} // namespace

void CheckKeyPads(Srt1000Library &library, qint32 &DeviceNum, qint32 &InputNum, qint32 &time)
{
    DeviceNum = 0;
    GuardedVoid(Module, 101, [&] {
        Srt1000Record record;
        record.Request = 1;
        if (library.dll_get_next_timer_record(record) != 1)
            return;
        InputNum = record.Input;
        QString text = Srt1000TextOf(record.Field(15));
        text.chop(1); // the character after the thousandths
        qint32 ms = 0;
        if (!ParseTimeEntry(text, ms, TimeEntryWarnings::Quiet)) {
            LogErrorTrace(QString::fromLatin1(Module), 102, QStringLiteral("EConvertError"));
            return;
        }
        time = ms;
        // Set last, so a failure on the way leaves it 0. InputNum may already have changed by
        // then, so a caller tests DeviceNum first.
        DeviceNum = record.Device;
    });
}

void SyncTimers(Srt1000Library &library, qint32 Method, const QString &text)
{
    GuardedVoid(Module, 103, [&] { library.dll_synch_timers(Method, Srt1000SyncTextOf(text)); });
}

int Srt1000RawInput(qint32 device, qint32 input)
{
    const qint32 key = device * 10 + input;
    // Device 1 input 8 gives key 18 and so 8; device 2 input 3 gives key 23 and so 11.
    if (key >= 11 && key <= 18)
        return key - 10;
    if (key >= 21 && key <= 24)
        return key - 12;
    switch (key) {
    case 31: return 13;
    case 41: return 14;
    case 51: return 15;
    case 61: return 16;
    default: return 0;
    }
}

} // namespace pistora
