/*
 * Runs FTP requests through libcurl on one easy handle, made on first use and kept in
 * FtpConnection::State so that its logged-in connection can serve the next request. Each request
 * has State::prepare reset the handle and set the options again, adds its own and blocks in
 * curl_easy_perform. During that call libcurl hands received bytes to collect, takes bytes to send
 * from supply and calls onProgress, which also looks at the shared Cancelled flag. The CURLcode,
 * and in Fetch the flags left in Sink, then decide the FtpFailure. Connect is the call that checks
 * the host name, so it belongs before the others.
 */
#include "online/net/FtpTransfer.h"

#include <QSaveFile>
#include <QUrl>

#include <curl/curl.h>

#include <cstring>
#include <mutex>

namespace pistora {

namespace {

void initCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Where collect puts the received bytes; File wins over Buffer, and a negative MaxBytes means no
// limit. TooLarge and WriteFailed are kept because a refusal by collect comes back from libcurl as
// one general write error, which does not tell the two apart.
struct Sink {
    QSaveFile *File = nullptr;
    QByteArray *Buffer = nullptr;
    qint64 Received = 0;
    qint64 MaxBytes = -1;
    bool TooLarge = false;
    bool WriteFailed = false;
};

size_t collect(char *data, size_t size, size_t count, void *target)
{
    auto *sink = static_cast<Sink *>(target);
    const qint64 n = qint64(size * count);
    // The chunk is refused whole, before any of it is stored: with MaxBytes 100 and Received 90, a
    // chunk of 20 gives 110, so Received stays 90. Returning fewer bytes than were handed over
    // makes libcurl abort the transfer.
    if (sink->MaxBytes >= 0 && sink->Received + n > sink->MaxBytes) {
        sink->TooLarge = true;
        return 0;
    }
    if (sink->File) {
        if (sink->File->write(data, n) != n) {
            sink->WriteFailed = true;
            return 0;
        }
    } else if (sink->Buffer) {
        sink->Buffer->append(data, n);
    }
    sink->Received += n;
    return size_t(n);
}

struct ProgressTarget {
    const std::atomic<bool> *Cancelled;
    const std::function<void(qint64)> *Report;
    // Starts at -1 so that a first count of 0 is reported too.
    qint64 LastReported = -1;
    bool Upload = false;
};

// libcurl calls this repeatedly inside curl_easy_perform, also while no data moves, so Cancel
// takes effect during a stall as well. A nonzero return ends the transfer with
// CURLE_ABORTED_BY_CALLBACK.
int onProgress(void *target, curl_off_t, curl_off_t downloaded, curl_off_t, curl_off_t uploaded)
{
    auto *p = static_cast<ProgressTarget *>(target);
    if (p->Cancelled->load())
        return 1;
    const curl_off_t moved = p->Upload ? uploaded : downloaded;
    if (p->Report && *p->Report && moved != p->LastReported) {
        p->LastReported = moved;
        (*p->Report)(qint64(moved));
    }
    return 0;
}

struct Source {
    const QByteArray *Bytes = nullptr;
    qint64 Sent = 0;
};

// Gives libcurl the next piece of the upload; returning 0 tells it the data has ended. With 10
// bytes, 8 of them sent and room for 16384, n is 2, and the call after that returns 0.
size_t supply(char *room, size_t size, size_t count, void *source)
{
    auto *s = static_cast<Source *>(source);
    const qint64 n = qMin(qint64(size * count), qint64(s->Bytes->size()) - s->Sent);
    if (n <= 0)
        return 0;
    memcpy(room, s->Bytes->constData() + s->Sent, size_t(n));
    s->Sent += n;
    return size_t(n);
}

// A host name or address, and nothing that would change what the address means.
bool IsPlainHost(const QString &host)
{
    // The host is pasted into a URL, where "/", "@" or ":" would start another part. An IPv6
    // address is refused too, because of its colons.
    if (host.isEmpty())
        return false;
    for (QChar c : host)
        if (!(c.isLetterOrNumber() || c == u'.' || c == u'-' || c == u'_'))
            return false;
    return true;
}

// The final slash makes libcurl take the path as a folder rather than a file. The names "a b" and
// "c" give "/a%20b/c/", and an empty list gives "/", the login folder.
QByteArray folderPath(const QStringList &folders)
{
    QByteArray path = "/";
    for (const QString &f : folders)
        path += QUrl::toPercentEncoding(f) + '/';
    return path;
}

} // namespace

struct FtpConnection::State {
    FtpServerType Server;
    CURL *Handle = nullptr;
    std::atomic<bool> Cancelled{false};
    // libcurl keeps a pointer to this buffer, so it must live as long as the handle uses it; State
    // sits on the heap and does not move.
    char ErrorText[CURL_ERROR_SIZE] = {0};
    QByteArray Url, User, Password, Proxy, ProxyUser, ProxyPassword;

