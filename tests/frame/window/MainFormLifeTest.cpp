/*
 * Runs the main window's start-up, clock tick, status bar click and close handlers by direct calls
 * and checks what they leave in the global race, defaults and settings, on disk and in the window.
 * The fixture gives the tests a temporary data folder, a movable clock, scripted answers to
 * prompts and a helper that dismisses modal dialogs, so no test waits for a user. Most tests write
 * a defaults file first, then call FormShow, which reads it back, and only then work on the race.
 * Because that state is global, SetUp resets part of it and the tests set the rest themselves
 * before the call under test.
 */
#include "frame/window/RaceFileController.h"
#include "frame/window/LifeCycleController.h"
#include "frame/window/MainForm.h"
#include "frame/window/SettingsTabsController.h"
#include "frame/tabs/HeaderTab.h"
#include "frame/tabs/SkeynaTab.h"

#include "core/model/ChangeStamps.h"
#include "core/files/DataFolder.h"
#include "core/files/DefaultsFile.h"
#include "core/model/Defaults.h"
#include "core/base/ErrorTrace.h"
#include "core/files/MainClock.h"
#include "core/ports/MainView.h"
#include "core/base/Platform.h"
#include "core/files/ProgramDefaults.h"
#include "core/model/RaceData.h"
#include "core/files/RaceSession.h"
#include "core/files/SeasonHousekeeping.h"
#include "core/records/ServiceSettings.h"
#include "core/ports/WindowState.h"
#include "support/FakeClock.h"
#include "support/LocalHttpServer.h"
#include "support/ScriptedPrompts.h"
#include "support/TestFiles.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QAbstractButton>
#include <QAction>
#include <QDateEdit>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace pistora;

namespace {

// Closes every modal dialog that opens (the new-season window, the splash) as soon as it shows.
class ModalCloser : public QObject {
public:
    // A modal dialog runs its own event loop, and this timer keeps firing inside it. That is how a
    // blocking call in the code under test gets to return without a user.
    ModalCloser()
    {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            // One dialog is handled per tick. If closing it uncovers or leads to another, a later
            // tick finds that one.
            if (QWidget *modal = QApplication::activeModalWidget())
                if (auto *dialog = qobject_cast<QDialog *>(modal)) {
                    titles << dialog->windowTitle();
                    // Rejecting ends the dialog as if it were cancelled, so no choice offered in
                    // it is accepted.
                    dialog->reject();
                }
        });
        timer_.start();
    }

    QStringList titles; // of the dialogs closed, in order

private:
    QTimer timer_;
};

// Shared ground for the tests. The window is built before SetUp runs, so its constructor still
// sees whatever global state the previous test left; SetUp cleans up before the handlers are
// called.
class MainFormLife : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetDataFolderSetting(data.path());
        SetServiceSettings(ServiceSettingsType());
        ClearErrorTrace();
        SetErrorTraceOn(false);
        WindowState() = WindowStateType();
        // With no minimum display time the splash does not hold up each start-up.
        form.Life()->SplashMinimumMs = 0;
        InstallMainView(&form.View());
    }
    // Runs before the fixture's members are destroyed, so the core no longer points at the
    // window's view when the window goes.
    void TearDown() override { InstallMainView(nullptr); }

    // Writes a defaults file naming the last race and marking this season's housekeeping done.
    void writeDefaults(const QString &currentRace)
    {
        // The folder has to be set before saving, because FormShow, which otherwise sets it, has
        // not run yet.
        DataFolder = data.path();
        InitDefaults();
        ProgramDefaults.CurrentRace = currentRace;
        // A season that differs from the current one would bring up the new-season window during
        // FormShow.
        ProgramDefaults.HousekeepingSeason = CurrentSeasonFirstYear();
        ASSERT_TRUE(SaveDefaults());
        // Wipes the values from memory, so whatever a test sees after FormShow was read from the
        // file and not left over from here.
        ProgramDefaults = DefaultsType();
    }

    // Live results waiting to be sent for the current half, registered with the service; with or
    // without its address set.
    static void queueLiveResults(bool serverSet)
    {
        // Starts from a copy of the present settings, so other entries, such as a MakerSite set by
        // the test, survive.
        ServiceSettingsType services = ServiceSettings();
        services.ZentrovaServer = serverSet ? QStringLiteral("https://zentrova.invalid") : QString();
        SetServiceSettings(services);
        CurrentHalf().NonComp.RTData.RTRaceID = 4321;
        // Two tasks are queued, which is where the "2 items" in the expected messages comes from.
        // They belong to the half that is current at the time of the call.
        ASSERT_TRUE(QueueRTTask(u'M', 0, QStringLiteral("Hold")));
        ASSERT_TRUE(QueueRTTask(u'M', 0, QStringLiteral("Go")));
    }

    // Members are destroyed in reverse order: the window goes first, while the dialog closer,
    // prompts, clock and folder it may use still exist, and the folder is removed last. Keep the
    // form at the end.
    QTemporaryDir data;
    test::FakeClock clock;
    test::ScriptedPrompts prompts;
    ModalCloser closer;
    TMainForm form;
};

} // namespace

