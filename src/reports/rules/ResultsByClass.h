#pragma once

// The results of an alpine, snowboard or freeski race grouped by class: for each class its
// heading, the finishers ranked within the class (equal times share a rank), then the groups of
// the class's competitors without a result (not permitted to start, did not qualify, did not
// start, did not finish, disqualified, per run). Each row of a class goes to the first group it
// fits, wherever the list's order put it; a row that fits none (an unsorted list, a second-run
// status held in run 2) is listed after the class's groups, so every competitor of the range
// appears once and the report always ends.

#include "core/model/RaceData.h"

#include <QString>

#include <memory>

namespace pistora {

struct ReportContext;
class TReportWriter;

// The title the one-run entries pass: "RESULTS BY CLASS" on a one-run race, else with " 1ST RUN"
// or " 2ND RUN".
QString ClassResultsOneRunTitle(int numRuns, int run);

// The name and the club of a national two-run line in 31 columns: a name of 28 characters leaves
// the club 3, of 27 characters 4; any other name is padded or cut to 26 and the club takes 5.
QString ClassResultsNameAndClub(const QString &name, const QString &club);

// The report over rows Start..Fini of the current half. Asks "Start each class on a new page";
// on national levels the options window (nation/year or club/year); Cancel gives false with the
// preview empty. SortFirst orders the range by final result, then by class.
bool ResultsByClass(const ReportContext &context, TReportWriter &writer, int Start, int Fini, bool SortFirst,
                    bool WithRanks, const QString &Description);
// The same report of another half (a changed copy of the current one), which SortFirst orders.
bool ResultsByClass(SexType &half, const ReportContext &context, TReportWriter &writer, int Start, int Fini,
                    bool SortFirst, bool WithRanks, const QString &Description);

// The results of one run by class are made on a copy of the half as it would be for a one-run
// race of that run: run 2 copied over run 1 for the second run, no race points (a two-run race's
// points are of the combined result), one run. The half itself is never changed, so a timing
// screen, the timed save and the live results go on with it while the report shows.
std::unique_ptr<SexType> OneRunClassResultsHalf(const SexType &half, int run);

} // namespace pistora
