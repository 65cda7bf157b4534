#pragma once

#include <QByteArray>
#include <QList>
#include <QTcpServer>

namespace pistora::test {

// A one-page HTTP server on 127.0.0.1 for tests: answers every request with the reply set, and
// keeps what it was sent. Runs on the thread that made it, so the test must process events
// while a request is out (the waiting HTTP calls do).
class LocalHttpServer : public QTcpServer {
public:
    LocalHttpServer();
    QString baseUrl() const;
    void setReply(int status, const QByteArray &body) { status_ = status; body_ = body; }
    // Accept connections but never answer (for time-outs).
    void setSilent(bool silent) { silent_ = silent; }
    QList<QByteArray> requests; // each whole request: head and body

private:
    void serve();
    int status_ = 200;
    QByteArray body_;
    bool silent_ = false;
};

} // namespace pistora::test
