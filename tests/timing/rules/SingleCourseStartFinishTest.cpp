/*
 * Feeds start and finish impulses to the single-course timing form and checks what each one leaves
 * behind. A test enters competitors, opens the form for a run, optionally puts a bib in the gate,
 * then calls start and finish with times in microseconds. One impulse can touch the on-course
 * slots, the gate, the competitor's run record, the impulse row's action text, the timing log and
 * the recorded output calls, so the checks read several of these after each step. Settings on the
 * race and the outputs are made before open, and state carries over from one impulse to the next
 * within a test.
 */
#include "timing/SingleCourseFixture.h"

#include "core/base/Prompts.h"
#include "core/model/ChangeStamps.h"
#include "core/model/Defaults.h"
#include "core/model/TimingLogData.h"
#include "core/results/RunStatus.h"
#include "core/results/RunTimes.h"
#include "support/HandTimed.h"

using namespace pistora;
using namespace pistora::test;

namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class StartFinishTest : public SingleCourseTest {};

TEST_F(StartFinishTest, AStartGoesToTheGateAndAFinishToTheOldestOnCourse)
{
    addCompetitors(5);
    open();
    gate(QStringLiteral("1"));
    EXPECT_EQ(timing.StartBibKeep, "1");
    // The counter feeds the change stamps: after this step the start stamps 101, and after the
    // second step of 100 the finish stamps 201. Without the two steps the test could not tell
    // which impulse had stamped the competitor last.
    clock.advanceCounter(100);

    // The same odd microseconds appear in t1 and f1 apart from half a second: 10:01:00.623456 less
    // 10:00:00.123456 is exactly 60.5 s, which gives the 60500 ms and 1:00.50 checked below.
    const qint64 t1 = At(10, 0, 0, 123456);
    start(t1);
    EXPECT_EQ(slots(), (QStringList{"1", "", "", ""}));
    EXPECT_EQ(timing.StartBibKeep, "2") << "the next starter steps into the gate";
    EXPECT_EQ(timing.StartGrid.Cell(1, 1), "2");
    EXPECT_EQ(action(1), "Start  to 1");
    // A reference, not a copy: the checks after the finish read the same record again and see what
    // the finish wrote into it.
    const TimeType &run1 = comp(1).Time[1];
    EXPECT_EQ(run1.Start, t1);
    EXPECT_EQ(run1.StartSequence, 1);
    // 10:00:00 is 36000 s, or 36000000 ms; the .123456 of the impulse does not show up here.
    EXPECT_EQ(run1.SystemStart, 36000000) << "the computer's time of day, whole seconds";
    // A start alone does not change the status. It stays DNS while the competitor is on course and
    // becomes TIME at the finish.
    EXPECT_EQ(run1.Status, StatusDNS);
    EXPECT_EQ(ReadChangeStamp(comp(1)), 101);

    start(At(10, 0, 30));
    EXPECT_EQ(slots(), (QStringList{"1", "2", "", ""}));

    clock.advanceCounter(100);
    const qint64 f1 = At(10, 1, 0, 623456);
    // Bibs 1 and 2 are both on course and a finish impulse carries no bib, so the longest on
    // course gets it and bib 2 moves to the first slot.
    finish(f1);
    EXPECT_EQ(slots(), (QStringList{"2", "", "", ""})) << "the newer competitor moves down";
    EXPECT_EQ(finished(), (QStringList{"1"}));
    EXPECT_EQ(action(3), "Finish  to 1");
    EXPECT_EQ(run1.Finish, f1);
    // Starts and finishes share one sequence: the two starts took 1 and 2, so this finish is 3,
    // the same number as its row in the impulse grid.
    EXPECT_EQ(run1.FinishSequence, 3);
    EXPECT_EQ(run1.Status, StatusTime);
    EXPECT_EQ(RunTimeMs(comp(1), 1), 60500);
    ASSERT_EQ(AuditLineCount(run1), 1);
    EXPECT_TRUE(run1.Audit[1].endsWith(", Electronic Time (via Single Course Timing)")) << run1.Audit[1].toStdString();
    EXPECT_EQ(AuditLineResult(run1, 1), TrimBlanks(RunResultTextWithGate(comp(1), 1)));
    EXPECT_EQ(ReadChangeStamp(comp(1)), 201);
    EXPECT_EQ(LastChangeStamp.load(), 201);

    const QStringList log = TimingLogLines();
    const QStringList expected = {
        "Bib 1    start assigned " + FormatTime64(15, t1) + " run 1",
        "Bib 2    start assigned " + FormatTime64(15, At(10, 0, 30)) + " run 1",
        "Bib 1    finish assigned " + FormatTime64(15, f1) + " run 1",
        "Bib 1    elapsed " + RunResultText(comp(1), 1),
    };
    // Compares just the last four lines, so whatever was logged before the first start does not
    // matter. The elapsed line has to follow the finish line it is derived from.
    EXPECT_EQ(log.mid(log.size() - 4), expected);
    EXPECT_EQ(RunResultText(comp(1), 1), " 1:00.50");
}

