/*
 * Drives the FIS Live and Zentrova commands of the main window against servers running inside the
 * test. SetUp points the service settings at them, gives the men's half two timed racers and
 * shortens the client's intervals so that tests need not wait long. connect() ticks the sending
 * box and waits for the link. Messages arrive some time after a click, so tests spin until the
 * fake holds the expected number of envelopes and then compare the bodies with what the message
 * builders return.
 */
#include "frame/window/FISLiveController.h"
#include "frame/window/MainForm.h"
#include "frame/window/CompetitorListController.h"
#include "frame/window/OnlineController.h"
#include "frame/window/SettingsTabsController.h"
#include "frame/window/ZentrovaOptionsController.h"
#include "frame/tabs/FISLiveTab.h"
#include "frame/tabs/HeaderTab.h"
#include "frame/tabs/ZentrovaTab.h"

#include "core/model/RaceData.h"
#include "core/records/ServiceSettings.h"
#include "online/services/FISLiveClient.h"
#include "online/services/FISLiveMessages.h"
#include "online/windows/FISLiveSendResultsForm.h"
#include "online/windows/FISLiveSetRunForm.h"
#include "online/windows/PDFSaveNameForm.h"
#include "online/windows/ZentrovaLinkPanel.h"
#include "widgets/TabControls.h"

#include "support/CleanProgram.h"
#include "support/FISLiveFake.h"
#include "support/LocalHttpServer.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

using namespace pistora;
using test::SpinUntil;

namespace {

class FISLiveCommandsTest : public test::CleanProgramTest {
protected:
    void SetUp() override
    {
        CleanProgramTest::SetUp();
        ServiceSettingsType s;
        s.FISLiveServer = QStringLiteral("127.0.0.1");
        s.ZentrovaServer = http.baseUrl();
        SetServiceSettings(s);
        // Both halves are FIS level, so in the first test just the missing FIS code stands in the
        // way of sending.
        for (int h = 1; h <= 2; ++h) {
            Race.Sex[h].NonComp.Header.RaceLevel = u'F';
            Race.Sex[h].NonComp.Header.RaceType = 3;
            Race.Sex[h].NonComp.Header.NumRuns = 2;
        }
        SexType &men = Race.Sex[1];
        const char *const bibs[] = {"12", "7"};
        for (int p = 1; p <= 2; ++p) {
            // Bibs differ from the start numbers 1 and 2, so a message that mixed the two up would
            // not match.
            men.Comp[p].Bib = QString::fromLatin1(bibs[p - 1]);
            men.Comp[p].StartNumber = QString::number(p);
            men.Comp[p].Name = QStringLiteral("Racer%1, First").arg(p);
            men.Comp[p].Time[1].Status = StatusTime;
            men.Comp[p].Time[1].Start = 36000LL * 1000000;
            // Times are in microseconds. Racer 1, bib 12, takes 60 + 1 = 61 seconds, shown as
            // 1:01.00; racer 2, bib 7, takes 62 seconds, shown as 1:02.00. The results test below
            // relies on these.
            men.Comp[p].Time[1].Finish = men.Comp[p].Time[1].Start + (60 + p) * 1000000LL;
        }
        men.NumberComps = 2;
        form = std::make_unique<TMainForm>();
        form->CompetitorList()->RefreshRaceView();
        TFISLiveClient *client = form->FISLive()->Client();
        // The fake picks its port at run time, and both halves are sent to the same one.
        client->MenPort = fis.Port();
        client->WomenPort = fis.Port();
        client->ConnectedIntervalMs = 5;
        client->ClosedIntervalMs = 20;
        // Starting the timer again gives it the short interval at once instead of letting an
        // earlier one run out.
        client->Timer()->start(5);
        form->FISLive()->SetRunForm->StepIntervalMs = 20;
    }
    void TearDown() override
    {
        // The window is destroyed before the settings are emptied and before the two servers,
        // which are members, go away.
        form.reset();
        SetServiceSettings(ServiceSettingsType());
        CleanProgramTest::TearDown();
    }
    // Ticks "Send data to FIS Live" with a FIS code and waits for the connection.
    bool connect()
    {
        form->HeaderTab->fisCodeEdit->setText(QStringLiteral("1234"));
        form->FISLiveTab->sendDataCheck->click();
        return SpinUntil([this] { return form->FISLive()->FISLiveActive(); });
    }

