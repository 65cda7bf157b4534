#pragma once

#include "core/ports/MainView.h"

namespace pistora {

class TMainForm;

// The core's port on the main window: each call goes to the shell or to the controller of its
// area, so the window itself is no MainView. Installed by main (InstallMainView(&form.View()));
// its bodies are in MainForm.cpp, beside the shell they forward to.
class TMainViewAdapter : public MainView {
public:
    explicit TMainViewAdapter(TMainForm &shell) : shell_(shell) {}

    void LoadPointsLists() override;
    void RefreshRaceView() override;
    void FillCompetitorGrid() override;
    void ConfigureMainFormForRace() override;
    void SetMainTitle() override;
    void ShowCompetitorCounts() override;
    void SetStatusText(int panel, const QString &text) override;
    QString StatusText(int panel) const override;
    void EnableRaceCommands(bool enabled) override;
    void AddRecentFile(const QString &fileName) override;
    void ShowPageControl(bool visible) override;
    void LetWindowRepaint() override;
    void SelectFirstCompetitorRow() override;
    void BringTimingScreenToFront(TimingScreen screen) override;
    // FISLiveCommands.cpp
    void CloseFISLiveSocket() override;
    void SetEETMenuCaption(int n, const QString &caption) override;

private:
    TMainForm &shell_;
};

} // namespace pistora
