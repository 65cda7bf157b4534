/*
 * Serves companion programs that poll over TCP: a request line carries the stamp last seen, and
 * the reply is the change with the next higher stamp or the request echoed back. newConnection
 * filters the peers, readRequests cuts the byte stream into lines, and answer logs a line and
 * writes what CompanionReply builds with the help of FindNextChange. An accepted socket has an
 * entry in connections_, and the handlers look it up before they act, so removing the entry ends
 * the service. Listen has to be called before peers can connect, and ServerTimer queues header
 * notices once it has been started elsewhere.
 */
#include "hardware/rules/CompanionServer.h"

#include "core/base/Clock.h"
#include "core/base/ErrorTrace.h"
#include "core/base/TextUtils.h"
#include "core/files/RaceFile.h"
#include "core/files/XmlFormat.h"
#include "core/model/ChangeStamps.h"
#include "core/model/CompanionQueue.h"
#include "core/model/RaceData.h"

#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <limits>

namespace pistora {

namespace {

const char *const Module = "ServerMain";

QSettings userSettings()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Quorvel"),
                     QStringLiteral("Pistora"));
}

const QString AllowListKey = QStringLiteral("Companion/Allowed Addresses");

// An IPv4 peer on a socket that listens on IPv6 as well shows as "::ffff:a.b.c.d".
QHostAddress Plain(const QHostAddress &address)
{
    bool isIPv4 = false;
    const quint32 v4 = address.toIPv4Address(&isIPv4);
    return isIPv4 ? QHostAddress(v4) : address;
}

} // namespace

QStringList DefaultCompanionAllowList()
{
    return {QStringLiteral("127.0.0.0/8"),    QStringLiteral("::1/128"),        QStringLiteral("10.0.0.0/8"),
            QStringLiteral("172.16.0.0/12"),  QStringLiteral("192.168.0.0/16"), QStringLiteral("169.254.0.0/16"),
            QStringLiteral("fc00::/7"),       QStringLiteral("fe80::/10")};
}

QStringList CompanionAllowList()
{
    return Guarded(Module, 101, DefaultCompanionAllowList(), [] {
        QStringList entries;
        // A setting that was not stored reads as an empty string, which splits into one empty
        // entry. The loop drops it, and the defaults apply.
        for (const QString &entry : userSettings().value(AllowListKey).toString().split(QLatin1Char(',')))
            if (!entry.trimmed().isEmpty())
                entries << entry.trimmed();
        return entries.isEmpty() ? DefaultCompanionAllowList() : entries;
    });
}

void SetCompanionAllowList(const QStringList &entries)
{
    QSettings s = userSettings();
    // The reader trims each entry, so the blank after the comma does no harm. An empty list is
    // stored as an empty text and therefore reads back as the defaults, not as "nobody".
    s.setValue(AllowListKey, entries.join(QStringLiteral(", ")));
    // Writes the setting out at once instead of waiting for QSettings to do it later.
    s.sync();
}

bool CompanionPeerAllowed(const QHostAddress &peer, const QStringList &allowList)
{
    return Guarded(Module, 102, false, [&] {
        const QHostAddress address = Plain(peer);
        if (address.isNull())
            return false;
        for (const QString &entry : allowList) {
            QPair<QHostAddress, int> subnet = QHostAddress::parseSubnet(entry.trimmed());
            // parseSubnet reports text that it cannot read as a range with a negative prefix
            // length.
            if (subnet.second < 0) {
                // A single address.
                const QHostAddress one(entry.trimmed());
                if (!one.isNull() && Plain(one) == address)
                    return true;
                // An unreadable entry is passed over; the entries after it still count.
                continue;
            }
            if (address.isInSubnet(subnet))
                return true;
        }
        return false;
    });
}

QString PeerAddressText(const QHostAddress &peer)
{
    return Plain(peer).toString();
}

