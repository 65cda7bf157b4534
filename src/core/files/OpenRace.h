#pragma once

// The open race: clearing it, and telling the race files of the Vola link apart.

#include "core/model/RaceData.h"

namespace pistora {

// Empties both halves, the timing log, the raw timer input and the keypad log, sets half 1 and the
// default report pictures, and tells the companion link ("ClearRace", then "CurrentSex" 1).
void ClearRace(RaceType &race);

// Whether a race file name is an event file of the Vola link: its name is "Event", three digits
// forming a number above 0, and ".Pistora" (the folder separator before it may be "\" or "/").
bool IsVolaEventFileName(const QString &path);
// The same for the open race file (CurrentRace of the defaults).
bool IsVolaEventFile();

} // namespace pistora
