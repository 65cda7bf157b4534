/*
 * Gives a paginator the callbacks that close and open its pages, and prints the technical
 * delegate's block. The callbacks hold copies of the context and the heading texts or function, so
 * they may run long after the setup call. Those of ClosingListPages also hold the object's
 * address, so it must live as long as the paginator can still break a page. Its closing_ flag
 * switches both callbacks together from list pages to closing pages.
 */
#include "reports/rules/EventListParts.h"

#include "core/base/TextUtils.h"
#include "core/model/RaceData.h"

#include "reports/rules/ReportContext.h"
#include "reports/rules/ReportHeaders.h"
#include "reports/rules/ReportLanguage.h"
#include "reports/rules/ReportPaginator.h"
#include "reports/rules/ReportWriter.h"

namespace pistora {

void SetTitledPageHooks(TReportPaginator &pages, const ReportContext &context, const std::function<void()> &headings)
{
    pages.EndPage = [context](TReportPaginator &p) {
        if (p.Page() == 1)
            p.Writer().AddBlankLines(1);
        WritePageFooter(context, p.FooterCode(), p.Page(), p.Writer());
    };
    pages.StartPage = [context, headings](TReportPaginator &p) {
        WriteReportTitle(context, p.Writer());
        headings();
    };
}

ClosingListPages::ClosingListPages(TReportPaginator &pages, const ReportContext &context, const QString &heading,
                                   const QString &rule, std::function<int(int)> blankLinesBefore, bool narrow)
    : pages_(pages)
{
    pages.EndPage = [this, context, blankLinesBefore, narrow](TReportPaginator &p) {
        if (closing_) {
            WritePageFooter(context, p.FooterCode(), p.Page(), p.Writer());
            return;
        }
        p.Writer().AddBlankLines(blankLinesBefore(p.Counter()));
        // The footer prints outside the narrow indent, so the marker is switched off before it and
        // on again for the next page's rows.
        if (narrow)
            p.Writer().AddIndentMarker(false);
        WritePageFooter(context, p.FooterCode(), p.Page(), p.Writer());
        if (narrow)
            p.Writer().AddIndentMarker(true);
    };
    pages.StartPage = [this, heading, rule](TReportPaginator &p) {
        if (closing_) {
            p.Writer().AddBlankLines(5);
            // The page's counter starts at 1: the five lines count as 5.
            p.Count(4);
            return;
        }
        p.Writer().AddBlankLines(1);
        p.Writer().AddLine(heading);
        p.Writer().AddLine(rule);
        p.Writer().AddBlankLines(1);
    };
}

void ClosingListPages::StartClosing(int limit)
{
    // Set before the break below, so that this very break already ends and opens its pages in the
    // closing form. A counter equal to the limit still stays on the page.
    closing_ = true;
    if (pages_.Counter() > limit) {
        pages_.PadToLimit();
        pages_.BreakPage();
    }
}

void WriteDelegateSignature(const ReportContext &context, TReportWriter &report)
{
    const OfficialsDataType &officials = CurrentHalf().NonComp.Officials;
    // 48 blanks and a name padded to 26 put the "#" in column 75.
    QString name = Blanks(48) + PadRight(officials.TD.Name, 26);
    if (!officials.TDFISNumber.isEmpty())
        name += QStringLiteral("#") + officials.TDFISNumber;
    report.AddBlankLines(1);
    report.AddLine(Blanks(48) + Language(context, QStringLiteral("TECHNICAL DELEGATE")));
    report.AddBlankLines(1);
    report.AddLine(name);
}

} // namespace pistora