// The handler is called directly and the window is never shown, so this covers the start-up logic
// without depending on the platform's show events.
TEST_F(MainFormLife, FirstStartInAnEmptyDataFolderWritesTheDefaultsAndStartsTheClock)
{
    form.Life()->FormShow();
    // Canonical paths are compared because the temporary folder may be reached through a symbolic
    // link, which would make equal folders differ as text.
    EXPECT_EQ(QDir(DataFolder).canonicalPath(), QDir(data.path()).canonicalPath());
    EXPECT_TRUE(QFile::exists(DefaultsFileName()));
    EXPECT_TRUE(ProgramDefaults.CurrentRace.isEmpty());
    EXPECT_TRUE(form.Life()->Timer1->isActive());
    EXPECT_TRUE(QDir(PointsListsFolder()).exists());
}

TEST_F(MainFormLife, AMissingLastRaceGivesANewRaceAndTheMessage)
{
    // The path is inside the data folder but nothing is written there, so the defaults name a file
    // that does not exist.
    writeDefaults(data.filePath(QStringLiteral("Gone.Pistora")));
    form.Life()->FormShow();
    ASSERT_FALSE(prompts.texts.isEmpty());
    EXPECT_TRUE(prompts.texts.join(u'|').contains(QStringLiteral("Unable to find the last race used!")));
    EXPECT_TRUE(form.Life()->Timer1->isActive());
    EXPECT_EQ(Race.CurrentSex, 1);
}

TEST_F(MainFormLife, ALastRaceThatCannotBeReadStartsTheProgramWithNoRace)
{
    // The defaults file itself named as the last race: it holds no race.
    DataFolder = data.path();
    // The argument is worked out before the helper's body runs, so the data folder must already be
    // set for the file name to point into it.
    writeDefaults(DefaultsFileName());
    form.Life()->FormShow();
    EXPECT_TRUE(prompts.texts.join(u'|').contains(QStringLiteral("does not contain a race")))
        << prompts.texts.join(u'|').toStdString();
    EXPECT_TRUE(ProgramDefaults.CurrentRace.isEmpty());
    // The window is not shown in this test, so isVisible would be false for both widgets. isHidden
    // tells each widget's own state whatever its parent does.
    EXPECT_TRUE(form.PageControl1->isHidden());
    EXPECT_FALSE(form.WelcomePanel->isHidden());
    EXPECT_EQ(form.StatusPanelText(0), QString());
    EXPECT_EQ(form.StatusPanelText(1), QString());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Pistora"));
    for (const char *command : {"Save1", "SaveAs1", "ChangeSex1"})
        EXPECT_FALSE(form.Commands().Action(QString::fromLatin1(command))->isEnabled()) << command;
    EXPECT_TRUE(form.Life()->Timer1->isActive());
}

