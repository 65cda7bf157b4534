#pragma once

// The timer set-up: the timing hardware's working copy of the set-up (TimingData), the serial
// ports of both timers and of the scoreboard, the vendor-library timer, the impulse queue and the
// steps of the timing station's tick that read the library timers and watch the ports. The
// set-up window shows it and forwards the user's choices; everything it decides is here.
//
// The copy lives for the whole run, in the timing station. The station takes the stored set-up
// into TimingData at start-up, before Initialize, and the main window copies it back into the
// defaults each time the set-up window closes. TimingData changes only by what the user chooses: a port that is missing or cannot be
// opened is shown as missing and keeps its setting, so unplugging an adapter never costs the
// timer configuration. A lost timer port is taken back by itself when its device returns; it is
// told once: by a question, or, while a timing screen times, on the screen and in the timing log
// (a question would stop the crew's keys in the gate), with its return told there too.

#include "core/base/Array1.h"
#include "core/records/TimingSetup.h"
#include "hardware/rules/ImpulseQueue.h"

#include <QList>
#include <QObject>
#include <QString>

class QTimer;

namespace pistora {

class SerialPort;

// What the set-up asks of its window.
class TimerSetupView {
public:
    virtual ~TimerSetupView();
    // Whether the window is on screen: the port handlers act, and raw data is shown, only then.
    virtual bool Showing() const { return false; }
    // Something the window shows changed (ports, types, the state of the panels).
    virtual void ShowSetup() {}
    // A line of raw data from timer 1 or 2.
    virtual void AddRawDataLine(int timer, const QString &line)
    {
        (void)timer;
        (void)line;
    }
    // Received characters of timer 1 or 2 as the raw data shows them, added to its end.
    virtual void AppendRawData(int timer, const QString &text)
    {
        (void)timer;
        (void)text;
    }
    // The SRT1000's initialisation window, shown modally when that type is applied.
    virtual void ShowSrt1000Initialisation() {}
};

// Where the characters of both timers go (also the vendor timer's messages, ended by a CR): a
// line parser that fills the timer's line buffer and queues the impulse of a whole line.
class TimerLineSink {
public:
    virtual ~TimerLineSink();
    virtual void TakeTimerCharacter(int TNumber, int TIndex, QString &TInString, QChar InChar) = 0;
};

// The control of the timer tab whose value changed.
enum class TimerSetupBox { TimerPort, TimerType, SBPort, SBBaud };

// What one timer's panel shows.
struct TimerPanelState {
    QString Baud, Parity, Bits, StopBits; // the type's port settings
    bool SettingsEnabled = false;          // the type list and the settings labels
    bool MappingEnabled = false;
    bool OptionsEnabled = false;
    QString OptionsCaption;
    bool PrinterControlsVisible = false; // "Timer Printer:", "Enable Timer Printing", the test
    bool TimyGuideVisible = false;
};

class TimerSetup : public QObject {
    Q_OBJECT

public:
    explicit TimerSetup(QObject *parent = nullptr);
    ~TimerSetup() override;

    void SetView(TimerSetupView *view) { view_ = view; }
    TimerSetupView *View() const { return view_; }

    TimingDataType TimingData;

    // The vendor-library timer (type 15) is open, with its handle; which timer opened it, and on
    // which port.
    bool PTBSelected = false;
    qint32 PTBHandle = 0;
    int PTBTimer = 0;
    int PTBPort = 0;
    // Set once the 2nd timer's settings were first applied (the end of Initialize); from then on
    // the tick looks after the timer port.
    bool PortsApplied = false;
    // A judges' keypad window is open: the keypad log reads the SRT1000 records then, not the tick.
    bool KeypadsOpen = false;

    // Everything received from timer 1 and the 2nd timer, CR LF after each line.
    Array1<QString, 2> RawDataText;
    // When an XON last went to a TAG Heuer timer (ms of the day; the set-up's creation at first).
    qint64 LastPTBCPSendXON = 0;
    // The line buffers of the two timers' parsers.
    QString TimerInString1;
    QString TimerInString2;

    SerialPort *TimerSerial = nullptr;  // timer 1
    SerialPort *TimerSerial2 = nullptr; // the 2nd timer
    SerialPort *SBSerial = nullptr;     // the scoreboard's own port
    ImpulseQueue *Impulses = nullptr;

