#pragma once

#include <QObject>

#include <functional>
#include <memory>

class QTimer;

namespace pistora {

class SettingsWindows;
class TMainForm;

// The main window's life: the start-up sequence, the 300 ms clock (autosave, backup, the clock
// panel), the half switch of the status bar, the report language, About, Options and the orderly
// close. The window forwards its show, activation, resize and close events here.
class TLifeCycleController : public QObject {
    Q_OBJECT

public:
    // Connects the clock, the status bar and the commands of this area.
    explicit TLifeCycleController(TMainForm &shell);
    ~TLifeCycleController() override;

    // The window's events, as the shell receives them.
    void Shown();
    void Activated();
    void Resized();
    // The close step; false when the close is refused.
    bool FormClose();

    // The start-up sequence, run once when the window is first shown.
    void FormShow();
    void FormActivate();
    void FormResize();
    void Exit1Click();
    void Timer1Timer();
    void StatusBar1Click();
    void StatsButtonClick();
    void CheckSeasonHousekeeping();
    void RenameOldDefaultsFile();
    void OfferClassAgeUpdate();
    void About1Click();
    // Report-language entries of the report menu.
    void SetReportLanguage(int language);
    void English1Click();
    void French1Click();
    // The window's size and place as the user left it at the last close (a size that fits a
    // 1024 x 768 screen the first time); run by the shell once its menus and tabs are built.
    void RestoreWindowGeometry();

    // The 300 ms clock.
    QTimer *Timer1 = nullptr;
    bool InTimer1 = false;
    // How long the splash stays at least (tests shorten it).
    int SplashMinimumMs = 3000;
    // Set when the user chose to close at once during start-up or after an update offer.
    bool QuitRequested = false;
    bool Started = false;

    // What other areas of the window add to start-up and the clock, set when they are made;
    // empty hooks are skipped.
    struct StartupHooksType {
        std::function<void()> LoadHistoryDropDowns; // the header and officials history boxes
        std::function<void()> SetRT;                // the Zentrova tab for the current half
    } StartupHooks;

private:
    TMainForm &shell_;
    // What reading the settings asks of the windows (report-language menu, companion port label,
    // points-list boxes), answered by the main window while it exists.
    std::unique_ptr<SettingsWindows> settingsWindows_;
};

} // namespace pistora
