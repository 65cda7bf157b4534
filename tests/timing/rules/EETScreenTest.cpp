/*
 * Checks how a replacement time is worked out for a racer the electronic timing missed. The
 * average difference between hand and electronic times of ten reference racers is taken off the
 * missed racer's hand time. The tests change the first EET record of the race or use the screen's
 * setters, let ComputeAndShowEET build the view and ApplyButtonClick write the result into the
 * run. The screen, the record and the competitors share the global race data, so a change to one
 * shows in the next computation.
 */
#include "timing/rules/EETScreen.h"

#include "core/files/RaceFile.h"
#include "core/model/RaceData.h"
#include "core/results/RunTimes.h"
#include "support/CleanProgram.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

using namespace pistora;

namespace {

// Times of day are counted in microseconds, so 10:00:00 is 36,000,000,000 and needs 64 bits.
constexpr qint64 Second = 1000000;
constexpr qint64 Ten = 10LL * 3600 * Second;

// Ten references (bibs 1..10) timed electronically at 65.41 s and by hand at 65.43 s, and a
// competitor the timing missed (bib 20) with hand times 70.00 s apart.
class EETScreenTest : public test::CleanProgramTest {
protected:
    void SetUp() override
    {
        CleanProgramTest::SetUp();
        Race.CurrentSex = 1;
        Race.Sex[1].NonComp.Header.NumRuns = 1;
        for (int b = 1; b <= 10; ++b) {
            CompetitorType &c = add(b);
            const qint64 start = Ten + b * 60 * Second;
            c.Time[1].Status = StatusTime;
            c.Time[1].Start = start;
            c.Time[1].Finish = start + 65410000;
            // The hand clock starts 0.1 s late and its finish is shifted with it, so the offset
            // cancels in the elapsed time: 65.43 - 65.41 = +0.02. Compared by time of day, the
            // starts would differ by 0.1 s and the finishes by 0.12 s.
            c.Time[1].Alt1Start = start + 100000;
            c.Time[1].Alt1Fini = start + 100000 + 65430000;
        }
        CompetitorType &missed = add(20);
        missed.Time[1].Alt1Start = Ten + 20 * 60 * Second;
        missed.Time[1].Alt1Fini = Ten + 20 * 60 * Second + 70 * Second;
        add(21);
        add(22);
        // Must name the same record that record() returns, since the tests edit that one behind
        // the screen's back.
        screen.EETnum = 1;
        for (int j = 1; j <= 10; ++j)
            record().GoodComp[j] = QString::number(j);
        // The middle of the three missed rows, the one in use whatever the EET count is.
        record().EETComp[2] = QStringLiteral("20");
    }

    // Positions start at 1, hence the increment before the access. Bib and position part company
    // after ten: bib 20 sits at position 11. Start numbers are 101 and up, so they cannot be
    // mistaken for a bib used here.
    CompetitorType &add(int bib)
    {
        SexType &half = Race.Sex[1];
        CompetitorType &c = half.Comp[++half.NumberComps];
        ClearCompetitor(c);
        c.Bib = QString::number(bib);
        c.StartNumber = QString::number(bib + 100);
        return c;
    }
    // Looks the bib up by its text. A bib that was never added yields the competitor at position
    // 1, so callers should pass only bibs created in SetUp.
    CompetitorType &bib(int b)
    {
        SexType &half = Race.Sex[1];
        for (int p = 1; p <= half.NumberComps; ++p)
            if (half.Comp[p].Bib == QString::number(b))
                return half.Comp[p];
        return half.Comp[1];
    }
    EETDataType &record() { return Race.Sex[1].NonComp.EETData[1]; }
    // Three EETs: bibs 21 and 22 missed too, timed by hand 71 s apart.
    void threeMissed()
    {
        // The stored count is one less than the rows in use: 0 uses the middle row, 1 adds the
        // first row and 2 adds the third.
        record().NumEETs = 2;
        record().EETComp[1] = QStringLiteral("21");
        record().EETComp[3] = QStringLiteral("22");
        for (int b : {21, 22}) {
            bib(b).Time[1].Alt1Start = Ten;
            bib(b).Time[1].Alt1Fini = Ten + 71 * Second;
        }
    }
    // Counts the filled audit lines, so a test can tell whether applying added one.
    int auditLines(const TimeType &run) const
    {
        int n = 0;
        for (int i = 1; i <= MaxAuditLines; ++i)
            n += run.Audit[i].isEmpty() ? 0 : 1;
        return n;
    }

