#pragma once

// The results of one run of the current half: the finishers in the order of the list with their
// rank and run time, then one section per status of those who did not finish the run (not
// permitted to start, did not start, did not finish, disqualified; on run 1 also the second-run
// statuses held in run 1, when the range has any). Every row of the range appears in its
// finishers' list or its status section, whatever the order of the list; sorting first puts the
// range in run-result order.

#include <QString>
#include <QtGlobal>

namespace pistora {

struct ReportContext;
class TReportWriter;

// The report title: "OFFICIAL RESULTS" or "UNOFFICIAL RESULTS", with " - 2nd Run" for run 2 and
// " - 1st Run" for run 1 of a two-run race.
QString RunResultsTitle(bool official, int run, int numRuns);

// The title of a status section of a run; empty for a status the run has no section for.
QString RunSectionTitle(int run, qint32 status);

// The report over rows Start..Fini: the options asked (Cancel gives false, the race untouched;
// the graphic form's options window has asked already), the range sorted by the run's result
// when SortFirst, the lines written into `writer` or, in the graphic form of `context`, the rows
// into the graphic report table.
bool RunResults(const ReportContext &context, TReportWriter &writer, int Run, int Start, int Fini, bool SortFirst);

} // namespace pistora
