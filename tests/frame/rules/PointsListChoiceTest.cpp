/*
 * Checks the points-list boxes of six sports in both directions: list names go from a race half
 * into the boxes, and box texts go back into the slots of the same sport. The header flags choose
 * the slot table, so the tests set them first and fill the tables with names that tell table and
 * slot apart. Further tests cover the officials list, which is also kept in the defaults, the
 * offer to reload, and the agreement between the boxes and the list numbers for results files.
 * That last test needs the global Race and clears the half it used after each row.
 */
#include "core/model/Defaults.h"
#include "frame/rules/PointsListChoice.h"
#include "core/model/RaceData.h"
#include "core/results/RaceCodes.h"

#include <gtest/gtest.h>

#include <memory>

using namespace pistora;

namespace {

enum Sport { Alpine, Para, XC, Snowboard, Masters, Freeski };

void SetSport(HeaderDataType &h, Sport sport)
{
    // The five flags are written together, so a header used again for the next row loses its
    // former sport. Alpine has no flag: it is the state in which all five are false.
    h.ParaEvent = sport == Para;
    h.XC = sport == XC;
    h.Snowboard = sport == Snowboard;
    h.Masters = sport == Masters;
    h.Freestyle = sport == Freeski;
}

// Every slot of every sport named after itself: "SB3" is snowboard slot 3.
void NameEverySlot(FFactorsDataType &f)
{
    for (int i = 1; i <= 5; ++i) {
        f.SeedListUsed[i] = QStringLiteral("AL%1").arg(i);
        f.XCSeedListUsed[i] = QStringLiteral("XC%1").arg(i);
        f.SBSeedListUsed[i] = QStringLiteral("SB%1").arg(i);
        f.MastersSeedListUsed[i] = QStringLiteral("MA%1").arg(i);
        f.FreeskiSeedListUsed[i] = QStringLiteral("FS%1").arg(i);
    }
    // Para has a single list and no numbered slots.
    f.ParaListUsed = QStringLiteral("PARA");
}

// A "-" left in a box proves that the call did not write it, which an empty text could not show.
// The order is national men, national women, FIS men, FIS women, officials and para.
const PointsListBoxesType Untouched{"-", "-", "-", "-", "-", "-"};

} // namespace

TEST(PointsListChoice, EachSportShowsItsOwnSlots)
{
    struct Row {
        const char *name;
        Sport sport;
        PointsListBoxesType shown;
    } rows[] = {
        {"para shows the para list only", Para, {"-", "-", "-", "-", "-", "PARA"}},
        {"alpine takes the officials list of the defaults", Alpine, {"AL1", "AL2", "AL3", "AL4", "DEF5", "-"}},
        {"cross-country", XC, {"XC1", "XC2", "XC3", "XC4", "-", "-"}},
        {"snowboard", Snowboard, {"SB1", "SB2", "SB3", "SB4", "-", "-"}},
        {"masters: one national and one FIS list", Masters, {"MA1", "-", "MA3", "-", "MA5", "-"}},
        {"freeski: the FIS lists", Freeski, {"-", "-", "FS3", "FS4", "-", "-"}},
    };
    auto half = std::make_unique<NonCompType>();
    auto defaults = std::make_unique<DefaultsType>();
    NameEverySlot(half->FFactors);
    // The half holds "AL5" in this slot, so "DEF5" in the alpine row can have come from the
    // defaults alone. Masters, by contrast, shows "MA5" from the half.
    defaults->FFactors.SeedListUsed[5] = QStringLiteral("DEF5");
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        SetSport(half->Header, r.sport);
        // Each row starts from unwritten boxes; otherwise names shown for the previous sport would
        // remain in boxes that this one skips.
        PointsListBoxesType boxes = Untouched;
        ShowPointsListChoicesInto(*half, *defaults, boxes);
        EXPECT_EQ(boxes, r.shown);
    }
}