// Compares whole call lists, so a missing, extra or swapped call fails the test. A new output call
// in the start or finish path has to be entered here at its exact place.
TEST_F(StartFinishTest, EveryOutputIsCalledInTheOrderOfTheStartAndTheFinish)
{
    addCompetitors(3);
    Race.Sex[1].NonComp.Header.NumRuns = 2;
    Race.Sex[1].NonComp.RTData.RTRaceID = 77;
    // Run 1 results give run 2 something to combine with and to rank against: bib 1 has 60 s and
    // bib 2 has 59 s.
    test::Timed(comp(1), 1, 60 * Second);
    test::Timed(comp(2), 1, 59 * Second);
    outputs.printer = outputs.digital = outputs.dak = outputs.video = outputs.fisLive = true;
    outputs.boards = 2;
    open(2);
    // Both displays are pointed at bib 1 before it starts, so the Codi calls for that bib appear
    // in the lists below.
    timing.BibToCodi = QStringLiteral("1");
    timing.BibToDak = QStringLiteral("1");
    gate(QStringLiteral("1"));
    EXPECT_EQ(outputs.calls, (QStringList{"Video 1 2 StartGate", "FISNext 1"}));
    // Emptied after each step, so that the next list holds the calls of one impulse and nothing
    // from opening the form or filling the gate.
    outputs.calls.clear();

    const qint64 t = At(10, 0, 0);
    start(t);
    // The next starter is announced before the calls for the one who has just left. CountFrom
    // carries the start time of day, 10:00:00 as 36000000 ms, while CodiCountFrom carries the
    // 60000 ms of the first run.
    EXPECT_EQ(outputs.calls, (QStringList{
                                 "Log Bib 1    start assigned " + FormatTime64(15, t) + " run 2",
                                 "Video 2 2 StartGate",
                                 "FISNext 2",
                                 "DigitalRemove 1",
                                 "CountFrom 1 bib 1 from 36000000 run 2",
                                 "CodiCountFrom 60000",
                                 "Live 1 A2",
                                 "ClearHoldMessage",
                                 "Video 1 2 Start",
                                 "FISStart 1",
                                 "FISNext 2",
                             }));
    outputs.calls.clear();

    const qint64 f = At(10, 1, 1);
    finish(f);
    const CompetitorType &c = comp(1);
    // Run 2 lasts 61 s, so board 1 shows 61000 for course 2. Course 3 is the combined result:
    // 60000 + 61000 = 121000, which FISFinish writes as 2:01.00. The log and the printer come
    // before the boards, and the FIS call comes last.
    EXPECT_EQ(outputs.calls, (QStringList{
                                 "DigitalRemove 1",
                                 "Log Bib 1    finish assigned " + FormatTime64(15, f) + " run 2",
                                 "Log Bib 1    elapsed " + RunResultText(c, 2),
                                 "Printer 1  Racer1, First     USA",
                                 "Printer    1st Run" + RunResultTextWithRank(c, 1),
                                 "Printer    2nd Run" + RunResultTextWithRank(c, 2),
                                 "Printer   Combined" + RunResultTextWithRank(c, 3),
                                 "Printer ",
                                 "Board 1 bib 1 rank 1 time 61000 course 2",
                                 "Board 2 bib 1 rank 1 time 121000 course 3",
                                 "ClearCount 1",
                                 "DigitalAdd 1",
                                 "CodiStopAt 121000 ' 1 ' 1 3",
                                 "Difference 1 3 3",
                                 "Live 1 R2",
                                 "Video 1 2 Finish",
                                 "Video 1 2 Ranks",
                                 "Video 1 3 Ranks",
                                 "Difference 1 3 3",
                                 "FISFinish 1 2:01.00 +0.50 1",
                             }));
    EXPECT_EQ(timing.DakDiffString, "+0.50");
    // Two entries match the two Live calls above, one from the start and one from the finish.
    EXPECT_EQ(RTQueueCount(), 2) << "the default outputs queued the live results";
}

