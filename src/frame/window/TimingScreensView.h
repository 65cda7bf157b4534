#pragma once

#include "core/ports/MainView.h"

namespace pistora {

// What the rest of the main window asks of the timing screens (TTimingLaunchersController): the
// core's port raises a screen that is showing when a race command finds it timing.
class TimingScreensView {
public:
    // Restores and raises a timing screen that is showing.
    virtual void BringTimingScreenToFront(TimingScreen screen) = 0;

protected:
    ~TimingScreensView() = default;
};

} // namespace pistora
