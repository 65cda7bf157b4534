/*
 * Checks the HTTP layer against a small local server that records raw requests and plays back set
 * replies, delays or silence. The plain requests report whatever answer came, while the form posts
 * built on them add a shared busy flag, a record of the last post and the rule that an error
 * status is a failure. ObHttpGet and the text helpers cover how reply bytes become text and how
 * values are encoded. As the busy flag and HTTPPostData() are shared by the whole program, a test
 * that starts a post waits for it to end before it returns.
 */
#include "online/net/HttpClient.h"
#include "online/net/OverbyteHttp.h"

#include "core/model/Defaults.h"

#include "support/LocalHttpServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

using namespace pistora;

TEST(HttpClient, PostSendsTheFormBodyAndReturnsTheReply)
{
    test::LocalHttpServer server;
    // The single byte E9 is not valid UTF-8 on its own, so the expected letter appears only if a
    // reply without a byte order mark is read by code page.
    server.setReply(200, "OK \xE9");
    const QString reply = PostAndWait(server.baseUrl() + QStringLiteral("/SoftwareErrorLogCapture.php"),
                                      QStringLiteral("?software=Pistora&log=a%20b"));
    EXPECT_EQ(reply, QStringLiteral("OK \u00E9"));
    ASSERT_EQ(server.requests.size(), 1);
    const QByteArray &req = server.requests[0];
    EXPECT_TRUE(req.startsWith("POST /SoftwareErrorLogCapture.php "));
    EXPECT_TRUE(req.contains("Content-Type: application/x-www-form-urlencoded"));
    // The blank line in the pattern ties the match to the start of the body, so nothing may come
    // before the "&" that replaced the "?".
    EXPECT_TRUE(req.endsWith("\r\n\r\n&software=Pistora&log=a%20b"));
    EXPECT_FALSE(HTTPPostBusy());
}

// Completed says only that an answer came, whatever its status; callers that need success must
// look at the status as well.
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
    // The limit is far above the 300 ms asked for, so a slow machine passes but a request that
    // ignores its time-out does not.
    EXPECT_LT(clock.elapsed(), 5000);

    // A scheme other than HTTP must not complete, or a configured address could read local files.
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
    // The callback writes to locals by reference, which is sound because loop.exec() below keeps
    // this frame alive until it has run or five seconds have passed.
    PerformHttpAsync(request, &context, [&](const HttpResultType &r) {
        got = r;
        thread = QThread::currentThreadId();
        loop.quit();
    });
    // Ends the loop if no result comes, so a lost callback fails the checks below instead of
    // hanging the run.
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_TRUE(got.Completed);
    EXPECT_EQ(got.Body, QByteArray("<NewVersion>N</NewVersion>"));
    EXPECT_EQ(thread, QThread::currentThreadId());
}

TEST(HttpClient, UrlEncodeKeepsFieldsApart)
{
    // The "&" and "=" would otherwise split the value into a second field; they become %26 and
    // %3D, and a space becomes %20, not "+".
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
    // Default options must clear the proxy again, not leave the earlier server in force.
    ApplyProxySettings(OptionsType());
    EXPECT_TRUE(HttpProxy().Server.isEmpty());
    // The listener and the proxy are program-wide, so both are put back to empty for the tests
    // that follow.
    SetProxySettingsListener({});
}

