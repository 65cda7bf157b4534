/*
 * Checks the rules behind the report option windows: heights, captions, which choices are offered,
 * and which rounds print. Most cases pass plain values in and compare what comes back. The
 * condensed options are the exception, since they go through the global ReportSettings, which
 * keeps the values one test leaves for the next.
 */
#include "reports/rules/ReportOptions.h"

#include "core/records/ReportSettings.h"

#include <gtest/gtest.h>

using namespace pistora;

TEST(ReportOptionsHeight, FullHeightLessEveryHiddenGroup)
{
    // Fields left out of a designated initializer keep their defaults, so the cases below name
    // just the groups they show. With WantClub alone the height is 390 - 232 = 158.
    EXPECT_EQ(ReportOptionsHeight({true, true, true, true, true, true}), 390);
    // Only the nation/club choice: the five other groups hidden.
    EXPECT_EQ(ReportOptionsHeight({.WantClub = true}), 390 - 56 - 56 - 56 - 32 - 32);
    EXPECT_EQ(ReportOptionsHeight({.WantOfficials = true, .WantNumber = true, .WantClubFIS = true}), 390 - 56 - 32 - 56);
}

TEST(SeedCardOptions, PointsChoiceOnlyOnFISLevels)
{
    EXPECT_FALSE(SeedCardOffersIncludePoints(QLatin1Char('U')));
    EXPECT_TRUE(SeedCardOffersIncludePoints(QLatin1Char('F')));
    EXPECT_TRUE(SeedCardOffersIncludePoints(QLatin1Char('N')));
    EXPECT_EQ(SeedCardIncludePointsCaption(QStringLiteral("USSA")), QStringLiteral("Include USSA Points"));
    EXPECT_EQ(SeedCardStockCaption(SeedCardStock::Avery5163), QStringLiteral("Avery 5163 - 2\" x 4\" labels, 10 per page"));
    EXPECT_EQ(SeedCardOptionsType().Stock, SeedCardStock::Avery5163);
}

TEST(BXRounds, BoxesAndHeightByRoundsInPlay)
{
    // From two to five rounds each round adds 24 to the height: 181, 205, 229, 253. Zero rounds
    // gives the same result as two. Hidden boxes have their captions compared too, and box 3 reads
    // "Qualifier" at three rounds but "Quarter-F" otherwise.
    const struct {
        int rounds;
        QList<bool> visible;
        QStringList captions;
        int height;
    } cases[] = {
        {3, {true, true, true, false, false}, {"Finals", "Semi Finals", "Qualifier", "Qualifier", "Pre Qualifier"}, 205},
        {4, {true, true, true, true, false}, {"Finals", "Semi Finals", "Quarter-F", "Qualifier", "Pre Qualifier"}, 229},
        {5, {true, true, true, true, true}, {"Finals", "Semi Finals", "Quarter-F", "Qualifier", "Qualifier"}, 253},
        {2, {true, true, false, false, false}, {"Finals", "Semi Finals", "Quarter-F", "Qualifier", "Pre Qualifier"}, 181},
        {0, {true, true, false, false, false}, {"Finals", "Semi Finals", "Quarter-F", "Qualifier", "Pre Qualifier"}, 181},
    };
    for (const auto &c : cases) {
        // Boxes count from 1 and the expected lists from 0, hence box - 1.
        for (int box = 1; box <= BXRoundCount; ++box) {
            EXPECT_EQ(BXRoundBox(box, c.rounds).Visible, c.visible[box - 1]) << c.rounds << " rounds, box " << box;
            EXPECT_EQ(BXRoundBox(box, c.rounds).Caption, c.captions[box - 1]) << c.rounds << " rounds, box " << box;
        }
        EXPECT_EQ(BXWindowHeight(c.rounds), c.height) << c.rounds;
    }
}

TEST(BXRounds, AllRoundsPrintsEveryRoundWhateverIsTicked)
{
    BXRoundsChoiceType choice;
    // AllRounds is not set here, so the first check also pins its default to true: round 4 prints
    // though just round 2 is ticked.
    choice.Rounds[2] = true;
    EXPECT_TRUE(choice.Prints(4));
    choice.AllRounds = false;
    EXPECT_TRUE(choice.Prints(2));
    EXPECT_FALSE(choice.Prints(4));
    EXPECT_FALSE(choice.Prints(6));
}

TEST(CondensedOptions, FourChoicesLiveInTheDefaultsAndSeedPointsForTheRun)
{
    SetCondensedOptions({.Class = true, .YearOfBirth = false, .Team = true, .Club = false, .SeedPoints = true});
    EXPECT_TRUE(ReportSettings.CondensedClass);
    EXPECT_FALSE(ReportSettings.CondensedYOB);
    EXPECT_TRUE(ReportSettings.CondensedTeam);
    EXPECT_FALSE(ReportSettings.CondensedClub);
    ReportSettings.CondensedClub = true; // as read from the defaults file
    // Read after the direct change above, so Club must come from ReportSettings at the time of the
    // call and not from what SetCondensedOptions was given.
    const CondensedOptionsType now = CondensedOptions();
    EXPECT_TRUE(now.Club);
    EXPECT_TRUE(now.SeedPoints);
}

TEST(ReportOptionWindowsPort, CancelsUntilWindowsAreInstalled)
{
    EXPECT_FALSE(TheReportOptionWindows().ShowReportOptions({.WantClub = true}));
    EXPECT_FALSE(TheReportOptionWindows().ShowCondensedOptions(true));
}
