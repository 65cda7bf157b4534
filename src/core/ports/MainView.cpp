/*
 * Keeps the one main view the core calls, falling back to a do-nothing instance, and uses it to
 * refuse commands while a timing screen shows.
 */
#include "core/ports/MainView.h"

#include "core/base/MainThread.h"
#include "core/base/Prompts.h"
#include "core/ports/WindowState.h"

namespace pistora {

MainView::~MainView() = default;

namespace {

MainView *&installed()
{
    // Returned by reference so that one function serves both reading and installing.
    static MainView *view = nullptr;
    return view;
}

} // namespace

MainView &TheMainView()
{
    CheckMainThread("MainView", 101);
    static MainView silent;
    MainView *v = installed();
    return v ? *v : silent;
}

void InstallMainView(MainView *view)
{
    installed() = view;
}

bool RefuseWhileTimingScreenShows(const QString &warning)
{
    const WindowStateType &windows = WindowState();
    // The order matters: with two screens showing, the earlier entry alone comes to the front and
    // the warning appears once.
    const struct {
        bool showing;
        TimingScreen screen;
    } screens[] = {{windows.SingleCourseShowing, TimingScreen::SingleCourse},
                   {windows.DualCourseShowing, TimingScreen::DualCourse},
                   {windows.XCTimingShowing, TimingScreen::XCTiming},
                   {windows.XCTiming2StartShowing, TimingScreen::XCTiming2Start}};
    for (const auto &s : screens) {
        if (s.showing) {
            ThePrompts().warning(warning);
            TheMainView().BringTimingScreenToFront(s.screen);
            return true;
        }
    }
    return false;
}

} // namespace pistora
