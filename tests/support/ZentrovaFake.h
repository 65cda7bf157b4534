#pragma once

#include "support/LocalHttpServer.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrlQuery>

namespace pistora::test {

// The Zentrova live-results service as the program sees it, on 127.0.0.1: its pages, their reply
// markers and the acknowledgement rule (twice the X of the request before a "*"), with the faults
// a real link shows.
class ZentrovaFake {
public:
    enum class Fault {
        None,
        WrongNumber, // "*" after a number that is not twice X
        NoStar,      // an answer without "*"
        Garbled,     // bytes that are no HTTP answer
        ErrorPage,   // status 500 with a body that would otherwise pass
        Slow,        // the right answer, SlowMs late
        Reset,       // the connection is reset
        Silent,      // never answers
    };

    ZentrovaFake();
    // The service's base address (the Zentrova server setting).
    QString baseUrl() const { return server.baseUrl(); }

    LocalHttpServer server;
    Fault ItemFault = Fault::None;     // rtcomp
    Fault KeepAliveFault = Fault::None; // rtack
    Fault RegisterFault = Fault::None; // rtregister, rtdelete
    int SlowMs = 2000;
    qint32 NextRaceId = 4321;
    QByteArray DeleteReply = "*deleted";

    struct Request {
        QByteArray Page; // "rtcomp"
        QUrlQuery Fields;
        bool Post = false;
    };
    QList<Request> received; // every request, in order
    QList<Request> taken;    // the rtcomp items it acknowledged, in order

    // A field's value as the service reads it (percent-decoded Windows-1252).
    static QString Field(const QUrlQuery &fields, const QString &key);
    // The requests to one page.
    QList<Request> To(const QByteArray &page) const;

private:
    LocalHttpServer::Answer answer(const QByteArray &request);
};

} // namespace pistora::test
