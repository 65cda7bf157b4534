#pragma once

#include "core/model/ProxySettings.h"

#include <QByteArray>
#include <QString>

#include <functional>

class QObject;

namespace pistora {

// The proxy every HTTP request of the program goes through; an empty server means none.
void SetHttpProxy(const ProxyConfigType &proxy);
ProxyConfigType HttpProxy();

// From now on the proxy follows the program options (every ApplyProxySettings).
void FollowProxySettings();

struct HttpRequestType {
    QString Url;
    bool Post = false;
    QByteArray Body;        // sent as it is
    QByteArray ContentType; // for a POST; form encoding when empty
    int TimeoutMs = 15000;  // the whole exchange, connection included
};

struct HttpResultType {
    bool Completed = false; // an answer arrived (whatever its status)
    long Status = 0;        // the HTTP status code
    QByteArray Body;
    QString Error;          // why it did not complete
};

// One exchange, blocking the calling thread; never call it on the main thread.
HttpResultType PerformHttp(const HttpRequestType &request);

// Runs the exchange on a worker thread and hands the result to `done` on the thread of `context`
// (the main thread for windows), unless `context` has gone meanwhile.
void PerformHttpAsync(const HttpRequestType &request, QObject *context,
                      std::function<void(const HttpResultType &)> done);

// Runs the exchange on a worker thread while the calling thread keeps processing its events, so
// windows stay responsive; returns when the exchange has ended.
HttpResultType PerformHttpAndWait(const HttpRequestType &request);

// The posting worker: one form-encoded POST at a time. Returns the reply body (Windows-1252), or
// empty text when the post failed or another one is still running. A leading "?" of the body
// becomes "&", so a query built for a GET can be posted.
QString PostAndWait(const QString &url, const QString &params);
bool HTTPPostBusy();

// A value made safe for a query string or a form body (percent-encoding of UTF-8).
QString UrlEncode(const QString &value);

} // namespace pistora
