/*
 * Turns each command into an entry in a list of strings, so a test can compare the sequence of
 * calls with what it expects. Some overrides write their argument into the entry itself; others
 * keep it in a list of its own. StatusText() is a query answered from those records and leaves no
 * entry. The lists are public and grow until the test clears them.
 */
#pragma once

#include "core/ports/MainView.h"

#include <QStringList>

namespace pistora::test {

// A main view that records the names of the calls made on it, in order. Installs itself for its
// lifetime.
class RecordingMainView : public MainView {
public:
    RecordingMainView();
    ~RecordingMainView() override;

    void LoadPointsLists() override { calls << QStringLiteral("LoadPointsLists"); }
    void RefreshRaceView() override { calls << QStringLiteral("RefreshRaceView"); }
    void FillCompetitorGrid() override { calls << QStringLiteral("FillCompetitorGrid"); }
    void ConfigureMainFormForRace() override { calls << QStringLiteral("ConfigureMainFormForRace"); }
    void SetMainTitle() override { calls << QStringLiteral("SetMainTitle"); }
    void ShowCompetitorCounts() override { calls << QStringLiteral("ShowCompetitorCounts"); }
    void SetStatusText(int panel, const QString &text) override
    {
        calls << QStringLiteral("SetStatusText");
        // Panel 2 with "Ready" is stored as "2:Ready", the form StatusText() searches for.
        statusTexts << QStringLiteral("%1:%2").arg(panel).arg(text);
    }
    // The last text written into the panel.
    QString StatusText(int panel) const override
    {
        // The colon belongs to the prefix, so panel 1 does not match an entry of panel 12.
        const QString prefix = QStringLiteral("%1:").arg(panel);
        // Searching from the end finds the newest text; a panel never written to gives a null
        // string.
        for (qsizetype i = statusTexts.size() - 1; i >= 0; --i)
            if (statusTexts[i].startsWith(prefix))
                return statusTexts[i].mid(prefix.size());
        return {};
    }
    void EnableRaceCommands(bool enabled) override
    {
        // The argument is part of the entry, so the order of switching on and off can be checked.
        calls << (enabled ? QStringLiteral("EnableRaceCommands(true)") : QStringLiteral("EnableRaceCommands(false)"));
    }

    void AddRecentFile(const QString &fileName) override
    {
        calls << QStringLiteral("AddRecentFile");
        recentFiles << fileName;
    }

    void ShowPageControl(bool visible) override
    {
        calls << (visible ? QStringLiteral("ShowPageControl(true)") : QStringLiteral("ShowPageControl(false)"));
    }
    void LetWindowRepaint() override { calls << QStringLiteral("LetWindowRepaint"); }
    void SelectFirstCompetitorRow() override { calls << QStringLiteral("SelectFirstCompetitorRow"); }
    void ShowChangingSexPanel(bool showing) override
    {
        calls << (showing ? QStringLiteral("ShowChangingSexPanel(true)") : QStringLiteral("ShowChangingSexPanel(false)"));
    }
    void BringTimingScreenToFront(TimingScreen screen) override
    {
        // The screen appears as its enum number, so reordering the enum changes the expected
        // strings.
        calls << QStringLiteral("BringTimingScreenToFront(%1)").arg(int(screen));
    }
    void CloseFISLiveSocket() override { calls << QStringLiteral("CloseFISLiveSocket"); }
    void Beep() override { calls << QStringLiteral("Beep"); }
    void SetEETMenuCaption(int n, const QString &caption) override
    {
        calls << QStringLiteral("SetEETMenuCaption");
        eetCaptions << QStringLiteral("%1:%2").arg(n).arg(caption);
    }

    QStringList calls;
    QStringList statusTexts;
    QStringList eetCaptions;
    QStringList recentFiles;
};

} // namespace pistora::test
