// The cross-country screens' rules: queues of bibs or times at each timing point, matching the
// oldest waiting item, what a match writes and sends, the corrections and the start-list load,
// and the two-start screen's second start.

#include "core/base/TextUtils.h"
#include "core/model/ChangeStamps.h"
#include "core/model/TimingLogData.h"
#include "core/results/RunStatus.h"
#include "timing/SingleCourseFixture.h"
#include "timing/rules/XCTiming.h"

#include <functional>

using namespace pistora;
using namespace pistora::test;

namespace {

// The fixture holds a one-start and a two-start screen over the same timer setup and recorded
// outputs. Tests fill the halves with competitors, open a screen, feed it bibs and impulses, and
// read back the results, the grids and the list of output calls.
class XCTimingTest : public CleanProgramTest {
protected:
    void SetUp() override
    {
        CleanProgramTest::SetUp();
        clock.setNow(QDateTime(QDate(2024, 1, 20), QTime(10, 0, 0)));
        Race.CurrentSex = 1;
        // Both halves are cross-country with a single run, because one screen times competitors of
        // either half. A test that needs a second run raises NumRuns itself.
        for (int h = 1; h <= 2; ++h) {
            Race.Sex[h].NonComp.Header.XC = true;
            Race.Sex[h].NonComp.Header.NumRuns = 1;
        }
        setup.TimingData.TimerSerialPort = 3;
        setup.TimingData.TimerIndex = TimerKind::AlgeS4At4800;
        setup.TimingData.TimerMapping = ExternalTimer(TimerKind::AlgeS4At4800).Mapping;
        for (XCTiming *t : {&timing, &dual}) {
            t->SetTimerSetup(&setup);
            t->SetOutputs(&outputs);
        }
    }

    // Competitors with the bibs given, named "<half>-<bib>", in half h.
    void add(int h, const QStringList &bibs)
    {
        SexType &half = Race.Sex[h];
        for (const QString &bib : bibs) {
            // Competitors are counted from 1, so the count is raised first and then serves as the
            // index of the new entry.
            CompetitorType &c = half.Comp[++half.NumberComps];
            ClearCompetitor(c);
            c.Bib = bib;
            c.Name = QString::number(h) + QLatin1Char('-') + bib;
            c.Team = QStringLiteral("NOR");
        }
    }
    void addNumbered(int h, int n)
    {
        QStringList bibs;
        for (int b = 1; b <= n; ++b)
            bibs << QString::number(b);
        add(h, bibs);
    }
    // The bib must exist in half h, since the result of the search is not checked here.
    CompetitorType &comp(int h, const QString &bib)
    {
        int position = 0;
        FindCompetitorByBib(Race.Sex[h], bib, position, ForerunnerForms::Plain);
        return Race.Sex[h].Comp[position];
    }
    // The run number has to be set before FormShow, which starts the session for that run. The
    // recorded calls are cleared afterwards so that a test sees only what happens once the screen
    // is open.
    void open(XCTiming &t, int run = 1)
    {
        t.RunNumber = run;
        t.FormShow();
        outputs.calls.clear();
    }
    // Puts one impulse into the queue and calls the timer tick directly, so the screen has dealt
    // with the impulse when this returns. The micro argument is in microseconds.
    void impulse(XCTiming &t, int code, qint64 micro)
    {
        clock.advanceCounter(2000); // past the double-impulse filter
        setup.Impulses->AddTimerInput(code, 0, micro, code);
        t.Timer1Timer();
    }
    // Gives milliseconds since midnight, so callers multiply by 1000 wherever a result or an
    // impulse needs microseconds. ms(10, 0, 0) is 36000000.
    static qint64 ms(int h, int m, int s, int milli = 0) { return ((qint64(h) * 60 + m) * 60 + s) * 1000 + milli; }
    // The queue's rows as shown: place label and bib or time text, row 1 (the newest) first.
    static QStringList rows(const TTimingGrid &grid)
    {
        QStringList shown;
        // Row 0 is the header. Rows with an empty second column are passed over, because an empty
        // queue still shows one blank row.
        for (int r = 1; r < grid.RowCount(); ++r)
            if (!grid.Cell(r, 1).isEmpty())
                shown << grid.Cell(r, 0) + QLatin1Char(' ') + grid.Cell(r, 1).trimmed();
        return shown;
    }
    // Reads the bibs of the assignments already made, from column 0 of a done grid, in the order
    // of the rows.
    static QStringList doneBibs(const TTimingGrid &grid)
    {
        QStringList bibs;
        for (int r = 1; r < grid.RowCount(); ++r)
            if (!grid.Cell(r, 0).isEmpty())
                bibs << grid.Cell(r, 0);
        return bibs;
    }

