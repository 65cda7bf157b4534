/*
 * Collects the bytes of each connection until a whole request is there, records it, then answers
 * from the handler or the fixed reply. It all runs in socket signals on the owner's event loop,
 * without blocking. After an answer the connection is closed; a silent one stays open.
 */
#include "LocalHttpServer.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <sys/socket.h>

namespace pistora::test {

LocalHttpServer::LocalHttpServer()
{
    // Port 0 lets the system pick a free port, which baseUrl() then reports.
    listen(QHostAddress::LocalHost, 0);
    connect(this, &QTcpServer::newConnection, this, &LocalHttpServer::serve);
}

QString LocalHttpServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(serverPort());
}

QByteArray LocalHttpServer::RequestPath(const QByteArray &request)
{
    // "GET /a?x=1 HTTP/1.1" gives the target "/a?x=1" and so the path "/a"; a line without a
    // second word gives an empty path.
    const QByteArray target = request.left(request.indexOf("\r\n")).split(' ').value(1);
    const qsizetype query = target.indexOf('?');
    return query < 0 ? target : target.left(query);
}

QUrlQuery LocalHttpServer::RequestFields(const QByteArray &request)
{
    QByteArray encoded;
    if (IsPost(request)) {
        encoded = request.mid(request.indexOf("\r\n\r\n") + 4);
    } else {
        const QByteArray target = request.left(request.indexOf("\r\n")).split(' ').value(1);
        const qsizetype query = target.indexOf('?');
        encoded = query < 0 ? QByteArray() : target.mid(query + 1);
    }
    // Form encoding: "+" stands for a blank.
    encoded.replace('+', "%20");
    // QUrlQuery leaves "+" as it is, hence the replacement above; a real plus arrives as "%2B" and
    // is not touched by it.
    return QUrlQuery(QString::fromLatin1(encoded));
}

void LocalHttpServer::serve()
{
    while (QTcpSocket *socket = nextPendingConnection()) {
        auto *buffer = new QByteArray;
        // The buffer outlives single readyRead signals, since a request may arrive in pieces; it
        // is freed with the connection.
        connect(socket, &QTcpSocket::disconnected, socket, [socket, buffer] {
            delete buffer;
            socket->deleteLater();
        });
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
            buffer->append(socket->readAll());
            const int headEnd = buffer->indexOf("\r\n\r\n");
            if (headEnd < 0)
                return;
            qsizetype length = 0;
            for (const QByteArray &line : buffer->left(headEnd).split('\n')) {
                if (line.toLower().startsWith("content-length:"))
                    length = line.mid(15).trimmed().toLongLong();
            }
            // With the blank line at 60 and a length of 10, the request is whole at 74 bytes.
            // Without a length header the body counts as empty.
            if (buffer->size() < headEnd + 4 + length)
                return;
            const QByteArray request = *buffer;
            requests << request;
            buffer->clear();
            Answer answer;
            if (handler_) {
                answer = handler_(request);
            } else {
                answer.Status = status_;
                answer.Body = body_;
                answer.Silent = silent_;
            }
            // The request is already recorded, so a test can still inspect it.
            if (answer.Silent)
                return;
            const QPointer<QTcpSocket> guarded(socket);
            // The answer is copied in, so a later setReply() does not change a delayed one; the
            // guard covers a client that has gone meanwhile.
            const auto reply = [guarded, answer] {
                if (!guarded)
                    return;
                if (answer.Reset) {
                    // No linger: closing sends a reset rather than an orderly end.
                    const linger hard{1, 0};
                    setsockopt(int(guarded->socketDescriptor()), SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
                    guarded->abort();
                    return;
                }
                const QByteArray bytes = !answer.Raw.isEmpty()
                                             ? answer.Raw
                                             : "HTTP/1.1 " + QByteArray::number(answer.Status) +
                                                   " X\r\nContent-Length: " + QByteArray::number(answer.Body.size()) +
                                                   "\r\nConnection: close\r\n\r\n" + answer.Body;
                guarded->write(bytes);
                // Closes only after the pending bytes are written.
                guarded->disconnectFromHost();
            };
            if (answer.DelayMs > 0)
                QTimer::singleShot(answer.DelayMs, socket, reply);
            else
                reply();
        });
    }
}

} // namespace pistora::test