namespace {

// Runs the caller's events until `done` holds or `ms` have passed.
template <typename Done>
bool waitFor(Done done, int ms = 5000)
{
    // Each pass handles events for at most about 20 ms before the condition is tested again. The
    // last call to done() decides the result, so a condition met just as time runs out still
    // counts.
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

} // namespace

TEST(HttpPost, AnErrorStatusIsAFailedPost)
{
    test::LocalHttpServer server;
    server.setReply(500, "Internal error page");
    // The text of an error page must not reach the caller as if it were the reply, so both the
    // return value and the kept Result are empty. PostFormAndWait below is the way to learn that
    // an answer did come, and with which status.
    EXPECT_EQ(PostAndWait(server.baseUrl() + QStringLiteral("/x.php"), QStringLiteral("a=1")), QString());
    EXPECT_TRUE(HTTPPostData().Result.isEmpty());
    const HttpResultType result = PostFormAndWait(server.baseUrl() + QStringLiteral("/x.php"), QStringLiteral("a=1"));
    EXPECT_TRUE(result.Completed);
    EXPECT_FALSE(result.Ok());
    EXPECT_TRUE(result.FailureText().contains(QStringLiteral("500")));
    EXPECT_FALSE(HTTPPostBusy());
}

TEST(HttpPost, OnlyALeadingQuestionMarkBecomesAnAmpersand)
{
    test::LocalHttpServer server;
    server.setReply(200, "ok");
    // The second row has its "?" in the middle and must go out unchanged; the third shows that an
    // empty form is still posted and still gets its reply.
    const struct {
        const char *params, *sent;
    } rows[] = {{"?a=1&b=2", "&a=1&b=2"}, {"a=1?b", "a=1?b"}, {"", ""}};
    for (const auto &r : rows) {
        // The server gathers requests over all rows, so the list is emptied for the count of one
        // and the index 0 below to mean this row.
        server.requests.clear();
        EXPECT_EQ(PostAndWait(server.baseUrl() + QStringLiteral("/p"), QString::fromLatin1(r.params)),
                  QStringLiteral("ok"));
        ASSERT_EQ(server.requests.size(), 1);
        EXPECT_TRUE(server.requests[0].endsWith(QByteArray("\r\n\r\n") + r.sent)) << r.params;
        EXPECT_EQ(HTTPPostData().Params, QString::fromLatin1(r.sent));
        EXPECT_EQ(HTTPPostData().Result, QStringLiteral("ok"));
    }
}

TEST(HttpPost, AStartWhileBusySendsNothingAndLeavesTheRequestAlone)
{
    test::LocalHttpServer server;
    // The 300 ms delay keeps the first post under way while the second and third are tried.
    server.setHandler([](const QByteArray &) {
        test::LocalHttpServer::Answer a;
        a.Body = "first";
        a.DelayMs = 300;
        return a;
    });
    QObject context;
    HttpResultType first;
    bool firstDone = false;
    ASSERT_TRUE(PostForm(server.baseUrl() + QStringLiteral("/first"), QStringLiteral("n=1"), &context,
                         [&](const HttpResultType &r) {
                             first = r;
                             firstDone = true;
                         }));
    EXPECT_TRUE(HTTPPostBusy());
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(PostAndWait(server.baseUrl() + QStringLiteral("/second"), QStringLiteral("n=2")), QString());
    // Less than the server's 300 ms, so the refused post cannot have waited for the first one to
    // finish.
    EXPECT_LT(clock.elapsed(), 200);
    // A refused start must not overwrite the record of the running post, whose reply is still to
    // be filled in.
    EXPECT_EQ(HTTPPostData().URL, server.baseUrl() + QStringLiteral("/first"));
    EXPECT_EQ(HTTPPostData().Params, QStringLiteral("n=1"));
    EXPECT_FALSE(PostForm(server.baseUrl() + QStringLiteral("/third"), QString(), &context, {}));

    ASSERT_TRUE(waitFor([&] { return firstDone; }));
    EXPECT_EQ(first.Body, QByteArray("first"));
    EXPECT_FALSE(HTTPPostBusy());
    // Checked after the first reply, when a second or third request queued by mistake would have
    // had time to arrive.
    EXPECT_EQ(server.requests.size(), 1);
}

TEST(HttpPost, ADeadOrSilentHostEndsWithinTheTimeOutWhileEventsRun)
{
    // Nothing listens on a port that was just given up.
    QString deadUrl;
    {
        // The server exists only to obtain a free port; leaving the block destroys it and gives
        // the port up.
        test::LocalHttpServer gone;
        deadUrl = gone.baseUrl() + QStringLiteral("/x");
    }
    EXPECT_EQ(PostAndWait(deadUrl, QStringLiteral("a=1")), QString());
    EXPECT_FALSE(HTTPPostBusy());

    test::LocalHttpServer silent;
    silent.setSilent(true);
    int ticks = 0;
    QTimer beat;
    QObject::connect(&beat, &QTimer::timeout, [&] { ++ticks; });
    beat.start(20);
    QElapsedTimer clock;
    clock.start();
    const HttpResultType result = PostFormAndWait(silent.baseUrl() + QStringLiteral("/x"), QStringLiteral("a=1"), 400);
    EXPECT_FALSE(result.Completed);
    // The time-out passed above is 400 ms, and the rest is slack for a slow machine.
    EXPECT_LT(clock.elapsed(), 3000);
    // The window's timers kept running while the post was out.
    EXPECT_GE(ticks, 5);
    EXPECT_FALSE(HTTPPostBusy());
}

TEST(HttpPost, TheBusyFlagClearsWhenTheCallerHasGone)
{
    test::LocalHttpServer server;
    server.setReply(200, "late");
    bool called = false;
    {
        // The context dies at the end of this block, while the post is still out. Its callback
        // must then be dropped, but the busy flag has to clear all the same, or no later post
        // could start.
        QObject context;
        ASSERT_TRUE(PostForm(server.baseUrl() + QStringLiteral("/x"), QString(), &context,
                             [&](const HttpResultType &) { called = true; }));
    }
    ASSERT_TRUE(waitFor([] { return !HTTPPostBusy(); }));
    EXPECT_FALSE(called);
    // The reply is recorded even though nobody was left to be told of it.
    EXPECT_EQ(HTTPPostData().Result, QStringLiteral("late"));
}

TEST(ObHttpGet, TheReplyIsKeptOnlyWhenOneArrived)
{
    test::LocalHttpServer server;
    QString deadUrl;
    {
        test::LocalHttpServer gone;
        deadUrl = gone.baseUrl() + QStringLiteral("/x");
    }
    // This value is carried through the failing calls below: a dead host, a 404 page and an empty
    // 200 reply must each leave it as "abc". Only the last reply, which has text, replaces it.
    QString reply = QStringLiteral("abc");
    OverbyteHTTPForm().ObHttpGet(deadUrl, 2000, reply);
    EXPECT_EQ(reply, QStringLiteral("abc"));
    QString empty;
    OverbyteHTTPForm().ObHttpGet(deadUrl, 2000, empty);
    EXPECT_TRUE(empty.isEmpty());

    server.setReply(404, "Not found page");
    OverbyteHTTPForm().ObHttpGet(server.baseUrl() + QStringLiteral("/x"), 2000, reply);
    EXPECT_EQ(reply, QStringLiteral("abc"));

    server.setReply(200, "");
    OverbyteHTTPForm().ObHttpGet(server.baseUrl() + QStringLiteral("/x"), 2000, reply);
    EXPECT_EQ(reply, QStringLiteral("abc"));

    server.setReply(200, "1234*\nsecond\xe9");
    OverbyteHTTPForm().ObHttpGet(server.baseUrl() + QStringLiteral("/x"), 2000, reply);
    // The lone LF becomes CR LF and the byte E9 becomes its letter.
    EXPECT_EQ(reply, QStringLiteral("1234*\r\nsecond\u00e9"));
    EXPECT_FALSE(QFile::exists(QStringLiteral("Temp1.txt")));
}

TEST(ObHttpGet, ALateAnswerIsNoReplyAndTheNextGetWorks)
{
    test::LocalHttpServer server;
    int calls = 0;
    server.setHandler([&](const QByteArray &) {
        test::LocalHttpServer::Answer a;
        a.Body = "late";
        // Only the first request is held back, for 1500 ms against a time-out of 300 ms; the
        // second is answered at once.
        a.DelayMs = ++calls == 1 ? 1500 : 0;
        return a;
    });
    QString reply;
    QElapsedTimer clock;
    clock.start();
    OverbyteHTTPForm().ObHttpGet(server.baseUrl() + QStringLiteral("/slow"), 300, reply);
    EXPECT_TRUE(reply.isEmpty());
    // Under 1400 ms, so the first get returned before its answer was sent, and the next get starts
    // while that answer is still outstanding.
    EXPECT_LT(clock.elapsed(), 1400);
    OverbyteHTTPForm().ObHttpGet(server.baseUrl() + QStringLiteral("/slow"), 2000, reply);
    EXPECT_EQ(reply, QStringLiteral("late"));
}

TEST(HttpText, RepliesAreReadByTheirByteOrderMark)
{
    // Without a mark the bytes are read by code page; the marks select UTF-8 and the two UTF-16
    // byte orders, and are not part of the text. Lone CR and lone LF become CR LF, while an
    // existing CR LF is not doubled. The literals are split after the mark because the letters
    // that follow would be taken as more hex digits, and the UTF-16 rows give their length of 6
    // because they hold zero bytes.
    const struct {
        QByteArray body;
        QString text;
    } rows[] = {
        {QByteArray("caf\xe9\r\nx\ry"), QStringLiteral("caf\u00e9\r\nx\r\ny")},
        {QByteArray("\xef\xbb\xbf" "caf\xc3\xa9\n"), QStringLiteral("caf\u00e9\r\n")},
        {QByteArray("\xff\xfe" "A\0B\0", 6), QStringLiteral("AB")},
        {QByteArray("\xfe\xff\0A\0B", 6), QStringLiteral("AB")},
    };
    for (const auto &r : rows)
        EXPECT_EQ(ReplyText(r.body), r.text) << r.body.toHex().constData();
}

TEST(HttpText, FormValuesAreTheirCodePageBytesEncoded)
{
    // The accented letter goes out as its one code page byte, %E9, where UTF-8 would give %C3%A9.
    EXPECT_EQ(FormEncode(QStringLiteral("Caf\u00e9 & Bar=1\r")), QStringLiteral("Caf%E9%20%26%20Bar%3D1%0D"));
    // The second argument lists signs to leave alone: "+" stays, while "%" is still coded as %25.
    EXPECT_EQ(FormEncode(QStringLiteral("A+B%"), "+"), QStringLiteral("A+B%25"));
}
