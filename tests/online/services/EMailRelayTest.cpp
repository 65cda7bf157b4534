/*
 * Covers sending mail through a web relay and the helpers around it: encoding, recipient lists,
 * address checks and attachment names. The fixture points the maker site at a local HTTP server,
 * so SendEmailThroughRelay() runs its whole path and the test reads the request as the relay
 * would. Field values are coded twice, first with the relay's "#" codes and then with the usual
 * percent codes of a form. Whether a mail counts as sent depends on both the status and the text
 * of the reply.
 */
#include "online/services/EMailRelay.h"

#include "core/base/Cp1252.h"
#include "core/files/DataFolder.h"
#include "core/model/RaceData.h"
#include "core/records/ServiceSettings.h"

#include "support/CleanProgram.h"
#include "support/LocalHttpServer.h"
#include "support/TestFiles.h"

#include <QFile>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace pistora {
namespace {

class EMailRelayTest : public test::CleanProgramTest {
protected:
    void SetUp() override
    {
        CleanProgramTest::SetUp();
        ServiceSettingsType s = ServiceSettings();
        // Only this setting is changed on a copy of the current ones, after the base class has
        // done its own set-up.
        s.MakerSite = server.baseUrl();
        SetServiceSettings(s);
    }

    // The values are chosen to exercise the encoding: two recipients joined by ";", a body with
    // "&" and a literal "#20", an underscore in the file name, and line ends in both texts.
    static EmailRelayRequestType request()
    {
        EmailRelayRequestType r;
        r.To = QStringLiteral("results@example.org;fis@example.org");
        r.From = QStringLiteral("secretary@club.example");
        r.FromName = QStringLiteral("Race Secretary");
        r.Subject = QStringLiteral("USA.0123");
        r.Body = QStringLiteral("Results & points #20 attached\r\n");
        r.FileName = QStringLiteral("USA0123_1234.xml");
        r.File = QStringLiteral("<?xml version=\"1.0\"?>\r\n<Fisresults/>");
        return r;
    }

