/*
 * Runs whole sessions of the single-course screen, from opening through gate, starts and finishes
 * to closing, and checks what each leaves behind. A test fills the race and the timer setup first,
 * because opening reads them for the caption, the labels and the choice of practice mode. After
 * that the gate, start and finish helpers drive the screen, and scripted prompts answer its
 * questions. Results are read back from the competitors' run records, the grids and the timing
 * log, which all have to agree. Several tests close the screen, and some open it again, to show
 * what is carried over and what is dropped.
 */
#include "timing/SingleCourseFixture.h"

#include "core/base/Prompts.h"
#include "core/model/TimingLogData.h"
#include "core/model/UndoBuffers.h"
#include "core/results/RunStatus.h"
#include "core/results/RunTimes.h"
#include "support/HandTimed.h"

#include <QTimer>

using namespace pistora;
using namespace pistora::test;

namespace {

class SessionTest : public SingleCourseTest {};

TEST_F(SessionTest, OpeningTakesOnlyLaterImpulsesAndLogsTheSession)
{
    addCompetitors(3);
    // Both leftovers exist before opening: the queued start must be passed over and the
    // false-start undo entry must be cleared.
    setup.Impulses->AddTimerInput(1, 0, At(9, 59, 0), 1);
    PushFalseImpulse(FalseStartUndo, 0, At(9, 0, 0));
    // The session is told (the window passes it on to the program) and the queue knows it.
    QStringList sessions;
    QObject listening; // the recording ends with the test, before the screen goes
    QObject::connect(&timing, &SingleCourseTiming::SessionShowing, &listening,
                     [&](bool showing, int run) { sessions << QStringLiteral("%1 run %2").arg(showing).arg(run); });
    open();
    EXPECT_EQ(sessions, QStringList{"1 run 1"});
    EXPECT_TRUE(setup.Impulses->SingleCourseShowing());
    EXPECT_TRUE(timing.Timer1->isActive());
    // The queued start had sequence 1, so the screen begins behind it and handles only what comes
    // later.
    EXPECT_EQ(timing.TimeSequence(), 1);
    EXPECT_EQ(FalseStartUndo.UndoCount, 0);
    EXPECT_FALSE(timing.PracticeMode);
    EXPECT_EQ(prompts.texts, QStringList()) << "a timer is set: no practice message";
    EXPECT_EQ(TimingLogLines(), (QStringList{"", "Starting timing session, run 1, MEN", ""}));
    // No forerunner named for the run: the gate opens on the first of the list.
    EXPECT_EQ(timing.StartBibKeep, "1");
    // Cells are addressed row first, with the headers in row 0, so this is the Bib column of the
    // first line.
    EXPECT_EQ(timing.StartGrid.Cell(1, 1), "1");
    EXPECT_EQ(timing.StartGrid.Headers(),
              (QStringList{"Rank", "Bib", "Name", "Team", "Club", "Class", "Time"}));
    EXPECT_EQ(timing.Caption, "Pistora");
    EXPECT_EQ(timing.IntermediatesText, "No Intermediates");
    EXPECT_FALSE(timing.IntermediateControlsShown);
    EXPECT_EQ(timing.MinimumTimeText, "Minimum Time: none");

    // A tick is what takes impulses from the queue, so only after it do the empty slots prove that
    // the old start was skipped.
    timing.Timer1Timer();
    EXPECT_EQ(slots(), (QStringList{"", "", "", ""})) << "the start queued before opening is never handled";
    EXPECT_EQ(action(1), "");
}

TEST_F(SessionTest, TheCaptionAndLabelsFollowTheRaceAtOpening)
{
    addCompetitors(2);
    HeaderDataType &header = Race.Sex[1].NonComp.Header;
    header.NumRuns = 2;
    header.NumIntervals = 3;
    header.ST.STNumSTs = 2;
    header.ST.STMinSpeed[1] = 40;
    header.ST.STMaxSpeed[1] = 90;
    // The limits are set on run 2, the run that is opened. Interval minimums are in seconds and
    // the minimum time in milliseconds, so 12 shows as "12" and 90000 as "1:30".
    Race.Sex[1].NonComp.RunData[2].IntervalMinTime[2] = 12;
    Race.Sex[1].NonComp.RunData[2].MinimumTime = 90000;
    comp(2).SnowSeed = true;
    open(2);
    EXPECT_EQ(timing.Caption, "Pistora - 2nd RUN");
    EXPECT_EQ(timing.IntermediatesText, "3 Intermediates");
    EXPECT_TRUE(timing.IntermediateControlsShown);
    EXPECT_EQ(timing.IntervalMinTimesText, "Int: none,12,none");
    // Only trap 1 was given limits; trap 2 still has its zeros, shown as 0-0.
    EXPECT_EQ(timing.SpeedLimitsText, "Spd: 40-90,0-0");
    EXPECT_EQ(timing.MinimumTimeText, "Minimum Time:  1:30");
    EXPECT_TRUE(timing.SnowSeedShown);
    EXPECT_EQ(timing.TrashGrid.Headers(), (QStringList{"Bib", "Name", "1st Run"}));
    EXPECT_EQ(timing.StartGrid.ColumnCount(), 9);
    EXPECT_EQ(TimingLogLines().at(1), "Starting timing session, run 2, MEN");
}

TEST_F(SessionTest, WithoutATimerTheScreenTimesInPracticeToTheWholeSecond)
{
    addCompetitors(2);
    // Serial port 0 stands for no timer, which makes the next opening choose practice mode.
    setup.TimingData.TimerSerialPort = 0;
    open();
    EXPECT_TRUE(timing.PracticeMode);
    ASSERT_EQ(prompts.texts.size(), 1);
    EXPECT_TRUE(prompts.texts.first().startsWith("Practice Mode\r\rBecause a timer has not been configured"));
    EXPECT_TRUE(prompts.texts.first().endsWith("NEVER USE PRACTICE TIMES AS REAL TIMES!"));

    gate(QStringLiteral("1"));
    clock.setTimeOfDayMicro(At(10, 15, 2, 876000));
    timing.PracticeStart();
    const TimeType &run = comp(1).Time[1];
    // 10:15:02.876 is 36,902.876 s after midnight. The start is cut to the whole second, not
    // rounded up to 36,903, while SystemStart keeps the milliseconds.
    EXPECT_EQ(run.Start, 36902000000);
    EXPECT_EQ(run.StartSequence, 0);
    EXPECT_EQ(run.SystemStart, 36902876);
    EXPECT_EQ(setup.Impulses->TimesGrid.RowCount(), 0) << "the queue is not involved";
    clock.setTimeOfDayMicro(At(10, 16, 0, 999000));
    timing.PracticeFinish();
    // The cut shows most clearly here: 10:16:00.999 is stored as 10:16:00.
    EXPECT_EQ(run.Finish, At(10, 16, 0));
    EXPECT_TRUE(run.Audit[1].endsWith(", Practice Time (via Single Course Timing)")) << run.Audit[1].toStdString();

    // Outside practice mode the keys make nothing.
    timing.FormClose();
    // The port is changed while the screen is closed, since the mode is chosen at opening.
    setup.TimingData.TimerSerialPort = 3;
    open();
    gate(QStringLiteral("2"));
    timing.PracticeStart();
    EXPECT_EQ(comp(2).Time[1].Start, 0);
}

TEST_F(SessionTest, ClosingWithCompetitorsOnCourseAsksLogsThemAndTheyAreBackAtTheNextOpening)
{
    addCompetitors(4);
    open();
    gate(QStringLiteral("1"));
    // Only bib 1 is put in the gate by hand. Each start moves the gate on, so the next two
    // impulses start bibs 2 and 3.
    start(At(10, 0, 0));
    start(At(10, 0, 30));
    start(At(10, 1, 0));
    finish(At(10, 1, 10)); // 1 finishes; 2 and 3 are on course

    prompts.answer(PromptButton::No);
    // Answering No must leave the session as it was: still open, with the timer still ticking.
    EXPECT_FALSE(timing.FormClose());
    EXPECT_EQ(prompts.texts.last(),
              "CAUTION\r\rThere are still competitors on course\r\rClosing will lose times ! Close anyway ?");
    EXPECT_TRUE(timing.IsOpen());
    EXPECT_TRUE(timing.Timer1->isActive());

    QStringList sessions;
    QObject listening; // the recording ends with the test, before the screen goes
    QObject::connect(&timing, &SingleCourseTiming::SessionShowing, &listening,
                     [&](bool showing, int run) { sessions << QStringLiteral("%1 run %2").arg(showing).arg(run); });
    prompts.answer(PromptButton::Yes);
    // Emptied so that the FillCompetitorGrid call looked for below can only come from the closing.
    view.calls.clear();
    EXPECT_TRUE(timing.FormClose());
    EXPECT_FALSE(timing.Timer1->isActive());
    EXPECT_EQ(sessions, QStringList{"0 run 1"});
    EXPECT_FALSE(setup.Impulses->SingleCourseShowing());
    EXPECT_TRUE(view.calls.contains("FillCompetitorGrid"));
    QStringList log = TimingLogLines();
    EXPECT_EQ(log.mid(log.size() - 3), (QStringList{"Operator closed timing screen with competitors still on course",
                                                    "Bib 2    left on course run 1",
                                                    "Bib 3    left on course run 1"}));

    // Impulses while closed are not the screen's.
    setup.Impulses->AddTimerInput(2, 0, At(10, 2, 0), 2);
    open();
    EXPECT_EQ(slots(), (QStringList{"2", "3", "", ""})) << "started, not finished: back on course in start order";
    log = TimingLogLines();
    EXPECT_EQ(log.mid(log.size() - 2), (QStringList{"Bib 2    back on course run 1", "Bib 3    back on course run 1"}));
    finish(At(10, 2, 30));
    EXPECT_EQ(comp(2).Time[1].Finish, At(10, 2, 30));
    EXPECT_EQ(comp(2).Time[1].Status, StatusTime);
    // The three starts are impulses 1 to 3, bib 1's finish is 4 and the one queued while closed is
    // 5, so this finish is 6. Had number 5 been handled, bib 2 would have finished at 10:02:00.
    EXPECT_EQ(comp(2).Time[1].FinishSequence, 6) << "the finish queued while closed was passed over";
}

TEST_F(SessionTest, ClosingWithNobodyOnCourseAsksNothing)
{
    addCompetitors(2);
    open();
    EXPECT_TRUE(timing.FormClose());
    EXPECT_EQ(prompts.texts, QStringList());
}

TEST_F(SessionTest, AFinishDuringTheCloseQuestionStillCounts)
{
    addCompetitors(2);
    open();
    gate(QStringLiteral("1"));
    start(At(10, 0, 0));
    // The question is answered while a finish arrives and the tick runs.
    struct FinishDuringQuestion : test::ScriptedPrompts {
        std::function<void()> meanwhile;
        PromptButton ask(const QString &text, PromptKind kind, const QList<PromptButton> &buttons,
                         PromptButton defaultButton) override
        {
            // Runs before the answer is returned, so the finish is handled while FormClose is
            // still waiting. FormClose therefore has to look at the course again afterwards
            // instead of using the list it had when it asked.
            if (meanwhile)
                meanwhile();
            // Called to record the question as usual; its answer is ignored in favour of a fixed
            // Yes.
            ScriptedPrompts::ask(text, kind, buttons, defaultButton);
            return PromptButton::Yes;
        }
    } questions;
    questions.meanwhile = [&] { finish(At(10, 1, 0)); };
    EXPECT_TRUE(timing.FormClose());
    // The fixture's prompts are put back while the local ones still exist, so that no pointer to a
    // destroyed object stays installed.
    InstallPrompts(&prompts);
    EXPECT_EQ(comp(1).Time[1].Status, StatusTime);
    EXPECT_EQ(TimingLogLines().last(), "Operator closed timing screen with competitors still on course")
        << "nobody is left on course to name";
}

TEST_F(SessionTest, ForerunnersAreKeptWithTheRunUnderTheLetterTheyWereShownWith)
{
    addCompetitors(2);
    Race.Sex[1].NonComp.Header.NumRuns = 2;
    RunDataType &run2 = Race.Sex[1].NonComp.RunData[2];
    run2.Forunner[1].Name = QStringLiteral("Fast, Fred");
    open(2);
    start(At(10, 0, 0)); // FA, stored as FM in run 2
    // The action column names the stored letter, while the slot below shows the one the operator
    // sees.
    EXPECT_EQ(action(1), "Start  to FM");
    EXPECT_EQ(slots().first(), "FA");
    finish(At(10, 0, 40));
    EXPECT_EQ(finished(), QStringList{"FA"});
    // FK is the eleventh letter and only ten, FA to FJ, are kept with the run, so this time ends
    // up in the log line checked last.
    gate(QStringLiteral("FK"));
    start(At(10, 1, 0));
    finish(At(10, 1, 45));
    EXPECT_TRUE(timing.FormClose());

    EXPECT_EQ(run2.Forunner[1].Name, "Fast, Fred");
    EXPECT_EQ(run2.ForunnerTimes[1].Start, At(10, 0, 0));
    EXPECT_EQ(run2.ForunnerTimes[1].Finish, At(10, 0, 40));
    EXPECT_EQ(run2.ForunnerTimes[1].Status, StatusTime);
    EXPECT_EQ(Race.Sex[1].NonComp.RunData[1].ForunnerTimes[1].Start, 0) << "run 1 keeps its own";
    // During the session forerunners occupy the top slots of the competitor array. Closing must
    // empty them all, or they would stay in the race as competitors.
    for (int slot = MaxCompetitors; slot >= LowestForerunnerSlot; --slot)
        EXPECT_TRUE(comp(slot).Bib.isEmpty()) << slot;
    EXPECT_EQ(TimingLogLines().last(), "Bib FK   forerunner time not kept run 2 (only FA to FJ are kept)");
}

TEST_F(SessionTest, TheStatusBarCountsTheRunOnceASecond)
{
    addCompetitors(6);
    test::Timed(comp(1), 1, 50 * Second);
    test::Timed(comp(2), 1, 50 * Second, StatusDNF);
    test::Timed(comp(3), 1, 50 * Second, StatusDSQ);
    open();
    timing.Timer1Timer();
    EXPECT_EQ(timing.StatusPanels[0], "") << "not yet a second";
    clock.advanceMs(1001);
    timing.Timer1Timer();
    // Three of the six have a result, and the other three, without any status, count as DNS. A DNQ
    // count of zero is left out, so that part appears only once bib 4 has one.
    EXPECT_EQ(timing.StatusPanels[0], "Number with a time=1  DNS=3  DNF=1  DSQ=1");
    EXPECT_EQ(timing.StatusPanels[1], "MEN");
    EXPECT_EQ(timing.StatusPanels[2], "10:00:01 am      ");
    comp(4).Time[1].Status = StatusDNQ;
    clock.setTimeOfDayMicro(At(13, 5, 9));
    timing.Timer1Timer();
    EXPECT_EQ(timing.StatusPanels[0], "Number with a time=1  DNS=2  DNF=1  DSQ=1  DNQ=1");
    EXPECT_EQ(timing.StatusPanels[2], "1:05:09 pm      ");
}

TEST_F(SessionTest, TheCautionShowsWhileTheGateHoldsACompetitorWithATime)
{
    addCompetitors(3);
    test::Timed(comp(2), 1, 50 * Second);
    open();
    gate(QStringLiteral("2"));
    // The caution is looked at after a tick, both when the gate takes a timed bib and when it
    // takes one without a time.
    timing.Timer1Timer();
    EXPECT_TRUE(timing.CautionShown);
    gate(QStringLiteral("3"));
    timing.Timer1Timer();
    EXPECT_FALSE(timing.CautionShown);
}

TEST_F(SessionTest, TheGateTakesATypedBibOrPutsTheOldOneBack)
{
    addCompetitors(3);
    open();
    gate(QStringLiteral("fb"));
    EXPECT_EQ(timing.StartBibKeep, "FB") << "forerunners are created without asking";
    prompts.answer(PromptButton::No);
    gate(QStringLiteral("42"));
    EXPECT_EQ(prompts.texts.last(), "42\r\rBib not found, create ?");
    EXPECT_EQ(timing.StartBibKeep, "FB");
    EXPECT_EQ(timing.StartGrid.Cell(1, 1), "FB");
    gate(QString());
    // An empty entry is treated like a refused one: the gate line goes back to the bib that was
    // there.
    EXPECT_EQ(timing.StartGrid.Cell(1, 1), "FB");
    prompts.answer(PromptButton::Yes);
    gate(QStringLiteral("42"));
    EXPECT_EQ(timing.StartBibKeep, "42");
    // Three competitors plus bib 42 make four, so creating the forerunner FB did not add to the
    // count.
    EXPECT_EQ(Race.Sex[1].NumberComps, 4);
}

} // namespace

namespace {

TEST_F(SessionTest, ANetTimeTimerShowsThePanelAndAsksNothing)
{
    addCompetitors(2);
    setup.TimingData.TimerIndex = TimerKind::TagNetTimes;
    open();
    EXPECT_TRUE(timing.NetTimePanelShown);
    // The panel's name is compared with the timer table rather than with a fixed text, so renaming
    // the timer there does not break the test.
    EXPECT_EQ(timing.NetTimerName, ExternalTimer(TimerKind::TagNetTimes).Name);
    EXPECT_EQ(prompts.texts, QStringList()) << "the screen takes the net times";
    EXPECT_FALSE(timing.PracticeMode);
}

} // namespace
