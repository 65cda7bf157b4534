#pragma once

#include <QString>

namespace pistora {

// The state of the windows that the windows share, kept current by the windows themselves. The
// results and ordering rules never read it: a window passes what a rule needs as an argument. The
// open-race routines read RaceLoading and which timing screens show.
struct WindowStateType {
    // True while the main window writes a half into its controls, so that the read-back of the
    // settings tabs stays off meanwhile.
    bool RaceLoading = false;

    // The main window's event choice for the current half: the 0-based item of its Event group,
    // -1 when nothing is chosen. The rules never read it: the kind of race comes from the half's
    // header (RaceKinds.h), which the group always shows.
    int SelectedEvent = -1;
    // The item text of that event choice (empty when nothing is chosen), as the status bar shows it.
    QString SelectedEventText;

    // The main window's sport choice (Discipline group): 0 Alpine, 1 Snowboard, 2 Cross Country,
    // 3 Masters Alpine, 4 Freeski; -1 when nothing is chosen.
    int SelectedSport = -1;

    // "Rankings by heat" on the header tab (not stored in the race). The windows that rank judged
    // rounds pass it to RoundRank.
    bool RankingsByHeat = false;

    // Whether "Use for USCSA data output for video" on the timing-log serial output window is
    // shown: with the header's "USCSA Event" box. Whether it is ticked is the race's
    // USCSAVideoOutput.
    bool USCSAOutputForVideoVisible = false;

    // The timing set-up has a timer that prints (the printing-timer reports are offered).
    bool PrintingTimerSelected = false;

    // Which timing screens are showing, and the run the single-course screen times.
    bool SingleCourseShowing = false;
    int SingleCourseRun = 1;
    bool DualCourseShowing = false;
    bool XCTimingShowing = false;
    bool XCTiming2StartShowing = false;

    // Whether the timing set-up window offers its Input Mapping button (a timer is set); the
    // Intermediates / Speed Traps tab follows it.
    bool InputMappingAvailable = false;

    bool AnyTimingScreenShowing() const
    {
        return SingleCourseShowing || DualCourseShowing || XCTimingShowing || XCTiming2StartShowing;
    }
};

WindowStateType &WindowState();

} // namespace pistora
