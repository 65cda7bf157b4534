#pragma once

// Scripted stand-ins for the two vendor timer libraries: a test queues what the "device" sends and
// reads back what the program asked of it. Each installs itself for its lifetime.

#include "vendor-interfaces/PtbLibrary.h"
#include "vendor-interfaces/Srt1000Library.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

namespace pistora::test {

class FakePtbLibrary : public PtbLibrary {
public:
    FakePtbLibrary();
    ~FakePtbLibrary() override;

    bool Present() const override { return true; }
    qint32 PTB_Open(qint32 port) override;
    void PTB_EnableMessage(qint32 handle, qint32 kinds) override;
    qint32 PTB_GetMessageCount(qint32 handle) override;
    bool PTB_GetMessage(qint32 handle, PtbMessageBuffer &buffer) override;
    void PTB_WriteToLine(qint32 handle, const PtbLineBuffer &line) override;
    void PTB_WriteToPrinter(qint32 handle, const PtbLineBuffer &line) override;
    void PTB_SetDateTime(qint32 handle, const PtbClockRecord &clock) override;
    void PTB_ClearMemory(qint32 handle) override;
    void PTB_Close(qint32 handle) override;

    // Script: the handle an open gives (0 = the timer is not there) and the messages waiting,
    // each copied as the library does: at most 32 characters, then a 0 byte.
    qint32 HandleToGive = 7;
    QList<QByteArray> Messages;
    // Record.
    QStringList Calls;
    qint32 OpenHandle = 0;
    PtbClockRecord LastClock; // the clock of the last SetDateTime
};

class FakeSrt1000Library : public Srt1000Library {
public:
    FakeSrt1000Library();
    ~FakeSrt1000Library() override;

    bool Present() const override { return true; }
    void dll_initialize_dll_task(qint32 &status, Srt1000Text &text) override;
    void dll_set_number_of_timers(qint32 count) override;
    void dll_set_comm_port(qint32 port) override;
    void dll_start_communicating_with_timers() override;
    void dll_reset_timers() override;
    void dll_synch_timers(qint32 method, const Srt1000SyncText &text) override;
    qint32 dll_get_next_timer_record(Srt1000Record &record) override;

    // Script: the records the devices deliver, in order.
    QList<Srt1000Record> Records;
    // Record: the calls, the request value of every poll, the last synchronisation buffer.
    QStringList Calls;
    QList<qint32> Requests;
    Srt1000SyncText LastSync{};
};

// A timer record of a device's input at a time text ("9:05:03.123" and the extra character the
// devices add).
Srt1000Record TimerRecord(qint32 device, qint32 input, const QByteArray &timeText);

} // namespace pistora::test
