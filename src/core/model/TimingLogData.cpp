/*
 * Holds the timing log, the raw timer lines and the keypad log as statics created on first use,
 * and reports changes of the timing log to at most one listener.
 */
#include "core/model/TimingLogData.h"

#include "core/base/ErrorTrace.h"

namespace pistora {

namespace {

const char *const Module = "TimingLog";

QStringList &Lines()
{
    static QStringList lines;
    return lines;
}

TimingLogListener *&Listener()
{
    static TimingLogListener *listener = nullptr;
    return listener;
}

// A depth rather than a flag, so the end of an inner replay does not end an outer one.
int replayDepth = 0;

} // namespace

TimingLogListener::~TimingLogListener() = default;

const QStringList &TimingLogLines()
{
    return Lines();
}

int TimingLogCount()
{
    return int(Lines().size());
}

int NumPagesInLog()
{
    // Rounds up: 55 lines give 54 / 55 + 1 = 1 page and 56 lines give 2. For an empty log -1 / 55
    // truncates to 0, which leaves one page.
    return (TimingLogCount() - 1) / TimingLogPageLines + 1;
}

void InstallTimingLogListener(TimingLogListener *listener)
{
    Listener() = listener;
}

void AddToLog(const QString &s, bool OKToPrint)
{
    GuardedVoid(Module, 101, [&] {
        // Stored before the listener is told, so a listener that asks for the line or page count
        // finds the new line included.
        Lines().append(s);
        if (Listener())
            Listener()->LineAdded(s, OKToPrint);
    });
}

bool TimingLogReplaying()
{
    return replayDepth > 0;
}

TimingLogReplay::TimingLogReplay()
{
    ++replayDepth;
}

TimingLogReplay::~TimingLogReplay()
{
    --replayDepth;
}

void ClearLog()
{
    GuardedVoid(Module, 102, [] {
        Lines().clear();
        if (Listener())
            Listener()->LogCleared();
    });
}

QStringList &RawDataLines()
{
    static QStringList lines;
    return lines;
}

KeyPadLogType &KeyPadLog()
{
    static KeyPadLogType log;
    return log;
}

void ClearKeyPadLog()
{
    GuardedVoid("KeyPadLog", 101, [] {
        KeyPadLogType &log = KeyPadLog();
        log.Rows = {KeyPadLogRowType()};
        log.PosInGrid = -1;
    });
}

} // namespace pistora
