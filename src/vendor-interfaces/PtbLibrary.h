#pragma once

// The TAG Heuer PTB605 / CP705 timer library (PTBDll.dll on Windows): the calls the program makes
// and what it relies on. The library owns the timer's serial port, queues the timer's messages and
// drives its display line and printer. Where the library does not exist (every Linux machine),
// AbsentPtbLibrary stands in: it opens nothing, and the set-up tells the user that the library is
// missing.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include <array>

namespace pistora {

// One message as the library copies it: at most 32 characters of 8-bit text and a 0 byte. The
// buffer holds the terminator too, so a full-length message never writes past its end.
inline constexpr int PtbMessageChars = 32;
using PtbMessageBuffer = std::array<char, PtbMessageChars + 1>;

// A display line or printer line: 24 characters and a 0 byte.
inline constexpr int PtbLineChars = 24;
using PtbLineBuffer = std::array<char, PtbLineChars + 1>;

// The timer's clock as the library takes it: two-digit year, month, day, hour, minute, then 255.
struct PtbClockRecord {
    quint8 Year = 0;
    quint8 Month = 0;
    quint8 Day = 0;
    quint8 Hour = 0;
    quint8 Minute = 0;
    quint8 End = 255;
    bool operator==(const PtbClockRecord &) const = default;
};

class PtbLibrary {
public:
    virtual ~PtbLibrary();

    // Whether the library is there at all.
    virtual bool Present() const = 0;
    // A handle for the timer on that serial port (1..9); 0 when it could not be opened.
    virtual qint32 PTB_Open(qint32 port) = 0;
    // -1 asks for every kind of message.
    virtual void PTB_EnableMessage(qint32 handle, qint32 kinds) = 0;
    // Messages waiting, 0 or more.
    virtual qint32 PTB_GetMessageCount(qint32 handle) = 0;
    // True when a message was copied into the buffer (0-ended).
    virtual bool PTB_GetMessage(qint32 handle, PtbMessageBuffer &buffer) = 0;
    virtual void PTB_WriteToLine(qint32 handle, const PtbLineBuffer &line) = 0;
    virtual void PTB_WriteToPrinter(qint32 handle, const PtbLineBuffer &line) = 0;
    virtual void PTB_SetDateTime(qint32 handle, const PtbClockRecord &clock) = 0;
    virtual void PTB_ClearMemory(qint32 handle) = 0;
    virtual void PTB_Close(qint32 handle) = 0;
};

// The stand-in where the library does not exist: nothing opens and nothing is ever read.
class AbsentPtbLibrary : public PtbLibrary {
public:
    bool Present() const override { return false; }
    qint32 PTB_Open(qint32) override { return 0; }
    void PTB_EnableMessage(qint32, qint32) override {}
    qint32 PTB_GetMessageCount(qint32) override { return 0; }
    bool PTB_GetMessage(qint32, PtbMessageBuffer &) override { return false; }
    void PTB_WriteToLine(qint32, const PtbLineBuffer &) override {}
    void PTB_WriteToPrinter(qint32, const PtbLineBuffer &) override {}
    void PTB_SetDateTime(qint32, const PtbClockRecord &) override {}
    void PTB_ClearMemory(qint32) override {}
    void PTB_Close(qint32) override {}
};

// The library in force; installing nullptr restores the stand-in. The caller keeps ownership.
PtbLibrary &ThePtbLibrary();
void InstallPtbLibrary(PtbLibrary *library);

// The text of a copied message: up to its 0 byte and at most 32 characters, in the code page.
QString PtbMessageText(const PtbMessageBuffer &buffer);
// A line for the display or the printer: the text in the code page, cut to 24 characters, 0-ended.
PtbLineBuffer PtbLine(const QString &text);
// What the display line shows of a scoreboard line: a line feed and the line padded or cut to 23.
QString PtbDisplayLine(const QString &text);
// What the set-up tells the user when the PTB605 library timer is chosen but its library is missing.
QString PtbLibraryMissingText();
// The clock record of a local date and time.
PtbClockRecord PtbClockOf(const QDateTime &when);

} // namespace pistora
