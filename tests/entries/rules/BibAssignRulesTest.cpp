/*
 * Exercises the list of bibs that is offered to a block of racers and then given out. The fixture
 * fills a half with twenty racers and sets the block to places 1 to 10. A test may change a bib,
 * then calls Build to make the lines, and either reads them through the helpers or goes on to
 * SetChecked and AssignBibs. Build comes before both, since AssignBibs gives out the lines that
 * are left checked. Warnings collect in prompts, so a test can count them and compare their text.
 */
#include "entries/rules/BibAssignRules.h"

#include "core/model/RaceData.h"
#include "entries/QStringPrinter.h"
#include "support/CleanProgram.h"

#include <gtest/gtest.h>

using namespace pistora;

namespace {

class BibAssignRulesTest : public test::CleanProgramTest {
protected:
    void SetUp() override
    {
        CleanProgramTest::SetUp();
        Race.CurrentSex = 1;
        SexType &half = CurrentHalf();
        for (int i = 1; i <= 20; ++i) {
            // Bibs 101 to 120 stay clear of the low numbers the tests list, so a clash comes only
            // from a bib set by hand.
            half.Comp[i].Bib = QString::number(100 + i);
            half.Comp[i].Name = QStringLiteral("Racer, No%1").arg(i);
        }
        half.NumberComps = 20;
        // Racer 15 stands outside the block of 1 to 10, which makes 4 the one number that cannot
        // be given.
        half.Comp[15].Bib = QStringLiteral("4");
        list.Start = 1;
        list.Fini = 10;
    }

    QStringList Texts() const
    {
        QStringList texts;
        for (const BibLine &line : list.Lines)
            texts << line.Text();
        return texts;
    }
    // Takes the bare Bib rather than Text(), in list order, which is also the order in which
    // AssignBibs gives them out.
    QStringList Checked() const
    {
        QStringList bibs;
        for (const BibLine &line : list.Lines)
            if (line.Checked)
                bibs << line.Bib;
        return bibs;
    }
    static QStringList Numbers(std::initializer_list<int> numbers)
    {
        QStringList texts;
        for (int n : numbers)
            texts << QString::number(n);
        return texts;
    }

