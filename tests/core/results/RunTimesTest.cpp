/*
 * Checks how run times, ranks and speed-trap figures are worked out from the times of day stored
 * for a competitor. Each test writes microsecond times into the shared race, then compares the
 * milliseconds, ranks or texts the functions return. A code chooses what is measured: 1 is a run,
 * 3 both runs combined, 4 the best run, and higher codes are splits and sections. Much of the
 * outcome depends on the global Header() and Race.CurrentSex, so a test sets the flags it relies
 * on before it asks for a result. A result of 0 means no time or no rank.
 */
#include "core/base/ErrorTrace.h"
#include "core/model/RaceData.h"
#include "core/results/RunTimes.h"
#include "core/base/TextUtils.h"

#include "support/HandTimed.h"

#include <gtest/gtest.h>

using namespace pistora;

namespace {

using test::AddCompetitor;
using test::Header;
using test::Timed;
// Base time of day in microseconds. Splits and finishes are written as offsets from it, so Ten +
// 10123456 lies 10.123456 s after a start at ten.
constexpr qint64 Ten = test::TenOClock;

class RunTimesTest : public test::HandTimedRaceTest {};

enum class Kind { Alpine, XCClassic, XCSprint, XCPursuit, Snowboard, Masters, Freestyle };

// Each call writes all five header fields, so the kind of an earlier table row cannot leak into
// the next. Alpine has no flag of its own: it is the state with every flag clear and XCRaceType 0.
// NumRuns, ParaEvent and TelemarkEvent are left alone, so a test that depends on them sets them
// itself.
void SetKind(Kind kind)
{
    HeaderDataType &h = Header();
    h.XC = kind == Kind::XCClassic || kind == Kind::XCSprint || kind == Kind::XCPursuit;
    h.XCRaceType = kind == Kind::XCSprint ? 4 : kind == Kind::XCPursuit ? 3 : kind == Kind::XCClassic ? 1 : 0;
    h.Snowboard = kind == Kind::Snowboard;
    h.Masters = kind == Kind::Masters;
    h.Freestyle = kind == Kind::Freestyle;
}

// 1:05.678900: the precision of the race decides.
TEST_F(RunTimesTest, RunTimeIsTruncatedToThePrecisionOfTheRace)
{
    struct Case {
        const char *name;
        Kind kind;
        qint32 ms;
    };
    // The time is cut, not rounded: 65.678900 s gives 65670 in hundredths and 65600 in tenths,
    // where rounding would give 65680 and 65700.
    const Case cases[] = {
        {"alpine in hundredths", Kind::Alpine, 65670},
        {"cross-country in tenths", Kind::XCClassic, 65600},
        {"cross-country pursuit in tenths", Kind::XCPursuit, 65600},
        {"cross-country sprint in hundredths", Kind::XCSprint, 65670},
    };
    CompetitorType &c = AddCompetitor(QStringLiteral("1"));
    Timed(c, 1, 65678900);
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        SetKind(row.kind);
        EXPECT_EQ(RunTimeMs(c, 1), row.ms);
        EXPECT_EQ(ResultTimeMs(c, 1), row.ms);
    }
    // Rules passed in take the place of those of the header. The last row left a sprint in
    // hundredths, yet a precision of 1000 parts per second gives 65678.
    TimeRules thousandths = TimeRulesOf(Header());
    thousandths.precision = 1000;
    EXPECT_EQ(RunTimeMs(c, 1, thousandths), 65678);
}

