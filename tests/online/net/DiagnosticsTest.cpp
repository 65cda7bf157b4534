/*
 * Checks how diagnostic lines are captured and posted with the user's name, address and comment.
 * Lines collect in a program-wide text while capture is on; PostDiagnostics sends that text as a
 * form to the site in the service settings, which is a local server here. Capture, online settings
 * and service settings are shared by the whole program, so the fixture puts them back after each
 * test.
 */
#include "online/net/Diagnostics.h"

#include "core/records/OnlineSettings.h"
#include "core/records/ServiceSettings.h"

#include "support/LocalHttpServer.h"

#include <gtest/gtest.h>

using namespace pistora;

namespace {

class DiagnosticsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DiagnosticsCapture() = DiagnosticsCaptureType();
        OnlineSettings = OnlineSettingsType();
    }
    void TearDown() override
    {
        // Undoes useSite, so no later test posts to a local server that is already gone.
        SetServiceSettings(ServiceSettingsType());
        DiagnosticsCapture() = DiagnosticsCaptureType();
        OnlineSettings = OnlineSettingsType();
    }
    // Starts from default service settings, so anything set earlier is dropped along with the old
    // site.
    static void useSite(const QString &site)
    {
        ServiceSettingsType s;
        s.MakerSite = site;
        SetServiceSettings(s);
    }
};

} // namespace

TEST_F(DiagnosticsTest, LinesAreAddedOnlyWhileCaptureIsOn)
{
    AddToDiagnostics(QStringLiteral("Rx B 1"));
    EXPECT_TRUE(DiagnosticsCapture().Diagnostics.isEmpty());
    SetCapture(true);
    EXPECT_TRUE(OnlineSettings.CaptureDiagnostics);
    AddToDiagnostics(QStringLiteral("ZV B 0"));
    AddToDiagnostics(QStringLiteral("ZV E"));
    // Each line is closed by a carriage return, the last one too. The line added before SetCapture
    // is not recovered.
    EXPECT_EQ(DiagnosticsCapture().Diagnostics, QStringLiteral("ZV B 0\rZV E\r"));

    // The switch as the defaults file read it.
    DiagnosticsCapture().Capture = false;
    // The switch exists twice, as a stored setting and as the running state. SetCapture changes
    // both, while TakeCaptureSetting carries the stored one over.
    OnlineSettings.CaptureDiagnostics = true;
    TakeCaptureSetting();
    EXPECT_TRUE(DiagnosticsCapture().Capture);
}

TEST_F(DiagnosticsTest, BoxesLoseCommasAndApostrophes)
{
    // A comma becomes a space and a hyphen, and the blank after it stays, so "Smith, Jo" turns
    // into "Smith - Jo". An apostrophe becomes a backquote.
    EXPECT_EQ(DiagnosticsBoxText(QStringLiteral("Smith, Jo's club")), QStringLiteral("Smith - Jo`s club"));
    EXPECT_EQ(DiagnosticsBoxText(QStringLiteral("plain")), QStringLiteral("plain"));
}

TEST_F(DiagnosticsTest, EveryValueStaysInItsOwnField)
{
    // The name contains "&name=", which unescaped would start a second name field. Encoded as %26
    // and %3D, it stays part of the value.
    EXPECT_EQ(DiagnosticsFormBody(QStringLiteral("Pistora"), QStringLiteral("A&name=B"), QStringLiteral("a@b.c"),
                                  QStringLiteral("slow=yes"), QStringLiteral("Rx B 1\rRx E 1\r")),
              QStringLiteral("&software=Pistora&name=A%26name%3DB&email=a%40b.c&comment=slow%3Dyes"
                             "&data=Rx%20B%201%0DRx%20E%201%0D"));
}

TEST_F(DiagnosticsTest, ThePostGoesToTheDiagnosticsPageAndSaysHowItWent)
{
    SetCapture(true);
    AddToDiagnostics(QStringLiteral("Ver 8.04  Rev 7"));
    test::LocalHttpServer server;
    server.setReply(200, "Thank you, received");
    useSite(server.baseUrl());
    DiagnosticsSendResult result = PostDiagnostics(QStringLiteral("Pistora"), QStringLiteral("Jo, Timer"),
                                                   QStringLiteral("jo@club.org"), QStringLiteral("it's slow"));
    EXPECT_TRUE(result.Sent);
    EXPECT_EQ(result.Reply, QStringLiteral("Thank you, received"));
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_TRUE(server.requests[0].startsWith("POST /OndrelDiagnosticsCapture.php "));
    // The name and comment have their comma and apostrophe replaced before they are encoded, so
    // "it's" arrives as it%60s.
    EXPECT_TRUE(server.requests[0].endsWith("\r\n\r\n&software=Pistora&name=Jo%20-%20Timer&email=jo%40club.org"
                                            "&comment=it%60s%20slow&data=Ver%208.04%20%20Rev%207%0D"));

    // An answer with an error status counts as not sent although it has a body, and the failure
    // text names the status.
    server.setReply(503, "down for maintenance");
    result = PostDiagnostics(QStringLiteral("Pistora"), QString(), QString(), QString());
    EXPECT_FALSE(result.Sent);
    EXPECT_TRUE(result.Failure.contains(QStringLiteral("503"))) << result.Failure.toStdString();

    useSite(QString());
    result = PostDiagnostics(QStringLiteral("Pistora"), QString(), QString(), QString());
    EXPECT_FALSE(result.Sent);
    EXPECT_FALSE(result.Failure.isEmpty());
    // The posts answered with 200 and 503 make two; the one without a site never reached the
    // server.
    EXPECT_EQ(server.requests.size(), 2);
}
