#pragma once

// The "PENALTY CALCULATION" reports of the race penalty. The rule and its values are the core's
// (core/results/Penalty.h, the sort and the national pass in core/files/PenaltyPass.h); these
// routines print the values, as text lines into the writer they are given, or as rows of the
// graphic report table.
//
// Every report asks for the penalty through DoPenaltyReport, which computes it (sorted when
// asked, the national pass when the context says so), writes the report when asked and keeps
// the values the other reports read in the writer. A caller uses a penalty only when the result
// says it was computed: a calculation that failed or that the rule cannot make gives NoPenalty
// and says which.

#include "core/results/Penalty.h"
#include "reports/rules/PenaltyResult.h"

#include <QString>
#include <QStringList>

namespace pistora {

class TReportWriter;
struct ReportContext;

// The first column of a line at the start, in the report language: the final rank of a row with
// race points, else the run status ("DNS2", "DNF2", "DSQ2", "DNQ2", "DNF1", "DSQ1") or empty.
QString StartRankText(const ReportContext &context, int position, int st, int fini);
// The event title of the penalty calculation and the snowboard point report: the sport, then the
// judged or cross event or the discipline.
QString PenaltyEventDescription(const ReportContext &context, const HeaderDataType &header);

// The "PENALTY CALCULATION" report of a computed penalty, written into `report` (nothing while
// its CreateRept is off).
void WriteRacePenaltyReport(const ReportContext &context, const RacePenaltyType &penalty, TReportWriter &report);

// The calculation as rows of the graphic report table.
void WriteRacePenaltyGraphicRows(const ReportContext &context, const RacePenaltyType &penalty);

// What a penalty pass computed, as the reports take it: the report written into `report` only
// when createTheReport (output is on again on every exit), the graphic rows when the context asks
// for them, and the computed values kept in `report`. The minimum-penalty warning is shown at
// once, or appended to `deferredWarnings` when given, for a caller that must first put the race
// back. Gives the record's result.
PenaltyResultType ReportPenalty(const PenaltyRecordType &record, bool createTheReport, const ReportContext &context,
                                TReportWriter &report, QStringList *deferredWarnings = nullptr);

// The one entry to the race penalty over rows st..fini of the current half: PenaltyPass (sorted
// into result order first when SortFirst, the national pass when the context says so), then
// ReportPenalty.
PenaltyResultType DoPenaltyReport(const ReportContext &context, TReportWriter &report, bool SortFirst,
                                  bool CreateTheReport, int st, int fini, QStringList *deferredWarnings = nullptr);

// The menu's penalty report over rows st..fini into `report`: the list choice (a national race
// has only its own list), then one calculation with its report per chosen list. False when the
// choice was cancelled or no penalty came of the last calculation (the user is told why). In the
// graphic form: the calculation of the race's own list as the graphic report.
bool PenaltyReport(const ReportContext &context, TReportWriter &report, bool SortFirst, int st, int fini);
// The graphic penalty report: the calculation of the race's own list as rows of the graphic
// report table.
bool GraphicPenaltyReport(const ReportContext &context, TReportWriter &report, bool SortFirst, int st, int fini);

// Messages of the penalty report.
QString ManualPenaltyMessage();      // fewer than ten finishers
QString PenaltyFailedMessage();      // the calculation stopped on an error

} // namespace pistora
