#pragma once

// The timing log's outputs and texts. The lines themselves are the race core's (TimingLogData.h:
// AddToLog, ClearLog, TimingLogLines): every timing screen appends there. Here is what follows a
// new line: the log window's view, printing each page as it fills (the option "Automatically
// Print Log as each page is full") and the echo of each line to a serial port, which the video
// event feed shares. The texts of the log window (pages, the printed page, the bib search, the
// time of day under the mouse, the text file) are plain functions beside it.

#include "core/model/TimingLogData.h"
#include "core/order/VideoFeed.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

namespace pistora {

class SerialPort;
class TimerSetup;
struct TimingDataType;

// The functions other than `asker` that use a port number: every serial port of the program set
// to it, and the ports stored for the timers, the boards, the Daktronics controller, the overlay
// and the log echo (the asker's own stored port left out). A port anyone holds is refused.
QStringList SerialPortHolders(int port, const SerialPort *asker, const TimingDataType &timing);
// An output's choice of port: the port is closed, and a number above 0 that nobody else holds
// (SerialPortHolders, with the stored set-up) is opened, quietly when it fails. False, the port
// left on none and the holders in `conflicts`, when another function holds it.
bool ChooseOutputPort(SerialPort &port, int number, QStringList *conflicts);

// ---------------------------------------------------------------------------------------------
// Texts

// The lines the log holds of a page (1-based): at most 55, fewer on the last page.
QStringList TimingLogPage(int page);
// "Page 2 of 3".
QString TimingLogPageLabel(int currentPage, int pages);

// What the printed page's header and footer name.
struct TimingLogPrintInfo {
    QString Version;    // the version text of the About window ("Version 8.04")
    QString RaceFile;   // the current race file's path (its file name is printed)
    QString Date;       // the short date and the long time of the printing, as the system writes them
    QString Time;
    QString WebAddress; // the maker's web address after the footer; none when empty
};
// One printed page: the two header lines, an empty line, the page's 55 rows (empty where the log
// has no line), two empty lines and the footer. The second header line ends " - Page " + page,
// and " of " + pageTotal when pageTotal is above 0 (a page printed as it fills has no total).
QStringList TimingLogPrintedPage(int page, int pageTotal, const TimingLogPrintInfo &info);

// The page to print once a line has made the log `count` lines long: the page just completed,
// when printing is allowed for the line and the option is on; 0 for none.
int TimingLogPageToAutoPrint(int count, bool OKToPrint, bool autoPrintOption);

// Whether a line names the bib: "bib " or "Bib " + bib + " " (so "bib 12" never finds "bib 123").
bool TimingLogLineHasBib(const QString &line, const QString &bib);
// The answer of "Find" for a bib: the matching lines, trimmed, in log order, or that none was found.
QString FindBibInLog(const QString &bib);

// A part of a text.
struct TextSpan {
    int Start = 0;
    int Length = 0; // 0: nothing
    bool operator==(const TextSpan &) const = default;
};
// The time of day at the caret of the page view: the word around the caret (words end at blanks
// and at line ends) when it holds exactly two ':' and one '.'; nothing otherwise.
TextSpan TimeOfDayWordAt(const QString &text, int caret);
inline const QString TODLabelText = QStringLiteral("Left Click any line with a Time-Of-Day to copy Time to Clipboard");
// The label while a copied time shows.
QString TODCopiedText(const QString &time);

// The text file of "Open in Notepad": its path in the documents folder, and its bytes in the code
// page with CR LF line ends (the main window's caption, the date and time it was made, every line).
QString TimingLogFilePath(const QString &documentsFolder);
QByteArray TimingLogFileBytes(const QString &mainCaption, const QString &created);

// ---------------------------------------------------------------------------------------------
// The log's outputs

// A line is echoed only while the port has more than this many bytes free.
inline constexpr int TimingLogEchoMinFree = 200;

// What the outputs ask of the log window.
class TimingLogView {
public:
    virtual ~TimingLogView();
    // A line was appended (the last line of the log); the view shows it when it shows the last page.
    virtual void ShowNewLine(const QString &line) { (void)line; }
    // The log was emptied.
    virtual void ShowCleared() {}
    // A page has filled and is printed now, without a dialog.
    virtual void PrintLogPage(int page) { (void)page; }
};

// The listener of the race core's log: it lives for the whole run (in the timing station) and owns
// the echo port. A line replayed from a race file is shown only: it went to the printer and the
// port when it was first logged. It is also the port of the video event feed.
class TimingLogOutput : public QObject, public TimingLogListener, public LogSerialPort {
    Q_OBJECT

public:
    explicit TimingLogOutput(QObject *parent = nullptr);
    ~TimingLogOutput() override;

    void SetView(TimingLogView *view) { view_ = view; }
    // The set-up whose ports the echo port must not take (the station's); none: the stored one.
    void SetTimerSetup(const TimerSetup *setup) { setup_ = setup; }

    // The echo port: 9600 baud, 8 data bits, no parity, 1 stop bit, 4096 bytes to send.
    SerialPort *EchoPort = nullptr;

    // The core's log.
    void LineAdded(const QString &line, bool OKToPrint) override;
    void LogCleared() override;

    // Sends the line and CR LF in the code page when the port is open and has room.
    void Echo(const QString &line);

    // Opens the echo port of the setting, as at start-up. False when it did not open (yet).
    bool OpenLogSerialPort(int port);
    // The user's choice in the echo window: a port that serves another function is refused with a
    // warning and "none" is in force; a port that does not open is reported and keeps the setting.
    void ChooseLogSerialPort(int port);
    // The functions that already use a port number: every serial port of the program set to it,
    // and the stored ports of the outputs whose port is not open here.
    QStringList PortConflicts(int port) const;
    // The machine's ports changed: an echo port whose device is back is opened again.
    void PortsChanged();

    // The video event feed's port.
    bool Active() const override;
    int WriteBufFree() const override;
    void WriteText(const QByteArray &text) override;

private:
    void reportNotFound(int port);

    TimingLogView *view_ = nullptr;
    const TimerSetup *setup_ = nullptr;
    int choices_ = 0; // counts the choices, so that a late open failure belongs to the latest
};


} // namespace pistora