TEST_F(MainFormLife, ALockedLastRaceIsNotOpenedButTheProgramStarts)
{
    const QString race = data.filePath(QStringLiteral("Locked.Pistora"));
    ASSERT_TRUE(test::WriteBytes(race, "<?xml version=\"1.0\"?>\r\n<QVL_USSA_FIS_Race>\r\n</QVL_USSA_FIS_Race>\r\n"));
    // The defaults are written before the lock is taken, and the race file itself is not touched
    // by this.
    writeDefaults(race);
    // Another program holds the file locked for the whole start-up.
    const int fd = ::open(QFile::encodeName(race).constData(), O_RDWR);
    ASSERT_GE(fd, 0);
    // An flock lock belongs to the open file description, so it also stands against a separate
    // open of the file in this same process. LOCK_NB makes the call fail at once instead of
    // hanging the test if the lock cannot be had.
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    form.Life()->FormShow();
    ::flock(fd, LOCK_UN);
    ::close(fd);
    EXPECT_TRUE(prompts.texts.join(u'|').contains(QStringLiteral("locked by another application")));
    EXPECT_TRUE(form.Life()->Timer1->isActive());
    // The locked file was left as it was.
    EXPECT_EQ(test::ReadBytes(race), QByteArray("<?xml version=\"1.0\"?>\r\n<QVL_USSA_FIS_Race>\r\n</QVL_USSA_FIS_Race>\r\n"));
}

TEST_F(MainFormLife, TimedSaveAndBackupFollowTheOptionIntervals)
{
    const QString race = data.filePath(QStringLiteral("Cup.Pistora"));
    writeDefaults(race);
    form.Life()->FormShow();
    // Cup.Pistora does not exist during FormShow, so start-up takes the missing-race path. The
    // name is set again here so that the saves below go to this file.
    ProgramDefaults.CurrentRace = race;
    ProgramDefaults.Options.MinutesPerSave = 1;
    ProgramDefaults.Options.MinutesPerBackup = 0;
    ASSERT_TRUE(SaveRace());
    const DateTimeValue saved = LastSaveTime;

    clock.advanceMs(60000); // exactly one minute: not yet
    // The tick handler is called by hand, so the result depends on the fake clock and not on real
    // time passing.
    form.Life()->Timer1Timer();
    EXPECT_EQ(LastSaveTime, saved);
    // Now 61 seconds since the save, past the one-minute interval; at exactly 60 the save was not
    // yet due.
    clock.advanceMs(1000);
    form.Life()->Timer1Timer();
    EXPECT_GT(LastSaveTime, saved);

    // Never while a command holds the race in a temporary state.
    const DateTimeValue again = LastSaveTime;
    // Twice the interval, so a save is overdue and the hold is the one thing that can prevent it.
    clock.advanceMs(120000);
    {
        // The hold lasts until the end of this block, so the tick has to be called inside it.
        AutosaveHold hold;
        form.Life()->Timer1Timer();
    }
    EXPECT_EQ(LastSaveTime, again);
    // The clock panel shows the time.
    EXPECT_TRUE(form.StatusPanelText(3).startsWith(QStringLiteral("Wednesday, Feb 15, 2023  10:0")));
}

// Clicks toggle the current half between 1 and 2. Live results still queued can hold the switch
// back, and a masters race blocks it altogether.
TEST_F(MainFormLife, StatusBarClickSwitchesTheHalfUnlessMastersOrWaiting)
{
    const QString race = data.filePath(QStringLiteral("Cup.Pistora"));
    writeDefaults(race);
    form.Life()->FormShow();
    ProgramDefaults.CurrentRace = race;
    ASSERT_TRUE(SaveRace());
    ASSERT_EQ(Race.CurrentSex, 1);
    form.Life()->StatusBar1Click();
    EXPECT_EQ(Race.CurrentSex, 2);

    // Items waiting for the live results: "Yes" (wait) keeps the half.
    queueLiveResults(true);
    // The answer must be scripted before the click, because the question is asked and answered
    // inside that call.
    prompts.answer(PromptButton::Yes);
    form.Life()->StatusBar1Click();
    EXPECT_EQ(Race.CurrentSex, 2);
    EXPECT_TRUE(prompts.texts.last().startsWith(QStringLiteral("Wait for Zentrova data?")));
    // Without emptying the queue the next click would ask again instead of switching.
    ClearRTQueue();

    // A masters race holds both sexes in its first half: nothing happens and nothing is asked.
    form.Life()->StatusBar1Click();
    // The click took the race from half 2 back to half 1. That matters because the masters flag
    // below is set on half 1, which must be the current one.
    ASSERT_EQ(Race.CurrentSex, 1);
    Race.Sex[1].NonComp.Header.Masters = true;
    // Comparing the count before and after shows that the click was ignored silently, with neither
    // a question nor a message.
    const int asked = int(prompts.texts.size());
    form.Life()->StatusBar1Click();
    EXPECT_EQ(Race.CurrentSex, 1);
    EXPECT_EQ(prompts.texts.size(), asked);
}

