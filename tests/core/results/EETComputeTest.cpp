/*
 * Checks the average correction that CalcEET works out from ten reference competitors and applies
 * to the backup times of competitors the electronic timing missed. Tests fill half 1 and its EET
 * set 1, call CalcEET, then read the differences, states, average and corrected times from the
 * global EETCalculation. ElapsedReferences builds sets that compare elapsed times in milliseconds,
 * and TimeOfDayReferences sets that compare starts or finishes in microseconds. Both append
 * competitors, so a test that calls them in a loop clears the half before each call.
 */
#include "core/results/EETCompute.h"
#include "core/base/ErrorTrace.h"
#include "core/model/RaceData.h"
#include "core/base/TextUtils.h"
#include "core/results/Lookup.h"
#include "support/CleanProgram.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace pistora;

namespace {

constexpr qint64 Ten = 10LL * 3600 * 1000000;

SexType &Half()
{
    return Race.Sex[1];
}

EETDataType &Set1()
{
    return Half().NonComp.EETData[1];
}

// Competitor with bib `bib`, its run 1 electronically timed (start and elapsed in microseconds).
CompetitorType &Add(int bib, qint64 start, qint64 elapsed)
{
    SexType &half = Half();
    ++half.NumberComps;
    CompetitorType &c = half.Comp[half.NumberComps];
    // Cleared first so that nothing left in the slot, such as backup times, enters the
    // calculation.
    ClearCompetitor(c);
    c.Bib = QString::number(bib);
    c.Time[1].Status = StatusTime;
    c.Time[1].Start = start;
    c.Time[1].Finish = start + elapsed;
    return c;
}

class EETComputeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::ResetProgramGlobals();
        Half().NonComp.Header.NumRuns = 2;
    }
    void TearDown() override
    {
        test::ResetProgramGlobals();
        SetErrorTraceOn(false);
    }

    // Ten references 1..10 whose hand elapsed times differ from 50.00 s by diffs[k] ms, and a
    // missed competitor 20 with a hand time of 51.00 s.
    void ElapsedReferences(const std::vector<qint32> &diffs, int inputData)
    {
        // Type 0 compares elapsed times. InputData 1 reads a backup elapsed time as entered, and 0
        // works it out from a backup start and finish.
        Set1().EETType = 0;
        Set1().InputData = inputData;
        for (int k = 1; k <= 10; ++k) {
            CompetitorType &c = Add(k, Ten + k * 60000000LL, 50000000);
            const qint64 hand = (50000 + diffs[k - 1]) * 1000LL;
            if (inputData == 1) {
                c.Time[1].Alt1Elapsed = hand;
            } else {
                // The shift moves start and finish alike, so only their difference, the elapsed
                // time, may count.
                c.Time[1].Alt1Start = c.Time[1].Start + 3000; // a hand start 3 ms late
                c.Time[1].Alt1Fini = c.Time[1].Alt1Start + hand;
            }
            Set1().GoodComp[k] = QString::number(k);
        }
        CompetitorType &missed = Add(20, 0, 0);
        missed.Time[1].Status = StatusDNS;
        missed.Time[1].Finish = 0;
        if (inputData == 1) {
            missed.Time[1].Alt1Elapsed = 51000000;
        } else {
            missed.Time[1].Alt1Start = Ten;
            missed.Time[1].Alt1Fini = Ten + 51000000;
        }
        Set1().EETComp[1] = QStringLiteral("20");
    }

    // Ten references whose backup start (or finish) differs from the electronic one by diffs[k]
    // microseconds, and a missed competitor 20 whose backup time of day is Ten + 30 s.
    void TimeOfDayReferences(const std::vector<qint64> &diffs, int type)
    {
        // Type 1 compares starts and type 2 finishes; the missed competitor has both backup times,
        // so either type finds one.
        Set1().EETType = type;
        for (int k = 1; k <= 10; ++k) {
            CompetitorType &c = Add(k, Ten + k * 60000000LL, 50000000);
            if (type == 1)
                c.Time[1].Alt1Start = c.Time[1].Start + diffs[k - 1];
            else
                c.Time[1].Alt1Fini = c.Time[1].Finish + diffs[k - 1];
            Set1().GoodComp[k] = QString::number(k);
        }
        CompetitorType &missed = Add(20, 0, 0);
        missed.Time[1].Finish = 0;
        missed.Time[1].Alt1Start = Ten + 30000000;
        missed.Time[1].Alt1Fini = Ten + 30000000;
        Set1().EETComp[1] = QStringLiteral("20");
    }
};

