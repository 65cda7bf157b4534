/*
 * Runs a Python script as a child process and takes the port from the first line it prints. The
 * constructor blocks until then, and the destructor ends the child.
 */
#include "LocalFtpServer.h"

#include "TestFiles.h"

namespace pistora::test {

LocalFtpServer::LocalFtpServer(const QString &root, const QString &user, const QString &password, bool writable)
{
    process_.setProgram(QStringLiteral(PISTORA_FTP_PYTHON));
    QStringList arguments{FixturePath(QStringLiteral("support/ftp_server.py")), root, user, password};
    if (writable)
        arguments << QStringLiteral("--writable");
    process_.setArguments(arguments);
    process_.start();
    if (!process_.waitForStarted(10000)) {
        failure_ = process_.errorString();
        return;
    }
    QByteArray line;
    while (!line.contains('\n') && process_.waitForReadyRead(10000))
        line += process_.readAllStandardOutput();
    // Text that is no number gives 0, which keeps started() false and turns the output into the
    // failure text.
    port_ = line.trimmed().toInt();
    if (port_ <= 0)
        failure_ = QString::fromLocal8Bit(line + process_.readAllStandardError());
}

LocalFtpServer::~LocalFtpServer()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.closeWriteChannel();
    // The child gets three seconds to end by itself before it is killed.
    if (!process_.waitForFinished(3000)) {
        process_.kill();
        process_.waitForFinished(3000);
    }
}

} // namespace pistora::test