    // Declared ahead of the two screens, which are given pointers to the setup and the outputs:
    // members are destroyed in reverse order, so both outlive the screens.
    TimerSetup setup;
    RecordingOutputs outputs;
    XCTiming timing{false};
    XCTiming dual{true};
};

// A queue holds either bibs or times, and the header tells which kind and how many. Row labels
// count from the oldest item, which is number 1 and stands at the bottom.
TEST_F(XCTimingTest, TheQueueHeaderSaysWhatWaits)
{
    addNumbered(1, 5);
    struct Case {
        const char *name;
        QStringList bibs;
        int impulses;
        QString header;
        QStringList columns;
        QStringList shown;
    } cases[] = {
        {"nothing", {}, 0, "empty", {"  Bib", "  Name"}, {}},
        {"one bib", {"1"}, 0, "1 Comp", {"  Bib", "  Name"}, {"1 1"}},
        {"three bibs", {"1", "2", "3"}, 0, "3 Comps", {"  Bib", "  Name"}, {"3 3", "2 2", "1 1"}},
        {"one time", {}, 1, "1 Time", {"Start Time", ""}, {"1 %1:00:10.000"}},
        {"two times", {}, 2, "2 Times", {"Start Time", ""}, {"2 %1:00:20.000", "1 %1:00:10.000"}},
        {"a time taken by a bib", {"4"}, 2, "1 Time", {"Start Time", ""}, {"1 %1:00:20.000"}},
    };
    int hour = 10; // each case's impulses an hour later, past the double-impulse filter
    for (const Case &c : cases) {
        ++hour;
        QStringList shown;
        // Time rows carry a placeholder for the hour of their case; rows with bibs have none and
        // are taken as they are.
        for (const QString &row : c.shown)
            shown << (row.contains(QLatin1String("%1")) ? row.arg(hour) : row);
        XCTiming t(false);
        t.SetTimerSetup(&setup);
        t.SetOutputs(&outputs);
        open(t);
        for (int i = 1; i <= c.impulses; ++i)
            impulse(t, 1, ms(hour, 0, i * 10) * 1000);
        // The impulses are already waiting when the bibs are typed. In the last case bib 4
        // therefore takes the older time, 16:00:10, and 16:00:20 is left as number 1.
        for (const QString &bib : c.bibs)
            t.BibTyped(XCTiming::Start, bib);
        QStringList expectedHeaders = {c.header};
        expectedHeaders << c.columns;
        EXPECT_EQ(t.StartQueueGrid.Headers(), expectedHeaders) << c.name;
        EXPECT_EQ(rows(t.StartQueueGrid), shown) << c.name;
        // The header row counts as well: three items give 4 rows, and an empty queue gives 2.
        EXPECT_EQ(t.StartQueueGrid.RowCount(), std::max<int>(shown.size(), 1) + 1) << c.name << ": one blank row when empty";
        EXPECT_EQ(t.Controls(XCTiming::Start).Remove, !shown.isEmpty()) << c.name;
        // Inserting is offered only while bibs wait, not for an empty queue or one with times.
        EXPECT_EQ(t.Controls(XCTiming::Start).Insert, t.StartQueueKind() == QueueBibs) << c.name;
        t.FormClose();
    }
}

TEST_F(XCTimingTest, BibsKeyedFirstAreMatchedOldestFirstAndTheRunKeepsTheMilliseconds)
{
    addNumbered(1, 5);
    open(timing);
    EXPECT_EQ(TimingLogLines().filter("Starting XC Timing Session").value(0), "Starting XC Timing Session, Run 1, MEN");
    for (const char *bib : {"1", "2", "3"})
        timing.BibTyped(XCTiming::Start, QString::fromLatin1(bib));
    impulse(timing, 1, ms(10, 15, 30, 123) * 1000 + 456);
    // The impulse carried 456 microseconds beyond the millisecond, and they are cut off:
    // 36930123456 is stored as 36930123000.
    EXPECT_EQ(comp(1, "1").Time[1].Start, (ms(10, 15, 30, 123)) * 1000);
    // A competitor with a start and no finish counts as DNF until the finish arrives.
    EXPECT_EQ(comp(1, "1").Time[1].Status, StatusDNF);
    EXPECT_EQ(comp(1, "2").Time[1].Start, 0);
    // With bib 1 gone the labels are counted anew, so bib 2 moves from place 2 to place 1.
    EXPECT_EQ(rows(timing.StartQueueGrid), (QStringList{"2 3", "1 2"}));
    EXPECT_EQ(outputs.only("Log "), (QStringList{"Log Start received  10:15:30.123",
                                                 "Log Start  10:15:30.123 assigned to Bib 1"}));
    EXPECT_EQ(timing.StartDoneGrid.Cell(1, 1), "10:15:30.123");
    EXPECT_EQ(timing.StartDoneGrid.Cell(1, 2), "1-1");
}

TEST_F(XCTimingTest, TimesKeyedFirstGoToTheBibsInArrivalOrderAndMidnightIsKept)
{
    addNumbered(1, 5);
    open(timing);
    // Zero also stands for "no time" in a result, so the queue must not use it as a sign that an
    // item is missing.
    impulse(timing, 2, 0); // exactly midnight
    impulse(timing, 2, ms(10, 20, 0) * 1000);
    EXPECT_EQ(rows(timing.FinishQueueGrid), (QStringList{"2 10:20:00.000", "1 0:00.000"}));
    timing.BibTyped(XCTiming::Finish, QStringLiteral("4"));
    EXPECT_EQ(doneBibs(timing.FinishDoneGrid), QStringList{"4"}) << "the midnight time is matched, not dropped";
    EXPECT_EQ(rows(timing.FinishQueueGrid), QStringList{"1 10:20:00.000"});
    timing.BibTyped(XCTiming::Finish, QStringLiteral("5"));
    EXPECT_EQ(comp(1, "5").Time[1].Finish, ms(10, 20, 0) * 1000);
    EXPECT_EQ(timing.FinishQueueKind(), QueueEmpty);
}

TEST_F(XCTimingTest, ImpulsesOfOtherCodesAndFromBeforeTheOpeningAreNotUsed)
{
    addNumbered(1, 2);
    // Queued before the screen opens. Code 1 would otherwise be a valid start, so this shows that
    // old impulses are left alone.
    setup.Impulses->AddTimerInput(1, 0, ms(9, 0, 0) * 1000, 1);
    open(timing);
    // On the one-start screen code 1 is a start and code 2 a finish; these other codes must leave
    // both queues empty. The same code 3 then feeds the second start of the two-start screen.
    for (int code : {3, 4, 9, 10, 1005})
        impulse(timing, code, ms(10, 0, 0) * 1000);
    EXPECT_EQ(timing.StartQueueKind(), QueueEmpty);
    EXPECT_EQ(timing.FinishQueueKind(), QueueEmpty);
    open(dual);
    impulse(dual, 3, ms(10, 0, 5) * 1000);
    EXPECT_EQ(rows(dual.Start2QueueGrid), QStringList{"1 10:00:05.000"}) << "the second start's input";
    EXPECT_EQ(dual.StartQueueKind(), QueueEmpty);
}

// Letter case and surrounding blanks are ignored when a bib is compared with those waiting, while
// the message repeats the text just as it was typed.
TEST_F(XCTimingTest, ABibWaitsOnceWhateverItsLetterCase)
{
    add(1, {"12A", "7"});
    open(timing);
    timing.BibTyped(XCTiming::Start, QStringLiteral("12a"));
    timing.BibTyped(XCTiming::Start, QStringLiteral(" 12A "));
    ASSERT_EQ(prompts.texts.size(), 1);
    EXPECT_EQ(prompts.texts.last(), " 12A \r\rThis bib is already in the start queue!");
    EXPECT_EQ(timing.Queues[XCTiming::Start].Count(), 1);
    timing.BibTyped(XCTiming::Finish, QStringLiteral("12A"));
    EXPECT_EQ(timing.Queues[XCTiming::Finish].Count(), 1) << "each queue tests only itself";
    timing.BibTyped(XCTiming::Finish, QStringLiteral("12a"));
    EXPECT_EQ(prompts.texts.last(), "12a\r\rThis bib is already in the finish queue!");
}

// A bib found in one half is timed there without a question, even if that is not the current half.
// One found in both is asked about: Yes takes the current half, No the other, and Cancel times
// nobody.
TEST_F(XCTimingTest, EachBibIsTimedInItsOwnHalfAndABibOfBothHalvesIsAskedAbout)
{
    add(1, {"1", "2"});
    add(2, {"2", "30"});
    open(timing);
    struct Case {
        const char *bib;
        PromptButton answer; // to the "both halves" question (None: not asked)
        int half;            // 0: not timed
    } cases[] = {
        {"30", PromptButton::None, 2},
        {"1", PromptButton::None, 1},
        {"2", PromptButton::No, 2},
        {"2", PromptButton::Yes, 1},
        {"2", PromptButton::Cancel, 0},
    };
    int minute = 0;
    for (const Case &c : cases) {
        // Results are wiped in both halves, so a start found after the case can only come from
        // this case.
        for (int h = 1; h <= 2; ++h)
            for (int p = 1; p <= Race.Sex[h].NumberComps; ++p)
                Race.Sex[h].Comp[p].Time[1] = TimeType();
        prompts.texts.clear();
        if (c.answer != PromptButton::None)
            prompts.answer(c.answer);
        // The time is queued first, so the bib is matched the moment it is typed and the question
        // about its half has to be settled by then.
        impulse(timing, 1, ms(10, ++minute, 0) * 1000);
        timing.BibTyped(XCTiming::Start, QString::fromLatin1(c.bib));
        EXPECT_EQ(prompts.texts.size(), c.answer == PromptButton::None ? 0 : 1) << c.bib;
        if (c.answer != PromptButton::None)
            EXPECT_EQ(prompts.texts.value(0), "Bib 2 is in both halves:\r\rYes: 1-2 (MEN)\rNo: 2-2 (WOMEN)");
        for (int h = 1; h <= 2; ++h) {
            int position = 0;
            if (FindCompetitorByBib(Race.Sex[h], QString::fromLatin1(c.bib), position, ForerunnerForms::Plain))
                EXPECT_EQ(Race.Sex[h].Comp[position].Time[1].Start != 0, h == c.half) << c.bib << " half " << h;
            else
                EXPECT_NE(h, c.half) << c.bib;
        }
        // A time that nobody took would otherwise go to the bib of the next case.
        timing.Queues[XCTiming::Start].Clear();
    }
    EXPECT_EQ(Race.CurrentSex, 1) << "the half is never switched";
}

TEST_F(XCTimingTest, AFinishIsRankedAndSentForTheCompetitorsOwnHalf)
{
    add(1, {"1", "2"});
    add(2, {"5", "6"});
    Race.Sex[2].NonComp.RTData.RTRaceID = 77;
    // Emptied so that the single entry counted at the end must come from this finish.
    ClearRTQueue();
    // Counted among the men, 6's time would rank second; among the women it is first.
    for (auto [h, bib, finishMinute] : {std::tuple{1, "1", 20}, std::tuple{2, "5", 40}}) {
        // Man 1 gets 20 minutes and woman 5 gets 40. Bib 6 will run from 10:01 to 10:30, which is
        // 29 minutes: behind the man, ahead of the woman.
        TimeType &r = comp(h, QString::fromLatin1(bib)).Time[1];
        r.Start = ms(10, 0, 0) * 1000;
        r.Finish = ms(10, finishMinute, 0) * 1000;
        r.Status = StatusTime;
    }
    outputs.printer = true;
    open(timing);
    impulse(timing, 1, ms(10, 1, 0) * 1000);
    timing.BibTyped(XCTiming::Start, QStringLiteral("6"));
    // The bib waits in the finish queue before the impulse comes, so the tick alone makes the
    // match. Clearing the calls next leaves just the output of that finish.
    timing.BibTyped(XCTiming::Finish, QStringLiteral("6"));
    outputs.calls.clear();
    impulse(timing, 2, ms(10, 30, 0) * 1000);
    const CompetitorType &six = comp(2, "6");
    EXPECT_EQ(six.Time[1].Status, StatusTime);
    EXPECT_EQ(six.Time[1].Finish, ms(10, 30, 0) * 1000);
    // The order matters as well as the content: the time is logged as received before it is
    // assigned, and the live result goes out last. The board gets milliseconds, so 29 minutes is
    // 1740000.
    EXPECT_EQ(outputs.calls, (QStringList{
                                 "Log Finish received  10:30:00.000",
                                 "Printer 6  2-6               NOR",
                                 "Printer Assign Fin 10:30:00.000",
                                 "Log Finish 10:30:00.000 assigned to Bib 6 elapsed of 29:00.0 (1)",
                                 "Printer Elapsed of 29:00.0 (1)",
                                 "Board 1 bib 6 rank 1 time 1740000 course 0",
                                 "Printer ",
                                 "Live half 2 position 2 R1",
                             }));
    ASSERT_EQ(RTQueueCount(), 1);
    EXPECT_EQ(RTQueue[RTQueueOut].RTSex, 2);
    // The queue entry names the competitor by half and position, not by bib: bib 6 is the second
    // entry of half 2.
    EXPECT_EQ(RTQueue[RTQueueOut].RTWho, 2);
    EXPECT_EQ(timing.FinishDoneGrid.Cell(1, 1), "29:00.0 (1)");
    // The leaders are the current half's: the women's finisher is not among them.
    EXPECT_EQ(timing.LeadersGrid.Cell(1, 0), "1");
    EXPECT_EQ(timing.LeadersGrid.Cell(2, 0), "");
}

TEST_F(XCTimingTest, InTheSecondRunTheLeadersRankByTheCombinedResult)
{
    // Combined, bib 1 needs 31 + 20 = 51 minutes and bib 2 needs 29 + 21 = 50. In run 2 alone the
    // order is the other way round, 20 against 21.
    addNumbered(1, 2);
    Race.Sex[1].NonComp.Header.NumRuns = 2;
    // 1 was slower in run 1 by two minutes, faster in run 2 by one: 2 leads combined.
    for (auto [bib, first, second] : {std::tuple{"1", 31, 20}, std::tuple{"2", 29, 21}}) {
        TimeType &r1 = comp(1, QString::fromLatin1(bib)).Time[1];
        r1.Start = ms(9, 0, 0) * 1000;
        r1.Finish = ms(9, first, 0) * 1000;
        r1.Status = StatusTime;
        // Both are already out on run 2, with a start and no finish, so each finish impulse
        // completes a result.
        comp(1, QString::fromLatin1(bib)).Time[2].Start = ms(11, 0, 0) * 1000;
        comp(1, QString::fromLatin1(bib)).Time[2].Status = StatusDNF;
    }
    open(timing, 2);
    timing.BibTyped(XCTiming::Finish, QStringLiteral("1"));
    impulse(timing, 2, ms(11, 20, 0) * 1000);
    timing.BibTyped(XCTiming::Finish, QStringLiteral("2"));
    impulse(timing, 2, ms(11, 21, 0) * 1000);
    EXPECT_EQ(comp(1, "2").Time[2].Status, StatusTime);
    EXPECT_EQ(timing.FinishDoneGrid.Cell(1, 0), "2");
    EXPECT_EQ(timing.FinishDoneGrid.Cell(1, 1), XCResultText(comp(1, "2"), 2) + " (2)") << "its run-2 result and rank";
    // The done grid ranks by run 2 alone, where bib 1 is first, while the leaders grid below puts
    // bib 2 first on the combined result.
    EXPECT_EQ(timing.FinishDoneGrid.Cell(2, 1), XCResultText(comp(1, "1"), 2) + " (1)") << "recomputed at each finish";
    EXPECT_EQ(timing.LeadersGrid.Cell(1, 0), "2");
    EXPECT_EQ(timing.LeadersGrid.Cell(1, 1), XCResultText(comp(1, "2"), 3) + " (1)");
    EXPECT_EQ(timing.LeadersGrid.Cell(2, 0), "1");
}

TEST_F(XCTimingTest, AFinishWithoutAStartKeepsTheStatusAndSendsNoBoard)
{
    addNumbered(1, 3);
    Race.Sex[1].NonComp.RTData.RTRaceID = 5;
    // No start is stored, so no elapsed time can be formed from the finish that follows.
    comp(1, "2").Time[1].Status = StatusDNS;
    open(timing);
    timing.BibTyped(XCTiming::Finish, QStringLiteral("2"));
    impulse(timing, 2, ms(11, 0, 0) * 1000);
    EXPECT_EQ(comp(1, "2").Time[1].Status, StatusDNS);
    EXPECT_EQ(timing.FinishDoneGrid.Cell(1, 1).trimmed(), "DNS");
    EXPECT_TRUE(outputs.only("Board").isEmpty());
    // The live result is still sent, since the competitor has changed; only the board, which shows
    // a time and a rank, is left out.
    EXPECT_EQ(outputs.only("Live"), QStringList{"Live half 1 position 2 R1"});
    EXPECT_EQ(outputs.only("Log Finish 11"), QStringList{"Log Finish 11:00:00.000 assigned to Bib 2 elapsed of " +
                                                         XCResultText(comp(1, "2"), 1)});
}

TEST_F(XCTimingTest, ASecondStartOverAFinishLogsTheFinishItReplaced)
{
    addNumbered(1, 8);
    open(timing);
    impulse(timing, 1, ms(10, 0, 0) * 1000);
    timing.BibTyped(XCTiming::Start, QStringLiteral("1"));
    impulse(timing, 2, ms(10, 30, 0) * 1000);
    timing.BibTyped(XCTiming::Finish, QStringLiteral("1"));
    ASSERT_EQ(comp(1, "1").Time[1].Status, StatusTime);
    outputs.calls.clear();
    // Starting bib 1 again replaces its start, clears the old finish and takes the status back
    // from a time to DNF. The log line keeps the finish that would otherwise be lost.
    timing.BibTyped(XCTiming::Start, QStringLiteral("1"));
    impulse(timing, 1, ms(10, 40, 0) * 1000);
    EXPECT_EQ(comp(1, "1").Time[1].Status, StatusDNF);
    EXPECT_EQ(comp(1, "1").Time[1].Finish, 0);
    EXPECT_EQ(outputs.only("Log Finish"), QStringList{"Log Finish 10:30:00.000 of Bib 1 cleared by the new start"});

    // Seven starts leave the last six in the done grid, newest on top.
    for (int b = 2; b <= 8; ++b) {
        timing.BibTyped(XCTiming::Start, QString::number(b));
        impulse(timing, 1, ms(10, 50 + b, 0) * 1000);
    }
    EXPECT_EQ(doneBibs(timing.StartDoneGrid), (QStringList{"8", "7", "6", "5", "4", "3"}));
}

// Dup queues the last time of that timing point once more. With plus it adds 0.1 second to the
// last time, and the result becomes the new last time, so three presses give .100, .200 and .300.
TEST_F(XCTimingTest, DupTakesTheLastTimeAgainInItsOwnWords)
{
    addNumbered(1, 3);
    open(timing);
    EXPECT_FALSE(timing.Controls(XCTiming::Start).Dup) << "no time taken yet";
    struct Case {
        XCTiming::Point point;
        bool plus;
        QStringList logs;  // "%1" is the hour of the case's impulse
        QStringList shown;
    } cases[] = {
        {XCTiming::Start, false, {"Log Duplicate start %1:00:00.000"}, {"2 %1:00:00.000", "1 %1:00:00.000"}},
        {XCTiming::Start, true,
         {"Log Duplicate start +0.1  %1:00:00.100", "Log Duplicate start +0.1  %1:00:00.200",
          "Log Duplicate start +0.1  %1:00:00.300"},
         {"4 %1:00:00.300", "3 %1:00:00.200", "2 %1:00:00.100", "1 %1:00:00.000"}},
        {XCTiming::Finish, false, {"Log Duplicate finish %1:00:00.000"}, {"2 %1:00:00.000", "1 %1:00:00.000"}},
        {XCTiming::Finish, true,
         {"Log Duplicate finish +0.1  %1:00:00.100", "Log Duplicate finish +0.1  %1:00:00.200",
          "Log Duplicate finish +0.1  %1:00:00.300"},
         {"4 %1:00:00.300", "3 %1:00:00.200", "2 %1:00:00.100", "1 %1:00:00.000"}},
    };
    int hour = 10;
    for (const Case &c : cases) {
        ++hour;
        auto at = [hour](QStringList texts) {
            for (QString &t : texts)
                t = t.arg(hour);
            return texts;
        };
        // Items left from the case before would change the numbering, and a waiting bib would take
        // the new time.
        timing.Queues[c.point].Clear();
        impulse(timing, c.point == XCTiming::Start ? 1 : 2, ms(hour, 0, 0) * 1000);
        // Drops the line logged for the impulse itself, so what remains was logged by Dup.
        outputs.calls.clear();
        for (int i = 0; i < c.logs.size(); ++i)
            timing.Dup(c.point, c.plus);
        EXPECT_EQ(outputs.only("Log "), at(c.logs)) << "no \"received\" line";
        EXPECT_EQ(rows(timing.QueueGrid(c.point)), at(c.shown));
    }
}

// Undo takes the time out of the result and puts one half of the pair back as the oldest item.
// With an empty queue that is the time. With bibs waiting it is the bib, since a queue holds one
// kind only, and the time is kept for Dup.
TEST_F(XCTimingTest, UndoPutsTheAssignmentBackIntoItsQueue)
{
    addNumbered(1, 4);
    struct Case {
        const char *name;
        XCTiming::Point point;
        bool bibsWait; // bib 4 waits in the queue when the undo is made
        QStringList shown;
        qint32 status;
        QStringList logs;
    } cases[] = {
        {"start, empty queue", XCTiming::Start, false, {"1 %1:00:00.000"}, StatusDNS,
         {"Log Start assignment to bib 1 undone"}},
        {"start, bibs wait", XCTiming::Start, true, {"2 4", "1 1"}, StatusDNS,
         {"Log Start assignment to bib 1 undone", "Log Start %1:00:00.000 kept for Dup"}},
        {"finish, empty queue", XCTiming::Finish, false, {"1 %1:30:00.000"}, StatusDNF,
         {"Log Finish assignment to bib 1 undone"}},
        {"finish, bibs wait", XCTiming::Finish, true, {"2 4", "1 1"}, StatusDNF,
         {"Log Finish assignment to bib 1 undone", "Log Finish %1:30:00.000 kept for Dup"}},
    };
    int hour = 10;
    for (const Case &c : cases) {
        ++hour;
        auto at = [hour](QStringList texts) {
            // QString::arg prints a warning for a text without a placeholder, so lines with no
            // time in them are skipped.
            for (QString &t : texts)
                if (t.contains(QLatin1String("%1")))
                    t = t.arg(hour);
            return texts;
        };
        XCTiming t(false);
        t.SetTimerSetup(&setup);
        t.SetOutputs(&outputs);
        // The cases share bib 1, so its result is cleared before each of them.
        comp(1, "1").Time[1] = TimeType();
        open(t);
        impulse(t, 1, ms(hour, 0, 0) * 1000);
        t.BibTyped(XCTiming::Start, QStringLiteral("1"));
        if (c.point == XCTiming::Finish) {
            impulse(t, 2, ms(hour, 30, 0) * 1000);
            t.BibTyped(XCTiming::Finish, QStringLiteral("1"));
        }
        // Typed after the match, so bib 4 finds no time and waits. The undone bib 1 must then go
        // in below it, as number 1.
        if (c.bibsWait)
            t.BibTyped(c.point, QStringLiteral("4"));
        outputs.calls.clear();
        ASSERT_TRUE(t.Controls(c.point).Undo) << c.name;
        t.UndoAssignment(c.point);
        EXPECT_EQ(rows(t.QueueGrid(c.point)), at(c.shown)) << c.name;
        // Undoing a start leaves neither time, so the status falls back to DNS. Undoing a finish
        // leaves the start in place, which gives DNF.
        EXPECT_EQ(comp(1, "1").Time[1].Status, c.status) << c.name;
        EXPECT_EQ(c.point == XCTiming::Start ? comp(1, "1").Time[1].Start : comp(1, "1").Time[1].Finish, 0) << c.name;
        EXPECT_EQ(outputs.only("Log "), at(c.logs)) << c.name;
        // The undo is used up until another assignment is made at this point.
        EXPECT_FALSE(t.Controls(c.point).Undo) << c.name;
        if (c.bibsWait) {
            // The time given back is the queue's last time: Dup matches it with the undone bib.
            t.Dup(c.point, false);
            // Bib 1 was put back as the oldest, so it takes the time again and bib 4 goes on
            // waiting.
            EXPECT_EQ(rows(t.QueueGrid(c.point)), QStringList{"1 4"}) << c.name;
            const TimeType &r = comp(1, "1").Time[1];
            EXPECT_EQ(c.point == XCTiming::Start ? r.Start : r.Finish,
                      (c.point == XCTiming::Start ? ms(hour, 0, 0) : ms(hour, 30, 0)) * 1000)
                << c.name;
        }
        t.FormClose();
    }
}

// Prompts whose input box lets something happen while it is open (the tick keeps polling).
class PromptsDuring : public ScriptedPrompts {
public:
    // Empty unless a test sets it, and therefore tested before the call; calling an empty
    // std::function throws.
    std::function<void()> meanwhile;
    // Runs the extra work before the scripted answer is handed back, so the caller finds its queue
    // changed between asking and getting the bib.
    bool inputQuery(const QString &caption, const QString &prompt, QString &value) override
    {
        if (meanwhile)
            meanwhile();
        return ScriptedPrompts::inputQuery(caption, prompt, value);
    }
};

TEST_F(XCTimingTest, InsBottomPutsTheNextBibFirstOnceAndReadsTheQueueAgainAfterItsPrompt)
{
    addNumbered(1, 5);
    PromptsDuring during;
    open(timing);
    timing.BibTyped(XCTiming::Start, QStringLiteral("1"));
    timing.BibTyped(XCTiming::Start, QStringLiteral("2"));
    during.input(QStringLiteral("3"));
    timing.InsertBottom(XCTiming::Start);
    EXPECT_EQ(during.texts.value(0), "Give bib that is next to start:");
    // The inserted bib takes the bottom row and is matched next, and the labels of those above it
    // go up by one.
    EXPECT_EQ(rows(timing.StartQueueGrid), (QStringList{"3 2", "2 1", "1 3"}));
    during.input(QStringLiteral("2"));
    timing.InsertBottom(XCTiming::Start);
    EXPECT_EQ(during.texts.last(), "2\r\rThis bib is already in the start queue!");
    // The refused bib 2 is neither added again nor moved to the bottom.
    EXPECT_EQ(timing.Queues[XCTiming::Start].Count(), 3);

    // While the prompt is open three impulses take the three waiting bibs and leave a time: the
    // bib given then takes that time.
    during.meanwhile = [this] {
        // Bibs 3, 1 and 2 take 10:00:10, :20 and :30 in that order. The fourth impulse finds no
        // bib and waits, so the queue now holds a time where it held bibs when the prompt opened.
        for (int s = 1; s <= 4; ++s)
            impulse(timing, 1, ms(10, 0, s * 10) * 1000);
    };
    during.input(QStringLiteral("4"));
    timing.InsertBottom(XCTiming::Start);
    // Had the insert relied on the kind of queue it saw before the prompt, bib 4 would have been
    // queued beside a waiting time instead of being matched with it.
    EXPECT_EQ(timing.StartQueueKind(), QueueEmpty);
    EXPECT_EQ(comp(1, "4").Time[1].Start, ms(10, 0, 40) * 1000);
    EXPECT_EQ(comp(1, "3").Time[1].Start, ms(10, 0, 10) * 1000);
}

TEST_F(XCTimingTest, LoadStartPutsEveryoneWithoutAStartInListOrderAndKeepsTheirHalf)
{
    addNumbered(1, 4);
    add(2, {"3", "9"});
    // This start makes the load pass over man 2, so the first three times go to bibs 1, 3 and 4.
    comp(1, "2").Time[1].Start = ms(9, 0, 0) * 1000;
    open(timing);
    for (int s = 1; s <= 3; ++s)
        impulse(timing, 1, ms(10, 0, s * 10) * 1000);
    // The first argument selects the halves: 0 takes the current half and then the other, 1 turns
    // that order round, and 2 loads the current half alone.
    timing.LoadStart(0, 0);
    // Men 1, 3, 4 take the three times; then women 3 and 9 wait, 3 of the women not refused.
    EXPECT_EQ(comp(1, "1").Time[1].Start, ms(10, 0, 10) * 1000);
    EXPECT_EQ(comp(1, "3").Time[1].Start, ms(10, 0, 20) * 1000);
    EXPECT_EQ(comp(1, "4").Time[1].Start, ms(10, 0, 30) * 1000);
    EXPECT_EQ(rows(timing.StartQueueGrid), (QStringList{"2 9", "1 3"}));
    EXPECT_TRUE(prompts.texts.isEmpty());
    impulse(timing, 1, ms(10, 1, 30) * 1000);
    // The half is stored with the queued item. Looking the bib up again would find a 3 among the
    // men too, and would have to ask.
    EXPECT_EQ(comp(2, "3").Time[1].Start, ms(10, 1, 30) * 1000) << "a loaded bib keeps its half";
    EXPECT_EQ(comp(1, "3").Time[1].Start, ms(10, 0, 20) * 1000);

    // The other half first, and this half only.
    XCTiming other(false);
    other.SetOutputs(&outputs);
    open(other);
    // With all starts cleared everyone can be loaded again, which gives the count of four men at
    // the end.
    for (int h = 1; h <= 2; ++h)
        for (int p = 1; p <= Race.Sex[h].NumberComps; ++p)
            Race.Sex[h].Comp[p].Time[1] = TimeType();
    other.LoadStart(1, 0);
    EXPECT_EQ(rows(other.StartQueueGrid).last(), "1 3");
    // Bib 3 exists in both halves, so the row text cannot tell them apart; the half of the oldest
    // item shows that the women were loaded first.
    EXPECT_EQ(other.Queues[XCTiming::Start].Oldest().Half, 2);
    other.Queues[XCTiming::Start].Clear();
    other.LoadStart(2, 0);
    EXPECT_EQ(other.Queues[XCTiming::Start].Count(), 4);
}

TEST_F(XCTimingTest, TheTwoStartScreenSplitsOddAndEvenBibsAndUndoesEachStartApart)
{
    add(1, {"1", "2", "3", "4", "5", "6", "12A"});
    // With a live race set, the missing live output at the end comes from the two-start screen and
    // not from a race without an ID.
    Race.Sex[1].NonComp.RTData.RTRaceID = 5;
    open(dual);
    EXPECT_EQ(TimingLogLines().filter("Starting XC Timing Session").last(), "Starting XC Timing Session, Run 1");
    dual.LoadStart(2, 0);
    // The second argument of LoadStart decides the split: 0 sends odd bibs to the first start and
    // even bibs to the second, and 1 does the opposite.
    EXPECT_EQ(rows(dual.StartQueueGrid), (QStringList{"3 5", "2 3", "1 1"}));
    EXPECT_EQ(rows(dual.Start2QueueGrid), (QStringList{"4 12A", "3 6", "2 4", "1 2"})) << "12A counts as even";
    EXPECT_EQ(dual.StartQueueGrid.Headers(), (QStringList{"3 Comps", " Bib", "  Name"}));
    EXPECT_TRUE(dual.Controls(XCTiming::Start).Insert);
    // Code 3 serves the oldest bib of the second start, code 1 the oldest of the first. The later
    // impulse is on top of the done grid that both starts share, and column 3 names the start.
    impulse(dual, 3, ms(10, 0, 0) * 1000);
    impulse(dual, 1, ms(10, 0, 1) * 1000);
    EXPECT_EQ(comp(1, "2").Time[1].Start, ms(10, 0, 0) * 1000);
    EXPECT_EQ(comp(1, "1").Time[1].Start, ms(10, 0, 1) * 1000);
    EXPECT_EQ(dual.StartDoneGrid.Cell(1, 3), "  1");
    EXPECT_EQ(dual.StartDoneGrid.Cell(2, 3), "  2");
    EXPECT_EQ(outputs.only("Log Start2 1"), QStringList{"Log Start2 10:00:00.000 assigned to Bib 2"});

    // Undo on the second start takes back its own row (row 2) and leaves the newer first start.
    dual.UndoAssignment(XCTiming::Start2);
    EXPECT_EQ(doneBibs(dual.StartDoneGrid), QStringList{"1"});
    EXPECT_EQ(comp(1, "2").Time[1].Start, 0);
    // Bibs 4, 6 and 12A are waiting, so the undone bib goes back, not its time, and it returns to
    // the bottom as the next to start.
    EXPECT_EQ(rows(dual.Start2QueueGrid).last(), "1 2");
    EXPECT_FALSE(dual.Controls(XCTiming::Start2).Undo);
    EXPECT_TRUE(dual.Controls(XCTiming::Start).Undo);

    // A finish reaches the log and the grids only.
    outputs.calls.clear();
    dual.BibTyped(XCTiming::Finish, QStringLiteral("1"));
    impulse(dual, 2, ms(10, 30, 0) * 1000);
    EXPECT_EQ(comp(1, "1").Time[1].Status, StatusTime);
    EXPECT_TRUE(outputs.only("Board").isEmpty());
    EXPECT_TRUE(outputs.only("Live").isEmpty());

    // The second option turns the split round; the empty queues are named after their start.
    XCTiming other(true);
    other.SetOutputs(&outputs);
    // The first screen left a start on bib 1, which would keep that bib out of the second load.
    for (int p = 1; p <= Race.Sex[1].NumberComps; ++p)
        Race.Sex[1].Comp[p].Time[1] = TimeType();
    open(other);
    EXPECT_EQ(other.Start2QueueGrid.Headers().value(0), "Start2");
    other.LoadStart(2, 1);
    EXPECT_EQ(rows(other.StartQueueGrid), (QStringList{"4 12A", "3 6", "2 4", "1 2"}));
}

// ClockTime queues the current time of the computer as if an impulse had come in. The log words it
// differently, so such times can later be told from those of the timer.
TEST_F(XCTimingTest, TimesFromTheComputersClockAreMarkedInTheLog)
{
    addNumbered(1, 2);
    // The test clock is set to a time with milliseconds so that the log shows whether they are
    // kept.
    clock.setNow(QDateTime(QDate(2024, 1, 20), QTime(10, 5, 7, 250)));
    open(dual);
    struct Case {
        XCTiming::Point point;
        const char *line;
    } cases[] = {
        {XCTiming::Start, "Log Start from the computer's clock  10:05:07.250"},
        {XCTiming::Finish, "Log Finish from the computer's clock  10:05:07.250"},
        {XCTiming::Start2, "Log Start2 from the computer's clock  10:05:07.250"},
    };
    for (const Case &c : cases) {
        outputs.calls.clear();
        dual.ClockTime(c.point);
        EXPECT_EQ(outputs.only("Log "), QStringList{QString::fromLatin1(c.line)});
        EXPECT_EQ(rows(dual.QueueGrid(c.point)), QStringList{"1 10:05:07.250"});
        // A time taken from the clock can be repeated by Dup just like one from the timer.
        EXPECT_TRUE(dual.Controls(c.point).Dup);
    }
}

TEST_F(XCTimingTest, ClosingAsksOnlyWhileAQueueHoldsItems)
{
    addNumbered(1, 2);
    struct Case {
        bool dualStart;
        int startItems, start2Items, finishItems;
        QString question; // empty: not asked
    } cases[] = {
        {false, 0, 0, 0, ""},
        {false, 1, 0, 0, "Data may be lost!\r\r- The start queue is not empty\r\r\rAre you sure you want to close?"},
        {false, 1, 0, 1,
         "Data may be lost!\r\r- The start queue is not empty\r- The finish queue is not empty\r\r\rAre you sure you "
         "want to close?"},
        {true, 0, 1, 0, "Data may be lost!\r\r- The start queues aren't empty\r\r\rAre you sure you want to close?"},
    };
    for (const Case &c : cases) {
        XCTiming t(c.dualStart);
        t.SetOutputs(&outputs);
        open(t);
        // The times are handed to the screen directly, without an impulse or a tick. No bib is
        // waiting, so each one stays in its queue.
        for (int i = 0; i < c.startItems; ++i)
            t.TimeReceived(XCTiming::Start, 0, 1000);
        for (int i = 0; i < c.start2Items; ++i)
            t.TimeReceived(XCTiming::Start2, 0, 1000);
        for (int i = 0; i < c.finishItems; ++i)
            t.TimeReceived(XCTiming::Finish, 0, 1000);
        prompts.texts.clear();
        // No is prepared for every case, so a screen that asks stays open. With empty queues the
        // close is allowed without reading the answer.
        prompts.answer(PromptButton::No);
        EXPECT_EQ(t.FormCloseQuery(), c.question.isEmpty()) << c.question.toStdString();
        // The two-start screen speaks of its start queues together, even when just the second one
        // holds an item.
        EXPECT_EQ(prompts.texts.value(0), c.question);
        t.FormClose();
    }
}

} // namespace
