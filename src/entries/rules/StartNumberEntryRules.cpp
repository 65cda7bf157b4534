/*
 * Looks up a bib in the current half and stores a start number for its competitor.
 * FindStartNumberBib does the lookup for both other functions: EnterStartNumber uses it only to
 * decide where the focus goes, StoreStartNumber to find the record it writes.
 */
#include "entries/rules/StartNumberEntryRules.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "core/base/TextUtils.h"
#include "core/model/ChangeStamps.h"
#include "core/model/RaceData.h"
#include "core/ports/MainView.h"
#include "core/results/Lookup.h"

namespace pistora {

namespace {

const char *const Module = "ManualStartNumberEntry";

} // namespace

StartNumberBib FindStartNumberBib(const QString &bib, ForerunnerForms forms)
{
    return Guarded(Module, 101, StartNumberBib(), [&] {
        StartNumberBib found;
        const SexType &half = CurrentHalf();
        found.Found = FindCompetitorByBib(half, bib, found.Position, forms);
        if (found.Found)
            found.StartNumber = half.Comp[found.Position].StartNumber;
        return found;
    });
}

bool EnterStartNumber(const QString &bib, ForerunnerForms forms)
{
    return Guarded(Module, 102, false, [&] {
        if (bib.isEmpty())
            return false;
        if (FindStartNumberBib(bib, forms).Found)
            return true;
        TheMainView().Beep();
        ThePrompts().warning(bib + QStringLiteral("\r\r") + QStringLiteral("Unable to find bib"));
        return false;
    });
}

bool StoreStartNumber(const QString &bib, const QString &startNumber, int &position, ForerunnerForms forms)
{
    // Set outside the guarded block, so the caller reads 0 and not an old position when the bib is
    // not found.
    position = 0;
    return Guarded(Module, 103, false, [&] {
        // The bib is looked up again instead of relying on a position from EnterStartNumber, as
        // the list may have changed between the two calls.
        const StartNumberBib found = FindStartNumberBib(bib, forms);
        if (!found.Found)
            return false;
        position = found.Position;
        CompetitorType &c = CurrentHalf().Comp[position];
        c.StartNumber = TrimBlanks(startNumber);
        MarkCompetitorChanged(c);
        // The refill comes after the store, so the grid is filled from the new number.
        TheMainView().FillCompetitorGrid();
        return true;
    });
}

} // namespace pistora
