#pragma once

// The FIS live timing client: the send queue (up to 500 messages), the TCP connection to the
// FIS live timing server (port 1550 for the men's half, 1551 for the women's), one message per
// tick of its timer, the replies that acknowledge messages by their sequence numbers, and the
// transmission log. Everything runs on the main thread: the socket is non-blocking and its
// events arrive between ticks, so no tick waits for the network.
//
// Each message keeps the half it was made for and goes out only on that half's connection,
// under that half's race code and password. A message sent and not acknowledged is sent again,
// in queue order, after a reconnection or when its reply is overdue; a late reply to the earlier
// sending still acknowledges it.

#include "core/base/Array1.h"
#include "online/services/FISLiveMessages.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class QTcpSocket;
class QTimer;

namespace pistora {

inline constexpr int FISLiveQueueSize = 500;
inline constexpr qint32 FISLiveLastSequence = 99999;
inline constexpr int FISLiveMemoLines = 41;

struct FISLiveQueueType {
    QString FLToSend;          // the message body
    qint32 FLSequence = 0;     // the sequence it was last sent with; 0 = not sent yet
    qint32 EarlierSequence = 0; // the sequence of the sending before, while it may still be answered
    qint64 SentAtMs = 0;       // when it was last sent (the client's own clock)
    int Half = 1;              // the half it was made for
    bool operator==(const FISLiveQueueType &) const = default;
};

// The queue, in the order messages were queued; entries 1..Count are in use.
class FISLiveQueue {
public:
    // False (nothing queued) for an empty body or when the queue is full.
    bool Enqueue(const QString &body, int half);
    int Count() const { return count_; }
    const FISLiveQueueType &At(int n) const { return items_[n]; }
    // The first message of `half` to send: never sent, or marked to be sent again. 0 when none.
    int NextToSend(int half) const;
    // The next sequence number after `last`: 1 after 99999, skipping numbers still awaiting a reply.
    qint32 NextSequence(qint32 last) const;
    void MarkSent(int n, qint32 sequence, qint64 nowMs);
    // Removes the message sent with `sequence` (also its sending before); false when none was.
    bool Acknowledge(qint32 sequence);
    // Every sent message of `half` (all halves for 0) goes again; returns how many.
    int SendAgain(int half = 0);
    // The oldest sent message older than `timeoutMs`; 0 when none.
    int Overdue(qint64 nowMs, qint64 timeoutMs) const;
    void Clear();

private:
    Array1<FISLiveQueueType, FISLiveQueueSize> items_;
    int count_ = 0;
};

// What the client reads of and shows on the main window.
class FISLiveView {
public:
    virtual ~FISLiveView();
    // "Send data to FIS Live" is ticked.
    virtual bool SendingChecked() const { return false; }
    // The current half (1 or 2), the trimmed FIS race code box and the password in force for it.
    virtual int CurrentHalf() const { return 1; }
    virtual QString RaceCode() const { return {}; }
    virtual QString Password() const { return {}; }
    // "Log transmissions to/from FIS Live" is ticked.
    virtual bool LogToFile() const { return false; }
    virtual void ShowAwaiting(const QString &) {}
    virtual void ShowConnected(bool) {}
    virtual void ShowLog(const QStringList &) {}
};

// The log file of a race code in the data folder; the code is made a plain file name.
QString FISLiveLogFileName(const QString &raceCode);
// "Records awaiting reply: n", and what was dropped while the queue was full.
QString FISLiveAwaitingText(int count, int dropped);

class TFISLiveClient : public QObject {
    Q_OBJECT

public:
    explicit TFISLiveClient(FISLiveView &view, QObject *parent = nullptr);
    ~TFISLiveClient() override;

    // The ports of the two halves and the time a reply may take before the message goes again.
    quint16 MenPort = 1550;
    quint16 WomenPort = 1551;
    int ReplyTimeoutMs = 15000;
    // The timer's intervals while connected and while not.
    int ConnectedIntervalMs = 500;
    int ClosedIntervalMs = 3000;

    // Queues a message of the current half. False (and the log says so) when it is dropped.
    bool FISLiveEnqueue(const QString &body);
    // Sending is on and the connection is open.
    bool FISLiveActive() const;
    // Opens the connection for the current half (the server is a setting).
    void FISLiveConnect();
    // Closes the connection (a change of half, sending switched off, shut-down).
    void CloseSocket();
    void FISLiveTimerTimer();
    void FISLiveLog(const QString &text);
    void FISLiveShowAwaiting();
    // Starts the timer (at start-up).
    void Start();

    const FISLiveQueue &Queue() const { return queue_; }
    qint32 Sequence() const { return sequence_; }
    const QStringList &Memo() const { return memo_; }
    int Dropped() const { return dropped_; }
    QTimer *Timer() const { return timer_; }
    QTcpSocket *Socket() const { return socket_; }

Q_SIGNALS:
    void tickFinished();
    void replyRead();

private:
    void socketRead();
    void socketError();
    void socketClosed();
    void addToMemo(const QString &line);
    void sendNext();

    FISLiveView &view_;
    QTcpSocket *socket_ = nullptr;
    QTimer *timer_ = nullptr;
    FISLiveQueue queue_;
    qint32 sequence_ = 0;
    int connectedHalf_ = 0;
    int dropped_ = 0;
    QStringList memo_;
    QElapsedTimer clock_;
    FISLiveReplyReader reader_;
};

} // namespace pistora
