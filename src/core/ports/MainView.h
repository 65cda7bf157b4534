#pragma once

#include <QString>

namespace pistora {

// The timing screens, as the core names them to the window.
enum class TimingScreen { SingleCourse, DualCourse, XCTiming, XCTiming2Start };

// What the race core asks of the main window. The core never touches a widget: it calls these,
// the main window implements them, and tests install a recording fake. Every call has a default
// that does nothing, so a core routine runs the same with or without a window. Only the main
// thread may call them (TheMainView checks, see MainThread.h).
class MainView {
public:
    virtual ~MainView();

    // Reload the points and officials lists the current half names.
    virtual void LoadPointsLists() {}
    // Rewrite every tab of the main window from the current half.
    virtual void RefreshRaceView() {}
    // Refill the competitor grid from the current half (grid row n = list position n).
    virtual void FillCompetitorGrid() {}
    // Re-shape tabs, panels, captions and menus for the current half's sport, event and level.
    virtual void ConfigureMainFormForRace() {}
    // Retitle the main window from the current race file and half.
    virtual void SetMainTitle() {}
    // Show the number of competitors of the current half.
    virtual void ShowCompetitorCounts() {}
    // Write a text into a panel of the status bar (0 = first panel).
    virtual void SetStatusText(int panel, const QString &text) { (void)panel; (void)text; }
    // The text a panel of the status bar shows now.
    virtual QString StatusText(int panel) const { (void)panel; return {}; }
    // Enable or disable the race commands that need an open race.
    virtual void EnableRaceCommands(bool enabled) { (void)enabled; }
    // Put a race file first in the recent race files and rebuild their menu items.
    virtual void AddRecentFile(const QString &fileName) { (void)fileName; }
    // Show or hide the tabs (PageControl1); hidden while no race is open.
    virtual void ShowPageControl(bool visible) { (void)visible; }
    // Paint the window now, as it stands, in the middle of a load, a save or a half switch. Only
    // painting happens: no input, timer or other queued event runs meanwhile, so nothing can
    // change the race under the routine that asks.
    virtual void LetWindowRepaint() {}
    // Move the competitor grid to its first row.
    virtual void SelectFirstCompetitorRow() {}
    // While the half is switched: hide the tabs and the panel above them and show the "changing
    // sex, please wait...." panel; false puts them back.
    virtual void ShowChangingSexPanel(bool showing) { (void)showing; }
    // Bring a timing screen that is showing to the front.
    virtual void BringTimingScreenToFront(TimingScreen screen) { (void)screen; }
    // Close the FIS live timing connection when it is connected.
    virtual void CloseFISLiveSocket() {}
    // The default system beep.
    virtual void Beep() {}
    // Caption of equivalent-electronic-time menu item n (1..10).
    virtual void SetEETMenuCaption(int n, const QString &caption) { (void)n; (void)caption; }
};

// While a timing screen shows, a command that would change the race under it is refused: the
// warning is shown, the (first) showing screen comes to the front, and the result is true.
bool RefuseWhileTimingScreenShows(const QString &warning);

// The main view in force; installing nullptr restores the one that does nothing. A call from
// another thread than the main thread is recorded (CheckMainThread).
MainView &TheMainView();
void InstallMainView(MainView *view);

} // namespace pistora
