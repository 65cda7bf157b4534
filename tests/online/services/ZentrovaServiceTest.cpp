/*
 * Pins down the addresses built from the configured server and the reading of the service's short
 * text replies. The address functions take the base as an argument, except RTServerURL, which
 * reads it from the shared service settings. The reply functions work on text alone, so tables of
 * sample replies cover them without a network. Most samples sit on the edge of a rule: a marker
 * left out, a number out of range or an unfinished line.
 */
#include "online/services/ZentrovaService.h"

#include "core/records/ServiceSettings.h"

#include <gtest/gtest.h>

using namespace pistora;

TEST(ZentrovaService, PageAddressesFollowTheBase)
{
    EXPECT_EQ(RTPageAddress(QStringLiteral("https://zv.example/live/"), RTCompPage),
              QStringLiteral("https://zv.example/live/rtcomp.php"));
    // No scheme: the service is reached by HTTPS.
    EXPECT_EQ(RTPageAddress(QStringLiteral("zv.example"), RTAckPage), QStringLiteral("https://zv.example/rtack.php"));
    EXPECT_EQ(RTPageAddress(QStringLiteral("http://127.0.0.1:81"), RTRegisterPage),
              QStringLiteral("http://127.0.0.1:81/rtregister.php"));
    EXPECT_EQ(RTListingAddress(QStringLiteral("https://zv.example"), 4321),
              QStringLiteral("https://zv.example/race2.php?r=4321"));
    // A blank base gives an empty address, not a scheme with no host.
    EXPECT_TRUE(RTPageAddress(QStringLiteral("  "), RTCompPage).isEmpty());
    EXPECT_TRUE(RTListingAddress(QString(), 1).isEmpty());

    SetServiceSettings(ServiceSettingsType());
    EXPECT_TRUE(RTServerURL().isEmpty());
    ServiceSettingsType s;
    s.ZentrovaServer = QStringLiteral("zv.example/");
    SetServiceSettings(s);
    EXPECT_EQ(RTServerURL(), QStringLiteral("https://zv.example"));
    // The settings outlive this test and no fixture resets them, so the address is taken out again
    // by hand.
    SetServiceSettings(ServiceSettingsType());
}

TEST(ZentrovaService, AnItemIsTakenWhenTheReplyCarriesTwiceX)
{
    // The number before the first "*" must be 2 * x: 617 gives 1234, while 618 would need 1236.
    // Later fields are ignored, and 0 is refused although twice 0 is 0.
    const struct {
        const char *reply;
        qint32 x;
        bool taken;
    } rows[] = {
        {"1234*", 617, true},   {"1234*", 618, false}, {" 1234 *more", 617, true},
        {"1234", 617, false},   {"*", 617, false},     {"abc*", 617, false},
        {"1234*5678*", 617, true}, {"0*", 0, false},
    };
    for (const auto &r : rows)
        EXPECT_EQ(RTAcknowledges(QString::fromLatin1(r.reply), r.x), r.taken) << r.reply << " " << r.x;
}

TEST(ZentrovaService, RegistrationRepliesGiveTheIdOrAMessage)
{
    const struct {
        const char *reply;
        bool ok;
        qint32 id;
    } rows[] = {
        {"4321*Race registered", true, 4321},
        {"Missing race name", false, 0},
        {"99999999999*", false, 0}, // beyond 32 bits
        {"0*", false, 0},           // would read back as "not registered"
        {"*", false, 0},
    };
    for (const auto &r : rows) {
        // Set to 0 for each row, so a refused reply must not leave a partly read number behind.
        qint32 id = 0;
        EXPECT_EQ(RTRegisteredID(QString::fromLatin1(r.reply), id), r.ok) << r.reply;
        EXPECT_EQ(id, r.id) << r.reply;
    }
}

TEST(ZentrovaService, DeleteRepliesByTheirMarkers)
{
    EXPECT_EQ(RTDeleteReply(QStringLiteral("*deleted")), RTDeleteOutcome::Deleted);
    EXPECT_EQ(RTDeleteReply(QStringLiteral("*not found")), RTDeleteOutcome::Refused);
    // Without the "*" the reply is a message to show, even when it contains the word "deleted".
    EXPECT_EQ(RTDeleteReply(QStringLiteral("deleted")), RTDeleteOutcome::Message);
}

TEST(ZentrovaService, AttachmentAndLogoReplies)
{
    // Rows count only after the "**" line and split at their first comma, so report 12 keeps the
    // comma in its name. A line with no number and comma is skipped.
    const QList<RTAttachedReportType> reports =
        RTAttachedReportList(QStringLiteral("Reports\n1,ignored before the marker\n**\n1,Start List\n12,Results, "
                                            "Run 1\nbad line\n"));
    ASSERT_EQ(reports.size(), 2);
    EXPECT_EQ(reports[0], (RTAttachedReportType{1, QStringLiteral("Start List")}));
    EXPECT_EQ(reports[1], (RTAttachedReportType{12, QStringLiteral("Results, Run 1")}));
    // "^^^" ends a line; text without it is dropped, and leading blanks stay because they align
    // the report.
    EXPECT_EQ(RTReportLines(QStringLiteral("  RESULTS^^^\n1  Smith^^^\ntrailing")),
              (QStringList{QStringLiteral("  RESULTS"), QStringLiteral("1  Smith")}));
    EXPECT_TRUE(RTReportDeleted(QStringLiteral("ok ** done")));
    EXPECT_FALSE(RTReportDeleted(QStringLiteral("ok * done")));
    // Here blanks around a name are trimmed and empty names dropped, whereas LoadLogoList keeps
    // the blanks.
    EXPECT_EQ(RTLogoNames(QStringLiteral("Club A, Club B,,")), (QStringList{QStringLiteral("Club A"), QStringLiteral("Club B")}));
}
