/*
 * Carries out HTTP exchanges over libcurl. PerformHttp does one blocking exchange with a handle of
 * its own; the other senders run it on a worker thread and bring the result back through the event
 * loop of the receiving thread. PerformHttpAsync and PerformHttpAndWait can have several exchanges
 * out at once, while PostForm and the calls built on it share one slot, held by postBusy, and one
 * record in postData. The proxy sits behind a mutex because workers read it. The encoders prepare
 * values for a request, and ReplyText turns a reply into text.
 */
#include "online/net/HttpClient.h"

#include "core/base/Cp1252.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QThread>
#include <QUrl>

#include <curl/curl.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <utility>

namespace pistora {

namespace {

QMutex &proxyMutex()
{
    static QMutex m;
    return m;
}

// Touched only by SetHttpProxy and HttpProxy, both holding proxyMutex. HttpProxy returns a copy,
// so a worker goes on with the values it read even when the settings change.
ProxyConfigType &proxyStore()
{
    static ProxyConfigType p;
    return p;
}

// Claimed in PostForm and released in its finished handler, so it covers the time until the reply
// is stored, not just the transfer.
std::atomic<bool> postBusy{false};

size_t collect(char *data, size_t size, size_t count, void *target)
{
    static_cast<QByteArray *>(target)->append(data, qsizetype(size * count));
    return size * count;
}

void initCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

void SetHttpProxy(const ProxyConfigType &proxy)
{
    QMutexLocker lock(&proxyMutex());
    proxyStore() = proxy;
}

ProxyConfigType HttpProxy()
{
    QMutexLocker lock(&proxyMutex());
    return proxyStore();
}

void FollowProxySettings()
{
    SetHttpProxy(AppliedProxySettings().Clients);
    SetProxySettingsListener([](const ProxyTargetsType &targets) { SetHttpProxy(targets.Clients); });
}

HttpResultType PerformHttp(const HttpRequestType &request)
{
    initCurlOnce();
    HttpResultType result;
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) {
        result.Error = QStringLiteral("HTTP client unavailable");
        return result;
    }
    const QByteArray url = request.Url.toUtf8();
    const ProxyConfigType proxy = HttpProxy();
    const QByteArray proxyServer = proxy.Server.trimmed().toUtf8();
    const QByteArray proxyUser = proxy.UserName.toUtf8();
    const QByteArray proxyPassword = proxy.Password.toUtf8();
    char errorText[CURL_ERROR_SIZE] = {0};
    curl_slist *headers = nullptr;

    CURL *h = curl.get();
    curl_easy_setopt(h, CURLOPT_URL, url.constData());
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    // A POST answered with a 301, 302 or 303 redirect is repeated by libcurl as a GET, without the
    // body.
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, 5L);
    // Only web addresses: a setting can never make the client read local files or other schemes.
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // A timeout of 0 or less falls back to 15000 ms. The connect limit below never exceeds the
    // whole: 30000 gives 10000, while 4000 stays 4000.
    const long total = request.TimeoutMs > 0 ? request.TimeoutMs : 15000;
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, total);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, qMin(total, long(HttpConnectTimeoutMs)));
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &collect);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &result.Body);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(h, CURLOPT_USERAGENT, "Pistora");
    if (!proxyServer.isEmpty()) {
        curl_easy_setopt(h, CURLOPT_PROXY, proxyServer.constData());
        if (proxy.Port > 0)
            curl_easy_setopt(h, CURLOPT_PROXYPORT, long(proxy.Port));
        if (!proxyUser.isEmpty()) {
            curl_easy_setopt(h, CURLOPT_PROXYUSERNAME, proxyUser.constData());
            curl_easy_setopt(h, CURLOPT_PROXYPASSWORD, proxyPassword.constData());
        }
    } else {
        // No proxy set in the options means a direct connection: proxy variables of the
        // environment would send the requests somewhere the user never chose.
        curl_easy_setopt(h, CURLOPT_PROXY, "");
    }
    if (request.Post) {
        curl_easy_setopt(h, CURLOPT_POST, 1L);
        // libcurl keeps this pointer without copying the data, so request.Body has to stay
        // unchanged until curl_easy_perform returns. The explicit size lets the body hold zero
        // bytes.
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, request.Body.constData());
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE, long(request.Body.size()));
        const QByteArray type = QByteArrayLiteral("Content-Type: ") +
                                (request.ContentType.isEmpty() ? QByteArrayLiteral("application/x-www-form-urlencoded")
                                                               : request.ContentType);
        headers = curl_slist_append(headers, type.constData());
        curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers);
    }
    const CURLcode code = curl_easy_perform(h);
    if (headers)
        curl_slist_free_all(headers);
    if (code != CURLE_OK) {
        result.Body.clear();
        result.Error = QString::fromUtf8(errorText[0] ? errorText : curl_easy_strerror(code));
        return result;
    }
    // Any status counts as completed: a 404 sets Completed, and it is Ok that turns false.
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &result.Status);
    result.Completed = true;
    return result;
}

