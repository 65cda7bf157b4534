#pragma once

// How the primary timer is linked (serial, LAN or USB) and what the two serial timers send: every
// received byte is shown in the raw data, captured for the diagnostics when that is on, and handed
// to the timer's line parser.
//
// The receive handler takes the bytes of one read in turn and returns; it never lets other events
// run between two characters, so nothing can re-enter it in the middle of a line and a timing
// screen's poll always sees whole impulses.

#include "core/base/Array1.h"
#include "core/records/TimingSetup.h"
#include "hardware/rules/TimerTypes.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

class QTimer;

namespace pistora {

class TimerSetup;

// The primary timer's link, as SerialLAN stores it.
enum class TimerLinkKind { Serial = 0, LAN = 1, USB = 2 };

// The link stored in a set-up: LAN for 1, USB for 2, serial for anything else.
TimerLinkKind StoredTimerLink(const TimingDataType &timing);

// One timer type of the LAN or USB link: its list entry, inputs and their names, and the mapping
// it starts with; a LAN type also has the address and TCP port it is usually found at.
struct LinkTimerType {
    QString Name;
    qint32 NumInputs = 0;
    TimerMappingType Mapping;
    InputDescriptionType InputNames;
    QString IP;
    qint32 Port = 0;
};

inline constexpr int LANTimerTypeCount = 4;
inline constexpr int USBTimerTypeCount = 2;

// The types of a list index; an index outside the table gives its "none" row.
const LinkTimerType &LANTimer(int index);
const LinkTimerType &USBTimer(int index);

// Whether a primary timer is configured: the serial link with a port and a type, or the LAN or
// USB link with a type.
bool TimerSet(const TimingDataType &timing);

// How a received byte shows in the raw data: itself when it is a blank, ".", ":", a digit or a
// letter; a CR as a line break ("\r\n"); 255 as nothing; anything else as its code in brackets.
QString RawCharacterText(quint8 c);
// How a received byte is written in the diagnostics: itself in the same cases, else its code.
QString DiagnosticsCharacterText(quint8 c);

// A LAN or USB link of the primary timer: the LAN timer client or the USB timer's watcher. Each
// joins the TimerLink with InstallLANLink / InstallUSBLink (the timing station installs both).
class NetworkTimerLink {
public:
    virtual ~NetworkTimerLink();
    // The shared LAN/USB timer's tick while this link is chosen.
    virtual void Poll() = 0;
    // The LAN client's state ("Connected" and the others).
    virtual QString State() const { return QString(); }
    virtual void Disconnect() {}
};

class TimerLink : public QObject {
    Q_OBJECT

public:
    // Takes the receive events of both timer ports of the set-up.
    explicit TimerLink(TimerSetup &setup, QObject *parent = nullptr);

    TimerSetup &Setup() const { return setup_; }

    // The bytes of one read from timer 1 or the 2nd timer.
    void TimerSerialRxChar(const QByteArray &bytes);
    void TimerSerial2RxChar(const QByteArray &bytes);
    // One character of timer 1 or 2 into the raw data and the parser (the simulator's way in too).
    // The diagnostics capture, when on, takes timer 1's received characters.
    void TakeCharacter(int timer, quint8 c, bool diagnostics);
    void TakeText(int timer, const QByteArray &bytes, bool diagnostics);

    // A link radio button was clicked. Choosing another link than the one in force gives the
    // mapping of the new link's timer type; clicking the link in force again changes nothing of
    // a mapping the user made.
    void TimerSerialRadioClick(TimerLinkKind link);

    // Whether the LAN or USB link can be chosen here: each needs its link to be installed.
    bool LANAvailable() const { return lanLink_ != nullptr; }
    bool USBAvailable() const { return usbLink_ != nullptr; }
    // The LAN and USB links join here (nullptr removes one); the caller keeps them.
    void InstallLANLink(NetworkTimerLink *link) { lanLink_ = link; }
    void InstallUSBLink(NetworkTimerLink *link) { usbLink_ = link; }

    // The timer shared by the LAN and USB links: 250 ms while the LAN link reads, 1 s while the
    // USB link watches its device; stopped while the serial link is chosen.
    QTimer *LANUSBTimer = nullptr;
    // One tick of the shared timer: the chosen link polls.
    void LANUSBTimerTimer();
    // Start-up: the stored link's work begins as if its radio had been chosen (the shared timer
    // at its interval), without touching the stored mapping.
    void StartStoredLink();

private:
    TimerSetup &setup_;
    NetworkTimerLink *lanLink_ = nullptr;
    NetworkTimerLink *usbLink_ = nullptr;
};

} // namespace pistora
