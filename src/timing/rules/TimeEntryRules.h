#pragma once

// Quick time entry: results or times of day typed per bib, written straight into the race (no
// working copy), each real change with one audit line. The window (TTimeEntryForm) forwards the
// typed texts; these rules say what each mode writes.
//
// Modes (RunNumber): 1, 2 a result of run 1 or 2; 11, 21 the start time of day of run 1 or 2;
// 12, 22 the finish time of day of run 1 or 2.

#include "core/model/RaceData.h"

#include <QString>

namespace pistora {

inline bool IsTimeOfDayEntryMode(int mode)
{
    return mode > 9;
}
// The run a mode writes (1 or 2).
int TimeEntryRun(int mode);

// What the result field shows when a bib is typed.
QString TimeEntryShownText(const CompetitorType &competitor, int mode, bool crossCountry);
// The gate field is there while the run shown is disqualified (results modes only).
bool TimeEntryGateShown(const CompetitorType &competitor, int mode);

// The entry of `text` for the competitor: true when the run changed. Refusals are told through
// the prompts ("Cannot assign a finish time of Day ...", "Start is later ..."); a finish time of
// day over a disqualification asks before setting TIME.
bool EnterTimeEntryResult(CompetitorType &competitor, int mode, const QString &text);
// The gate of a disqualification: true when it changed (its audit line completes the DSQ's line).
bool EnterTimeEntryGate(CompetitorType &competitor, int mode, const QString &text);

// "Keep list sorted": sorts the half for the competitors tab: the final results when the mode's run
// is the race's last, else run-1 results. Refused (false, nothing moves) while a timing screen
// shows, as that screen follows the list's order.
bool SortForTimeEntry(SexType &half, int mode, bool timingScreenShowing);
// The warning given once when "Keep list sorted" is refused.
QString TimeEntryNoSortText();

} // namespace pistora
