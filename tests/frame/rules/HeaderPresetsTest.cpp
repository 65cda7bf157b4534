/*
 * Checks the header rules for national presets and captions, the switches that depend on country
 * or character, the copy of one half's header into the other, and the comparison of two factor
 * tables. The tests build their own records and pass them in, so they share no global race state.
 * The copy tests fill a source, run the copy and then read the target twice over: for fields that
 * must arrive and for fields that must stay as they were.
 */
#include "frame/rules/HeaderPresets.h"
#include "core/model/RaceData.h"

#include <gtest/gtest.h>

#include <memory>

using namespace pistora;

TEST(HeaderPresets, PresetTextsAndListBodyCaptions)
{
    EXPECT_EQ(USHeaderPreset(), (HeaderPresetType{"USA", "U.S. SKI & SNOWBOARD", "NAT"}));
    EXPECT_EQ(CanadianHeaderPreset(), (HeaderPresetType{"CAN", "ALPINE CANADA ALPIN", "ACA"}));
    // The label passed in is the source of these captions: "ACA" gives "ACA Code", while the level
    // item, the list column and the seed column are the bare label.
    const ListBodyCaptionsType c = ListBodyCaptions(QStringLiteral("ACA"));
    EXPECT_EQ(c.RaceCode, QStringLiteral("ACA Code"));
    EXPECT_EQ(c.NumberColumn, QStringLiteral("ACA Number"));
    EXPECT_EQ(c.GridColumn, QStringLiteral("ACA/FIS#"));
    EXPECT_EQ(c.RaceLevelItem, QStringLiteral("ACA"));
    EXPECT_EQ(c.PenaltyCaption, QStringLiteral("ACA Penalty to Apply"));
    EXPECT_EQ(c.ListColumn, QStringLiteral("ACA"));
    EXPECT_EQ(c.MaxSeedColumn, QStringLiteral("ACA"));
}

TEST(HeaderPresets, SSAAdderOnlyForAustraliaAndAmpersandOnlyRefusedInCanada)
{
    // The match ignores case but needs the whole code, so "aus" passes while "AUSS", which merely
    // begins with it, does not.
    struct Row {
        const char *country;
        bool shown;
    } rows[] = {{"AUS", true}, {"aus", true}, {"AuS", true}, {"AUT", false}, {"", false}, {"AUSS", false}};
    for (const Row &r : rows)
        EXPECT_EQ(ShowsSSAAdder(QString::fromLatin1(r.country)), r.shown) << r.country;
    EXPECT_TRUE(RefusesCharacter(u'&', true));
    EXPECT_FALSE(RefusesCharacter(u'&', false));
    EXPECT_FALSE(RefusesCharacter(u'a', true));
}

TEST(HeaderPresets, HeaderCopyTakesTheRaceButKeepsCodesPenaltiesAndSecondCourse)
{
    auto from = std::make_unique<NonCompType>();
    auto to = std::make_unique<NonCompType>();
    HeaderDataType &f = from->Header;
    f.RaceName = QStringLiteral("Cup GS");
    f.Country = QStringLiteral("CAN");
    f.RaceType = 3;
    f.RaceLevel = u'F';
    f.Weather = QStringLiteral("Sunny");
    f.SnowboardRounds = 2;
    f.Freestyle = true;
    f.USSARaceCode = QStringLiteral("M0001");
    f.FisRaceCode = QStringLiteral("1234");
    f.USSAAppPenalty = 1500;
    f.SCStartElev = 2000;
    f.NumIntervals = 3;
    f.HalfPJudge[1].Name = QStringLiteral("Judge, A");
    from->RunData[1].Homologation = QStringLiteral("123/45/67");
    from->RunData[2].Homologation = QStringLiteral("987/65/43");
    from->RunData[1].NumGates = 50;
    // The target needs values of its own here: an overwrite would turn F0002 into M0001, and 700
    // and 900 into whatever the source holds.
    to->Header.USSARaceCode = QStringLiteral("F0002");
    to->Header.FISAppPenalty = 700;
    to->Header.SCCrsLength = 900;

    CopyHeaderFromOtherHalf(*from, *to, 1);
    const HeaderDataType &t = to->Header;
    EXPECT_EQ(t.RaceName, QStringLiteral("Cup GS"));
    EXPECT_EQ(t.Country, QStringLiteral("CAN"));
    EXPECT_EQ(t.RaceType, 3);
    EXPECT_EQ(t.RaceLevel, u'F');
    EXPECT_EQ(t.Weather, QStringLiteral("Sunny"));
    EXPECT_EQ(t.SnowboardRounds, 2);
    EXPECT_TRUE(t.Freestyle);
    // Homologation lives in the run records and not in the header, yet it is copied for both runs;
    // NumGates of the same run record is left behind.
    EXPECT_EQ(to->RunData[1].Homologation, QStringLiteral("123/45/67"));
    EXPECT_EQ(to->RunData[2].Homologation, QStringLiteral("987/65/43"));
    // Kept as they were.
    EXPECT_EQ(t.USSARaceCode, QStringLiteral("F0002"));
    EXPECT_EQ(t.FisRaceCode, QString());
    EXPECT_EQ(t.USSAAppPenalty, 0);
    EXPECT_EQ(t.FISAppPenalty, 700);
    EXPECT_EQ(t.SCStartElev, 0);
    EXPECT_EQ(t.SCCrsLength, 900);
    EXPECT_EQ(t.NumIntervals, 0);
    EXPECT_EQ(t.HalfPJudge[1].Name, QString());
    EXPECT_EQ(to->RunData[1].NumGates, 0);
}

TEST(HeaderPresets, MastersIsCopiedIntoHalfOneOnly)
{
    // The third argument of the copy is the half being filled. RaceType must arrive in both rows,
    // which shows that the copy ran for half 2 and left out Masters alone.
    struct Row {
        int toHalf;
        bool masters;
    } rows[] = {{1, true}, {2, false}};
    for (const Row &r : rows) {
        auto from = std::make_unique<NonCompType>();
        auto to = std::make_unique<NonCompType>();
        from->Header.Masters = true;
        from->Header.RaceType = 2;
        CopyHeaderFromOtherHalf(*from, *to, r.toHalf);
        EXPECT_EQ(to->Header.Masters, r.masters) << r.toHalf;
        EXPECT_EQ(to->Header.RaceType, 2);
    }
}

TEST(HeaderPresets, FactorsDifferOnAnyValueOfTheCopiedTables)
{
    auto a = std::make_unique<FFactorsDataType>();
    auto b = std::make_unique<FFactorsDataType>();
    EXPECT_FALSE(FactorsListsDiffer(*a, *b));
    b->SeedListUsed[1] = QStringLiteral("other list");
    EXPECT_FALSE(FactorsListsDiffer(*a, *b)); // list names are not compared
    b->CategoryAdder[4] = 1;
    EXPECT_TRUE(FactorsListsDiffer(*a, *b));
    // Back at 0 the category adders agree again, so the last result rests on the FISMaxSeed
    // difference alone.
    b->CategoryAdder[4] = 0;
    b->FISMaxSeed[10] = 5;
    EXPECT_TRUE(FactorsListsDiffer(*a, *b));
}
