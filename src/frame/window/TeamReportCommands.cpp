// The report pop-up's team and result-list reports: team scoring (graphic, after its options
// window), the USCSA and club team reports, results by best run, the cross qualifying results,
// the quota report and the snowboard point report.

#include "frame/window/ReportMenuController.h"

#include "frame/window/MainForm.h"

#include "core/base/ErrorTrace.h"
#include "core/model/RaceData.h"
#include "core/ports/WindowState.h"
#include "reports/rules/BestRunReports.h"
#include "reports/rules/ReportContext.h"
#include "reports/rules/ReportWriter.h"
#include "reports/rules/TeamScoring.h"
#include "reports/rules/TeamTimeReports.h"
#include "reports/windows/TeamScoringForm.h"

namespace pistora {

namespace {

// The team reports always order their range for the scoring; while a timing screen shows, they do
// it on a copy so the list the screen follows keeps its order.
ReportSortChoice AlwaysSorted()
{
    return ReportSortChoice{.SortFirst = true, .OnCopy = WindowState().AnyTimingScreenShowing()};
}

} // namespace

void TReportMenuController::installTeamReportCommands()
{
    TeamScoringForm = new TTeamScoringForm(&shell_);
    shell_.Commands().SetCommand(QStringLiteral("TeamScoring1"), [this] {
        GuardedVoid("Main", 8501, [this] {
            TeamScoringChoice choice;
            if (!TeamScoringForm->Ask(choice))
                return;
            // Past "Continue" the grid shows the list again however the options window closes.
            RunGraphicReport(QStringLiteral("Team Scoring"), 0, AlwaysSorted(), [choice](int first, int last, bool) {
                return GraphicsTeamScoringReport(ReportContextOf(CurrentHeader(), true), TheReport(), first, last, choice);
            }, {.GenerateAlways = false, .RedrawAlways = true});
        });
    });
    shell_.Commands().SetCommand(QStringLiteral("USCSATeamScoring1"), [this] {
        RunTextReport(AlwaysSorted(), [](int first, int last, bool) {
            USCSATeamScoring(ReportContextOf(CurrentHeader()), TheReport(), first, last);
            return true;
        });
    });
    shell_.Commands().SetCommand(QStringLiteral("RedevovodurideSkikids10TeamReport1"), [this] {
        RunTextReport(AlwaysSorted(), [](int first, int last, bool) {
            RedevovoduriKidsTeamReport(ReportContextOf(CurrentHeader()), TheReport(), first, last);
            return true;
        });
    });
    shell_.Commands().SetCommand(QStringLiteral("ResultsbyBestTime1"), [this] {
        RunTextReport(AskSortFirst(), [](int first, int last, bool sortFirst) {
            return ResultsByBest(ReportContextOf(CurrentHeader()), TheReport(), first, last, sortFirst);
        });
    });
    shell_.Commands().SetCommand(QStringLiteral("BXQualifyingResultswhenbest21"), [this] {
        RunTextReport(AskSortFirst(), [](int first, int last, bool sortFirst) {
            return BXBestOf2Results(ReportContextOf(CurrentHeader()), TheReport(), first, last, sortFirst);
        });
    });
    // The quota report counts on an order of its own: nothing to sort.
    shell_.Commands().SetCommand(QStringLiteral("QuotaReport1"), [this] {
        RunTextReport(ReportSortChoice(), [](int first, int last, bool) {
            QuotaReport(ReportContextOf(CurrentHeader()), TheReport(), first, last);
            return true;
        });
    });
    shell_.Commands().SetCommand(QStringLiteral("PointReport1"), [this] {
        RunTextReport(ReportSortChoice(), [](int, int, bool) {
            return SnowboardPointReport(ReportContextOf(CurrentHeader()), TheReport());
        });
    });
}

} // namespace pistora
