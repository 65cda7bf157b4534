/*
 * Supplies the pieces a text start list is put together from: the answer on the club column, the
 * hooks that close and open its pages, and the short year of birth. A list sets the hooks on its
 * paginator before it writes rows, since footers, titles and repeated headings come from them.
 */
#include "reports/rules/TextStartListParts.h"

#include "core/base/Prompts.h"
#include "core/base/TextUtils.h"
#include "core/model/RaceData.h"
#include "core/results/Lookup.h"
#include "reports/rules/ReportContext.h"
#include "reports/rules/ReportHeaders.h"
#include "reports/rules/ReportLanguage.h"
#include "reports/rules/ReportPaginator.h"
#include "reports/rules/ReportWriter.h"

namespace pistora {

ClubChoice AskClubColumn(const ReportContext &context, int start, int fini)
{
    // With no quota in the range the question is skipped, as the column would be blank.
    if (!AnyClubQuotaInRange(CurrentHalf(), start, fini))
        return ClubChoice::Without;
    switch (ThePrompts().ask(Language(context, QStringLiteral("Include Club/Quota")), PromptKind::Confirmation,
                             {PromptButton::Yes, PromptButton::No, PromptButton::Cancel}, PromptButton::Yes)) {
    case PromptButton::Yes:
        return ClubChoice::With;
    case PromptButton::No:
        return ClubChoice::Without;
    default:
        return ClubChoice::Cancelled;
    }
}

void SetStartListPageHooks(const ReportContext &context, TReportPaginator &pages,
                           std::function<void(TReportWriter &)> headings)
{
    // The context is captured by value, so the hook does not depend on the caller's object.
    pages.EndPage = [context](TReportPaginator &p) {
        if (p.Page() == 1 && p.Counter() > p.Limit())
            p.Writer().AddBlankLines(1);
        WritePageFooter(context, p.FooterCode(), p.Page(), p.Writer());
    };
    pages.StartPage = [context, headings = std::move(headings)](TReportPaginator &p) {
        WriteReportTitle(context, p.Writer());
        headings(p.Writer());
    };
}

QString SlashYearOfBirth(const CompetitorType &c)
{
    // Both forms take three columns: 2007 gives "/07", 0 gives blanks.
    return c.YearOfBirth == 0 ? Blanks(3) : QLatin1Char('/') + IntToTextZeroPad(c.YearOfBirth % 100, 2);
}

} // namespace pistora
