/*
 * Prints a penalty that has already been worked out: the title, one line for each finisher handed
 * in, the totals and the signature block. The figures come from the XCPenaltyType argument and are
 * only formatted here, while the race names and officials come from the half of the report
 * context. The text is one page, so there is no paginator, and the writer is not cleared first.
 */
#include "reports/rules/XCPenalty.h"

#include "core/base/ErrorTrace.h"
#include "core/base/TextUtils.h"
#include "core/model/RaceData.h"
#include "core/results/RaceCodes.h"
#include "reports/rules/ReportLanguage.h"
#include "reports/rules/ReportWriter.h"
#include "reports/rules/ReportContext.h"
#include "reports/rules/ReportHeaders.h"

namespace pistora {

namespace {

constexpr const char *Module = "Print";

} // namespace

void WriteXCPenaltyReport(const ReportContext &context, const XCPenaltyType &p, TReportWriter &report)
{
    GuardedVoid(Module, 2602, [&] {
        const SexType &half = ReportHalf(context);
        const HeaderDataType &header = half.NonComp.Header;

        WriteReportTitle(context, report);
        // The description is left in the writer as well as used for the title line below.
        report.DescriptionHold = SportHeading(header) + DisciplineTitle(header.RaceType);
        report.AddLine(CenterText(SpaceOutLetters(UpperCaseCp1252(TrimBlanks(report.DescriptionHold) +
                                                                  QStringLiteral("  ") +
                                                                  GenderWordUpper(Race.CurrentSex))),
                                  ReportLineWidth));
        report.AddLine(CenterText(p.ListName + QStringLiteral(" ") + Language(context, QStringLiteral("PENALTY CALCULATION")),
                                  ReportLineWidth));
        report.AddBlankLines(1);
        report.AddLine(Language(context, QStringLiteral(" THE BEST 5 AT FINISH:")));
        report.AddBlankLines(1);
        report.AddLine(Language(context, QStringLiteral("  RACE    BIB    CODE   COMPETITOR                                ")) +
                       PadLeft(p.ListName, 4));
        report.AddLine(Language(
            context, QStringLiteral(" RESULT   NR.           SURNAME+NAME                  TIME      POINTS   3 USED")));
        report.AddBlankLines(1);

        for (const XCPenaltyLineType &line : p.Lines) {
            // The place is added without padding, so it must arrive at its full column width or
            // the rest of the line shifts.
            QString text = line.Place + PadLeft(line.Bib, 7) + PadLeft(line.Code, 9) + QStringLiteral("  ") +
                           PadRight(line.Name, 27) + PadLeft(line.Result, 9) + PenaltyPointsText(line.ListPoints, 10);
            // A finisher who does not count ends after the list points, which leaves the last
            // column blank.
            if (line.Counted)
                text += PenaltyPointsText(line.PenaltyPoints, 9);
            report.AddLine(text);
        }

        report.AddBlankLines(2);
        // 71 + 8 columns end the rule at column 79, as do the figures below it: 35 + 35 + 9.
        report.AddLine(Blanks(71) + QStringLiteral("--------"));
        report.AddLine(Blanks(35) + PadRight(QStringLiteral("TOTAL"), 35) + PenaltyPointsText(p.Total, 9));
        report.AddBlankLines(1);
        // The division appears here only as label text; the value was computed beforehand.
        report.AddLine(Blanks(35) + PadRight(QStringLiteral("CALCULATED PENALTY  (Total / 3.75)"), 35) +
                       PenaltyPointsText(p.Calculated, 9));
        report.AddBlankLines(1);
        // The applied penalty is a value of its own and may differ from the calculated one.
        report.AddLine(Blanks(35) + PadRight(QStringLiteral("PENALTY APPLIED:"), 35) + PenaltyPointsText(p.Result.Penalty, 9));
        report.AddBlankLines(3);
        WritePenaltySignature(report, half.NonComp.Officials);
        report.AddBlankLines(4);
        // The page number is fixed at 1.
        WritePageFooter(context, 9, 1, report);
    });
}

} // namespace pistora
