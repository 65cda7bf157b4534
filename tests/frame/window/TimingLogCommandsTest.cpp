/*
 * Exercises the timing commands of the main window from the outside, by triggering actions and
 * clicking buttons, and then reads the windows, globals and defaults file they change. It covers
 * the timing log, the display windows, the companion server and its port, and the report for a
 * printing timer. Answers to prompts are scripted before the command that asks for them, because
 * the asking happens inside the trigger or click. Settings that start-up reads, such as the port
 * and the timer type, are likewise set before the start call.
 */
#include "frame/window/CompetitorListController.h"
#include "frame/window/MainForm.h"
#include "frame/window/TimingLaunchersController.h"

#include "core/files/DefaultsFile.h"
#include "core/model/CompanionQueue.h"
#include "core/model/Defaults.h"
#include "core/model/RaceData.h"
#include "core/model/TimingLogData.h"
#include "core/ports/SettingsWindows.h"
#include "core/ports/WindowState.h"
#include "core/records/TimingWindowSettings.h"
#include "frame/tabs/SkeynaTab.h"
#include "hardware/rules/SerialPortNumbers.h"
#include "frame/tabs/HeaderTab.h"
#include "hardware/windows/CodiForm.h"
#include "hardware/windows/DSClockForms.h"
#include "hardware/windows/DakForm.h"
#include "hardware/windows/PTBReportForm.h"
#include "hardware/windows/SkeynaServerForm.h"
#include "hardware/windows/TimingLogForm.h"
#include "hardware/windows/TimingTestForm.h"
#include "support/CleanProgram.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTimer>

#include <gtest/gtest.h>

using namespace pistora;

namespace {

class TimingLogCommandsTest : public test::CleanProgramTest {
protected:
    void SetUp() override
    {
        CleanProgramTest::SetUp();
        // As no devices are listed and each port number is blank, a port exists for a test only if
        // the test itself gives it a device.
        ThePortNumbers().SetDeviceLister([] { return QStringList(); });
        for (int n = 1; n <= MaxSerialPortNumber; ++n)
            ThePortNumbers().SetDevice(n, QString());
    }
    void TearDown() override
    {
        ThePortNumbers().SetDeviceLister(nullptr);
        CleanProgramTest::TearDown();
    }
    // Listening on port 0 lets the system pick an unused port. The probe closes when the function
    // returns, so the number is available again for the companion server.
    static quint16 FreePort()
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        return probe.serverPort();
    }
};

TEST_F(TimingLogCommandsTest, TheLogCommandsAreThere)
{
    TMainForm form;
    for (const char *name : {"View2", "Clear2", "OutputtoSerialPort1", "StartList4", "N2ndRunStartList1", "Results4"}) {
        QAction *command = form.Commands().Action(QString::fromLatin1(name));
        // Stops at a name without an action, since the next line would otherwise use a null
        // pointer; the name in the message tells which one.
        ASSERT_NE(command, nullptr) << name;
        EXPECT_TRUE(command->isEnabled()) << name;
    }
    EXPECT_NE(form.Commands().Action(QStringLiteral("ReportstoPTB605ver131")), nullptr);
    form.Commands().Action(QStringLiteral("View2"))->trigger();
    EXPECT_TRUE(form.TimingLaunchers()->TimingLogForm->isVisible());
    EXPECT_FALSE(form.TimingLaunchers()->TimingLogForm->isModal());
    form.SkeynaTab->ServerButton->click();
    EXPECT_TRUE(form.TimingLaunchers()->SkeynaServerForm->isVisible());
}

