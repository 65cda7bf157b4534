/*
 * Stands in for the vendor timer libraries, so that timer code runs without hardware. The
 * constructors and destructors set and clear the installed library, so two fakes of one kind must
 * not overlap: the first to go would uninstall the other. Commands are logged as text in call
 * order, while reads take from the front of the lists the test filled, so each message or record
 * is delivered once.
 */
#include "FakeTimerLibraries.h"

#include <algorithm>
#include <cstring>

namespace pistora::test {

FakePtbLibrary::FakePtbLibrary()
{
    InstallPtbLibrary(this);
}

FakePtbLibrary::~FakePtbLibrary()
{
    InstallPtbLibrary(nullptr);
}

qint32 FakePtbLibrary::PTB_Open(qint32 port)
{
    Calls << QStringLiteral("Open %1").arg(port);
    OpenHandle = HandleToGive;
    return HandleToGive;
}

void FakePtbLibrary::PTB_EnableMessage(qint32 handle, qint32 kinds)
{
    Calls << QStringLiteral("EnableMessage %1 %2").arg(handle).arg(kinds);
}

qint32 FakePtbLibrary::PTB_GetMessageCount(qint32 handle)
{
    // Only the handle now open sees the queue. After a close, the old handle 7 counts 0 messages
    // although the list may still hold some.
    return handle == OpenHandle ? qint32(Messages.size()) : 0;
}

bool FakePtbLibrary::PTB_GetMessage(qint32 handle, PtbMessageBuffer &buffer)
{
    if (handle != OpenHandle || Messages.isEmpty())
        return false;
    // The message leaves the queue even when it is cut: of 40 characters queued, the first 32
    // arrive and the other 8 are lost.
    const QByteArray message = Messages.takeFirst().left(PtbMessageChars);
    // As the library writes: the characters, then the terminator right after them.
    std::memcpy(buffer.data(), message.constData(), size_t(message.size()));
    buffer[size_t(message.size())] = '\0';
    return true;
}

void FakePtbLibrary::PTB_WriteToLine(qint32 handle, const PtbLineBuffer &line)
{
    Calls << QStringLiteral("WriteToLine %1 ").arg(handle) + QString::fromLatin1(line.data());
}

void FakePtbLibrary::PTB_WriteToPrinter(qint32 handle, const PtbLineBuffer &line)
{
    Calls << QStringLiteral("WriteToPrinter %1 ").arg(handle) + QString::fromLatin1(line.data());
}

void FakePtbLibrary::PTB_SetDateTime(qint32 handle, const PtbClockRecord &clock)
{
    Calls << QStringLiteral("SetDateTime %1").arg(handle);
    LastClock = clock;
}

void FakePtbLibrary::PTB_ClearMemory(qint32 handle)
{
    Calls << QStringLiteral("ClearMemory %1").arg(handle);
}

void FakePtbLibrary::PTB_Close(qint32 handle)
{
    Calls << QStringLiteral("Close %1").arg(handle);
    // Closing some other handle is logged but leaves the open one usable.
    if (handle == OpenHandle)
        OpenHandle = 0;
}

FakeSrt1000Library::FakeSrt1000Library()
{
    InstallSrt1000Library(this);
}

FakeSrt1000Library::~FakeSrt1000Library()
{
    InstallSrt1000Library(nullptr);
}

void FakeSrt1000Library::dll_initialize_dll_task(qint32 &status, Srt1000Text &)
{
    Calls << QStringLiteral("initialize");
    status = 1;
}

void FakeSrt1000Library::dll_set_number_of_timers(qint32 count)
{
    Calls << QStringLiteral("timers %1").arg(count);
}

void FakeSrt1000Library::dll_set_comm_port(qint32 port)
{
    Calls << QStringLiteral("port %1").arg(port);
}

void FakeSrt1000Library::dll_start_communicating_with_timers()
{
    Calls << QStringLiteral("start");
}

void FakeSrt1000Library::dll_reset_timers()
{
    Calls << QStringLiteral("reset");
}

void FakeSrt1000Library::dll_synch_timers(qint32 method, const Srt1000SyncText &text)
{
    Calls << QStringLiteral("sync %1").arg(method);
    LastSync = text;
}

qint32 FakeSrt1000Library::dll_get_next_timer_record(Srt1000Record &record)
{
    // Logged before the empty check, so polls that find nothing are counted too.
    Requests << record.Request;
    if (Records.isEmpty())
        return 0;
    // The queued record replaces the caller's whole record, so the caller's request value is saved
    // first and put back.
    const qint32 request = record.Request;
    record = Records.takeFirst();
    record.Request = request;
    return 1;
}

Srt1000Record TimerRecord(qint32 device, qint32 input, const QByteArray &timeText)
{
    Srt1000Record record;
    record.Device = device;
    record.Input = input;
    Srt1000Text &time = record.Field(15);
    // One byte less than the field is copied at most, so a long text never overwrites the field's
    // last byte.
    const QByteArray text = timeText.left(Srt1000TextBytes - 1);
    std::memcpy(time.data(), text.constData(), size_t(text.size()));
    return record;
}

} // namespace pistora::test
