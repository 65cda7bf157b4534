/*
 * Turns a window size into grid widths, heights, column widths and text sizes by plain arithmetic,
 * keeping no state between calls.
 */
#include "timing/rules/SingleCourseLayout.h"

namespace pistora {

namespace {

// The width the default column widths are made for.
constexpr int DesignWidth = 808;

} // namespace

SingleCourseLayoutType SingleCourseLayout(int width, int height, int columns, const Array1<qint32, 9> &defaultWidths,
                                          bool largerTextTicked)
{
    SingleCourseLayoutType layout;
    layout.StartGridWidth = width - 244;
    layout.CourseWidth = width - 240;
    layout.FinishedHeight = (height - 600) / 2 + 128;
    columns = qBound(0, columns, 9);
    for (int c = 1; c <= columns; ++c)
        layout.ColumnWidths << defaultWidths[c];
    // Extra pixels go round the columns one at a time from the first: 818 wide with 9 columns
    // gives column 0 two and the rest one. At 808 or narrower the defaults stand.
    if (columns > 0)
        for (int extra = width - DesignWidth, c = 0; extra > 0; --extra, c = (c + 1) % columns)
            ++layout.ColumnWidths[c];
    layout.LargerTextEnabled = width > 1200;
    layout.LargerText = layout.LargerTextEnabled && largerTextTicked;
    if (layout.LargerText) {
        layout.FontPoints = 11;
        layout.RowHeight = 19;
        layout.StartPanelHeight = 70;
        layout.TopPanelHeight = 210;
    }
    return layout;
}

} // namespace pistora
