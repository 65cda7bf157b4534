#pragma once

// The timers read over the LAN: the TAG Heuer CP 540/545 (impulses, or net run times per bib) and
// the Microgate REI Pro / REI 2. The set-up's TCP client connects to the timer's address and port;
// each text line it receives becomes an impulse for the queue.
//
// Everything runs on the main thread: the socket never blocks. A connection is up to five
// attempts, each given ConnectTimeoutMs, one after the other on timers; one connection runs at a
// time. Lines are taken whole as they arrive and the shared LAN/USB tick hands them to the
// parser, so a tick never waits for the network. The same client carries the CP 540's printer
// lines (TimerPrinterLanLink).

#include "hardware/rules/TimerLink.h"
#include "hardware/rules/TimerParsers.h"
#include "hardware/rules/TimerPrinter.h"

#include <QObject>
#include <QString>
#include <QStringView>

class QTcpSocket;
class QTimer;

namespace pistora {

class TimerSetup;

// The link state, as the LAN panel shows it.
inline constexpr const char *LANNotConnected = "Not Connected";
inline constexpr const char *LANConnecting = "Connecting...";
inline constexpr const char *LANConnected = "Connected";

// One received line (without its line end) of the LAN timer type `lanTimerIndex`: 1 a CP 540
// impulse ("TN") line, 2 a CP 540 net-time ("RR") line, 3 an REI line read back from its end.
// Reading: an impulse; Cleared: a line that gives none; Malformed: a line of the timer's kind that
// does not read (too short for its fields, a field that is not a number, a time out of range).
TimerCharacterResult LANProcessLine(int lanTimerIndex, QStringView line);

// What "Change IP" makes of the answer: the address (trimmed) or the error box's text.
struct LANAddressCheck {
    bool Accepted = false;
    QString IP;
    QString Error;
};
LANAddressCheck CheckLANTimerIP(const QString &answer);

// The information box of "TAG Heuer CP 540".
QString LANInfoText();

class LanTimerLink : public QObject, public NetworkTimerLink, public TimerPrinterLanLink {
    Q_OBJECT

public:
    explicit LanTimerLink(TimerSetup &setup, QObject *parent = nullptr);
    ~LanTimerLink() override;

    // The TCP client.
    QTcpSocket *LANTimerClient = nullptr;
    // One attempt's time to connect; tests shorten it.
    int ConnectTimeoutMs = 10000;
    static constexpr int ConnectAttempts = 5;

    // "Connect": up to five attempts at the set-up's address and port. Nothing while an attempt
    // runs or the link is connected.
    void LANConnectButtonClick();
    // Another LAN timer type: the link is dropped, and the type's mapping, address and port taken.
    void LANTimerTypeChange(int index);
    // "Change IP": a valid answer becomes the address and drops the link; otherwise the error
    // box's text is returned (and nothing changes).
    QString ChangeIP(const QString &answer);
    // One received line: into the raw data and through the line rule into the queue.
    void LANProcessData(const QString &s);

    // NetworkTimerLink: the tick hands over the lines that came, without waiting.
    void Poll() override;
    QString State() const override { return state_; }
    // The attempts of the last connection (1..5).
    int AttemptsMade() const { return started_; }
    void Disconnect() override;

    // TimerPrinterLanLink.
    bool Connected() const override;
    void WriteLine(const QByteArray &bytes) override;

Q_SIGNALS:
    void StateChanged(const QString &state);

private:
    void setState(const char *state);
    void attempt();
    void attemptFailed();

    TimerSetup &setup_;
    QString state_ = QString::fromLatin1(LANNotConnected);
    QTimer *connectTimer_ = nullptr;
    int attempts_ = 0; // failed attempts
    int started_ = 0;
    bool connecting_ = false;
};

} // namespace pistora
