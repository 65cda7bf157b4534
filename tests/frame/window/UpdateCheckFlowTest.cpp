/*
 * Tests the software update check against a small HTTP server on the same machine, and the about
 * box with its diagnostics. The check takes its site from the global service settings and reports
 * back through scripted prompts, the callbacks of its context and the error trace switch. The
 * fixture points the settings at the local server and sets the globals back afterwards.
 */
#include "frame/dialogs/AboutBox.h"
#include "frame/dialogs/SoftwareUpdateForm.h"

#include "core/base/ErrorTrace.h"
#include "core/records/ServiceSettings.h"
#include "online/net/Diagnostics.h"
#include "support/LocalHttpServer.h"
#include "support/ScriptedPrompts.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace pistora;

namespace {

class UpdateCheckFlow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The trace starts switched off, so that finding it on later can only come from the check
        // itself.
        SetErrorTraceOn(false);
        ServiceSettingsType s;
        s.MakerSite = server.baseUrl();
        SetServiceSettings(s);
    }
    void TearDown() override
    {
        // The settings are global and still name this test's server, which goes away with the
        // fixture.
        SetServiceSettings(ServiceSettingsType());
        SetErrorTraceOn(false);
    }
    test::LocalHttpServer server;
    test::ScriptedPrompts prompts;
};

} // namespace

TEST_F(UpdateCheckFlow, AnAnswerSwitchesTheTraceOnAndShowsNoticesAndChanges)
{
    server.setReply(200, "<MessageType>Warning</MessageType><br><MessageText>Check your timer</MessageText><br>"
                         "</Message><br><NewVersion>N</NewVersion><br><Changes></Changes><br>"
                         "<Change>Faster reports</Change><br></Changes><br>");
    QStringList shownChanges;
    QString shownNote;
    bool quit = false;
    UpdateCheckContext context;
    context.ClubName = QStringLiteral("Sun Valley");
    // Returning false stands for a user who declines the update, so the quit callback must stay
    // uncalled.
    context.ShowUpdateDialog = [&](const QString &note, const QStringList &changes) {
        shownNote = note;
        shownChanges = changes;
        return false;
    };
    context.RequestQuit = [&] { quit = true; };
    CheckForSoftwareUpdates(context);

    EXPECT_TRUE(ErrorTraceOn());
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_TRUE(server.requests[0].startsWith("GET /updatesPS.php?ver=804&rev=7&"));
    // The space in the club name is sent as an underscore: "Sun Valley" becomes Sun_Valley.
    EXPECT_TRUE(server.requests[0].contains("&ClubName=Sun_Valley"));
    EXPECT_EQ(prompts.texts, QStringList{QStringLiteral("Check your timer")});
    EXPECT_EQ(prompts.kinds.value(0), PromptKind::Warning);
    EXPECT_EQ(shownChanges, QStringList{QStringLiteral("Faster reports")});
    EXPECT_TRUE(shownNote.startsWith(QStringLiteral("This does not include a Version change")));
    EXPECT_FALSE(quit);
}

TEST_F(UpdateCheckFlow, NoSiteOrNoAnswerLeavesTheTraceOffAndSaysNothing)
{
    // First case: a site is set but its server no longer listens. The second case below runs with
    // a default settings record, and neither may show a prompt.
    server.setSilent(true);
    server.close();
    CheckForSoftwareUpdates(UpdateCheckContext());
    EXPECT_FALSE(ErrorTraceOn());

    SetServiceSettings(ServiceSettingsType());
    CheckForSoftwareUpdates(UpdateCheckContext());
    EXPECT_FALSE(ErrorTraceOn());
    EXPECT_TRUE(prompts.texts.isEmpty());
}

TEST(AboutBox, SplashHidesOkAndDiagnosticsAreTakenOnce)
{
    TAboutBox box;
    EXPECT_EQ(box.Version->text(), QStringLiteral("Version 8.04"));
    EXPECT_EQ(box.RevisionLabel->text(), QStringLiteral("Revision 7"));
    EXPECT_EQ(box.SubRevLabel->text(), QStringLiteral("Sub Rev 2"));
    box.SetSplash(true);
    // The box is never shown here, so isVisible would be false for each of its controls. isHidden
    // tells what SetSplash itself did.
    EXPECT_TRUE(box.OKButton->isHidden());
    EXPECT_FALSE(box.LoadingLabel->isHidden());

    // The capture record is global, so it is emptied first. With Capture still off, saving must
    // leave it empty.
    DiagnosticsCapture() = DiagnosticsCaptureType();
    TAboutBox::SaveInitialDiagnostics({QStringLiteral("Div")});
    EXPECT_TRUE(DiagnosticsCapture().Diagnostics.isEmpty());
    DiagnosticsCapture().Capture = true;
    TAboutBox::SaveInitialDiagnostics({QStringLiteral("Div"), QStringLiteral("Club")});
    const QStringList lines = DiagnosticsCapture().Diagnostics.split(u'\r', Qt::SkipEmptyParts);
    // One version line, the two strings passed in and two closing lines make five.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], QStringLiteral("Ver 8.04  Rev 7"));
    EXPECT_EQ(lines[2], QStringLiteral("Club"));
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("Total memory: ")));
    // A second call with other text changes nothing: the count stays at five, so the first capture
    // is kept.
    TAboutBox::SaveInitialDiagnostics({QStringLiteral("x")});
    EXPECT_EQ(DiagnosticsCapture().Diagnostics.split(u'\r', Qt::SkipEmptyParts).size(), 5);
}
