/*
 * Checks how an edited or new competitor is written back to the list while timing may have changed
 * the same entry. Most tests take two copies, the entry as the editor opened it and the entry as
 * edited, then change the live one and call StoreEditedCompetitor. That three-way comparison
 * decides field by field which side wins, and MergeMessage turns the result into the text for the
 * user. Two tests call MergeCompetitorEdit directly on loose competitors, and the last one covers
 * inserting through StoreNewCompetitor.
 */
#include "core/model/EditCompStore.h"

#include "core/model/ChangeStamps.h"
#include "core/model/RaceData.h"
#include "core/results/RunStatus.h"
#include "support/CleanProgram.h"
#include "support/RaceSamples.h"

#include "entries/QStringPrinter.h"

#include <gtest/gtest.h>

using namespace pistora;

namespace {

class EditCompStoreTest : public test::CleanProgramTest {
protected:
    void SetUp() override
    {
        CleanProgramTest::SetUp();
        // Has to be set before CurrentHalf is called, since that picks the half from it.
        Race.CurrentSex = 1;
        SexType &half = CurrentHalf();
        for (int i = 1; i <= 3; ++i) {
            CompetitorType &c = half.Comp[i];
            c.Bib = QString::number(i);
            c.Name = QStringLiteral("Racer %1").arg(i);
            // The loop sets no CompID itself, so the identity by which a moved racer is found
            // later has to come from this call.
            MarkCompetitorChanged(c);
        }
        half.NumberComps = 3;
    }

