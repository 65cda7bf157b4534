/*
 * Works out the announcer window's column widths and list height from the values passed in,
 * keeping no state.
 */
#include "timing/rules/AnnouncerLayout.h"

#include "core/base/ErrorTrace.h"

namespace pistora {

namespace {

const char *const Module = "SingleCourseAnnouncer";

} // namespace

QList<int> AnnouncerColumnWidths(const SingleCrsColWidthsDataType &defaults, int columns, int width)
{
    return Guarded(Module, 101, QList<int>(), [&] {
        const int n = qBound(0, columns, 9);
        QList<int> widths;
        for (int c = 1; c <= n; ++c)
            widths << defaults[c];
        // Leaves before the divisions by n below.
        if (n == 0)
            return widths;
        const int extra = qMax(0, width - 600);
        // With 3 columns at width 605, extra is 5 and the columns grow by 2, 2 and 1.
        for (int c = 0; c < n; ++c)
            widths[c] += extra / n + (c < extra % n ? 1 : 0);
        return widths;
    });
}

int AnnouncerFinishedHeight(int height)
{
    return (height - 350) / 2;
}

} // namespace pistora
