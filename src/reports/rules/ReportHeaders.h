#pragma once

// The blocks every report of a race shares, so that all of them carry the federation's layout:
//
//   WriteReportTitle   the title block (governing body, race name, race code, club and date, area
//                      and division, a rule): the first block of every page of most reports;
//   WriteRaceHeader    the title block, the spaced event title, the report's own title, and the
//                      jury and technical data laid out by the kind of event: page 1 of most
//                      reports;
//   WritePageFooter    date, area, points list, race code, discipline, sex, footer code and page
//                      number, the data-processing line, the extra line of the race and the page
//                      marker: the end of every page;
//   WriteCondensedHeader / WriteCondensedFooter   the same for the two-column condensed lists.
//
// Each block is handed the report's context and writer. While the context's form is graphic, the
// title block, the jury block and the page footer fill the named fields of GraphicReport() instead
// of writing lines (the judged events' jury and technical text is written in both forms).
//
// All data is read from the current half of Race; fixed texts go through Language with the
// context. Each routine
// guards its body: a failure is recorded in the error trace and the lines written so far stay.
// The race header leaves the event title in the writer's DescriptionHold for the report.
//
// A report that paginates with TReportPaginator ends its pages with WritePageFooter(code, page)
// in its EndPage hook and opens the next with WriteReportTitle and its headings in StartPage.

#include "reports/rules/ReportWriter.h"

#include <QString>

namespace pistora {

struct HeaderDataType;
struct ReportContext;

// " FIS " on a FIS level, five blanks otherwise.
QString FISMark(const HeaderDataType &header);
// A run's start time of day as "h:nn" (hours without a leading zero); "0:00" when not set.
QString RunStartText(const ReportContext &context, int run);
// The text the main window's points-list box of the current sex shows: the half's chosen national
// or FIS list (masters keep both sexes on the men's lists).
QString PointsListBoxText(const ReportContext &context, bool fisList);

// One line: the governing body centred.
void AddGoverningBodyLine(const ReportContext &context, TReportWriter &report);
// The eight lines of the title block.
void WriteReportTitle(const ReportContext &context, TReportWriter &report);
// The title block, the event title and `description` (the report's title, e.g. "OFFICIAL
// RESULTS"; may be empty; passed through Language here), and the jury and technical block. A
// description starting with "FINALS LADDER" leaves out the forerunners and the run headings.
void WriteRaceHeader(const ReportContext &context, const QString &description, TReportWriter &report);
// The page footer of a report's `footerCode` (its number in the footer id) for page `page`,
// ending with the page marker.
void WritePageFooter(const ReportContext &context, int footerCode, int page, TReportWriter &report);
// The first block of every page of the condensed start list of run 1 or 2.
void WriteCondensedHeader(const ReportContext &context, int run, TReportWriter &report);
// The end of every page of the condensed start lists.
void WriteCondensedFooter(TReportWriter &report);

// Graphic form: the forerunner, course-condition and technical delegate's fields of the bottom
// bands.
void GraphicsSetForerunnersAndCourseConditions(const ReportContext &context);

// The time of list position `whoIAm` behind the fastest competitor of result code `runNumber`
// (within its para category on para races), for result code `resultWanted` ("0.52"); empty for
// position 0, for the fastest competitor itself and when either has no time; in the context's
// time precision.
QString DifferenceFromWinnerString(const ReportContext &context, int whoIAm, int runNumber, int resultWanted);

} // namespace pistora