    EETScreen screen;
};

// The numbers run through like this: the references average 65.43 - 65.41 = +0.02, and bib 20's
// hand time of 70.00 less 0.02 gives 69.98, shown as 1:09.98 and stored as 69980000 microseconds
// between start and finish.
TEST_F(EETScreenTest, TheWorkedExampleGivesTheMissedCompetitorHisEETOnce)
{
    EETView view = screen.ComputeAndShowEET();
    ASSERT_TRUE(view.ApplyEnabled);
    EXPECT_EQ(view.Rows[1].Difference, "+0.02");
    EXPECT_EQ(view.Rows[1].Elapsed, "1:05.43");
    EXPECT_EQ(view.Rows[1].Electronic, "1:05.41");
    EXPECT_EQ(view.AverageText, "+0.02");
    const EETRowView &missed = view.Rows[EETFirstMissedRow + 1];
    EXPECT_EQ(missed.EET, "1:09.98");
    EXPECT_EQ(missed.Arrow, EETArrowNotApplied);

    ASSERT_TRUE(screen.ApplyButtonClick());
    // A reference into the race data, so the checks after the second Apply see the current run and
    // not a copy.
    const TimeType &run = bib(20).Time[1];
    EXPECT_EQ(run.Finish - run.Start, 69980000);
    EXPECT_EQ(run.Status, StatusTime);
    EXPECT_TRUE(run.FromEET);
    EXPECT_TRUE(run.Audit[1].endsWith(QStringLiteral(", EET Time (EET 1)"))) << run.Audit[1].toStdString();
    EXPECT_EQ(screen.ComputeAndShowEET().Rows[EETFirstMissedRow + 1].Arrow, EETArrowApplied);

    // Applying the same values again leaves the audit trail as it was.
    const int lines = auditLines(run);
    screen.ApplyButtonClick();
    EXPECT_EQ(auditLines(run), lines);
}

// Guards against a reason that changes from row to row: one Apply serves three competitors, and
// each must get the full text as its first audit line.
TEST_F(EETScreenTest, EveryMissedCompetitorGetsTheSameReason)
{
    threeMissed();
    ASSERT_TRUE(screen.ApplyButtonClick());
    for (int b : {20, 21, 22}) {
        SCOPED_TRACE(b);
        EXPECT_TRUE(bib(b).Time[1].Audit[1].endsWith(QStringLiteral(", EET Time (EET 1)")));
    }
}

TEST_F(EETScreenTest, RowsHiddenByASmallerCountKeepTheirBibsButGetNoTime)
{
    threeMissed();
    // Hides the first and third rows after their bibs were entered. Apply has to go by the count
    // and not by which bibs are filled in, and raising the count again finds 21 and 22 still
    // there.
    screen.SetNumEETs(0);
    const EETView view = screen.ComputeAndShowEET();
    EXPECT_FALSE(view.Rows[EETFirstMissedRow].BibShown);
    EXPECT_FALSE(view.Rows[EETFirstMissedRow + 2].BibShown);
    ASSERT_TRUE(screen.ApplyButtonClick());
    EXPECT_EQ(bib(20).Time[1].Status, StatusTime);
    EXPECT_EQ(bib(21).Time[1].Status, 0);
    EXPECT_EQ(bib(22).Time[1].Finish, 0);
    EXPECT_EQ(record().EETComp[1], "21");
    EXPECT_EQ(record().EETComp[3], "22");
}

// Apply reports success even when the answer is No; the answer only decides whether that one run
// is touched.
TEST_F(EETScreenTest, ApplyOverADisqualificationAsksFirst)
{
    TimeType &run = bib(20).Time[1];
    run.Status = StatusDSQ;
    prompts.answer(PromptButton::No);
    ASSERT_TRUE(screen.ApplyButtonClick());
    ASSERT_EQ(prompts.texts.size(), 1);
    EXPECT_TRUE(prompts.texts[0].startsWith(QStringLiteral("Bib 20 is DSQ in run 1."))) << prompts.texts[0].toStdString();
    EXPECT_EQ(run.Status, StatusDSQ);
    EXPECT_EQ(run.Finish, 0);
    EXPECT_FALSE(run.FromEET);

    // The run is still disqualified after the first answer, so the second Apply asks again and
    // needs an answer of its own.
    prompts.answer(PromptButton::Yes);
    screen.ApplyButtonClick();
    EXPECT_EQ(run.Status, StatusTime);
    EXPECT_EQ(run.Finish - run.Start, 69980000);
}

TEST_F(EETScreenTest, AStartTimeOfDayEETMakesARunWithoutFinishDNF)
{
    // Type 1 replaces only the start time of day, so a run that has no finish cannot become a time
    // and is stored as DNF.
    record().EETType = 1;
    // Overrides the 0.1 s from SetUp. The average start difference is now +2000 microseconds,
    // which is what gets taken off bib 20's hand start.
    for (int j = 1; j <= 10; ++j)
        bib(j).Time[1].Alt1Start = bib(j).Time[1].Start + 2000; // hand starts 2 ms late
    ASSERT_TRUE(screen.ApplyButtonClick());
    const TimeType &run = bib(20).Time[1];
    EXPECT_EQ(run.Start, run.Alt1Start - 2000);
    EXPECT_EQ(run.Status, StatusDNF);
    EXPECT_TRUE(run.Audit[1].endsWith(QStringLiteral(", EET Start TOD (EET 1)")));

    // The finish is derived from the start, so it has to be set before the start is cleared on the
    // next line; the other way round it would lie 80 s after midnight.
    bib(20).Time[1].Finish = run.Start + 80 * Second;
    bib(20).Time[1].Start = 0;
    screen.ApplyButtonClick();
    EXPECT_EQ(run.Status, StatusTime);
}

// Three outcomes of an entry: unreadable text is refused and changes nothing, a readable time is
// stored, and blanks count as a deliberate clearing to 0. The last argument is the row; row 2
// holds bib 20 and row 1 has no bib.
TEST_F(EETScreenTest, AnUnreadableBackupTimeKeepsTheStoredOneAnEmptiedFieldClearsIt)
{
    const qint64 stored = bib(20).Time[1].Alt1Fini;
    EXPECT_FALSE(screen.StoreEETTime(EETRowKind::Missed, EETTimeField::Finish, QStringLiteral("10:2x:00"), 2));
    EXPECT_EQ(bib(20).Time[1].Alt1Fini, stored);
    EXPECT_FALSE(prompts.texts.isEmpty()) << "the entry's own warning";
    EXPECT_TRUE(screen.StoreEETTime(EETRowKind::Missed, EETTimeField::Finish, QStringLiteral("10:21:10.5"), 2));
    EXPECT_EQ(bib(20).Time[1].Alt1Fini, Ten + 21 * 60 * Second + 10 * Second + 500000);
    EXPECT_TRUE(screen.StoreEETTime(EETRowKind::Missed, EETTimeField::Finish, QStringLiteral("  "), 2));
    EXPECT_EQ(bib(20).Time[1].Alt1Fini, 0);
    // A row without a competitor stores nothing.
    EXPECT_FALSE(screen.StoreEETTime(EETRowKind::Missed, EETTimeField::Finish, QStringLiteral("10:00:00"), 1));
}

// The entry is trimmed before the lookup, as the message shows 99 without its blanks. A refused
// bib leaves the old one in place, whereas an empty entry is accepted and clears the row. That
// leaves nine references, one short of the ten Apply needs.
TEST_F(EETScreenTest, AnUnknownBibIsRefused)
{
    EXPECT_FALSE(screen.StoreEETBib(EETRowKind::Good, 3, QStringLiteral(" 99 ")));
    EXPECT_EQ(prompts.texts, (QStringList{QStringLiteral("99\r\rBib Not Found")}));
    EXPECT_EQ(record().GoodComp[3], "3");
    EXPECT_TRUE(screen.StoreEETBib(EETRowKind::Good, 3, QString()));
    EXPECT_EQ(record().GoodComp[3], "");
    EXPECT_FALSE(screen.ComputeAndShowEET().ApplyEnabled) << "nine references";
}

// Type 0 works on elapsed times, 1 on the start and 2 on the finish time of day. The input choice
// hides the start and finish columns for type 0 only: in the last row, type 2 keeps its finish
// column although input is 1.
TEST_F(EETScreenTest, WhatShowsFollowsTheChoices)
{
    const struct {
        int type, input, count;
        bool missed1, missed3, startHead, finishHead, elapsedHead, basedOn, precision, elapsedEditable;
        const char *electronicHead;
    } cases[] = {
        {0, 0, 0, false, false, true, true, true, true, false, false, "Electronic Time"},
        {0, 1, 1, true, false, false, false, true, true, false, true, "Electronic Time"},
        {1, 0, 2, true, true, true, false, false, false, true, false, "Electronic TOD"},
        {2, 1, 0, false, false, false, true, false, false, true, true, "Electronic TOD"},
    };
    for (const auto &c : cases) {
        // Packs the case into one number for the failure message; the last row reads 210.
        SCOPED_TRACE(c.type * 100 + c.input * 10 + c.count);
        screen.SetEETType(c.type);
        screen.SetInputData(c.input);
        screen.SetNumEETs(c.count);
        const EETView v = screen.ComputeAndShowEET();
        EXPECT_EQ(v.Rows[EETFirstMissedRow].BibShown, c.missed1);
        EXPECT_EQ(v.Rows[EETFirstMissedRow + 2].BibShown, c.missed3);
        EXPECT_TRUE(v.Rows[EETFirstMissedRow + 1].BibShown);
        EXPECT_EQ(v.StartHeadShown, c.startHead);
        EXPECT_EQ(v.FinishHeadShown, c.finishHead);
        EXPECT_EQ(v.ElapsedHeadShown, c.elapsedHead);
        EXPECT_EQ(v.BasedOnShown, c.basedOn);
        EXPECT_EQ(v.PrecisionShown, c.precision);
        EXPECT_EQ(v.ElapsedEditable, c.elapsedEditable);
        EXPECT_EQ(v.ElectronicHead, c.electronicHead);
        EXPECT_EQ(v.ApplyCaption, c.count > 0 ? "&Apply EETs to Competitors" : "&Apply EET to Competitor(s)");
        // The references open once the missed bibs the count needs are in.
        EXPECT_EQ(v.Rows[1].BibShown, c.count == 0);
        EXPECT_EQ(v.Rows[1].StartTODShown, c.count == 0 && c.startHead);
    }
    // The last case left the count at 0, where the middle row is the one bib required; without it
    // the screen shows its messages.
    record().EETComp[2].clear();
    EXPECT_TRUE(screen.ComputeAndShowEET().MessagesShown);
}

TEST_F(EETScreenTest, TheRecordIsSavedWithTheRaceAndReopened)
{
    record().NumEETs = 1;
    record().EETType = 2;
    record().EETComp[1] = QStringLiteral("21");
    // A copy, not a reference: the record itself is reset before reopening, so equality afterwards
    // can only come from the file.
    const EETDataType before = record();
    QString file = dir.filePath(QStringLiteral("eet.Pistora"));
    ASSERT_TRUE(SaveRaceFile(file).Saved);
    record() = EETDataType();
    ASSERT_TRUE(OpenRaceFile(file).Complete);
    EXPECT_EQ(record(), before);
    EXPECT_EQ(bib(20).Time[1].Alt1Fini, Ten + 20 * 60 * Second + 70 * Second);
}

} // namespace