TEST_F(RunTimesTest, ParaFactorAppliesOnAlpineParaRacesOnly)
{
    struct Case {
        const char *name;
        Kind kind;
        bool paraEvent;
        qint32 factor;
        qint32 ms;
    };
    // The factor counts in ten-thousandths, so 8500 multiplies by 0.85, while 10000 and 0 both
    // leave the time as it is. The last five rows keep 8500 and change the para flag or the kind
    // of race, which must switch the factor off.
    const Case cases[] = {
        {"alpine para race", Kind::Alpine, true, 8500, 55820},
        {"factor 1.0", Kind::Alpine, true, 10000, 65670},
        {"no factor", Kind::Alpine, true, 0, 65670},
        {"para flag clear", Kind::Alpine, false, 8500, 65670},
        {"snowboard", Kind::Snowboard, true, 8500, 65670},
        {"cross-country", Kind::XCSprint, true, 8500, 65670},
        {"masters", Kind::Masters, true, 8500, 65670},
        {"freestyle", Kind::Freestyle, true, 8500, 65670},
    };
    CompetitorType &c = AddCompetitor(QStringLiteral("1"));
    Timed(c, 1, 65678900);
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        SetKind(row.kind);
        Header().ParaEvent = row.paraEvent;
        c.ParaFactor = row.factor;
        EXPECT_EQ(RunTimeMs(c, 1), row.ms);
    }
    // The factor works on the raw microseconds before the truncation.
    SetKind(Kind::Alpine);
    Header().ParaEvent = true;
    // 65678900 * 0.85 = 55827065, which is then cut to 55820. Cutting first would give 65670 *
    // 0.85 = 55819.5 and end at 55810.
    EXPECT_EQ(ApplyTimeFactor(8500, 65678900), 55827065);
    // A factor that would overflow the arithmetic gives no time rather than a wrong one.
    c.ParaFactor = 2147483647;
    // This run lasts 4.3e12 microseconds. Multiplied by the factor it comes to about 9.2e21, far
    // beyond the 9.2e18 that a qint64 holds.
    c.Time[1].Finish = Ten + 86000LL * 1000000 * 50;
    EXPECT_EQ(RunTimeMs(c, 1), 0);
}

TEST_F(RunTimesTest, TelemarkPenaltySecondsCountOnFinishedRunsOnly)
{
    struct Case {
        const char *name;
        bool telemark;
        qint32 status;
        bool withFinish;
        qint32 ms;
    };
    const Case cases[] = {
        {"finished run gets its penalties", true, StatusTime, true, 55000},
        {"disqualified run has no time", true, StatusDSQ, true, 0},
        {"did not finish: no time", true, StatusDNF, false, 0},
        {"status 1 without a finish: no time", true, StatusTime, false, 0},
        {"did not start: no time", true, StatusDNS, false, 0},
        {"not a Telemark race: penalties ignored", false, StatusTime, true, 50000},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        // The half is emptied for each row so that the two competitors land at positions 1 and 2,
        // which the RunRank calls below pass in.
        ClearSexHalf(Race.Sex[1]);
        Header().NumRuns = 2;
        Header().TelemarkEvent = row.telemark;
        CompetitorType &c = AddCompetitor(QStringLiteral("1"));
        Timed(c, 1, 50000000, row.status);
        // Timed has just stored a finish, so rows that need a run without one must take it away
        // again afterwards.
        if (!row.withFinish)
            c.Time[1].Finish = 0;
        // Penalties count in whole seconds: 50 + 2 + 3 = 55. They are set on every row, so adding
        // them to a run without a time would show up as 5000 instead of 0.
        c.Time[1].TeleGate = 2;
        c.Time[1].TeleJump = 3;
        CompetitorType &other = AddCompetitor(QStringLiteral("2"));
        Timed(other, 1, 60000000);
        EXPECT_EQ(RunTimeMs(c, 1), row.ms);
        // Run 2 is not timed, so the best run is run 1, with its penalties included.
        EXPECT_EQ(RunTimeMs(c, 4), row.ms);
        // Nobody becomes a winner on penalty seconds alone.
        EXPECT_EQ(RunRank(c, 1, 1), row.ms ? 1 : 0);
        // 55 s still beats 60 s. When the first competitor has no time, this one moves up to rank
        // 1.
        EXPECT_EQ(RunRank(other, 2, 1), row.ms ? 2 : 1);
    }
}