    // Made on demand, so a request after Close gets a new handle and libcurl logs in again.
    CURL *handle()
    {
        if (!Handle) {
            initCurlOnce();
            Handle = curl_easy_init();
        }
        return Handle;
    }

    // The options every request of the connection carries; the handle keeps its connection open
    // from one request to the next.
    void prepare(CURL *h, const QByteArray &path, Sink &sink, ProgressTarget &progress)
    {
        // Clears options of the previous request, such as CURLOPT_NOBODY or CURLOPT_UPLOAD, which
        // would otherwise act on this one; the open connection survives the reset.
        curl_easy_reset(h);
        Url = "ftp://" + Server.Host.trimmed().toUtf8() + ':' + QByteArray::number(Server.Port > 0 ? Server.Port : 21) +
              path;
        User = Server.UserName.toUtf8();
        Password = Server.Password.toUtf8();
        // errorOf prefers this text, so a message from an earlier request must not remain.
        ErrorText[0] = 0;
        curl_easy_setopt(h, CURLOPT_URL, Url.constData());
        // Only FTP: a host setting can never make this connection read files or speak another scheme.
        curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "ftp");
        curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "ftp");
        curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(h, CURLOPT_USERNAME, User.constData());
        curl_easy_setopt(h, CURLOPT_PASSWORD, Password.constData());
        curl_easy_setopt(h, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_MULTICWD));
        if (Server.TryTls) {
            curl_easy_setopt(h, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
            curl_easy_setopt(h, CURLOPT_FTPSSLAUTH, long(CURLFTPAUTH_DEFAULT));
        }
        curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, long(Server.ConnectTimeoutMs));
        // Limits the wait for the reply to a command, while the low-speed pair below covers the
        // transfer itself. libcurl takes whole seconds here, so the value is rounded up: 1500 ms
        // becomes 2, and 300 ms becomes 1 instead of 0.
        curl_easy_setopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, long((Server.StallTimeoutMs + 999) / 1000));
        curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, long((Server.StallTimeoutMs + 999) / 1000));
        curl_easy_setopt(h, CURLOPT_ERRORBUFFER, ErrorText);
        curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &collect);
        curl_easy_setopt(h, CURLOPT_WRITEDATA, &sink);
        // libcurl calls onProgress only with this set to 0; without it Cancel could not stop a
        // running request.
        curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &onProgress);
        curl_easy_setopt(h, CURLOPT_XFERINFODATA, &progress);
        Proxy = Server.Proxy.Server.trimmed().toUtf8();
        if (!Proxy.isEmpty()) {
            curl_easy_setopt(h, CURLOPT_PROXY, Proxy.constData());
            curl_easy_setopt(h, CURLOPT_PROXYTYPE, long(CURLPROXY_HTTP));
            curl_easy_setopt(h, CURLOPT_HTTPPROXYTUNNEL, 1L);
            if (Server.Proxy.Port > 0)
                curl_easy_setopt(h, CURLOPT_PROXYPORT, long(Server.Proxy.Port));
            ProxyUser = Server.Proxy.UserName.toUtf8();
            ProxyPassword = Server.Proxy.Password.toUtf8();
            if (!ProxyUser.isEmpty()) {
                curl_easy_setopt(h, CURLOPT_PROXYUSERNAME, ProxyUser.constData());
                curl_easy_setopt(h, CURLOPT_PROXYPASSWORD, ProxyPassword.constData());
            }
        } else {
            // No proxy set means a direct connection, whatever the environment's variables say.
            curl_easy_setopt(h, CURLOPT_PROXY, "");
        }
    }

    // The handle for the next request; none, with the failure in `result`, once cancelled.
    CURL *ready(FtpResultType &result)
    {
        CURL *h = Cancelled.load() ? nullptr : handle();
        if (!h)
            result.Failure = Cancelled.load() ? FtpFailure::Cancelled : FtpFailure::Connect;
        return h;
    }

    QString errorOf(CURLcode code) const
    {
        return QString::fromUtf8(ErrorText[0] ? ErrorText : curl_easy_strerror(code));
    }
};

