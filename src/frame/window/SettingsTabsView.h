#pragma once

// What the other areas of the main window ask of the settings tabs (Header, Factors / Lists,
// Officials, Run Data, Intermediates / Speed Traps, Zentrova, FIS live and the notes window).

class QObject;

namespace pistora {

class SettingsTabsView {
public:
    // The window takes the shape of the current half's race (the rule tables by race type).
    virtual void ConfigureMainFormForRace() = 0;
    // Copies every control of the settings tabs into the current half (nothing while RaceLoading).
    virtual void ReadHeaderFromMainForm() = 0;
    // Writes the current half into every control of the settings tabs, with RaceLoading set.
    virtual void WriteHeaderToMainForm() = 0;
    // The Zentrova tab for the current half: empty fields from the header, the sex, the button
    // caption and the fields locked while the half is registered; then the link part (SetRTLink).
    virtual void SetRT() = 0;
    // True when the user (or a handler) changed what the control showed at the last write or
    // read-back: the exit handlers tidy (capitals, a name's nation) only what was changed.
    virtual bool ChangedSinceShown(const QObject *control) const = 0;

protected:
    ~SettingsTabsView() = default;
};

} // namespace pistora
