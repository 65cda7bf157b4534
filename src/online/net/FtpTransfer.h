#pragma once

// FTP for the points-list and results servers: one connection (passive mode, binary transfers)
// that logs in, lists a folder in detail, fetches files into a local folder and stores files
// held in memory, with progress. Only ftp:// is
// spoken here; the HTTP client stays limited to web addresses. Every call blocks: run them on a
// worker (WorkerTask.h), one at a time.

#include "core/model/ProxySettings.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>

namespace pistora {

struct FtpServerType {
    QString Host;
    qint32 Port = 21;
    QString UserName;
    QString Password;
    // An HTTP proxy the connection is tunnelled through; an empty server means a direct one.
    ProxyConfigType Proxy;
    int ConnectTimeoutMs = 20000;
    // A transfer slower than one byte a second for this long is given up.
    int StallTimeoutMs = 60000;
    // TLS on the control and data connections when the server offers it; plain FTP otherwise.
    bool TryTls = false;
};

enum class FtpFailure {
    None,
    Connect,   // no connection, or the login was refused
    Folder,    // a folder could not be entered
    Transfer,  // the file could not be fetched or stored
    TooLarge,  // the file is larger than allowed
    LocalFile, // the file could not be written here
    Cancelled,
};

struct FtpResultType {
    FtpFailure Failure = FtpFailure::None;
    QString Error;      // what went wrong, for the error trace and the status memo
    QByteArray Listing; // the detailed listing of List
    qint64 Bytes = 0;   // bytes received by Fetch, or sent by Store
    bool ok() const { return Failure == FtpFailure::None; }
};

class FtpConnection {
public:
    explicit FtpConnection(FtpServerType server);
    ~FtpConnection();
    FtpConnection(const FtpConnection &) = delete;
    FtpConnection &operator=(const FtpConnection &) = delete;

    // Connects and logs in.
    FtpResultType Connect();
    // Enters the folders one level after the other from the login folder; Folder when one is missing.
    FtpResultType Enter(const QStringList &folders);
    // The detailed listing of a folder, entered one level after the other from the login folder.
    FtpResultType List(const QStringList &folders);
    // Fetches `name` of the folder into `localPath`. The file is written safely: the old file of
    // that name stays unless the whole file arrived. `progress` is told the bytes received so far.
    FtpResultType Fetch(const QStringList &folders, const QString &name, const QString &localPath,
                        qint64 maxBytes, const std::function<void(qint64 bytes)> &progress);
    // Stores `bytes` as `name` in the login folder, replacing a file of that name; `progress` is
    // told the bytes sent so far. Nothing is written on this side.
    FtpResultType Store(const QString &name, const QByteArray &bytes, const std::function<void(qint64 bytes)> &progress);
    // From any thread: the running call ends soon, and every later one, with Cancelled.
    void Cancel();
    // Logs out and closes the connection.
    void Close();

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace pistora