FtpConnection::FtpConnection(FtpServerType server)
    : state_(std::make_unique<State>())
{
    state_->Server = std::move(server);
}

FtpConnection::~FtpConnection()
{
    if (state_->Handle)
        curl_easy_cleanup(state_->Handle);
}

FtpResultType FtpConnection::Connect()
{
    FtpResultType result;
    if (state_->Cancelled.load()) {
        result.Failure = FtpFailure::Cancelled;
        return result;
    }
    CURL *h = state_->handle();
    if (!h || !IsPlainHost(state_->Server.Host.trimmed())) {
        result.Failure = FtpFailure::Connect;
        result.Error = QStringLiteral("no server");
        return result;
    }
    Sink sink;
    QByteArray ignored;
    sink.Buffer = &ignored;
    ProgressTarget progress{&state_->Cancelled, nullptr};
    state_->prepare(h, "/", sink, progress);
    // Without a body no data connection is opened: the request ends once the login has succeeded.
    curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
    const CURLcode code = curl_easy_perform(h);
    if (code != CURLE_OK) {
        result.Failure = code == CURLE_ABORTED_BY_CALLBACK ? FtpFailure::Cancelled : FtpFailure::Connect;
        result.Error = state_->errorOf(code);
    }
    return result;
}

// Only checks that the folders can be entered. The position is not kept for later calls: List and
// Fetch take their whole path again.
FtpResultType FtpConnection::Enter(const QStringList &folders)
{
    FtpResultType result;
    CURL *h = state_->ready(result);
    if (!h)
        return result;
    Sink sink;
    QByteArray ignored;
    sink.Buffer = &ignored;
    ProgressTarget progress{&state_->Cancelled, nullptr};
    state_->prepare(h, folderPath(folders), sink, progress);
    curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
    const CURLcode code = curl_easy_perform(h);
    if (code != CURLE_OK) {
        result.Error = state_->errorOf(code);
        if (code == CURLE_ABORTED_BY_CALLBACK)
            result.Failure = FtpFailure::Cancelled;
        else if (code == CURLE_REMOTE_ACCESS_DENIED || code == CURLE_REMOTE_FILE_NOT_FOUND)
            result.Failure = FtpFailure::Folder;
        else
            result.Failure = FtpFailure::Connect;
    }
    return result;
}

FtpResultType FtpConnection::List(const QStringList &folders)
{
    FtpResultType result;
    CURL *h = state_->ready(result);
    if (!h)
        return result;
    Sink sink;
    sink.Buffer = &result.Listing;
    sink.MaxBytes = 8 * 1024 * 1024;
    ProgressTarget progress{&state_->Cancelled, nullptr};
    state_->prepare(h, folderPath(folders), sink, progress);
    const CURLcode code = curl_easy_perform(h);
    if (code != CURLE_OK) {
        // collect may have appended part of the listing before the failure, and a caller must not
        // take that part for the whole.
        result.Listing.clear();
        result.Error = state_->errorOf(code);
        if (code == CURLE_ABORTED_BY_CALLBACK)
            result.Failure = FtpFailure::Cancelled;
        else if (code == CURLE_REMOTE_ACCESS_DENIED || code == CURLE_FTP_COULDNT_RETR_FILE ||
                 code == CURLE_REMOTE_FILE_NOT_FOUND)
            result.Failure = FtpFailure::Folder;
        else
            result.Failure = FtpFailure::Connect;
    }
    return result;
}

