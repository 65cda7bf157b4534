#pragma once

// The report of a cross-country race penalty (the rule and its values: core/results/Penalty.h).
// Reached through DoPenaltyReport, which hands it every race with the cross-country flag.

#include "reports/rules/PenaltyResult.h"

namespace pistora {

class TReportWriter;
struct ReportContext;

// The "PENALTY CALCULATION" report of a computed cross-country penalty, into `report` (nothing
// while its CreateRept is off).
void WriteXCPenaltyReport(const ReportContext &context, const XCPenaltyType &penalty, TReportWriter &report);

} // namespace pistora
