/*
 * Decides from a race header which kind of event is being run. The sport flags settle part of the
 * answer; where they don't, the question turns on an event item, taken from the window state when
 * one is chosen there and worked out from the header's type and run count otherwise. The tests
 * that look up that item themselves do so inside Guarded, with false as the value handed over for
 * a failure.
 */
#include "Judged.h"

#include "ErrorTrace.h"
#include "RaceData.h"
#include "WindowState.h"

namespace pistora {

namespace {

const char *const Module = "USSALib";

// The Event group item the header's event code stands for, as the main window selects it when it
// shows the half. Used only when no window has chosen an event.
int EventItemOfHeader(const HeaderDataType &h)
{
    if (h.Snowboard)
        return h.RaceType - 1;
    if (h.XC)
        return h.XCRaceType - 1;
    if (h.Freestyle)
        return h.RaceType - 1;
    // The pairs with a run count come before the general rule: type 1 with two runs gives 4, while
    // type 1 with one run falls through to 0.
    const int t = h.RaceType;
    const int runs = h.NumRuns;
    if (t == 1 && runs == 2)
        return 4;
    if (t == 3 && runs == 1)
        return 5;
    if (t == 2 && runs == 1)
        return 6;
    if (t == 5)
        return 7;
    if (t == 6 && runs == 1)
        return 8;
    if (t == 6 && runs == 2)
        return 9;
    if (t == 7)
        return 10;
    if (t == 4 && runs == 2)
        return 11;
    if (t < 1 || t > 5)
        return 1;
    return t - 1;
}

int SelectedEventOf(const HeaderDataType &header)
{
    // Item 0 is a real choice, so only a negative value means that none was made.
    const int chosen = WindowState().SelectedEvent;
    return chosen >= 0 ? chosen : EventItemOfHeader(header);
}

} // namespace

bool IsAlpineRace(const HeaderDataType &header)
{
    return !header.Snowboard && !header.XC && !header.Masters && !header.Freestyle;
}

bool IsParallelRace(const HeaderDataType &header)
{
    return Guarded(Module, 1401, false, [&] {
        // Item numbers are compared per sport, so the sport is settled first.
        if (IsAlpineRace(header))
            return SelectedEventOf(header) == AlpineParallelEventItem;
        return header.Snowboard && SelectedEventOf(header) == SnowboardParallelEventItem;
    });
}

bool IsHalfpipe(const HeaderDataType &header)
{
    return Guarded(Module, 1402, false, [&] {
        if (header.Freestyle && header.RaceType == 1)
            return true;
        return header.Snowboard && SelectedEventOf(header) == SnowboardHalfpipeEventItem;
    });
}

bool IsSnowboardBX(const HeaderDataType &header)
{
    return Guarded(Module, 1403, false, [&] {
        return header.Snowboard && SelectedEventOf(header) == SnowboardCrossEventItem;
    });
}

bool IsFreeskiSX(const HeaderDataType &header)
{
    return header.Freestyle && header.RaceType == 2;
}

bool IsCrossEvent(const HeaderDataType &header)
{
    return IsSnowboardBX(header) || IsFreeskiSX(header);
}

bool IsSlopestyle(const HeaderDataType &header)
{
    return Guarded(Module, 1404, false, [&] {
        if (header.Freestyle && header.RaceType == 3)
            return true;
        return header.Snowboard && SelectedEventOf(header) == SnowboardSlopestyleEventItem;
    });
}

bool IsBigAir(const HeaderDataType &header)
{
    return header.Freestyle && header.RaceType == 4;
}

} // namespace pistora