TEST_F(RunTimesTest, CombinedAndBestRun)
{
    struct Case {
        const char *name;
        Kind kind;
        int numRuns;
        qint64 run1;
        qint32 status1;
        qint64 run2;
        qint32 status2;
        qint32 combined;       // RunTimeMs code 3
        qint32 resultCombined; // ResultTimeMs code 3
        qint32 best;           // code 4
    };
    // The combined time needs both runs: 50120 + 51000 = 101120. The best run needs just one. In
    // cross-country RunTimeMs cuts run 1 to whole seconds, 61000 + 30500 = 91500, while
    // ResultTimeMs keeps its tenths, 61900 + 30500 = 92400. In a pursuit both functions use the
    // whole seconds.
    const Case cases[] = {
        {"alpine two runs", Kind::Alpine, 2, 50123456, StatusTime, 51004000, StatusTime, 101120, 101120, 50120},
        {"run 2 DNF", Kind::Alpine, 2, 50123456, StatusTime, 51004000, StatusDNF, 0, 0, 50120},
        {"run 1 DNF, best is run 2", Kind::Alpine, 2, 49000000, StatusDNF, 51004000, StatusTime, 0, 0, 51000},
        {"equal runs keep run 1", Kind::Alpine, 2, 50000000, StatusTime, 50000000, StatusTime, 100000, 100000, 50000},
        {"faster run 2", Kind::Alpine, 2, 50000000, StatusTime, 49990000, StatusTime, 99990, 99990, 49990},
        {"one-run race: combined is run 1 but gives no result", Kind::Alpine, 1, 50123456, StatusTime, 0, StatusDNS, 50120, 0, 50120},
        {"cross-country: run 1 in whole seconds", Kind::XCClassic, 2, 61900000, StatusTime, 30500000, StatusTime, 91500, 92400, 30500},
        {"pursuit orders by run 1 in whole seconds", Kind::XCPursuit, 2, 61900000, StatusTime, 30500000, StatusTime, 91500, 91500, 30500},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        ClearSexHalf(Race.Sex[1]);
        SetKind(row.kind);
        Header().NumRuns = row.numRuns;
        CompetitorType &c = AddCompetitor(QStringLiteral("1"));
        Timed(c, 1, row.run1, row.status1);
        // With a run2 of 0 the second run stays as AddCompetitor left it, and the status2 of that
        // row is not applied.
        if (row.run2 != 0)
            Timed(c, 2, row.run2, row.status2);
        EXPECT_EQ(RunTimeMs(c, 3), row.combined);
        EXPECT_EQ(ResultTimeMs(c, 3), row.resultCombined);
        EXPECT_EQ(RunTimeMs(c, 4), row.best);
        EXPECT_EQ(ResultTimeMs(c, 4), row.best);
    }
}

TEST_F(RunTimesTest, IntermediateAndSectionCodes)
{
    CompetitorType &c = AddCompetitor(QStringLiteral("1"));
    Timed(c, 1, 60000000);
    Timed(c, 2, 62000000, StatusDNF); // a DNF still has its splits
    // Splits are stored as times of day, not as durations. Intermediates 4 and 5 of run 1 are left
    // unset on purpose, for the row without an impulse.
    c.Time[1].Interval[1] = Ten + 10123456;
    c.Time[1].Interval[2] = Ten + 25000999;
    c.Time[1].Interval[3] = Ten - 1000000; // before the start
    c.Time[1].Interval[6] = Ten + 59000000;
    c.Time[2].Interval[1] = Ten + 12345678;
    c.Time[2].Interval[2] = -1; // marked missed
    struct Case {
        const char *name;
        int code;
        qint32 ms;
    };
    // Codes 11 to 16 and 21 to 26 run from the start to an intermediate of run 1 or 2, 61 to 66
    // and 71 to 76 from there to the finish. A code such as 112 is the section from intermediate 1
    // to 2 of run 1: 25.000999 - 10.123456 = 14.877543 s, cut to 14877. Code 91 adds split 1 of
    // run 2 to the time of run 1. Splits are in thousandths even though an alpine run is in
    // hundredths.
    const Case cases[] = {
        {"start to intermediate 1", 11, 10123},
        {"start to intermediate 2", 12, 25000},
        {"intermediate before the start", 13, 0},
        {"intermediate without impulse", 14, 0},
        {"intermediate 6", 16, 59000},
        {"no intermediate 7", 17, 0},
        {"run 2 split of a DNF", 21, 12345},
        {"missed intermediate", 22, 0},
        {"intermediate 1 to the finish", 61, 49876},
        {"intermediate 6 to the finish", 66, 1000},
        {"run 2 split to the finish of a DNF", 71, 49654},
        {"intermediate 1 to 2", 112, 14877},
        {"section the wrong way round", 121, 0},
        {"section from a time before the start", 113, 0},
        {"section 1 to 6", 116, 48876},
        {"run 1 plus run 2 split 1 needs run 1 only", 91, 60000 + 12345},
        {"no split 7", 97, 0},
        {"unused codes", 5, 0},
        {"code 10", 10, 0},
        {"code 0", 0, 0},
        {"negative code", -1, 0},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(RunTimeMs(c, row.code), row.ms);
    }
}

