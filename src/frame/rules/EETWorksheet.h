#pragma once

// What the EET screen shows of one record, as the worksheet report reads it: the ten reference
// rows, the three missed rows (their equivalent time in the electronic column) and the total and
// average.

#include "reports/rules/EETReport.h"
#include "timing/rules/EETScreen.h"

namespace pistora {

EETWorksheetViewType EETWorksheetOf(const EETView &view);

} // namespace pistora
