#pragma once

// The result audit report of the technical delegate: where the results of one or both runs came
// from. For each source of results (AuditSources in core/model/AuditReasons.h, then a section for
// any other reason found, then "No Audit Entries") it lists the competitors whose newest audit
// line of the run names that source: in full when the result has more than one audit line, as a
// list of bibs when it has one. Pages end at 44 lines with the footer of code 0.
//
// The report orders a copy of the range (by bib, then the longest histories first) and leaves the
// list's order alone: the timing screens call the next starter from it.

namespace pistora {

struct ReportContext;
class TReportWriter;

// The report over list positions start..fini of the context's half; runRequested 1 run 1, 2 run 2,
// 3 both (run 1's sections, then run 2's).
void AuditReport(const ReportContext &context, TReportWriter &report, int start, int fini, int runRequested);

} // namespace pistora
