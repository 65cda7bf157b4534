#pragma once

#include "core/model/ProxySettings.h"

#include <QByteArray>
#include <QString>
#include <QThread>

#include <functional>

class QObject;

namespace pistora {

// The proxy every HTTP request of the program goes through; an empty server means none.
void SetHttpProxy(const ProxyConfigType &proxy);
ProxyConfigType HttpProxy();

// From now on the proxy follows the program options (every ApplyProxySettings).
void FollowProxySettings();

// A connection that is not made within this time fails, whatever the whole exchange may take.
inline constexpr int HttpConnectTimeoutMs = 10000;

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
    QString Error; // why it did not complete, or why the answer is no success
    // An answer with a success status (2xx): an error page is no answer to rely on.
    bool Ok() const { return Completed && Status >= 200 && Status < 300; }
    // What went wrong, in words for a message box; empty when Ok.
    QString FailureText() const;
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

// ---------------------------------------------------------------------------------------------
// The posting worker: one form-encoded POST at a time, shared by every sender of the program
// (e-mail relay, uploads, live results, diagnostics, the error log). A start while a post is out
// sends nothing and fails at once.

inline constexpr int PostTimeoutMs = 30000;

// The request last handed to the worker and its reply (empty unless the post succeeded). Only
// the main thread writes it: the request when a post starts, the reply when it has ended.
struct MyHTTPPostDataType {
    QString URL;
    QString Params;
    QString Result;
};
const MyHTTPPostDataType &HTTPPostData();

// Whether a post is out.
bool HTTPPostBusy();

// The thread of one post: made per request, runs once.
class MyHTTPPostThreadType : public QThread {
public:
    explicit MyHTTPPostThreadType(const HttpRequestType &request, QObject *parent = nullptr);
    // Valid once the thread has finished.
    const HttpResultType &Outcome() const { return outcome_; }

protected:
    void run() override { Execute(); }

private:
    void Execute();
    HttpRequestType request_;
    HttpResultType outcome_;
};

// Starts a post of the form body `params` (already encoded; a leading "?" becomes "&", so a query
// built for a GET can be posted) and hands its result to `done` on the thread of `context` (unless
// `context` has gone). False, with nothing sent, when another post is out.
bool PostForm(const QString &url, const QString &params, QObject *context,
              std::function<void(const HttpResultType &)> done, int timeoutMs = PostTimeoutMs);

// The same, waiting while the caller's events keep running. When another post is out the result
// says so at once.
HttpResultType PostFormAndWait(const QString &url, const QString &params, int timeoutMs = PostTimeoutMs);

// The reply body (Windows-1252) of a successful post; empty text when the post failed, was
// answered with an error status, or another post was out.
QString PostAndWait(const QString &url, const QString &params, int timeoutMs = PostTimeoutMs);

// A value made safe for a query string or a form body (percent-encoding of UTF-8).
QString UrlEncode(const QString &value);

// The same for the pages that read their values in the Windows-1252 code page: the value's
// Windows-1252 bytes percent-encoded, so the page decodes exactly those bytes. Characters in
// `keep` stay as they are (a "+" that stands for a blank, say).
QString FormEncode(const QString &value, const QByteArray &keep = QByteArray());

// A reply body as text: by its byte-order mark when it has one, else Windows-1252; line breaks
// become CR LF.
QString ReplyText(const QByteArray &body);

} // namespace pistora