// The worker has its own copy of the request, so the caller's may go at once. The result is queued
// to the thread of context, which needs a running event loop to receive it.
void PerformHttpAsync(const HttpRequestType &request, QObject *context,
                      std::function<void(const HttpResultType &)> done)
{
    QPointer<QObject> target(context);
    QThread *worker = QThread::create([request, target, done = std::move(done)] {
        HttpResultType result = PerformHttp(request);
        if (!target)
            return;
        QMetaObject::invokeMethod(
            target.data(),
            [target, done, result] {
                if (target && done)
                    done(result);
            },
            Qt::QueuedConnection);
    });
    QObject::connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start();
}

// The nested event loop lets other handlers run before this returns, so the caller's state may
// have changed meanwhile, or the same action may have been started again.
HttpResultType PerformHttpAndWait(const HttpRequestType &request)
{
    auto shared = std::make_shared<HttpResultType>();
    auto finished = std::make_shared<std::atomic<bool>>(false);
    QEventLoop loop;
    QThread *worker = QThread::create([request, shared, finished] {
        *shared = PerformHttp(request);
        finished->store(true);
    });
    QObject::connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
    QObject::connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start();
    // The worker may have ended before the loop runs; the flag tells.
    if (!finished->load())
        loop.exec();
    // loop.exec can return early, for instance when the application quits. The worker may then
    // still be writing the shared result, so it is read only after the flag is set.
    while (!finished->load())
        QThread::msleep(1);
    return *shared;
}

namespace {

MyHTTPPostDataType &postData()
{
    static MyHTTPPostDataType data;
    return data;
}

} // namespace

const MyHTTPPostDataType &HTTPPostData()
{
    return postData();
}

bool HTTPPostBusy()
{
    return postBusy.load(std::memory_order_acquire);
}

MyHTTPPostThreadType::MyHTTPPostThreadType(const HttpRequestType &request, QObject *parent)
    : QThread(parent), request_(request)
{
}

// An exception leaving the thread's run would end the program. Caught here, it becomes a result
// that is not Completed, and the thread ends normally, so finished still fires and the post slot
// is released.
void MyHTTPPostThreadType::Execute()
{
    outcome_ = HttpResultType();
    try {
        outcome_ = PerformHttp(request_);
    } catch (const std::exception &e) {
        outcome_ = HttpResultType();
        outcome_.Error = QString::fromUtf8(e.what());
    } catch (...) {
        outcome_ = HttpResultType();
        outcome_.Error = QStringLiteral("HTTP client failure");
    }
}