TEST_F(RunTimesTest, TimesBeyondThirtyTwoBitsGiveNoTime)
{
    CompetitorType &c = AddCompetitor(QStringLiteral("1"));
    c.Time[1].Status = StatusTime;
    // A start of 0 counts as no start, so 1 is the smallest time of day that still gives a run.
    c.Time[1].Start = 1;
    c.Time[1].Finish = 1 + 2147483646LL * 1000;
    EXPECT_EQ(RunTimeMs(c, 1), 2147483640);
    // This is 2147483657 ms, cut to 2147483650 in hundredths. That is above the qint32 maximum of
    // 2147483647, so the result is 0 and not a wrapped negative number.
    c.Time[1].Finish = 1 + 2147483647LL * 1000 + 10000;
    EXPECT_EQ(RunTimeMs(c, 1), 0);
    // A time that is too long is not logged. This has to be checked before the wrong half below
    // adds to the trace.
    EXPECT_TRUE(ErrorTrace().isEmpty());
    // A half that does not exist is a logged failure and no time.
    Race.CurrentSex = 3;
    EXPECT_EQ(RunTimeMs(c, 1), 0);
    EXPECT_FALSE(ErrorTrace().isEmpty());
}

// A run time is stored by placing a finish after the start. Without a start, 1 is used, so 65430
// ms gives a finish of 1 + 65430000. The system start and sequence numbers of the old impulses are
// cleared, but the status stays, so a DNF does not turn into a finished run.
TEST_F(RunTimesTest, SetRunTimeMsWritesTimesOfDayOnly)
{
    CompetitorType c;
    c.Time[1].Status = StatusDNF;
    c.Time[1].SystemStart = 77;
    c.Time[1].StartSequence = 5;
    c.Time[1].FinishSequence = 9;
    SetRunTimeMs(c, 1, 65430);
    EXPECT_EQ(c.Time[1].Start, 1);
    EXPECT_EQ(c.Time[1].Finish, 1 + 65430000LL);
    EXPECT_EQ(c.Time[1].SystemStart, 0);
    EXPECT_EQ(c.Time[1].StartSequence, 0);
    EXPECT_EQ(c.Time[1].FinishSequence, 0);
    EXPECT_EQ(c.Time[1].Status, StatusDNF);

    // A start already on record is kept together with its sequence number, and the finish is
    // counted from it.
    c.Time[2].Start = Ten;
    c.Time[2].StartSequence = 4;
    SetRunTimeMs(c, 2, 1000);
    EXPECT_EQ(c.Time[2].Start, Ten);
    EXPECT_EQ(c.Time[2].StartSequence, 4);
    EXPECT_EQ(c.Time[2].Finish, Ten + 1000000);

    // Code 3 is derived from two runs and has no times of day of its own, so nothing in the
    // competitor may change.
    const CompetitorType before = c;
    SetRunTimeMs(c, 3, 1000);
    EXPECT_EQ(c, before);
}

