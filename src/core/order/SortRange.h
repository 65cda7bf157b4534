#pragma once

// The range checks the orderings share.

#include "core/base/ErrorTrace.h"
#include "core/model/RaceData.h"

#include <string>

namespace pistora::sortrange {

// The part of first..last that holds competitors of the half (the current one unless named): the
// slots past the list hold nothing (or forerunners), and ordering them in would push real
// competitors out of the list. A position below 1 or beyond the capacity is a programming slip and stops the ordering
// before any record moves. False when nothing is left to order.
inline bool ClampToList(const SexType &half, int first, int &last)
{
    if (first > last)
        return false;
    if (first < 1 || last > MaxCompetitors)
        throw ERangeError("range " + std::to_string(first) + ".." + std::to_string(last) + " outside 1.." +
                          std::to_string(MaxCompetitors));
    last = std::min(last, int(half.NumberComps));
    return first <= last;
}

inline bool ClampToList(int first, int &last)
{
    return ClampToList(CurrentHalf(), first, last);
}

inline CompetitorType &At(SexType &half, int position)
{
    return half.Comp[position];
}

inline CompetitorType &At(int position)
{
    return At(CurrentHalf(), position);
}

} // namespace pistora::sortrange
