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
}

void TReportMenuController::RunResultsReport(const std::function<bool(int st, int fini, bool sortFirst)> &report)
{
    GuardedVoid(Module, 7101, [&] {
        const ReportSortChoice order = AskReportSort(PromptButton::No, WindowState().AnyTimingScreenShowing());
        const int st = list_.GridSelectionStart();
        const int fini = list_.GridSelectionEnd();
        const bool made = MakeReportLines(order, screens_, [&](bool sortFirst) { return report(st, fini, sortFirst); });
        if (made && PrintForm)
            PrintForm->exec();
        list_.FillCompetitorGrid();
    });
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
    GuardedVoid(Module, 7102, [this] {
        if (CurrentHeader().Masters)
            return RunMastersReport(4);
        if (RunEventRaceResults())
            return;
        if (!RaceResultsReportFits(CurrentHeader())) {
            ThePrompts().warning(RaceResultsNotMadeMessage());
            return;
        }
        RunResultsReport(
            [](int st, int fini, bool sortFirst) { return RaceResults(ReportContextOf(CurrentHeader()), TheReport(), st, fini, sortFirst, false, false); });
    });
}

void TReportMenuController::PenaltyReport1Click()
{
    RunResultsReport([](int st, int fini, bool sortFirst) { return PenaltyReport(ReportContextOf(CurrentHeader()), TheReport(), sortFirst, st, fini); });
}

} // namespace pistora
