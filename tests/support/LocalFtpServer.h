#pragma once

#include <QProcess>
#include <QString>

namespace pistora::test {

// A real FTP server on 127.0.0.1 for tests (pyftpdlib, a process of the test's own): serves a
// folder to one user, read-only unless `writable` (then the user may also store files there), and
// read-only to anonymous logins. Stops with the object.
class LocalFtpServer {
public:
    LocalFtpServer(const QString &root, const QString &user, const QString &password, bool writable = false);
    ~LocalFtpServer();
    LocalFtpServer(const LocalFtpServer &) = delete;
    LocalFtpServer &operator=(const LocalFtpServer &) = delete;

    bool started() const { return port_ > 0; }
    int port() const { return port_; }
    // What the server said when it did not start.
    QString failure() const { return failure_; }

private:
    QProcess process_;
    int port_ = 0;
    QString failure_;
};

} // namespace pistora::test
