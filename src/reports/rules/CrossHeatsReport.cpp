/*
 * Prints the chosen cross rounds one after another, each with its heats and their competitors.
 * BXHeatsReport sorts the same range anew for each printed round and opens a heat title when the
 * heat number differs from that of the row before, so the sort must precede the row loop. Lines go
 * straight to the writer while pages.Count reports them to the paginator, whose counter decides
 * where a round or heat moves to a new page.
 */
#include "reports/rules/CrossHeatsReport.h"

#include "core/base/ErrorTrace.h"
#include "core/base/TextUtils.h"
#include "core/model/RaceData.h"
#include "core/order/Sort.h"
#include "core/results/Judged.h"
#include "reports/rules/ReportContext.h"
#include "reports/rules/ReportHeaders.h"
#include "reports/rules/ReportLanguage.h"
#include "reports/rules/ReportPaginator.h"
#include "reports/rules/ReportWriter.h"
#include "reports/rules/ResultsCommon.h"

#include <algorithm>

namespace pistora {

namespace {

constexpr const char *Module = "Print";

constexpr int FirstPageCount = 28;
// A round starts on a new page above line 42, a heat above line 45; a page closes at line 49,
// the last one at 48.
constexpr int RoundLimit = 42;
constexpr int HeatLimit = 45;
constexpr int PageEnd = 49;
constexpr int LastPageEnd = 48;

} // namespace

QString CrossHeatTitle(int round, int heat)
{
    // Only round 1 has named heats; heat 2 of round 2 is "Heat : 2".
    if (round == 1 && heat == 1)
        return QStringLiteral("Heat : Final");
    if (round == 1 && heat == 2)
        return QStringLiteral("Heat : Consolation");
    return QStringLiteral("Heat : ") + QString::number(heat);
}

void BXHeatsReport(const ReportContext &context, TReportWriter &report, int st, int fini, const BXRoundsChoiceType &rounds)
{
    GuardedVoid(Module, 4201, [&] {
        SexType &half = CurrentHalf();
        const HeaderDataType &h = half.NonComp.Header;
        // The report orders by heat for its own lines only.
        const ListOrderKeeper keep(half);
        report.Clear();
        WriteRaceHeader(context, QStringLiteral("RESULTS BY ROUND / HEAT"), report);
        report.AddLine(RunConditionsLine(context, h));
        report.AddLine(RepeatChar(u'-', 82));
        report.AddBlankLines(1);

        TReportPaginator pages(report, {.Limit = PageEnd, .FooterCode = CrossHeatsFooterCode, .CounterAfterHeadings = 1});
        pages.EndPage = [&context](TReportPaginator &p) { WritePageFooter(context, p.FooterCode(), p.Page(), p.Writer()); };
        pages.Begin(FirstPageCount);
        // Fills the page before breaking it, so the footer keeps its depth. The limit for a round
        // is lower than for a heat because the round's name must fit together with the first heat
        // title under it.
        const auto breakAbove = [&](int limit) {
            if (pages.Counter() > limit) {
                pages.PadToLimit();
                pages.BreakPage();
            }
        };

        // The cap keeps the round number within the rounds the program handles, whatever the
        // header says. Round 1, the final, is printed first.
        const int inPlay = std::min(int(h.SnowboardRounds), MaxCrossRounds);
        for (int round = 1; round <= inPlay; ++round) {
            if (!rounds.Prints(round))
                continue;
            // This moves the competitors in the list itself; the keeper above restores their order
            // when the report ends.
            SortByHeat(st, fini, round);
            // Heat 0 never reaches the comparison below, so the first row printed in a round opens
            // a title even if the previous round also ended on that heat number.
            int heat = 0;
            breakAbove(RoundLimit);
            if (round != 1) {
                report.AddBlankLines(1);
                pages.Count(1);
            }
            // RoundName counts from 0, the rounds here from 1.
            const QString name = Language(context, UpperCaseCp1252(RoundName(round - 1)));
            report.AddLine(name);
            report.AddLine(RepeatChar(u'-', int(name.size())));
            pages.Count(3);
            for (int i = st; i <= fini && i <= half.NumberComps; ++i) {
                const CompetitorType &c = half.Comp[i];
                const BXScoresType &place = c.BXRound[round];
                // Heat 0 means no heat in this round, so the competitor is left out.
                if (place.Heat == 0)
                    continue;
                if (place.Heat != heat) {
                    heat = place.Heat;
                    breakAbove(HeatLimit);
                    report.AddBlankLines(1);
                    report.AddLine(Language(context, CrossHeatTitle(round, heat)));
                    report.AddLine(Language(context, QStringLiteral("RNK BIB    FIS    USSA   NAME             NAT")));
                    report.AddLine(Language(context, QStringLiteral("---------------------------------------------")));
                    pages.Count(3);
                }
                report.AddLine(IntToTextWidthOrBlank(place.Rank, 3) + PadLeft(c.Bib, 4) + PadLeft(c.FISNumber, 8) +
                               PadLeft(c.USSANumber, 9) + QStringLiteral(" ") + PadRight(c.Name, 16) + QStringLiteral(" ") +
                               PadRight(c.Team, 3));
                pages.Count(1);
            }
        }
        // With the counter at 30, 18 blank lines bring the footer to its place. The last page is
        // closed here directly, without EndPage.
        report.AddBlankLines(LastPageEnd - pages.Counter());
        WritePageFooter(context, CrossHeatsFooterCode, pages.Page(), report);
    });
}

} // namespace pistora
