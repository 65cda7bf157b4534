/*
 * Puts the stored timer settings onto serial ports or vendor libraries and keeps them working
 * while devices are unplugged and come back. A choice on the set-up screen enters through
 * TimerPortChange, TimerPort2Change or TimerType2Change and ends in ApplyTimerSettings or
 * ApplyTimer2Settings, which store it and let placeTimerPort open the line. Initialize takes the
 * same path at start-up, with the not-found messages held back for ports it has already reported.
 * Afterwards PortManagerTimerTimer compares the list of ports while the screen shows, and
 * LookAfterTimerPorts reopens a lost port once PortsApplied is set. The arrays told_,
 * toldOnScreen_, retryArmed_ and applyCount_ carry the state between these paths, indexed by timer
 * number 1 or 2.
 */
#include "hardware/rules/TimerSetup.h"

#include "core/base/Clock.h"
#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "core/base/TextUtils.h"
#include "core/model/TimingLogData.h"
#include "core/ports/MainView.h"
#include "core/records/TimingWindowSettings.h"
#include "hardware/rules/SerialPort.h"
#include "hardware/rules/SerialPortNumbers.h"
#include "hardware/rules/SummitSrt1000.h"
#include "hardware/rules/TimerParsers.h"
#include "hardware/rules/TimerTypes.h"
#include "vendor-interfaces/PtbLibrary.h"
#include "vendor-interfaces/Srt1000Library.h"

#include <QTimer>

#include <memory>

