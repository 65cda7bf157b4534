/*
 * Checks how a competitor's two runs become the statuses, texts, ranks and audit lines that lists
 * show. Typed text or directly set times end up as status, start and finish in a run; the text
 * functions then read the record together with the header of the current half, which decides
 * precision, penalties and number of runs. A code picks the result: 1 and 2 are the runs, 3 the
 * combined result and 4 the best run. Ranks also depend on the other competitors in the half, so
 * the rank tests add their records to the list first.
 */
#include "core/base/ErrorTrace.h"
#include "core/model/RaceData.h"
#include "core/results/RunStatus.h"
#include "core/results/RunTimes.h"
#include "core/base/TextUtils.h"
#include "support/FakeClock.h"

#include "core/model/ParaClasses.h"

#include <QTime>

#include <functional>
#include <string>
#include <vector>

#include "support/HandTimed.h"

#include <gtest/gtest.h>

using namespace pistora;

namespace {

using test::AddCompetitor;
using test::Header;
using test::Timed;
// Start time for the hand-built runs; a finish is written as Ten plus the elapsed microseconds. It
// has to differ from zero, since a start of zero stands for no start.
constexpr qint64 Ten = test::TenOClock;

class RunStatusTest : public test::HandTimedRaceTest {};

TEST_F(RunStatusTest, StatusOfARunAndOfTheCombinedResult)
{
    struct Case {
        const char *name;
        int numRuns;
        qint32 s1, s2;
        int code;
        qint32 status;
    };
    // Two finished runs are needed for a combined or best result in a two-run race, and anything
    // less reads as DNS, even when the failed run was a DNF. With one run the combined status is
    // that of run 1, DSQ included, while the best run still asks for both.
    const Case cases[] = {
        {"run 1", 2, StatusDSQ, StatusTime, 1, StatusDSQ},
        {"run 2", 2, StatusDSQ, StatusNPS2, 2, StatusNPS2},
        {"combined of two finished runs", 2, StatusTime, StatusTime, 3, StatusTime},
        {"combined with one DNF", 2, StatusTime, StatusDNF, 3, StatusDNS},
        {"best run needs both too", 2, StatusTime, StatusDNF, 4, StatusDNS},
        {"one-run race: combined is run 1", 1, StatusDSQ, StatusDNS, 3, StatusDSQ},
        {"one-run race: best run still needs both", 1, StatusTime, StatusDNS, 4, StatusDNS},
        {"no such run", 2, StatusTime, StatusTime, 0, StatusDNS},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        Header().NumRuns = row.numRuns;
        CompetitorType c;
        c.Time[1].Status = row.s1;
        c.Time[2].Status = row.s2;
        EXPECT_EQ(GetRunStatus(c, row.code), row.status);
    }
}

TEST_F(RunStatusTest, TimesOfDayAndStatusAreWrittenForRunsOneAndTwoOnly)
{
    CompetitorType c;
    SetStartTOD(c, 2, Ten + 5, 36000000, 41);
    SetFinishTOD(c, 2, Ten + 65000000, 42);
    SetRunStatus(c, 2, StatusDNF);
    EXPECT_EQ(c.Time[2].Start, Ten + 5);
    EXPECT_EQ(c.Time[2].SystemStart, 36000000);
    EXPECT_EQ(c.Time[2].StartSequence, 41);
    EXPECT_EQ(c.Time[2].Finish, Ten + 65000000);
    EXPECT_EQ(c.Time[2].FinishSequence, 42);
    EXPECT_EQ(GetStartTOD(c, 2), Ten + 5);
    EXPECT_EQ(GetFinishTOD(c, 2), Ten + 65000000);
    EXPECT_EQ(c.Time[2].Status, StatusDNF);

    // A copy of the whole record, so that a stray write to any field shows up after the calls with
    // run numbers 0, 3 and -1. Those calls are ignored silently: the getters give 0 and nothing is
    // traced.
    const CompetitorType before = c;
    for (int run : {0, 3, -1}) {
        SetStartTOD(c, run, 1, 2, 3);
        SetFinishTOD(c, run, 1, 2);
        SetRunStatus(c, run, StatusTime);
        EXPECT_EQ(GetStartTOD(c, run), 0);
        EXPECT_EQ(GetFinishTOD(c, run), 0);
    }
    EXPECT_EQ(c, before);
    EXPECT_TRUE(ErrorTrace().isEmpty());
}

TEST_F(RunStatusTest, StatusFromTypedText)
{
    struct Case {
        const char *name;
        const char *text;
        qint64 start;
        qint32 status;
        qint64 newStart;
        qint64 finish;
    };
    // No time in the table produces this value, so finding it again proves the finish was not
    // written. Status words and unreadable texts leave it alone; a time replaces it.
    const qint64 keep = -7; // the run's finish before the call
    // A time needs a start to count from. An existing start is kept, so 1:05.43 finishes at Ten +
    // 65430000; a missing one becomes 1, because 0 would still mean no start, and 65.4 then
    // finishes at 65400001.
    const Case cases[] = {
        {"short DSQ", "dq", Ten, StatusDSQ, Ten, keep},
        {"one letter DNF", "f", Ten, StatusDNF, Ten, keep},
        {"DNS", "DNS", Ten, StatusDNS, Ten, keep},
        {"second-run word", "dsq2", Ten, StatusDSQ2, Ten, keep},
        {"NPS2", "NPS2", 0, StatusNPS2, 0, keep},
        {"time after an existing start", "1:05.43", Ten, StatusTime, Ten, Ten + 65430000},
        {"time without a start", "65.4", 0, StatusTime, 1, 1 + 65400000},
        {"digits as mmsshh", "12345", 0, StatusTime, 1, 1 + 83450000},
        {"unreadable: nothing changes", "12,5", Ten, StatusNPS, Ten, keep},
        {"empty: nothing changes", "", Ten, StatusNPS, Ten, keep},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        TimeType run;
        run.Status = StatusNPS;
        run.Start = row.start;
        run.Finish = keep;
        run.GateNumber = 12;
        run.StartSequence = 3;
        StatusFromText(run, QString::fromLatin1(row.text));
        EXPECT_EQ(run.Status, row.status);
        EXPECT_EQ(run.Start, row.newStart);
        EXPECT_EQ(run.Finish, row.finish);
        EXPECT_EQ(run.GateNumber, 12);
        EXPECT_EQ(run.StartSequence, 3);
    }
}

TEST_F(RunStatusTest, ClearBackupTimesClearsOneBlock)
{
    TimeType run;
    run.Alt1Start = 1;
    run.Alt1Fini = 2;
    run.Alt1Elapsed = 3;
    run.Alt2Start = 4;
    // Block 1 covers the three Alt1 fields, and the one value left in Alt2Start is enough to keep
    // block 2 from counting as empty.
    ClearBackupTimes(run, 1);
    EXPECT_TRUE(BackupTimesEmpty(run, 1));
    EXPECT_FALSE(BackupTimesEmpty(run, 2));
    ClearBackupTimes(run, 2);
    EXPECT_TRUE(BackupTimesEmpty(run, 2));
}

TEST_F(RunStatusTest, RunResultTextByStatus)
{
    struct Case {
        const char *name;
        bool telemark;
        qint32 status;
        bool withTimes;
        const char *text;
    };
    // Texts are right-aligned to eight characters, except DSQ, which takes twelve. Times are cut
    // and not rounded: 65.6789 s shows as 1:05.67. In Telemark the penalties of 2 and 3 add five
    // seconds, giving 1:10.67, but a DSQ keeps its word and gets no time.
    const Case cases[] = {
        {"no result yet", false, StatusDNS, false, "     DNS"},
        {"time", false, StatusTime, true, " 1:05.67"},
        {"status 1 without times formats no time", false, StatusTime, false, ""},
        {"DNF", false, StatusDNF, true, "     DNF"},
        {"DSQ", false, StatusDSQ, true, "         DSQ"},
        {"Telemark DSQ gets no time from its penalties", true, StatusDSQ, true, "         DSQ"},
        {"Telemark time with penalties", true, StatusTime, true, " 1:10.67"},
        {"DNQ", false, StatusDNQ, false, "     DNQ"},
        {"NPS", false, StatusNPS, false, "     NPS"},
        {"DNS2", false, StatusDNS2, false, "    DNS2"},
        {"DNF2", false, StatusDNF2, false, "    DNF2"},
        {"DSQ2", false, StatusDSQ2, false, "    DSQ2"},
        {"NPS2", false, StatusNPS2, false, "    NPS2"},
        {"unused code 3", false, 3, true, ""},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        Header().TelemarkEvent = row.telemark;
        CompetitorType c;
        c.Time[1].Status = row.status;
        c.Time[1].TeleGate = 2;
        c.Time[1].TeleJump = 3;
        if (row.withTimes) {
            c.Time[1].Start = Ten;
            c.Time[1].Finish = Ten + 65678900;
        }
        EXPECT_EQ(RunResultText(c, 1), QString::fromLatin1(row.text));
    }
    Header().TelemarkEvent = true;
    CompetitorType c;
    Timed(c, 1, 65678900);
    c.Time[1].TeleGate = 2;
    c.Time[1].TeleJump = 3;
    EXPECT_EQ(RunResultTextNoPenalty(c, 1), QStringLiteral(" 1:05.67"));
}

TEST_F(RunStatusTest, CombinedAndBestRunTexts)
{
    CompetitorType c;
    Timed(c, 1, 50123456);
    Timed(c, 2, 51004000);
    // The sum is 101.127456 s, cut to 1:41.12; the best run is the smaller of the two, 50.123456 s
    // cut to 50.12.
    EXPECT_EQ(RunResultText(c, 3), QStringLiteral(" 1:41.12"));
    EXPECT_EQ(RunResultText(c, 4), QStringLiteral("   50.12"));
    EXPECT_EQ(RunResultText(c, 11), QString()); // no intermediate
    Header().NumRuns = 1;
    ClearRun(c.Time[2]);
    // Status and text part ways here: the combined status is that of run 1, a time, yet the
    // combined text stays empty.
    EXPECT_EQ(GetRunStatus(c, 3), StatusTime);
    EXPECT_EQ(RunResultText(c, 3), QString()); // a one-run race has no combined result
}

TEST_F(RunStatusTest, ResultTextsShowTheRacesPrecision)
{
    CompetitorType c;
    Timed(c, 1, 65678900);
    struct Row {
        const char *name;
        bool xc;
        int xcRaceType;
        const char *result; // RunResultText
        const char *xcText; // XCResultText
        const char *shortText;
    };
    // RunResultText and ShortResultText use tenths for cross-country, except in a sprint,
    // XCRaceType 4, and hundredths for alpine. XCResultText cuts to tenths even on an alpine half
    // and adds no padding. The short text is seven characters wide, the result text eight.
    const Row rows[] = {
        {"alpine: hundredths", false, 0, " 1:05.67", "1:05.6", "1:05.67"},
        {"cross-country: tenths", true, 1, "  1:05.6", "1:05.6", " 1:05.6"},
        {"cross-country sprint: hundredths", true, 4, " 1:05.67", "1:05.67", "1:05.67"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Header().XC = row.xc;
        Header().XCRaceType = row.xcRaceType;
        EXPECT_EQ(RunResultText(c, 1), QString::fromLatin1(row.result));
        EXPECT_EQ(XCResultText(c, 1), QString::fromLatin1(row.xcText));
        EXPECT_EQ(ShortResultText(c, 1), QString::fromLatin1(row.shortText));
    }
}

TEST_F(RunStatusTest, AReportsOwnPrecisionIsTheOneShown)
{
    CompetitorType c;
    Timed(c, 1, 65678900);
    // The third argument, 10 for tenths or 100 for hundredths, outranks the precision of the half
    // in both directions, while the width stays at eight characters.
    const struct {
        bool xc;
        int precision;
        const char *result;
    } rows[] = {
        {false, 10, "  1:05.6"}, // an alpine half asked for tenths
        {false, 100, " 1:05.67"},
        {true, 10, "  1:05.6"},
        {true, 100, " 1:05.67"}, // a cross-country half asked for hundredths
    };
    for (const auto &row : rows) {
        Header().XC = row.xc;
        Header().XCRaceType = row.xc ? 1 : 0;
        EXPECT_EQ(RunResultText(c, 1, row.precision), QString::fromLatin1(row.result)) << row.xc << " " << row.precision;
    }
}

TEST_F(RunStatusTest, AResultTextOfNoSuchHalfIsEmptyAndTraced)
{
    CompetitorType c;
    Timed(c, 1, 65678900);
    // Halves are numbered 1 and 2, so looking up the header for 3 is a range error. It does not
    // reach the caller of a text function as an exception: what comes back is an empty text, with
    // the error in the trace.
    Race.CurrentSex = 3; // no such half: every text fails
    EXPECT_TRUE(RunResultText(c, 1).isEmpty());
    EXPECT_TRUE(XCResultText(c, 1).isEmpty());
    EXPECT_TRUE(ShortResultText(c, 1).isEmpty());
    EXPECT_TRUE(ErrorTrace().contains(QStringLiteral("ERangeError")));
    Race.CurrentSex = 1;
}

TEST_F(RunStatusTest, CrossCountryResultTexts)
{
    Header().XC = true;
    Header().XCRaceType = 1;
    enum Shape { NoStart, StartOnly, StartFinish };
    struct Case {
        const char *name;
        qint32 s1;
        Shape t1;
        qint32 s2;
        Shape t2;
        const char *run1, *run2, *combined;
    };
    // When one run spoils the combined result, the digit names that run: DSQ2 for run 2, DNS1 for
    // run 1. DNF depends on the times as well as on the status: with a start alone it is shown,
    // but with a finish on record both the run and the combined text are empty.
    const Case cases[] = {
        {"both finished", StatusTime, StartFinish, StatusTime, StartFinish, "1:01.9", "30.5", "1:31.5"},
        {"run 2 disqualified", StatusTime, StartFinish, StatusDSQ, StartFinish, "1:01.9", "DSQ", "DSQ2"},
        {"run 2 not started", StatusTime, StartFinish, StatusDNS, NoStart, "1:01.9", "DNS", "DNS2"},
        {"run 2 not finished", StatusTime, StartFinish, StatusDNF, StartOnly, "1:01.9", "DNF", "DNF2"},
        {"run 2 DNF with a finish on record", StatusTime, StartFinish, StatusDNF, StartFinish, "1:01.9", "", ""},
        {"run 1 disqualified", StatusDSQ, StartFinish, StatusTime, StartFinish, "DSQ", "30.5", "DSQ1"},
        {"run 1 not started", StatusDNS, NoStart, StatusTime, StartFinish, "DNS", "30.5", "DNS1"},
        {"run 1 not finished", StatusDNF, StartOnly, StatusTime, StartFinish, "DNF", "30.5", "DNF1"},
    };
    auto shape = [](TimeType &run, qint32 status, Shape s, qint64 micro) {
        run.Status = status;
        run.Start = s == NoStart ? 0 : Ten;
        run.Finish = s == StartFinish ? Ten + micro : 0;
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        CompetitorType c;
        shape(c.Time[1], row.s1, row.t1, 61987000);
        shape(c.Time[2], row.s2, row.t2, 30555000);
        EXPECT_EQ(XCResultText(c, 1), QString::fromLatin1(row.run1));
        EXPECT_EQ(XCResultText(c, 2), QString::fromLatin1(row.run2));
        EXPECT_EQ(XCResultText(c, 3), QString::fromLatin1(row.combined));
        EXPECT_EQ(XCResultText(c, 4), QString());
    }
}

TEST_F(RunStatusTest, RankSuffixOnlyForRankedCompetitorsInTheList)
{
    // Run 1 and the combined result rank in opposite order: b wins run 1 with 49 s against 50, a
    // wins overall with 100 s against 101. The rank must therefore be worked out for the code
    // asked, not once per competitor.
    CompetitorType &a = AddCompetitor(QStringLiteral("1"));
    Timed(a, 1, 50000000);
    Timed(a, 2, 50000000);
    CompetitorType &b = AddCompetitor(QStringLiteral("2"));
    Timed(b, 1, 49000000);
    Timed(b, 2, 52000000);
    CompetitorType &dnf = AddCompetitor(QStringLiteral("3"));
    // At 40 s this would be the fastest run; its DNF status keeps it from getting a rank and from
    // pushing a and b down.
    Timed(dnf, 1, 40000000, StatusDNF);
    CompetitorType &none = AddCompetitor(QStringLiteral("4"));
    none.Time[1].Status = StatusTime; // a result without times

    EXPECT_EQ(RunResultTextWithRank(a, 1), QStringLiteral("   50.00 (2)"));
    EXPECT_EQ(RunResultTextWithRank(b, 1), QStringLiteral("   49.00 (1)"));
    EXPECT_EQ(RunResultTextWithRank(a, 3), QStringLiteral(" 1:40.00 (1)"));
    EXPECT_EQ(RunResultTextWithRank(b, 3), QStringLiteral(" 1:41.00 (2)"));
    EXPECT_EQ(RunResultTextWithRank(dnf, 1), QStringLiteral("     DNF"));
    EXPECT_EQ(RunResultTextWithRank(none, 1), QString());
    EXPECT_EQ(RunTimeTextWithRank(a, 1), QStringLiteral("   50.000 (2)"));
    EXPECT_EQ(RunResultTextIfStarted(a, 1), QStringLiteral("   50.00 (2)"));
    EXPECT_EQ(RunResultTextIfStarted(none, 2), QString());

    // An editor's copy that matches nobody in the list gets no rank.
    CompetitorType copy = a;
    // The record is passed without its place, so a rank depends on finding it in the list. The new
    // finish makes 45 s, ahead of everyone, yet no suffix appears.
    copy.Time[1].Finish = Ten + 45000000;
    EXPECT_EQ(RunResultTextWithRank(copy, 1), QStringLiteral("   45.00"));
}

// Races timed by hand: results typed per run, then the texts and ranks every list shows.
TEST_F(RunStatusTest, HandTimedRacesGiveTheirRanksAndTexts)
{
    struct Entry {
        const char *bib;
        const char *run1;
        const char *run2;
        const char *paraClass;
        int teleGate;
    };
    struct Shown {
        const char *bib;
        int code;
        const char *text; // RunResultTextWithRank, or XCResultText on cross-country races
        int rank;         // RunRank
    };
    struct RaceCase {
        const char *name;
        std::function<void(HeaderDataType &)> setUp;
        std::vector<Entry> entries;
        std::vector<Shown> shown;
    };
    // Equal times share a rank: A and D both take 2 in alpine run 1, and D keeps it although a DSQ
    // in run 2 empties the combined text. In Telemark, A's 50.00 plus 2 penalty seconds falls
    // behind B's 51.00. In the para race the class factor scales the times, 1:00.00 becoming
    // 58.05, and A is ranked against C while B leads a category alone.
    const RaceCase races[] = {
        {"alpine, two runs",
         [](HeaderDataType &) {},
         {{"A", "50.12", "51.00", "", 0}, {"B", "49.99", "52", "", 0}, {"C", "f", "", "", 0}, {"D", "50.12", "dq", "", 0}},
         {{"A", 1, "   50.12 (2)", 2}, {"B", 1, "   49.99 (1)", 1}, {"C", 1, "     DNF", 0}, {"D", 1, "   50.12 (2)", 2},
          {"A", 2, "   51.00 (1)", 1}, {"B", 2, "   52.00 (2)", 2}, {"C", 2, "     DNS", 0}, {"D", 2, "         DSQ", 0},
          {"A", 3, " 1:41.12 (1)", 1}, {"B", 3, " 1:41.99 (2)", 2}, {"C", 3, "", 0}, {"D", 3, "", 0},
          {"A", 4, "   50.12 (2)", 2}, {"B", 4, "   49.99 (1)", 1}}},
        {"cross-country, two days",
         [](HeaderDataType &h) { h.XC = true; h.XCRaceType = 1; },
         {{"A", "1:01.95", "30.55", "", 0}, {"B", "1:02.4", "30", "", 0}, {"C", "s", "", "", 0}},
         {{"A", 1, "1:01.9", 1}, {"B", 1, "1:02.4", 2}, {"C", 1, "DNS", 0},
          {"A", 2, "30.5", 2}, {"B", 2, "30.0", 1},
          {"A", 3, "1:31.5", 1}, {"B", 3, "1:32.0", 2}, {"C", 3, "DNS1", 0}}},
        {"Telemark",
         [](HeaderDataType &h) { h.TelemarkEvent = true; h.NumRuns = 1; },
         {{"A", "50.00", "", "", 2}, {"B", "51.00", "", "", 0}, {"C", "dsq", "", "", 3}},
         {{"A", 1, "   52.00 (2)", 2}, {"B", 1, "   51.00 (1)", 1}, {"C", 1, "         DSQ", 0}}},
        {"para slalom on a FIS level ranks by category",
         [](HeaderDataType &h) { h.ParaEvent = true; h.RaceLevel = QLatin1Char('F'); h.RaceType = 2; h.NumRuns = 1; },
         {{"A", "1:00.00", "", "LW 2", 0}, {"B", "1:40", "", "B1", 0}, {"C", "59.00", "", "LW4", 0}},
         {{"A", 1, "   58.05 (2)", 2}, {"B", 1, "   55.78 (1)", 1}, {"C", 1, "   56.66 (1)", 1}}},
    };
    for (const RaceCase &race : races) {
        SCOPED_TRACE(race.name);
        // The order matters: the half is emptied, the common defaults are set, and then the race's
        // own setUp changes what differs. The para factor below reads RaceType from this header,
        // so it must be complete before entries are added.
        ClearSexHalf(Race.Sex[1]);
        Header().NumRuns = 2;
        Header().RaceLevel = QLatin1Char('U');
        race.setUp(Header());
        for (const Entry &e : race.entries) {
            CompetitorType &c = AddCompetitor(QString::fromLatin1(e.bib));
            c.ParaClass = QString::fromLatin1(e.paraClass);
            // Row 0 means that no class was found, as for the empty class of the other races, and
            // the factor then stays at its initial value.
            if (const int row = FindParaClassRow(c.ParaClass))
                c.ParaFactor = ParaFactorForDiscipline(ParaClasses()[row], Header().RaceType);
            StatusFromText(c.Time[1], QString::fromLatin1(e.run1));
            StatusFromText(c.Time[2], QString::fromLatin1(e.run2));
            c.Time[1].TeleGate = e.teleGate;
        }
        for (const Shown &s : race.shown) {
            SCOPED_TRACE(std::string(s.bib) + " code " + std::to_string(s.code));
            // The letter of the bib gives the position in the list, A as 1 up to D as 4, so the
            // entries of a race must be listed in that order without gaps.
            const int p = s.bib[0] - 'A' + 1;
            const CompetitorType &c = Race.Sex[1].Comp[p];
            const QString text = Header().XC ? XCResultText(c, s.code) : RunResultTextWithRank(c, s.code);
            EXPECT_EQ(text, QString::fromLatin1(s.text));
            EXPECT_EQ(RunRank(c, p, s.code), s.rank);
        }
    }
}

TEST_F(RunStatusTest, HandEnteredResultsAreMarked)
{
    struct Case {
        const char *name;
        const char *newest;
        const char *text;
    };
    // The audit line in slot 1, the newest, decides. A time typed via the Competitors Tab puts an
    // asterisk and a blank before the usual text; an electronic or imported time, or a blank line,
    // leaves it unmarked.
    const Case cases[] = {
        {"no audit line", "", "   50.00 (1)"},
        {"blank audit line", "   ", "   50.00 (1)"},
        {"electronic", "2/15/2023,10:00:00 am, 50.00, Electronic Time", "   50.00 (1)"},
        {"imported", "2/15/2023,10:00:00 am, 50.00, Import", "   50.00 (1)"},
        {"typed", "2/15/2023,10:00:00 am, 50.00, Time Entry via Competitors Tab", "*    50.00 (1)"},
    };
    CompetitorType &c = AddCompetitor(QStringLiteral("1"));
    Timed(c, 1, 50000000);
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        c.Time[1].Audit[1] = QString::fromLatin1(row.newest);
        EXPECT_EQ(RunResultTextMarked(c, 1), QString::fromLatin1(row.text));
    }
}

TEST_F(RunStatusTest, ShortAndSecondsTexts)
{
    struct Case {
        const char *name;
        qint32 s1, s2;
        qint64 micro1;
        int gate;
        int code;
        const char *shortText;
        const char *seconds;
    };
    // The short text fills seven characters, so a combined result that is not valid gives seven
    // blanks where the seconds text is empty. The seconds text counts on past the minute: 83.456 s
    // is 83.45, not 1:23.45. A DNQ in run 1 is blank in the short text but shown in the seconds
    // text.
    const Case cases[] = {
        {"time", StatusTime, StatusDNS, 83456000, 0, 1, "1:23.45", "83.45"},
        {"short time", StatusTime, StatusDNS, 5040000, 0, 1, "   5.04", "5.04"},
        {"DSQ at gate 12", StatusDSQ, StatusDNS, 0, 12, 1, "  DQg12", "DSQ"},
        {"DSQ without gate", StatusDSQ, StatusDNS, 0, 0, 1, "     DQ", "DSQ"},
        {"DNS", StatusDNS, StatusDNS, 0, 0, 1, "    DNS", "     DNS"},
        {"DNF", StatusDNF, StatusDNS, 0, 0, 1, "    DNF", "     DNF"},
        {"DNQ shows on run 2 only", StatusDNQ, StatusDNQ, 0, 0, 1, "       ", "DNQ"},
        {"DNQ on run 2", StatusTime, StatusDNQ, 0, 0, 2, "    DNQ", "DNQ"},
        {"NPS", StatusNPS, StatusDNS, 0, 0, 1, "    NPS", "NPS"},
        {"DSQ2", StatusDSQ2, StatusDNS, 0, 0, 1, "   DSQ2", "    DSQ2"},
        {"combined not valid", StatusTime, StatusDNF, 83456000, 0, 3, "       ", ""},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        CompetitorType c;
        c.Time[1].Status = row.s1;
        c.Time[2].Status = row.s2;
        c.Time[1].GateNumber = row.gate;
        if (row.micro1) {
            c.Time[1].Start = Ten;
            c.Time[1].Finish = Ten + row.micro1;
        }
        EXPECT_EQ(ShortResultText(c, row.code), QString::fromLatin1(row.shortText));
        EXPECT_EQ(ResultSecondsText(c, row.code), QString::fromLatin1(row.seconds));
    }
    CompetitorType both;
    Timed(both, 1, 83456000);
    Timed(both, 2, 5040000);
    EXPECT_EQ(ResultSecondsText(both, 3), QStringLiteral("88.49"));
    Timed(both, 1, 3723456000);
    // Over an hour the time keeps its hours; the short text, its first 7 characters, drops the fraction.
    EXPECT_EQ(ShortResultText(both, 1), QStringLiteral("1:02:03"));
    EXPECT_EQ(TrimBlanks(RunResultText(both, 1)), QStringLiteral("1:02:03.45"));
}

TEST_F(RunStatusTest, GateAndRuleTexts)
{
    struct Case {
        const char *name;
        int gate;
        const char *rule;
        const char *text, *shortText;
    };
    // A gate other than 0 hides the rule. With neither, the text still names gate 0 and is not
    // empty. The number is right-aligned, to five places in the long form and three in the short.
    const Case cases[] = {
        {"gate", 12, "", "Gate   12", "GATE 12"},
        {"gate wins over a rule", 7, "614.2", "Gate    7", "GATE  7"},
        {"rule without gate", 0, "614.2", "Rule 614.2", "RL 614.2"},
        {"neither", 0, "", "Gate    0", "GATE  0"},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        TimeType run;
        run.GateNumber = row.gate;
        run.DSQRule = QString::fromLatin1(row.rule);
        EXPECT_EQ(GateOrRuleText(run), QString::fromLatin1(row.text));
        EXPECT_EQ(GateOrRuleShort(run), QString::fromLatin1(row.shortText));
    }
    Header().TelemarkEvent = true;
    CompetitorType c;
    Timed(c, 1, 50000000, StatusDSQ);
    c.Time[1].GateNumber = 5;
    c.Time[1].TeleGate = 4;
    // The DSQ text of twelve characters is followed by three blanks and the short gate text. The
    // gate comes from GateNumber, 5, and not from TeleGate, 4.
    EXPECT_EQ(RunResultTextWithGate(c, 1), QStringLiteral("         DSQ   GATE  5"));
    Timed(c, 2, 50000000);
    c.Time[2].TeleJump = 4;
    // A run with a time gets no gate, and the 4 of TeleJump is left out of its time even in a
    // Telemark race.
    EXPECT_EQ(RunResultTextWithGate(c, 2), QStringLiteral("   50.00"));
}

TEST_F(RunStatusTest, RunTimeTextShowsThePrecisionOfTheRace)
{
    CompetitorType c;
    Timed(c, 1, 65678900);
    // Three decimals are written, but digits beyond the race's precision become zeros: 65.6789 s
    // is 1:05.670 in hundredths and 1:05.600 in tenths.
    EXPECT_EQ(RunTimeText(c, 1), QStringLiteral(" 1:05.670"));
    Header().XC = true;
    Header().XCRaceType = 2;
    EXPECT_EQ(RunTimeText(c, 1), QStringLiteral(" 1:05.600"));
}

TEST_F(RunStatusTest, AuditLinesNewestFirstAtMostTwenty)
{
    test::FakeClock clock;
    clock.setNow(QDateTime(QDate(2023, 2, 5), QTime(14, 7, 9)));
    TimeType run;
    AddAuditLine(run, QStringLiteral("   50.00"), QStringLiteral("  Electronic Time  "));
    // The hour has no leading zero and runs to twelve, so 14:07:09 is 2:07:09 pm. The reason is
    // trimmed, but the result keeps its padding.
    EXPECT_EQ(run.Audit[1], QStringLiteral("2/5/2023,2:07:09 pm,    50.00, Electronic Time"));
    AddAuditLine(run, QStringLiteral("DNF"), QStringLiteral("   "));
    // A reason of blanks alone adds no line, so the DNF is not recorded.
    EXPECT_EQ(AuditLineCount(run), 1);

    clock.setNow(QDateTime(QDate(2023, 12, 25), QTime(9, 0, 0)));
    for (int i = 2; i <= 21; ++i)
        AddAuditLine(run, QString::number(i), QStringLiteral("Line %1").arg(i));
    EXPECT_EQ(AuditLineCount(run), 20);
    // The reason is everything after the third comma, the blank after it included.
    EXPECT_EQ(AuditLineReason(run, 1), QStringLiteral(" Line 21"));
    EXPECT_EQ(AuditLineReason(run, 20), QStringLiteral(" Line 2")); // the first line is gone
    EXPECT_EQ(AuditLineDate(run, 1), QStringLiteral("12/25/2023"));
    EXPECT_EQ(AuditLineTime(run, 1), QStringLiteral("9:00:00 am"));
}

TEST_F(RunStatusTest, TypedGateCompletesTheTypedDisqualification)
{
    test::FakeClock clock;
    const QString typed = QStringLiteral("Time Entry via Competitors Tab");
    const QString dsqNoGate = QStringLiteral("DSQ   GATE    0");
    struct Case {
        const char *name;
        QString newestResult, newestReason, reason;
        int count;
    };
    // The new line replaces the newest one if that is a DSQ at gate 0 and both carry the typed
    // reason; how the blanks are laid out does not matter. If one of these conditions fails, a
    // second line is added.
    const Case cases[] = {
        {"typed DSQ without gate is completed", dsqNoGate, typed, typed, 1},
        {"as the time entry lays it out", QStringLiteral("         DSQ   GATE  0"), typed, typed, 1},
        {"a typed DSQ at gate 5 is a line of its own", QStringLiteral("DSQ   GATE  5"), typed, typed, 2},
        {"another reason follows it", dsqNoGate, typed, QStringLiteral("TOD Edit"), 2},
        {"a typed time follows a typed time", QStringLiteral("50.00"), typed, typed, 2},
        {"a typed DSQ follows an electronic DSQ", dsqNoGate, QStringLiteral("Electronic"), typed, 2},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        TimeType run;
        AddAuditLine(run, row.newestResult, row.newestReason);
        AddAuditLine(run, QStringLiteral("DSQ   GATE   12"), row.reason);
        EXPECT_EQ(AuditLineCount(run), row.count);
        // Slot 1 holds the gate 12 line whether it replaced the old one or went in front of it, so
        // the count is what tells the two apart. AuditLineResult reduces runs of blanks to one.
        EXPECT_EQ(AuditLineResult(run, 1), QStringLiteral("DSQ GATE 12"));
    }
}

TEST_F(RunStatusTest, AuditFieldsAreSplitAtTheFirstThreeCommas)
{
    struct Case {
        const char *name;
        const char *line;
        const char *date, *time, *result, *reason;
    };
    // A field counts only once the comma after it is there: a,b,c has no third comma, so c is not
    // taken as the result. Further commas belong to the reason, which keeps its leading blanks,
    // whereas the date loses its outer ones.
    const Case cases[] = {
        {"full line", "2/5/2023,2:07:09 pm,   DSQ   GATE    0,  Edit, by hand, twice",
         "2/5/2023", "2:07:09 pm", "DSQ GATE 0", "  Edit, by hand, twice"},
        {"no comma", "garbage", "", "", "", ""},
        {"one comma", " a , b", "a", "", "", ""},
        {"three fields, no reason", "a,b,c", "a", "b", "", ""},
        {"empty reason", "a,b,c,", "a", "b", "c", ""},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        TimeType run;
        run.Audit[1] = QString::fromLatin1(row.line);
        EXPECT_EQ(AuditLineDate(run, 1), QString::fromLatin1(row.date));
        EXPECT_EQ(AuditLineTime(run, 1), QString::fromLatin1(row.time));
        EXPECT_EQ(AuditLineResult(run, 1), QString::fromLatin1(row.result));
        EXPECT_EQ(AuditLineReason(run, 1), QString::fromLatin1(row.reason));
    }
    TimeType run;
    run.Audit[1] = QStringLiteral("a,b,c,") + QString(1200, QLatin1Char('x'));
    // A reason is returned up to 999 characters; the rest of the 1200 is cut off without notice.
    EXPECT_EQ(AuditLineReason(run, 1).size(), 999);
}

} // namespace
