#pragma once

// The timing station: every timing device of the program and the one 100 ms tick that drives
// them. The main window makes one at start-up and hands it to the windows that show or use the
// devices (the set-up window, the timing log, the companion server's window, the timing screens);
// none of those windows owns a device, so a device keeps working while its window is closed.
//
// One impulse, from the port to the board:
//   SerialPort::Received (a timer port)
//     -> TimerLink::TakeText (raw data, diagnostics, one character at a time)
//     -> TimerSetup's TimerLineSink (the line parsers, TimerParsers.h)
//     -> ImpulseQueue::AddTimerInput (a numbered row of TimesGrid / DualGrid)
//     -> a timing screen's own tick reads the row with its cursor, stores the run and calls
//        its outputs (SingleCourseOutputs.h: log, printer, Scoreboard::ResultToScoreboard)
//     -> the station's tick: Scoreboard::Tick shows the queued result on the board's port.
//
// A new device (a LAN or USB timer, a keypad, an overlay, a board) becomes a member here, built
// after what it uses, and, when it must poll, a step of Tick in the order it needs.

#include "hardware/rules/CodiOverlay.h"
#include "hardware/rules/CompanionServer.h"
#include "hardware/rules/LanTimer.h"
#include "hardware/rules/CustomScoreboard.h"
#include "hardware/rules/Daktronics.h"
#include "hardware/rules/DigitalScoreboard.h"
#include "hardware/rules/Scoreboard.h"
#include "hardware/rules/ScoreboardTest.h"
#include "hardware/rules/TimerLink.h"
#include "hardware/rules/TimerPrinter.h"
#include "hardware/rules/TimerSetup.h"
#include "hardware/rules/TimingLog.h"
#include "hardware/rules/UsbTimer.h"

#include <QObject>

class QTimer;

namespace pistora {

class TimingStation : public QObject {
    Q_OBJECT

public:
    explicit TimingStation(QObject *parent = nullptr);
    ~TimingStation() override;

    // The set-up in force: the working copy of the stored set-up, the timer and scoreboard
    // ports, the vendor-library timers and the impulse queue (Setup.Impulses).
    TimerSetup Setup;
    // The primary timer's link and the receive handlers of both timers.
    TimerLink Link{Setup};
    // The scoreboard output on the set-up's scoreboard port, and its test pattern.
    Scoreboard Board{Setup};
    ScoreboardTest BoardTest{Board};
    // The custom text scoreboard beside it, on its own port and UDP.
    CustomScoreboard Custom{Setup.TimingData, Board};
    // The printer of the primary timer and the queue of reports waiting for it.
    TimerPrinter Printer{Setup};
    // The timing log's outputs: the echo port, page printing, the video feed's port.
    TimingLogOutput LogOutput;
    // The companion program's server.
    CompanionServer Companion;
    // The primary timer's LAN link (also the CP 540's printer line) and its USB Timy link, on the
    // USB control in force when the station is made.
    LanTimerLink Lan{Setup};
    TimyUsbLink Usb{Setup, Link, TheTimyUsbControl()};
    // The Daktronics controller (its port and UDP targets) and the video overlay.
    DakOutput Dak;
    CodiOverlay Codi;
    // The single-course screen as the digital scoreboard windows read it (installed by the screen).
    DigitalScoreboardFeed Displays;

    ImpulseQueue &Impulses() const { return *Setup.Impulses; }

    // The tick, 100 ms, from Start on.
    QTimer *TickTimer = nullptr;
    // One turn of the tick: the vendor-library timers are read, the scoreboard shows what is
    // due, and the timer ports are looked after. Each step on its own guard.
    void Tick();

    // Start-up: the machine's ports are listed, the stored set-up is taken and applied, and the
    // tick starts; a stored LAN or USB link takes up its work, a LAN timer is connected.
    void Start(const TimingDataType &stored);
    // The set-up as it stands (copied in already) is applied, and the tick starts.
    void Initialize();
    // The companion server listens at the port and queues the header notice every 2 s.
    void StartCompanion(quint16 port);

    // Whether the primary timer prints (the printing-timer reports and the screens' printer lines).
    bool PrintingTimerSelected() const;

Q_SIGNALS:
    // After each turn of the tick, whatever its steps did.
    void Ticked();
};

} // namespace pistora
