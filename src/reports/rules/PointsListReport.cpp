/*
 * Lists a range of competitors with their seed points, as paged text lines or as rows of the
 * graphic table. PointsList settles the race level, the options and the order first, then walks
 * the range once and hands each competitor to PointsListLine or AddGraphicPointsRow. The FIS or
 * national choice is made once from the race level and passed to the headings and the rows, which
 * have to agree on it. The columns of the graphic table must be set before its first row is added.
 */
#include "reports/rules/PointsListReport.h"

#include "core/base/ErrorTrace.h"
#include "core/base/TextUtils.h"
#include "core/model/RaceData.h"
#include "core/order/Sort.h"
#include "core/results/Points.h"
#include "core/results/RaceCodes.h"
#include "core/results/RunTimes.h"
#include "reports/rules/GraphicReportTable.h"
#include "reports/rules/GraphicReportTemplate.h"
#include "reports/rules/ReportContext.h"
#include "reports/rules/ReportHeaders.h"
#include "reports/rules/ReportLanguage.h"
#include "reports/rules/ReportOptions.h"
#include "reports/rules/ReportPaginator.h"
#include "reports/rules/ReportWriter.h"
#include "reports/rules/SecretaryReportParts.h"
#include "reports/rules/TextStartListParts.h"

namespace pistora {

namespace {

constexpr const char *Module = "Print";

void PointsListHeadings(const ReportContext &context, const HeaderDataType &h, bool fis, bool clubYear, TReportWriter &report)
{
    if (fis) {
        report.AddLine(Blanks(15) + QStringLiteral("CODE    ") + Language(context, QStringLiteral("COMPETITOR")) +
                       QStringLiteral("----------------------      FIS"));
        // With the English captions NAT starts in column 53 and POINTS ends in column 65, where
        // PointsListLine puts its values: 12 + 8 + 3 + 28 + 1 = 52 characters stand before the
        // nation, and 3 + 10 more reach 65. A width changed here has to change there too.
        report.AddLine(Blanks(23) + Language(context, QStringLiteral("SURNAME+NAME  ")) +
                       QStringLiteral("               NAT    POINTS"));
    } else {
        report.AddLine(Blanks(12) + PadRight(h.LGB, 4) + Blanks(6) + Language(context, QStringLiteral("COMPETITOR")) +
                       QStringLiteral("-----------------------------    NAT"));
        report.AddLine(Blanks(12) + QStringLiteral("NO        ") + Language(context, QStringLiteral("SURNAME+NAME  ")) +
                       (clubYear ? QStringLiteral("              CLS CLUB/YR  POINTS")
                                 : QStringLiteral("              CLS  NAT/YR  POINTS")));
    }
    report.AddBlankLines(1);
}

QString PointsListLine(const CompetitorType &c, bool fis, bool clubYear)
{
    if (fis)
        return Blanks(12) + PadLeft(c.FISNumber, 8) + Blanks(3) + PadRight(c.Name, 28) + QLatin1Char(' ') +
               PadRight(c.Team, 3) + FormatPointsOrBlank(CompetitorFISPoints(c), 10, 2);
    // clubYear swaps the club for the nation in the same five columns, so the year and the points
    // stay in place. The FIS line above has no such choice and prints the nation in both cases.
    return Blanks(12) + PadLeft(c.USSANumber, 8) + Blanks(2) + PadRight(c.Name, 28) + PadRight(ClassWithSex(c), 3) +
           PadLeft(clubYear ? c.ClubQuota : c.Team, 5) + SlashYearOfBirth(c) +
           FormatPointsOrBlank(CompetitorNationalPoints(c), 8, 2);
}

void GraphicPointsListColumns(const ReportContext &context, bool fis, const HeaderDataType &h)
{
    const QString body = fis ? QStringLiteral("FIS") : h.LGB;
    TGraphicReport &g = GraphicReport();
    int item = 0;
    int left = 80;
    // SetField moves item and left on to the next column, so the order of these calls is the cell
    // numbering 1 to 6 that AddGraphicPointsRow fills.
    g.SetField(item, left, 60, 40, false, u'R', QStringLiteral("   ") + Language(context, body + QStringLiteral(" Code")));
    g.SetField(item, left, 180, 5, true, u'L', Language(context, QStringLiteral("Name")));
    g.SetField(item, left, 30, 20, false, u'R', QStringLiteral("  ") + Language(context, QStringLiteral("YB")));
    g.SetField(item, left, 40, 10, false, u'L', Language(context, QStringLiteral("Club")));
    g.SetField(item, left, 40, 30, false, u'L', Language(context, QStringLiteral("NAT")));
    g.SetField(item, left, 60, 55, false, u'R', Language(context, body + QStringLiteral(" Points")));
    g.SetReportStyle(1);
}

void AddGraphicPointsRow(const CompetitorType &c, bool fis)
{
    ReportLineType &row = AddReportLine(1);
    row.Cells[1] = fis ? c.FISNumber : c.USSANumber;
    row.Cells[2] = c.Name;
    row.Cells[3] = GraphicYearOfBirth(c);
    row.Cells[4] = c.ClubQuota;
    row.Cells[5] = c.Team;
    // Formatted six wide and then trimmed, because the table justifies the cell itself and padding
    // would push the number off its edge.
    row.Cells[6] = TrimBlanks(FormatPointsOrBlank(fis ? CompetitorFISPoints(c) : CompetitorNationalPoints(c), 6, 2));
}

} // namespace

bool PointsList(const ReportContext &context, TReportWriter &report, int start, int fini, bool sortFirst)
{
    bool result = true;
    // A return inside this lambda leaves only the lambda, so a cancelled choice is carried out
    // through the captured result.
    GuardedVoid(Module, 6101, [&] {
        const SexType &half = ReportHalf(context);
        const HeaderDataType &h = half.NonComp.Header;
        const bool fis = IsFISLevel(h.RaceLevel);
        const bool graphic = context.Graphic;
        // Cleared before the options window is shown, so after a cancelled choice the writer no
        // longer holds an earlier report.
        report.Clear();
        if (graphic) {
            report.GraphicsReportType = QStringLiteral("POINTS LIST");
            ClearReportStyles();
            ClearReportData();
            GraphicReport().SetHeaderField(QStringLiteral("RunNumEdit"), QString(), true);
            GraphicReport().SetJuryBandVisible(false);
            GraphicReport().SetBottomBands(false, false);
            WriteReportTitle(context, report);
            GraphicsSetForerunnersAndCourseConditions(context);
            GraphicPointsListColumns(context, fis, h);
        } else if (!fis) {
            ReportChoicesType choices;
            choices.WantClub = true;
            if (!TheReportOptionWindows().ShowReportOptions(choices)) {
                result = false;
                return;
            }
        }
        // Read after the options window, so that a column chosen there counts for this list.
        const bool clubYear = ReportOptions.ClubYearOnResults;
        // The third argument is true for ascending order; snowboard races pass false and start
        // with the highest points.
        if (sortFirst)
            SortBySeedPoints(start, fini, !h.Snowboard);

        TReportWriter &text = report;
        // Shared by the first page and the later ones. It writes nothing in the graphic form,
        // where the captions belong to the table's columns.
        const auto headings = [&](TReportWriter &writer) {
            if (!graphic)
                PointsListHeadings(context, h, fis, clubYear, writer);
        };
        if (graphic) {
            WriteReportTitle(context, text);
        } else {
            WriteSportTitleBlock(context, text, Language(context, QStringLiteral("POINTS LIST")));
            text.AddBlankLines(1);
        }
        headings(text);
        TReportPaginator pages(text, {.Limit = 40, .FooterCode = 0});
        pages.EndPage = [&](TReportPaginator &p) { PaddedPageEnd(context, p, true); };
        // Later pages get the report title and the column headings again, but not the sport title
        // block, which stands on the first page alone.
        pages.StartPage = [&](TReportPaginator &p) {
            WriteReportTitle(context, p.Writer());
            if (!graphic)
                p.Writer().AddBlankLines(1);
            headings(p.Writer());
        };
        // The counter starts at 3 on the first page, which leaves 40 - 3 = 37 rows before the
        // limit is reached.
        pages.Begin(3);
        // Both ends are included. When start is greater than fini the list has its headings and no
        // rows.
        for (int i = start; i <= fini; ++i) {
            const CompetitorType &c = half.Comp[i];
            pages.NextRow();
            if (graphic)
                AddGraphicPointsRow(c, fis);
            else
                text.AddLine(PointsListLine(c, fis, clubYear));
        }
        pages.Finish();
    });
    return result;
}

} // namespace pistora
