#pragma once

// Settings of the scoreboard and display windows that the defaults file keeps. The windows show
// and edit these records; the defaults reader and writer never touch a widget.

#include "core/base/Array1.h"

#include <QString>

namespace pistora {

// One UDP output of the Daktronics window: address and port as typed, and whether it sends.
struct UDPBoardType {
    QString Address;
    QString Port;
    bool On = false;
    bool operator==(const UDPBoardType &) const = default;
};

struct ScoreboardSettingsType {
    Array1<UDPBoardType, 2> UDPBoard;   // boards 1 and 2
    QString DSReplacementGraphic;       // picture the digital scoreboard shows instead of rankings
    bool MicrotabNumericOnly = false;   // Microtab boards: numbers only
    QString MicrotabScrollSpeed;        // Microtab scroll speed, as chosen
    QString MicrotabBoardsWide;         // Microtab boards side by side, as typed
    bool operator==(const ScoreboardSettingsType &) const = default;
};

inline ScoreboardSettingsType ScoreboardSettings;

} // namespace pistora
