// The main window's results commands on the report pop-up: the run results of each run, the
// training and race results, and the penalty calculation. Each decides whether the range is sorted
// first, runs its report over the grid's range, shows the preview when the report was made and
// shows the grid again in the list's order.

#include "frame/window/MainForm.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "core/files/ProgramDefaults.h"
#include "reports/rules/PenaltyCalculation.h"
#include "reports/windows/PrintForm.h"

namespace pistora {

namespace {

const char *const Module = "Main";

bool SortFirstAsked()
{
    if (ProgramDefaults.Options.AutoSort)
        return true;
    return ThePrompts().confirmYesNo(QStringLiteral("Sort first ?"));
}

} // namespace

void TMainForm::InstallResultsCommands()
{
    SetCommand(QStringLiteral("PenaltyReportOriginalFormat1"), [this] { PenaltyReport1Click(); });
}

void TMainForm::RunResultsReport(const std::function<bool(int st, int fini, bool sortFirst)> &report)
{
    GuardedVoid(Module, 7101, [&] {
        const bool sortFirst = SortFirstAsked();
        const bool made = report(GridSelectionStart(), GridSelectionEnd(), sortFirst);
        if (made && PrintForm)
            PrintForm->exec();
        FillCompetitorGrid();
    });
}

void TMainForm::PenaltyReport1Click()
{
    RunResultsReport([](int st, int fini, bool sortFirst) { return PenaltyReport(sortFirst, st, fini); });
}

} // namespace pistora
