/*
 * Resets a set of report pictures, blanking the whole array first so that nothing of an earlier
 * picture stays behind the default names.
 */
#include "core/model/ReportPictures.h"

#include "core/base/ErrorTrace.h"

namespace pistora {

void SetGraphicsToDefault(ReportGraphicsType &pictures)
{
    GuardedVoid("ReportHeaders", 101, [&] {
        pictures.fill(ReportImageType());
        for (int entry : {1, 3, 6, 8})
            pictures[entry].ImageName = QStringLiteral("default");
    });
}

} // namespace pistora
