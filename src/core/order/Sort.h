#pragma once

// Orderings of the competitor list. The list order of a half is itself data (start order, grid,
// reports, uploads), so every ordering reorders list positions first..last (1-based) of the
// current half (or of the half given: the results files order a copy) in place by exchanging
// whole competitor records; positions outside the range never move and no field of a record is
// changed (except the ClassOrder work field of SortByClass).
//
// Ascending orders are stable. Descending orders come in three kinds that differ on ties:
// - "reverse": the ascending order reversed, so equal keys end up in the reverse of their
//   previous order (SortByBib, SortByName, ...);
// - "key": a stable descending sort, equal keys keep their previous order (SortByFISPoints, ...);
// - SortByClass and SortByClubQuota: a stable descending sort of their own.
//
// Each ordering guards its body: a failure (a range outside 1..500, a bad field number) is logged
// to the error trace and leaves every record whole.

#include "core/base/Array1.h"
#include "core/model/RaceData.h"

#include <QtGlobal>

#include <vector>

namespace pistora {

// One key per list position; key-based orderings fill the keys of their range and sort by them,
// and the keys travel with the records: after a sort SortKeys[p] is the key of the competitor now
// at p. The timing screens read it after BuildResultKeys.
extern Array1<qint32, MaxCompetitors> SortKeys;

// Sort keys that place results without a time after every time (BuildResultKeys). M is the
// largest 32-bit integer.
inline constexpr qint32 SortKeyMax = 2147483647;

// --- Machinery ---------------------------------------------------------------------------------

// Stable ascending / descending order of the range by SortKeys.
void SortByKeys(int first, int last);
void SortByKeysDescending(int first, int last);
// Exchanges first with last, first + 1 with last - 1, and so on to the middle.
void ReverseRange(int first, int last);
// Fills SortKeys for every competitor of the current half with its result key for a code (1 run
// 1, 2 run 2, 3 combined, 4 best run; on judged events 4 is the current round's third run).
// Ascending keys give the result order on timed events: times, then the unranked groups; on
// judged events the result order is descending (scores high to low). Positions beyond the
// number of competitors get 0.
void BuildResultKeys(int code);
// The keys BuildResultKeys gives, into keys of the caller's own (a display that orders its own
// list of positions leaves the shared keys to the timing screens).
void ResultKeysOf(const SexType &half, int code, Array1<qint32, MaxCompetitors> &keys);
// BuildResultKeys (code), then SortByKeys.
void SortByRunResultKeys(int code, int first, int last);
void SortByRunResultKeys(SexType &half, int code, int first, int last);

// --- Orderings by a field (ascending when the flag is set) -------------------------------------

void SortByBib(int first, int last, bool ascending);         // numeric bibs by value; reverse
void SortByBib(SexType &half, int first, int last, bool ascending);
void SortByStartNumber(int first, int last, bool ascending); // as bibs; reverse
void SortByStartNumber(SexType &half, int first, int last, bool ascending);
void SortByYearOfBirth(int first, int last, bool ascending); // reverse
void SortByUSSAPoints(int first, int last, bool ascending);  // national points; reverse
void SortByUSSAPoints(SexType &half, int first, int last, bool ascending);
// FIS points; on non-snowboard races a competitor without FIS points follows every competitor
// with them, in national-points order. Key family.
void SortByFISPoints(int first, int last, bool ascending);
void SortByFISPoints(SexType &half, int first, int last, bool ascending);
// National points on level "U", else FIS points.
void SortBySeedPoints(int first, int last, bool ascending);
void SortBySeedPoints(SexType &half, int first, int last, bool ascending);
void SortByTeam(int first, int last, bool ascending);        // Team text; reverse
void SortByScoringTeam(int first, int last, bool ascending); // TeamScoringKey text; reverse
// Class order (masters: class number and sex; other races: the class's place in the age-class
// table of the program defaults), ties by class text. Own stable descending.
void SortByClass(int first, int last, bool ascending);
// The same order of another half (a report's copy).
void SortHalfByClass(SexType &half, int first, int last, bool ascending);
void SortByClubQuota(int first, int last, bool ascending); // own stable descending
void SortByName(int first, int last, bool ascending);      // upper-cased; reverse
void SortByNotes(int first, int last, bool ascending);     // reverse
// Complimentary entries (2147483647) come last ascending. Reverse.
void SortByAmountPaid(int first, int last, bool ascending);
void SortByUSSANumber(int first, int last, bool ascending);        // reverse
void SortBySeed(int first, int last, bool ascending);              // XCSeed text; reverse
void SortByDistance(int first, int last, bool ascending);          // reverse
void SortByPublishedStartTime(int first, int last, bool ascending); // run 1 AssStart; reverse
// The digit in MastersSex (the heat on snowboard races), anything else 0. Reverse.
void SortBySnowboardHeat(int first, int last, bool ascending);
// Custom field 1 or 2, as a decimal number (thousandths) or as text. Reverse.
void SortByCustom(int first, int last, int field, bool numeric, bool ascending);
void SortByTeamPoints(int first, int last, bool ascending);  // TeamScoringPoints; key family
void SortByParaCategory(int first, int last, bool ascending); // key family
void SortBySex(int first, int last, bool ascending);          // women first ascending; key family
// Masters groups: men's classes 1-4, men's 5-7, women, men's 8-14. Key family.
void SortByAgeClassGroup(int first, int last, bool ascending);
void SortByAuditCount(int first, int last, int run, bool ascending); // key family
// A time of day of the runs: which 1 run-1 start, 2 run-1 finish, 3 run-2 start, 4 run-2 finish;
// a missing time sorts last ascending. Key family.
void SortByTimeStamp(int which, int first, int last, bool ascending);
// Heat label of a cross round compared as text; competitors in no heat last.
void SortByHeat(int first, int last, int round);
// Final rank of a cross event; competitors without one last.
void SortByCrossRank(int first, int last);
void SortByCrossRank(SexType &half, int first, int last);
void SortByLadderPosition(int first, int last);
// Odd numeric bibs before even ones (a non-numeric bib counts as even), each group in its
// previous order.
void SplitOddEvenBibs(int first, int last);
// Pre-qualified competitors before / after the others, each group in its previous order.
void SortPreQFirst(int first, int last);
void SortPreQLast(int first, int last);
// A random draw of the range (RandomBelow, so tests can fix it).
void RandomOrder(int first, int last);

// --- Result orderings --------------------------------------------------------------------------

// Start number descending, then the result keys of the code, ascending or descending: equal
// results keep the higher start number first.
void SortByRunResult(int code, int first, int last, bool ascending);
void SortByRunResult(SexType &half, int code, int first, int last, bool ascending);
// Run 1 on one-run races, else combined; ascending.
void SortFinalResults(int first, int last);
void SortFinalResults(SexType &half, int first, int last);
// Seed points ascending, then the final result: equal results keep the better seed points first.
void SortResultsPointsTieBreak(int first, int last);
void SortResultsPointsTieBreak(SexType &half, int first, int last);
// Cross-country pursuit: both legs by total time, then second-leg and first-leg non-finishers.
void SortPursuitResults(int first, int last);

// --- A list that keeps its order ---------------------------------------------------------------

// Keeps the records of a half's list and puts them back, in their places, when it ends: a report
// that sorts for its own lines while a timing screen follows the list leaves the list as it found
// it. Whatever holds one keeps everything else from changing the list meanwhile.
class ListOrderKeeper {
public:
    explicit ListOrderKeeper(SexType &half);
    ~ListOrderKeeper();
    ListOrderKeeper(const ListOrderKeeper &) = delete;
    ListOrderKeeper &operator=(const ListOrderKeeper &) = delete;

private:
    SexType &half_;
    int count_ = 0;
    std::vector<CompetitorType> kept_;
};

} // namespace pistora
