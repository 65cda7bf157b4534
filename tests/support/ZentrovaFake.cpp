/*
 * Answers HTTP requests by page name and keeps a record of them for the tests. Each request is
 * stripped to its page, stored in received, then given a good reply or the fault chosen for that
 * page. The fault fields are read as each request arrives, so a test can change them between
 * requests.
 */
#include "ZentrovaFake.h"

#include "core/base/Cp1252.h"

#include <QUrl>

namespace pistora::test {

ZentrovaFake::ZentrovaFake()
{
    // The handler holds this pointer, so the fake must stay where it is while the server runs.
    server.setHandler([this](const QByteArray &request) { return answer(request); });
}

QString ZentrovaFake::Field(const QUrlQuery &fields, const QString &key)
{
    // The value is fetched still encoded because QUrlQuery would decode the escapes as UTF-8. Here
    // %E9 becomes the single byte E9, which Windows-1252 reads as é.
    return FromCp1252(QByteArray::fromPercentEncoding(fields.queryItemValue(key, QUrl::FullyEncoded).toLatin1()));
}

QList<ZentrovaFake::Request> ZentrovaFake::To(const QByteArray &page) const
{
    QList<Request> out;
    for (const Request &r : received)
        if (r.Page == page)
            out << r;
    return out;
}

LocalHttpServer::Answer ZentrovaFake::answer(const QByteArray &raw)
{
    Request request;
    QByteArray path = LocalHttpServer::RequestPath(raw);
    // "/rtcomp.php" becomes "rtcomp".
    if (path.startsWith('/'))
        path.remove(0, 1);
    if (path.endsWith(".php"))
        path.chop(4);
    request.Page = path;
    request.Fields = LocalHttpServer::RequestFields(raw);
    request.Post = LocalHttpServer::IsPost(raw);
    // Stored before a fault is picked, so requests that get no answer are listed too.
    received << request;

    const auto faulty = [this](Fault fault, const QByteArray &good) {
        LocalHttpServer::Answer a;
        a.Body = good;
        switch (fault) {
        case Fault::None:
            break;
        case Fault::WrongNumber:
            // An odd number can never be twice a whole X.
            a.Body = "7*";
            break;
        case Fault::NoStar:
            a.Body = "Database busy, try later";
            break;
        case Fault::Garbled:
            a.Raw = "\x01\x02 not an answer\r\n\r\n";
            break;
        case Fault::ErrorPage:
            a.Status = 500;
            break;
        case Fault::Slow:
            a.DelayMs = SlowMs;
            break;
        case Fault::Reset:
            a.Reset = true;
            break;
        case Fault::Silent:
            a.Silent = true;
            break;
        }
        return a;
    };
    // An X of 21 gives "42*"; a missing or unreadable X counts as 0 and gives "0*".
    const QByteArray doubled = QByteArray::number(2 * Field(request.Fields, QStringLiteral("X")).toLongLong()) + "*";
    if (request.Page == "rtcomp") {
        LocalHttpServer::Answer a = faulty(ItemFault, doubled);
        // A slow answer is still the right one, so its item counts as taken; under the other
        // faults it does not.
        if (ItemFault == Fault::None || ItemFault == Fault::Slow)
            taken << request;
        return a;
    }
    if (request.Page == "rtack")
        return faulty(KeepAliveFault, doubled);
    if (request.Page == "rtregister")
        return faulty(RegisterFault, QByteArray::number(NextRaceId) + "*Race registered");
    if (request.Page == "rtdelete")
        return faulty(RegisterFault, DeleteReply);
    if (request.Page == "rtattachedreports")
        return faulty(Fault::None, "Reports\n**\n1,Start List\n2,Results");
    if (request.Page == "rtlogos")
        return faulty(Fault::None, "Club A,Club B");
    LocalHttpServer::Answer missing;
    missing.Status = 404;
    missing.Body = "no such page";
    return missing;
}

} // namespace pistora::test
