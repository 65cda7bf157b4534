/*
 * Drives four Qt forms through their widgets, handlers and callbacks, and checks what each passes
 * on. The fixture points the service settings at a local HTTP server, so requests are recorded
 * there. Messages have two outlets: the global live-results ring, read by waiting(), and a
 * callback that fills fisSent. Callbacks, replies and prompt answers must be set before the click
 * or show that uses them.
 */
#include "online/windows/FISLiveSetRunForm.h"
#include "online/windows/PDFSaveNameForm.h"
#include "online/windows/RTManageAttachmentsForm.h"
#include "online/windows/RTMessageForm.h"

#include "core/model/ChangeStamps.h"
#include "core/model/RaceData.h"
#include "core/records/ServiceSettings.h"
#include "online/services/ZentrovaOptions.h"

#include "support/CleanProgram.h"
#include "support/LocalHttpServer.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace pistora;

namespace {

class ZentrovaOptionsFormsTest : public test::CleanProgramTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, so nothing it resets can undo the global settings and race
        // id written below.
        CleanProgramTest::SetUp();
        ServiceSettingsType s;
        s.ZentrovaServer = server.baseUrl();
        SetServiceSettings(s);
        CurrentHalf().NonComp.RTData.RTRaceID = 77;
        // The lambda reads fisActive when it is called, so a test may still change the flag after
        // SetUp.
        message.FISLiveActive = [this] { return fisActive; };
        message.SendToFISLive = [this](const QString &text) { fisSent << text; };
    }
    // The items waiting in the live-results ring.
    static QList<RTQueueType> waiting()
    {
        QList<RTQueueType> items;
        // Slots run from 1 to RTQueueSize, and out equal to in means empty. The modulo wraps the
        // last slot to 1: in a ring of 10 with out 9 and in 2, slots 9, 10 and 1 are read.
        // RTQueueOut is not moved, so repeated calls see the same items.
        for (int n = RTQueueOut; n != RTQueueIn; n = n % RTQueueSize + 1)
            items << RTQueue[n];
        return items;
    }

    test::LocalHttpServer server;
    TRTMessageForm message;
    bool fisActive = true;
    QStringList fisSent;
};

} // namespace

TEST_F(ZentrovaOptionsFormsTest, AMessageErasedAfterFifteenMinutes)
{
    message.show();
    message.MessageCombo->setCurrentText(QStringLiteral("Course hold, racing will resume shortly"));
    // click() emits clicked(), which setChecked() would not, so the form reacts as it does to a
    // user.
    message.RadioButton3->click();
    EXPECT_FALSE(message.FISLiveCheckBox->isEnabled());
    message.MinutesCombo->setCurrentText(QStringLiteral("15"));
    message.SendButton->click();
    const QList<RTQueueType> items = waiting();
    // ASSERT stops the test here, because items[0] must not be read from an empty list.
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0].RTTask, u'M');
    // For a timed message RTWho carries the chosen minutes.
    EXPECT_EQ(items[0].RTWho, 15);
    EXPECT_EQ(items[0].RTToSend, QStringLiteral("Course hold, racing will resume shortly"));
    // FIS Live is active in the fixture, so it is the timed choice that keeps the text from going
    // there.
    EXPECT_TRUE(fisSent.isEmpty());
    EXPECT_FALSE(message.isVisible());
}

TEST_F(ZentrovaOptionsFormsTest, ClearingSendsAnEmptyMessageToBoth)
{
    message.show();
    message.MessageCombo->setCurrentText(QStringLiteral("Old"));
    message.RadioButton1->click();
    // The choice itself wipes the text typed before, so Send has only an empty message to pass on.
    EXPECT_TRUE(message.MessageCombo->currentText().isEmpty());
    EXPECT_TRUE(message.FISLiveCheckBox->isEnabled());
    message.SendButton->click();
    const QList<RTQueueType> items = waiting();
    ASSERT_EQ(items.size(), 1);
    EXPECT_TRUE(items[0].RTToSend.isEmpty());
    // This requires exactly one send. Qt compares a null and an empty string as equal, so either
    // passes.
    EXPECT_EQ(fisSent, QStringList{QString()});
}

TEST_F(ZentrovaOptionsFormsTest, TimingResumingClearsOnlyTheMessageChosenToBeErasedThen)
{
    message.MessageCombo->setCurrentText(QStringLiteral("Hold"));
    message.RadioButton2->click();
    // The form acts on the button checked at this moment: RadioButton2 queues nothing, while
    // RadioButton4 queues one empty message and moves the choice back to RadioButton1.
    message.ClearHoldMessage();
    EXPECT_TRUE(waiting().isEmpty());
    message.RadioButton4->click();
    message.ClearHoldMessage();
    ASSERT_EQ(waiting().size(), 1);
    EXPECT_TRUE(waiting()[0].RTToSend.isEmpty());
    EXPECT_TRUE(message.RadioButton1->isChecked());
}