    test::FISLiveFake fis;
    test::LocalHttpServer http;
    std::unique_ptr<TMainForm> form;
};

} // namespace

TEST_F(FISLiveCommandsTest, SendingNeedsAFISCodeAndLocksTheRegistration)
{
    TFISLiveTab &tab = *form->FISLiveTab;
    // Without a FIS code the click must undo itself: the box is unticked again, the record says
    // not sending and the password stays open for editing.
    tab.sendDataCheck->click();
    EXPECT_EQ(prompts.texts.last(), QStringLiteral("FIS Live requires it to be a FIS level race or higher\rand the race "
                                                   "must have a FIS code (see the Header tab)"));
    EXPECT_FALSE(tab.sendDataCheck->isChecked());
    EXPECT_FALSE(CurrentHalf().NonComp.FISLiveData.FISLiveSending);
    EXPECT_TRUE(tab.passwordEdit->isEnabled());

    ASSERT_TRUE(connect());
    EXPECT_TRUE(CurrentHalf().NonComp.FISLiveData.FISLiveSending);
    EXPECT_FALSE(tab.registeredByGroup->isEnabled());
    EXPECT_FALSE(tab.passwordEdit->isEnabled());
    // isVisibleTo tells whether the label would show if the tab did, so the answer does not depend
    // on the window being on screen.
    EXPECT_TRUE(tab.connectedLabel->isVisibleTo(&tab));

    tab.sendDataCheck->click();
    EXPECT_FALSE(form->FISLive()->FISLiveActive());
    EXPECT_TRUE(tab.passwordEdit->isEnabled());
    tab.registeredByGroup->SetItemIndex(1);
    // The index was set by code, so Click is emitted by hand to stand for the user's choice. Index
    // 1 is stored as the registration and locks the password box.
    Q_EMIT tab.registeredByGroup->Click();
    EXPECT_FALSE(tab.passwordEdit->isEnabled());
    EXPECT_EQ(CurrentHalf().NonComp.FISLiveData.FISLiveWhoRegistered, 1);
}

TEST_F(FISLiveCommandsTest, SettingARunUpSendsFourMessagesInOrder)
{
    ASSERT_TRUE(connect());
    // Queued in the order the questions come: first the warning about existing results, then the
    // check list.
    prompts.answer(PromptButton::Yes); // there are results already
    prompts.answer(PromptButton::Yes); // the check list
    form->FISLiveTab->setRun1Button->click();
    // The messages go out step by step, so the order is checked after the fourth has arrived. The
    // active-run command is both the first and the last of them.
    ASSERT_TRUE(SpinUntil([this] { return fis.Envelopes.size() == 4; }));
    const QStringList bodies = fis.Bodies();
    EXPECT_EQ(bodies[0], FISLiveActiveRunCommand(1));
    EXPECT_TRUE(bodies[1].startsWith(QStringLiteral("<raceinfo>\r<event>")));
    EXPECT_EQ(bodies[2], FISLiveStartList(Race.Sex[1], 1));
    EXPECT_EQ(bodies[3], FISLiveActiveRunCommand(1));
    EXPECT_TRUE(prompts.texts[0].startsWith(QStringLiteral("WARNING!   Already results for this run")));
    form->FISLive()->SetRunForm->close();
}