    // The 1 s port monitor (which runs only while the window shows).
    QTimer *PortManagerTimer = nullptr;

    // One character of a timer to its line sink: the line parsers of TimerParsers.h into the
    // impulse queue, unless another sink was set (nullptr sets the parsers again).
    void TakeTimerCharacter(int TNumber, int TIndex, QString &TInString, QChar InChar);
    void SetLineSink(TimerLineSink *sink) { lineSink_ = sink; }

    // The port numbers present, as the port lists offer them ("none" comes first).
    QList<int> AvailablePorts;
    // Whether a stored port number is not among them.
    bool PortMissing(int number) const;
    // Looks at the machine's ports and fills AvailablePorts.
    void SetAvailableSerialPorts();

    // Start-up, after the stored set-up has been copied in (the timing station then starts its
    // tick).
    void Initialize();
    // Apply timer 1 (with what the port and type lists show) and the 2nd timer.
    void ApplyTimerSettings(int shownPort, int shownType);
    void ApplyTimer2Settings(int shownPort, int shownType);

    // The user changed a list of the timer tab (or the scoreboard's port or baud rate).
    void TimerPortChange(TimerSetupBox box, int value);
    // The user changed the 2nd timer's port or type.
    void TimerPort2Change(int port);
    void TimerType2Change(int type);

    // The window appears and goes; the port monitor runs while it shows.
    void FormShow();
    void FormHide();
    // One look at the machine's ports: removed and added ports are told and followed.
    void PortManagerTimerTimer();
    // The steps of the station's tick that are the set-up's: the vendor-library timers are read
    // (before the scoreboard's step), the timer ports are looked after (after it).
    void ReadLibraryTimers();
    void LookAfterTimerPorts();
    // One SRT1000 record into the queue and the raw data.
    void PollSRT1000Records();
    // While timer 1's serial port is lost (set, not a library timer, closed and not being opened): what
    // a timing screen shows of it; empty otherwise.
    QString LostTimerPortText() const;

    // The delay edits left: both are stored (ms).
    void StoreDelays(const QString &startText, const QString &finishText);

    // The options button for the ALGE S4: sends the code that switches its baud rate.
    void ChangeS4BaudRate();

    // The primary timer is an ALGE Timy, a Microgate REI2, a TAG Heuer CP 540 family timer.
    bool TIMY() const;
    bool REI2() const;
    bool CP540() const;
    // The timer 1 link chosen: serial (SerialLAN neither 1 nor 2), LAN or USB.
    bool SerialLinkChosen() const;
    bool MappingButtonEnabled() const;
    bool MappingButton2Enabled() const;
    TimerPanelState Timer1Panel() const;
    TimerPanelState Timer2Panel() const;

Q_SIGNALS:
    // The ports present changed (the other windows' port lists follow).
    void PortsChanged();
    // Timer 1 was applied: the scoreboard takes its own port (or leaves it to a timer sharing it).
    void Timer1Applied();

private:
    enum class Timer { First = 1, Second = 2 };
    SerialPort &portOf(Timer timer) const;
    qint32 storedPort(Timer timer) const;
    qint32 storedType(Timer timer) const;
    void closePtbUnlessKept(Timer timer, int type, int port);
    void openTimerPort(Timer timer);
    void placeTimerPort(Timer timer, SerialPort &port, int type, int shownPort);
    void reportNotFound(Timer timer, int port);
    void lookAfterPort(Timer timer);
    void askReopen(Timer timer);
    // A lost port told: on the timing screen and in the log while a screen times, else asked.
    void tellLost(Timer timer);
    bool ptbReadable() const;
    void show();

    TimerSetupView *view_ = nullptr;
    // Ports whose loss was already told; each is asked about once until applied again.
    Array1<bool, 2> told_;
    // Ports whose loss went to a timing screen and the log, whose return goes there too.
    Array1<bool, 2> toldOnScreen_;
    // A closed port whose device is present is tried once each time the device comes back.
    Array1<bool, 2> retryArmed_;
    bool initializing_ = false;
    TimerLineSink *lineSink_ = nullptr;
    // Counts applies, so that the report of a delayed open belongs to the latest one.
    Array1<int, 2> applyCount_;
};


} // namespace pistora
