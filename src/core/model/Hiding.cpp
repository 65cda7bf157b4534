/*
 * Moves competitors between a half's start list and its hidden list, two arrays counted from 1 and
 * kept without gaps. Hiding copies the record and leaves the removal to DeleteCompetitor, so the
 * companion notice and the closing of the gap are done in one place. Exposing appends the record
 * to the start list. Positions and capacities are checked before anything changes.
 */
#include "core/model/Hiding.h"

#include "core/model/ChangeStamps.h"
#include "core/model/CompanionQueue.h"
#include "core/base/ErrorTrace.h"

namespace pistora {

namespace {

const char *const Module = "USSALib";

} // namespace

bool HideCompetitor(SexType &half, int position)
{
    return Guarded(Module, 1001, false, [&] {
        if (half.NumberHidden >= MaxHidden || position < 1 || position > half.NumberComps)
            return false;
        // The copy comes before the delete, which overwrites this position with the next
        // competitor.
        half.NumberHidden += 1;
        half.Hidden[half.NumberHidden] = half.Comp[position];
        return DeleteCompetitor(half, position);
    });
}

bool DeleteCompetitor(SexType &half, int position)
{
    return Guarded(Module, 1003, false, [&] {
        if (position < 1 || position > half.NumberComps)
            return false;
        const QString notice = DeleteCompNotice(half.Comp[position].CompID);
        UpdateChangeQueue(notice, notice);
        // Deleting position 2 of 4 moves 3 to 2 and 4 to 3, then clears slot 4 and leaves a count
        // of 3.
        for (int p = position; p < half.NumberComps; ++p)
            half.Comp[p] = std::move(half.Comp[p + 1]);
        // The freed slot is empty again: the slots above the list are the forerunners'.
        ClearCompetitor(half.Comp[half.NumberComps]);
        half.NumberComps -= 1;
        return true;
    });
}

bool ExposeCompetitor(SexType &half, int hiddenIndex)
{
    return Guarded(Module, 1002, false, [&] {
        if (half.NumberComps >= MaxCompetitors || hiddenIndex < 1 || hiddenIndex > half.NumberHidden)
            return false;
        // The slots above the list hold the forerunners from 500 down; never overwrite one.
        if (!half.Comp[half.NumberComps + 1].Bib.isEmpty())
            return false;
        half.NumberComps += 1;
        CompetitorType &competitor = half.Comp[half.NumberComps];
        competitor = half.Hidden[hiddenIndex];
        // The hidden copy still has the CompID named in the delete notice, so the returning
        // competitor gets a new one.
        competitor.CompID = NextChangeSequence;
        NextChangeSequence += 1;
        MarkCompetitorChanged(competitor);
        for (int h = hiddenIndex; h < half.NumberHidden; ++h)
            half.Hidden[h] = std::move(half.Hidden[h + 1]);
        ClearCompetitor(half.Hidden[half.NumberHidden]);
        half.NumberHidden -= 1;
        return true;
    });
}

} // namespace pistora