// The display windows open from where the crew looks for them: the header tab's two buttons, the
// Skeyna tab's unlabelled button and the Timing menu's time-of-day items, which toggle the clock.
TEST_F(TimingLogCommandsTest, TheDisplayWindowsOpenFromTheirButtonsAndTheTimingMenu)
{
    TMainForm form;
    TTimingLaunchersController &launchers = *form.TimingLaunchers();
    struct {
        const char *Button;
        QWidget *Window;
    } opened[] = {{"DakButton1", launchers.DakForm},
                  {"CodiButton", launchers.CodiForm},
                  {"DSTimeButton", launchers.DSTimeForm}};
    for (const auto &row : opened) {
        auto *button = form.findChild<QPushButton *>(QString::fromLatin1(row.Button));
        ASSERT_NE(button, nullptr) << row.Button;
        EXPECT_TRUE(button->isEnabled()) << row.Button;
        // The window must be hidden before the click, otherwise its being visible afterwards would
        // prove nothing about the button.
        EXPECT_FALSE(row.Window->isVisible()) << row.Button;
        button->click();
        EXPECT_TRUE(row.Window->isVisible()) << row.Button;
        row.Window->close();
    }
    EXPECT_TRUE(form.SkeynaTab->DSTimeButton->text().isEmpty());

    QAction *display = form.Commands().Action(QStringLiteral("Display1"));
    ASSERT_NE(display, nullptr);
    // The menu items act on DSTODForm, a different window from the DSTimeForm that the button in
    // the table opens.
    display->trigger();
    EXPECT_TRUE(launchers.DSTODForm->isVisible());
    form.Commands().Action(QStringLiteral("Hide1"))->trigger();
    EXPECT_FALSE(launchers.DSTODForm->isVisible());
}

TEST_F(TimingLogCommandsTest, ClearEmptiesTheLogAndTheRawDataAfterAsking)
{
    TMainForm form;
    // Raw data is kept in two places, the global list and the text box of the test window, and the
    // log in a third. All three are filled so that the test notices if one is left behind.
    AddToLog("Start bib 1", true);
    RawDataLines() << "raw";
    form.TimingLaunchers()->TimingTestForm->RawData->setPlainText("raw");
    // After Cancel the question is still the last prompt and the log entry is still there, so
    // nothing was cleared and no closing notice was shown.
    prompts.answer(PromptButton::Cancel);
    form.Commands().Action(QStringLiteral("Clear2"))->trigger();
    EXPECT_EQ(prompts.texts.last(), "Clear the timing log and the raw data list?\r\r(this cannot be undone!)");
    EXPECT_EQ(TimingLogCount(), 1);

    prompts.answer(PromptButton::Ok);
    form.Commands().Action(QStringLiteral("Clear2"))->trigger();
    EXPECT_EQ(TimingLogCount(), 0);
    EXPECT_TRUE(RawDataLines().isEmpty());
    EXPECT_TRUE(form.TimingLaunchers()->TimingTestForm->RawData->toPlainText().isEmpty());
    EXPECT_EQ(prompts.texts.last(), "Timing Log Cleared");
}

TEST_F(TimingLogCommandsTest, StartUpSwitchesTheCompanionServerOnAndQueuesTheHeader)
{
    // The port has to be chosen before StartCompanionServer, which opens the listener on the
    // number stored at that time.
    TimingWindowSettings.SkeynaPort = FreePort();
    Race.Sex[1].NonComp.Header.RaceName = "Opening";
    TMainForm form;
    ASSERT_NE(form.TimingLaunchers(), nullptr);
    form.TimingLaunchers()->StartCompanionServer();
    const CompanionServer &server = form.TimingLaunchers()->SkeynaServerForm->Server;
    EXPECT_TRUE(server.Listening());
    EXPECT_EQ(server.ListeningPort(), TimingWindowSettings.SkeynaPort);
    EXPECT_TRUE(server.ServerTimer->isActive());
    EXPECT_EQ(server.ServerTimer->interval(), 2000);
    // Looks through the whole queue, as the place of the header in it is not fixed here.
    // Description and race name must match in the same item, so a header queued without the name
    // does not count.
    bool queued = false;
    for (const ChangeQueueItem &item : ChangeQueueItems())
        queued = queued || (item.Description == "Header1" && item.Data.contains("<RaceName>Opening</RaceName>"));
    EXPECT_TRUE(queued);
}

