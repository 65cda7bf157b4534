#pragma once

// What the text start lists of both runs share: their page geometry, the club column question,
// the page hooks and the year-of-birth column.

#include <QString>

#include <functional>

namespace pistora {

struct CompetitorType;
struct ReportContext;
class TReportPaginator;
class TReportWriter;

// 15 competitors below the race header of page 1, 42 on the others.
constexpr int StartListFirstPageCounter = 27;
constexpr int StartListPageLimit = 42;

// "Include Club/Quota" when some competitor of the range has one: Yes/No, or Cancel.
enum class ClubChoice { Without, With, Cancelled };
ClubChoice AskClubColumn(const ReportContext &context, int start, int fini);

// A page closed by a row that did not fit (not the padded last page) of page 1 gets a blank line
// before its footer; a following page opens with the title block and the list's `headings`.
// The footer and the title block are those of the report's context.
void SetStartListPageHooks(const ReportContext &context, TReportPaginator &pages,
                           std::function<void(TReportWriter &)> headings);

// "/" and the two last digits of the year of birth; three blanks when it is not known.
QString SlashYearOfBirth(const CompetitorType &c);

} // namespace pistora