// Forerunners go through the same start and finish path as the field, but their results must not
// be published. The live race number and the FIS output are set up here, so the missing calls are
// not explained by outputs that were left off.
TEST_F(StartFinishTest, AForerunnerIsTimedButReachesNoBoardLiveResultsOrFISLive)
{
    addCompetitors(2);
    Race.Sex[1].NonComp.RTData.RTRaceID = 77;
    Race.Sex[1].NonComp.RunData[1].Forunner[1].Name = QStringLiteral("Fore, Anna");
    Race.Sex[1].NonComp.RunData[1].Forunner[2].Name = QStringLiteral("Fore, Bert");
    outputs.fisLive = true;
    open();
    // No gate call is needed: the form opens on the first named forerunner, and the start below
    // brings up the second.
    EXPECT_EQ(timing.StartBibKeep, "FA");
    start(At(10, 0, 0));
    EXPECT_EQ(timing.StartBibKeep, "FB");
    finish(At(10, 0, 50));
    int position = 0;
    ASSERT_TRUE(FindCompetitorByBib(Race.Sex[1], QStringLiteral("FA"), position, ForerunnerForms::Plain));
    // Forerunners are stored at the far end of the competitor array, the first of them at
    // MaxCompetitors, so a loop over the entered competitors does not meet this one.
    EXPECT_EQ(position, MaxCompetitors);
    EXPECT_EQ(RunTimeMs(comp(position), 1), 50000);
    EXPECT_EQ(action(2), "Finish  to FA");
    EXPECT_EQ(outputs.only("Board"), QStringList());
    EXPECT_EQ(outputs.only("Live"), QStringList());
    EXPECT_EQ(outputs.only("FIS"), QStringList());
    EXPECT_EQ(outputs.only("ClearCount"), QStringList{"ClearCount 1"}) << "the running time still stops";
}

// An ignored finish must leave the competitor on course, because the real finish is still to come.
// The speed trap shares the finish input here, so it must ignore the impulse as well.
TEST_F(StartFinishTest, AFinishUnderTheMinimumTimeTouchesNothingNotEvenASpeedTrap)
{
    addCompetitors(2);
    // Milliseconds, while impulses are in microseconds: 45000 here is 45 s, and the finish at t +
    // 44999000 is one millisecond short.
    Race.Sex[1].NonComp.RunData[1].MinimumTime = 45000;
    Race.Sex[1].NonComp.Header.ST.STNumSTs = 1;
    setup.TimingData.STStart[1] = 1; // the start input
    setup.TimingData.STEnd[1] = 2;   // the finish input
    open();
    gate(QStringLiteral("1"));
    const qint64 t = At(10, 0, 0);
    start(t);
    EXPECT_EQ(setup.Impulses->SpeedGrid.RowCount(), 1) << "the accepted start runs the trap";

    finish(t + 44999000);
    // The elapsed of 44.999 s is cut, not rounded, to 44.99, so the message does not show a time
    // equal to the limit it failed.
    EXPECT_EQ(TimingLogLines().last(), "Finish " + FormatTime64(15, t + 44999000) +
                                           " ignored, elapsed (44.99) less than minimum of 45");
    EXPECT_EQ(action(2), "");
    EXPECT_EQ(slots(), (QStringList{"1", "", "", ""}));
    EXPECT_EQ(comp(1).Time[1].Finish, 0);
    EXPECT_EQ(comp(1).Time[1].Status, StatusDNS);
    EXPECT_EQ(setup.Impulses->SpeedGrid.RowCount(), 1) << "a stray finish closes no speed trap";

    finish(t + 50 * Second);
    // The ignored finish used up row 2 without an action, so the accepted one is in row 3.
    EXPECT_EQ(action(3), "Finish  to 1");
    ASSERT_EQ(setup.Impulses->SpeedGrid.RowCount(), 2);
    EXPECT_EQ(setup.Impulses->SpeedGrid.Row(1).Action, "Speed 1 End");

    // Exactly the minimum is accepted.
    start(t + 100 * Second);
    // 145 - 100 = 45 s, exactly the limit. Bib 2 stepped into the gate when bib 1 started, and its
    // start took row 4, so this finish is row 5.
    finish(t + 145 * Second);
    EXPECT_EQ(action(5), "Finish  to 2");
    EXPECT_EQ(RunTimeMs(comp(2), 1), 45000);
}