namespace pistora {

namespace {

// Goes with a number into each guarded block; no number is used twice here, so a number points to
// one block.
const char *const Module = "TimingTest";

// Shared by the log lines, the on-screen notice and the reopen question, so that all of them name
// a port alike, for example "Serial Port for Timer (3)".
QString TimerPortName(int port)
{
    return QStringLiteral("Serial Port for Timer (") + QString::number(port) + QStringLiteral(")");
}

// A line of the timing log about the timer's port, at the time of day.
void LogTimerPort(int port, const QString &what, const QString &consequence)
{
    AddToLog(TimerPortName(port) + QLatin1Char(' ') + what + QStringLiteral(" at ") +
                 TrimBlanks(FormatTime64(15, TimeOfDayMicro())) + QStringLiteral(": ") + consequence,
             true);
}

// For these types a closed SerialPort is the normal state, so lookAfterPort, LostTimerPortText and
// askReopen leave them out instead of taking them for lost.
bool IsLibraryTimer(int type)
{
    return type == TimerKind::PtbLibrary || type == TimerKind::SummitSrt1000;
}

// Fills gaps in the type table: a baud of 0 becomes 2400, anything but 7 data bits becomes 8, and
// anything but 2 stop bits becomes 1. Parity is taken as it stands.
SerialSettings PortSettingsOf(int type)
{
    const ExternalTimerType &t = ExternalTimer(type);
    SerialSettings s;
    s.Baud = t.Baud != 0 ? t.Baud : 2400;
    s.Parity = t.Parity;
    s.DataBits = t.DataBits == 7 ? 7 : 8;
    s.StopBits = t.StopBits == 2 ? 2 : 1;
    return s;
}

QString NotFoundAtStartText(int port, const QString &what)
{
    return QStringLiteral("Serial Port ") + QString::number(port) + QStringLiteral("\r\r") +
           QStringLiteral("Serial port for ") + what +
           QStringLiteral(" not found. The setting is kept, and the port is opened as soon as it is back.");
}

} // namespace

TimerSetupView::~TimerSetupView() = default;

TimerLineSink::~TimerLineSink() = default;

// No port is opened here and the port timer is left stopped: Initialize opens the ports and
// FormShow starts the timer. retryArmed_ begins as true, so each timer has one automatic reopen to
// its credit from the start.
TimerSetup::TimerSetup(QObject *parent) : QObject(parent)
{
    TimerSerial = new SerialPort(QStringLiteral("Timer"), this);
    TimerSerial2 = new SerialPort(QStringLiteral("2nd Timer"), this);
    SBSerial = new SerialPort(QStringLiteral("Scoreboard"), this);
    Impulses = new ImpulseQueue(TimingData, this);
    PortManagerTimer = new QTimer(this);
    PortManagerTimer->setObjectName(QStringLiteral("PortManagerTimer"));
    PortManagerTimer->setInterval(1000);
    connect(PortManagerTimer, &QTimer::timeout, this, [this] { PortManagerTimerTimer(); });
    told_.fill(false);
    toldOnScreen_.fill(false);
    retryArmed_.fill(true);
    applyCount_.fill(0);
    LastPTBCPSendXON = TimeOfDayMs();
}

TimerSetup::~TimerSetup()
{
    // placeTimerPort sets PTBSelected after PTB_Open has returned a nonzero handle, so the flag
    // keeps PTB_Close from being called without one.
    if (PTBSelected)
        ThePtbLibrary().PTB_Close(PTBHandle);
}

// Callers also use int(timer) as an index into arrays that the apply methods address as 1 and 2,
// so the two enum values must stay 1 and 2.
SerialPort &TimerSetup::portOf(Timer timer) const
{
    return timer == Timer::First ? *TimerSerial : *TimerSerial2;
}

// The saved choice, which can name a port that is closed or not plugged in; ask the SerialPort
// itself for its real state.
qint32 TimerSetup::storedPort(Timer timer) const
{
    return timer == Timer::First ? TimingData.TimerSerialPort : TimingData.TimerSerialPortTwo;
}

qint32 TimerSetup::storedType(Timer timer) const
{
    return timer == Timer::First ? TimingData.TimerIndex : TimingData.TimerIndexTwo;
}

void TimerSetup::show()
{
    if (view_)
        view_->ShowSetup();
}

// Port 0 means "none" and is never missing. The answer is only as fresh as AvailablePorts, so
// refresh that list first where it matters.
bool TimerSetup::PortMissing(int number) const
{
    return number != 0 && !AvailablePorts.contains(number);
}

// Only the list is renewed; no port is opened or closed. The new list is also what
// PortManagerTimerTimer compares with next time.
void TimerSetup::SetAvailableSerialPorts()
{
    GuardedVoid(Module, 201, [this] {
        ThePortNumbers().Refresh();
        AvailablePorts = ThePortNumbers().AvailableNumbers();
        show();
        Q_EMIT PortsChanged();
    });
}

void TimerSetup::Initialize()
{
    GuardedVoid(Module, 202, [this] {
        // A list that was read earlier is used as it is, so the check below and the lists on the
        // screen agree.
        if (AvailablePorts.isEmpty())
            AvailablePorts = ThePortNumbers().AvailableNumbers();
        // Cleared before the check below sets the entries of missing ports; the apply calls
        // further down leave these marks alone while initializing_ is true.
        told_.fill(false);
        // A stored port that is not there now keeps its setting; the user is told once.
        const struct {
            int port;
            const char *what;
            // The index into told_, or 0 for the scoreboards, which have no entry there.
            int timer;
        } stored[] = {{TimingData.TimerSerialPort, "Timer", 1},
                      {TimingData.TimerSerialPortTwo, "2nd Timer", 2},
                      {TimingData.SBSerialPort, "Scoreboard", 0},
                      {TimingData.CustomSBPort, "Custom Scoreboard", 0}};
        for (const auto &s : stored) {
            if (!PortMissing(s.port))
                continue;
            ThePrompts().warning(NotFoundAtStartText(s.port, QString::fromLatin1(s.what)));
            // Stops lookAfterPort from asking again about a port the user has just been warned of.
            if (s.timer != 0)
                told_[s.timer] = true;
        }
        // Zero counts as not set and takes the default. Slot 1 is the start and slot 2 the finish,
        // as in StoreDelays.
        for (int n = 1; n <= 2; ++n)
            if (TimingData.InputDelay[1][n] == 0)
                TimingData.InputDelay[1][n] = DefaultInputDelayMs;
        // Comes before the ports are opened, because received characters can go straight into this
        // queue.
        Impulses->Initialise();
        initializing_ = true;
        ApplyTimerSettings(TimingData.TimerSerialPort, TimingData.TimerIndex);
        ApplyTimer2Settings(TimingData.TimerSerialPortTwo, TimingData.TimerIndexTwo);
        initializing_ = false;
        show();
    });
    // Repeated outside the block in case that ended early: left true, it would keep reportNotFound
    // silent about missing ports from then on.
    initializing_ = false;
}

// Puts a timer's port on the number and type shown. A library timer's own port stays closed (the
// library owns the line); the PTB library is opened once for whichever timer asks first.
void TimerSetup::placeTimerPort(Timer timer, SerialPort &port, int type, int shownPort)
{
    // Comes first, so that a library line this timer no longer wants is released before its port
    // is opened in another way.
    closePtbUnlessKept(timer, type, shownPort);
    if (IsLibraryTimer(type))
        port.Close();
    // Set before the port is opened below, so that it opens with the speed and format of the new
    // type.
    port.SetSettings(PortSettingsOf(type));
    if (shownPort == 0) {
        port.Close();
        port.SetPortNumber(0);
        return;
    }
    port.SetPortNumber(shownPort);
    if (type == TimerKind::PtbLibrary) {
        if (!ThePtbLibrary().Present()) {
            TheMainView().Beep();
            ThePrompts().error(PtbLibraryMissingText());
            return;
        }
        // If the library is already open, either for this timer on the same port or for the other
        // timer, it is shared rather than opened again. A handle of 0 means the open failed;
        // PTBSelected then stays false and the failure is reported below.
        if (!PTBSelected) {
            const qint32 handle = ThePtbLibrary().PTB_Open(shownPort);
            if (handle != 0) {
                ThePtbLibrary().PTB_EnableMessage(handle, -1);
                PTBSelected = true;
                PTBHandle = handle;
                PTBTimer = int(timer);
                PTBPort = shownPort;
            }
        }
        if (!PTBSelected)
            reportNotFound(timer, shownPort);
    } else if (type == TimerKind::SummitSrt1000) {
        // The SRT1000 can only be the first timer: on the 2nd that entry means "not used".
        if (timer != Timer::First)
            return;
        if (!TheSrt1000Library().Present()) {
            TheMainView().Beep();
            ThePrompts().error(Srt1000LibraryMissingText());
        } else if (view_) {
            view_->ShowSrt1000Initialisation();
        }
    } else {
        openTimerPort(timer);
    }
}

// Takes the port and type shown, stores them and opens the line. Calling it with the stored values
// is a plain reopen, which is how a scoreboard change and a returning device use it.
void TimerSetup::ApplyTimerSettings(int shownPort, int shownType)
{
    GuardedVoid(Module, 203, [&] {
        // Makes an open still pending from an earlier call out of date, so that its failure is not
        // reported against the new choice.
        ++applyCount_[1];
        // A new choice may be reported afresh. During start-up the mark must survive, because
        // Initialize has just set it for missing ports.
        if (!initializing_)
            told_[1] = false;
        retryArmed_[1] = true;
        // When both are set to the same port the scoreboard gives way; while it held the port
        // open, the timer could not have it. Its stored port number is kept.
        if (shownPort != 0 && shownPort == TimingData.SBSerialPort && SBSerial->IsOpen())
            SBSerial->Close();
        TimingData.TimerSerialPort = qint8(shownPort);
        // The mapping is reset to the type's own only when the type really changes, so reopening
        // the same timer keeps a mapping the user has edited.
        if (shownType != TimingData.TimerIndex) {
            TimingData.TimerIndex = qint8(shownType);
            TimingData.TimerMapping = ExternalTimer(shownType).Mapping;
        }
        placeTimerPort(Timer::First, *TimerSerial, TimingData.TimerIndex, shownPort);
        Q_EMIT Timer1Applied();
        show();
    });
}

// Works as ApplyTimerSettings does, but for the second timer, and without closing the scoreboard:
// TimerPort2Change has already refused a port that is in use.
void TimerSetup::ApplyTimer2Settings(int shownPort, int shownType)
{
    GuardedVoid(Module, 204, [&] {
        ++applyCount_[2];
        if (!initializing_)
            told_[2] = false;
        retryArmed_[2] = true;
        TimingData.TimerSerialPortTwo = qint8(shownPort);
        if (shownType != TimingData.TimerIndexTwo) {
            TimingData.TimerIndexTwo = qint8(shownType);
            // A new 2nd timer starts with no input mapped.
            TimingData.TimerMappingTwo = NoInputMapping();
        }
        placeTimerPort(Timer::Second, *TimerSerial2, TimingData.TimerIndexTwo, shownPort);
        // Releases LookAfterTimerPorts. Initialize applies the second timer last, so by now both
        // ports have been tried and a closed one is really lost rather than not yet opened.
        PortsApplied = true;
        show();
    });
}

// Say timer 1 holds the library on port 3. Applying it with the PTB type and port 3 keeps the
// library open; port 4, port 0 or another type closes it. A call for timer 2 leaves it alone,
// because PTBTimer is 1.
void TimerSetup::closePtbUnlessKept(Timer timer, int type, int port)
{
    // The library's timer goes when its timer takes another type, and follows a change of port
    // (none included) rather than staying on the port it had.
    if (!PTBSelected || PTBTimer != int(timer) || (type == TimerKind::PtbLibrary && port == PTBPort))
        return;
    ThePtbLibrary().PTB_Close(PTBHandle);
    // The four fields change together: the next placeTimerPort that asks for the library then
    // opens it anew, for either timer.
    PTBSelected = false;
    PTBHandle = 0;
    PTBTimer = 0;
    PTBPort = 0;
}

void TimerSetup::openTimerPort(Timer timer)
{
    SerialPort &port = portOf(timer);
    // The number and the apply count are noted before opening, since a pending answer can arrive
    // after the settings have moved on.
    const int n = port.PortNumber();
    const int apply = applyCount_[int(timer)];
    switch (port.Open()) {
    case SerialPort::OpenResult::Opened:
        break;
    case SerialPort::OpenResult::Failed:
        reportNotFound(timer, n);
        break;
    case SerialPort::OpenResult::Pending: {
        // The device's quiet time after a close runs; the answer comes with the open.
        auto connection = std::make_shared<QMetaObject::Connection>();
        *connection = connect(&port, &SerialPort::OpenFinished, this, [this, timer, n, apply, connection](bool opened) {
            // Cut at the first answer, so that one pending open reports once and later opens of
            // the same port do not reach this handler. The connection sits in a shared pointer
            // because its value is known only after connect returns.
            disconnect(*connection);
            // If the count was 4 when the open began and is 5 now, the settings were applied again
            // meanwhile and this failure concerns a choice no longer in force, so nothing is said.
            if (!opened && apply == applyCount_[int(timer)])
                reportNotFound(timer, n);
            show();
        });
        break;
    }
    }
}

void TimerSetup::reportNotFound(Timer timer, int port)
{
    const int t = int(timer);
    // At start-up a port that is not there was told already.
    if (initializing_ && PortMissing(port))
        return;
    // Keeps lookAfterPort from asking about the same loss; the mark is cleared when the port is
    // next seen open or the settings are applied again.
    told_[t] = true;
    TheMainView().Beep();
    ThePrompts().error((timer == Timer::First ? QStringLiteral("Serial Port ") : QStringLiteral("Serial 2 Port ")) +
                       QString::number(port) + QStringLiteral(" for Timer cannot be found"));
    show();
}

// Handles the lists of the first timer and the scoreboard. A port already used by the timing log
// is refused before anything is closed or stored, so the setting in force goes on working.
void TimerSetup::TimerPortChange(TimerSetupBox box, int value)
{
    GuardedVoid(Module, 205, [&] {
        if (!view_ || !view_->Showing())
            return;
        const bool scoreboard = box == TimerSetupBox::SBPort || box == TimerSetupBox::SBBaud;
        // The port of the list that changed (a type or baud change checks its own device's port).
        int port = 0;
        switch (box) {
        case TimerSetupBox::TimerPort: port = value; break;
        case TimerSetupBox::TimerType: port = TimingData.TimerSerialPort; break;
        case TimerSetupBox::SBPort: port = value; break;
        case TimerSetupBox::SBBaud: port = TimingData.SBSerialPort; break;
        }
        if (port != 0 && port == TimingWindowSettings.LogSerialPort) {
            ThePrompts().warning(SerialPortTakenText(QStringLiteral("Timing Log output")));
            show(); // the list shows the setting in force again
            return;
        }
        if (scoreboard) {
            SBSerial->Close();
            if (box == TimerSetupBox::SBPort)
                TimingData.SBSerialPort = quint8(value);
            else
                TimingData.SBBaud = quint16(value);
            // The first timer is applied again with its stored values, so that it can take a port
            // the scoreboard has just let go.
            ApplyTimerSettings(TimingData.TimerSerialPort, TimingData.TimerIndex);
            return;
        }
        TimerSerial->Close();
        // Only the list that changed supplies a new value; the other half comes from the settings.
        // Choosing type 23 with port 3 stored applies port 3 and type 23.
        const int shownPort = box == TimerSetupBox::TimerPort ? value : TimingData.TimerSerialPort;
        const int shownType = box == TimerSetupBox::TimerType ? value : TimingData.TimerIndex;
        // Only a library that took the line keeps it until a restart; a missing one took nothing.
        if (TimingData.TimerIndex == TimerKind::SummitSrt1000 && shownType != TimerKind::None &&
            TheSrt1000Library().Present()) {
            // A mere change of port also ends here, because shownType is then still the SRT1000.
            // Only choosing no timer goes on to the ordinary apply.
            TimingData.TimerSerialPort = 0;
            TimingData.TimerIndex = 0;
            show();
            ThePrompts().warning(QStringLiteral("Because of the way the SRT1000 Timer interfaces\rwith the software "
                                                "you'll need to restart the\rsoftware to change to a different "
                                                "timer.\rThe timer settings have been disabled for now..."));
            return;
        }
        ApplyTimerSettings(shownPort, shownType);
    });
}

void TimerSetup::TimerPort2Change(int port)
{
    GuardedVoid(Module, 206, [&] {
        if (!view_ || !view_->Showing())
            return;
        // The checks come before the port is closed, so a refused choice leaves the second timer
        // running as it was. Port 0 means "none" and cannot clash.
        if (port != 0) {
            QString taken;
            if (port == TimingData.TimerSerialPort)
                taken = QStringLiteral("1st Timer");
            else if (port == TimingData.SBSerialPort)
                taken = QStringLiteral("Scoreboard");
            else if (port == TimingWindowSettings.LogSerialPort)
                taken = QStringLiteral("Timing Log output");
            if (!taken.isEmpty()) {
                ThePrompts().warning(SerialPortTakenText(taken));
                show();
                return;
            }
        }
        // "none" closes the 2nd timer's port at once.
        TimerSerial2->Close();
        ApplyTimer2Settings(port, TimingData.TimerIndexTwo);
    });
}

void TimerSetup::TimerType2Change(int type)
{
    GuardedVoid(Module, 207, [&] {
        if (!view_ || !view_->Showing())
            return;
        // The port stays the stored one, so there is no clash to check for.
        ApplyTimer2Settings(TimingData.TimerSerialPortTwo, type);
    });
}

void TimerSetup::FormShow()
{
    GuardedVoid(Module, 208, [this] {
        // The list of ports is watched only while the screen shows; FormHide stops it.
        PortManagerTimer->start();
        const int type = TimingData.TimerIndex;
        // Under software flow control a device halted by XOFF resumes when it gets XON, so these
        // types are released each time the screen opens with the port open.
        if (TimerSerial->IsOpen() && (type == TimerKind::TagCp520 || type == TimerKind::TagPtb605 ||
                                      type == TimerKind::PtbLibrary || type == TimerKind::TagNetTimes))
            TimerSerial->WriteChar(17); // XON
    });
}

void TimerSetup::FormHide()
{
    PortManagerTimer->stop();
}

// Compares the ports present now with those of the last look. With 1 and 3 before and 1 and 4 now,
// port 3 is closed and announced as removed, then port 4 is announced and a closed timer stored on
// it is applied again.
void TimerSetup::PortManagerTimerTimer()
{
    // Stopped for the whole pass, because a tick arriving while one of the messages below is open
    // would start a second pass inside this one.
    PortManagerTimer->stop();
    GuardedVoid(Module, 209, [this] {
        ThePortNumbers().Refresh();
        const QList<int> now = ThePortNumbers().AvailableNumbers();
        const QList<int> before = AvailablePorts;
        if (now == before)
            return;
        // Replaced before any message or apply, so that PortMissing already answers from the new
        // list; the loops work on the two local copies.
        AvailablePorts = now;
        show();
        Q_EMIT PortsChanged();
        for (int n : before) {
            if (now.contains(n))
                continue;
            // The ports that used it close; their settings stay, shown as missing.
            for (SerialPort *port : {TimerSerial, TimerSerial2, SBSerial})
                if (port->PortNumber() == n)
                    port->Close();
            ThePrompts().information(QStringLiteral("Serial port ") + QString::number(n) +
                                     QStringLiteral(" has been removed!"));
        }
        for (int n : now) {
            if (before.contains(n))
                continue;
            ThePrompts().information(QStringLiteral("Serial port ") + QString::number(n) +
                                     QStringLiteral(" has been added!"));
            // A timer whose port is back takes it again.
            if (n == TimingData.TimerSerialPort && !TimerSerial->IsOpen())
                ApplyTimerSettings(TimingData.TimerSerialPort, TimingData.TimerIndex);
            if (n == TimingData.TimerSerialPortTwo && !TimerSerial2->IsOpen())
                ApplyTimer2Settings(TimingData.TimerSerialPortTwo, TimingData.TimerIndexTwo);
        }
        show();
    });
    // Outside the guarded block, so a pass that ends early does not end the watching. The screen
    // may have been closed during a message, hence the question whether it still shows.
    if (view_ && view_->Showing())
        PortManagerTimer->start();
}

bool TimerSetup::ptbReadable() const
{
    // Messages are handed on as those of timer 1, so an open library is not enough: the first
    // timer must be of that type too.
    return PTBSelected && TimingData.TimerIndex == TimerKind::PtbLibrary;
}

// An installed sink receives the characters in place of the impulse queue, not in addition to it.
// TInString is the timer's line gathered so far and InChar the character that has just come.
void TimerSetup::TakeTimerCharacter(int TNumber, int TIndex, QString &TInString, QChar InChar)
{
    if (lineSink_)
        lineSink_->TakeTimerCharacter(TNumber, TIndex, TInString, InChar);
    else
        ProcessNewCharacter(TimingData, *Impulses, TNumber, TIndex, TInString, InChar);
}

void TimerSetup::ReadLibraryTimers()
{
    // Each step on its own, so that one failing never stops the others.
    GuardedVoid(Module, 210, [this] {
        if (!ptbReadable())
            return;
        PtbLibrary &library = ThePtbLibrary();
        // Counted once, so messages that arrive during the loop wait for the next call and the
        // loop has a fixed end.
        const qint32 count = library.PTB_GetMessageCount(PTBHandle);
        for (qint32 i = 0; i < count; ++i) {
            PtbMessageBuffer buffer{};
            // No message copied, none behind it: a count that runs ahead never holds the tick.
            if (!library.PTB_GetMessage(PTBHandle, buffer))
                break;
            const QString message = PtbMessageText(buffer);
            // The library delivers whole messages, while the common path works by character. The
            // text is therefore placed as the line gathered so far and a carriage return is sent
            // as its last character.
            TimerInString1 = message;
            TakeTimerCharacter(1, TimerKind::PtbLibrary, TimerInString1, QLatin1Char('\r'));
            // Uses the separate copy, because TimerInString1 was passed by reference and may have
            // been changed.
            RawDataText[1] += message + QStringLiteral("\r\n");
            if (view_ && view_->Showing())
                view_->AddRawDataLine(1, message);
        }
    });
    GuardedVoid(Module, 211, [this] {
        // While a judges' keypad window is open, the keypad log reads the records.
        if (TimingData.TimerIndex == TimerKind::SummitSrt1000 && !KeypadsOpen)
            PollSRT1000Records();
    });
}

void TimerSetup::LookAfterTimerPorts()
{
    GuardedVoid(Module, 213, [this] {
        if (!PortsApplied)
            return;
        lookAfterPort(Timer::First);
        lookAfterPort(Timer::Second);
    });
}

// One step of the watch over a port. While the device is away the retry is armed and, for the
// first timer, the user is told once. When the device returns, one open is tried; the next call
// finds the port open, clears the marks and arms the retry for a later loss.
void TimerSetup::lookAfterPort(Timer timer)
{
    const int t = int(timer);
    SerialPort &port = portOf(timer);
    const int n = storedPort(timer);
    // With no port chosen, a library owning the line or an open still under way, a closed port
    // says nothing about a loss.
    if (n == 0 || IsLibraryTimer(storedType(timer)) || port.OpenPending())
        return;
    if (port.IsOpen()) {
        // A later loss is told again.
        told_[t] = false;
        retryArmed_[t] = true;
        if (toldOnScreen_[t]) {
            toldOnScreen_[t] = false;
            LogTimerPort(n, QStringLiteral("back"), QStringLiteral("impulses are received again"));
        }
        return;
    }
    // A device that is back is taken again at once, once each time it comes back.
    if (!port.DevicePresent()) {
        retryArmed_[t] = true;
    } else if (retryArmed_[t]) {
        // Disarmed before the attempt, so a device that is present but refuses to open is not
        // tried again on every call. A pending result counts as under way and leaves without
        // telling the user.
        retryArmed_[t] = false;
        if (port.Open() != SerialPort::OpenResult::Failed)
            return;
    }
    // Told once; a question is asked outside the tick, which goes on polling while it shows.
    if (timer == Timer::First && !told_[t]) {
        // Set before telling, since the question can stay on the screen while further calls come
        // through here.
        told_[t] = true;
        tellLost(timer);
    }
}

// Worked out afresh at each call, so the notice vanishes as soon as the port is open. An empty
// text means nothing is lost, or that the loss does not matter because the LAN or USB link is
// chosen.
QString TimerSetup::LostTimerPortText() const
{
    return Guarded(Module, 217, QString(), [this] {
        const int n = storedPort(Timer::First);
        if (n == 0 || IsLibraryTimer(storedType(Timer::First)) || !SerialLinkChosen() || TimerSerial->IsOpen() ||
            TimerSerial->OpenPending() || !PortsApplied)
            return QString();
        return TimerPortName(n) + QStringLiteral(" lost: no impulses until it is back (taken back by itself)");
    });
}

void TimerSetup::tellLost(Timer timer)
{
    const int t = int(timer);
    // With a single-course timing screen showing, the loss is noted there and in the log instead
    // of by a question. Otherwise the question is posted to the event loop, so the caller returns
    // first.
    if (!Impulses || !Impulses->SingleCourseShowing()) {
        QTimer::singleShot(0, this, [this, timer] { askReopen(timer); });
        return;
    }
    const QString text = LostTimerPortText();
    if (text.isEmpty())
        return;
    // Remembers that "lost" was logged, so that lookAfterPort writes the matching "back" line once
    // the port is open, and only then.
    toldOnScreen_[t] = true;
    LogTimerPort(storedPort(timer), QStringLiteral("lost"), QStringLiteral("no impulses until it is back"));
}

void TimerSetup::askReopen(Timer timer)
{
    GuardedVoid(Module, 214, [&] {
        SerialPort &port = portOf(timer);
        const int n = storedPort(timer);
        // Asked again because this runs later than the loss was found: the port may be open by
        // now, or the setting changed.
        if (n == 0 || IsLibraryTimer(storedType(timer)) || port.IsOpen() || port.OpenPending())
            return;
        // A timing screen opened meanwhile: it is told there instead.
        if (Impulses && Impulses->SingleCourseShowing())
            return tellLost(timer);
        const QString question =
            TimerPortName(n) + QStringLiteral(" could not be opened.") + QStringLiteral("\r\r") + QStringLiteral("Try again?");
        // The port is looked at once more after the answer, because the watch goes on while the
        // question shows and may have opened it already.
        if (ThePrompts().ask(question, PromptKind::Confirmation, {PromptButton::Yes, PromptButton::No},
                             PromptButton::Yes) == PromptButton::Yes &&
            !port.IsOpen())
            port.Open();
        show();
    });
}

void TimerSetup::PollSRT1000Records()
{
    GuardedVoid(Module, 215, [this] {
        qint32 device = 0;
        qint32 input = 0;
        qint32 ms = 0;
        CheckKeyPads(TheSrt1000Library(), device, input, ms);
        // Device 0 means there was no record. Each call takes at most one, so several waiting
        // records need several calls.
        if (device == 0)
            return;
        // A raw input of 0 stands for no mapped input: no impulse is added, but the record is
        // still listed below. Milliseconds become microseconds, so 12345 ms is passed on as
        // 12345000.
        if (const int raw = Srt1000RawInput(device, input); raw != 0)
            Impulses->AddTimerInput(TimingData.TimerMapping[1][raw], TimingData.TimerMapping[2][raw], qint64(ms) * 1000,
                                    raw);
        const QString line = QStringLiteral("Device ") + QString::number(device) + QStringLiteral(" Input ") +
                             QString::number(input) + QStringLiteral(" at ") +
                             TrimBlanks(FormatTimeMsThousandths(ms, 12));
        // Kept even while the screen is closed; only the visible list depends on it showing.
        RawDataText[1] += line + QStringLiteral("\r\n");
        if (view_ && view_->Showing())
            view_->AddRawDataLine(1, line);
    });
}

void TimerSetup::StoreDelays(const QString &startText, const QString &finishText)
{
    // A delay stored as 0 lasts until the next Initialize, which puts the default in its place.
    TimingData.InputDelay[1][1] = DelayEntryMs(startText);
    TimingData.InputDelay[1][2] = DelayEntryMs(finishText);
}

void TimerSetup::ChangeS4BaudRate()
{
    GuardedVoid(Module, 216, [this] {
        const int type = TimingData.TimerIndex;
        if (type != TimerKind::AlgeS4At4800 && type != TimerKind::AlgeS4At2400)
            return;
        // The two S4 types differ by speed, so the chosen type alone tells the current rate and
        // the other rate is the target.
        const QString current = QString::number(PortSettingsOf(type).Baud);
        const QString other = current == QLatin1String("2400") ? QStringLiteral("4800") : QStringLiteral("2400");
        const QString question =
            QStringLiteral("Press OK to send a code to the S4 to change the Baud rate\rfrom ") + current +
            QStringLiteral(" to ") + other + QStringLiteral(".") + QStringLiteral("\r\r") +
            QStringLiteral("But before doing this make sure you can receive inputs at") + QStringLiteral("\r") +
            QStringLiteral("the current speed and have a bi-directional cable to the S4.") + QStringLiteral("\r") +
            QStringLiteral("If using a scoreboard adapter this will need to be removed") + QStringLiteral("\r") +
            QStringLiteral("for a direct connection.");
        if (!ThePrompts().confirmOkCancel(question))
            return;
        // Sent at the present speed, which the S4 must still be using: 138 when going from 4800 to
        // 2400, 137 for the other way, then a carriage return. The stored type is not changed; the
        // user does that afterwards, and the port is then set to the new speed.
        TimerSerial->WriteChar(current == QLatin1String("4800") ? 138 : 137);
        TimerSerial->WriteChar(13);
        ThePrompts().information(
            QStringLiteral("The S4 should now be at ") + other + QStringLiteral("\r\r") +
            QStringLiteral("This can be checked by clicking the \"line test\" toggle up and") + QStringLiteral("\r") +
            QStringLiteral("looking at the 3rd baud rate (bd3).") + QStringLiteral("\r") + QStringLiteral("If it is at ") +
            other + QStringLiteral(" then you are ready to change the timer type") + QStringLiteral("\r") +
            QStringLiteral("and check you can recieve inputs at the new speed"));
    });
}

bool TimerSetup::SerialLinkChosen() const
{
    // 1 is the LAN link and 2 the USB link; any other stored value counts as serial.
    return TimingData.SerialLAN != 1 && TimingData.SerialLAN != 2;
}

// Each link has its own list of types, so the same timer is found by a different index. On the
// serial link a port must also be chosen; USB has none to ask for.
bool TimerSetup::TIMY() const
{
    if (SerialLinkChosen())
        return TimingData.TimerSerialPort != 0 && TimingData.TimerIndex == TimerKind::AlgeTimy;
    return TimingData.SerialLAN == 2 && TimingData.USBTimerIndex == 1;
}

bool TimerSetup::REI2() const
{
    return SerialLinkChosen() && TimingData.TimerSerialPort != 0 && TimingData.TimerIndex == TimerKind::MicroGateRei2;
}

bool TimerSetup::CP540() const
{
    // Types 23 and 24 in the serial list, 1 and 2 in the LAN list; the USB link always gives
    // false.
    if (TimingData.SerialLAN == 0)
        return TimingData.TimerIndex == 23 || TimingData.TimerIndex == 24;
    return TimingData.SerialLAN == 1 && (TimingData.LANTimerIndex == 1 || TimingData.LANTimerIndex == 2);
}

bool TimerSetup::MappingButtonEnabled() const
{
    // Index 0 is "none" in each list. LAN type 2 and the serial net-time types have no mapping
    // button either.
    switch (TimingData.SerialLAN) {
    case 1: return TimingData.LANTimerIndex != 0 && TimingData.LANTimerIndex != 2;
    case 2: return TimingData.USBTimerIndex != 0;
    default: return TimingData.TimerIndex != TimerKind::None && !IsNetTimeTimer(TimingData.TimerIndex);
    }
}

bool TimerSetup::MappingButton2Enabled() const
{
    return TimingData.TimerIndexTwo != TimerKind::None;
}

TimerPanelState TimerSetup::Timer1Panel() const
{
    TimerPanelState state;
    const int type = TimingData.TimerIndex;
    const SerialSettings s = PortSettingsOf(type);
    state.Baud = QString::number(s.Baud);
    state.Parity = QString(s.Parity);
    state.Bits = QString::number(s.DataBits);
    state.StopBits = QString::number(s.StopBits);
    // A library timer's own port is closed on purpose, so its type alone enables the settings;
    // other types need the port open.
    state.SettingsEnabled = IsLibraryTimer(type) || TimerSerial->IsOpen();
    state.MappingEnabled = MappingButtonEnabled();
    state.OptionsCaption = QStringLiteral("605/520/705 &Options");
    // Without a working line the options button stays as it was, under the general caption set
    // above.
    if (state.SettingsEnabled) {
        switch (type) {
        case TimerKind::TagCp520:
        case TimerKind::TagPtb605:
        case TimerKind::PtbLibrary:
            state.OptionsEnabled = true;
            break;
        case TimerKind::AlgeS4At4800:
        case TimerKind::AlgeS4At2400:
            state.OptionsEnabled = true;
            state.OptionsCaption = QStringLiteral("Change S4 Baud Rate");
            break;
        case TimerKind::SummitSrt1000:
            state.OptionsEnabled = true;
            state.OptionsCaption = QStringLiteral("SRT 1000 &Options");
            break;
        default:
            break;
        }
    }
    // The Timy counts only on the serial link, since nothing is printed on a USB one, while its
    // guide below shows for both. PTBSelected is true whichever timer opened the library.
    state.PrinterControlsVisible = PTBSelected || CP540() || (TIMY() && SerialLinkChosen()) || REI2();
    state.TimyGuideVisible = TIMY();
    return state;
}

TimerPanelState TimerSetup::Timer2Panel() const
{
    TimerPanelState state;
    const int type = TimingData.TimerIndexTwo;
    const SerialSettings s = PortSettingsOf(type);
    state.Baud = QString::number(s.Baud);
    state.Parity = QString(s.Parity);
    state.Bits = QString::number(s.DataBits);
    state.StopBits = QString::number(s.StopBits);
    // Unlike on the first panel, the SRT1000 does not count here, because as a second timer that
    // entry means "not used".
    state.SettingsEnabled = type == TimerKind::PtbLibrary || TimerSerial2->IsOpen();
    state.MappingEnabled = MappingButton2Enabled();
    // The 2nd tab's options button acts on timer 1, as the 1st tab's does.
    const TimerPanelState first = Timer1Panel();
    state.OptionsEnabled = first.OptionsEnabled;
    state.OptionsCaption = first.OptionsCaption;
    return state;
}

} // namespace pistora
