#pragma once

#include "core/ports/MainView.h"

#include <functional>

namespace pistora {

// What the rest of the main window asks of the timing screens (TTimingLaunchersController): the
// core's port raises a screen that is showing when a race command finds it timing, and a report
// that sorts the list for its lines has the screens wait meanwhile.
class TimingScreensView {
public:
    // Restores and raises a timing screen that is showing.
    virtual void BringTimingScreenToFront(TimingScreen screen) = 0;
    // Runs `work` while every timing screen that times waits (its tick passes, its impulses wait
    // in the queue, in order, for the tick after); false, without running it, when a screen is in
    // the middle of its own work.
    virtual bool WhileTimingScreensWait(const std::function<void()> &work) = 0;

protected:
    ~TimingScreensView() = default;
};

} // namespace pistora