// Covers the refusals that come from the state of the course: nobody to finish, no free slot, and
// blocked inputs. Each one takes a row in the impulse grid but leaves the action empty, so row
// numbers keep counting across refusals.
TEST_F(StartFinishTest, RefusedImpulsesAreLoggedAndLeaveTheirRowsFree)
{
    addCompetitors(6);
    open();
    gate(QStringLiteral("1"));
    const qint64 t0 = At(10, 0, 0);
    finish(t0);
    EXPECT_EQ(TimingLogLines().last(), "Finish " + FormatTime64(15, t0) + " not assigned (nobody on course)");
    EXPECT_EQ(action(1), "");

    // Fills the four slots with bibs 1 to 4, ten seconds apart, in rows 2 to 5. The next start
    // then has a starter in the gate but nowhere to put it.
    for (int i = 0; i < 4; ++i)
        start(t0 + (i + 1) * 10 * Second);
    EXPECT_EQ(slots(), (QStringList{"1", "2", "3", "4"}));
    const qint64 fifth = t0 + 50 * Second;
    start(fifth);
    EXPECT_EQ(TimingLogLines().last(), "Start " + FormatTime64(15, fifth) + " not assigned (too many on course)");
    EXPECT_EQ(action(6), "");
    EXPECT_EQ(timing.StartBibKeep, "5") << "the gate keeps its bib";
    EXPECT_EQ(comp(5).Time[1].Start, 0);

    timing.StartBlocked = true;
    timing.FinishBlocked = true;
    // Bibs 1 to 4 are on course and bib 5 is in the gate, so without the block this finish would
    // have somebody to go to.
    finish(t0 + 60 * Second);
    start(t0 + 70 * Second);
    const QStringList log = TimingLogLines();
    // The log text is compared exactly, blanks included: a blocked start is written with two
    // blanks after the word, the start refused for a full course with one.
    EXPECT_EQ(log.at(log.size() - 2), "Finish " + FormatTime64(15, t0 + 60 * Second) + " not assigned (finish blocked)");
    EXPECT_EQ(log.last(), "Start  " + FormatTime64(15, t0 + 70 * Second) + " not assigned (start blocked)");
    EXPECT_EQ(action(7), "");
    EXPECT_EQ(action(8), "");
    EXPECT_EQ(slots(), (QStringList{"1", "2", "3", "4"}));
}

// Timing must not undo a decision of the jury: the finish time is stored, but the status stays DSQ
// instead of turning into TIME.
TEST_F(StartFinishTest, AFinishKeepsADisqualification)
{
    addCompetitors(2);
    open();
    gate(QStringLiteral("1"));
    start(At(10, 0, 0));
    comp(1).Time[1].Status = StatusDSQ;
    finish(At(10, 1, 0));
    EXPECT_EQ(comp(1).Time[1].Status, StatusDSQ);
    EXPECT_EQ(comp(1).Time[1].Finish, At(10, 1, 0));
}

