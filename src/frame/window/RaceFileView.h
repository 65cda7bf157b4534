#pragma once

namespace pistora {

// What the other areas of the main window ask of the race file commands (TRaceFileController).
class RaceFileView {
public:
    virtual ~RaceFileView() = default;

    // Retitles the window from the current race file and half, and shows the counts.
    virtual void SetMainTitle() = 0;
};

} // namespace pistora
