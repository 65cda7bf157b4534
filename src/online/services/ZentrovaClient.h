#pragma once

// The Zentrova live-results client: registers a half with the service, drains the upload ring
// that the timing screens, reports and messages fill (QueueRTTask), one acknowledged item per
// request, keeps the link alive and tells how the link is. Everything runs on the main thread;
// requests go out on worker threads and their answers come back here, so a tick never blocks
// the window.

#include "core/model/ChangeStamps.h"

#include <QObject>
#include <QString>
#include <QtGlobal>

#include <functional>

namespace pistora {

struct HeaderDataType;
struct RTDataType;
struct HttpResultType;

// The value filter for free text sent to the service: a blank becomes "+", "'" "`", "&" "and",
// "#" goes; then every character outside ! # $ % ( ) * + , - . / 0-9 = @ A-Z [ \ ] ^ ` a-z ~
// becomes "{" + its decimal code + "}".
QString RTFix(const QString &text);

// The sort value the service orders results by: "DNS" or empty 2147483607, "DNF" 2147483617,
// any text holding "Q" 2147483627, anything else the run time in ms.
qint32 RTResultSortValue(const QString &resultText, qint32 runMs);
QString RTResultOrDNS(const QString &text);

// The following read the current half (the sender makes an item's own half current for them).
// Intermediate times and speed-trap speeds of a run ("I1" or "I2") of the competitor at a list
// position, as query keys.
QString RTIntermediatesQuery(int position, const QString &which);
// The race parameters the keep-alive carries (alpine races only).
QString RTStateString();
// The query of one queued item, for the listing raceId.
QString RTItemQuery(const RTQueueType &item, qint32 raceId, const QString &productCode);
// The query of a registration (the half's name as the tab shows it).
QString RTRegisterQuery(const RTDataType &rt, const HeaderDataType &header, const QString &sexName);

// Whether a password may be sent: letters and digits only.
bool RTPasswordAllowed(const QString &password);

// How the last exchange with the service went: none yet, acknowledged, or refused or unanswered.
enum class RTLinkState { NotTried, Answered, Failed };

// The connection status label: not set up while no service address is set; otherwise "Excellent"
// (a dot for each tick since the last acknowledgement) only while the last exchange was
// acknowledged, and "Unable to connect" once it failed or the failure count passed the threshold.
QString RTConnectionStatusText(bool serverSet, RTLinkState link, qint32 failCount);

// Why the items that wait cannot be sent as things stand (no service address, the half not
// registered, "Send Data" off); empty when they can. `serverUrl` is RTServerURL().
QString RTWhyNothingIsSent(const QString &serverUrl, const RTDataType &rt);

struct RTQueueStateType {
    QString Label; // the tab's queue label
    QString Panel; // the third panel of the status bar; empty while nothing waits
};
// `blocked`: why nothing can be sent (RTWhyNothingIsSent), empty when the items go out.
RTQueueStateType RTQueueState(int waiting, bool full, const QString &blocked = QString());

// The question before the program closes or the half is switched while items wait that can still
// be sent: it says how many would not be sent.
QString RTWaitQuestion(int waiting, bool closing);
// What is said at closing when items wait that cannot be sent.
QString RTLostAtCloseText(int waiting, const QString &blocked);

// Where the failure count stands: items go only below the threshold; a refused or failed item
// sets it above, and so does a failure while an item is built.
inline constexpr qint32 RTFailThreshold = 40;
inline constexpr qint32 RTFailRefused = 41;
// Ticks between keep-alives.
inline constexpr qint32 RTKeepAliveTicks = 20;
// The longest wait, in ticks, before a failed item is tried again.
inline constexpr qint32 RTLongestRetryGap = 16;

// What the client asks of the window around it.
class ZentrovaView {
public:
    virtual ~ZentrovaView();
    virtual void ShowConnectionStatus(const QString &) {}
    virtual void ShowQueueState(const RTQueueStateType &) {}
    // Reads the header and the tab back into the race.
    virtual void ReadHeader() {}
    // Sets the tab up again for the current half (after a change of registration).
    virtual void SetRT() {}
    virtual void EnableRegisterButton(bool) {}
    // Empties the tab's password box.
    virtual void ClearPassword() {}
};

class TZentrovaClient : public QObject {
    Q_OBJECT

public:
    explicit TZentrovaClient(ZentrovaView &view, QObject *parent = nullptr);

    bool RTTimerBusy = false;
    qint32 RTTickCount = 0;
    qint32 RTFailCount = 0;
    QString RTExtraHeaderSent;
    // After a failed item: the tick from which it is tried again, and the gap that led there
    // (doubling up to RTLongestRetryGap while the failures go on).
    qint32 RTRetryTick = 0;
    qint32 RTRetryGap = 0;

    // How long an item or keep-alive, and a registration, may take.
    int ItemTimeoutMs = 8000;
    int RegisterTimeoutMs = 15000;

    // One tick of the upload loop (the window's 1000 ms timer).
    void RTTimerTimer();
    // "Register Race" / "Un-Register Race" for the current half.
    void RTRegisterRaceButtonClick();
    // "Upload All Competitors".
    void RTUploadButtonClick();
    void ShowRTQueueState();
    // Shows how the link is, from the settings and the last exchange.
    void ShowRTConnectionStatus();
    RTLinkState Link() const { return link_; }
    // Whether a registration or unregistration is out.
    bool Registering() const { return registering_; }

Q_SIGNALS:
    void tickFinished();
    void registrationFinished();

private:
    using Answer = std::function<void(const HttpResultType &result, const QString &reply)>;
    void send(const QString &page, const QString &query, bool keepAlive, Answer done);
    void sendItems();
    void itemAnswered(int slot, qint32 x, const QString &reply);
    void itemFailed();
    void keepAlive();
    void finishTick();
    void unregister(int half);
    void registered(int half, const QString &raceFile, const HttpResultType &result, const QString &reply);
    void unregistered(int half, const QString &raceFile, const HttpResultType &result, const QString &reply);

    ZentrovaView &view_;
    RTLinkState link_ = RTLinkState::NotTried;
    bool registering_ = false;
    // Fixed for the length of a tick.
    int tickHalf_ = 0;
    QString server_;
    QString productCode_;
    bool retriedThisTick_ = false;
};

} // namespace pistora
