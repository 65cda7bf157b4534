/*
 * Checks the rules behind the run data of a race: converting typed temperatures, bringing round
 * and best-run counts into range, copying run data between halves, swapping the halves and
 * swapping first and last names. The functions work on values passed to them, so the tests build
 * their own halves or race and need no global state. Copying and swapping differ in reach: a copy
 * takes selected fields, a swap exchanges everything.
 */
#include "core/model/RaceData.h"
#include "frame/rules/RunDataRules.h"

#include <gtest/gtest.h>

#include <memory>

using namespace pistora;

TEST(RunDataRules, FahrenheitTextBecomesCelsius)
{
    // The result is rounded to whole degrees: 33F is 0.56 and becomes 1, 0F is -17.8 and becomes
    // -18. Either case of the letter works and a space before it is accepted. A letter without a
    // number, or a number without the letter, is left as typed.
    struct Row {
        const char *typed;
        const char *shown;
        bool converted;
    } rows[] = {
        {"32F", "0", true},   {"-4F", "-20", true}, {"212f", "100", true}, {"F", "F", false},
        {"50", "50", false},  {"33F", "1", true},   {"0F", "-18", true},   {"-40F", "-40", true},
        {"5 F", "-15", true}, {"", "", false},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.typed);
        QString text = QString::fromLatin1(r.typed);
        const bool converted = ConvertFahrenheitText(text);
        EXPECT_EQ(converted, r.converted);
        EXPECT_EQ(text, QString::fromLatin1(r.shown));
    }
}

TEST(RunDataRules, RoundsAndBestCountsComeBackIntoRange)
{
    // A value above the limit drops to the limit, as 3 of 2 becomes 2. Zero and negative values
    // also go to the limit and not to 1, so 0 of 3 becomes 3.
    EXPECT_EQ(CheckedCurrentRound(3, 2), 2);
    EXPECT_EQ(CheckedCurrentRound(2, 3), 2);
    EXPECT_EQ(CheckedCurrentRound(0, 3), 3);
    EXPECT_EQ(CheckedBestCount(3, 2), 2);
    EXPECT_EQ(CheckedBestCount(0, 2), 2);
    EXPECT_EQ(CheckedBestCount(-1, 3), 3);
    EXPECT_EQ(CheckedBestCount(1, 2), 1);
}

TEST(RunDataRules, RunDataCopyTakesWeatherStartsAndForerunnersOnly)
{
    auto from = std::make_unique<NonCompType>();
    auto to = std::make_unique<NonCompType>();
    EXPECT_TRUE(CopiedRunDataEmpty(*from));
    from->Header.Weather = QStringLiteral("Cloudy");
    from->Header.FinishTemp = -5;
    from->RunData[2].StartTime = 0.5;
    from->RunData[1].Forunner[10] = {QStringLiteral("Fast, Fred"), QString(), QStringLiteral("E1")};
    // Homologation, minimum time and forerunner times are filled on purpose although the copy must
    // leave them behind.
    from->RunData[1].Homologation = QStringLiteral("11/22/33");
    from->RunData[1].MinimumTime = 40000;
    from->RunData[1].ForunnerTimes[1].Status = 1;
    EXPECT_FALSE(CopiedRunDataEmpty(*from));
    // The source has no snow text, so this value must be emptied: the copy overwrites and does not
    // merge.
    to->Header.Snow = QStringLiteral("Packed");
    to->RunData[1].Homologation = QStringLiteral("keep");

    CopyRunDataFromOtherHalf(*from, *to);
    EXPECT_EQ(to->Header.Weather, QStringLiteral("Cloudy"));
    EXPECT_EQ(to->Header.Snow, QString());
    EXPECT_EQ(to->Header.FinishTemp, -5);
    EXPECT_EQ(to->RunData[2].StartTime, 0.5);
    EXPECT_EQ(to->RunData[1].Forunner[10].USSANum, QStringLiteral("E1"));
    EXPECT_EQ(to->RunData[1].Homologation, QStringLiteral("keep"));
    EXPECT_EQ(to->RunData[1].MinimumTime, 0);
    EXPECT_EQ(to->RunData[1].ForunnerTimes[1].Status, 0);

    // Each of the copied fields alone makes a half's run data non-empty.
    const std::function<void(NonCompType &)> setters[] = {
        [](NonCompType &h) { h.Header.Snow = QStringLiteral("x"); },
        [](NonCompType &h) { h.Header.StartTemp = 1; },
        [](NonCompType &h) { h.RunData[2].NumGates = 1; },
        [](NonCompType &h) { h.RunData[2].NumDirChanges = 1; },
        [](NonCompType &h) { h.RunData[2].Forunner[5].Name = QStringLiteral("x"); },
    };
    for (const auto &set : setters) {
        // A fresh half for each setter keeps an earlier field from hiding one that the emptiness
        // check overlooks.
        auto half = std::make_unique<NonCompType>();
        set(*half);
        EXPECT_FALSE(CopiedRunDataEmpty(*half));
    }
}

