/*
 * Plays the server side of a live timing connection inside the test's own process. Bytes from the
 * client collect in pending_ until an end tag completes an envelope, which is recorded, announced
 * by received() and then answered as Mode says. Since client and server share the event loop, a
 * test has to keep that loop running, which SpinUntil does while it waits. Envelopes and Answered
 * run on across reconnects, while the receive buffer starts empty with each connection.
 */
#include "support/FISLiveFake.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

namespace pistora::test {

FISLiveFake::FISLiveFake()
{
    server_ = new QTcpServer(this);
    connect(server_, &QTcpServer::newConnection, this, [this] {
        // One signal can stand for several waiting connections, so they are taken until none is
        // left.
        while (QTcpSocket *s = server_->nextPendingConnection()) {
            ++Connections;
            sockets_ << s;
            // Half an envelope from a broken connection must not be joined to the first bytes of
            // the next.
            pending_.clear();
            connect(s, &QTcpSocket::readyRead, this, [this, s] { take(s); });
        }
    });
    Listen();
}

FISLiveFake::~FISLiveFake() = default;

quint16 FISLiveFake::Port() const
{
    return port_;
}

bool FISLiveFake::Listen()
{
    // The first call passes port 0 and gets any free port. That number is kept, so a later call
    // after Down listens where the client expects it.
    const bool ok = server_->listen(QHostAddress::LocalHost, port_);
    port_ = server_->serverPort();
    return ok;
}

void FISLiveFake::Down()
{
    // Closing the server only stops new connections; the accepted sockets have to be aborted one
    // by one.
    server_->close();
    for (QTcpSocket *s : sockets_)
        s->abort();
    sockets_.clear();
}

void FISLiveFake::take(QTcpSocket *socket)
{
    pending_ += socket->readAll();
    // An envelope ends with its end tag.
    const QByteArray end = "</livetiming>";
    // TCP keeps no message borders, so one read may hold part of an envelope or several. Decoding
    // waits for the end tag, so no UTF-8 character is cut in two.
    for (qsizetype at = pending_.indexOf(end); at >= 0; at = pending_.indexOf(end)) {
        const QString envelope = QString::fromUtf8(pending_.left(at + end.size()));
        pending_.remove(0, at + end.size());
        Envelopes << envelope;
        // Emitted before Mode and ResetAfter are read, so a directly connected slot can still
        // decide how this envelope is treated.
        Q_EMIT received();
        // With ResetAfter 3 the connection drops at envelopes 3, 6, 9 and so on, and those get no
        // reply.
        if (ResetAfter > 0 && Envelopes.size() % ResetAfter == 0) {
            socket->abort();
            sockets_.removeAll(socket);
            return;
        }
        static const QRegularExpression seq(QStringLiteral("sequence=\"(\\d+)\""));
        const QByteArray reply = "<livetiming sequence=\"" + seq.match(envelope).captured(1).toLatin1() + "\"/>\r\n";
        // A reply held back or split counts as answered from this moment, though its bytes may go
        // out later.
        if (Mode != Play::Silent)
            Answered << int(Envelopes.size()) - 1;
        switch (Mode) {
        case Play::Silent: break;
        case Play::Answer: socket->write(reply); break;
        case Play::TwoInOne:
            if (held_.isEmpty()) {
                held_ = reply;
            } else {
                socket->write(held_ + reply);
                held_.clear();
            }
            break;
        case Play::Split: {
            // The rest comes in a later segment, once the client has read the first part; replies
            // meanwhile follow it, so the stream stays in order.
            if (!tail_.isEmpty()) {
                tail_ += reply;
                break;
            }
            // The text before the number takes 22 bytes, so 25 cuts a long number in two: 12345
            // breaks after 123.
            socket->write(reply.left(25));
            tail_ = reply.mid(25);
            // With the socket as context, the timer is dropped if the socket is deleted first.
            QTimer::singleShot(60, socket, [this, socket] {
                socket->write(tail_);
                socket->flush();
                tail_.clear();
            });
            break;
        }
        }
        socket->flush();
    }
}

QStringList FISLiveFake::Bodies() const
{
    QStringList bodies;
    for (const QString &e : Envelopes) {
        // Skips the bracket that closes the opening tag and one more character after it: with the
        // bracket at 40, the body starts at 42.
        const qsizetype start = e.indexOf(u'>', e.indexOf(QStringLiteral("<livetiming"))) + 2;
        bodies << e.mid(start, e.lastIndexOf(QStringLiteral("</livetiming>")) - start);
    }
    return bodies;
}

QList<int> FISLiveFake::Sequences() const
{
    static const QRegularExpression seq(QStringLiteral("sequence=\"(\\d+)\""));
    QList<int> numbers;
    // An envelope without a sequence number yields 0.
    for (const QString &e : Envelopes)
        numbers << seq.match(e).captured(1).toInt();
    return numbers;
}

bool SpinUntil(const std::function<bool()> &done, int ms)
{
    QElapsedTimer t;
    t.start();
    // The condition is tested before the time, so one that already holds succeeds without running
    // any events.
    while (!done()) {
        if (t.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

} // namespace pistora::test
