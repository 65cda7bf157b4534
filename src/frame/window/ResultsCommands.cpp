// The main window's results commands on the report pop-up: the run results of each run, the
// training and race results, and the penalty calculation. Each decides whether the range is sorted
// first, runs its report over the grid's range, shows the preview when the report was made and
// shows the grid again in the list's order.

#include "frame/window/ReportMenuController.h"

#include "frame/window/MainForm.h"

#include "frame/window/CompetitorListView.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "core/files/ProgramDefaults.h"
#include "core/model/RaceData.h"
#include "core/model/RaceKinds.h"
#include "core/ports/WindowState.h"
#include "reports/rules/PenaltyCalculation.h"
#include "reports/rules/RaceResults.h"
#include "reports/rules/ReportContext.h"
#include "reports/rules/ReportWriter.h"
#include "reports/rules/RunResults.h"
#include "reports/windows/PrintForm.h"
#include "reports/windows/PrintGraphicsNewForm.h"

namespace pistora {

namespace {

const char *const Module = "Main";

// The race results of the kinds of race whose results are a report of their own are not made by
// this command: cross-country, judged and parallel races have theirs (RunEventRaceResults), masters
// races their class list.
bool RaceResultsReportFits(const HeaderDataType &header)
{
    if (header.XC)
        return false;
    if (IsCrossEvent(header))
        return true;
    return !IsHalfpipe(header) && !IsSlopestyle(header) && !IsBigAir(header) && !IsParallelRace(header);
}

QString RaceResultsNotMadeMessage()
{
    return QStringLiteral("The race results of this kind of race cannot be made here.");
}

} // namespace

void TReportMenuController::InstallResultsCommands()
{
    shell_.Commands().SetCommand(QStringLiteral("Results1"), [this] { Results1Click(); });
    shell_.Commands().SetCommand(QStringLiteral("Results2"), [this] { Results2Click(); });
    shell_.Commands().SetCommand(QStringLiteral("TrainingResults1"), [this] { TrainingResults1Click(); });
    shell_.Commands().SetCommand(QStringLiteral("RaceResultsOriginalFormat1"), [this] { RaceResults1Click(); });
    shell_.Commands().SetCommand(QStringLiteral("PenaltyReportOriginalFormat1"), [this] { PenaltyReport1Click(); });
    shell_.Commands().SetCommand(QStringLiteral("Run1ResultsGraphicsFormat1"), [this] { Run1ResultsGraphicsFormat1Click(); });
    shell_.Commands().SetCommand(QStringLiteral("Run2ResultsGraphicsFormat1"), [this] { Run2ResultsGraphicsFormat1Click(); });
    shell_.Commands().SetCommand(QStringLiteral("RaceResultsGraphicsFormat"), [this] { RaceResultsGraphicsFormatClick(); });
    shell_.Commands().SetCommand(QStringLiteral("GraphicsFormatPenalty"), [this] { GraphicsFormatPenaltyClick(); });
    shell_.Commands().SetCommand(QStringLiteral("RefereeReport1"), [this] { RefereeReportClick(1); });
    shell_.Commands().SetCommand(QStringLiteral("RefereeReport2"), [this] { RefereeReportClick(2); });
}

void TReportMenuController::RunResultsReport(const std::function<bool(int st, int fini, bool sortFirst)> &report)
{
    RunTextReport(AskReportSort(PromptButton::No, WindowState().AnyTimingScreenShowing()), report);
}

void TReportMenuController::Results1Click()
{
    if (CurrentHeader().Masters)
        return RunMastersReport(2);
    RunResultsReport([](int st, int fini, bool sortFirst) { return RunResults(ReportContextOf(CurrentHeader()), TheReport(), 1, st, fini, sortFirst); });
}

void TReportMenuController::Results2Click()
{
    RunResultsReport([](int st, int fini, bool sortFirst) { return RunResults(ReportContextOf(CurrentHeader()), TheReport(), 2, st, fini, sortFirst); });
}

void TReportMenuController::TrainingResults1Click()
{
    RunResultsReport([](int st, int fini, bool sortFirst) { return RaceResults(ReportContextOf(CurrentHeader()), TheReport(), st, fini, sortFirst, true, false); });
}

void TReportMenuController::RaceResults1Click()
{
    RunRaceResults(false);
}

void TReportMenuController::RaceResultsGraphicsFormatClick()
{
    RunRaceResults(true);
}

void TReportMenuController::RunRaceResults(bool graphic)
{
    GuardedVoid(Module, 7102, [this, graphic] {
        if (RunEventRaceResults(graphic))
            return;
        if (CurrentHeader().Masters)
            return RunMastersReport(4);
        // A freeski judged event has its graphic race results from the usual report.
        const HeaderDataType &h = CurrentHeader();
        const bool judged = IsHalfpipe(h) || IsSlopestyle(h) || IsBigAir(h);
        if (!RaceResultsReportFits(h) && !(graphic && h.Freestyle && judged)) {
            ThePrompts().warning(RaceResultsNotMadeMessage());
            return;
        }
        if (!graphic)
            return RunResultsReport([](int st, int fini, bool sortFirst) {
                return RaceResults(ReportContextOf(CurrentHeader()), TheReport(), st, fini, sortFirst, false, false);
            });
        RunGraphicReport(QStringLiteral("Race Results"), 0, AskSortFirst(), [](int first, int last, bool sortFirst) {
            return RaceResults(ReportContextOf(CurrentHeader(), true), TheReport(), first, last, sortFirst, false, false);
        }, {.GenerateAlways = false, .RedrawAlways = true});
    });
}

void TReportMenuController::PenaltyReport1Click()
{
    RunResultsReport([](int st, int fini, bool sortFirst) { return PenaltyReport(ReportContextOf(CurrentHeader()), TheReport(), sortFirst, st, fini); });
}

void TReportMenuController::Run1ResultsGraphicsFormat1Click()
{
    // A masters race has its first-run results as its text class list.
    if (CurrentHeader().Masters)
        return RunMastersReport(2);
    RunGraphicReport(QStringLiteral("Run 1 Results"), 0, AskSortFirst(), [](int first, int last, bool sortFirst) {
        return RunResults(ReportContextOf(CurrentHeader(), true), TheReport(), 1, first, last, sortFirst);
    }, {.GenerateAlways = false, .RedrawAlways = true});
}

void TReportMenuController::Run2ResultsGraphicsFormat1Click()
{
    RunGraphicReport(QStringLiteral("Run 2 Results"), 0, AskSortFirst(), [](int first, int last, bool sortFirst) {
        return RunResults(ReportContextOf(CurrentHeader(), true), TheReport(), 2, first, last, sortFirst);
    }, {.GenerateAlways = false, .RedrawAlways = false});
}

void TReportMenuController::GraphicsFormatPenaltyClick()
{
    RunGraphicReport(QStringLiteral("Penalty Calculation"), 0, AskSortFirst(), [](int first, int last, bool sortFirst) {
        return PenaltyReport(ReportContextOf(CurrentHeader(), true), TheReport(), sortFirst, first, last);
    }, {.GenerateAlways = true, .RedrawAlways = true, .WithoutZebraStriping = true});
}

void TReportMenuController::RefereeReportClick(int run)
{
    // The referee's form is not a list: no sort, no options window and the grid stays as it is.
    GuardedVoid(Module, 10001, [this, run] {
        if (PrintGraphicsNewForm)
            PrintGraphicsNewForm->RefereeReport(run);
    });
}

} // namespace pistora
