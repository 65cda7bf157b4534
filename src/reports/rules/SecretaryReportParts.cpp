/*
 * Builds the title blocks and page ends that several text reports have in common. The race header
 * is turned into a sport wording, which goes into a spaced and centred line under the title, while
 * the page helpers work through the paginator's writer and counter so that a report can use them
 * at its page breaks.
 */
#include "reports/rules/SecretaryReportParts.h"

#include "core/base/ErrorTrace.h"
#include "core/base/TextUtils.h"
#include "core/model/RaceData.h"
#include "core/model/RaceKinds.h"
#include "core/results/RaceCodes.h"
#include "reports/rules/ReportContext.h"
#include "reports/rules/ReportHeaders.h"
#include "reports/rules/ReportLanguage.h"
#include "reports/rules/ReportPaginator.h"
#include "reports/rules/ReportWriter.h"

namespace pistora {

namespace {
constexpr const char *Module = "Print";
} // namespace

QString SportDescription(const HeaderDataType &header)
{
    return Guarded(Module, 6501, QString(), [&] {
        const QString sport = SportHeading(header);
        // Halfpipe, slopestyle and big air are recognised only for snowboard or freestyle headers.
        // The first match wins, and the discipline's title serves all the rest.
        const bool judgedKind = header.Snowboard || header.Freestyle;
        if (judgedKind && IsHalfpipe(header))
            return sport + QStringLiteral(" HALFPIPE");
        if (judgedKind && IsSlopestyle(header))
            return sport + QStringLiteral(" SLOPESTYLE");
        if (judgedKind && IsBigAir(header))
            return sport + QStringLiteral(" BIG AIR");
        if (IsFreeskiSX(header))
            return sport + QStringLiteral(" SKI CROSS");
        if (IsSnowboardBX(header))
            return sport + QStringLiteral(" SNOWBOARDCROSS");
        return sport + DisciplineTitle(header.RaceType);
    });
}

QString SpacedDescriptionLine(const ReportContext &context, const QString &description)
{
    return Guarded(Module, 6502, QString(), [&] {
        const QString text = TrimBlanks(description) + QStringLiteral("  ") + Language(context, GenderWordUpper(Race.CurrentSex));
        // Centring comes last because spacing out the letters changes the length to be centred.
        return CenterText(SpaceOutLetters(UpperCaseCp1252(text)), ReportLineWidth);
    });
}

void WriteDescribedTitleBlock(const ReportContext &context, TReportWriter &report, const QString &description,
                              const QString &title)
{
    GuardedVoid(Module, 6504, [&] {
        WriteReportTitle(context, report);
        report.AddBlankLines(1);
        report.DescriptionHold = description;
        report.AddLine(SpacedDescriptionLine(context, description));
        report.AddLine(CenterText(title, ReportLineWidth));
    });
}

void WriteSportTitleBlock(const ReportContext &context, TReportWriter &report, const QString &title)
{
    WriteDescribedTitleBlock(context, report, SportDescription(ReportHalf(context).NonComp.Header), title);
}

void TitlePageStart(const ReportContext &context, TReportPaginator &pages)
{
    GuardedVoid(Module, 6505, [&] {
        WriteReportTitle(context, pages.Writer());
        pages.Writer().AddBlankLines(1);
    });
}

void PaddedPageEnd(const ReportContext &context, TReportPaginator &pages, bool oneWhenPast)
{
    GuardedVoid(Module, 6503, [&] {
        // The counter has to be read before PadToLimit fills the page. With a limit of 60 and
        // oneWhenPast set, a counter of 62 gives one blank line, while 61 still gives two.
        const bool past = oneWhenPast && pages.Counter() > pages.Limit() + 1;
        pages.PadToLimit();
        pages.Writer().AddBlankLines(past ? 1 : 2);
        WritePageFooter(context, pages.FooterCode(), pages.Page(), pages.Writer());
    });
}

} // namespace pistora
