#pragma once

// Hiding competitors: taken out of the list, kept whole in the half's hidden list and in the race
// file, and brought back to the end of the list.

#include "core/model/RaceData.h"

namespace pistora {

// Moves the competitor at list position `position` to the end of the hidden list, closes the gap
// in the list and tells the companion program to drop it ("DeleteComp" + its CompID). Does nothing
// (false) when 500 are hidden already or the position is not in the list.
bool HideCompetitor(SexType &half, int position);

// Deletes the competitor at list position `position`: tells the companion program to drop it
// ("DeleteComp" + its CompID), closes the gap in the list and empties the freed slot. False when
// the position is not in the list.
bool DeleteCompetitor(SexType &half, int position);

// Moves hidden competitor `hiddenIndex` to the end of the list with a new change sequence number
// and marks it changed. Does nothing (false) when the list is full, when the slot after the list
// holds a forerunner, or when the index is not in the hidden list.
bool ExposeCompetitor(SexType &half, int hiddenIndex);

} // namespace pistora
