#pragma once

// The cross-country reports: the page header they share, the start lists (interval and mass
// start, and the second leg of a two-day pursuit) and the result lists (two layouts, the pursuit
// with both legs and the total, and the results by class), over list positions start..fini of
// the current half.
//
// With sortFirst a report first puts exactly that range into its own order, in place. Times are
// shown with the context's precision: start times of day and the pursuit's leg and total times to
// the second, the run time with the decimals of the half (tenths, hundredths on a sprint).
//
// The technique is the main window's choice for the title of an interval or mass start race:
// 1 classic, 2 freestyle. The result lists ask the official/unofficial choice through the report
// options window and return false when it is cancelled (nothing is written then); the list of the
// results file (forSkiData) asks nothing, takes fixed options and is added under what the
// report already holds.

#include <QString>

namespace pistora {

struct CompetitorType;
struct ReportContext;
class TReportWriter;

// Footer codes of the cross-country lists.
inline constexpr int XCStartListFooterCode = 3;
inline constexpr int XCOfficialFooterCode = 8;
inline constexpr int XCUnofficialFooterCode = 7;

// The cross-country page header: title block, spaced title, `description`, the start time, the
// jury and technical data and the weather line.
void XCResultHeader(const ReportContext &context, TReportWriter &report, const QString &description, int technique);

bool XCStartList(const ReportContext &context, TReportWriter &report, int start, int fini, bool sortFirst, int technique);
bool XCPursuit2ndRunStartList(const ReportContext &context, TReportWriter &report, int start, int fini, bool sortFirst,
                              int technique);

bool XCResults(const ReportContext &context, TReportWriter &report, int start, int fini, bool sortFirst, bool forSkiData,
               int technique);
bool XCPursuitResults(const ReportContext &context, TReportWriter &report, int start, int fini, bool sortFirst,
                      int technique);
bool XCResults2(const ReportContext &context, TReportWriter &report, int start, int fini, bool sortFirst, int technique);
// Asks whether each class starts on a new page.
void XCResultsByClass(const ReportContext &context, TReportWriter &report, int start, int fini, bool sortFirst);

// ---- Column texts ----

// A time of day in milliseconds to the second, in width 10; blanks for none.
QString XCTimeOfDayText(qint64 ms);
// Run 1's time in 11 columns with the decimals of `precision`.
QString XCRunTimeText(const CompetitorType &c, int precision);
// A pursuit leg's time to the second, trimmed.
QString XCLegTimeText(const CompetitorType &c, int leg);
// The pursuit's total to the second, in width 9.
QString XCTotalTimeText(const CompetitorType &c);

} // namespace pistora