// Walks through two refusals before the close that succeeds. Each refusal's cause is removed
// before the next step, so each result has a single reason.
TEST_F(MainFormLife, CloseIsRefusedWhileTimingOrWaitingAndOtherwiseSavesAndPostsTheTrace)
{
    const QString race = data.filePath(QStringLiteral("Cup.Pistora"));
    writeDefaults(race);
    form.Life()->FormShow();
    ProgramDefaults.CurrentRace = race;
    test::LocalHttpServer server;
    ServiceSettingsType services;
    // The trace is posted to this address, so the local server receives the request and the test
    // can read it.
    services.MakerSite = server.baseUrl();
    SetServiceSettings(services);

    WindowState().DualCourseShowing = true;
    EXPECT_FALSE(form.Life()->FormClose());
    EXPECT_EQ(prompts.texts.last(), QStringLiteral("Can't close program while timing screen is open!"));
    WindowState().DualCourseShowing = false;

    queueLiveResults(true);
    prompts.answer(PromptButton::Yes);
    EXPECT_FALSE(form.Life()->FormClose());
    ClearRTQueue();
    // Puts back the settings without the live results server that the helper added; MakerSite
    // stays the same.
    SetServiceSettings(services);

    // Any earlier copy is removed, so the file found after closing must have been written by the
    // close itself.
    QFile::remove(race);
    SetErrorTraceOn(true);
    LogErrorTrace(QStringLiteral("Main"), 1, QStringLiteral("EConvertError"));
    EXPECT_TRUE(form.Life()->FormClose());
    EXPECT_TRUE(QFile::exists(race));
    // Exactly one request since the server started, so the two refused closes posted nothing.
    ASSERT_EQ(server.requests.size(), 1) << server.requests.value(0).toStdString();
    EXPECT_TRUE(server.requests[0].startsWith("POST /SoftwareErrorLogCapture.php")) << server.requests[0].toStdString();
    // The logged parts are joined by spaces, "Main 1 EConvertError", and each space is sent as
    // %20.
    EXPECT_TRUE(server.requests[0].contains("&log=Main%201%20EConvertError"));
    // The trace is emptied once posted, so the same entries are not kept for another post.
    EXPECT_TRUE(ErrorTrace().isEmpty());
}

TEST_F(MainFormLife, ExitAsksToWaitOnlyForLiveResultsThatCanStillBeSent)
{
    const QString race = data.filePath(QStringLiteral("Cup.Pistora"));
    writeDefaults(race);
    form.Life()->FormShow();
    ProgramDefaults.CurrentRace = race;

    // They can still go: the question says how many and what closing now costs.
    queueLiveResults(true);
    // Start-up has already produced a message about the missing race. Clearing the list makes the
    // count of one below stand for the close alone.
    prompts.texts.clear();
    prompts.answer(PromptButton::Yes);
    EXPECT_FALSE(form.Life()->FormClose());
    ASSERT_EQ(prompts.texts.size(), 1);
    EXPECT_EQ(prompts.texts[0], QStringLiteral("Wait for Zentrova data?\r\r2 items of live results are still to be sent "
                                               "to Zentrova.\rIf the software is closed now, they are never sent."
                                               "\r\rWait?"));
    ClearRTQueue();

    // No server address: waiting would never end, so nothing is asked and the loss is told.
    queueLiveResults(false);
    prompts.texts.clear();
    // Texts records messages and questions alike, while this list grows with questions. One new
    // text and no new question proves that the loss was told without asking.
    const qsizetype asked = prompts.questionButtons.size();
    // The close goes through although two items are still queued.
    EXPECT_TRUE(form.Life()->FormClose());
    ASSERT_EQ(prompts.texts.size(), 1);
    EXPECT_EQ(prompts.texts[0], QStringLiteral("2 items of live results were not sent to Zentrova (no Zentrova server "
                                               "address is set).\r\rThey are lost when the software closes."));
    EXPECT_EQ(prompts.questionButtons.size(), asked);
}

