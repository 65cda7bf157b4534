#pragma once

// What the Competitors tab's list commands do to the current half, without their dialogs: deleting
// the selected rows, finding a competitor, numbering, clearing bibs, start numbers and times,
// hiding the competitors of other nations, and telling the live-results service what changed. The
// window asks the questions and refills the grid.

#include "core/model/RaceData.h"

#include <QString>

namespace pistora {

// The Delete confirmation names at most this many competitors.
inline constexpr int DeleteMessageNames = 15;

// The confirmation text of Delete for the selected rows top..bottom (within the list).
QString DeleteConfirmationText(const SexType &half, int top, int bottom);

// Deletes list positions bottom up to top: each is reported to the companion program and the
// competitors below move up one place. Returns how many were deleted.
int DeleteCompetitors(SexType &half, int top, int bottom);

// The row Find selects for the typed text: the first competitor whose bib equals it (ASCII case
// ignored, as every bib look-up), else the next one after the current row, wrapping to the top,
// whose last name begins with it (case ignored); the current row itself is not tried. 0 when
// nothing matches or the text is empty.
int FindCompetitorRow(const SexType &half, const QString &text, int currentRow);

// Numbers first..last from `firstValue` on, skipping every whole number that a competitor of the
// half outside the range holds (the range is cleared first, so its own old numbers do not count).
// The range is marked changed.
void AssignStartNumbers(SexType &half, int first, int last, qint64 firstValue);
// The same for the current half.
void AssignStartNumbersFrom(qint64 value, int first, int last);

// Empties the bibs / start numbers of first..last and marks them changed.
void ClearBibs(SexType &half, int first, int last);
void ClearStartNumbers(SexType &half, int first, int last);

// Clears both runs, the judged rounds, the pre-qualification and the heat rounds of first..last
// and marks them changed.
void ClearTimes(SexType &half, int first, int last);

// Hides, from the last position up, every competitor whose team is not CAN (case ignored).
// Returns how many were hidden.
int HideNonCanadians(SexType &half);

// The "!!!! STOP !!!!" warning before start numbers are reassigned (or changed) while there are
// results.
QString StartNumbersStopWarning(bool reassign);

// The list commands over a range of the current half with their questions. `wholeList` says the
// range is the whole list because a single row is selected (the questions say "all competitors").
// Each returns whether the grid is to be refilled.
bool ReassignStartNumbersCommand(bool wholeList, int first, int last);
bool ClearStartNumbersCommand(bool wholeList, int first, int last);
bool ClearBibsCommand(bool wholeList, int first, int last);
// Clearing the whole list empties the timing log too; the timers' raw lines go in either case.
bool ClearTimesCommand(bool wholeList, int first, int last);

// The live-results service, while the current half is registered with it. A changed competitor
// is sent again whole ("A"). A competitor taken out of the list cannot be named any more, so the
// listing is sent again whole: emptied first, then every competitor, then closed. The second
// returns how many items did not fit into the send queue.
void QueueLiveResultsChange(int position);
int QueueLiveResultsListing();

} // namespace pistora