    test::LocalHttpServer server;
};

TEST_F(EMailRelayTest, EncodingPassesTheRelaysOwnSignsAndCodesTheRest)
{
    // The code is "#" and the character's Unicode value in hex: two digits for the accented
    // letter, E9, but four for the euro sign, 20AC, which is not its code page byte.
    const struct {
        const char *In;
        const char *Out;
    } cases[] = {
        {" ", "#20"},
        {"&", "#26"},
        {"\r\n", "#0D#0A"},
        {"\xc3\xa9", "#E9"},
        {"\xe2\x82\xac", "#20AC"},
        {"Az09!$%=~@^`()", "Az09!$%=~@^`()"},
        {"\"':;<>?_{|}", "#22#27#3A#3B#3C#3E#3F#5F#7B#7C#7D"},
        // "#" is coded too, so a "#20" typed in a text comes back as typed.
        {"#20", "#2320"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(EmailMyEncode(QString::fromUtf8(c.In)), QString::fromLatin1(c.Out)) << c.In;
}

TEST_F(EMailRelayTest, TheRequestPostsEveryFieldInOrderToTheRelayPage)
{
    server.setReply(200, "Email sent to results@example.org");
    const EmailRelayResultType result = SendEmailThroughRelay(request());
    EXPECT_TRUE(result.Sent) << result.Failure.toStdString();
    EXPECT_EQ(result.Reply, QStringLiteral("Email sent to results@example.org"));
    ASSERT_EQ(server.requests.size(), 1);
    const QByteArray &sent = server.requests.first();
    EXPECT_TRUE(test::LocalHttpServer::IsPost(sent));
    EXPECT_EQ(test::LocalHttpServer::RequestPath(sent), QByteArray("/EmailFromSoftware.php"));
    const QUrlQuery fields = test::LocalHttpServer::RequestFields(sent);
    QStringList names;
    // A pair without a name is skipped, so a leading "&" in the body does not count as a field.
    for (const auto &item : fields.queryItems())
        if (!item.first.isEmpty())
            names << item.first;
    // The recipients go out twice, as "to" and as "sendTo", and the order is part of what is
    // checked.
    EXPECT_EQ(names, (QStringList{"to", "From", "FromName", "sendTo", "Subject", "Body", "fileName", "file"}));
    const EmailRelayRequestType r = request();
    const auto value = [&](const char *name) {
        // Full decoding takes off only the percent codes and leaves the relay's own "#" codes, so
        // the values can be compared with EmailMyEncode().
        return fields.queryItemValue(QString::fromLatin1(name), QUrl::FullyDecoded);
    };
    EXPECT_EQ(value("to"), EmailMyEncode(r.To));
    EXPECT_EQ(value("sendTo"), EmailMyEncode(r.To));
    // Each space gives #20 and "&" gives #26, while the "#20" typed in the body becomes #2320, so
    // the relay can tell it from a coded space.
    EXPECT_EQ(value("Body"), QStringLiteral("Results#20#26#20points#20#2320#20attached#0D#0A"));
    EXPECT_EQ(value("file"), EmailMyEncode(r.File));
    EXPECT_EQ(value("fileName"), QStringLiteral("USA0123#5F1234.xml"));
}

TEST_F(EMailRelayTest, AFailedRelayIsNeverShownAsSent)
{
    // The first row has the wording of a success but status 500, so the text alone must not
    // decide. The third has status 200 but an error text, so the status alone must not decide
    // either.
    const struct {
        int Status;
        const char *Body;
        bool HostInText; // the "not online" box
    } cases[] = {
        {500, "Email sent", true},               // an error page, whatever it says
        {200, "", true},                         // no reply
        {200, "Error: mail could not be sent", false},
    };
    for (const auto &c : cases) {
        server.setReply(c.Status, c.Body);
        const EmailRelayResultType result = SendEmailThroughRelay(request());
        EXPECT_FALSE(result.Sent) << c.Status << c.Body;
        EXPECT_TRUE(result.Failure.startsWith(QStringLiteral("Error sending email\r\r"))) << c.Body;
        if (c.HostInText) {
            // The address is the host of the local server, taken from the maker site, without its
            // port.
            EXPECT_TRUE(result.Failure.contains(QStringLiteral("HTML access is not being allowed to 127.0.0.1")))
                << result.Failure.toStdString();
        }
        ShowEmailRelayResult(result);
        EXPECT_EQ(prompts.kinds.last(), PromptKind::Error);
    }
}

TEST_F(EMailRelayTest, NothingIsSentWithoutARelaySite)
{
    // Replaces the settings made in SetUp() with default ones. The local server is still running,
    // so its empty request list shows that the old site was not used.
    SetServiceSettings(ServiceSettingsType());
    const EmailRelayResultType result = SendEmailThroughRelay(request());
    EXPECT_FALSE(result.Sent);
    EXPECT_TRUE(server.requests.isEmpty());
}

TEST_F(EMailRelayTest, RecipientFileHoldsTheReplyAddressAndTheUsersRecipientsOnly)
{
    ASSERT_TRUE(SaveEmailList(QStringLiteral("me@club.example"), {QStringLiteral("coach@club.example"), QStringLiteral("x@y.z")}));
    // The reply address is the first line and each recipient has a line of its own; the position
    // alone tells them apart when the file is read.
    EXPECT_EQ(test::ReadBytes(EmailListFileName()), QByteArray("me@club.example\r\ncoach@club.example\r\nx@y.z\r\n"));
    QString reply;
    QStringList recipients;
    ASSERT_TRUE(ReadEmailList(reply, recipients));
    EXPECT_EQ(reply, QStringLiteral("me@club.example"));
    EXPECT_EQ(recipients, (QStringList{"coach@club.example", "x@y.z"}));
    ASSERT_TRUE(SaveEmailList(QStringLiteral("me@club.example"), {}));
    // Saving a shorter list replaces the file, so no recipient of the earlier one remains.
    EXPECT_EQ(test::ReadBytes(EmailListFileName()), QByteArray("me@club.example\r\n"));
}

TEST_F(EMailRelayTest, PresetRecipientsFollowTheSportAndLevel)
{
    EmailSettingsType s;
    s.FISAlpineResults = QStringLiteral("fis@desk");
    s.NationalAlpineResults = QStringLiteral("alpine@nat");
    s.NationalSnowboardResults = QStringLiteral("sb@nat");
    s.NationalCrossCountryResults = QStringLiteral("xc@nat");
    s.NationalContact = QStringLiteral("contact@nat");
    s.CanadianRaceEntries = QStringLiteral("entries@can");
    SetEmailSettings(s);
    HeaderDataType h;
    // The same header is used throughout, so each step keeps what was set before. Level F gives
    // the FIS, national and contact addresses, U the national one alone, and C adds the entries
    // address to those of F.
    h.RaceLevel = QLatin1Char('F');
    EXPECT_EQ(PresetRecipients(h), (QStringList{"fis@desk", "alpine@nat", "contact@nat"}));
    h.RaceLevel = QLatin1Char('U');
    EXPECT_EQ(PresetRecipients(h), (QStringList{"alpine@nat"}));
    h.RaceLevel = QLatin1Char('C');
    EXPECT_EQ(PresetRecipients(h), (QStringList{"fis@desk", "alpine@nat", "contact@nat", "entries@can"}));
    // The level is still C here, yet only the cross-country address is left: the sport is decided
    // before the level.
    h.XC = true;
    EXPECT_EQ(PresetRecipients(h), (QStringList{"xc@nat"}));
    // XC is still set as well, so this also shows that snowboard goes before cross-country.
    h.Snowboard = true;
    EXPECT_EQ(PresetRecipients(h), (QStringList{"sb@nat"}));
}

TEST_F(EMailRelayTest, AddressChecksNameEachBadAddress)
{
    // The list is split at ";" and trimmed, so the last address is named without its leading
    // space, and the good one in the middle is passed over. Each message ends with a CR, so
    // several can be joined into one text.
    EXPECT_EQ(RaceFileRecipientErrors(QStringLiteral("bad; good@x.org; worse"), QStringLiteral("me@x.org"),
                                      QStringLiteral("Race")),
              QStringLiteral("Invalid 'To'  Email: bad\rInvalid 'To' Email: worse\r"));
    EXPECT_EQ(RaceFileRecipientErrors(QString(), QString(), QString()),
              QStringLiteral("Missing 'To' Email address\rMissing 'From' Email address\rMissing 'Subject'\r"));
    EXPECT_EQ(RaceFileRecipientErrors(QStringLiteral("a@b.c"), QStringLiteral("me"), QStringLiteral("s")),
              QStringLiteral("Invalid 'From Email: me\r"));
    EXPECT_EQ(ResultsRecipientErrors({QStringLiteral("a@b.c"), QStringLiteral("nobody")}, QStringLiteral("me@x")),
              QStringLiteral("Invalid 'To' Email: nobody\r'Your Email' Address is Invalid: me@x\r"));
    // Eleven is the first count over the limit, and the text repeats the number selected.
    EXPECT_TRUE(TooManyRecipientsText(11).startsWith(
        QStringLiteral("Sorry, can't have more than 10 recipients with the default mail server (you selected 11)\r\r")));
}

TEST_F(EMailRelayTest, HardCopyNamesKeepTheWholeResultsName)
{
    EXPECT_EQ(HardCopyFileName(QStringLiteral("ABCDE.txt")), QStringLiteral("ABCDE Hard Copy.txt"));
    // Only a ".txt" ending is taken off. Here ".1234" belongs to the results name, and dropping it
    // would give different races the same file name.
    EXPECT_EQ(HardCopyFileName(QStringLiteral("USA0123.1234")), QStringLiteral("USA0123.1234 Hard Copy.txt"));
    EXPECT_EQ(HardCopyFileName(QStringLiteral("N1234")), QStringLiteral("N1234 Hard Copy.txt"));
}

TEST_F(EMailRelayTest, WholeFilesAreReadAsCrLfLines)
{
    const QString path = dataFolder() + QStringLiteral("/race.Pistora");
    ASSERT_TRUE(test::WriteBytes(path, "line 1\r\nline \xe9\nlast\r\n"));
    bool ok = false;
    // The lone LF in the file comes back as CR LF, the byte E9 as its letter, and the line end
    // after the last line is left off.
    EXPECT_EQ(EmailReadWholeFile(path, &ok), QString::fromUtf8("line 1\r\nline \xc3\xa9\r\nlast"));
    EXPECT_TRUE(ok);
    // The flag is still true from the read above, so the call itself must set it to false; an
    // empty text alone could also mean an empty file.
    EXPECT_TRUE(EmailReadWholeFile(dataFolder() + QStringLiteral("/missing"), &ok).isEmpty());
    EXPECT_FALSE(ok);
    EXPECT_TRUE(prompts.texts.last().startsWith(QStringLiteral("Unable to Read Race File\r\r")));
}

} // namespace
} // namespace pistora
