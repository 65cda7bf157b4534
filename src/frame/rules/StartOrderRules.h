#pragma once

// The start-order and start-time tools of the Competitors tab without their windows: the drawn
// start order with its top seed, snow seeds, start times copied or set for a block, pursuit
// second-run starts, the cross-country run-2 unit adjustment, moving a block of rows and the
// finals-bracket ladder. Everything works on the current half; the commands that only ask
// questions ask them here, and the window refills the grid afterwards.

#include <QString>
#include <QtGlobal>

namespace pistora {

// --- Automatic assignment ----------------------------------------------------------------------

// The warning when results exist, and the confirmation that lists the steps.
QString AutomaticAssignmentStopWarning();
QString AutomaticAssignmentStepsText();

// The top seed drawn: from the header's NumInTopSeed (cut to the list), widened while the next
// competitor has the same points, and that group drawn at random. Returns the group size (0
// without a top seed).
int DrawTopSeed();

// A random draw of the whole list, then the seed points (higher first on a snowboard race), the
// top seed drawn and start numbers from 1.
void DrawStartOrder();

// --- Start times -------------------------------------------------------------------------------

// "all" for the whole grid (rows 1 to the last), else "the n selected".
QString RangeWording(int first, int last, int lastRow);

// Run 1's start of first..last from the published start, or from one time of day (ms); a
// competitor without a finish who is not disqualified is then on course (status DNF). Marked
// changed.
void CopyPublishedStarts(int first, int last);
void SetRunOneStarts(int first, int last, qint32 timeOfDayMs);

// "Assign Start Time to Block / All": asks the time (starting from and keeping `startTimeToSet`)
// and sets it. True when the starts were set.
bool AskAndSetBlockStartTime(int first, int last, QString &startTimeToSet, const QString &wording);

// Pursuit: run 2 of first..last cleared, and every run-1 finisher starts run 2 at T0 plus his
// run-1 time behind the winner, both in whole seconds (status DNF, on course). The range is
// sorted by run 1 first. Returns how many got a start.
int SetPursuitStarts(int first, int last, qint32 t0Ms);
// The whole command with its questions and closing message; true when the starts were set.
bool PursuitSecondRunStartsCommand(int first, int last);

// Run-2 starts kept in milliseconds of the day become microseconds. A start already in
// microseconds (anything past 00:01:26.4 of the day) is left alone, so running it again changes
// nothing. Returns how many were changed.
int AdjustRunTwoStartsToMicroseconds();

// --- Snow seed ---------------------------------------------------------------------------------

// The bottom fifth of the list: how many may be snow-seeded.
int SnowSeedMaximum(int numberComps);
// Clears every snow seed, draws `count` of the `maximum` highest start numbers and seeds them,
// then orders the list by start number.
void AssignSnowSeed(int count, int maximum);
// The whole command with its questions; true when the list changed.
bool SnowSeedCommand();

// --- Move --------------------------------------------------------------------------------------

// Moves the block first..last to stand before grid row `target` (the row after the list ends it).
// A target inside the block, or beyond the row after the list, moves nothing; false then.
bool MoveBlock(int first, int last, int target);

// --- Finals bracket ----------------------------------------------------------------------------

// Number of qualifiers of a PGSNumQualify setting (0 eight, 1 sixteen, 2 thirty-two); 0 for others.
int BracketSize(int pgsNumQualify);
// The list position that takes bracket slot `slot` (1-based) of a bracket of that size.
int BracketPosition(int size, int slot);
// Every competitor's LadderPosition 999, then, when the half fills the bracket of the header's
// PGSNumQualify, the first positions get their slots.
void AssignBracketLadder();

} // namespace pistora