    BibAssignList list;
};

TEST_F(BibAssignRulesTest, ABibWornOutsideTheBlockIsMarkedAndSkipped)
{
    list.Build(CurrentHalf());
    // Ten racers need ten free bibs. With 4 taken, the list runs on to 11: eleven lines, ten of
    // them checked.
    EXPECT_EQ(Texts(), (QStringList{"1", "2", "3", "4 *", "5", "6", "7", "8", "9", "10", "11"}));
    EXPECT_FALSE(list.Lines[3].Checked);
    EXPECT_EQ(Checked(), Numbers({1, 2, 3, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_TRUE(list.InUseFound);
    EXPECT_EQ(list.LastBibText(), QStringLiteral("Last Bib   11"));
    EXPECT_TRUE(prompts.texts.isEmpty());
}

TEST_F(BibAssignRulesTest, UncheckingAMissingBibAddsOneAndCheckingItBackDropsIt)
{
    list.Build(CurrentHalf());
    // The number of checked lines has to stay at ten, so losing 7 brings in 12, and checking 7
    // again drops 12.
    list.SetChecked(CurrentHalf(), 6, false); // bib 7
    EXPECT_EQ(Texts().last(), QStringLiteral("12"));
    EXPECT_EQ(Checked(), Numbers({1, 2, 3, 5, 6, 8, 9, 10, 11, 12}));
    EXPECT_EQ(list.LastBibText(), QStringLiteral("Last Bib   12"));
    list.SetChecked(CurrentHalf(), 6, true);
    EXPECT_EQ(Texts().last(), QStringLiteral("11"));
    EXPECT_EQ(Checked().size(), 10);
}

TEST_F(BibAssignRulesTest, CheckingABibInUseWarnsAndUnchecksIt)
{
    list.Build(CurrentHalf());
    list.SetChecked(CurrentHalf(), 3, true);
    ASSERT_EQ(prompts.texts.size(), 1);
    EXPECT_EQ(prompts.texts.first(),
              QStringLiteral("4\r\rThis bib is already assigned to a competitor outside the selection"));
    EXPECT_FALSE(list.Lines[3].Checked);
    EXPECT_EQ(Texts().size(), 11);
}

TEST_F(BibAssignRulesTest, BibsCompareAsExactText)
{
    // As a number this would equal 4, but as text it differs, so 4 stays free and the list ends at
    // 10 without a star.
    CurrentHalf().Comp[15].Bib = QStringLiteral("04");
    list.Build(CurrentHalf());
    EXPECT_EQ(Texts(), Numbers({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_FALSE(list.InUseFound);
    EXPECT_EQ(list.LastBibText(), QStringLiteral("Last Bib   10"));
}

TEST_F(BibAssignRulesTest, BibsInsideTheBlockAreFree)
{
    // Racer 3 is in the block and about to get a new bib, so the 2 he wears now does not count as
    // taken. Racer 15 moves to 150 to leave no clash from outside.
    CurrentHalf().Comp[3].Bib = QStringLiteral("2");
    CurrentHalf().Comp[15].Bib = QStringLiteral("150");
    list.FirstBib = QStringLiteral("1");
    list.Build(CurrentHalf());
    EXPECT_EQ(Texts(), Numbers({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST_F(BibAssignRulesTest, AFirstBibBelowOneIsRefused)
{
    for (const char *typed : {"0", "-3", "abc", ""}) {
        prompts.texts.clear();
        list.FirstBib = QString::fromLatin1(typed);
        EXPECT_FALSE(list.LeaveFirstBib()) << typed;
        EXPECT_EQ(list.FirstBib, QStringLiteral("1")) << typed;
        EXPECT_EQ(prompts.texts, QStringList{QStringLiteral("Invalid numeric value, must be 1 or higher")}) << typed;
    }
    list.FirstBib = QStringLiteral("21");
    EXPECT_TRUE(list.LeaveFirstBib());
    // This text goes straight to Build without LeaveFirstBib putting it back to 1, so no lines are
    // made.
    list.FirstBib = QStringLiteral("abc");
    list.Build(CurrentHalf());
    EXPECT_TRUE(list.Lines.isEmpty());
    EXPECT_EQ(list.LastBibText(), QStringLiteral("Last Bib needed"));
}

TEST_F(BibAssignRulesTest, AssignGivesTheCheckedBibsInOrderAndStopsAtTheList)
{
    list.Build(CurrentHalf());
    EXPECT_EQ(list.AssignBibs(CurrentHalf()), 10);
    const QStringList expected = Numbers({1, 2, 3, 5, 6, 7, 8, 9, 10, 11});
    for (int i = 1; i <= 10; ++i) {
        // Racers count from 1 and the expected list from 0: racer 4 gets expected[3], which is 5.
        EXPECT_EQ(CurrentHalf().Comp[i].Bib, expected[i - 1]) << i;
        EXPECT_NE(CurrentHalf().Comp[i].CompID, 0) << i;
    }
    EXPECT_EQ(CurrentHalf().Comp[11].Bib, QStringLiteral("111"));
    EXPECT_EQ(CurrentHalf().Comp[11].CompID, 0);

    // A block that says more than the half holds.
    BibAssignList longer;
    // Places 18 to 25 give eight lines, 200 to 207, but only racers 18, 19 and 20 exist. Three
    // bibs are given, and racer 20 gets 202.
    longer.Start = 18;
    longer.Fini = 25;
    longer.FirstBib = QStringLiteral("200");
    longer.Build(CurrentHalf());
    EXPECT_EQ(longer.Lines.size(), 8);
    EXPECT_EQ(longer.AssignBibs(CurrentHalf()), 3);
    EXPECT_EQ(CurrentHalf().Comp[20].Bib, QStringLiteral("202"));
    EXPECT_TRUE(CurrentHalf().Comp[21].Bib.isEmpty());
}

TEST_F(BibAssignRulesTest, AWholeHalfIsBuiltQuickly)
{
    SexType &half = CurrentHalf();
    // Racer 250 wears 500 and racer 251 wears 502, so the block's own bibs all lie above the
    // numbers needed. The 250th odd number is 2 * 250 - 1 = 499, where the list must end.
    for (int i = 1; i <= MaxCompetitors; ++i)
        half.Comp[i].Bib = QString::number(i * 2);
    half.NumberComps = MaxCompetitors;
    list.Start = 251;
    list.Fini = MaxCompetitors;
    list.Build(half);
    // Every even bib up to 500 is worn outside the block: the odd ones are given.
    EXPECT_EQ(Checked().size(), 250);
    EXPECT_EQ(Checked().first(), QStringLiteral("1"));
    EXPECT_EQ(list.Lines.last().Bib, QStringLiteral("499"));
}

} // namespace
