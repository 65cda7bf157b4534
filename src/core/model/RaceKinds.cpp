/*
 * Classifies a race from its header alone: the sport flags settle the sport, then the Event group
 * item or, for freeski, RaceType settles the event. The predicates change nothing, so they can be
 * asked in any order.
 */
#include "core/model/RaceKinds.h"

#include "core/model/EventTables.h"
#include "core/model/RaceData.h"

namespace pistora {

bool IsAlpineRace(const HeaderDataType &header)
{
    return !header.Snowboard && !header.XC && !header.Masters && !header.Freestyle;
}

bool IsParallelRace(const HeaderDataType &header)
{
    // The sport must be settled before the item is compared, because alpine and snowboard number
    // their items separately: parallel is 10 in one and 5 in the other.
    if (IsAlpineRace(header))
        return EventOfHeader(header) == AlpineParallelEventItem;
    return header.Snowboard && EventOfHeader(header) == SnowboardParallelEventItem;
}

bool IsHalfpipe(const HeaderDataType &header)
{
    if (header.Freestyle && header.RaceType == 1)
        return true;
    return header.Snowboard && EventOfHeader(header) == SnowboardHalfpipeEventItem;
}

bool IsSnowboardBX(const HeaderDataType &header)
{
    return header.Snowboard && EventOfHeader(header) == SnowboardCrossEventItem;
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
    if (header.Freestyle && header.RaceType == 3)
        return true;
    return header.Snowboard && EventOfHeader(header) == SnowboardSlopestyleEventItem;
}

bool IsBigAir(const HeaderDataType &header)
{
    return header.Freestyle && header.RaceType == 4;
}

} // namespace pistora
