#pragma once

// How the single-course announcer's screen lays out its mirror of the timing screen's lists: the
// timing screen's default widths, with what the window has beyond 600 pixels handed out a pixel
// at a time to the columns in turn.

#include "timing/rules/SingleCourseTiming.h"

#include <QList>

namespace pistora {

// The widths of `columns` columns (at most the nine the table holds) for a window `width` wide.
QList<int> AnnouncerColumnWidths(const SingleCrsColWidthsDataType &defaults, int columns, int width);
// The "Finished" list's height for a window `height` high.
int AnnouncerFinishedHeight(int height);

} // namespace pistora
