#pragma once

class QTimer;

namespace pistora {

// What the other areas of the main window ask of the live-results link (TOnlineController).
class LiveResultsView {
public:
    virtual ~LiveResultsView() = default;

    // The link part of the Zentrova tab for the current half, and its upload timer.
    virtual void SetRTLink() = 0;
    // The 1000 ms upload tick, paused while races are switched or a report previews.
    virtual QTimer *UploadTimer() const = 0;
};

} // namespace pistora