TEST_F(TimingLogCommandsTest, ThePortCommandTakesAWholeNumberAndKeepsTheListenerUntilTheNextStart)
{
    TimingWindowSettings.SkeynaPort = FreePort();
    const quint16 listening = TimingWindowSettings.SkeynaPort;
    TMainForm form;
    form.TimingLaunchers()->StartCompanionServer();
    // The first two answers are turned down, one for not being a number and the other for being
    // zero, and the question comes back each time. The third is taken, which makes three "Port"
    // prompts.
    prompts.input("port");
    prompts.input("0");
    prompts.input("7600");
    form.SkeynaTab->PortButton->click();
    EXPECT_EQ(prompts.texts.count("Port"), 3);
    EXPECT_EQ(TimingWindowSettings.SkeynaPort, 7600);
    EXPECT_EQ(form.SkeynaTab->PortLabel->text(), "Port : 7600");
    // Only the setting changes to 7600; the running server still listens on the port it was
    // started with.
    EXPECT_EQ(form.TimingLaunchers()->SkeynaServerForm->Server.ListeningPort(), listening);
    QFile file(DefaultsFileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("<SkeynaPort>7600</SkeynaPort>"));

    // A TCP port is at most 65535, so 70000 is refused and the stored 7600 stays.
    prompts.input("70000");
    form.SkeynaTab->PortButton->click();
    EXPECT_EQ(TimingWindowSettings.SkeynaPort, 7600);
}

TEST_F(TimingLogCommandsTest, TheDefaultsReaderOpensOnlyAnEchoPortThatIsThere)
{
    TMainForm form;
    // The fixture left port 4 without a device, so it is not offered until one is set below.
    EXPECT_FALSE(TheSettingsWindows().LogSerialPortOffered(4));
    ThePortNumbers().SetDevice(4, dataFolder()); // a path that exists stands for a present device
    EXPECT_TRUE(TheSettingsWindows().LogSerialPortOffered(4));
}

TEST_F(TimingLogCommandsTest, APrintingTimerReportAsksWhetherToSortAndShowsThePreview)
{
    ProgramDefaults.TimingData.TimerIndex = 23; // a CP 540 on the serial link
    TMainForm form;
    form.TimingLaunchers()->StartTimingHardware();
    EXPECT_TRUE(WindowState().PrintingTimerSelected);

    SexType &men = Race.Sex[1];
    // The start numbers run against the bibs: 3 - n gives bib 1 the start number 2 and bib 2 the
    // start number 1. Sorting therefore has to swap the two, and an unsorted list is easy to tell
    // from a sorted one.
    for (int n = 1; n <= 2; ++n) {
        men.Comp[++men.NumberComps].Bib = QString::number(n);
        men.Comp[n].StartNumber = QString::number(3 - n);
        men.Comp[n].Name = QStringLiteral("Racer %1").arg(n);
    }
    form.CompetitorList()->FillCompetitorGrid();
    prompts.answer(PromptButton::Yes);
    QStringList shown;
    // The preview is modal and holds up the trigger below, so its lines are collected by a timer
    // that fires while it is open. Rejecting it lets the command return.
    QTimer::singleShot(50, [&] {
        if (auto *preview = qobject_cast<TPTBReportForm *>(QApplication::activeModalWidget())) {
            shown = preview->MemoLines();
            preview->reject();
        }
    });
    form.Commands().Action(QStringLiteral("StartList4"))->trigger();
    EXPECT_EQ(prompts.texts.first(), "Sort first ?");
    // The size is asserted first because the next line reads index 5. That line holds start number
    // 1, bib 2 and Racer 2, so the sort ran before the report was made.
    ASSERT_EQ(shown.size(), 9);
    EXPECT_EQ(shown[5], "1  2        Racer 2     ");
    EXPECT_EQ(men.Comp[1].Bib, "2"); // sorted in place
}

} // namespace