bool PostForm(const QString &url, const QString &params, QObject *context,
              std::function<void(const HttpResultType &)> done, int timeoutMs)
{
    bool expected = false;
    // Test and claim are one atomic step, so two starts at the same moment cannot both get the
    // slot.
    if (!postBusy.compare_exchange_strong(expected, true, std::memory_order_acq_rel))
        return false;
    QString body = params;
    // "?a=1&b=2" becomes "&a=1&b=2"; otherwise the page would read the first field's name as "?a".
    if (body.startsWith(u'?'))
        body[0] = u'&';
    MyHTTPPostDataType &data = postData();
    data.URL = url;
    data.Params = body;
    data.Result.clear();

    HttpRequestType request;
    request.Url = url;
    request.Post = true;
    request.Body = ToCp1252(body);
    request.TimeoutMs = timeoutMs;
    auto *worker = new MyHTTPPostThreadType(request);
    QPointer<QObject> target(context);
    // The thread object lives on this thread, so its end is seen here whether or not the caller
    // still exists: the busy flag is always cleared.
    QObject::connect(worker, &QThread::finished, worker, [worker, target, done = std::move(done)] {
        HttpResultType result = worker->Outcome();
        if (result.Completed && !result.Ok() && result.Error.isEmpty())
            result.Error = result.FailureText();
        postData().Result = result.Ok() ? FromCp1252(result.Body) : QString();
        // Released after the reply is stored and before done is called, so done can start the next
        // post itself.
        postBusy.store(false, std::memory_order_release);
        worker->deleteLater();
        if (target && done)
            done(result);
    });
    worker->start();
    return true;
}

// The callback runs on this same thread, so a plain bool is enough. If the loop is ended from
// outside first, the returned result is not Completed while the post itself goes on; with the loop
// gone, PostForm no longer calls the callback.
HttpResultType PostFormAndWait(const QString &url, const QString &params, int timeoutMs)
{
    auto outcome = std::make_shared<HttpResultType>();
    auto finished = std::make_shared<bool>(false);
    QEventLoop loop;
    const bool started = PostForm(
        url, params, &loop,
        [outcome, finished, &loop](const HttpResultType &result) {
            *outcome = result;
            *finished = true;
            loop.quit();
        },
        timeoutMs);
    if (!started) {
        outcome->Error = QStringLiteral("Another transfer is still running");
        return *outcome;
    }
    if (!*finished)
        loop.exec();
    return *outcome;
}

QString PostAndWait(const QString &url, const QString &params, int timeoutMs)
{
    const HttpResultType result = PostFormAndWait(url, params, timeoutMs);
    return result.Ok() ? FromCp1252(result.Body) : QString();
}

QString HttpResultType::FailureText() const
{
    if (Ok())
        return QString();
    if (!Completed)
        return Error.isEmpty() ? QStringLiteral("No answer") : Error;
    return QStringLiteral("The server answered with status %1").arg(Status);
}

// Works on UTF-8, so "é" becomes "%C3%A9", where FormEncode gives "%E9".
QString UrlEncode(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QString FormEncode(const QString &value, const QByteArray &keep)
{
    return QString::fromLatin1(ToCp1252(value).toPercentEncoding(keep));
}

QString ReplyText(const QByteArray &body)
{
    QString text;
    if (body.startsWith("\xEF\xBB\xBF"))
        text = QString::fromUtf8(body.mid(3));
    else if (body.startsWith("\xFF\xFE"))
        text = QString::fromUtf16(reinterpret_cast<const char16_t *>(body.constData() + 2), (body.size() - 2) / 2);
    else if (body.startsWith("\xFE\xFF")) {
        // The high byte comes first in this form. Swapping each pair gives the order fromUtf16
        // reads on a little-endian machine: 00 41 becomes 41 00, which is "A". The division drops
        // a single byte left at the end.
        QByteArray swapped = body.mid(2);
        for (qsizetype i = 0; i + 1 < swapped.size(); i += 2)
            std::swap(swapped[i], swapped[i + 1]);
        text = QString::fromUtf16(reinterpret_cast<const char16_t *>(swapped.constData()), swapped.size() / 2);
    } else
        text = FromCp1252(body);
    // Every break is first brought to LF and then widened, so an existing CR LF does not gain a
    // second CR. The pair has to go before the lone CR, which would otherwise turn it into two
    // breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return text;
}

} // namespace pistora