FtpResultType FtpConnection::Fetch(const QStringList &folders, const QString &name, const QString &localPath,
                                   qint64 maxBytes, const std::function<void(qint64 bytes)> &progress)
{
    FtpResultType result;
    CURL *h = state_->ready(result);
    if (!h)
        return result;
    // Opened only once a handle is ready, so a cancelled connection touches no local file.
    // QSaveFile writes to a temporary file, which takes the place of localPath at commit.
    QSaveFile file(localPath);
    if (!file.open(QIODevice::WriteOnly)) {
        result.Failure = FtpFailure::LocalFile;
        result.Error = file.errorString();
        return result;
    }
    Sink sink;
    sink.File = &file;
    sink.MaxBytes = maxBytes;
    ProgressTarget target{&state_->Cancelled, &progress};
    state_->prepare(h, folderPath(folders) + QUrl::toPercentEncoding(name), sink, target);
    // Lets libcurl refuse by the size the server announces, before data flows; Sink::MaxBytes
    // still catches a file whose size was not announced.
    curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(maxBytes));
    const CURLcode code = curl_easy_perform(h);
    result.Bytes = sink.Received;
    if (code != CURLE_OK) {
        file.cancelWriting();
        result.Error = state_->errorOf(code);
        if (code == CURLE_ABORTED_BY_CALLBACK)
            result.Failure = FtpFailure::Cancelled;
        else if (sink.TooLarge || code == CURLE_FILESIZE_EXCEEDED)
            result.Failure = FtpFailure::TooLarge;
        else if (sink.WriteFailed)
            result.Failure = FtpFailure::LocalFile;
        else
            result.Failure = FtpFailure::Transfer;
        return result;
    }
    // A complete transfer can still fail here, when the last data cannot be written out or the
    // file cannot be renamed.
    if (!file.commit()) {
        result.Failure = FtpFailure::LocalFile;
        result.Error = file.errorString();
    }
    return result;
}

FtpResultType FtpConnection::Store(const QString &name, const QByteArray &bytes,
                                   const std::function<void(qint64 bytes)> &progress)
{
    FtpResultType result;
    CURL *h = state_->ready(result);
    if (!h)
        return result;
    Sink sink;
    QByteArray ignored;
    sink.Buffer = &ignored;
    ProgressTarget target{&state_->Cancelled, &progress};
    target.Upload = true;
    state_->prepare(h, "/" + QUrl::toPercentEncoding(name), sink, target);
    Source source{&bytes};
    curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(h, CURLOPT_READFUNCTION, &supply);
    curl_easy_setopt(h, CURLOPT_READDATA, &source);
    curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, curl_off_t(bytes.size()));
    const CURLcode code = curl_easy_perform(h);
    // Counts what supply handed to libcurl, which after a failure can be more than the server
    // received.
    result.Bytes = source.Sent;
    if (code != CURLE_OK) {
        result.Error = state_->errorOf(code);
        // A timeout counts as Connect here, even for an upload that fell below the low-speed
        // limit; in Fetch the same stall ends as Transfer.
        if (code == CURLE_ABORTED_BY_CALLBACK)
            result.Failure = FtpFailure::Cancelled;
        else if (code == CURLE_COULDNT_CONNECT || code == CURLE_COULDNT_RESOLVE_HOST || code == CURLE_LOGIN_DENIED ||
                 code == CURLE_OPERATION_TIMEDOUT || code == CURLE_FTP_WEIRD_SERVER_REPLY)
            result.Failure = FtpFailure::Connect;
        else
            result.Failure = FtpFailure::Transfer;
    }
    return result;
}

// Nothing sets the flag back, so the connection stays cancelled, also after Close; going on needs
// a new FtpConnection. Only the atomic flag is touched, since a libcurl handle must not be used
// from two threads at once.
void FtpConnection::Cancel()
{
    state_->Cancelled.store(true);
}

// Must not run while a request is using the handle. Clearing Handle keeps the destructor from
// freeing it a second time.
void FtpConnection::Close()
{
    if (state_->Handle) {
        curl_easy_cleanup(state_->Handle);
        state_->Handle = nullptr;
    }
}

} // namespace pistora