TEST(RunDataRules, HalvesSwapWholeTwiceGivesTheRaceBackAndRefusalsComeFirst)
{
    auto race = std::make_unique<RaceType>();
    // The halves differ in size, two competitors against one, so a swap that moved only as many as
    // one half holds would lose someone. Hidden competitors, header and RTData are marked too,
    // because they must travel along.
    race->Sex[1].NumberComps = 2;
    race->Sex[1].Comp[1].Name = QStringLiteral("Man, One");
    race->Sex[1].Comp[2].Name = QStringLiteral("Man, Two");
    race->Sex[2].NumberComps = 1;
    race->Sex[2].Comp[1].Name = QStringLiteral("Woman, One");
    race->Sex[2].NumberHidden = 1;
    race->Sex[2].Hidden[1].Name = QStringLiteral("Hidden, Her");
    race->Sex[1].NonComp.Header.RaceName = QStringLiteral("Men GS");
    race->Sex[2].NonComp.RTData.RTRaceID = 77;

    // An empty text means the swap is allowed; otherwise the text tells the user why not.
    EXPECT_EQ(SwapHalvesRefusal(*race, false, 0), QString());
    SwapHalves(*race);
    EXPECT_EQ(race->Sex[1].NumberComps, 1);
    EXPECT_EQ(race->Sex[1].Comp[1].Name, QStringLiteral("Woman, One"));
    EXPECT_EQ(race->Sex[1].Hidden[1].Name, QStringLiteral("Hidden, Her"));
    EXPECT_EQ(race->Sex[1].NumberHidden, 1);
    EXPECT_EQ(race->Sex[1].NonComp.RTData.RTRaceID, 77);
    EXPECT_EQ(race->Sex[2].Comp[2].Name, QStringLiteral("Man, Two"));
    EXPECT_EQ(race->Sex[2].NonComp.Header.RaceName, QStringLiteral("Men GS"));
    SwapHalves(*race);
    EXPECT_EQ(race->Sex[1].Comp[2].Name, QStringLiteral("Man, Two"));
    EXPECT_EQ(race->Sex[2].Hidden[1].Name, QStringLiteral("Hidden, Her"));
    EXPECT_EQ(race->Sex[1].NonComp.Header.RaceName, QStringLiteral("Men GS"));

    EXPECT_TRUE(SwapHalvesRefusal(*race, true, 0).contains(QStringLiteral("timing screen")));
    EXPECT_TRUE(SwapHalvesRefusal(*race, false, 3).contains(QStringLiteral("Zentrova")));
    // The flag on the first half alone is enough to refuse, even with the other two arguments
    // clear.
    race->Sex[1].NonComp.Header.Masters = true;
    EXPECT_TRUE(SwapHalvesRefusal(*race, false, 0).contains(QStringLiteral("Masters")));
}

TEST(RunDataRules, FirstAndLastNamesSwap)
{
    // The name is split at the comma, and spaces inside either part are kept. The result has one
    // space after the comma even when the input had none, so swapping Smith,John twice gives
    // Smith, John.
    struct Row {
        const char *name;
        const char *swapped;
    } rows[] = {
        {"Smith, John", "John, Smith"},
        {"Smith,John", "John, Smith"},
        {"Van Der Berg, Anna Lena", "Anna Lena, Van Der Berg"},
        {"Smith", "Smith"}, // no first name: kept rather than becoming ", Smith"
        {"", ""},
    };
    for (const Row &r : rows)
        EXPECT_EQ(SwapFirstLastName(QString::fromLatin1(r.name)), QString::fromLatin1(r.swapped)) << r.name;
}
