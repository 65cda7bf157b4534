/*
 * Prints one EET record as a single page: the rows before, the total and average, then the missed
 * rows. The figures come as finished text in the worksheet view and nothing is calculated here;
 * the record supplies the run, source, type and count. EETReportRow follows the visibility flags
 * of the row while the headings follow EETType, so the two must agree for the columns to stand
 * under their captions.
 */
#include "reports/rules/EETReport.h"

#include "core/base/ErrorTrace.h"
#include "core/base/TextUtils.h"
#include "core/model/RaceData.h"
#include "core/results/RaceCodes.h"
#include "reports/rules/ReportContext.h"
#include "reports/rules/ReportHeaders.h"
#include "reports/rules/ReportLanguage.h"
#include "reports/rules/ReportWriter.h"
#include "reports/rules/SecretaryReportParts.h"

namespace pistora {

namespace {
constexpr const char *Module = "Print";
} // namespace

QString EETReportRow(const EETWorksheetRowType &row)
{
    return Guarded(Module, 6401, QString(), [&] {
        // The empty text is still added as a line by the caller, so a row without a bib keeps its
        // place on the page.
        if (!row.BibVisible || TrimBlanks(row.Bib).isEmpty())
            return QString();
        // A hidden time leaves its 16 blanks, so this part is 40 columns wide in every layout.
        QString line = PadLeft(row.Bib, 4) + PadLeft(row.StartNumber, 4) +
                       (row.StartTODVisible ? PadLeft(row.StartTOD, 16) : Blanks(16)) +
                       (row.FinishTODVisible ? PadLeft(row.FinishTOD, 16) : Blanks(16));
        // Both branches fill 19 columns, 9 and 10 or one of 19. With the 21 of the difference, a
        // row ends at column 80 either way.
        if (row.ElapsedVisible)
            line += PadLeft(TrimBlanks(row.Elapsed), 9) + PadLeft(TrimBlanks(row.Electronic), 10);
        else
            line += PadLeft(row.Electronic, 19);
        // The difference closes every layout: its heading is over the last column of each.
        return line + PadLeft(row.Difference, 21);
    });
}

void EETreport(const ReportContext &context, TReportWriter &report, int eetNum, const EETWorksheetViewType &view)
{
    GuardedVoid(Module, 6402, [&] {
        const SexType &half = ReportHalf(context);
        const EETDataType &eet = half.NonComp.EETData[eetNum];
        report.Clear();
        WriteDescribedTitleBlock(context, report, DisciplineTitle(half.NonComp.Header.RaceType),
                                 Language(context, QStringLiteral("EET REPORT")));
        // The record counts runs from 0, so a stored 0 prints as run 1.
        report.AddLine(QStringLiteral("Run: ") + QString::number(eet.EETrun + 1));
        report.AddLine(eet.SourceNum != 0 ? QStringLiteral("Source: System B Times") : QStringLiteral("Source: Hand Times"));
        switch (eet.EETType) {
        case 1:
            report.AddLine(QStringLiteral("Start Time-Of-Day EET"));
            report.AddBlankLines(1);
            report.AddLine(QStringLiteral("Bib  Start#  Start TOD                        Electronic TOD          Difference"));
            break;
        case 2:
            report.AddLine(QStringLiteral("Finish Time-Of-Day EET"));
            report.AddBlankLines(1);
            report.AddLine(QStringLiteral("Bib  Start#                 Finish TOD        Electronic TOD          Difference"));
            break;
        // Any type other than 1 and 2 gets the layout with both times and the elapsed time,
        // without a line naming the type.
        default:
            report.AddBlankLines(1);
            report.AddLine(QStringLiteral("Bib  Start#  Start TOD      Finish TOD    Elapsed   Electronic Time   Difference"));
            break;
        }
        report.AddLine(RepeatChar(QLatin1Char('-'), ReportLineWidth));
        report.AddLine(QStringLiteral("10 Before"));
        for (const EETWorksheetRowType &row : view.Before)
            report.AddLine(EETReportRow(row));
        // The rule ends at column 80, like the differences above it; 56 blanks, a 9-character
        // caption and 15 for the figure bring the two lines below to the same edge.
        report.AddLine(Blanks(70) + QStringLiteral("=========="));
        report.AddLine(Blanks(56) + QStringLiteral("Total    ") + PadLeft(TrimBlanks(view.Total), 15));
        report.AddLine(Blanks(56) + QStringLiteral("Average  ") + PadLeft(TrimBlanks(view.Average), 15));
        report.AddLine(QStringLiteral("Missed"));
        // The missed rows as the screen uses them by the record's count; the others stay blank lines.
        const bool shown[] = {eet.NumEETs > 0, true, eet.NumEETs > 1};
        // The view's missed rows are read from index 1, the flags from 0. With no EETs only the
        // middle row is printed, with one the first two, with two or more all three.
        for (int i = 1; i <= 3; ++i)
            report.AddLine(shown[i - 1] ? EETReportRow(view.Missed[i]) : QString());
        report.AddBlankLines(15);
        WritePageFooter(context, 1, 1, report);
    });
}

} // namespace pistora
