#include "core/model/RaceKinds.h"

#include "core/model/EventTables.h"
#include "core/model/RaceData.h"

#include <gtest/gtest.h>

#include <string>

using namespace pistora;

namespace {

// The kinds a header is, one letter each: A alpine, P parallel, H halfpipe, B snowboardcross,
// S ski cross, X cross event, L slopestyle, G big air.
std::string KindsOf(const HeaderDataType &h)
{
    std::string kinds;
    const std::pair<bool (*)(const HeaderDataType &), char> predicates[] = {
        {IsAlpineRace, 'A'}, {IsParallelRace, 'P'}, {IsHalfpipe, 'H'},   {IsSnowboardBX, 'B'},
        {IsFreeskiSX, 'S'},  {IsCrossEvent, 'X'},   {IsSlopestyle, 'L'}, {IsBigAir, 'G'},
    };
    for (const auto &[is, letter] : predicates)
        if (is(h))
            kinds += letter;
    return kinds;
}

HeaderDataType HeaderOf(int sport, qint32 raceType, qint32 numRuns)
{
    HeaderDataType h;
    ApplySportToHeader(h, sport);
    h.RaceType = raceType;
    h.NumRuns = numRuns;
    return h;
}

} // namespace

TEST(RaceKinds, EveryEventOfTheEventGroupIsTheKindItNames)
{
    // Sport, event item, and the kinds of the header that choosing it gives; nothing but the
    // header is read.
    struct Row {
        int sport;
        int event;
        const char *kinds;
    };
    const Row rows[] = {
        {SportAlpine, 0, "A"},   {SportAlpine, 1, "A"},   {SportAlpine, 2, "A"},   {SportAlpine, 3, "A"},
        {SportAlpine, 4, "A"},   {SportAlpine, 5, "A"},   {SportAlpine, 6, "A"},   {SportAlpine, 7, "A"},
        {SportAlpine, 8, "A"},   {SportAlpine, 9, "A"},   {SportAlpine, 10, "AP"}, {SportAlpine, 11, "A"},
        // Masters Alpine offers the alpine list, parallel included, but is no alpine race.
        {SportMasters, 1, ""},   {SportMasters, 10, ""},
        {SportSnowboard, 0, ""}, {SportSnowboard, 1, ""}, {SportSnowboard, 2, ""}, {SportSnowboard, 3, "H"},
        {SportSnowboard, 4, "BX"}, {SportSnowboard, 5, "P"}, {SportSnowboard, 6, "L"},
        {SportCrossCountry, 0, ""}, {SportCrossCountry, 1, ""}, {SportCrossCountry, 2, ""},
        {SportCrossCountry, 3, ""},
        {SportFreeski, 0, "H"},  {SportFreeski, 1, "SX"}, {SportFreeski, 2, "L"},  {SportFreeski, 3, "G"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << "sport " << row.sport << " event " << row.event);
        ASSERT_LT(row.event, EventItems(row.sport).size());
        HeaderDataType h;
        ApplySportToHeader(h, row.sport);
        ApplyEventToHeader(h, row.sport, row.event, false, 0);
        EXPECT_EQ(KindsOf(h), row.kinds);
        // The group shows the same event again for that header, so the window and the rules agree.
        EXPECT_EQ(EventOfHeader(h), row.event);
    }
}

TEST(RaceKinds, SportFlagsAndRaceTypeDecideTheKind)
{
    struct Row {
        const char *name;
        int sport;
        qint32 raceType;
        qint32 numRuns;
        const char *kinds;
    };
    const Row rows[] = {
        {"alpine PGS, one run or two", SportAlpine, 7, 1, "AP"},
        {"alpine PGS", SportAlpine, 7, 2, "AP"},
        {"alpine code without an event (shown as slalom)", SportAlpine, 9, 2, "A"},
        {"alpine without a code", SportAlpine, 0, 2, "A"},
        {"masters PGS code", SportMasters, 7, 2, ""},
        {"snowboard halfpipe code", SportSnowboard, 4, 1, "H"},
        {"snowboardcross code, best of two", SportSnowboard, 5, 2, "BX"},
        {"snowboard parallel code", SportSnowboard, 6, 1, "P"},
        {"snowboard slopestyle code", SportSnowboard, 7, 2, "L"},
        {"snowboard code 8 has no event", SportSnowboard, 8, 2, ""},
        {"snowboard without a code", SportSnowboard, 0, 2, ""},
        {"cross country keeps RaceType for the technique", SportCrossCountry, 6, 1, ""},
        {"freeski without a code", SportFreeski, 0, 1, ""},
        {"freeski code 5 has no event", SportFreeski, 5, 1, ""},
        {"freeski code 7 is no parallel", SportFreeski, 7, 1, ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(KindsOf(HeaderOf(row.sport, row.raceType, row.numRuns)), row.kinds);
    }
}