    // A timing screen stores a finish (and its audit line) while the editor holds a copy.
    void TimingStoresAFinish(CompetitorType &c)
    {
        c.Time[1].Status = StatusTime;
        // Times are microseconds of the day: 36000000000 is 10:00:00, and the finish lies 61000000
        // later, which is the 1:01.00 of the audit line.
        c.Time[1].Start = 36000000000LL;
        c.Time[1].Finish = 36061000000LL;
        AddAuditLine(c.Time[1], QStringLiteral("1:01.00"), QStringLiteral("Electronic Time"));
        // Moves the counter on before marking, so that the entry gets a later stamp than the one
        // in the editor's copy.
        clock.advanceCounter(5);
        MarkCompetitorChanged(c);
    }
};

TEST_F(EditCompStoreTest, AnUnchangedCompetitorTakesTheCopyWholeAndIsMarkedChanged)
{
    SexType &half = CurrentHalf();
    // The untouched copy is the base of the comparison: a field counts as edited where the edited
    // copy differs from it.
    const CompetitorType original = half.Comp[2];
    CompetitorType edited = original;
    edited.Name = QStringLiteral("Renamed");
    edited.Time[2].Status = StatusDSQ;
    edited.Time[2].GateNumber = 7;
    const qint64 stampBefore = LastChangeStamp.load();
    clock.advanceCounter(10);
    const EditStoreResult result = StoreEditedCompetitor(half, 2, original, edited);
    EXPECT_TRUE(result.Stored);
    EXPECT_FALSE(result.Merged);
    EXPECT_EQ(result.Position, 2);
    EXPECT_TRUE(MergeMessage(result).isEmpty());
    EXPECT_EQ(half.Comp[2].Name, QStringLiteral("Renamed"));
    EXPECT_EQ(half.Comp[2].Time[2].GateNumber, 7);
    EXPECT_EQ(half.Comp[2].CompID, original.CompID);
    EXPECT_GT(LastChangeStamp.load(), stampBefore);
}

TEST_F(EditCompStoreTest, ATimeStoredMeanwhileIsNeverUndone)
{
    SexType &half = CurrentHalf();
    const CompetitorType original = half.Comp[1];
    CompetitorType edited = original;
    edited.Name = QStringLiteral("Smith, Anna");
    edited.Team = QStringLiteral("USA");
    // Comes after both copies are taken, so neither of them knows the finish. Storing the edited
    // copy whole would wipe it out.
    TimingStoresAFinish(half.Comp[1]);
    const TimeType timed = half.Comp[1].Time[1];

    const EditStoreResult result = StoreEditedCompetitor(half, 1, original, edited);
    EXPECT_TRUE(result.Merged);
    // Timing touched run 1 while the editor touched name and team, so both sides survive and there
    // is no conflict to list. The message then reports the merge without its part about fields
    // changed in both places.
    EXPECT_TRUE(result.KeptNewer.isEmpty());
    EXPECT_EQ(half.Comp[1].Time[1], timed);
    EXPECT_EQ(half.Comp[1].Name, QStringLiteral("Smith, Anna"));
    EXPECT_EQ(half.Comp[1].Team, QStringLiteral("USA"));
    const QString message = MergeMessage(result);
    EXPECT_TRUE(message.contains(QStringLiteral("changed while the editor was open")));
    EXPECT_FALSE(message.contains(QStringLiteral("changed in both places")));
}

TEST_F(EditCompStoreTest, AResultTypedWhileATimeArrivedKeepsTheTimeAndSaysSo)
{
    SexType &half = CurrentHalf();
    const CompetitorType original = half.Comp[1];
    CompetitorType edited = original;
    // Run 1 is about to change on both sides, run 2 in the editor only, so one store shows a
    // conflict and a plain takeover side by side.
    StatusFromText(edited.Time[1], QStringLiteral("DNF"));
    AddAuditLine(edited.Time[1], QStringLiteral("DNF"), QStringLiteral("Edit Competitor"));
    StatusFromText(edited.Time[2], QStringLiteral("45.10"));
    AddAuditLine(edited.Time[2], QStringLiteral("45.10"), QStringLiteral("Edit Competitor"));
    TimingStoresAFinish(half.Comp[1]);
    const TimeType timed = half.Comp[1].Time[1];

    const EditStoreResult result = StoreEditedCompetitor(half, 1, original, edited);
    EXPECT_EQ(result.KeptNewer, QStringList{QStringLiteral("1st Run Result")});
    // Run 1 keeps the timing screen's time and audit only; run 2 takes the typed time with its line.
    EXPECT_EQ(half.Comp[1].Time[1], timed);
    // The editor's DNF line is dropped together with the DNF it describes. Keeping it would leave
    // an audit line for a result that was not stored.
    EXPECT_EQ(AuditLineCount(half.Comp[1].Time[1]), 1);
    EXPECT_EQ(half.Comp[1].Time[2].Status, StatusTime);
    EXPECT_EQ(AuditLineCount(half.Comp[1].Time[2]), 1);
    EXPECT_TRUE(MergeMessage(result).contains(QStringLiteral("\r1st Run Result")));
}

TEST_F(EditCompStoreTest, TheEditorsAuditLineGoesOnTopOfTheNewerLines)
{
    SexType &half = CurrentHalf();
    const CompetitorType original = half.Comp[1];
    CompetitorType edited = original;
    StatusFromText(edited.Time[2], QStringLiteral("DSQ"));
    AddAuditLine(edited.Time[2], QStringLiteral("DSQ"), QStringLiteral("Edit Competitor"));
    // This also marks the competitor changed, whereas the Import line added next does not do so
    // itself.
    TimingStoresAFinish(half.Comp[1]); // run 1 only
    AddAuditLine(half.Comp[1].Time[2], QStringLiteral("x"), QStringLiteral("Import"));
    StoreEditedCompetitor(half, 1, original, edited);
    const TimeType &run2 = half.Comp[1].Time[2];
    ASSERT_EQ(AuditLineCount(run2), 2);
    EXPECT_EQ(AuditLineReason(run2, 1).trimmed(), QStringLiteral("Edit Competitor"));
    EXPECT_EQ(AuditLineReason(run2, 2).trimmed(), QStringLiteral("Import"));
    EXPECT_EQ(run2.Status, StatusDSQ);
}

TEST_F(EditCompStoreTest, ASplitTypedWhileAFinishArrivedIsKeptWithTheFinish)
{
    CompetitorType original;
    original.Time[1].Status = StatusDNF;
    original.Time[1].Start = 36000000000;
    CompetitorType edited = original;
    // Within one run the merge works by single field: the editor adds a split and an alternate
    // start, the race a finish, its sequence, a status and another split. No field is changed by
    // both, so the returned list of conflicts is empty.
    edited.Time[1].Interval[1] = 36030000000;
    edited.Time[1].Alt1Start = 36000100000;
    CompetitorType current = original;
    current.Time[1].Finish = 36060000000;
    current.Time[1].FinishSequence = 7;
    current.Time[1].Status = StatusTime;
    current.Time[1].Interval[2] = 36040000000;
    EXPECT_TRUE(MergeCompetitorEdit(current, original, edited).isEmpty());
    EXPECT_EQ(current.Time[1].Finish, 36060000000);
    EXPECT_EQ(current.Time[1].FinishSequence, 7);
    EXPECT_EQ(current.Time[1].Status, StatusTime);
    EXPECT_EQ(current.Time[1].Interval[1], 36030000000);
    EXPECT_EQ(current.Time[1].Interval[2], 36040000000);
    EXPECT_EQ(current.Time[1].Alt1Start, 36000100000);
    // The same split changed in both: the race's stays, and the user hears which.
    CompetitorType both = original;
    // Split 1 now holds 36031000000 against the editor's 36030000000, and both differ from the
    // empty original. Alt1Start is changed by the editor alone and is therefore not reported.
    both.Time[1].Interval[1] = 36031000000;
    EXPECT_EQ(MergeCompetitorEdit(both, original, edited), QStringList{QStringLiteral("1st Run Intermediate 1")});
    EXPECT_EQ(both.Time[1].Interval[1], 36031000000);
}

TEST_F(EditCompStoreTest, TheMergeCoversEveryEditedField)
{
    // With nothing changed meanwhile, the merge must give exactly the edited copy: a field the
    // merge forgot would come out as the original.
    CompetitorType original;
    test::FillSampleCompetitor(original, 1, 4);
    CompetitorType edited;
    // Other arguments than for the original make the two samples differ. A field filled alike in
    // both would pass even if the merge skipped it.
    test::FillSampleCompetitor(edited, 2, 9);
    // Identity and stamp are not edits, so they are made equal before the merge.
    edited.CompID = original.CompID;
    edited.ChangeStamp = original.ChangeStamp;
    CompetitorType current = original;
    EXPECT_TRUE(MergeCompetitorEdit(current, original, edited).isEmpty());
    // These fields are taken from the merged entry and so are exempt from the comparison. A new
    // competitor field that the samples fill and the comparison covers must either be merged or be
    // added here.
    edited.ClassOrder = current.ClassOrder;
    edited.LadderPosition = current.LadderPosition;
    edited.SullivanTotal = current.SullivanTotal;
    edited.SullivanMark = current.SullivanMark;
    edited.TeamScoringPoints = current.TeamScoringPoints;
    edited.TeamScoringKey = current.TeamScoringKey;
    edited.TeamScoreUsed = current.TeamScoreUsed;
    EXPECT_TRUE(current == edited);
}

TEST_F(EditCompStoreTest, ACompetitorMovedMeanwhileIsFoundByItsChangeNumber)
{
    SexType &half = CurrentHalf();
    const CompetitorType original = half.Comp[3];
    CompetitorType edited = original;
    edited.Name = QStringLiteral("Moved");
    // The edited racer is now in row 1 while the call still passes row 3. The row is only a hint:
    // its CompID no longer matches, so the edit must go to row 1 and leave Racer 1 alone.
    std::swap(half.Comp[1], half.Comp[3]);
    const EditStoreResult result = StoreEditedCompetitor(half, 3, original, edited);
    EXPECT_EQ(result.Position, 1);
    EXPECT_EQ(half.Comp[1].Name, QStringLiteral("Moved"));
    EXPECT_EQ(half.Comp[3].Name, QStringLiteral("Racer 1"));

    // Gone altogether: nothing is stored, and the user is told.
    half.NumberComps = 2;
    // With the list cut to two rows and this number replaced, the edited racer's CompID is in no
    // listed row.
    half.Comp[1].CompID = 999;
    const EditStoreResult gone = StoreEditedCompetitor(half, 3, original, edited);
    EXPECT_FALSE(gone.Stored);
    EXPECT_FALSE(MergeMessage(gone).isEmpty());
}

TEST_F(EditCompStoreTest, ANewCompetitorGoesBelowTheSelectedRow)
{
    SexType &half = CurrentHalf();
    CompetitorType fresh;
    fresh.Name = QStringLiteral("New");
    int position = 0;
    // Selected row 1 puts the new entry in row 2, and the old rows 2 and 3 move down to 3 and 4.
    ASSERT_TRUE(StoreNewCompetitor(half, 1, fresh, position));
    EXPECT_EQ(position, 2);
    EXPECT_EQ(half.NumberComps, 4);
    EXPECT_EQ(half.Comp[2].Name, QStringLiteral("New"));
    EXPECT_EQ(half.Comp[3].Name, QStringLiteral("Racer 2"));
    EXPECT_EQ(half.Comp[4].Name, QStringLiteral("Racer 3"));
    EXPECT_NE(half.Comp[2].CompID, 0);
    // With no row selected, passed as 0, the entry goes to the top.
    ASSERT_TRUE(StoreNewCompetitor(half, 0, fresh, position));
    EXPECT_EQ(position, 1);

    // The forerunner slots above the list are never overwritten.
    half.NumberComps = 499;
    // Inserting into 499 rows would push the last one into slot 500. That slot is in use, so the
    // insert is refused although the count is below 500.
    half.Comp[500].Bib = QStringLiteral("FA");
    EXPECT_FALSE(StoreNewCompetitor(half, 3, fresh, position));
    EXPECT_EQ(half.Comp[500].Bib, QStringLiteral("FA"));
    half.NumberComps = 500;
    // Drops earlier prompts, because the comparison below expects exactly one text.
    prompts.texts.clear();
    EXPECT_FALSE(StoreNewCompetitor(half, 3, fresh, position));
    EXPECT_EQ(prompts.texts, QStringList{QStringLiteral("Cannot have more than 500 competitors")});
}

} // namespace