TEST_F(RunTimesTest, RunTimeTruncatedCutsTheRawTime)
{
    TimeType run;
    run.Status = StatusTime;
    run.Start = Ten;
    run.Finish = Ten + 65678900;
    // Indexed by the number of decimals, 0 to 3. Here the argument decides the cut, not the kind
    // of race.
    const qint32 expected[] = {65000, 65600, 65670, 65678};
    for (int decimals = 0; decimals <= 3; ++decimals)
        EXPECT_EQ(RunTimeTruncated(run, decimals), expected[decimals]) << decimals;
    // More than three decimals are refused with 0.
    EXPECT_EQ(RunTimeTruncated(run, 4), 0);
    run.Status = StatusDSQ;
    EXPECT_EQ(RunTimeTruncated(run, 2), 0);
    run.Status = StatusTime;
    run.Start = 0;
    EXPECT_EQ(RunTimeTruncated(run, 2), 0);
}

TEST_F(RunTimesTest, RanksShareTiesAndSkip)
{
    const qint64 times[] = {50000000, 50000000, 51000000, 0, 49000000};
    for (qint64 t : times) {
        CompetitorType &c = AddCompetitor(QString::number(Race.Sex[1].NumberComps + 1));
        if (t != 0)
            Timed(c, 1, t);
    }
    // A DNF with a time of day on record does not count.
    CompetitorType &dnf = AddCompetitor(QStringLiteral("dnf"));
    Timed(dnf, 1, 40000000, StatusDNF);
    // 49 s is first, the two times of 50 s share rank 2, and 51 s gets rank 4 because rank 3 is
    // skipped. The untimed competitor and the DNF get 0.
    const int expected[] = {2, 2, 4, 0, 1, 0};
    for (int p = 1; p <= 6; ++p)
        EXPECT_EQ(RunRank(Race.Sex[1].Comp[p], p, 1), expected[p - 1]) << p;
    // Best-run and intermediate codes rank by time alone.
    Race.Sex[1].Comp[3].Time[1].Interval[1] = Ten + 1000000;
    // The DNF reached the intermediate after 0.9 s, ahead of the 1.0 s of competitor 3, so here it
    // ranks first in spite of its status.
    dnf.Time[1].Interval[1] = Ten + 900000;
    EXPECT_EQ(RunRank(Race.Sex[1].Comp[3], 3, 11), 2);
    EXPECT_EQ(RunRank(dnf, 6, 11), 1);
}

TEST_F(RunTimesTest, GroupRanksCountOnlyTheGroupAndOnlyRealTimes)
{
    struct Entry {
        const char *cls;
        char sex;
        const char *para;
        qint64 micro; // 0: status 1 without a finish
    };
    const Entry entries[] = {
        {"U16", 'M', "LW 2", 52000000},
        {"U16", 'F', "B1", 51000000},
        {"U16", 'M', "LW 3", 0},
        {"U14", 'M', "LW 4", 50000000},
        {"U16", 'M', "LW 11", 53000000},
    };
    // In a Masters race the competitor's own MastersSex gives the sex, not the half, so men and
    // women can be told apart within one half.
    Header().Masters = true;
    for (const Entry &e : entries) {
        CompetitorType &c = AddCompetitor(QString::number(Race.Sex[1].NumberComps + 1));
        c.CompClass = QString::fromLatin1(e.cls);
        c.MastersSex = QLatin1Char(e.sex);
        c.ParaClass = QString::fromLatin1(e.para);
        Timed(c, 1, e.micro);
        if (e.micro == 0)
            c.Time[1].Finish = 0;
    }
    const SexType &h = Race.Sex[1];
    EXPECT_EQ(RunRankInClass(h.Comp[1], 1, 1), 2);    // behind 51.00 of U16
    EXPECT_EQ(RunRankInSexClass(h.Comp[1], 1, 1), 1); // M U16: 52.00 is first
    EXPECT_EQ(RunRankInSexClass(h.Comp[5], 5, 1), 2);
    EXPECT_EQ(RunRankInParaCategory(h.Comp[1], 1, 1), 2); // standing: behind 50.00
    EXPECT_EQ(RunRankInParaCategory(h.Comp[5], 5, 1), 1); // sitting alone
    EXPECT_EQ(RunRankInClass(h.Comp[3], 3, 1), 0);
    // The real times are 50, 51, 52 and 53 s, so 52 s is third of all.
    EXPECT_EQ(RunRank(h.Comp[1], 1, 1), 3);
    // On a FIS-level para race the overall rank is the category's.
    Header().ParaEvent = true;
    Header().RaceLevel = QLatin1Char('F');
    // The 51.00 of B1 belongs to another category and no longer counts, so 52.00 moves from rank 3
    // to 2, and B1 itself is first.
    EXPECT_EQ(RunRank(h.Comp[1], 1, 1), 2);
    EXPECT_EQ(RunRank(h.Comp[2], 2, 1), 1);
}

