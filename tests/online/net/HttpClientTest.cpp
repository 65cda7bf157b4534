#include "online/net/HttpClient.h"

#include "core/model/Defaults.h"

#include "support/LocalHttpServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

using namespace pistora;

TEST(HttpClient, PostSendsTheFormBodyAndReturnsTheReply)
{
    test::LocalHttpServer server;
    server.setReply(200, "OK \xE9");
    const QString reply = PostAndWait(server.baseUrl() + QStringLiteral("/SoftwareErrorLogCapture.php"),
                                      QStringLiteral("?software=Pistora&log=a%20b"));
    EXPECT_EQ(reply, QStringLiteral("OK \u00E9"));
    ASSERT_EQ(server.requests.size(), 1);
    const QByteArray &req = server.requests[0];
    EXPECT_TRUE(req.startsWith("POST /SoftwareErrorLogCapture.php "));
    EXPECT_TRUE(req.contains("Content-Type: application/x-www-form-urlencoded"));
    EXPECT_TRUE(req.endsWith("\r\n\r\n&software=Pistora&log=a%20b"));
    EXPECT_FALSE(HTTPPostBusy());
}

TEST(HttpClient, AnErrorPageStillCountsAsAnAnswer)
{
    test::LocalHttpServer server;
    server.setReply(500, "broken");
    HttpRequestType request;
    request.Url = server.baseUrl() + QStringLiteral("/x");
    const HttpResultType result = PerformHttpAndWait(request);
    EXPECT_TRUE(result.Completed);
    EXPECT_EQ(result.Status, 500);
    EXPECT_EQ(result.Body, QByteArray("broken"));
}

TEST(HttpClient, UnreachableOrSilentHostsEndWithinTheTimeOut)
{
    test::LocalHttpServer server;
    server.setSilent(true);
    HttpRequestType request;
    request.Url = server.baseUrl() + QStringLiteral("/slow");
    request.TimeoutMs = 300;
    QElapsedTimer clock;
    clock.start();
    const HttpResultType result = PerformHttpAndWait(request);
    EXPECT_FALSE(result.Completed);
    EXPECT_FALSE(result.Error.isEmpty());
    EXPECT_LT(clock.elapsed(), 5000);

    request.Url = QStringLiteral("file:///etc/passwd");
    EXPECT_FALSE(PerformHttpAndWait(request).Completed);
}

TEST(HttpClient, AsyncResultArrivesOnTheCallersThread)
{
    test::LocalHttpServer server;
    server.setReply(200, "<NewVersion>N</NewVersion>");
    QObject context;
    QEventLoop loop;
    HttpResultType got;
    Qt::HANDLE thread = nullptr;
    HttpRequestType request;
    request.Url = server.baseUrl() + QStringLiteral("/updates.php?ver=804");
    PerformHttpAsync(request, &context, [&](const HttpResultType &r) {
        got = r;
        thread = QThread::currentThreadId();
        loop.quit();
    });
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_TRUE(got.Completed);
    EXPECT_EQ(got.Body, QByteArray("<NewVersion>N</NewVersion>"));
    EXPECT_EQ(thread, QThread::currentThreadId());
}

TEST(HttpClient, UrlEncodeKeepsFieldsApart)
{
    EXPECT_EQ(UrlEncode(QStringLiteral("Smith & Sons=1")), QStringLiteral("Smith%20%26%20Sons%3D1"));
}

TEST(HttpClient, ProxyFollowsTheProgramOptions)
{
    FollowProxySettings();
    OptionsType options;
    options.ProxyServer = QStringLiteral("proxy.club.local");
    options.ProxyPort = 3128;
    options.ProxyUserName = QStringLiteral("timer");
    ApplyProxySettings(options);
    EXPECT_EQ(HttpProxy().Server, QStringLiteral("proxy.club.local"));
    EXPECT_EQ(HttpProxy().Port, 3128);
    ApplyProxySettings(OptionsType());
    EXPECT_TRUE(HttpProxy().Server.isEmpty());
    SetProxySettingsListener({});
}