QString CompanionLogTime(const QTime &time)
{
    // The hour runs 12, 1 to 11 in each half of the day: 0 gives 12 (am), 12 gives 12 (pm) and 15
    // gives 3 (pm).
    const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    const QLatin1Char zero('0');
    return QString::number(hour) + QStringLiteral(":%1:%2").arg(time.minute(), 2, 10, zero).arg(time.second(), 2, 10, zero) +
           (time.hour() < 12 ? QStringLiteral("am") : QStringLiteral("pm")) + QStringLiteral(",  ");
}

QString FindNextChange(qint64 Since)
{
    return Guarded(Module, 103, QString::number(Since), [&] {
        // One running minimum serves both searches, so a queue item has to beat the best
        // competitor as well. With Since 100 and stamps 90, 140 and 120, the result is 120.
        qint64 best = std::numeric_limits<qint64>::max();
        int bestHalf = 0;
        int bestPosition = 0;
        // Strictly smaller: of equal stamps the first met wins (men, women, then the queue).
        for (int half = 1; half <= 2; ++half) {
            const SexType &sex = Race.Sex[half];
            for (int position = 1; position <= sex.NumberComps; ++position) {
                const qint64 stamp = ReadChangeStamp(sex.Comp[position]);
                // Zero is excluded by its own test because Since may be negative, and then a zero
                // stamp would count as newer.
                if (stamp != 0 && stamp > Since && stamp < best) {
                    best = stamp;
                    bestHalf = half;
                    bestPosition = position;
                }
            }
        }
        const QList<ChangeQueueItem> items = ChangeQueueItems();
        const ChangeQueueItem *bestItem = nullptr;
        for (const ChangeQueueItem &item : items) {
            if (item.ChangeStamp != 0 && item.ChangeStamp > Since && item.ChangeStamp < best) {
                best = item.ChangeStamp;
                // Points into the local list, which is constant and lives until the function
                // returns.
                bestItem = &item;
            }
        }
        // Tested before bestHalf, which may still hold a competitor that a queue item with a
        // smaller stamp has beaten.
        if (bestItem)
            return QString::number(bestItem->ChangeStamp) + QLatin1Char('|') + bestItem->Data;
        if (bestHalf != 0) {
            const CompetitorType &competitor = Race.Sex[bestHalf].Comp[bestPosition];
            // The packet is written for the winner alone, after the search, so the scan itself
            // costs no XML work.
            const QString packet =
                BuildXmlPacket([&](XmlWriter &p) { WriteCompXml(p, competitor, false, bestHalf); });
            return QString::number(best) + QLatin1Char('|') + packet;
        }
        return QString::number(Since);
    });
}

QString CompanionReply(const QString &R, const CompanionLiveFrame *live)
{
    return Guarded(Module, 104, R, [&] {
        // A request that contains "|" is echoed as it came, without a live frame.
        if (R.contains(QLatin1Char('|')))
            return R;
        QString reply = R;
        const qint64 v = StrToInt64Safe(R);
        // Read once, so that both comparisons below use the same newest stamp.
        const qint64 last = LastChangeStamp.load(std::memory_order_acquire);
        // The text "0" asks for everything from the start. Other text that converts to 0 is not a
        // stamp and skips the search. With a newest stamp of 500, "480" gets the next change above
        // 480, "500" is echoed, and "900" starts again from 0.
        if (R == QLatin1String("0") || v != 0) {
            // Stamps are counter readings without an epoch: a stamp beyond the newest one was
            // seen before this program (or this computer) started again. The companion then gets
            // everything again, from the beginning.
            if (v > last)
                reply = FindNextChange(0);
            else if (last > v)
                reply = FindNextChange(v);
        }
        // The length of the reply decides, not whether a change was found: 15 characters still
        // take the frame, 16 do not. A bare stamp "500" becomes "500|SCourse" followed by the
        // frame, which brings its own "|".
        if (reply.size() <= 15 && live)
            reply += QStringLiteral("|SCourse") + live->LiveFrame();
        return reply;
    });
}

