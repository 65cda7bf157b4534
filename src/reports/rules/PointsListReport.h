#pragma once

// The points list report: list number, name, class, club or nation, year of birth and the seed
// points of the list the race is scored on (national points on a national-level race, FIS points
// on a FIS level), for a range of the current half in the current order. 40 lines a page (37
// competitors on page 1), footer code 0. In the graphic form the same routine fills the graphic
// table (six columns); rows beyond the table are counted by the table, and the engine tells the
// user how many were left out.

namespace pistora {

struct ReportContext;
class TReportWriter;

// Over list positions start..fini; sortFirst orders the range by seed points first (descending
// on snowboard races). A national-level text report asks for the nation or club column first
// (the report options window); false when that is cancelled.
bool PointsList(const ReportContext &context, TReportWriter &report, int start, int fini, bool sortFirst);

} // namespace pistora
