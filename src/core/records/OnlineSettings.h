#pragma once

// Settings of the online services that the defaults file keeps.

#include <QtGlobal>

namespace pistora {

struct OnlineSettingsType {
    qint32 ZVConnectionMethod = 0;   // how live-results items are sent: item of the main window's choice
    bool CaptureDiagnostics = false; // collect diagnostics to send
    bool operator==(const OnlineSettingsType &) const = default;
};

inline OnlineSettingsType OnlineSettings;

} // namespace pistora