TEST_F(FISLiveCommandsTest, ResultsGoAgainByBibAndFromTheCompetitorPopUp)
{
    QAction *popUp = form->Commands().Action(QStringLiteral("N1stRuntoFISLive1"));
    ASSERT_NE(popUp, nullptr);
    // Triggered before connecting, the command just reports that there is no connection.
    popUp->trigger();
    EXPECT_EQ(prompts.texts.last(), QStringLiteral("1st Run to FIS Live\r\rFIS Live Connection is not active!"));

    ASSERT_TRUE(connect());
    form->Commands().Action(QStringLiteral("FISLiveBibs1"))->trigger();
    TFISLiveSendResultsForm &bibs = *form->FISLive()->SendResultsForm;
    ASSERT_TRUE(bibs.isVisible());
    // X9 is nobody's bib and yields no message, so three entries give two envelopes. They follow
    // the typed order, 7 before 12, not the order of the competitors.
    bibs.bibsEdit->setText(QStringLiteral("7, X9, 12"));
    bibs.okButton->click();
    ASSERT_TRUE(SpinUntil([this] { return fis.Envelopes.size() == 2; }));
    // Bib 7 ran 62 seconds against the leader's 61, hence 1:02.00, 1.00 behind and rank 2. The
    // leader's message below has an empty difference.
    EXPECT_EQ(fis.Bodies()[0], FISLiveFinishMessage(QStringLiteral("7"), QStringLiteral("1:02.00"), QStringLiteral("1.00"),
                                                     QStringLiteral("2")));
    EXPECT_EQ(fis.Bodies()[1], FISLiveFinishMessage(QStringLiteral("12"), QStringLiteral("1:01.00"), QString(),
                                                     QStringLiteral("1")));
    popUp->trigger();
    ASSERT_TRUE(SpinUntil([this] { return fis.Envelopes.size() == 3; }));
}

TEST_F(FISLiveCommandsTest, TheSendMenuHoldsItsItemsInOrderAndClearsOnlyWhenConfirmed)
{
    QStringList captions;
    for (QAction *a : form->FISLiveTab->sendMenu->actions())
        captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
    // The count includes separators: the entry at index 3 is one, and index 13 is the last of the
    // 14.
    EXPECT_EQ(captions.size(), 14);
    EXPECT_EQ(captions[3], QStringLiteral("-"));
    EXPECT_EQ(captions[13], QStringLiteral("Clear All Data  (shouldn't be needed)"));
    ASSERT_TRUE(connect());
    // No makes the first run send nothing; the Yes queued afterwards lets the second one through,
    // which leaves a single envelope.
    prompts.answer(PromptButton::No);
    form->Commands().Action(QStringLiteral("FISLiveClear"))->trigger();
    prompts.answer(PromptButton::Yes);
    form->Commands().Action(QStringLiteral("FISLiveClear"))->trigger();
    ASSERT_TRUE(SpinUntil([this] { return fis.Envelopes.size() == 1; }));
    EXPECT_EQ(fis.Bodies()[0], FISLiveClearCommand());
}

TEST_F(FISLiveCommandsTest, TheZentrovaOptionsAndLogosWorkFromTheTab)
{
    TZentrovaLinkPanel &link = *form->Online()->ZentrovaLink;
    EXPECT_TRUE(link.otherOptionsButton->isEnabled());
    EXPECT_TRUE(link.loadLogosButton->isEnabled());
    QStringList items;
    for (QAction *a : form->ZentrovaOptions()->RTOptionPopup->actions())
        items << a->text();
    EXPECT_EQ(items, (QStringList{QStringLiteral("Send A Message"), QStringLiteral("Manage Attached Reports"),
                                  QStringLiteral("Create an HTML Link to This Race"), QStringLiteral("Upload PDF")}));

    // The reply is one comma-separated line, and both logo boxes are filled from it.
    http.setReply(200, "A,B,C");
    link.loadLogosButton->click();
    for (QComboBox *box : {form->ZentrovaTab->locationLogoBox, form->ZentrovaTab->raceLogoBox}) {
        ASSERT_EQ(box->count(), 3);
        EXPECT_EQ(box->itemText(2), QStringLiteral("C"));
    }
    http.setReply(404, "not here");
    link.loadLogosButton->click();
    EXPECT_EQ(prompts.texts.last(), QStringLiteral("Error connecting to site"));
    // A failed request leaves the three logos loaded earlier in place.
    EXPECT_EQ(form->ZentrovaTab->raceLogoBox->count(), 3);
}

