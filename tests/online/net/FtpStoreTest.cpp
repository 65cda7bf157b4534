/*
 * Runs FtpConnection against a local FTP server whose root is a temporary folder, so what was
 * stored is read straight from disk and compared with what was sent. Each test first calls
 * start(), which decides whether the folder may be written, and then builds its connection from
 * account(), which needs the running server to know the port. Failures are told apart by stage:
 * reaching the server and logging in, or the transfer itself.
 */
#include "online/net/FtpTransfer.h"

#include "support/LocalFtpServer.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace pistora;

namespace {

class FtpStoreTest : public ::testing::Test {
protected:
    void start(bool writable)
    {
        server = std::make_unique<test::LocalFtpServer>(root.path(), QStringLiteral("club"), QStringLiteral("secret"),
                                                        writable);
        ASSERT_TRUE(server->started()) << server->failure().toStdString();
    }
    // The port is read from the server at the time of the call, so an account made before start()
    // would point at port 21 instead.
    FtpServerType account(const QString &password = QStringLiteral("secret")) const
    {
        FtpServerType s;
        s.Host = QStringLiteral("127.0.0.1");
        s.Port = server ? server->port() : 21;
        s.UserName = QStringLiteral("club");
        s.Password = password;
        s.ConnectTimeoutMs = 5000;
        s.StallTimeoutMs = 5000;
        s.TryTls = true;
        return s;
    }
    QStringList stored() const { return QDir(root.path()).entryList(QDir::Files | QDir::Hidden); }

    // Declared before the server, so it is destroyed after it: the folder outlives the server that
    // uses it.
    QTemporaryDir root;
    std::unique_ptr<test::LocalFtpServer> server;
};

// Gives 40006 bytes: the loop writes 0 to 250 over and over, which includes lone CR and LF bytes,
// and the tail adds two CR LF pairs around a two-byte UTF-8 letter.
QByteArray Payload()
{
    QByteArray bytes;
    for (int i = 0; i < 40000; ++i)
        bytes += char(i % 251); // every byte value but a few: a text-mode transfer would change some
    return bytes + "\r\n\xc3\xa9\r\n";
}

} // namespace

TEST_F(FtpStoreTest, StoresTheBytesInTheLoginFolderWithProgressAndReplacesAnOlderFile)
{
    start(true);
    // The older file is longer than the 40006 new bytes, so a store that overwrote without
    // truncating would leave a tail of 'o' and fail the comparison.
    ASSERT_TRUE(test::WriteBytes(root.filePath(QStringLiteral("E1.xml")), QByteArray(100000, 'o')));
    FtpConnection ftp(account());
    ASSERT_TRUE(ftp.Connect().ok());
    QList<qint64> reports;
    const QByteArray bytes = Payload();
    const FtpResultType r = ftp.Store(QStringLiteral("E1.xml"), bytes, [&](qint64 n) { reports << n; });
    ftp.Close();
    ASSERT_TRUE(r.ok()) << r.Error.toStdString();
    EXPECT_EQ(r.Bytes, bytes.size());
    EXPECT_EQ(test::ReadBytes(root.filePath(QStringLiteral("E1.xml"))), bytes);
    ASSERT_FALSE(reports.isEmpty());
    EXPECT_EQ(reports.last(), bytes.size());
    // Hidden files are listed too, so a temporary name left behind by the store would show up
    // here.
    EXPECT_EQ(stored(), QStringList{QStringLiteral("E1.xml")});
}

TEST_F(FtpStoreTest, ARefusedLoginADownServerAndARefusedStoreFailWithoutAFile)
{
    start(false);
    {
        FtpConnection ftp(account(QStringLiteral("wrong")));
        const FtpResultType r = ftp.Connect();
        EXPECT_EQ(r.Failure, FtpFailure::Connect);
        EXPECT_FALSE(r.Error.isEmpty());
        // The error text may be shown or logged, so it must not carry the password.
        EXPECT_FALSE(r.Error.contains(QStringLiteral("wrong")));
        EXPECT_FALSE(ftp.Store(QStringLiteral("E1.xml"), Payload(), {}).ok());
    }
    {
        // The folder is the user's to read only: the server refuses the store.
        FtpConnection ftp(account());
        ASSERT_TRUE(ftp.Connect().ok());
        const FtpResultType r = ftp.Store(QStringLiteral("E1.xml"), Payload(), {});
        EXPECT_EQ(r.Failure, FtpFailure::Transfer);
        EXPECT_FALSE(r.Error.isEmpty());
    }
    EXPECT_TRUE(stored().isEmpty());
    {
        // Nothing listens on a port just given up.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        FtpServerType down = account();
        down.Port = probe.serverPort();
        probe.close();
        FtpConnection ftp(down);
        // Connect() is not called first, yet the failure must still be reported as a connection
        // failure and not as a failed transfer.
        const FtpResultType r = ftp.Store(QStringLiteral("E1.xml"), Payload(), {});
        EXPECT_EQ(r.Failure, FtpFailure::Connect);
        EXPECT_FALSE(r.Error.isEmpty());
    }
}
