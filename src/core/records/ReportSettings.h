#pragma once

// Report settings that the defaults file keeps: the graphic reports' four settings and the
// columns of the condensed reports.

#include "core/base/Array1.h"

#include <QString>

namespace pistora {

struct ReportSettingsType {
    Array1<QString, 4> ReportCRS; // graphic report settings 1..4
    // Condensed report columns: class, year of birth, team, club.
    bool CondensedClass = false;
    bool CondensedYOB = false;
    bool CondensedTeam = false;
    bool CondensedClub = false;
    bool operator==(const ReportSettingsType &) const = default;
};

inline ReportSettingsType ReportSettings;

} // namespace pistora
