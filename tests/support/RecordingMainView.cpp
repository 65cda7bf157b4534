/*
 * Installs the view while it lives, then null; lifetimes must not overlap.
 */
#include "RecordingMainView.h"

namespace pistora::test {

RecordingMainView::RecordingMainView()
{
    InstallMainView(this);
}

RecordingMainView::~RecordingMainView()
{
    InstallMainView(nullptr);
}

} // namespace pistora::test
