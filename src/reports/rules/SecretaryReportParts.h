#pragma once

// What the race secretary's and the technical delegate's text reports share (the competitor lists,
// the financial and notes reports, the points list, the EET and the audit reports): the event
// line under the title block, and the end of a page padded to the report's limit.

#include <QString>

namespace pistora {

struct HeaderDataType;
struct ReportContext;
class TReportPaginator;
class TReportWriter;

// The sport, then " HALFPIPE", " SLOPESTYLE", " BIG AIR" (snowboard and freeski judged events),
// " SKI CROSS", " SNOWBOARDCROSS", or else the discipline's title.
QString SportDescription(const HeaderDataType &header);
// The description and the sex word of the current half, upper case, letter-spaced, centred in 80.
QString SpacedDescriptionLine(const ReportContext &context, const QString &description);
// The title block, a blank line, the spaced line of `description` (left in the writer's
// DescriptionHold) and the report's title (already in the report language) centred.
void WriteDescribedTitleBlock(const ReportContext &context, TReportWriter &report, const QString &description,
                              const QString &title);
// The same with SportDescription.
void WriteSportTitleBlock(const ReportContext &context, TReportWriter &report, const QString &title);
// A following page's start without column headings: the title block and a blank line.
void TitlePageStart(const ReportContext &context, TReportPaginator &pages);
// A page's end: blank lines up to the limit, two more, the page footer of the report's code and
// page. With oneWhenPast, one blank line only when the counter is past the limit by more than a
// line (a page forced to end early by padding).
void PaddedPageEnd(const ReportContext &context, TReportPaginator &pages, bool oneWhenPast = false);

} // namespace pistora
