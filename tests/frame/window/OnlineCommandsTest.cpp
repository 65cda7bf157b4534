/*
 * Drives the online tab, the link panel and the status bar against a fake server held by the
 * fixture, whose address is put in the service settings before the window is built. A button click
 * or a direct call of the client's timer method starts a request, waitFor runs an event loop until
 * the client signals that it has finished, and the test then reads the race data, labels and
 * status panel. Without a server address a tick ends at once and the queued item stays, so that
 * test does not wait.
 */
#include "frame/window/CompetitorListController.h"
#include "frame/window/OnlineController.h"
#include "frame/window/MainForm.h"
#include "frame/window/SettingsTabsController.h"
#include "frame/tabs/ZentrovaTab.h"

#include "core/model/ChangeStamps.h"
#include "core/model/RaceData.h"
#include "core/records/OnlineSettings.h"
#include "core/records/ServiceSettings.h"
#include "widgets/TabControls.h"
#include "online/services/ZentrovaClient.h"
#include "online/windows/ZentrovaLinkPanel.h"

#include "support/CleanProgram.h"
#include "support/ZentrovaFake.h"

#include <QApplication>
#include <QEventLoop>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

using namespace pistora;

namespace {

class OnlineCommandsTest : public test::CleanProgramTest {
protected:
    void SetUp() override
    {
        test::CleanProgramTest::SetUp();
        ServiceSettingsType services;
        services.ZentrovaServer = zentrova.baseUrl();
        SetServiceSettings(services);
        // Both halves of the race get the same header, so the outcome does not depend on which
        // half is current.
        for (int h = 1; h <= 2; ++h) {
            Race.Sex[h].NonComp.Header.RaceLevel = u'U';
            Race.Sex[h].NonComp.Header.RaceType = 2;
            Race.Sex[h].NonComp.Header.NumRuns = 2;
        }
        form = std::make_unique<TMainForm>();
        form->CompetitorList()->RefreshRaceView();
    }
    void TearDown() override
    {
        // The window goes first, while the fake server and its address in the settings still
        // exist.
        form.reset();
        SetServiceSettings(ServiceSettingsType());
        test::CleanProgramTest::TearDown();
    }
    template <typename Signal>
    void waitFor(Signal signal)
    {
        // Call this after starting a request and before returning to any event loop: a signal sent
        // before the connection is made would be missed. The loop then ends after ten seconds
        // instead. A timeout is not reported here; it shows in the expectations that follow the
        // call.
        QEventLoop loop;
        QObject::connect(form->Online()->ZentrovaClient, signal, &loop, &QEventLoop::quit);
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    static void leave(QWidget *w)
    {
        // The fixture does not show its window, so no field has real focus to lose. Sending the
        // event directly makes the field act as if the user had tabbed out of it.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(w, &out);
    }

    test::ZentrovaFake zentrova;
    std::unique_ptr<TMainForm> form;
};

} // namespace

TEST_F(OnlineCommandsTest, RegisteringFromTheTabStartsTheUploadsAndShowsTheListing)
{
    TZentrovaTab *z = form->ZentrovaTab;
    EXPECT_FALSE(form->Online()->RTTimer->isActive());
    EXPECT_TRUE(form->Online()->ZentrovaLink->linkLabel->isHidden());
    z->raceNameEdit->setText(QStringLiteral("<b>Spring</b> Cup"));
    leave(z->raceNameEdit);
    // Leaving the field takes the tags out, so "<b>Spring</b> Cup" becomes "Spring Cup" both in
    // the field and in the race data.
    EXPECT_EQ(z->raceNameEdit->text(), QStringLiteral("Spring Cup"));
    EXPECT_EQ(CurrentHalf().NonComp.RTData.RTRaceName, QStringLiteral("Spring Cup"));

    z->registerButton->click();
    // The button is off while the request is out and comes back with its new caption once the
    // registration has finished.
    EXPECT_FALSE(z->registerButton->isEnabled());
    waitFor(&TZentrovaClient::registrationFinished);
    EXPECT_TRUE(z->registerButton->isEnabled());
    EXPECT_EQ(CurrentHalf().NonComp.RTData.RTRaceID, 4321);
    EXPECT_EQ(z->registerButton->text(), QStringLiteral("Un-Register Race"));
    EXPECT_TRUE(form->Online()->RTTimer->isActive());
    EXPECT_FALSE(form->Online()->ZentrovaLink->linkLabel->isHidden());
    EXPECT_EQ(form->Online()->ZentrovaLink->linkLabel->text(), zentrova.baseUrl() + QStringLiteral("/race2.php?r=4321"));
    EXPECT_FALSE(z->raceNameEdit->isEnabled());
}

TEST_F(OnlineCommandsTest, ATickShowsWhatWaitsAndHowTheLinkIs)
{
    // Writing the number directly stands in for registering; SetRT then brings the window in line
    // with it.
    CurrentHalf().NonComp.RTData.RTRaceID = 4321;
    form->SettingsTabs()->SetRT();
    ASSERT_TRUE(QueueRTTask(u'M', 0, QStringLiteral("Hold")));
    // With this fault the first tick fails and the item stays in the queue. The second tick, with
    // the fault removed, sends that same item and empties the status panel.
    zentrova.ItemFault = test::ZentrovaFake::Fault::NoStar;
    form->Online()->ZentrovaClient->RTTimerTimer();
    // Shown while the request is out.
    EXPECT_EQ(form->StatusPanelText(2), QStringLiteral("Zentrova: 1 items to send"));
    EXPECT_EQ(form->Online()->ZentrovaLink->queueLabel->text(), QStringLiteral("1 items left to send"));
    waitFor(&TZentrovaClient::tickFinished);
    EXPECT_EQ(form->Online()->ZentrovaLink->statusLabel->text(), QStringLiteral("Connection Status : Unable to connect"));

    zentrova.ItemFault = test::ZentrovaFake::Fault::None;
    form->Online()->ZentrovaClient->RTTimerTimer();
    waitFor(&TZentrovaClient::tickFinished);
    EXPECT_TRUE(form->StatusPanelText(2).isEmpty());
    EXPECT_EQ(form->Online()->ZentrovaLink->queueLabel->text(), QStringLiteral("no data waiting to be sent"));
    EXPECT_EQ(form->Online()->ZentrovaLink->statusLabel->text(), QStringLiteral("Connection Status : Excellent "));
}

TEST_F(OnlineCommandsTest, WithoutAServerTheTabAndTheStatusBarSayThatNothingCanBeSent)
{
    // This replaces the fake server's address that SetUp put in place with empty settings.
    SetServiceSettings(ServiceSettingsType());
    CurrentHalf().NonComp.RTData.RTRaceID = 4321;
    form->SettingsTabs()->SetRT();
    form->Online()->SetRTLink();
    // Shown as it is from the start, before any tick.
    const QString notSetUp = QStringLiteral("Connection Status : not set up (no Zentrova server address is set)");
    EXPECT_EQ(form->Online()->ZentrovaLink->statusLabel->text(), notSetUp);
    ASSERT_TRUE(QueueRTTask(u'M', 0, QStringLiteral("Hold")));
    // Nothing goes out, so the tick ends at once.
    form->Online()->ZentrovaClient->RTTimerTimer();
    // No request was started, so the client is no longer busy when the call returns and there is
    // no signal to wait for.
    EXPECT_FALSE(form->Online()->ZentrovaClient->RTTimerBusy);
    EXPECT_EQ(form->Online()->ZentrovaLink->statusLabel->text(), notSetUp);
    EXPECT_EQ(form->StatusPanelText(2), QStringLiteral("Zentrova: 1 items not sent (no Zentrova server address is set)"));
    // The item is kept although it could not be sent.
    EXPECT_EQ(RTQueueCount(), 1);
}

TEST_F(OnlineCommandsTest, TheConnectionMethodAndTheHelpCommands)
{
    TRadioGroup *method = form->Online()->ZentrovaLink->connectionGroup;
    method->Button(1)->click();
    EXPECT_EQ(OnlineSettings.ZVConnectionMethod, 1);
    form->Online()->ZentrovaLink->connectionHelpButton->click();
    ASSERT_EQ(prompts.texts.size(), 1);
    EXPECT_TRUE(prompts.texts[0].startsWith(QStringLiteral("If you are having trouble with one connection method")));
    EXPECT_TRUE(form->Commands().HasCommand(QStringLiteral("CaptureDiagnostics1")));
    EXPECT_TRUE(form->Commands().HasCommand(QStringLiteral("ListofImprovements1")));
}
