#pragma once

// The printers built into timers. SendToPrinter turns a text line into the printer command of the
// primary timer: the TAG Heuer PTB605 through its vendor library, the ALGE Timy and the Microgate
// REI2 on the timer's serial port, the TAG Heuer CP 540 family on the serial port or over the LAN.
// A timer without a printer gets nothing. Printing never waits: a serial line that does not fit
// in the port's send buffer is dropped, a LAN line goes out only on a connected link. A report
// printed from the preview (PrintTimerReport) is different: the user asked for every line, so its
// serial lines wait in a queue and follow as the port has room, instead of being dropped.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

class QTimer;

namespace pistora {

class TimerSetup;

// ---------------------------------------------------------------------------------------------
// Printer lines (the bytes each timer takes)

// The checksum of a CP 540 line: the sum of the character codes (the code page's bytes) of `p`,
// modulo 65536, as four upper-case hexadecimal digits.
QString CP540Checksum(const QString &p);
// "#PL " + s + TAB + the checksum of "PL " + s + CR LF.
QByteArray CP540SerialPrinterLine(const QString &s);
// "#PL " + s + TAB: the LAN form carries no checksum; the link adds its line end.
QByteArray CP540LanPrinterLine(const QString &s);
// "DTP" + the first 99 characters of s + CR.
QByteArray TimyPrinterLine(const QString &s);
// EM (25) + s + CR LF.
QByteArray Rei2PrinterLine(const QString &s);

// ---------------------------------------------------------------------------------------------
// Where a line goes

// The LAN timer's link, as far as the CP 540's printer uses it. The LAN timer client installs
// itself in the station's printer (TimerPrinter::InstallLanLink); until one is installed nothing
// is printed over the LAN.
class TimerPrinterLanLink {
public:
    virtual ~TimerPrinterLanLink();
    virtual bool Connected() const = 0;
    // Writes the bytes followed by the link's line end (CR LF). A failure because the connection
    // closed is the link's to note; the printer carries on.
    virtual void WriteLine(const QByteArray &bytes) = 0;
};

enum class PrinterRoute { None, Ptb, Serial, Lan };

struct PrinterLine {
    PrinterRoute Route = PrinterRoute::None;
    QByteArray Bytes; // Serial and Lan: what is written; Ptb: the 24 characters as the library takes them
    bool operator==(const PrinterLine &) const = default;
};

// What the primary timer of the set-up takes for a line, by its kind: the PTB605 library (the
// line padded or cut to 24), a serial Timy, a serial REI2, a CP 540 on the serial link or on the
// LAN; nothing for a USB Timy and for a timer without a printer.
PrinterLine PrinterLineFor(const TimerSetup &setup, const QString &s);
// The CP 540's form of a line on the set-up's link.
PrinterLine CP540PrinterLineFor(const TimerSetup &setup, const QString &s);

// ---------------------------------------------------------------------------------------------
// Printing

// The serial lines of reports that wait for room in the timer's send buffer. The queue is looked
// at every 50 ms while it holds lines; a line goes out when it fits. When the timer's port closes
// the lines left are dropped (and recorded in the error trace). While lines wait, the timing
// screens' lines join the queue behind them, so nothing overtakes the report.
class TimerPrinterQueue : public QObject {
    Q_OBJECT

public:
    explicit TimerPrinterQueue(TimerSetup &setup, QObject *parent = nullptr);

    void Add(const QByteArray &line);
    int Waiting() const { return int(lines_.size()); }
    bool Busy() const { return !lines_.isEmpty(); }
    // Sends what fits now.
    void Drain();
    void Clear();

private:
    TimerSetup &setup_;
    QList<QByteArray> lines_;
    QTimer *timer_ = nullptr;
};

// The printer of the set-up's primary timer (the timing station holds the one in force).
class TimerPrinter : public QObject {
    Q_OBJECT

public:
    explicit TimerPrinter(TimerSetup &setup, QObject *parent = nullptr);

    // The primary timer is a TAG Heuer CP 540/545/440.
    bool CP540() const;
    // Prints one line on the primary timer's printer, when "Enable Timer Printing" is ticked.
    void SendToPrinter(const QString &s);
    // The CP 540 form of a line, on the set-up's link.
    void SendTo540Printer(const QString &s);
    // The line on the PTB605 library's printer, whatever "Enable Timer Printing" says (the
    // preview's reports print there regardless).
    void SendToPTBPrinter(const QString &s);
    // A timer-printer report from the preview, `copies` times (nothing when copies is below 1): on
    // a PTB605 through the library whatever the switch says, otherwise as SendToPrinter would,
    // except that serial lines wait for room rather than being dropped.
    void PrintTimerReport(const QStringList &lines, int copies);

    TimerPrinterQueue Queue;

    // The LAN link joins here (nullptr removes it); the caller keeps it.
    void InstallLanLink(TimerPrinterLanLink *link) { lanLink_ = link; }
    TimerPrinterLanLink *LanLink() const { return lanLink_; }

private:
    void deliver(const PrinterLine &line, bool queueSerial);
    bool writeSerialNow(const QByteArray &line);
    void writePtb(const QByteArray &bytes);

    TimerSetup &setup_;
    TimerPrinterLanLink *lanLink_ = nullptr;
};


} // namespace pistora
