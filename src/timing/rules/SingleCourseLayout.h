#pragma once

// The single-course screen's layout for a window size: the widths of the grids, the height of the
// finished box, the column widths spread over the extra width, and the text size ("Larger Text"
// only on a window wide enough for it).

#include "core/base/Array1.h"

#include <QList>

namespace pistora {

struct SingleCourseLayoutType {
    int StartGridWidth = 0; // the start grid
    int CourseWidth = 0;    // the "On Course" box and the finished and leaders panel
    int FinishedHeight = 0; // the "Finished" box; the leaders box takes the rest
    QList<int> ColumnWidths; // columns 0.. of the start, on-course, finished and leaders grids
    bool LargerTextEnabled = false;
    bool LargerText = false; // larger text in force
    int FontPoints = 8;
    int RowHeight = 16;
    int StartPanelHeight = 58;
    int TopPanelHeight = 177;
};

// `columns`: 7 for a one-run race, else 9; `largerTextTicked`: the state of "Larger Text".
SingleCourseLayoutType SingleCourseLayout(int width, int height, int columns, const Array1<qint32, 9> &defaultWidths,
                                          bool largerTextTicked);

} // namespace pistora