TEST(PointsListChoice, StoringTakesTheSameSlotsBackAndBlankBoxesMeanNone)
{
    auto half = std::make_unique<NonCompType>();
    // One box is empty and one holds two blanks, because both must be stored as "none".
    const PointsListBoxesType boxes{"nm", "", "fm", "  ", "of", "pa"};
    struct Row {
        const char *name;
        Sport sport;
        // A pointer to member names the table to look into, so one loop can check five sports
        // whose slots are separate fields.
        Array1<QString, 5> FFactorsDataType::*slots; // nullptr: the para list
        std::array<const char *, 5> stored;
    } rows[] = {
        {"alpine", Alpine, &FFactorsDataType::SeedListUsed, {"nm", "none", "fm", "none", "of"}},
        {"cross-country keeps slot 5", XC, &FFactorsDataType::XCSeedListUsed, {"nm", "none", "fm", "none", "XC5"}},
        {"snowboard keeps slot 5", Snowboard, &FFactorsDataType::SBSeedListUsed, {"nm", "none", "fm", "none", "SB5"}},
        {"masters stores 1, 3 and 5", Masters, &FFactorsDataType::MastersSeedListUsed, {"nm", "MA2", "fm", "MA4", "of"}},
        {"freeski stores 3 and 4", Freeski, &FFactorsDataType::FreeskiSeedListUsed, {"FS1", "FS2", "fm", "none", "FS5"}},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        // The slots are named again before each store, so a name such as "MA2" in the result means
        // that the slot was left alone. In the masters row boxes 2 and 4 are blank, but "MA2" and
        // "MA4" survive because that sport does not store them.
        NameEverySlot(half->FFactors);
        SetSport(half->Header, r.sport);
        StorePointsListChoiceFrom(boxes, *half);
        for (int i = 1; i <= 5; ++i)
            EXPECT_EQ((half->FFactors.*r.slots)[i], QString::fromLatin1(r.stored[std::size_t(i - 1)])) << i;
        // The para box held "pa" throughout, so the old name shows that the other sports do not
        // store it.
        EXPECT_EQ(half->FFactors.ParaListUsed, QStringLiteral("PARA"));
    }

    // An alpine half keeps its national men's list when that box is blank; para stores its box.
    NameEverySlot(half->FFactors);
    SetSport(half->Header, Alpine);
    // The first box is the exception to the rule for blanks: "AL1" stays, while the blank
    // officials box in the same call becomes "none".
    StorePointsListChoiceFrom({" ", "nw", "", "", "", ""}, *half);
    EXPECT_EQ(half->FFactors.SeedListUsed[1], QStringLiteral("AL1"));
    EXPECT_EQ(half->FFactors.SeedListUsed[2], QStringLiteral("nw"));
    EXPECT_EQ(half->FFactors.SeedListUsed[5], QStringLiteral("none"));
    SetSport(half->Header, Para);
    // The first five boxes must be ignored for a para race, which is why "nw" from the alpine
    // store above is still there afterwards.
    StorePointsListChoiceFrom({"x", "x", "x", "x", "x", ""}, *half);
    EXPECT_EQ(half->FFactors.ParaListUsed, QStringLiteral("none"));
    EXPECT_EQ(half->FFactors.SeedListUsed[2], QStringLiteral("nw"));
}

TEST(PointsListChoice, OfficialsChoiceGoesToTheHalfAndTheDefaults)
{
    // The return value says whether the sport keeps an officials list. If it does, slot 5 is
    // written in the half and in the defaults together; the alpine boxes read it from the
    // defaults, so a store to the half alone would not show there. For the other two sports both
    // slots stay empty.
    struct Row {
        Sport sport;
        Array1<QString, 5> FFactorsDataType::*slots;
        bool stored;
    } rows[] = {{Alpine, &FFactorsDataType::SeedListUsed, true},
                {Masters, &FFactorsDataType::MastersSeedListUsed, true},
                {Snowboard, &FFactorsDataType::SBSeedListUsed, true},
                {XC, &FFactorsDataType::XCSeedListUsed, false},
                {Freeski, &FFactorsDataType::FreeskiSeedListUsed, false}};
    for (const Row &r : rows) {
        SCOPED_TRACE(int(r.sport));
        auto half = std::make_unique<NonCompType>();
        auto defaults = std::make_unique<DefaultsType>();
        SetSport(half->Header, r.sport);
        EXPECT_EQ(StoreOfficialsListChoice(QStringLiteral("OFF.TXT"), *half, *defaults), r.stored);
        const QString expected = r.stored ? QStringLiteral("OFF.TXT") : QString();
        EXPECT_EQ((half->FFactors.*r.slots)[5], expected);
        EXPECT_EQ((defaults->FFactors.*r.slots)[5], expected);
    }
    auto half = std::make_unique<NonCompType>();
    auto defaults = std::make_unique<DefaultsType>();
    // The new header has no sport flag set, so the choice goes to the alpine table, and an empty
    // choice is stored as "none".
    StoreOfficialsListChoice(QString(), *half, *defaults);
    EXPECT_EQ(defaults->FFactors.SeedListUsed[5], QStringLiteral("none"));
}

