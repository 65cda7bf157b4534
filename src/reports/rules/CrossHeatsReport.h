#pragma once

// The cross heats report of snowboard cross and ski cross events: for each round chosen (final,
// semi final, quarter final, qualification, pre-heat), every heat in heat order with its
// competitors and their rank in the heat, over list positions st..fini of the current half. The
// report orders the range by heat for each round it prints and leaves the list in the order it
// had.

#include "reports/rules/ReportOptions.h"

namespace pistora {

struct ReportContext;
class TReportWriter;

inline constexpr int CrossHeatsFooterCode = 99;

// The title of heat `heat` of round `round`: "Heat : Final" and "Heat : Consolation" in the
// final, "Heat : " and the number otherwise.
QString CrossHeatTitle(int round, int heat);

void BXHeatsReport(const ReportContext &context, TReportWriter &report, int st, int fini, const BXRoundsChoiceType &rounds);

} // namespace pistora
