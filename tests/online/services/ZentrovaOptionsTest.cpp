/*
 * Checks how a message choice becomes the values queued for sending, how a logo reply and a PDF
 * name are cut to their limits, and how a page is fetched over HTTP. The first three tests call
 * plain functions that need no set-up. The page tests first store a server address in the service
 * settings, where RTGetPage finds it, and a local server plays the good reply, the error status or
 * the silence. RTGetPage answers through its return value and through the result it is handed, so
 * both are looked at.
 */
#include "online/services/ZentrovaOptions.h"

#include "core/records/ServiceSettings.h"
#include "online/net/HttpClient.h"
#include "online/services/ZentrovaService.h"

#include "support/CleanProgram.h"
#include "support/LocalHttpServer.h"

#include <gtest/gtest.h>

using namespace pistora;
using Choice = RTMessageChoice;

TEST(RTMessage, WhatSendQueuesForEachChoice)
{
    // Each row gets the same text "Hold" and seconds "15"; only SendThenErase turns the latter
    // into Who = 15. ToFISLive needs box and active both true, and SendThenErase keeps it false
    // even then.
    const struct {
        Choice choice;
        bool box, active;
        QString zentrova;
        qint32 who;
        bool toFIS;
    } rows[] = {
        {Choice::SendThenErase, true, true, QStringLiteral("Hold"), 15, false},
        {Choice::Clear, true, true, QString(), 0, true},
        {Choice::Send, true, true, QStringLiteral("Hold"), 0, true},
        {Choice::Send, false, true, QStringLiteral("Hold"), 0, false},
        {Choice::Send, true, false, QStringLiteral("Hold"), 0, false},
        {Choice::SendEraseWhenTimingResumes, true, true, QStringLiteral("Hold"), 0, false},
    };
    for (const auto &r : rows) {
        const RTMessageSendType send = RTMessageToSend(r.choice, QStringLiteral("Hold"), QStringLiteral("15"), r.box, r.active);
        SCOPED_TRACE(int(r.choice));
        EXPECT_EQ(send.ZentrovaText, r.zentrova);
        EXPECT_EQ(send.Who, r.who);
        EXPECT_EQ(send.ToFISLive, r.toFIS);
        // For Clear the text is empty although ToFISLive is true, so the flag, not the text, tells
        // a wipe from nothing to send.
        EXPECT_EQ(send.FISLiveText, r.toFIS ? r.zentrova : QString());
    }
    EXPECT_FALSE(RTMessageFISLiveBoxEnabled(Choice::Send, false, false));
    EXPECT_TRUE(RTMessageFISLiveBoxEnabled(Choice::SendThenErase, true, false));
    EXPECT_FALSE(RTMessageFISLiveBoxEnabled(Choice::SendThenErase, true, true));
    EXPECT_TRUE(RTMessageFISLiveBoxEnabled(Choice::Clear, true, true));
}

TEST(RTLogos, TheReplyFillsInOrderUpTo5000Names)
{
    EXPECT_EQ(LoadLogoList(QStringLiteral("A,B,C")), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    // Only the empty name after the last comma goes; leading blanks stay part of a name.
    EXPECT_EQ(LoadLogoList(QStringLiteral(" A, B,")), (QStringList{QStringLiteral(" A"), QStringLiteral(" B")}));
    EXPECT_TRUE(LoadLogoList(QStringLiteral("  ")).isEmpty());
    QStringList many;
    for (int n = 1; n <= 6000; ++n)
        many << QStringLiteral("L%1").arg(n);
    const QStringList names = LoadLogoList(many.join(u','));
    // Names past the limit are dropped from the end. The size is asserted first because last()
    // needs a non-empty list.
    ASSERT_EQ(names.size(), RTMaxLogos);
    EXPECT_EQ(names.last(), QStringLiteral("L5000"));
}

TEST(RTPDFName, TheProposalDropsTheExtensionAndKeepsTwentyCharacters)
{
    EXPECT_EQ(RTProposedPDFName(QStringLiteral("/tmp/Results.pdf")), QStringLiteral("Results"));
    // "Official Results Run" is exactly 20 characters (8+1+7+1+3), so the cut falls before the
    // blank.
    EXPECT_EQ(RTProposedPDFName(QStringLiteral("/tmp/Official Results Run Two.pdf")), QStringLiteral("Official Results Run"));
}

class RTGetPageTest : public test::CleanProgramTest {
protected:
    void SetUp() override
    {
        CleanProgramTest::SetUp();
        ServiceSettingsType s;
        s.ZentrovaServer = server.baseUrl();
        SetServiceSettings(s);
    }
    // Built with the fixture, so its address is known by the time SetUp stores it.
    test::LocalHttpServer server;
};

TEST_F(RTGetPageTest, AReplyAnErrorPageAndATimeOut)
{
    server.setReply(200, "**\n3,Start List\n5,Results\n");
    HttpResultType result;
    const QString reply = RTGetPage(RTAttachedReportsPage, QStringLiteral("?R=77"), result);
    EXPECT_TRUE(result.Ok());
    EXPECT_EQ(test::LocalHttpServer::RequestPath(server.requests.last()), QByteArray("/rtattachedreports.php"));
    EXPECT_EQ(test::LocalHttpServer::RequestFields(server.requests.last()).queryItemValue(QStringLiteral("R")),
              QStringLiteral("77"));
    const QList<RTAttachedReportType> rows = RTAttachedReportList(reply);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0], (RTAttachedReportType{3, QStringLiteral("Start List")}));
    EXPECT_EQ(rows[1], (RTAttachedReportType{5, QStringLiteral("Results")}));

    // The 500 reply has a body, yet an empty string must come back, so that error text is not
    // parsed as data.
    server.setReply(500, "**");
    EXPECT_TRUE(RTGetPage(RTLogosPage, QString(), result).isEmpty());
    EXPECT_FALSE(result.Ok());

    server.setSilent(true);
    EXPECT_TRUE(RTGetPage(RTLogosPage, QString(), result, 300).isEmpty());
    EXPECT_FALSE(result.Completed);
}

TEST(RTGetPageUnset, WithoutAServerNothingIsAsked)
{
    ServiceSettingsType s;
    SetServiceSettings(s);
    HttpResultType result;
    EXPECT_TRUE(RTGetPage(RTLogosPage, QString(), result).isEmpty());
    EXPECT_FALSE(result.Ok());
    EXPECT_FALSE(result.Error.isEmpty());
}
