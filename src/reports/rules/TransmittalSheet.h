#pragma once

// Three fixed-layout text outputs: the race result transmittal sheet that goes to the national
// federation with the results, the seed cards printed on label stock (one card per competitor,
// with his seed points), and the run times for proofing one run against the timing records.

#include "reports/rules/ReportOptions.h"

namespace pistora {

struct ReportContext;
class TReportWriter;

// The whole sheet for the context's half, ending with the page marker.
void TransmittalSheet(const ReportContext &context, TReportWriter &report);

// Cards for list positions start..fini in the current order, on the stock chosen: rows of two
// labels (5 rows a page on Avery 5163, 10 on Avery 5161) or 9 wide cards a page, with the page
// marker between pages. The cards print in the writer's seed-card mode (its label stock is set
// here), so a card row always falls on the same label; only a printer shows the alignment.
void SeedCards(const ReportContext &context, TReportWriter &report, int start, int fini, const SeedCardOptionsType &options);

// The times of run `run` of the competitors of start..fini that have one; 42 lines a page, footer
// code 99. sortFirst orders run 1 by start number and run 2 in the second-run order first.
void ProofingReport(const ReportContext &context, TReportWriter &report, int run, int start, int fini, bool sortFirst);

} // namespace pistora
