#pragma once

// The event feed for video production systems: one text line per race event (a racer in the
// start gate, a start, a finish, a DNF, the current top ten), written to the serial port that
// echoes the timing log.

#include <QByteArray>
#include <QString>

namespace pistora {

// What the feed needs of the timing log's serial port. The timing hardware layer installs its
// port; tests install a fake or a pseudo-terminal.
class LogSerialPort {
public:
    virtual ~LogSerialPort();
    virtual bool Active() const = 0;
    // Free bytes of the port's write buffer.
    virtual int WriteBufFree() const = 0;
    // Queues bytes, already in Windows-1252, for sending; never blocks.
    virtual void WriteText(const QByteArray &text) = 0;
};

// Installing nullptr removes the port; the caller keeps ownership.
void InstallLogSerialPort(LogSerialPort *port);
LogSerialPort *TheLogSerialPort();

// A line is written only while the port has more than this many bytes free.
inline constexpr int VideoFeedMinFreeBytes = 200;

// True on a USCSA event (the current header's USCSAEvent: the echo window offers "Use for USCSA
// data output for video" only then) with that switch on (the race's USCSAVideoOutput) and the port
// open.
bool VideoEventsEnabled();

// Builds the line for the competitor at a 1-based list position of the current half and writes
// it with CR LF. Words: "StartGate", "Start", "Finish" (run 1 or 2), "DNF", "Ranks" (run 1 or 2;
// any other run value ranks the combined result). Nothing is written for position 0 or another
// word. The line is written only when the port is open and has room; otherwise the
// event is lost, so a busy port never holds up timing.
void SendVideoEvent(int position, int run, const QString &eventWord);

} // namespace pistora
