/*
 * Exercises dual-course timing, where two racers run side by side: the left, blue course stores
 * into run 1 and the right, red course into run 2. A test opens the screen, puts bibs in the
 * gates, feeds impulses and reads back the race data, the grids, the timing log and the recorded
 * device calls. Inputs 1 and 2 are the blue start and finish, 3 and 4 the red ones. Choices held
 * in the setup data or the recording outputs are made before open(). An accepted start moves its
 * gate two list positions on.
 */
#include "timing/DualCourseFixture.h"

#include "core/base/ErrorTrace.h"
#include "core/model/ChangeStamps.h"
#include "core/model/TimingLogData.h"
#include "core/results/RunStatus.h"
#include "core/results/RunTimes.h"

#include <QRegularExpression>

#include <stdexcept>
#include <utility>

using namespace pistora;
using namespace pistora::test;

namespace {

// The expected values below depend on exactly sixteen competitors: the starter order wraps from 15
// to 1 and from 16 to 2, and the refused create question must leave the count at 16.
class DualTimingTest : public DualCourseTest {
protected:
    void SetUp() override
    {
        DualCourseTest::SetUp();
        addCompetitors(16);
    }
};

TEST_F(DualTimingTest, OpeningPutsTheFirstForerunnersInTheGatesAndPassesEarlierImpulses)
{
    // Queued before open(), so the tick further down must find nothing to use: slot 7 stays empty
    // and impulse 1 gets no action text.
    setup.Impulses->AddTimerInput(0, 1, At(9, 59, 0), 1);
    open();
    EXPECT_EQ(timing.Left().StartBibKeep, "FA");
    EXPECT_EQ(timing.Right().StartBibKeep, "FB");
    EXPECT_EQ(timing.Left().StartGrid.Headers().value(2), ">> Blue <<");
    EXPECT_EQ(timing.Right().StartGrid.Headers().value(3), ">> Red <<");
    int position = 0;
    EXPECT_TRUE(FindCompetitorByBib(Race.Sex[1], QStringLiteral("FB"), position, ForerunnerForms::Plain))
        << "a forerunner shown in a gate is created";
    EXPECT_EQ(timing.MinimumTimeText, "Minimum Time: none");
    const QStringList log = TimingLogLines();
    ASSERT_GE(log.size(), 3);
    // The opening line is expected second from the end because one more line follows it in the
    // log.
    EXPECT_TRUE(log[log.size() - 2].endsWith(" Starting Timing - Dual Course")) << log[log.size() - 2].toStdString();
    // The tick is called by hand, so the empty slot checked next is the state after a poll and not
    // merely before one.
    timing.DualCourseTimerTimer();
    EXPECT_EQ(timing.Left().OnCourseBib(7), "") << "the impulse from before the opening is never used";
    EXPECT_EQ(action(1), "");
}

TEST_F(DualTimingTest, AnElapsedTimeTimerIsExplainedAtOpening)
{
    setup.TimingData.TimerIndex = TimerKind::AlgeTdC4000;
    open();
    // An ASSERT, because texts[0] is read next and would be out of range if no prompt had been
    // shown.
    ASSERT_EQ(prompts.texts.size(), 1);
    EXPECT_TRUE(prompts.texts[0].startsWith("ALGE TdC4000\r\rThis simply expects elapsed times from the TdC 4000"));
    EXPECT_TRUE(timing.DualCourseTimer->isActive()) << "the screen times all the same";
}

// Follows one racer through both impulses. A start takes the bib from the gate to the course's
// first free place, writes the start time into that course's run and moves the gate on; the finish
// takes the bib off the course, stores the time and puts the bib on the finished list. The red
// racer stays out, which shows that the blue finish touches its own course only.
TEST_F(DualTimingTest, ACourseStartsItsGateAndFinishesItsOldestIntoItsOwnRun)
{
    open();
    gate(1, QStringLiteral("3"));
    gate(2, QStringLiteral("4"));
    // Taken after the gates are set and before the counter moves on, so the greater stamp found on
    // bib 3 later must come from the start itself.
    const qint64 stamp = LastChangeStamp.load();
    clock.advanceCounter(100);
    impulse(1, At(10, 0, 0, 250000));
    impulse(3, At(10, 0, 5));
    EXPECT_EQ(onCourse(1), (QStringList{"3", "", "", ""}));
    EXPECT_EQ(onCourse(2), (QStringList{"4", "", "", ""}));
    EXPECT_EQ(timing.Left().StartBibKeep, "5") << "two list positions on";
    EXPECT_EQ(timing.Right().StartBibKeep, "6");
    EXPECT_EQ(action(1), "Blue St to 3");
    EXPECT_EQ(action(2), "Red St to 4");
    EXPECT_EQ(comp(3).Time[1].Start, At(10, 0, 0, 250000));
    EXPECT_EQ(comp(4).Time[2].Start, At(10, 0, 5));
    EXPECT_EQ(comp(4).Time[1].Start, 0) << "the red course writes run 2 only";
    EXPECT_GT(ReadChangeStamp(comp(3)), stamp) << "a start moves the change stamp";

    impulse(2, At(10, 0, 40, 500000));
    EXPECT_EQ(comp(3).Time[1].Status, StatusTime);
    EXPECT_EQ(comp(3).Time[1].Finish, At(10, 0, 40, 500000));
    // 10:00:40.500 less 10:00:00.250 is 40.250 s; the stored times are in microseconds, the run
    // time in milliseconds.
    EXPECT_EQ(RunTimeMs(comp(3), CodeRun1), 40250);
    EXPECT_EQ(action(3), "Blue Fin to 3");
    EXPECT_EQ(finished(1), QStringList{"3"});
    EXPECT_EQ(onCourse(1), (QStringList{"", "", "", ""}));
    EXPECT_EQ(AuditLineCount(comp(3).Time[1]), 1) << "a dual result leaves an audit line";
    EXPECT_TRUE(comp(3).Time[1].Audit[1].contains("Dual Course Timing"));
    EXPECT_EQ(logs(QStringLiteral("Blue")),
              (QStringList{"Blue Start " + FormatTime64(15, At(10, 0, 0, 250000)) + " bib 3   ",
                           "Blue Fin " + FormatTime64(15, At(10, 0, 40, 500000)) + " bib 3   ",
                           "Blue Elapsed bib 3        40.25"}));
}

// The two gates share one start order, so each steps by two and keeps to its own half: FA, FC, FE
// on the left and FB, FD on the right. Stepping past the end of the list wraps round with the same
// offset, position 15 + 2 = 17 becoming position 1 and 18 becoming 2.
TEST_F(DualTimingTest, NextDualStarterAlternatesForerunnersAndStepsTwoPositions)
{
    open();
    const struct {
        const char *bib;
        const char *next;
    } cases[] = {
        {"FA", "FC"}, {"FB", "FD"}, {"FW", "FY"},
        {"FX", "FY"}, // "FZ" is no forerunner bib: the last one stays
        {"3", "5"},   {"15", "1"}, // one before the last: the first
        {"16", "2"},  // the last: the second
        {"99", "FA"}, // not in the list
    };
    for (const auto &c : cases)
        EXPECT_EQ(timing.NextDualStarter(QString::fromLatin1(c.bib)), QString::fromLatin1(c.next)) << c.bib;
}

// The number given to action() counts impulses in order of arrival, refused ones included. The red
// finish is impulse 1, the four accepted blue starts are 2 to 5 and the refused fifth start is 6,
// which is why 1 and 6 are the ones expected to be blank.
TEST_F(DualTimingTest, RefusedImpulsesAreLoggedWithTheirCourseAndStayUnmarked)
{
    open();
    // Nobody on the red course.
    impulse(4, At(10, 0, 0));
    EXPECT_EQ(logs().last(), "Red Finish at " + FormatTime64(15, At(10, 0, 0)) + " not assigned, nobody on course");
    EXPECT_EQ(action(1), "");
    // Four on the blue course: the fifth start is refused and the gate keeps its bib.
    for (int i = 0; i < 4; ++i)
        impulse(1, At(10, 1, 10 * i));
    // Four places per course is the limit. The starters are the left gate's own forerunners, so
    // the gate has moved on to FI by the time the fifth start is refused.
    EXPECT_EQ(onCourse(1), (QStringList{"FA", "FC", "FE", "FG"}));
    impulse(1, At(10, 2, 0));
    EXPECT_EQ(logs().last(), "Blue Start " + FormatTime64(15, At(10, 2, 0)) + " not assigned, too many on course");
    EXPECT_EQ(timing.Left().StartBibKeep, "FI");
    EXPECT_EQ(action(6), "");
}

// Both racers take 30 s against a minimum of 45 s. A refused finish changes nothing on the course:
// the bib stays there and can still finish later, and the impulse gets no action text.
TEST_F(DualTimingTest, AFinishUnderTheMinimumTimeIsRefusedWithEachCoursesLine)
{
    open();
    ASSERT_TRUE(timing.SetMinimumTimeEntry(QStringLiteral("45")));
    EXPECT_EQ(timing.MinimumTime, 45000);
    gate(1, QStringLiteral("1"));
    gate(2, QStringLiteral("2"));
    impulse(1, At(10, 0, 0));
    impulse(3, At(10, 0, 0, 500000));
    // Red finishes first here, so its line comes before the blue one in the log; the two courses
    // word the refusal differently.
    impulse(4, At(10, 0, 30, 500000));
    impulse(2, At(10, 0, 30));
    const QStringList refused = logs().mid(logs().size() - 2);
    EXPECT_EQ(refused, (QStringList{"Red Fin " + FormatTime64(15, At(10, 0, 30, 500000)) +
                                        " ignored, elapsed (30.000000) less than minimum of 45.00",
                                    "BlueFin " + FormatTime64(15, At(10, 0, 30)) +
                                        " ignored,  less than minimum of 45.00"}));
    EXPECT_EQ(onCourse(1).first(), "1");
    EXPECT_EQ(onCourse(2).first(), "2");
    EXPECT_EQ(action(3), "");
    EXPECT_EQ(action(4), "");
    // Readings of the entry: a mistyped entry keeps the minimum.
    const struct {
        const char *entry;
        bool readable;
        qint32 ms;
    } entries[] = {{"1:30", true, 90000}, {"0", true, 0}, {"abc", false, 0}, {"45", true, 45000}};
    // The order of the rows matters, since each entry works on the minimum left by the one before.
    // "abc" expects 0 because "0" was accepted just ahead of it; moved below "1:30" it would have
    // to expect 90000.
    for (const auto &e : entries) {
        EXPECT_EQ(timing.SetMinimumTimeEntry(QString::fromLatin1(e.entry)), e.readable) << e.entry;
        EXPECT_EQ(timing.MinimumTime, e.ms) << e.entry;
    }
}

// With the simultaneous start on, a single impulse on the red start input serves both gates with
// the same time of day. Each gate still logs its own start and moves on by two, 7 to 9 and 8 to
// 10.
TEST_F(DualTimingTest, OneStartImpulseStartsBothGatesWhenTheStartIsSimultaneous)
{
    setup.TimingData.DualSimultaneousStart = true;
    open();
    gate(1, QStringLiteral("7"));
    gate(2, QStringLiteral("8"));
    impulse(3, At(10, 0, 0));
    EXPECT_EQ(comp(7).Time[1].Start, At(10, 0, 0));
    EXPECT_EQ(comp(8).Time[2].Start, At(10, 0, 0));
    EXPECT_EQ(logs(QStringLiteral("Red Start")).size(), 1);
    EXPECT_LT(logs().indexOf(logs(QStringLiteral("Red Start")).first()),
              logs().indexOf(logs(QStringLiteral("Blue Start")).first()))
        << "the right gate first";
    EXPECT_EQ(timing.Left().StartBibKeep, "9");
    EXPECT_EQ(timing.Right().StartBibKeep, "10");
}

// Contrasts two statuses that a racer on course may already carry when the finish comes: DSQ is
// kept, while DNF gives way to a normal time.
TEST_F(DualTimingTest, ADisqualificationStaysAtTheFinishAndADNFBecomesATime)
{
    open();
    gate(1, QStringLiteral("1"));
    gate(2, QStringLiteral("2"));
    comp(1).Time[1].Status = StatusDSQ;
    impulse(1, At(10, 0, 0));
    // Has to follow the start impulse, because the case wanted is a status that changes while the
    // racer is already on course.
    comp(1).Time[1].Status = StatusDSQ; // disqualified while on course
    // 75 s on the clock reads as 1:15. The running time sits in column 2 of the left grid and in
    // column 3 of the right one, as the colour headers do.
    clock.advanceMs(75000);
    timing.RefreshOnCourseRows();
    EXPECT_TRUE(timing.Left().OnCourseGrid.Cell(7, 2).endsWith(" DSQ")) << timing.Left().OnCourseGrid.Cell(7, 2).toStdString();
    EXPECT_EQ(TrimBlanks(timing.Left().OnCourseGrid.Cell(7, 2)), "1:15 DSQ");
    impulse(2, At(10, 1, 0));
    EXPECT_EQ(comp(1).Time[1].Status, StatusDSQ);
    impulse(3, At(10, 1, 5));
    comp(2).Time[2].Status = StatusDNF;
    impulse(4, At(10, 2, 0));
    EXPECT_EQ(comp(2).Time[2].Status, StatusTime);
}

TEST_F(DualTimingTest, TheFinishedListKeepsNineAndARefinisherMovesToTheTop)
{
    open();
    // Each racer finishes before the next one starts, so the course never holds more than one.
    // Every run lasts 60 s, and ten finishes overfill the list of nine by one.
    for (int i = 0; i < 10; ++i) {
        gate(1, QString::number(i + 1));
        impulse(1, At(10, 0, 10 * i));
        impulse(2, At(10, 1, 10 * i));
    }
    EXPECT_EQ(finished(1), (QStringList{"10", "9", "8", "7", "6", "5", "4", "3", "2"}))
        << "the first finisher fell off";
    // A false finish undone: the finisher finishes again, one row, at the top.
    ASSERT_TRUE(timing.FalseFinishButtonClick(1));
    // The false finish takes bib 10 off the list, leaving 9 at the top. Undoing it must put 10
    // back once, not add a second row for it.
    EXPECT_EQ(finished(1).first(), "9");
    ASSERT_TRUE(timing.UndoFFButtonClick(1));
    EXPECT_EQ(finished(1), (QStringList{"10", "9", "8", "7", "6", "5", "4", "3", "2"}));
}

TEST_F(DualTimingTest, TheOnCourseRowShowsSecondsThenMinutes)
{
    open();
    gate(2, QStringLiteral("5"));
    impulse(3, At(10, 0, 0));
    const struct {
        int ms;
        const char *shown;
    } cases[] = {{59000, "59"}, {60000, "1:00"}, {125000, "2:05"}};
    qint64 passed = 0;
    for (const auto &c : cases) {
        // The table gives total time since the start, so the clock moves by the difference only:
        // 59 s, then 1 s, then 65 s.
        clock.advanceMs(c.ms - passed);
        passed = c.ms;
        timing.RefreshOnCourseRows();
        EXPECT_EQ(TrimBlanks(timing.Right().OnCourseGrid.Cell(7, 3)), QString::fromLatin1(c.shown));
    }
}

// Fixes the order in which one finish reaches the devices: printer lines first, then the
// scoreboard, the count clearing and the live result last.
TEST_F(DualTimingTest, TheFinishReachesPrinterBoardsAndLiveResultsInOrder)
{
    Race.Sex[1].NonComp.RTData.RTRaceID = 77;
    outputs.printer = true;
    outputs.boards = 2;
    open();
    gate(1, QStringLiteral("2"));
    // Bib 2 already has a run 2 of 41 s, so the 40 s run about to be timed also yields a combined
    // result: 40000 + 41000 = 81000, the second board line.
    comp(2).Time[2].Start = At(9, 0, 0);
    comp(2).Time[2].Finish = At(9, 0, 41);
    comp(2).Time[2].Status = StatusTime;
    impulse(1, At(10, 0, 0));
    // Drops what the opening and the start sent, so the list compared below holds the finish
    // alone.
    outputs.calls.clear();
    impulse(2, At(10, 0, 40));
    const QStringList calls = outputs.calls.filter(QRegularExpression(QStringLiteral("^(Printer|Board|Live|ClearCount)")));
    EXPECT_EQ(calls, (QStringList{"Printer 2   Racer2, First       ",
                                  "Printer    1st Run" + RunResultTextWithRank(comp(2), CodeRun1),
                                  "Printer    2nd Run" + RunResultTextWithRank(comp(2), CodeRun2),
                                  "Printer           " + RunResultTextWithRank(comp(2), CodeCombined), "Printer ",
                                  "Board 1 bib 2 rank 1 time 40000 course 1",
                                  "Board 1 bib 2 rank 1 time 81000 course 1", "ClearCount 1", "ClearCount 2",
                                  "Live 2 R1"}));
}

// Outputs whose board throws once, as a broken device might.
class ThrowingOutputs : public RecordingOutputs {
public:
    bool throwOnce = true;
    void ResultToScoreboard(int board, const QString &bib, int rank, qint32 timeMs, int course) override
    {
        // The exchange clears the flag while reading it, so it is already false when the exception
        // leaves. Later results go through to the recorder.
        if (std::exchange(throwOnce, false))
            throw std::runtime_error("board gone");
        RecordingOutputs::ResultToScoreboard(board, bib, rank, timeMs, course);
    }
};

// The left gate gives bib 1 and then bib 3 to the course. The finish at 50 s belongs to bib 1 and
// runs into the throwing board; the screen must nevertheless release its guard, or the next
// impulse would find it busy.
TEST_F(DualTimingTest, AHandlerThatFailsGivesTheScreenBackForTheNextImpulse)
{
    SetErrorTraceOn(true);
    ThrowingOutputs throwing;
    timing.SetOutputs(&throwing);
    open();
    gate(1, QStringLiteral("1"));
    impulse(1, At(10, 0, 0));
    impulse(1, At(10, 0, 10));
    impulse(2, At(10, 0, 50));
    EXPECT_FALSE(timing.Guard.Busy());
    // Goes to bib 3, which shows that bib 1 had left the course even though its handler failed at
    // the scoreboard.
    impulse(2, At(10, 0, 55));
    EXPECT_EQ(comp(3).Time[1].Finish, At(10, 0, 55)) << "the screen goes on polling";
    EXPECT_TRUE(throwing.only("Board 1 bib 3").size() == 1);
}

TEST_F(DualTimingTest, AStartRefusedAtTheCreateQuestionLeavesTheGate)
{
    open();
    // The grid cell and the kept bib are written directly and must agree; together they stand for
    // a gate already committed.
    timing.Left().StartGrid.SetCell(1, 0, QStringLiteral("77"));
    timing.Left().StartBibKeep = QStringLiteral("77"); // as a gate committed before the bib went
    // Queued before the impulse, because the create question is asked while the impulse is being
    // handled.
    prompts.answer(PromptButton::No);
    impulse(1, At(10, 0, 0));
    EXPECT_EQ(logs().last(), "Blue Start " + FormatTime64(15, At(10, 0, 0)) + " not assigned, bib 77 not in the list");
    EXPECT_EQ(timing.Left().StartBibKeep, "77");
    EXPECT_EQ(onCourse(1).first(), "");
    EXPECT_EQ(Race.Sex[1].NumberComps, 16);
    EXPECT_EQ(action(1), "");
}

// Forerunners count as on course like anyone else, so both have to finish before the screen
// closes. Closing moves their times to the forerunner lists of the runs, where index 1 is FA and
// index 2 is FB, and takes them out of the competitor list.
TEST_F(DualTimingTest, ClosingIsRefusedWithSomeoneOnCourseAndKeepsTheForerunnersTimes)
{
    open();
    impulse(1, At(10, 0, 0));
    impulse(3, At(10, 0, 1));
    EXPECT_FALSE(timing.FormClose());
    EXPECT_EQ(prompts.texts.last(),
              "There are still competitors on course\r\rYou cannot exit the timing screen until the course is cleared");
    impulse(2, At(10, 0, 40));
    impulse(4, At(10, 0, 42));
    ASSERT_TRUE(timing.FormClose());
    const RunDataType &run1 = Race.Sex[1].NonComp.RunData[1];
    const RunDataType &run2 = Race.Sex[1].NonComp.RunData[2];
    EXPECT_EQ(run1.ForunnerTimes[1].Finish, At(10, 0, 40)) << "FA's blue run in the run-1 list";
    EXPECT_EQ(run2.ForunnerTimes[2].Finish, At(10, 0, 42)) << "FB's red run in the run-2 list";
    EXPECT_EQ(run2.ForunnerTimes[1].Start, 0) << "FA ran no red run: the run-2 list keeps its own";
    int position = 0;
    EXPECT_FALSE(FindCompetitorByBib(Race.Sex[1], QStringLiteral("FA"), position, ForerunnerForms::Plain));
    EXPECT_FALSE(timing.IsOpen());
}

// Names match whatever their case. An unknown or empty name falls back to the button face, for
// which the colour values carry no meaning and are not compared.
TEST_F(DualTimingTest, CourseColoursByName)
{
    const struct {
        const char *name;
        bool face;
        int r, g, b;
        bool white;
    } cases[] = {{"Red", false, 255, 0, 0, true},     {"BLUE", false, 0, 0, 255, true},
                 {"green", false, 0, 128, 0, true},   {"Yellow", false, 255, 255, 0, false},
                 {"Purple", true, 0, 0, 0, false},    {"", true, 0, 0, 0, false}};
    for (const auto &c : cases) {
        const DualCourseColour colour = DualCourseColourByName(QString::fromLatin1(c.name));
        EXPECT_EQ(colour.ButtonFace, c.face) << c.name;
        if (!c.face) {
            EXPECT_EQ((std::array<int, 3>{colour.Red, colour.Green, colour.Blue}), (std::array<int, 3>{c.r, c.g, c.b}))
                << c.name;
        }
        EXPECT_EQ(colour.WhiteText, c.white) << c.name;
    }
}

TEST_F(DualTimingTest, ColumnsTakeTheExtraWidthInTurn)
{
    EXPECT_EQ(DualColumnWidths(800), (std::array<int, 5>{40, 110, 60, 60, 60}));
    // 14 more than 800 gives each of the two panels 7 more. Handed out one at a time over five
    // columns, that is one each and a second for the first two: +2, +2, +1, +1, +1.
    EXPECT_EQ(DualColumnWidths(814), (std::array<int, 5>{42, 112, 61, 61, 61}));
    EXPECT_EQ(DualLeftPanelWidth(900), 446);
}

} // namespace
