#pragma once

// The report header and footer pictures of a race and of the defaults.

#include "core/model/RaceData.h"

namespace pistora {

// Clears all ten pictures and sets the picture name of entries 1, 3, 6 and 8 (the left and right
// header pictures of both page sets) to "default".
void SetGraphicsToDefault(ReportGraphicsType &pictures);

} // namespace pistora
