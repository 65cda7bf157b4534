#pragma once

// The server of the companion announcer program (Skeyna). Each companion polls over TCP with the
// change stamp of the last change it has seen and gets the next newer change: a competitor (found
// by its change stamp in the race) or a race-level notice of the companion change queue
// (CompanionQueue.h). When nothing is newer it gets its own stamp back, with the single-course
// screen's live frame while that screen shows.
//
// Everything runs on the main thread: the listener and its connections are Qt's event-driven
// sockets, so a request reads the race, the queue and the packet writers where every writer of
// them runs, and no lock is needed.
//
// The protocol is the companion's own and stays as it is. The peers are not: a connection is
// taken only from an address on the allow-list (a setting; by default the loopback, private and
// link-local ranges), since a request can read every competitor record.

#include <QHostAddress>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTime>

class QTcpServer;
class QTcpSocket;
class QTimer;

namespace pistora {

inline constexpr int CompanionMaxConnections = 10;
inline constexpr int CompanionMaxRequestChars = 16384;
inline constexpr int CompanionRequestsKept = 50;

// ---------------------------------------------------------------------------------------------
// The allow-list

// Loopback, the private ranges and the link-local ranges, of IPv4 and IPv6.
QStringList DefaultCompanionAllowList();
// The setting "Companion/Allowed Addresses" (per user, Quorvel/Pistora): addresses or ranges
// ("192.168.1.0/24"), separated by commas; the defaults when it is not set or empty.
QStringList CompanionAllowList();
void SetCompanionAllowList(const QStringList &entries);
// Whether a peer is in one of the entries (an IPv4 peer seen through an IPv6 socket counts as its
// IPv4 address). Entries that are not addresses or ranges allow nothing.
bool CompanionPeerAllowed(const QHostAddress &peer, const QStringList &allowList);
// The peer as the connection log shows it ("192.168.1.20").
QString PeerAddressText(const QHostAddress &peer);

// ---------------------------------------------------------------------------------------------
// The protocol

// The time of a connection-log line: "3:05:09pm,  ".
QString CompanionLogTime(const QTime &time);

// The next change after the stamp: the competitor (both halves' lists, men first) or queue item
// with the smallest stamp above it, as its stamp + "|" + its packet or data; the stamp itself
// when nothing is newer.
QString FindNextChange(qint64 Since);

// The live frame of a timing screen (the single-course screen's), sent with the short replies. It
// begins with "|".
class CompanionLiveFrame {
public:
    virtual ~CompanionLiveFrame();
    virtual QString LiveFrame() const = 0;
};

// The reply to one request line (without its line end); the live frame is added to a short reply
// when a screen's frame is given.
QString CompanionReply(const QString &R, const CompanionLiveFrame *live = nullptr);

// The wire is 7-bit ASCII: any other character goes as "?", and is read as "?".
QByteArray CompanionWireBytes(const QString &text);
QString CompanionWireText(const QByteArray &bytes);

// ---------------------------------------------------------------------------------------------
// The server

class CompanionServer : public QObject {
    Q_OBJECT

public:
    explicit CompanionServer(QObject *parent = nullptr);
    ~CompanionServer() override;

    QTcpServer *IdTCPServer1 = nullptr;
    // Queues the current half's header every 2 s while it runs.
    QTimer *ServerTimer = nullptr;

    // Starts listening on every local address at the port; false (with a trace entry) when the
    // port cannot be had. The listener stays on that port until the program ends.
    bool Listen(quint16 port);
    bool Listening() const;
    quint16 ListeningPort() const;

    // The header notice of the current half.
    void ServerTimerTimer();

    // The screen whose live frame goes with the replies; a screen installs its frame while it
    // shows and removes it (nullptr) when it closes. The caller keeps it.
    void SetLiveFrame(const CompanionLiveFrame *frame) { liveFrame_ = frame; }

    // The connection log: connections and disconnections, and the latest requests (at most 51:
    // the oldest go once more than 50 are held, before a new one is added).
    QStringList Connections;
    QStringList Requests;
    int ConnectionCount() const { return int(connections_.size()); }

Q_SIGNALS:
    void ConnectionsChanged();
    void RequestsChanged();

private:
    struct Connection {
        QString Address;
        QByteArray Buffer;
        bool Discarding = false; // the rest of an over-long line is skipped
    };
    void newConnection();
    void readRequests(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const QString &R);
    void addConnectionLine(const QString &text);

    QHash<QTcpSocket *, Connection> connections_;
    const CompanionLiveFrame *liveFrame_ = nullptr;
};


} // namespace pistora
