/*
 * Exercises the editing of a whole block of racers at once: which rows a race shows, how typed
 * text is tidied, and what each box does to the records. The fixture fills six racers and keeps a
 * copy in before, so a test can prove that a value was left alone as well as that it changed. A
 * test takes a layout, from AllRows or from the race header, fills some boxes, and passes both to
 * ApplyBlockEdit with the first and last place. That call also writes tidied text back into the
 * boxes, and its outcome tells whether the edit was stored, for how many racers, or which box was
 * refused.
 */
#include "entries/rules/BlockEditRules.h"

#include "core/base/ErrorTrace.h"
#include "core/model/RaceData.h"
#include "entries/QStringPrinter.h"
#include "support/CleanProgram.h"

#include <gtest/gtest.h>

using namespace pistora;

namespace {

class BlockEditRulesTest : public test::CleanProgramTest {
protected:
    void SetUp() override
    {
        CleanProgramTest::SetUp();
        Race.CurrentSex = 1;
        SexType &half = CurrentHalf();
        for (int i = 1; i <= 6; ++i) {
            CompetitorType &c = half.Comp[i];
            c.Bib = QString::number(i);
            c.Name = QStringLiteral("Racer, No%1").arg(i);
            // Teams alternate and only the first three racers have a club, which gives the choice
            // lists both repeats and blanks to deal with.
            c.Team = i % 2 ? QStringLiteral("USA") : QStringLiteral("CAN");
            c.ClubQuota = i <= 3 ? QStringLiteral("Club A") : QString();
            c.CompClass = QStringLiteral("U16");
            c.AmountPaid = 5000;
            c.Notes = QStringLiteral("note");
            // Start counts microseconds and AssStart milliseconds, so both stand for 10:00:00
            // here. Adding i gives each racer a different start, and a value copied from another
            // racer would show up in a comparison.
            c.Time[1].Start = 36000000000LL + i;
            c.Time[1].AssStart = 36000000;
            c.Time[2].Start = 40000000000LL;
            c.Time[1].Status = StatusTime;
            c.Distance = 10;
            c.XCSeed = QStringLiteral("S");
            c.MastersSex = u'M';
            c.Custom[1] = QStringLiteral("c1");
            c.Custom[2] = QStringLiteral("c2");
        }
        half.NumberComps = 6;
        // The copy is made last so that it holds the values above, with CompID and ChangeStamp as
        // they are before any edit.
        before = half;
    }

    // Shows the optional rows but leaves FirstRunResult off, so the ActualStart box is read as a
    // time and not as a status word.
    static BlockEditLayout AllRows()
    {
        BlockEditLayout layout;
        layout.PublishedStart = layout.ActualStart = layout.Run2Start = layout.XCFields = layout.Heat = true;
        layout.USCSAClass = true;
        return layout;
    }

