/*
 * Builds a request from a URL and a time-out, performs it either waiting or in the background, and
 * puts both outcomes through the same reply filter, so the two forms agree on what counts as a
 * reply.
 */
#include "online/net/OverbyteHttp.h"

#include "core/base/ErrorTrace.h"

#include <QObject>

namespace pistora {

namespace {

const char *const Module = "OverbyteHTTP";

HttpRequestType getRequest(const QString &url, int maxWait)
{
    HttpRequestType request;
    request.Url = url;
    // A time-out of 0 would mean none at all to the client; the shortest wait stands for it.
    request.TimeoutMs = maxWait > 0 ? maxWait : 1;
    return request;
}

} // namespace

QString TOverbyteHTTPForm::ReplyOf(const HttpResultType &result)
{
    return Guarded(Module, 101, QString(), [&] { return result.Ok() ? ReplyText(result.Body) : QString(); });
}

void TOverbyteHTTPForm::ObHttpGet(const QString &URL, int MaxWait, QString &Reply)
{
    GuardedVoid(Module, 102, [&] {
        // The text goes to a local first, so a failed exchange leaves the caller's Reply
        // untouched.
        const QString text = ReplyOf(PerformHttpAndWait(getRequest(URL, MaxWait)));
        if (!text.isEmpty())
            Reply = text;
    });
}

void TOverbyteHTTPForm::ObHttpGetAsync(const QString &URL, int MaxWait, QObject *context,
                                       std::function<void(const HttpResultType &, const QString &)> done)
{
    GuardedVoid(Module, 103, [&] {
        // `done` is captured by copy because the exchange may end after this call has returned.
        PerformHttpAsync(getRequest(URL, MaxWait), context, [done](const HttpResultType &result) {
            if (done)
                done(result, ReplyOf(result));
        });
    });
}

TOverbyteHTTPForm &OverbyteHTTPForm()
{
    static TOverbyteHTTPForm form;
    return form;
}

} // namespace pistora
