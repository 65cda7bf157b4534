#pragma once

// The kinds of event a half can be (alpine, parallel, judged, cross), told from its header alone:
// the four sport flags, and the event the Event group shows for the header (EventOfHeader), or
// the freeski RaceType.

namespace pistora {

struct HeaderDataType;

bool IsAlpineRace(const HeaderDataType &header);
bool IsParallelRace(const HeaderDataType &header);
bool IsHalfpipe(const HeaderDataType &header);
bool IsSnowboardBX(const HeaderDataType &header);
bool IsFreeskiSX(const HeaderDataType &header);
bool IsCrossEvent(const HeaderDataType &header);
bool IsSlopestyle(const HeaderDataType &header);
bool IsBigAir(const HeaderDataType &header);

// Items of the Event group that the predicates look for.
inline constexpr int AlpineParallelEventItem = 10;
inline constexpr int SnowboardHalfpipeEventItem = 3;
inline constexpr int SnowboardCrossEventItem = 4;
inline constexpr int SnowboardParallelEventItem = 5;
inline constexpr int SnowboardSlopestyleEventItem = 6;

} // namespace pistora