// The first call moves the old file's bytes to the new name. The second call finds both files, so
// it must leave both as they are and not overwrite the current defaults.
TEST_F(MainFormLife, OldDefaultsFileIsRenamedOnlyWhenTheNewOneIsMissing)
{
    DataFolder = data.path();
    ASSERT_TRUE(test::WriteBytes(OldDefaultsFileName(), "old"));
    form.Life()->RenameOldDefaultsFile();
    EXPECT_FALSE(QFile::exists(OldDefaultsFileName()));
    EXPECT_EQ(test::ReadBytes(DefaultsFileName()), QByteArray("old"));
    ASSERT_TRUE(test::WriteBytes(OldDefaultsFileName(), "older"));
    form.Life()->RenameOldDefaultsFile();
    EXPECT_EQ(test::ReadBytes(OldDefaultsFileName()), QByteArray("older"));
    EXPECT_EQ(test::ReadBytes(DefaultsFileName()), QByteArray("old"));
}

TEST_F(MainFormLife, ReportLanguageEntriesFollowTheLanguage)
{
    // FormShow is not called here, so the test sets the data folder itself.
    DataFolder = data.path();
    form.Life()->French1Click();
    EXPECT_EQ(ProgramDefaults.ReportLanguage, 1);
    EXPECT_EQ(form.Commands().Action(QStringLiteral("ReportLanguage1"))->text(), QStringLiteral("Report Language (French)"));
    // The entry of the language in use is disabled, and the other one stays open for switching
    // back.
    EXPECT_FALSE(form.Commands().Action(QStringLiteral("French1"))->isEnabled());
    EXPECT_TRUE(form.Commands().Action(QStringLiteral("English1"))->isEnabled());
    EXPECT_TRUE(prompts.texts.last().startsWith(QStringLiteral("Note:\r\rNot all reports have been converted to French.")));
}

TEST_F(MainFormLife, StatsButtonAndOtherOptionsItemAreCommandsOfTheWindow)
{
    Race.CurrentSex = 1;
    // One competitor with no result entered in a one-run race counts as DNS, so the expected
    // summary is 0 + 0 + 0 + 1 = 1.
    Race.Sex[1].NumberComps = 1;
    Race.Sex[1].NonComp.Header.NumRuns = 1;
    // The button is found by its object name and really clicked, so the connection from button to
    // command is tested too.
    auto *stats = form.findChild<QAbstractButton *>(QStringLiteral("StatsButton"));
    ASSERT_NE(stats, nullptr);
    stats->click();
    EXPECT_EQ(prompts.texts.last(), QStringLiteral("1 Competitors\r\r0 with a time\r0 DSQ\r0 DNF\r1 DNS"));
    QAction *swap = form.Commands().Action(QStringLiteral("SwapFirstLastNames1"));
    ASSERT_NE(swap, nullptr);
    EXPECT_TRUE(swap->isEnabled());
    EXPECT_EQ(swap->text(), QStringLiteral("Swap First / Last Names"));
}