TEST_F(ZentrovaOptionsFormsTest, AttachedReportsAreViewedAndDeleted)
{
    TRTManageAttachmentsForm form;
    form.RaceID = 77;
    QStringList shown;
    form.ShowReport = [&](const QStringList &lines) { shown = lines; };
    // The leading ** line gives no row, so these three lines make two rows, split at the comma
    // into number and title. FormShow reads the list, which must therefore be set first.
    form.ReportList = QStringLiteral("**\r\n3,Start List\r\n5,Results\r\n");
    form.FormShow();
    ASSERT_EQ(form.ReportsGrid->rowCount(), 2);
    EXPECT_EQ(form.ReportsGrid->item(1, 0)->text(), QStringLiteral("5"));
    EXPECT_EQ(form.ReportsGrid->item(1, 1)->text(), QStringLiteral("Results"));

    // The row decides which report is asked for: the title cell is current here, yet rp is sent as
    // 5 from column 0.
    form.ReportsGrid->setCurrentCell(1, 1);
    prompts.answer(PromptButton::Ok);
    // The ^^^ line ends are stripped, and the final line break adds no third, empty line.
    server.setReply(200, "RESULTS^^^\r\n1  Smith^^^\r\n");
    form.PrintButtonClick();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("RESULTS"), QStringLiteral("1  Smith")}));
    EXPECT_EQ(test::LocalHttpServer::RequestFields(server.requests.last()).queryItemValue(QStringLiteral("rp")),
              QStringLiteral("5"));

    // An error page deletes nothing.
    server.setReply(500, "**");
    // The body is the same ** as in the successful delete below, so the HTTP status alone makes
    // the difference.
    prompts.answer(PromptButton::Ok);
    form.DeleteButtonClick();
    EXPECT_EQ(prompts.texts.last(), QStringLiteral("Error connecting to site"));
    EXPECT_EQ(form.ReportsGrid->rowCount(), 2);

    server.setReply(200, "**");
    prompts.answer(PromptButton::Ok);
    form.DeleteButtonClick();
    EXPECT_EQ(test::LocalHttpServer::RequestFields(server.requests.last()).queryItemValue(QStringLiteral("delete")),
              QStringLiteral("Y"));
    EXPECT_EQ(prompts.texts.last(), QStringLiteral("Report successfully deleted"));
    ASSERT_EQ(form.ReportsGrid->rowCount(), 1);
    EXPECT_EQ(form.ReportsGrid->item(0, 0)->text(), QStringLiteral("3"));

    // Deleting the only report leaves one empty row.
    form.ReportsGrid->setCurrentCell(0, 1);
    prompts.answer(PromptButton::Ok);
    form.DeleteButtonClick();
    // The emptied grid keeps a row with an item in it, so item(0, 0) can be read here.
    ASSERT_EQ(form.ReportsGrid->rowCount(), 1);
    EXPECT_TRUE(form.ReportsGrid->item(0, 0)->text().isEmpty());
    // With no report number in the row, a further delete must send nothing, so the request count
    // stays the same.
    const qsizetype asked = server.requests.size();
    form.DeleteButtonClick();
    EXPECT_EQ(server.requests.size(), asked);
}

TEST_F(ZentrovaOptionsFormsTest, ThePDFNameWindowProposesTwentyCharacters)
{
    TPDFSaveNameForm form;
    form.SetFile(QStringLiteral("/tmp/Official Results Run Two.pdf"));
    EXPECT_EQ(form.FNameLabel->text(), QStringLiteral("Official Results Run Two.pdf"));
    // The directory is dropped and the 28-character file name is cut after its 20th character, the
    // n of Run.
    EXPECT_EQ(form.FNameEdit->text(), QStringLiteral("Official Results Run"));
}

TEST_F(ZentrovaOptionsFormsTest, TheRunSetUpQueuesFourStepsAndRetryStartsAgain)
{
    TFISLiveSetRunForm form;
    QStringList steps;
    // The recorders are in place before show(), because showing the form starts the sequence.
    form.ShowRun = [&](int run) { steps << QStringLiteral("show %1").arg(run); };
    form.SendRaceInformation = [&](int run) { steps << QStringLiteral("info %1").arg(run); };
    form.SendStartList = [&](int run) { steps << QStringLiteral("list %1").arg(run); };
    form.StepIntervalMs = 20;
    form.RunNum = 2;
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("FIS Live Set for 2nd Run"));
    EXPECT_TRUE(form.sendingLabel->isVisible());
    EXPECT_FALSE(form.tick[2]->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.StepNum == 4; }, 3000));
    EXPECT_EQ(steps, (QStringList{QStringLiteral("show 2"), QStringLiteral("info 2"), QStringLiteral("list 2"),
                                  QStringLiteral("show 2")}));
    EXPECT_TRUE(form.finishedLabel->isVisible());
    EXPECT_FALSE(form.sendingLabel->isVisible());
    // Three intervals of 20 ms pass, enough for a timer left running to add a fifth step.
    QTest::qWait(60);
    EXPECT_EQ(steps.size(), 4);
    form.retryButton->click();
    // StepNum is back at 1 before the event loop runs again, so the next wait cannot be met by the
    // old 4.
    EXPECT_EQ(form.StepNum, 1);
    EXPECT_FALSE(form.tick[4]->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.StepNum == 4; }, 3000));
    EXPECT_EQ(steps.size(), 8);
    form.okButton->click();
    EXPECT_FALSE(form.isVisible());
}
