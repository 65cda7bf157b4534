#pragma once

// Heats and ranks of cross events (snowboard cross, ski cross): the checks of the heat and rank of
// one round, the ranks typed for a heat, and moving the best of a heat on to its heat of the next
// round (round numbers: 1 final, 2 semi-final, 3 quarter-final, 4 qualification, 5 pre-heat).

#include "core/model/RaceData.h"
#include "core/results/Lookup.h"

#include <QChar>
#include <QList>
#include <QString>

namespace pistora {

// "Edit Ski Cross, Round r" on freeski races, else "Edit BoarderX, Round r".
QString CrossEditCaption(const HeaderDataType &header, int round);
// "Assign SX Ranks, Round r, Heat h" on freeski races, else "Assign BX Ranks, ...".
QString AssignRanksCaption(const HeaderDataType &header, int round, int heat);
// "Move top n to next round".
QString AdvanceCaption(const HeaderDataType &header);

// The heat box left: 0..HeatCount of the round stays, anything else becomes HeatCount.
QString CheckedHeatText(const QString &text, const HeaderDataType &header, int round);
// The rank box left: 1..BXNumberInHeat stays, anything else (blank and 0 too) becomes
// BXNumberInHeat.
QString CheckedRankText(const QString &text, const HeaderDataType &header);

// Whether the best of a heat can move on: they cannot when more advance than race in a heat.
bool AdvancementPossible(const HeaderDataType &header);
// What the user is told when moving on was asked for but is not possible (`rankStored`: a rank was
// typed and stored all the same).
QString AdvancementRefusal(const HeaderDataType &header, bool rankStored);
// The heat of round - 1 that rank `rank` in heat `heat` of `round` moves on to; 0 for none.
// Ranks 1..n (n = BXNumberAdvance) go to heat (heat - 1) div (BXNumberInHeat div n) + 1; in the
// semi-final with a consolation heat, ranks n + 1..2n go to final heat 2. 0 when moving on is not
// possible (AdvancementPossible).
int NextRoundHeat(const HeaderDataType &header, int round, int heat, int rank);

// The list positions of the current half in heat `heat` of `round`, in list order.
QList<int> HeatMembers(const SexType &half, int round, int heat);

// What a rank typed for the competitor with that bib did.
enum class RankTyped { Ignored, Stored, StoredNotMoved };
// One key typed into the rank cell of the competitor with that bib in heat `heat` of `round`: a
// digit 0..BXNumberInHeat becomes its rank (0 clears it) and, with `advance` beyond the final,
// moves it into its heat of the next round. Any other key, or a bib nobody has, changes nothing.
// StoredNotMoved: the rank was stored but moving on was asked and is not possible. A stored rank
// always marks the competitor changed.
RankTyped TypeRank(SexType &half, const QString &bib, int round, int heat, QChar key, bool advance,
                   ForerunnerForms forms);

// Puts the competitor with that bib into heat `heat` of `round` without a rank; false (after the
// warning "Unable to find bib '...'") when nobody has the bib.
bool AddToHeat(SexType &half, const QString &bib, int round, int heat, ForerunnerForms forms);

} // namespace pistora