TEST_F(StartFinishTest, AStartRefusedAtTheCreateQuestionIsLoggedAsRefusedAndTheGateStays)
{
    addCompetitors(3);
    Race.Sex[1].NonComp.RunData[1].Forunner[1].Name = QStringLiteral("Fore, Anna");
    open();
    gate(QStringLiteral("3"));
    // The gate still holds the text 3 while no competitor has that bib any more, so the start
    // cannot find its competitor and has to ask.
    comp(3).Bib = QStringLiteral("30"); // renumbered in the main window while standing in the gate
    prompts.answer(PromptButton::No);
    const qint64 t = At(10, 0, 0);
    start(t);
    EXPECT_EQ(prompts.texts.last(), "3\r\rBib not found, create ?");
    EXPECT_EQ(TimingLogLines().last(), "Start " + FormatTime64(15, t) + " not assigned (bib 3 not in the list)");
    // Looks through the whole log, since a start logged as assigned before the question was
    // answered would contradict the refusal in the last line.
    for (const QString &line : TimingLogLines())
        EXPECT_FALSE(line.contains("start assigned")) << line.toStdString();
    EXPECT_EQ(timing.StartBibKeep, "3");
    EXPECT_EQ(timing.StartGrid.Cell(1, 1), "3");
    EXPECT_EQ(action(1), "");
    EXPECT_EQ(slots(), (QStringList{"", "", "", ""}));
    // Answering No creates nobody, so the list still has its three competitors.
    EXPECT_EQ(Race.Sex[1].NumberComps, 3);
}

// Prompts that do what the event loop does while a modal question waits: a timer impulse arrives
// and the screen's tick fires.
class ImpulseDuringQuestion : public Prompts {
public:
    // Run inside each ask, before the answer is returned. It may be left empty, in which case ask
    // answers at once.
    std::function<void()> duringQuestion;
    QStringList asked;
    void showMessage(const QString &text, PromptKind) override { asked << text; }
    // Notes the text first, then runs the hook while the caller is still waiting inside its
    // handler, and answers Yes afterwards. Whatever the hook triggers is therefore nested in the
    // handler that asked.
    PromptButton ask(const QString &text, PromptKind, const QList<PromptButton> &, PromptButton) override
    {
        asked << text;
        if (duringQuestion)
            duringQuestion();
        return PromptButton::Yes;
    }
    // This and the choosers below return nothing at once and do not run the hook.
    bool inputQuery(const QString &, const QString &, QString &) override { return false; }
    QString chooseOpenFile(const QString &, const QString &, const QString &) override { return {}; }
    QString chooseSaveFile(const QString &, const QString &, const QString &, const QString &) override { return {}; }
    QString chooseFolder(const QString &, const QString &) override { return {}; }
};

// Guards against reentry. Handling a second start inside the first would hand out the gate before
// it is known who the first start belongs to. The second impulse has to stay queued until the
// answer is in, then follow in the same tick.
TEST_F(StartFinishTest, ImpulsesWaitInTheQueueWhileAHandlerAsksAQuestion)
{
    addCompetitors(3);
    Race.Sex[1].NonComp.RunData[1].Forunner[1].Name = QStringLiteral("Fore, Anna");
    open();
    gate(QStringLiteral("3"));
    comp(3).Bib = QStringLiteral("30");
    ImpulseDuringQuestion questions;
    int nestedTicks = 0;
    questions.duringQuestion = [&] {
        // Queues a start 20 s after the first and then runs the tick by hand, as a timer firing
        // behind the question would. The nested tick must return without touching the queue.
        setup.Impulses->AddTimerInput(1, 0, At(10, 0, 20), 1);
        timing.Timer1Timer();
        ++nestedTicks;
        // Nothing of the second start is handled while the first waits for its answer.
        EXPECT_EQ(action(2), "");
        EXPECT_EQ(timing.TimeSequence(), 1);
    };
    InstallPrompts(&questions);
    start(At(10, 0, 0));
    // Puts the fixture's prompts back right after the start, because questions is a local object
    // that ends with the test.
    InstallPrompts(&prompts);
    // Shows that the hook really ran, and ran once; otherwise its checks could pass by not being
    // reached.
    EXPECT_EQ(nestedTicks, 1);
    EXPECT_EQ(questions.asked, QStringList{"3\r\rBib not found, create ?"});
    // The first start went to the bib created at the answer; the second was handed out after it,
    // in the same tick, to the next starter (a forerunner after the last of the list).
    EXPECT_EQ(Race.Sex[1].NumberComps, 4);
    EXPECT_EQ(action(1), "Start  to 3");
    EXPECT_EQ(action(2), "Start  to FA");
    EXPECT_EQ(slots(), (QStringList{"3", "FA", "", ""}));
    QStringList assigned;
    for (const QString &line : TimingLogLines())
        if (line.contains("start assigned"))
            assigned << line.left(8);
    // The order matters as well as the names: bib 3 must be logged before FA. Eight characters
    // cover the word Bib and the padded bib.
    EXPECT_EQ(assigned, (QStringList{"Bib 3   ", "Bib FA  "}));
}