TEST_F(RunTimesTest, SpeedTraps)
{
    struct Case {
        const char *name;
        int traps;
        qint32 length;
        int distanceUnits;
        int speedUnits;
        qint64 passMicro;
        double speed;
        const char *text;
        const char *unit;
        const char *withUnit;
    };
    // Lengths are in hundredths of a foot or metre: 5000 is 50 feet, and 50 feet in 0.5 s is 100
    // ft/s or 68.1818 mph. The text is cut to two decimals, 109.728 to 109.72, and padded to six
    // characters before the unit so that columns line up.
    const Case cases[] = {
        {"50 feet in 0.5 s", 1, 5000, 0, 0, 500000, 68.1818, "68.18", "mph", " 68.18 mph"},
        {"the same in km/h", 1, 5000, 0, 1, 500000, 109.728, "109.72", "km/h", "109.72 km/h"},
        {"15.24 metres in 0.5 s", 1, 1524, 1, 1, 500000, 109.728, "109.72", "km/h", "109.72 km/h"},
        {"trap not set up", 0, 5000, 0, 0, 500000, 0, "", "", "    ? "},
        {"no length", 1, 0, 0, 0, 500000, 0, "", "", "    ? "},
        {"exit before entry", 1, 5000, 0, 0, -500000, 0, "", "", "    ? "},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        STDataType &st = Header().ST;
        st.STNumSTs = row.traps;
        st.STLength[1] = row.length;
        st.STDistanceUnits = row.distanceUnits;
        st.STSpeedUnits = row.speedUnits;
        TimeType run;
        run.StartOfSpeed[1] = Ten;
        run.EndOfSpeed[1] = Ten + row.passMicro;
        EXPECT_NEAR(SpeedTrapSpeed(run, 1), row.speed, 0.001);
        EXPECT_EQ(SpeedText(run, 1), QString::fromLatin1(row.text));
        EXPECT_EQ(SpeedUnitText(run, 1), QString::fromLatin1(row.unit));
        EXPECT_EQ(SpeedWithUnitText(run, 1), QString::fromLatin1(row.withUnit));
    }
}

TEST_F(RunTimesTest, ClassSexAndCategoryOfACompetitor)
{
    CompetitorType c;
    c.CompClass = QStringLiteral("M3");
    c.MastersSex = QLatin1Char('F');
    c.ParaClass = QStringLiteral("LW5/7-1");
    EXPECT_EQ(ClassWithSex(c), QStringLiteral("M3"));
    EXPECT_EQ(CompetitorSexLetter(c), QStringLiteral("M"));
    // Outside Masters the letter follows the current half, M for 1 and F for 2, and the
    // competitor's own MastersSex of F is ignored.
    Race.CurrentSex = 2;
    EXPECT_EQ(CompetitorSexLetter(c), QStringLiteral("F"));
    Race.CurrentSex = 1;
    Header().Masters = true;
    EXPECT_EQ(ClassWithSex(c), QStringLiteral("FM3"));
    EXPECT_EQ(CompetitorSexLetter(c), QStringLiteral("F"));
    EXPECT_EQ(CompetitorParaCategory(c), 2);
    EXPECT_EQ(OtherRun(1), 2);
    EXPECT_EQ(OtherRun(2), 1);
    // A number that is not a run still gives a valid one, here run 1.
    EXPECT_EQ(OtherRun(7), 1);
}

} // namespace
