#pragma once

// The Daktronics display controller: text in numbered frames (1 to 9), sent as one record on a
// serial port and as the same data in a datagram to each of up to two UDP targets. The record and
// datagram bytes are plain functions; DakOutput owns the port, the two targets, the page series
// and the once-a-second feed that keeps the display filled by the chosen display type.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class QTimer;
class QUdpSocket;

namespace pistora {

class SerialPort;

// ---------------------------------------------------------------------------------------------
// Records

inline constexpr int DakSerialTextWidth = 220;
inline constexpr int DakUdpTextWidth = 280;

// The text as it goes to a frame: "(" and ")" become blanks; unless `blankType`, the time of day
// ("hh:nn:ss", 24-hour) and two blanks stand before it.
QString DakLineText(const QString &s, bool blankType, qint64 timeOfDayMs);
// A frame outside 1..9 goes to frame 1.
int DakFrame(int frame);
// CR, "0", the frame as two digits, four blanks, the text padded or cut to 220, CR; code page.
QByteArray DakSerialRecord(int frame, const QString &s);
// CR, the change digit, the frame as two digits, four blanks, the text padded or cut to 280, CR;
// 7-bit ASCII.
QByteArray DakDatagram(int changeDigit, int frame, const QString &s);
// The monitor's ruler (lines 1 to 3): the hundreds and tens of every tenth column, then the units
// of columns 1..300, so the text after ">>" lines up with it.
QStringList DakMonitorRuler();

// ---------------------------------------------------------------------------------------------
// The page series: pages shown in turn on one frame.

class DakSeries {
public:
    // Rows of the grid: page texts, 1-based as shown.
    QStringList Pages;
    int SeriesFrameNum = 1;
    int CurrentSeriesPage = 0; // 0 before the first
    qint64 SeriesPageTime = 0; // ms of the day the page went up; 0 = put up at once
    int SecondsPerPage = 10;

    void Clear() { Pages.clear(), CurrentSeriesPage = 0, SeriesPageTime = 0; }
    void Add(const QString &page) { Pages << page; }
    // The page to send now: moves on when the page's time is over (and at once after a reset),
    // back to 1 after the last. True when it moved on.
    bool Advance(qint64 nowMs);
    QString CurrentText() const;
    QString FrameLabel() const;
};

// ---------------------------------------------------------------------------------------------
// The controller's link

enum class DakDisplay { Blank = 0, Time = 1, Test = 2, SinglePage = 3, Series = 4, Custom = 5 };
// The radio items in order: "Blank (1)", "Time (1)", "Test (2)   blank and stop", "Single Page",
// "Series", "Custom".
QStringList DakDisplayNames();

struct DakUdpTarget {
    QString Address;
    quint16 Port = 0;
    bool On = false;
    int ChangeFlag = 0; // 0..9, the digit of the next datagram
};

class DakOutput : public QObject {
    Q_OBJECT

public:
    explicit DakOutput(QObject *parent = nullptr);
    ~DakOutput() override;

    SerialPort *Port = nullptr; // 9600 E81, DTR and RTS off
    QTimer *Timer = nullptr;    // 1000 ms, from creation
    DakSeries Series;
    DakUdpTarget Target[2];
    int CustomFrame = 1;
    QString CustomText;
    bool FastOutput = true; // "Fast Output (same data, don't use serial)"

    DakDisplay Display() const { return display_; }
    // Set by the program (any type) or by the user (Single Page and Series refused): the timer
    // runs again either way.
    void SetDisplay(DakDisplay display);
    bool ChooseDisplay(DakDisplay display);

    // Closes the port and opens the chosen number (0 = none). A number another serial user holds
    // is refused (false) and the port stays closed.
    bool ChoosePort(int number, QStringList *conflicts = nullptr);
    int PortNumber() const;
    // A target's address and port as typed: ticking checks them ("IP and Port number must be
    // entered first!" when they do not do), unticking only stops sending to it. Index 0 or 1.
    bool SetTarget(int index, const QString &address, const QString &port, bool on);

    void SendToDak(int frame, const QString &s);
    void ClearSeries();
    void AddToSeries(const QString &s);
    void StartSeries(int frameNum);
    void ShowSeriesPage();
    // A click on a series row (1-based page): that page goes up at once.
    void ShowPage(int page);
    void SetCustom(int frame, const QString &text);

    // Lines 4 to 6 of the monitor.
    QString MonitorLine4, MonitorLine5, MonitorLine6;

    // One turn of the timer.
    void TimerTick();

Q_SIGNALS:
    void MonitorChanged();
    void SeriesChanged();
    void DisplayChanged();

private:
    DakDisplay display_ = DakDisplay::Time;
    QUdpSocket *udp_[2] = {nullptr, nullptr};
};

} // namespace pistora
