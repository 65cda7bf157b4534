#pragma once

#include <QByteArray>
#include <QList>
#include <QTcpServer>
#include <QUrlQuery>

#include <functional>

namespace pistora::test {

// An HTTP server on 127.0.0.1 for tests: answers every request with the reply set (or what a
// handler decides), and keeps what it was sent. Runs on the thread that made it, so the test must
// process events while a request is out (the waiting HTTP calls do).
class LocalHttpServer : public QTcpServer {
public:
    LocalHttpServer();
    QString baseUrl() const;
    void setReply(int status, const QByteArray &body) { status_ = status; body_ = body; }
    // Accept connections but never answer (for time-outs).
    void setSilent(bool silent) { silent_ = silent; }
    QList<QByteArray> requests; // each whole request: head and body

    // How one request is answered.
    struct Answer {
        int Status = 200;
        QByteArray Body;
        int DelayMs = 0;     // answer only after this long
        bool Silent = false; // never answer
        bool Reset = false;  // drop the connection with a reset instead of answering
        QByteArray Raw;      // these bytes instead of an HTTP answer, then close
    };
    // Decides every answer from the request (head and body) while set.
    void setHandler(std::function<Answer(const QByteArray &request)> handler) { handler_ = std::move(handler); }

    // The path of a request ("/rtcomp.php"), and its fields: the query of a GET, the form body of
    // a POST.
    static QByteArray RequestPath(const QByteArray &request);
    static QUrlQuery RequestFields(const QByteArray &request);
    static bool IsPost(const QByteArray &request) { return request.startsWith("POST "); }

private:
    void serve();
    int status_ = 200;
    QByteArray body_;
    bool silent_ = false;
    std::function<Answer(const QByteArray &)> handler_;
};

} // namespace pistora::test
