#pragma once

// The custom text scoreboard: any device that reads characters, on a serial port of its own and/or
// as UDP datagrams to one address and port. Every text it sends is built from a template of the
// set-up (ReportDefinition.h), then its character escapes are expanded ("#13." decimal, "$0D."
// hexadecimal). It shows either the competitor on course and each finisher (the scoreboard output
// hands it board 1's competitor and time) or pages of the current standings, one page every few
// seconds.
//
// The standings are read through a private list of positions, sorted when a page cycle starts:
// the half's own competitor list, which the timing screens hold positions of, is never reordered.

#include "hardware/rules/ReportDefinition.h"
#include "hardware/rules/Scoreboard.h"

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

class QUdpSocket;

namespace pistora {

struct SexType;
struct TimingDataType;
class SerialPort;

// The escapes of a text: "#" or "$", 1 to 3 digits and "." become the one character of that
// decimal or hexadecimal code; anything else stays. An escape whose digits cannot be read makes the
// whole text empty (`ok` false).
QString ExpandCharCodes(const QString &text, bool *ok = nullptr);

// The messages of the port and UDP handling.
QString CustomSBPortNotFoundText(int port);
inline const char *const CustomSBUDPEntryMissingText = "IP and Port number must be entered first!";
inline const char *const CustomSBUDPPortRangeText = "The UDP Port number must be from 1 to 65535";

class CustomScoreboard : public QObject, public CustomScoreboardLink {
    Q_OBJECT

public:
    // The templates and port settings are the set-up's (`data`); the board hands over the
    // competitor and time. Both must outlive it.
    CustomScoreboard(TimingDataType &data, Scoreboard &board, QObject *parent = nullptr);
    ~CustomScoreboard() override;

    // CustomScoreboardLink.
    bool Active() const override;
    bool DisplayCompetitor() const override { return !leaderBoard_; }
    QString TimeText(int competitor, qint32 timeMs) const override;
    void SendText(const QString &text) override;
    void SendClear() override;

    // A template filled for a list position of the current half, escapes expanded (empty after an
    // error).
    QString ProduceText(const QString &templateText, int position, qint32 timeMs) const;
    // The time template for the board's competitor and time, sent.
    void SendCustomSBTime();
    // "Send Test Data" beside the time template: 1:23:45.678 for the first competitor.
    void SendTestTime();

    // "Display Competitor" (0) or "Display Leader Board Data" (1); the latter starts the pages.
    void SetCustomSBRadio(int item);
    int CustomSBRadio() const { return leaderBoard_ ? 1 : 0; }
    // One second of the page timer.
    void CustomSBTimerTimer();
    // The text of the page that starts at the half's position `start` (1-based, in standings order),
    // and where the next page starts.
    QString LeaderPageText(int &start);
    int LeaderPageStart = 1;
    int LeaderTick = 0;
    QTimer CustomSBTimer;

    // The serial port: applied from the settings (and at program start), opened when a number is
    // set. A port that cannot be opened keeps its number (the list shows it missing) and says so.
    SerialPort *CustomSBSerial = nullptr;
    // At start-up a port that is not there was told already.
    void ApplyCustomSBPort(bool atStartUp = false);
    bool OpenCustomSBPort(bool atStartUp = false);
    // Another function's port is refused: the warning, and the setting goes back to none. Empty
    // when the port may be used.
    QString PortConflict(int port) const;
    // The user chose a port in the list (0 = none): the warning of a conflict, else applied.
    void CustomSBPortComboChange(int port);

    // "Send via UDP" checked or unchecked: whether it stays checked (an error was shown when not).
    bool UDPCheckBox1Click(bool checked);
    bool UDPActive() const { return udpActive_; }

    // A template was edited: a definition that stopped on an error is evaluated again.
    void TemplateEdited();
    ReportDefinition &Evaluator() { return evaluator_; }

Q_SIGNALS:
    // The port opened, closed or was found missing (the tab shows it).
    void PortStateChanged();
    // The choice between competitor and leader board changed (also from the timing screen).
    void ChoiceChanged();

private:
    void send(const QString &text, bool page);
    void reportError(const QString &text);
    void sortStandings(int code);
    int standingCode() const;
    bool usable(int slot, int code) const;

    TimingDataType &data_;
    Scoreboard &board_;
    mutable ReportDefinition evaluator_;
    bool leaderBoard_ = false;
    QUdpSocket *udp_ = nullptr;
    bool udpActive_ = false;
    QHostAddress udpHost_;
    quint16 udpPort_ = 0;
    bool errorPosted_ = false;
    QList<int> order_; // positions of the current half in standings order, 1-based slots
};

} // namespace pistora
