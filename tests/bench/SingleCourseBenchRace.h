#pragma once

// What the single-course benchmarks share: a race of 400 in one run, and the gate made ready for
// the next start once the field has run (everybody not on course starts again).

#include "core/model/RaceData.h"
#include "core/results/RunStatus.h"
#include "timing/rules/SingleCourseTiming.h"

namespace pistora::bench {

inline constexpr int Competitors = 400;

inline void MakeRace(int competitors = Competitors)
{
    ClearSexHalf(Race.Sex[1]);
    Race.CurrentSex = 1;
    SexType &half = Race.Sex[1];
    half.NonComp.Header.NumRuns = 1;
    for (int p = 1; p <= competitors; ++p) {
        CompetitorType &c = half.Comp[p];
        c.Bib = QString::number(p);
        c.Name = QStringLiteral("Racer%1, First").arg(p);
        c.Team = QStringLiteral("USA");
        c.ClubQuota = QStringLiteral("Club");
    }
    half.NumberComps = competitors;
}

// A forerunner in the gate means the field has run: the competitors not on course are set back
// to not started and the first of them is in the gate.
inline void GateForTheNextStart(SingleCourseTiming &timing)
{
    if (!IsForerunnerBib(timing.StartBibKeep))
        return;
    SexType &half = Race.Sex[1];
    for (int p = 1; p <= half.NumberComps; ++p)
        if (!timing.IsBibOnCourse(half.Comp[p].Bib))
            half.Comp[p].Time[1].Status = StatusDNS;
    for (int p = 1; p <= half.NumberComps; ++p)
        if (!timing.IsBibOnCourse(half.Comp[p].Bib)) {
            timing.EnterGateBib(half.Comp[p].Bib);
            break;
        }
}

} // namespace pistora::bench
