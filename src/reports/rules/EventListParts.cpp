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

void WriteDelegateSignature(const ReportContext &context, TReportWriter &report)
{
    const OfficialsDataType &officials = CurrentHalf().NonComp.Officials;
    QString name = Blanks(48) + PadRight(officials.TD.Name, 26);
    if (!officials.TDFISNumber.isEmpty())
        name += QStringLiteral("#") + officials.TDFISNumber;
    report.AddBlankLines(1);
    report.AddLine(Blanks(48) + Language(context, QStringLiteral("TECHNICAL DELEGATE")));
    report.AddBlankLines(1);
    report.AddLine(name);
}

} // namespace pistora
