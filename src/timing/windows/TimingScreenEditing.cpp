/*
 * Finds a shown bib in the current half, runs the competitor editor on it and queues the accepted
 * result for the live results.
 */
#include "timing/windows/TimingScreenEditing.h"

#include "core/base/ErrorTrace.h"
#include "core/model/ChangeStamps.h"
#include "core/model/RaceData.h"

namespace pistora {

namespace {

const char *const Module = "TimingScreen";

} // namespace

EditCompOutcome EditCompetitorOnScreen(const QString &shownBib, ForerunnerForms forms, QWidget *parent,
                                       const EditCompOptions &options)
{
    return Guarded(Module, 301, EditCompOutcome(), [&] {
        int position = 0;
        if (!FindCompetitorByBib(CurrentHalf(), shownBib, position, forms))
            return EditCompOutcome();
        const EditCompOutcome outcome = EditCompetitorAt(position, options, parent);
        if (!outcome.Accepted)
            return outcome;
        // Indexed by the position the editor returns, not the one looked up before it opened.
        const CompetitorType &competitor = CurrentHalf().Comp[outcome.Position];
        // Without a live race ID, or for a forerunner's bib, the edit stands but nothing is
        // queued.
        if (CurrentHalf().NonComp.RTData.RTRaceID != 0 && !IsForerunnerBib(competitor.Bib))
            QueueRTTask(QLatin1Char('C'), outcome.Position, QStringLiteral("A"));
        return outcome;
    });
}

} // namespace pistora
