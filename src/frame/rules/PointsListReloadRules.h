#pragma once

// "Reload Points from Points Lists": the seeding points, and on request the personal data, of a
// range of the current half taken again from the loaded national and FIS points lists, and the
// para time factor of alpine para competitors from the para class table.

#include <QString>

namespace pistora {

// The para factor of the competitor at a list position of the current half, from its para class
// and the race's discipline; only on an alpine para event (0 when the class is not in the table).
void ApplyParaFactor(int position);

struct PointsReloadResult {
    // ", " and the bib of every competitor whose points could not be found in the list the race
    // level scores on (the national list on level U, the FIS list on a FIS level).
    QString NotFound;
    // How many of those kept the points they had.
    int Kept = 0;
};

// Reloads first..last: a competitor found in a list takes its points (and with `allData` its name,
// year, class, team, club, number and para class) from that list; a list that does not have the
// competitor leaves the competitor's points of that list as they were.
PointsReloadResult ReloadFromPointsLists(int first, int last, bool allData);

// The closing message: "Finished", and the bibs that were not found.
QString ReloadFinishedMessage(const PointsReloadResult &result);

} // namespace pistora