CompanionLiveFrame::~CompanionLiveFrame() = default;

QByteArray CompanionWireBytes(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text)
        bytes.append(c.unicode() < 128 ? char(c.unicode()) : '?');
    return bytes;
}

QString CompanionWireText(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    // The cast to quint8 is needed where char is signed: a byte such as 0xE9 would otherwise be
    // negative and pass the test for below 128.
    for (const char c : bytes)
        text.append(quint8(c) < 128 ? QChar(quint8(c)) : QChar(u'?'));
    return text;
}

// ---------------------------------------------------------------------------------------------

CompanionServer::CompanionServer(QObject *parent) : QObject(parent)
{
    IdTCPServer1 = new QTcpServer(this);
    IdTCPServer1->setObjectName(QStringLiteral("IdTCPServer1"));
    connect(IdTCPServer1, &QTcpServer::newConnection, this, [this] { newConnection(); });
    ServerTimer = new QTimer(this);
    ServerTimer->setObjectName(QStringLiteral("ServerTimer"));
    // This sets the interval without starting the timer.
    ServerTimer->setInterval(2000);
    connect(ServerTimer, &QTimer::timeout, this, [this] { ServerTimerTimer(); });
}

// Cuts the signals from the sockets to this object, so that neither handler can reach connections_
// while the members are being destroyed.
CompanionServer::~CompanionServer()
{
    // The sockets are children of the listener; nothing is answered once the server goes.
    for (auto it = connections_.cbegin(); it != connections_.cend(); ++it)
        it.key()->disconnect(this);
}

bool CompanionServer::Listen(quint16 port)
{
    return Guarded(Module, 105, false, [&] {
        // A second call succeeds without looking at its port: the listener keeps the first one.
        if (IdTCPServer1->isListening())
            return true;
        // Port 0 lets the system choose a free port, which ListeningPort then tells.
        if (!IdTCPServer1->listen(QHostAddress::Any, port)) {
            LogErrorTrace(QString::fromLatin1(Module), 106, QStringLiteral("EInOutError"));
            return false;
        }
        return true;
    });
}

bool CompanionServer::Listening() const
{
    return IdTCPServer1->isListening();
}

quint16 CompanionServer::ListeningPort() const
{
    return IdTCPServer1->serverPort();
}

void CompanionServer::ServerTimerTimer()
{
    GuardedVoid(Module, 107, [] {
        // The half is used as an index into Race.Sex, so any value other than 1 or 2 ends the
        // tick.
        const int half = Race.CurrentSex;
        if (half != 1 && half != 2)
            return;
        // The notice takes a new stamp only when the header's packet changed.
        QueueHeaderNotice(half, Race.Sex[half].NonComp.Header);
    });
}

void CompanionServer::addConnectionLine(const QString &text)
{
    // The line is added before the signal, so a receiver that reads Connections finds it there.
    Connections << CompanionLogTime(TheClock().now().time()) + text;
    Q_EMIT ConnectionsChanged();
}

