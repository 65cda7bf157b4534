#pragma once

// Second-run start orders and final orders that are a procedure of several orderings and cuts
// (Sort.h), each fixed by a rule of the sport. Like the orderings they work on list positions
// first..last of the current half and exchange whole records; each guards its body.

#include <QtGlobal>

namespace pistora {

struct SexType;

// Group size used when neither the caller nor the header's NumInTopSeed gives one.
inline constexpr int DefaultBibboGroup = 15;

// Second-run order: run-1 results (equal times in descending start number) with the best group
// reversed. A group size of 0 means the header's NumInTopSeed (15 when that is 0 too); the group
// is cut to run-1 finishers and widened over a tie at its last place. usedSize receives the size
// actually reversed (0 when the range is empty or the group size negative).
void BibboOrder(int first, int last, int groupSize, int &usedSize);

// Masters running order by class and sex: class 14 of both sexes first, then women and men of
// each class from 13 down to 10 in turn, then women's classes 9 down to 2, women of any other
// class, men's 9 down to 2, men of any other class.
void SortMastersRunningOrder(int first, int last, bool descending);

// Masters second-run order: by class in running order and, within a class, by time order
// 0 "Bibbo" reversal of the best 5, 1 fastest to slowest, 2 slowest to fastest. Placement of
// run-1 non-finishers: 0 at the end of their class, 1 after everybody with a run-1 time, 2 as 0.
void SortMastersSecondRun(int first, int last, int timeOrder, int placement);

// Places the run-1 non-finishers below the run-1 finishers of a second-run list: finishers first
// (as they stand), then the included non-finishers by start number, then the excluded DNS, DSQ
// and DNF groups, each in its previous order. Mind the order of the three flags.
void ArrangeRunOneNonFinishers(int first, int last, bool includeDNF, bool includeDSQ,
                               bool includeDNS);

// Collegiate team seeding of the second run: everybody outside the scoring trios first (slowest
// run 1 first, non-finishers before them), then the scoring trios from the largest team total to
// the smallest, each trio slowest first. Sets SullivanTotal and SullivanMark of the range.
void SullivanSeedingOrder(int first, int last);

// Orders neighbours with equal scores in judged round `round` by the tie-break rules.
void BreakJudgedTies(int round, int first, int last);
void BreakJudgedTies(SexType &half, int round, int first, int last);

// Final order of a judged event: finalists by final score, then the semi-finalists not in the
// final by semi-final score, then the rest by their first-round score. The header's
// SnowboardCurrentRound is the same afterwards, also when the ordering fails.
void SortJudgedFinalOrder(int first, int last);
void SortJudgedFinalOrder(SexType &half, int first, int last);

} // namespace pistora
