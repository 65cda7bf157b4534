#include "core/Judged.h"

#include "core/ErrorTrace.h"
#include "core/RaceData.h"
#include "core/WindowState.h"

#include <gtest/gtest.h>

#include <vector>

using namespace pistora;

namespace {

enum Sport { Alpine, Snowboard, XC, Masters, Freeski };

HeaderDataType headerOf(Sport sport, int raceType, int numRuns = 1)
{
    HeaderDataType h;
    h.Snowboard = sport == Snowboard;
    h.XC = sport == XC;
    h.Masters = sport == Masters;
    h.Freestyle = sport == Freeski;
    h.RaceType = raceType;
    h.NumRuns = numRuns;
    return h;
}

struct Kinds {
    bool alpine, parallel, halfpipe, bx, sx, cross, slopestyle, bigAir;
};

Kinds kindsOf(const HeaderDataType &h)
{
    return {IsAlpineRace(h),  IsParallelRace(h), IsHalfpipe(h),   IsSnowboardBX(h),
            IsFreeskiSX(h),   IsCrossEvent(h),   IsSlopestyle(h), IsBigAir(h)};
}

class WindowStateReset : public ::testing::Test {
protected:
    void SetUp() override { WindowState() = WindowStateType(); }
    void TearDown() override { WindowState() = WindowStateType(); }
};

using JudgedRaceKinds = WindowStateReset;

} // namespace

TEST_F(JudgedRaceKinds, EventGroupAndHeaderDecideTheKind)
{
    struct Row {
        const char *name;
        Sport sport;
        int raceType;
        int selected; // Event group item
        Kinds expected;
    };
    // alpine, parallel, halfpipe, bx, sx, cross, slopestyle, big air
    const std::vector<Row> rows = {
        {"alpine slalom", Alpine, 2, 1, {true, false, false, false, false, false, false, false}},
        {"alpine PGS item 10", Alpine, 7, 10, {true, true, false, false, false, false, false, false}},
        {"alpine item 5 is not parallel", Alpine, 3, 5, {true, false, false, false, false, false, false, false}},
        {"masters on item 10 is never parallel", Masters, 7, 10, {false, false, false, false, false, false, false, false}},
        {"cross-country on item 10", XC, 0, 10, {false, false, false, false, false, false, false, false}},
        {"snowboard slalom", Snowboard, 1, 0, {false, false, false, false, false, false, false, false}},
        {"snowboard halfpipe item 3", Snowboard, 4, 3, {false, false, true, false, false, false, false, false}},
        {"snowboardcross item 4", Snowboard, 5, 4, {false, false, false, true, false, true, false, false}},
        {"snowboard PGS item 5", Snowboard, 6, 5, {false, true, false, false, false, false, false, false}},
        {"snowboard slopestyle item 6", Snowboard, 7, 6, {false, false, false, false, false, false, true, false}},
        {"snowboard on item 10 is not parallel", Snowboard, 6, 10, {false, false, false, false, false, false, false, false}},
        // Freeski events come from the header; the Event group does not matter.
        {"freeski halfpipe", Freeski, 1, 5, {false, false, true, false, false, false, false, false}},
        {"freeski ski cross", Freeski, 2, 3, {false, false, false, false, true, true, false, false}},
        {"freeski slopestyle", Freeski, 3, 10, {false, false, false, false, false, false, true, false}},
        {"freeski big air", Freeski, 4, 0, {false, false, false, false, false, false, false, true}},
        {"freeski on parallel item", Freeski, 1, 5, {false, false, true, false, false, false, false, false}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        WindowState().SelectedEvent = row.selected;
        const Kinds k = kindsOf(headerOf(row.sport, row.raceType));
        EXPECT_EQ(k.alpine, row.expected.alpine);
        EXPECT_EQ(k.parallel, row.expected.parallel);
        EXPECT_EQ(k.halfpipe, row.expected.halfpipe);
        EXPECT_EQ(k.bx, row.expected.bx);
        EXPECT_EQ(k.sx, row.expected.sx);
        EXPECT_EQ(k.cross, row.expected.cross);
        EXPECT_EQ(k.slopestyle, row.expected.slopestyle);
        EXPECT_EQ(k.bigAir, row.expected.bigAir);
    }
}

TEST_F(JudgedRaceKinds, WithoutAChosenEventTheHeaderStandsIn)
{
    WindowState().SelectedEvent = -1;
    EXPECT_TRUE(IsParallelRace(headerOf(Alpine, 7, 2)));
    EXPECT_FALSE(IsParallelRace(headerOf(Alpine, 2, 2)));
    EXPECT_TRUE(IsHalfpipe(headerOf(Snowboard, 4)));
    EXPECT_TRUE(IsSnowboardBX(headerOf(Snowboard, 5)));
    EXPECT_TRUE(IsParallelRace(headerOf(Snowboard, 6)));
    EXPECT_TRUE(IsSlopestyle(headerOf(Snowboard, 7)));
    EXPECT_FALSE(IsParallelRace(headerOf(Masters, 7, 2)));
    // A chosen event wins over the header: the window shows what the user picked.
    WindowState().SelectedEvent = 1;
    EXPECT_FALSE(IsParallelRace(headerOf(Alpine, 7, 2)));
}