void CompanionServer::newConnection()
{
    GuardedVoid(Module, 108, [&] {
        // Several peers may be waiting when the signal arrives, so the queue is emptied until it
        // yields null.
        while (QTcpSocket *socket = IdTCPServer1->nextPendingConnection()) {
            const QString address = PeerAddressText(socket->peerAddress());
            // The list is read again for each new peer: a changed setting applies from the next
            // connection on, while connections already taken are not checked again.
            if (!CompanionPeerAllowed(socket->peerAddress(), CompanionAllowList())) {
                addConnectionLine(QStringLiteral("IP: ") + address +
                                  QStringLiteral(" refused: not an allowed address"));
                // The socket has no handlers and no entry yet, so closing it adds no
                // "disconnected" line.
                socket->abort();
                socket->deleteLater();
                continue;
            }
            // Checked after the address, so a refused peer takes no place. With 10 connections
            // held, the eleventh is closed.
            if (connections_.size() >= CompanionMaxConnections) {
                socket->abort();
                socket->deleteLater();
                continue;
            }
            // The entry goes in before the handlers are connected, since readRequests ignores a
            // socket without one.
            connections_.insert(socket, Connection{address, {}, false});
            addConnectionLine(QStringLiteral("IP: ") + address + QStringLiteral(" connected"));
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readRequests(socket); });
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                GuardedVoid(Module, 109, [&] {
                    const auto it = connections_.constFind(socket);
                    if (it == connections_.cend())
                        return;
                    // The address is read through the iterator, so the line has to be written
                    // before the erase.
                    addConnectionLine(QStringLiteral("IP: ") + it->Address + QStringLiteral(" disconnected"));
                    connections_.erase(it);
                    // The socket is still emitting its signal here, so its deletion waits for the
                    // event loop.
                    socket->deleteLater();
                });
            });
        }
    });
}

void CompanionServer::readRequests(QTcpSocket *socket)
{
    GuardedVoid(Module, 110, [&] {
        auto it = connections_.find(socket);
        if (it == connections_.end())
            return;
        // TCP keeps no line borders: one read may bring half a line or several, so new bytes join
        // what was left over.
        it->Buffer += socket->readAll();
        for (;;) {
            // Looked up again in each round, because answering emits a signal and writes to the
            // socket, and the entry may be gone afterwards.
            it = connections_.find(socket);
            if (it == connections_.end())
                return;
            Connection &c = *it;
            const qsizetype end = c.Buffer.indexOf('\n');
            if (end < 0) {
                // A line that grows past the limit is not answered; the rest of it is skipped.
                if (c.Discarding) {
                    c.Buffer.clear();
                } else if (c.Buffer.size() > CompanionMaxRequestChars + 1) {
                    // One byte over the limit is allowed for a carriage return whose newline has
                    // not come yet: 16385 bytes keep waiting, 16386 start the skipping.
                    LogErrorTrace(QString::fromLatin1(Module), 111, QStringLiteral("ERangeError"));
                    c.Discarding = true;
                    c.Buffer.clear();
                }
                // An unfinished line stays in the buffer until the next readyRead.
                return;
            }
            QByteArray line = c.Buffer.left(end);
            c.Buffer.remove(0, end + 1);
            // This newline ends the over-long line. What stands before it is that line's tail and
            // is dropped; the next line is read normally.
            if (c.Discarding) {
                c.Discarding = false;
                continue;
            }
            if (line.endsWith('\r'))
                line.chop(1);
            // Catches a long line that arrived together with its newline and so was not measured
            // above. Its end is known, so nothing further has to be skipped.
            if (line.size() > CompanionMaxRequestChars) {
                LogErrorTrace(QString::fromLatin1(Module), 112, QStringLiteral("ERangeError"));
                continue;
            }
            answer(socket, CompanionWireText(line));
        }
    });
}

void CompanionServer::answer(QTcpSocket *socket, const QString &R)
{
    GuardedVoid(Module, 113, [&] {
        const auto it = connections_.constFind(socket);
        if (it == connections_.cend())
            return;
        while (Requests.size() > CompanionRequestsKept)
            Requests.removeFirst();
        // The entry's address is used before the signal below, whose receivers could change the
        // connections.
        Requests << CompanionLogTime(TheClock().now().time()) + QStringLiteral("IP: ") + it->Address +
                        QStringLiteral(", request: ") + R;
        Q_EMIT RequestsChanged();
        // The line end is added after the reply is complete, so a live frame stays on the same
        // line. write() only queues the bytes; the event loop sends them.
        socket->write(CompanionWireBytes(CompanionReply(R, liveFrame_) + QStringLiteral("\r\n")));
    });
}

} // namespace pistora