TEST_F(FISLiveCommandsTest, AFailedPDFUploadIsNotShownAsDone)
{
    const QString pdf = dataFolder() + QStringLiteral("/Results.pdf");
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("%PDF-1.4 test");
    file.close();
    // Gives the race a number on the service, as a registered race has.
    CurrentHalf().NonComp.RTData.RTRaceID = 77;
    http.setReply(500, "server error");
    prompts.choose(pdf);
    // The command waits in the name window, so its acceptance is scheduled before the command
    // starts.
    QTimer::singleShot(50, [this] { form->ZentrovaOptions()->PDFSaveNameForm->accept(); });
    form->Commands().RunCommand(QStringLiteral("UploadUserPDFtoZentrova1"));
    ASSERT_FALSE(http.requests.isEmpty());
    EXPECT_TRUE(test::LocalHttpServer::IsPost(http.requests.last()));
    // The proposed name is accepted unchanged: the file name without its folder and without
    // ".pdf".
    EXPECT_EQ(test::LocalHttpServer::RequestFields(http.requests.last()).queryItemValue(QStringLiteral("RName")),
              QStringLiteral("Results"));
    EXPECT_TRUE(prompts.texts.last().startsWith(QStringLiteral("The PDF was not uploaded to Zentrova.")));
}

TEST_F(FISLiveCommandsTest, WithoutAServerOrTheCompanysPasswordTheTabSaysItIsNotSetUp)
{
    TFISLiveTab &tab = *form->FISLiveTab;
    form->HeaderTab->fisCodeEdit->setText(QStringLiteral("1234"));
    // The FIS code is filled in, so the refusal below comes from the missing server and not from
    // the race.
    SetServiceSettings(ServiceSettingsType());
    tab.sendDataCheck->click();
    EXPECT_TRUE(prompts.texts.last().startsWith(QStringLiteral("FIS Live is not set up: no FIS Live server is set")));
    EXPECT_FALSE(tab.sendDataCheck->isChecked());

    ServiceSettingsType s;
    s.FISLiveServer = QStringLiteral("127.0.0.1");
    SetServiceSettings(s);
    tab.registeredByGroup->SetItemIndex(1);
    Q_EMIT tab.registeredByGroup->Click();
    tab.sendDataCheck->click();
    EXPECT_TRUE(prompts.texts.last().startsWith(QStringLiteral("No timing company password is set up")));
    // Unlike the missing server, a missing company password gives a message but leaves the box
    // ticked.
    EXPECT_TRUE(tab.sendDataCheck->isChecked());

    // A half shown anew takes its own registration state.
    tab.sendDataCheck->click();
    Race.Sex[2].NonComp.FISLiveData.FISLiveWhoRegistered = 0;
    Race.CurrentSex = 2;
    // Changing CurrentSex alone does not touch the controls; this call shows the second half,
    // whose registration value 0 opens the password box again while the first half keeps 1.
    form->SettingsTabs()->WriteHeaderToMainForm();
    EXPECT_TRUE(tab.passwordEdit->isEnabled());
}

TEST_F(FISLiveCommandsTest, AMessageFromTheTabAndTheLogFileItIsSavedTo)
{
    TFISLiveTab &tab = *form->FISLiveTab;
    ASSERT_TRUE(connect());
    // The spaces around the text are trimmed before sending, as the expected body shows.
    prompts.input(QStringLiteral("  Course hold  "));
    tab.sendMessageButton->click();
    ASSERT_TRUE(SpinUntil([this] { return fis.Envelopes.size() == 1; }));
    EXPECT_EQ(fis.Bodies()[0], FISLiveTextMessage(QStringLiteral("Course hold")));

    // A slash would split the path, so the code 1/23 becomes 1_23 in the log's file name.
    form->HeaderTab->fisCodeEdit->setText(QStringLiteral("1/23"));
    tab.logCheck->click();
    EXPECT_EQ(tab.logCheck->text().toStdString(),
              (QStringLiteral("Log transmissions to/from FIS Live - saved to \"") + dataFolder() +
               QStringLiteral("/FIS Live Log 1_23.txt\""))
                  .toStdString());
    // Switching the log off takes the path out of the caption again.
    tab.logCheck->click();
    EXPECT_EQ(tab.logCheck->text(), QStringLiteral("Log transmissions to/from FIS Live"));
}