TEST(PointsListChoice, ReloadIsOfferedOnlyWithCompetitorsAndAList)
{
    EXPECT_TRUE(OffersReloadFromLists(1, QStringLiteral("NAM1234.TXT")));
    EXPECT_FALSE(OffersReloadFromLists(0, QStringLiteral("NAM1234.TXT")));
    // Five competitors are not enough without a list. "none" has to count as no list, because that
    // is the word stored for a blank box.
    EXPECT_FALSE(OffersReloadFromLists(5, QStringLiteral("none")));
    EXPECT_FALSE(OffersReloadFromLists(5, QStringLiteral(" ")));
    EXPECT_TRUE(ReloadFromListsQuestion().startsWith(QStringLiteral("Reload from Points Lists?\r\rThere are already")));
}

TEST(PointsListChoice, TheListNumbersOfTheResultsFilesReadTheListsTheBoxesShow)
{
    // The list numbers (characters 4..7 of the name) of the lists the current half's boxes show.
    const struct {
        const char *Name;
        Sport RaceSport;
        int Half;
        int National; // 0 when the sport keeps no such list for the results files
        int FIS;
    } rows[] = {
        {"alpine men", Alpine, 1, 1001, 1003},    {"alpine women", Alpine, 2, 1002, 1004},
        {"cross-country men", XC, 1, 2001, 2003}, {"snowboard women", Snowboard, 2, 3002, 3004},
        {"masters", Masters, 1, 4001, 0},         {"freeski", Freeski, 1, 0, 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Name);
        ClearSexHalf(Race.Sex[row.Half]);
        // The number functions are given just the factors, so the selected half and its sport
        // flags have to be in place in Race before they are called.
        Race.CurrentSex = row.Half;
        NonCompType &half = Race.Sex[row.Half].NonComp;
        SetSport(half.Header, row.RaceSport);
        FFactorsDataType &f = half.FFactors;
        // Builds a name whose number tells sport and slot: sport 2 and slot 3 give "NAT2003", and
        // characters 4 to 7 read 2003. The slot is padded to three digits so that the number keeps
        // its four characters.
        const auto name = [](int sport, int slot) {
            return QStringLiteral("NAT%1%2").arg(sport).arg(slot, 3, 10, QChar(u'0'));
        };
        for (int i = 1; i <= 5; ++i) {
            f.SeedListUsed[i] = name(1, i);
            f.XCSeedListUsed[i] = name(2, i);
            f.SBSeedListUsed[i] = name(3, i);
            f.MastersSeedListUsed[i] = name(4, i);
            f.FreeskiSeedListUsed[i] = name(5, i);
        }
        PointsListBoxesType boxes;
        ShowPointsListChoicesInto(half, DefaultsType(), boxes);
        // Half 2 reads the women's boxes, which show slots 2 and 4; half 1 reads the men's, which
        // show slots 1 and 3.
        const QString &nationalBox = row.Half == 2 ? boxes.NationalWomen : boxes.NationalMen;
        const QString &fisBox = row.Half == 2 ? boxes.FISWomen : boxes.FISMen;
        EXPECT_EQ(NationalListNumber(f), row.National);
        EXPECT_EQ(FISListNumber(f), row.FIS);
        if (row.National) {
            EXPECT_EQ(ListNumberFromName(nationalBox), row.National);
        }
        // A box can show a list that the results files do not number: masters fills its FIS box
        // from slot 3, but the expected number is 0, so the two are not compared.
        if (row.FIS) {
            EXPECT_EQ(ListNumberFromName(fisBox), row.FIS);
        }
        ClearSexHalf(Race.Sex[row.Half]);
    }
    // Half 1 is selected again because some rows leave half 2 selected in the shared Race.
    Race.CurrentSex = 1;
}