// Asks for the successor of a bib without starting anybody, so the rules can be checked one by
// one. The results and grid entries set along the way stay in force for the questions after them.
TEST_F(StartFinishTest, TheNextStarterFollowsTheListSnowSeedsBackwardsAndTheForerunnersTheRunNames)
{
    addCompetitors(20);
    // Positions 1 to 15 are the snow seeds, started from 15 down to 1; 16 to 20 follow in list
    // order.
    for (int p = 1; p <= 15; ++p)
        comp(p).SnowSeed = true;
    RunDataType &runData = Race.Sex[1].NonComp.RunData[1];
    for (int f : {1, 3, 4})
        runData.Forunner[f].Name = QStringLiteral("Fore %1").arg(f);
    open();
    struct Case {
        const char *name;
        QString bib;
        QString next;
    } cases[] = {
        {"forerunner", "FC", "FD"},
        {"a forerunner the run does not name is passed over", "FA", "FC"},
        {"after the last forerunner named, the field", "FD", "1"},
        {"a forerunner the run cannot name", "FY", "1"},
        {"snow seed backwards", "15", "14"},
        {"unseeded forward", "17", "18"},
        {"last of the list", "20", "FA"},
        {"not in the list", "99", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(timing.NextStarter(c.bib), c.next) << c.name;

    // Seeded competitors with a result or on course are passed over; when none is left above,
    // the first unstarted competitor from the top.
    comp(14).Time[1].Status = StatusTime;
    // Written straight into the grid to put bib 13 on course without a start. With 14 timed and 13
    // on course, the way up from 15 leads to 12.
    timing.OnCourseGrid.SetCell(7, 1, QStringLiteral("13"));
    EXPECT_EQ(timing.NextStarter(QStringLiteral("15")), "12");
    for (int p = 1; p <= 12; ++p)
        comp(p).Time[1].Status = StatusTime;
    // Above 15 nobody is left: 1 to 12 and 14 have results and 13 is on course. Bib 15 has not
    // started either, but it is the one being asked from, so the search ends at 16.
    EXPECT_EQ(timing.NextStarter(QStringLiteral("15")), "16");
    timing.IgnoreSnowSeed = true;
    // Makes bib 10 the one free competitor among the first twelve. From 9 it is reached going
    // forward, from 11 going backwards, so the two checks tell the directions apart.
    comp(10).Time[1].Status = StatusDNS;
    EXPECT_EQ(timing.NextStarter(QStringLiteral("9")), "10") << "forward when snow seeds are ignored";
    timing.IgnoreSnowSeed = false;
    EXPECT_EQ(timing.NextStarter(QStringLiteral("11")), "10") << "backwards again";
}

TEST_F(StartFinishTest, TheGateOpensOnAForerunnerOnlyWhenTheRunNamesOne)
{
    addCompetitors(3);
    Race.Sex[1].NonComp.Header.NumRuns = 2;
    const struct {
        const char *name;
        int run;
        QList<int> run1Named, run2Named;
        QString opening;
    } cases[] = {
        {"none named", 1, {}, {}, "1"},
        {"A named", 1, {1}, {}, "FA"},
        {"only C named", 1, {3}, {}, "FC"},
        {"run 1's forerunners are not run 2's", 2, {1}, {}, "1"},
        {"named for run 2", 2, {}, {2}, "FB"},
    };
    for (const auto &c : cases) {
        NonCompType &data = Race.Sex[1].NonComp;
        // Rewrites the names of both runs for each case, so none are left from the case before.
        // Run 1 gets a single blank and run 2 an empty string, because both must count as not
        // named.
        for (int f = 1; f <= MaxForerunners; ++f) {
            data.RunData[1].Forunner[f].Name = c.run1Named.contains(f) ? QStringLiteral("Fore %1").arg(f) : QStringLiteral(" ");
            data.RunData[2].Forunner[f].Name = c.run2Named.contains(f) ? QStringLiteral("Fore %1").arg(f) : QString();
        }
        open(c.run);
        EXPECT_EQ(timing.StartBibKeep, c.opening) << c.name;
        EXPECT_EQ(timing.StartGrid.Cell(1, 1), c.opening) << c.name;
        // The form has to close before the next case can open it for another run, so a refusal
        // ends the test here.
        ASSERT_TRUE(timing.FormClose()) << c.name;
    }
}

TEST_F(StartFinishTest, WithoutForerunnersTheGateCallsTheListThenWhoWasPassedOverThenNobody)
{
    addCompetitors(4);
    open();
    gate(QStringLiteral("2")); // 1 is passed over
    QStringList called;
    for (int k = 0; k < 4; ++k) {
        start(At(10, 0, 10 * k));
        // Read after the start, so this is the bib called next, not the one that has just left:
        // the first start sends 2 and notes 3.
        called << timing.StartBibKeep;
    }
    EXPECT_EQ(called, (QStringList{"3", "4", "1", ""}));
    EXPECT_EQ(slots(), (QStringList{"2", "3", "4", "1"}));
    EXPECT_EQ(timing.StartGrid.Cell(1, 1), "") << "the gate does not offer a starter again";
    // Frees a slot first. With four on course the next start would be refused for a full course
    // instead of for the empty gate.
    finish(At(10, 1, 0));
    start(At(10, 1, 10));
    EXPECT_EQ(slots(), (QStringList{"3", "4", "1", ""})) << "a start with nobody in the gate goes to nobody";
    EXPECT_TRUE(TimingLogLines().last().endsWith(QStringLiteral(" not assigned (nobody in the start gate)")));
    int position = 0;
    EXPECT_FALSE(FindCompetitorByBib(Race.Sex[1], QStringLiteral("FA"), position, ForerunnerForms::Plain))
        << "no forerunner the race does not have";
}

// In this format the running clock and the board show the total of both runs instead of the second
// run by itself.
TEST_F(StartFinishTest, TheSecondRunCountsFromTheFirstRunTimeInWorldCupFormat)
{
    addCompetitors(2);
    Race.Sex[1].NonComp.Header.NumRuns = 2;
    test::Timed(comp(1), 1, 60 * Second);
    ProgramDefaults.TimingData.SBWorldCupFormat = true;
    setup.TimingData.SBWorldCupFormat = true;
    open(2);
    gate(QStringLiteral("1"));
    start(At(10, 0, 0));
    // The start is moved back by the first run: 36000000 - 60000 = 35940000, so the clock already
    // shows one minute when the competitor leaves the gate.
    EXPECT_EQ(outputs.only("CountFrom"), QStringList{"CountFrom 1 bib 1 from 35940000 run 2"});
    finish(At(10, 1, 0));
    // 60 s in each run gives 120000 for course 3, and no separate line for course 2 goes out.
    EXPECT_EQ(outputs.only("Board"), QStringList{"Board 1 bib 1 rank 1 time 120000 course 3"})
        << "only the combined result";

    // When no combined result goes out, the run result does: the board always gets one.
    setup.TimingData.SBOnly2ndRun = true;
    test::Timed(comp(2), 1, 61 * Second);
    outputs.calls.clear();
    start(At(10, 2, 0));
    finish(At(10, 3, 0));
    // Bib 2 needs 60 s in run 2, the same as bib 1 before, so the tie gives it rank 1 although it
    // was slower in run 1.
    EXPECT_EQ(outputs.only("Board"), QStringList{"Board 1 bib 2 rank 1 time 60000 course 2"});
}

} // namespace