// The average is the total over ten, rounded to 10 ms: 1250 gives 125 and then 130, 1240 gives 124
// and then 120, and 1990 gives 199 and then 200. Negative totals mirror this, so -1250 gives -130
// and not -120.
TEST_F(EETComputeTest, ElapsedAverageRoundsHalfAwayFromZeroToTheHundredth)
{
    struct Case {
        const char *name;
        std::vector<qint32> diffs;
        int inputData;
        qint32 total;
        qint32 average;
        const char *averageText;
    };
    const Case cases[] = {
        {"remainder 50 rounds up", {120, 120, 120, 120, 120, 120, 120, 120, 120, 170}, 1, 1250, 130, "        +0.13"},
        {"remainder -50 rounds down", {-120, -120, -120, -120, -120, -120, -120, -120, -120, -170}, 1, -1250, -130, "        -0.13"},
        {"remainder 40 stays", {120, 120, 120, 120, 120, 120, 120, 120, 120, 160}, 1, 1240, 120, "        +0.12"},
        {"remainder -40 stays", {-120, -120, -120, -120, -120, -120, -120, -120, -120, -160}, 1, -1240, -120, "        -0.12"},
        {"remainder 90 carries", {190, 190, 190, 190, 190, 190, 190, 190, 190, 280}, 0, 1990, 200, "        +0.20"},
        {"no difference", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 0, 0, "         0.00"},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        ClearSexHalf(Half());
        ElapsedReferences(row.diffs, row.inputData);
        CalcEET(1, ForerunnerForms::Plain);
        ASSERT_TRUE(EETCalculation.EETvalid);
        EXPECT_EQ(EETCalculation.EETtot, row.total);
        EXPECT_EQ(EETCalculation.EETave, row.average);
        EXPECT_EQ(EETCalculation.EETaveString, QString::fromLatin1(row.averageText));
        EXPECT_EQ(EETCalculation.GoodDiff[10], row.diffs[9]);
        // The correction is subtracted from the hand time: with an average of 130, 51000 becomes
        // 50870 ms. Slot 2 names nobody and stays 0.
        EXPECT_EQ(EETCalculation.EETtime[1], 51000 - row.average);
        EXPECT_EQ(EETCalculation.EETtime[2], 0);
    }
    EXPECT_TRUE(ErrorTrace().isEmpty());
}

// The nine equal differences and the last add up to 12,345,600; a tenth is 1,234,560, whose tens
// digit 6 rounds it up to 1,234,600. With 12,340,400 the tenth is 1,234,040, and the 4 leaves
// 1,234,000.
TEST_F(EETComputeTest, TimeOfDayAverageRoundsToOneHundredMicroseconds)
{
    const std::vector<qint64> up = {1234500, 1234500, 1234500, 1234500, 1234500,
                                    1234500, 1234500, 1234500, 1234500, 1235100};
    std::vector<qint64> down;
    for (qint64 d : up)
        down.push_back(-d);
    struct Case {
        const char *name;
        std::vector<qint64> diffs;
        int type;
        qint32 total;
        qint32 average;
        const char *averageText;
    };
    const Case cases[] = {
        {"start, decisive digit 6", up, 1, 12345600, 1234600, "       +1.2346"},
        {"start, negative", down, 1, -12345600, -1234600, "       -1.2346"},
        {"finish, the same", up, 2, 12345600, 1234600, "       +1.2346"},
        {"decisive digit 4 keeps", {1234000, 1234000, 1234000, 1234000, 1234000, 1234000, 1234000, 1234000, 1234000, 1234400}, 1, 12340400, 1234000, "       +1.2340"},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        ClearSexHalf(Half());
        TimeOfDayReferences(row.diffs, row.type);
        CalcEET(1, ForerunnerForms::Plain);
        ASSERT_TRUE(EETCalculation.EETvalid);
        EXPECT_EQ(EETCalculation.EETtot, row.total);
        EXPECT_EQ(EETCalculation.EETave, row.average);
        EXPECT_EQ(EETCalculation.EETaveString, QString::fromLatin1(row.averageText));
        // For the first row this is 10:00:30 less 1.2346 s, or 10:00:28.7654.
        EXPECT_EQ(EETCalculation.EETtime[1], Ten + 30000000 - row.average);
    }
}

