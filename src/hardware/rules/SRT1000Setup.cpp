/*
 * Brings up the SRT1000 devices through their library and moves timer 1's settings to or away from
 * them. A chosen port passes the refusal check first; an accepted one is written to the set-up's
 * timing data and the view, if there is one, is redrawn. Choosing a port opens nothing here, while
 * giving the timer up also closes its serial port.
 */
#include "hardware/rules/SRT1000Setup.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "core/records/TimingSetup.h"
#include "core/records/TimingWindowSettings.h"
#include "hardware/rules/SerialPort.h"
#include "hardware/rules/TimerSetup.h"
#include "vendor-interfaces/Srt1000Library.h"

namespace pistora {

namespace {

const char *const Module = "SummitSRT1000";

} // namespace

void InitializeSrt1000Timers(Srt1000Library &library, int devices, int port, bool reset,
                             const std::function<void(const QString &)> &progress)
{
    GuardedVoid(Module, 501, [&] {
        // The callback may be empty; the steps then run untold.
        const auto step = [&](const char *text) {
            if (progress)
                progress(QString::fromLatin1(text));
        };
        qint32 status = 0;
        Srt1000Text text{};
        library.dll_initialize_dll_task(status, text);
        step("Step 1");
        library.dll_set_number_of_timers(devices);
        step("Step 2");
        library.dll_set_comm_port(port);
        step("Step 3");
        library.dll_start_communicating_with_timers();
        step("Step 4");
        // Without a reset the told steps go from "Step 4" straight to "Running".
        if (reset) {
            library.dll_reset_timers();
            step("Step 5");
        }
        step("Running");
    });
}

QString Srt1000SyncTime(int hour, int minute)
{
    return QString::number(hour) + QLatin1Char(':') + QString::number(minute) + QStringLiteral(":00");
}

QString Srt1000PortRefusal(const TimingDataType &timing, int port)
{
    // Tested first: 0 means no port, and would otherwise match another user whose port is also 0.
    if (port == 0)
        return QString();
    if (port == TimingWindowSettings.LogSerialPort)
        return SerialPortTakenText(QStringLiteral("Timing Log output"));
    // The library takes the whole port: the 2nd timer's would be fought over.
    if (port == timing.TimerSerialPortTwo)
        return SerialPortTakenText(QStringLiteral("2nd Timer"));
    return QString();
}

bool Srt1000ChoosePort(TimerSetup &setup, int port)
{
    return Guarded(Module, 502, false, [&] {
        const QString refusal = Srt1000PortRefusal(setup.TimingData, port);
        if (!refusal.isEmpty()) {
            ThePrompts().warning(refusal);
            return false;
        }
        // The cast keeps 8 signed bits, so the port must not exceed 127.
        setup.TimingData.TimerSerialPort = qint8(port);
        if (TimerSetupView *view = setup.View())
            view->ShowSetup();
        return true;
    });
}

void Srt1000NoTimer(TimerSetup &setup)
{
    GuardedVoid(Module, 503, [&] {
        setup.TimingData.TimerSerialPort = 0;
        setup.TimingData.TimerIndex = 0;
        // Closed while it still has its number, then set to 0.
        setup.TimerSerial->Close();
        setup.TimerSerial->SetPortNumber(0);
        if (TimerSetupView *view = setup.View())
            view->ShowSetup();
        ThePrompts().information(QStringLiteral("The Timer and Serial Port have been set to 'none'\rTo set to a "
                                                "different timer use the menu and go to Timer | Setup and Test"));
    });
}

} // namespace pistora