    SexType before;
};

TEST_F(BlockEditRulesTest, LayoutFollowsTheRace)
{
    // Pairs one change to a default header with the rows it should show. The lambdas capture
    // nothing, which is what lets them convert to a plain function pointer.
    struct Row {
        const char *name;
        void (*set)(HeaderDataType &);
        bool published, actual, result, run2, xc, heat, uscsa;
    };
    // Levels A and M turn the actual start row into a first run result. The pursuit row also has
    // level A yet expects no result, so cross-country takes precedence over the level. Race type 3
    // adds the second run start, and for snowboard type 4 shows the heat while type 5 does not.
    const Row rows[] = {
        {"national alpine", [](HeaderDataType &h) { h.RaceLevel = u'U'; }, false, false, false, false, false, false, false},
        {"Nor Am alpine", [](HeaderDataType &h) { h.RaceLevel = u'A'; }, false, true, true, false, false, false, false},
        {"ECOM alpine", [](HeaderDataType &h) { h.RaceLevel = u'M'; }, false, true, true, false, false, false, false},
        {"cross-country", [](HeaderDataType &h) { h.XC = true; h.XCRaceType = 1; }, true, true, false, false, true, false, false},
        {"pursuit", [](HeaderDataType &h) { h.XC = true; h.XCRaceType = 3; h.RaceLevel = u'A'; }, true, true, false, true, true, false, false},
        {"snowboard halfpipe", [](HeaderDataType &h) { h.Snowboard = true; h.RaceType = 4; }, false, false, false, false, false, true, false},
        {"snowboard cross", [](HeaderDataType &h) { h.Snowboard = true; h.RaceType = 5; }, false, false, false, false, false, false, false},
        {"USCSA", [](HeaderDataType &h) { h.USCSAEvent = true; }, false, false, false, false, false, false, true},
    };
    for (const Row &row : rows) {
        // A new header for each row keeps the settings of one race from leaking into the next.
        HeaderDataType header;
        row.set(header);
        const BlockEditLayout layout = BlockEditLayoutFor(header);
        EXPECT_EQ(layout.PublishedStart, row.published) << row.name;
        EXPECT_EQ(layout.ActualStart, row.actual) << row.name;
        EXPECT_EQ(layout.FirstRunResult, row.result) << row.name;
        EXPECT_EQ(layout.Run2Start, row.run2) << row.name;
        EXPECT_EQ(layout.XCFields, row.xc) << row.name;
        EXPECT_EQ(layout.Heat, row.heat) << row.name;
        EXPECT_EQ(layout.USCSAClass, row.uscsa) << row.name;
        // One box serves two purposes, so its caption has to follow the same flag that decides how
        // its text is read.
        EXPECT_EQ(layout.ActualStartCaption(),
                  row.result ? QStringLiteral("1st Run Result") : QStringLiteral("Actual Start Time"))
            << row.name;
    }
}

TEST_F(BlockEditRulesTest, CaptionsAndChoices)
{
    EXPECT_EQ(BlockEditCaption(4), QStringLiteral("Block Edit - 4 competitors"));
    EXPECT_EQ(BlockEditBlockText(4), QStringLiteral("Changes apply to all 4 competitors in the block"));
    CurrentHalf().Comp[5].CompClass = QStringLiteral("U14");
    const BlockEditChoices choices = BlockEditChoicesOf(CurrentHalf());
    // Values come in the order they first appear, without repeats: racer 1 gives USA and racer 2
    // CAN, where sorting would put CAN first. The empty clubs of racers 4 to 6 add no entry.
    EXPECT_EQ(choices.Teams, (QStringList{QStringLiteral("USA"), QStringLiteral("CAN")}));
    EXPECT_EQ(choices.Clubs, QStringList{QStringLiteral("Club A")});
    EXPECT_EQ(choices.Classes, (QStringList{QStringLiteral("U16"), QStringLiteral("U14")}));
    // The blank first item lets the user leave the class alone, because a blank box changes
    // nothing when the edit is applied.
    EXPECT_EQ(BlockEditUSCSAItems().first(), QString());
    EXPECT_EQ(BlockEditUSCSAItems().size(), 5);
}

TEST_F(BlockEditRulesTest, LeavingTheAmountAndSexBoxes)
{
    const struct {
        // An empty box must stay empty, as it means no change, while a star becomes 0.00, a real
        // amount of zero. A plain number gains two decimals: 12.5 turns into 12.50.
        const char *typed, *shown;
    } amounts[] = {{"c", "Comp"}, {"Comp", "Comp"}, {"", ""}, {"12.5", "12.50"}, {"40", "40.00"}, {"*", "0.00"}};
    for (const auto &a : amounts)
        EXPECT_EQ(LeaveBlockAmount(QString::fromLatin1(a.typed)), QString::fromLatin1(a.shown)) << a.typed;
    EXPECT_EQ(LeaveBlockSex(QStringLiteral("m")), QStringLiteral("M"));
    EXPECT_EQ(LeaveBlockSex(QStringLiteral("x f")), QStringLiteral("F"));
    // The star has to survive the tidying, because ApplyBlockEdit still needs it as the mark to
    // clear the field.
    EXPECT_EQ(LeaveBlockSex(QStringLiteral("*")), QStringLiteral("*"));
}

TEST_F(BlockEditRulesTest, BlankBoxesChangeNothingButMarkEveryCompetitor)
{
    BlockEditBoxes boxes;
    const BlockEditOutcome outcome = ApplyBlockEdit(CurrentHalf(), 2, 4, boxes, AllRows());
    EXPECT_TRUE(outcome.Stored);
    EXPECT_EQ(outcome.Count, 3);
    for (int i = 1; i <= 6; ++i) {
        // Taken by value, since the two stamp fields are set back on it below. The comparison then
        // covers the rest of the record without touching the half.
        CompetitorType c = CurrentHalf().Comp[i];
        const bool inBlock = i >= 2 && i <= 4;
        // Racers 2 to 4 get a CompID even though no box held text; those on either side keep
        // theirs at zero.
        EXPECT_EQ(c.CompID != 0, inBlock) << i;
        c.CompID = before.Comp[i].CompID;
        c.ChangeStamp = before.Comp[i].ChangeStamp;
        EXPECT_EQ(c, before.Comp[i]) << i;
    }
}

TEST_F(BlockEditRulesTest, TextSetsAndStarClearsForTheWholeBlock)
{
    // Mixes the meanings a box can have: text sets the field and a star clears it, while the boxes
    // left blank, such as Sex and Heat, leave theirs alone.
    BlockEditBoxes boxes;
    boxes.Team = QStringLiteral("  SUI ");
    boxes.Class = QStringLiteral("*");
    boxes.Club = QStringLiteral("*");
    boxes.Amount = QStringLiteral("c");
    boxes.Notes = QStringLiteral("*");
    boxes.Distance = QStringLiteral("15");
    boxes.XCSeed = QStringLiteral("*");
    boxes.Custom1 = QStringLiteral("x");
    boxes.Custom2 = QStringLiteral("*");
    boxes.PublishedStart = QStringLiteral("10:30");
    boxes.ActualStart = QStringLiteral("*");
    boxes.Run2Start = QStringLiteral("11:00:00.5");
    ASSERT_TRUE(ApplyBlockEdit(CurrentHalf(), 1, 3, boxes, AllRows()).Stored);
    EXPECT_EQ(boxes.Team, QStringLiteral("SUI")); // shown trimmed
    EXPECT_EQ(boxes.Amount, QStringLiteral("Comp"));
    for (int i = 1; i <= 3; ++i) {
        const CompetitorType &c = CurrentHalf().Comp[i];
        EXPECT_EQ(c.Team, QStringLiteral("SUI"));
        EXPECT_TRUE(c.CompClass.isEmpty());
        EXPECT_TRUE(c.ClubQuota.isEmpty());
        // A complimentary entry is stored as a special value in the amount field itself, not in a
        // flag beside it.
        EXPECT_EQ(c.AmountPaid, ComplimentaryEntry);
        EXPECT_TRUE(c.Notes.isEmpty());
        EXPECT_EQ(c.Distance, 15);
        EXPECT_TRUE(c.XCSeed.isEmpty());
        EXPECT_EQ(c.Custom[1], QStringLiteral("x"));
        EXPECT_TRUE(c.Custom[2].isEmpty());
        // The published start is kept in milliseconds, so 630 seconds become 630000. The second
        // run start below is in microseconds: 11:00:00.5 is 39600.5 seconds, or 39600500000.
        EXPECT_EQ(c.Time[1].AssStart, 630000); // 10:30 read as minutes and seconds
        EXPECT_EQ(c.Time[1].Start, 0);
        EXPECT_EQ(c.Time[2].Start, 39600500000LL);
    }
    // Racer 4 is the first one past the block, where an end taken one too far would show.
    EXPECT_EQ(CurrentHalf().Comp[4].Team, QStringLiteral("CAN"));
    EXPECT_EQ(CurrentHalf().Comp[4].CompClass, QStringLiteral("U16"));
}

TEST_F(BlockEditRulesTest, AStarAmountClearsIt)
{
    BlockEditBoxes boxes;
    boxes.Amount = QStringLiteral("*");
    ASSERT_TRUE(ApplyBlockEdit(CurrentHalf(), 1, 2, boxes, AllRows()).Stored);
    // The fixture had 5000 here, so zero proves that the star was applied and not skipped like a
    // blank box.
    EXPECT_EQ(CurrentHalf().Comp[1].AmountPaid, 0);
    EXPECT_EQ(boxes.Amount, QStringLiteral("0.00"));
}

TEST_F(BlockEditRulesTest, HeatWinsOverSexAndTheirClearMarks)
{
    BlockEditBoxes boxes;
    // Sex and heat share the MastersSex field, so only one of them can be kept when both boxes are
    // filled. The heat is the one stored, trimmed to B.
    boxes.Sex = QStringLiteral("f");
    boxes.Heat = QStringLiteral(" B ");
    ASSERT_TRUE(ApplyBlockEdit(CurrentHalf(), 1, 2, boxes, AllRows()).Stored);
    EXPECT_EQ(CurrentHalf().Comp[1].MastersSex, QChar(u'B'));

    // With the heat row hidden, the sex box reaches the shared field, in upper case.
    BlockEditLayout noHeat = AllRows();
    noHeat.Heat = false;
    boxes = BlockEditBoxes();
    boxes.Sex = QStringLiteral("f");
    ASSERT_TRUE(ApplyBlockEdit(CurrentHalf(), 1, 2, boxes, noHeat).Stored);
    EXPECT_EQ(CurrentHalf().Comp[1].MastersSex, QChar(u'F'));

    boxes = BlockEditBoxes();
    boxes.Sex = QStringLiteral("*");
    ASSERT_TRUE(ApplyBlockEdit(CurrentHalf(), 1, 1, boxes, noHeat).Stored);
    // The two clear marks leave different values: a star for sex stores a space, and a star for
    // heat stores a null character. Code that tests for an empty field has to allow for both.
    EXPECT_EQ(CurrentHalf().Comp[1].MastersSex, QChar(u' '));
    boxes = BlockEditBoxes();
    boxes.Heat = QStringLiteral("*");
    // Racer 2 still holds F from the earlier step, so the null found below can only come from this
    // call.
    ASSERT_TRUE(ApplyBlockEdit(CurrentHalf(), 2, 2, boxes, AllRows()).Stored);
    EXPECT_TRUE(CurrentHalf().Comp[2].MastersSex.isNull());
}

TEST_F(BlockEditRulesTest, FirstRunResultSetsTheStatusAndLeavesTheStart)
{
    // Level A is what makes the layout treat the actual start box as a first run result.
    CurrentHeader().RaceLevel = u'A';
    const BlockEditLayout layout = BlockEditLayoutFor(CurrentHeader());
    ASSERT_TRUE(layout.FirstRunResult);
    // The words are matched in either case and with blanks around them, so each row is typed
    // differently.
    const struct {
        const char *typed;
        qint32 status;
    } words[] = {{"dns2", StatusDNS2}, {"NPS2", StatusNPS2}, {"Dnf2", StatusDNF2}, {" dsq2 ", StatusDSQ2}};
    for (const auto &w : words) {
        BlockEditBoxes boxes;
        boxes.ActualStart = QString::fromLatin1(w.typed);
        ASSERT_TRUE(ApplyBlockEdit(CurrentHalf(), 1, 6, boxes, layout).Stored) << w.typed;
        for (int i = 1; i <= 6; ++i) {
            EXPECT_EQ(CurrentHalf().Comp[i].Time[1].Status, w.status) << w.typed << " " << i;
            // The start is compared racer by racer, as the fixture gave each a different one.
            EXPECT_EQ(CurrentHalf().Comp[i].Time[1].Start, before.Comp[i].Time[1].Start) << w.typed << " " << i;
        }
    }
    EXPECT_TRUE(prompts.texts.isEmpty()) << prompts.texts.join(u'|').toStdString();
    // Any other text, the clear mark and a time included, changes neither status nor start.
    for (const char *other : {"*", "DNS", "10:00:00"}) {
        BlockEditBoxes boxes;
        boxes.ActualStart = QString::fromLatin1(other);
        ASSERT_TRUE(ApplyBlockEdit(CurrentHalf(), 1, 6, boxes, layout).Stored) << other;
        // The expected status is the one left by the last row of the words table, so this loop
        // depends on the order of that table. Under AllRows a star in the same box sets the start
        // to 0; here it has no effect.
        EXPECT_EQ(CurrentHalf().Comp[3].Time[1].Status, StatusDSQ2) << other;
        EXPECT_EQ(CurrentHalf().Comp[3].Time[1].Start, before.Comp[3].Time[1].Start) << other;
    }
    EXPECT_TRUE(prompts.texts.isEmpty());
}

TEST_F(BlockEditRulesTest, ARefusedTimeWarnsOnceAndChangesNothing)
{
    // Cross-country with race type 3 shows all three time boxes, and a box has to be shown before
    // its text can be refused.
    CurrentHeader().XC = true;
    CurrentHeader().XCRaceType = 3;
    const BlockEditLayout layout = BlockEditLayoutFor(CurrentHeader());
    // A pointer to member lets one loop body fill each time box and read it back, next to the
    // control name expected in RefusedBox.
    const struct {
        QString BlockEditBoxes::*box;
        const char *control;
    } rows[] = {{&BlockEditBoxes::PublishedStart, "PublishedStartEdit"},
                {&BlockEditBoxes::ActualStart, "ActualStartEdit"},
                {&BlockEditBoxes::Run2Start, "Run2Edit"}};
    for (const auto &row : rows) {
        prompts.texts.clear();
        BlockEditBoxes boxes;
        // A valid team goes in beside the bad time. If fields were stored as they were read, NOR
        // could reach some racers before the refusal; the comparison below shows that the times
        // are settled before anything is written.
        boxes.Team = QStringLiteral("NOR");
        // The middle part holds the letter o in place of a zero.
        boxes.*row.box = QStringLiteral("10:0o:00");
        const BlockEditOutcome outcome = ApplyBlockEdit(CurrentHalf(), 1, 6, boxes, layout);
        EXPECT_FALSE(outcome.Stored) << row.control;
        EXPECT_EQ(outcome.RefusedBox, QString::fromLatin1(row.control));
        // Six racers are in the block but one prompt is expected, so the text is judged once and
        // not again for each racer.
        ASSERT_EQ(prompts.texts.size(), 1) << row.control;
        EXPECT_TRUE(prompts.texts.first().startsWith(QStringLiteral("Invalid characters in Time")));
        EXPECT_EQ(boxes.*row.box, QStringLiteral("10:0o:00")); // left for the user to put right
        for (int i = 1; i <= 6; ++i) {
            // The whole record is compared, CompID and ChangeStamp included, so a refused edit
            // must not mark anyone as changed.
            EXPECT_EQ(CurrentHalf().Comp[i], before.Comp[i]) << row.control << " " << i;
        }
    }
}

TEST_F(BlockEditRulesTest, USCSAMemberClassesOnlyForMembers)
{
    SexType &half = CurrentHalf();
    // A filled USCSANumber is what counts as membership. Racers 1 and 3 can take class A, and 2
    // and 4 are passed over without a refusal.
    half.Comp[1].USCSANumber = QStringLiteral("U100");
    half.Comp[3].USCSANumber = QStringLiteral("U300");
    BlockEditBoxes boxes;
    boxes.USCSAClass = QStringLiteral("A");
    ASSERT_TRUE(ApplyBlockEdit(half, 1, 4, boxes, AllRows()).Stored);
    EXPECT_EQ(half.Comp[1].USCSAClass, QStringLiteral("A"));
    EXPECT_TRUE(half.Comp[2].USCSAClass.isEmpty());
    EXPECT_EQ(half.Comp[3].USCSAClass, QStringLiteral("A"));
    EXPECT_TRUE(half.Comp[4].USCSAClass.isEmpty());
    // This class is open to racers without a number too, and it replaces the A that racers 1 and 3
    // got above.
    boxes.USCSAClass = QStringLiteral("Individual");
    ASSERT_TRUE(ApplyBlockEdit(half, 1, 4, boxes, AllRows()).Stored);
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(half.Comp[i].USCSAClass, QStringLiteral("Individual")) << i;
}

TEST_F(BlockEditRulesTest, BoxesOfHiddenRowsAreNotApplied)
{
    BlockEditBoxes boxes;
    boxes.Distance = QStringLiteral("99");
    boxes.PublishedStart = QStringLiteral("9:00:00");
    boxes.Heat = QStringLiteral("Z");
    boxes.USCSAClass = QStringLiteral("Individual");
    // A default layout has these rows off. Their texts are ignored rather than refused, which is
    // why the edit still counts as stored.
    ASSERT_TRUE(ApplyBlockEdit(CurrentHalf(), 1, 2, boxes, BlockEditLayout()).Stored);
    EXPECT_EQ(CurrentHalf().Comp[1].Distance, 10);
    EXPECT_EQ(CurrentHalf().Comp[1].Time[1].AssStart, 36000000);
    EXPECT_EQ(CurrentHalf().Comp[1].MastersSex, QChar(u'M'));
    EXPECT_TRUE(CurrentHalf().Comp[1].USCSAClass.isEmpty());
}

TEST_F(BlockEditRulesTest, ABlockBeyondTheListIsCut)
{
    BlockEditBoxes boxes;
    boxes.Team = QStringLiteral("ITA");
    // Only places 5 and 6 are filled, so the count is 2 and not the 36 places asked for. Place 7
    // must stay blank and without a CompID, or it would look like a racer beyond NumberComps.
    const BlockEditOutcome outcome = ApplyBlockEdit(CurrentHalf(), 5, 40, boxes, AllRows());
    EXPECT_EQ(outcome.Count, 2);
    EXPECT_EQ(CurrentHalf().Comp[6].Team, QStringLiteral("ITA"));
    EXPECT_TRUE(CurrentHalf().Comp[7].Team.isEmpty());
    EXPECT_EQ(CurrentHalf().Comp[7].CompID, 0);
}

} // namespace