// The backup .123456 is cut to .1234 before .1200 is taken off, which gives 3400; rounding it
// would give .1235 and 3500. The other nine differences are 0, so this one alone makes the total.
TEST_F(EETComputeTest, TimeOfDayDifferencesAreCutToOneHundredMicrosecondsFirst)
{
    TimeOfDayReferences(std::vector<qint64>(10, 0), 1);
    CompetitorType &first = Half().Comp[1];
    first.Time[1].Start = Ten + 120000;     // 10:00:00.120000
    first.Time[1].Alt1Start = Ten + 123456; // 10:00:00.123456
    CalcEET(1, ForerunnerForms::Plain);
    EXPECT_EQ(EETCalculation.GoodDiff[1], 3400);
    EXPECT_EQ(EETCalculation.GoodDiffString[1], QStringLiteral("       +0.0034"));
    EXPECT_TRUE(EETCalculation.EETvalid);
    EXPECT_EQ(EETCalculation.EETave, 300); // 3400 / 10 = 340, cut to 300
}

// Spoils reference 10 in one way per row. The state says why, reference 9 keeps its own state and
// difference, and the results that need all ten, the total, average and corrected time, stay 0.
TEST_F(EETComputeTest, AnyUnusableReferenceLeavesTheSetInvalid)
{
    struct Case {
        const char *name;
        int type;
        std::function<void(CompetitorType &, EETDataType &)> spoil;
        EETReferenceState state;
    };
    const Case cases[] = {
        {"no bib given", 0, [](CompetitorType &, EETDataType &s) { s.GoodComp[10].clear(); }, EETReferenceState::Empty},
        {"bib not in the list", 0, [](CompetitorType &, EETDataType &s) { s.GoodComp[10] = QStringLiteral("99"); }, EETReferenceState::NotFound},
        {"no hand time", 0, [](CompetitorType &c, EETDataType &) { c.Time[1].Alt1Elapsed = 0; }, EETReferenceState::NoBackup},
        {"electronic run not finished", 0, [](CompetitorType &c, EETDataType &) { c.Time[1].Status = StatusDNF; }, EETReferenceState::NoElectronic},
        {"no electronic start to compare with", 1, [](CompetitorType &c, EETDataType &) { c.Time[1].Start = 0; }, EETReferenceState::NoElectronic},
        {"no electronic finish to compare with", 2, [](CompetitorType &c, EETDataType &) { c.Time[1].Finish = 0; }, EETReferenceState::NoElectronic},
        {"no backup start", 1, [](CompetitorType &c, EETDataType &) { c.Time[1].Alt1Start = 0; }, EETReferenceState::NoBackup},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        ClearSexHalf(Half());
        // The set goes back to its defaults too; TimeOfDayReferences does not write InputData,
        // which the elapsed rows set to 1.
        Set1() = EETDataType();
        if (row.type == 0)
            ElapsedReferences(std::vector<qint32>(10, 20), 1);
        else
            TimeOfDayReferences(std::vector<qint64>(10, 500), row.type);
        row.spoil(Half().Comp[10], Set1());
        CalcEET(1, ForerunnerForms::Plain);
        EXPECT_FALSE(EETCalculation.EETvalid);
        EXPECT_EQ(EETCalculation.ReferenceState[10], row.state);
        EXPECT_EQ(EETCalculation.ReferenceState[9], EETReferenceState::Usable);
        EXPECT_EQ(EETCalculation.GoodDiff[10], 0);
        EXPECT_EQ(EETCalculation.GoodDiff[9], row.type == 0 ? 20 : 500);
        EXPECT_EQ(EETCalculation.EETtot, 0);
        EXPECT_EQ(EETCalculation.EETave, 0);
        EXPECT_EQ(EETCalculation.EETtime[1], 0);
    }
    // None of these is a failure.
    EXPECT_TRUE(ErrorTrace().isEmpty());
}