TEST_F(MainFormLife, SettingsReadAtStartUpReachTheWindow)
{
    DataFolder = data.path();
    InitDefaults();
    ProgramDefaults.ReportLanguage = 1;
    ProgramDefaults.HousekeepingSeason = CurrentSeasonFirstYear();
    ASSERT_TRUE(SaveDefaults());
    // After this the language 1 exists in the file alone. The French menu text below therefore
    // proves that FormShow read the file and passed the setting on to the menu.
    ProgramDefaults = DefaultsType();
    form.Life()->FormShow();
    EXPECT_EQ(form.Commands().Action(QStringLiteral("ReportLanguage1"))->text(), QStringLiteral("Report Language (French)"));
    EXPECT_EQ(form.SkeynaTab->PortLabel->text(), QStringLiteral("Port : 7511"));
}

TEST_F(MainFormLife, WithoutARaceTheWelcomePanelShowsInPlaceOfTheTabs)
{
    // The window must be shown first, because isVisible is true for a child only when its parents
    // are visible as well.
    form.show();
    form.Life()->FormShow();
    ASSERT_TRUE(ProgramDefaults.CurrentRace.isEmpty());
    EXPECT_FALSE(form.PageControl1->isVisible());
    EXPECT_TRUE(form.WelcomePanel->isVisible());
    // One call swaps the two: showing the tabs also hides the welcome panel.
    form.RaceFile()->ShowPageControl(true);
    EXPECT_TRUE(form.PageControl1->isVisible());
    EXPECT_FALSE(form.WelcomePanel->isVisible());
}

TEST_F(MainFormLife, ShapingTheWindowNeverPopsUpAMenu)
{
    form.show();
    form.Life()->FormShow();
    form.SettingsTabs()->ConfigureMainFormForRace();
    // A QMenu is a top-level popup, so making the menu itself visible, in place of its action in
    // the parent menu, would open it on screen. Looking through all top-level widgets catches that
    // and any other stray window.
    for (QWidget *w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->isVisible() && w != &form) << w->metaObject()->className() << " " << w->objectName().toStdString();
}

// The season follows the clock: in December 2026 the race-date picker offers dates up to
// 30 November 2027 (26 December 2026 among them) and the new-season window comes for 2026 / 27
// when the housekeeping was last done in 2022 / 23; in February 2023 the limit is 30 November 2023
// and the window does not come back for the season it was done in.
TEST_F(MainFormLife, TheRaceDateLimitAndTheNewSeasonWindowFollowTheClock)
{
    // A season is named by its first year. December 2026 belongs to 2026, which differs from the
    // stored 2022, so the window comes; February 2023 still belongs to 2022, so it does not.
    const struct {
        QDate today;
        QDate latest;
        bool window;
    } rows[] = {
        {QDate(2026, 12, 26), QDate(2027, 11, 30), true},
        {QDate(2023, 2, 15), QDate(2023, 11, 30), false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.today.toString(Qt::ISODate).toStdString());
        // The clock is moved before the window is built and started, since the date limit and the
        // season are both taken from it.
        clock.setNow(QDateTime(row.today, QTime(9, 0)));
        DataFolder = data.path();
        InitDefaults();
        ProgramDefaults.HousekeepingSeason = 2022;
        ASSERT_TRUE(SaveDefaults());
        ProgramDefaults = DefaultsType();
        // The closer lives across both rows, so a title seen in the first row would otherwise
        // still be listed in the second.
        closer.titles.clear();
        // A fresh window per row, so the second row cannot pass or fail on state left in the first
        // row's window.
        TMainForm window;
        window.Life()->SplashMinimumMs = 0;
        InstallMainView(&window.View());
        window.Life()->FormShow();
        EXPECT_EQ(window.HeaderTab->raceDatePicker->maximumDate(), row.latest);
        // The list is searched for the whole title, so the leading space and the two spaces after
        // the colon count.
        EXPECT_EQ(closer.titles.contains(QStringLiteral(" New Season :  2026 / 27")), row.window)
            << closer.titles.join(QLatin1Char('|')).toStdString();
        // The local window is destroyed at the end of this pass. The core must be pointed back at
        // the fixture's window before that happens.
        InstallMainView(&form.View());
    }
}
