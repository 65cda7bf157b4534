/*
 * Checks how judges' scores move between the text boxes of an entry form and the race. Box texts
 * are read judge by judge into hundredths, and reading stops at the first score that does not fit,
 * keeping those already written. StoreBibScores finds the competitor by bib, writes to the
 * header's current round and marks the change; ShowBibScores turns the same run back into texts.
 * The number of judges set for the race limits which scores are touched.
 */
#include "entries/rules/JudgesScoresRules.h"

#include "core/base/ErrorTrace.h"
#include "core/model/RaceData.h"
#include "support/CleanProgram.h"

#include "entries/QStringPrinter.h"

#include <gtest/gtest.h>

using namespace pistora;

namespace {

TEST(JudgesScores, StatusTextsBothWays)
{
    // Only 0, 1, 2 and 4 have a text of their own; other values show as DNS. The text alone
    // therefore does not tell which status was stored.
    struct Case {
        quint8 status;
        const char *shown;
    } shown[] = {{0, "DNS"}, {1, "OK"}, {2, "DNF"}, {4, "DSQ"}, {3, "DNS"}, {6, "DNS"}};
    for (const Case &c : shown)
        EXPECT_EQ(JudgedStatusText(c.status), QString::fromLatin1(c.shown)) << int(c.status);
    // Reading is case-sensitive, and whatever is not one of the known texts counts as OK, even an
    // empty box or a lower-case dns.
    struct Read {
        const char *text;
        quint8 status;
    } read[] = {{"DNS", 0}, {"OK", 1}, {"DNF", 2}, {"DSQ", 4}, {"NPS", 1}, {"", 1}, {"dns", 1}};
    for (const Read &r : read)
        EXPECT_EQ(JudgedStatusOfText(QString::fromLatin1(r.text)), r.status) << r.text;
    // A box still showing what a status without an item shows keeps that status.
    EXPECT_EQ(JudgedStatusFromBox(QStringLiteral("DNS"), JudgedNPS), JudgedNPS);
    // Once the box differs from what the stored status shows, the box wins. Only an unchanged box
    // keeps a status it cannot express.
    EXPECT_EQ(JudgedStatusFromBox(QStringLiteral("OK"), JudgedNPS), JudgedOK);
    EXPECT_EQ(JudgedStatusFromBox(QStringLiteral("DNS"), JudgedOK), JudgedDNS);
}

TEST(JudgesScores, JudgesAndRunsOfTheRace)
{
    for (int judges = 3; judges <= 6; ++judges)
        for (int j = 1; j <= 6; ++j)
            EXPECT_EQ(JudgeShown(j, judges), j <= judges) << judges << " " << j;
    EXPECT_TRUE(JudgedRunShown(1, 1));
    EXPECT_FALSE(JudgedRunShown(2, 1));
    EXPECT_TRUE(JudgedRunShown(3, 3));
    HeaderDataType h;
    // Counts outside 3 to 6 are pulled to the nearer end: 0 gives 3 and 9 gives 6.
    for (int judges : {0, 3, 5, 6, 9}) {
        h.SnowboardNumJudges = judges;
        EXPECT_EQ(BulkJudges(h), std::clamp(judges, 3, 6)) << judges;
    }
}

TEST(JudgesScores, AReadingStopsAtAScoreOutOfRange)
{
    ClearErrorTrace();
    SetErrorTraceOn(true);
    JudgedRunType run;
    // A value none of the boxes contains, so a score that was not written can be recognised.
    for (int j = 1; j <= 6; ++j)
        run.Score[j] = 1111;
    Array1<QString, MaxJudges> boxes;
    boxes[1] = QStringLiteral("85.5");
    boxes[2] = QString();
    boxes[3] = QStringLiteral("655.36");
    boxes[4] = QStringLiteral("10");
    // Boxes 1 and 2 are stored, the empty one as 0. Box 3 would be 65536, so it and the valid box
    // after it are left as they were. There is no going back: the caller has to expect a
    // half-written run when this returns false.
    EXPECT_FALSE(ReadJudgeScores(run, boxes, 6, "EditJudgeScores", 999));
    EXPECT_EQ(run.Score[1], 8550);
    EXPECT_EQ(run.Score[2], 0);
    EXPECT_EQ(run.Score[3], 1111);
    EXPECT_EQ(run.Score[4], 1111);
    EXPECT_TRUE(ErrorTrace().startsWith(QStringLiteral("EditJudgeScores 999 ERangeError")));
    boxes[3] = QStringLiteral("655.35");
    // Only four judges are read this time, and 655.35 just fits as 65535.
    EXPECT_TRUE(ReadJudgeScores(run, boxes, 4, "EditJudgeScores", 999));
    EXPECT_EQ(run.Score[3], 65535);
    EXPECT_EQ(run.Score[4], 1000);
    EXPECT_EQ(JudgeScoreText(8550), QStringLiteral("85.50"));
}

// One competitor with bib 21 in a race of six judges whose current round is 2, so results are
// looked for in HalfPRound[2], not in the first round.
class BibScoresTest : public test::CleanProgramTest {
protected:
    void SetUp() override
    {
        CleanProgramTest::SetUp();
        Race.CurrentSex = 1;
        HeaderDataType &h = CurrentHeader();
        h.Snowboard = true;
        h.RaceType = 4;
        h.SnowboardNumJudges = 6;
        h.SnowboardBestOf = 2;
        h.SnowboardNumBest = 1;
        h.HalfPAverage = true;
        h.SnowboardCurrentRound = 2;
        SexType &half = CurrentHalf();
        half.Comp[1].Bib = QStringLiteral("21");
        half.NumberComps = 1;
    }
    Array1<QString, MaxJudges> Boxes(std::initializer_list<const char *> texts)
    {
        Array1<QString, MaxJudges> boxes;
        int j = 0;
        // Raised before use because the boxes count from 1. Judges without a text keep an empty
        // box.
        for (const char *t : texts)
            boxes[++j] = QString::fromLatin1(t);
        return boxes;
    }
};

TEST_F(BibScoresTest, SixJudgesAreAllStoredForTheCurrentRound)
{
    const qint64 stamp = CurrentHalf().Comp[1].ChangeStamp;
    // Moves the test clock on, so that a new change stamp is sure to differ from the one saved
    // above.
    clock.advanceCounter(3);
    ASSERT_TRUE(StoreBibScores(QStringLiteral("21"), 2, Boxes({"80", "81", "82", "83", "84", "85.5"}), QStringLiteral("OK"),
                               ForerunnerForms::Plain));
    const JudgedRunType &run = CurrentHalf().Comp[1].HalfPRound[2].Run[2];
    EXPECT_EQ(run.Score[5], 8400);
    EXPECT_EQ(run.Score[6], 8550);
    EXPECT_EQ(run.Status, JudgedOK);
    EXPECT_NE(CurrentHalf().Comp[1].ChangeStamp, stamp);
    const BibScores shown = ShowBibScores(QStringLiteral("21"), 2, ForerunnerForms::Plain);
    EXPECT_TRUE(shown.Found);
    EXPECT_EQ(shown.Judge[6], QStringLiteral("85.50"));
    EXPECT_EQ(shown.Status, QStringLiteral("OK"));
    // The header asks for the average: 80 + 81 + 82 + 83 + 84 + 85.5 is 495.5, and a sixth of that
    // is 82.58.
    EXPECT_EQ(shown.Result, QStringLiteral("Result:  ") + QStringLiteral("82.58"));
}

TEST_F(BibScoresTest, OnlyTheJudgesOfTheRaceAreWrittenAndRefusalsStillMarkTheChange)
{
    CurrentHeader().SnowboardNumJudges = 3;
    JudgedRunType &run = CurrentHalf().Comp[1].HalfPRound[2].Run[1];
    // Judge 4 is outside this race of three. The 99 in the fourth box must not replace this value.
    run.Score[4] = 4444;
    ASSERT_TRUE(StoreBibScores(QStringLiteral("21"), 1, Boxes({"70", "71", "72", "99"}), QStringLiteral("DSQ"),
                               ForerunnerForms::Plain));
    EXPECT_EQ(run.Score[3], 7200);
    EXPECT_EQ(run.Score[4], 4444);
    EXPECT_EQ(run.Status, JudgedDSQ);

    const qint64 stamp = CurrentHalf().Comp[1].ChangeStamp;
    clock.advanceCounter(3);
    // 700 does not fit, so only the 60 is stored. Judge 2 keeps 71 from the call before, and the
    // stamp still changes because the run did.
    EXPECT_FALSE(StoreBibScores(QStringLiteral("21"), 1, Boxes({"60", "700"}), QStringLiteral("OK"),
                                ForerunnerForms::Plain));
    EXPECT_EQ(run.Score[1], 6000);
    EXPECT_EQ(run.Score[2], 7100);
    EXPECT_EQ(run.Status, JudgedDSQ); // not read after the refused score
    EXPECT_NE(CurrentHalf().Comp[1].ChangeStamp, stamp);

    // Nobody with the bib, or a round or run outside 1..3: nothing stored.
    EXPECT_FALSE(StoreBibScores(QStringLiteral("99"), 1, Boxes({"1"}), QStringLiteral("OK"), ForerunnerForms::Plain));
    // The bib exists here, but run 4 does not; below, it is the round that is out of range. Both
    // have to be refused before the arrays are indexed.
    EXPECT_FALSE(StoreBibScores(QStringLiteral("21"), 4, Boxes({"1"}), QStringLiteral("OK"), ForerunnerForms::Plain));
    CurrentHeader().SnowboardCurrentRound = 0;
    EXPECT_FALSE(StoreBibScores(QStringLiteral("21"), 1, Boxes({"1"}), QStringLiteral("OK"), ForerunnerForms::Plain));
    EXPECT_EQ(run.Score[1], 6000);
    EXPECT_FALSE(ShowBibScores(QStringLiteral("21"), 1, ForerunnerForms::Plain).Found);
}

} // namespace