// A start time is enough for type 1, so a reference that did not finish still counts; type 0
// rejects the same status as NoElectronic.
TEST_F(EETComputeTest, UnfinishedElectronicRunStillServesTheTimeOfDayTypes)
{
    TimeOfDayReferences(std::vector<qint64>(10, 500), 1);
    Half().Comp[3].Time[1].Status = StatusDNF;
    CalcEET(1, ForerunnerForms::Plain);
    EXPECT_TRUE(EETCalculation.EETvalid);
    EXPECT_EQ(EETCalculation.EETave, 500);
}

// 3,000,000,000 microseconds is 50 minutes, above the signed 32-bit limit of 2,147,483,647. The
// reference is refused rather than wrapped round to a negative difference, and the ones after it
// are still judged.
TEST_F(EETComputeTest, DifferenceBeyondThirtyTwoBitsIsLoggedAndUnusable)
{
    TimeOfDayReferences(std::vector<qint64>(10, 500), 1);
    Half().Comp[4].Time[1].Alt1Start = Half().Comp[4].Time[1].Start + 3000000000LL;
    CalcEET(1, ForerunnerForms::Plain);
    EXPECT_FALSE(EETCalculation.EETvalid);
    EXPECT_EQ(EETCalculation.ReferenceState[4], EETReferenceState::OutOfRange);
    EXPECT_EQ(EETCalculation.ReferenceState[5], EETReferenceState::Usable);
    EXPECT_FALSE(ErrorTrace().isEmpty());
}

// A missed competitor without a backup time, or a bib that is not in the list, gives 0 in its own
// slot only. It does not spoil the set, as a bad reference would.
TEST_F(EETComputeTest, MissedCompetitorsNeedABackupValue)
{
    ElapsedReferences(std::vector<qint32>(10, 20), 1);
    CompetitorType &noHand = Add(21, 0, 0);
    noHand.Time[1].Finish = 0;
    Set1().EETComp[2] = QStringLiteral("21");
    Set1().EETComp[3] = QStringLiteral("404");
    CalcEET(1, ForerunnerForms::Plain);
    ASSERT_TRUE(EETCalculation.EETvalid);
    EXPECT_EQ(EETCalculation.EETtime[1], 51000 - 20);
    EXPECT_EQ(EETCalculation.EETtime[2], 0);
    EXPECT_EQ(EETCalculation.EETtime[3], 0);
}

// The lookup reaches the last slot of the list although NumberComps does not count it. The hand
// time of 52000 less the average of 20 gives 51980.
TEST_F(EETComputeTest, BibsAreFoundWhateverTheirLetterCase)
{
    ElapsedReferences(std::vector<qint32>(10, 20), 1);
    Half().Comp[1].Bib = QStringLiteral("A1");
    Set1().GoodComp[1] = QStringLiteral("a1");
    // A forerunner above the list serves as well.
    CompetitorType &forerunner = Half().Comp[MaxCompetitors];
    forerunner.Bib = QStringLiteral("FA");
    forerunner.Time[1].Alt1Elapsed = 52000000;
    Set1().EETComp[2] = QStringLiteral("fa");
    CalcEET(1, ForerunnerForms::Plain);
    ASSERT_TRUE(EETCalculation.EETvalid);
    EXPECT_EQ(EETCalculation.EETtime[2], 52000 - 20);
}

TEST_F(EETComputeTest, SetChoosesRunAndSource)
{
    // System B on run 2.
    for (int k = 1; k <= 10; ++k) {
        CompetitorType &c = Add(k, Ten, 40000000);
        c.Time[2] = c.Time[1];
        c.Time[2].Finish = Ten + 45000000;
        c.Time[1].Alt2Elapsed = 99000000; // wrong run: must not be read
        c.Time[2].Alt1Elapsed = 99000000; // wrong block: must not be read
        c.Time[2].Alt2Elapsed = 45010000;
        Set1().GoodComp[k] = QString::number(k);
    }
    Set1().EETrun = 1;
    Set1().SourceNum = 1;
    Set1().InputData = 1;
    CalcEET(1, ForerunnerForms::Plain);
    ASSERT_TRUE(EETCalculation.EETvalid);
    EXPECT_EQ(EETCalculation.EETave, 10);
    // Both neighbours of the valid runs 0 and 1 are refused, and the difference left by the good
    // calculation is cleared.
    for (int bad : {-1, 2}) {
        Set1().EETrun = bad;
        CalcEET(1, ForerunnerForms::Plain);
        EXPECT_FALSE(EETCalculation.EETvalid);
        EXPECT_EQ(EETCalculation.GoodDiff[1], 0);
    }
    Set1().EETrun = 1;
    Set1().SourceNum = 2;
    CalcEET(1, ForerunnerForms::Plain);
    EXPECT_FALSE(EETCalculation.EETvalid);
    Set1().SourceNum = 1;
    for (int n : {0, 11}) {
        // Set to true by hand, as the call before left it false and a CalcEET that returned
        // without touching it would pass unnoticed.
        EETCalculation.EETvalid = true;
        CalcEET(n, ForerunnerForms::Plain);
        EXPECT_FALSE(EETCalculation.EETvalid);
    }
}

// Both times are cut to tenths before they are compared, so 50.190 less 50.050 gives 100 ms and
// not 140.
TEST_F(EETComputeTest, ElapsedBackupIsCutToThePrecisionOfTheRace)
{
    Half().NonComp.Header.XC = true;
    Half().NonComp.Header.XCRaceType = 1; // tenths
    for (int k = 1; k <= 10; ++k) {
        CompetitorType &c = Add(k, Ten, 50050000); // 50.0 electronically
        c.Time[1].Alt1Elapsed = 50190000;          // 50.1 by hand
        Set1().GoodComp[k] = QString::number(k);
    }
    Set1().InputData = 1;
    CalcEET(1, ForerunnerForms::Plain);
    ASSERT_TRUE(EETCalculation.EETvalid);
    EXPECT_EQ(EETCalculation.GoodDiff[1], 100);
}

// SignedDiffText takes milliseconds and pads to 13 characters; SignedDiffText4 takes microseconds
// and pads to 14. Zero has no sign, but 5 ms, too small to show, keeps its plus. -65430 is 1
// minute 5.43 s, so minutes appear once they are needed.
TEST_F(EETComputeTest, SignedDifferenceTexts)
{
    struct Ms {
        qint32 value;
        const char *text;
    };
    const Ms ms[] = {{130, "        +0.13"}, {-65430, "     -1:05.43"}, {0, "         0.00"}, {5, "        +0.00"}};
    for (const Ms &row : ms)
        EXPECT_EQ(SignedDiffText(row.value), QString::fromLatin1(row.text)) << row.value;
    struct Micro {
        qint64 value;
        const char *text;
    };
    const Micro micro[] = {{3400, "       +0.0034"}, {-1234600, "       -1.2346"}, {0, "        0.0000"}, {500, "       +0.0005"}};
    for (const Micro &row : micro)
        EXPECT_EQ(SignedDiffText4(row.value), QString::fromLatin1(row.text)) << row.value;
}

} // namespace
