// The report pop-up's entries of the cross-country, judged, cross and parallel events: the
// cross-country start lists and results, the judged round results, the cross heats, the parallel
// qualifying list, results and finals ladder, the results with ranks, and the race results of
// those kinds of race.

#include "frame/window/ReportMenuController.h"

#include "frame/window/MainForm.h"

#include "frame/window/CompetitorListView.h"

#include "frame/rules/StartOrderRules.h"
#include "frame/tabs/HeaderTab.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "core/model/RaceData.h"
#include "core/model/RaceKinds.h"
#include "core/order/Sort.h"
#include "core/ports/WindowState.h"
#include "reports/rules/CrossHeatsReport.h"
#include "reports/rules/JudgedResults.h"
#include "reports/rules/ParallelReports.h"
#include "reports/rules/RaceResults.h"
#include "reports/rules/ReportContext.h"
#include "reports/rules/ReportWriter.h"
#include "reports/rules/XCReports.h"
#include "reports/windows/BXPrintSelectionForm.h"
#include "reports/windows/PrintForm.h"
#include "widgets/TabControls.h"

namespace pistora {

namespace {

// Binds the report pop-up's commands to report functions, and picks the race results report for
// cross-country, judged and parallel races. Each command settles its choices first, then hands
// RunTextReport or RunResultsReport a function that receives a range and a sort flag and writes
// the report. Values such as the technique or the chosen rounds are copied into that function, so
// they stay as they were when the command was given. RunEventRaceResults also tells its caller
// whether the kind of race was dealt with here.
constexpr const char *Module = "Main";

// Built anew on each call from the current header. The report functions call it when they run, so
// they don't hold a context from the time the commands were installed.
ReportContext Context()
{
    return ReportContextOf(CurrentHeader());
}

// Until the course-colours window exists, the courses keep their usual names.
CourseNames Courses()
{
    return CourseNames();
}

// Builds the text shown before a parallel race's final results, where the list's order is left to
// the user. Alpine races are described by groups of places, the others by qualifying time from 5th
// place on.
QString ParallelFinalOrderWarning(bool alpine, bool graphic)
{
    const QString intro = QStringLiteral("This expects the competitors to be sorted correctly\rbefore taking this option.\r\r"
                                         "You should have the competitors in the following order:\r\r");
    // Has to be tested before the plain alpine case, which would otherwise take the graphic one
    // too.
    if (alpine && graphic)
        return intro + QStringLiteral(" - Top 4 in the correct order from the brackets\r - 5th through 8th grouped together\r"
                                      " - 9th through 16th grouped together\r - 17th through 32th grouped together\r");
    if (alpine)
        return intro + QStringLiteral(" - Top 4 in the correct order from the brackets\r - 5th through 8th grouped together\r"
                                      " - 9th through 16th grouped together (if 16 or 32 qualifiers)\r"
                                      " - 17th through 32th grouped together (if 32 qualifiers)\r");
    // The top four come from the brackets; from the 5th on the qualifying times order the list.
    return intro + (graphic ? QStringLiteral(" - Top 4 in the right order\r") : QStringLiteral(" - Top 4 in the correct order\r")) +
           QStringLiteral(" - 5th through 8th sorted by Qualifying Time\r"
                          " - 9th through 16th sorted by Qualifying Time (if 16 finalists)\r"
                          " - Non-qualifiers sorted by Qualifying Time\r"
                          " - Competitors with only 1 result should be sorted by Best");
}

} // namespace

int TReportMenuController::Technique() const
{
    // The header tab's technique choice: item 0 classic, 1 freestyle.
    const int index = shell_.HeaderTab && shell_.HeaderTab->techniqueGroup ? shell_.HeaderTab->techniqueGroup->ItemIndex() : 0;
    // Reports get the technique counted from 1: classic is 1 and freestyle 2. A missing tab or
    // group counts as item 0 and so gives 1.
    return index + 1;
}

void TReportMenuController::installEventReportCommands()
{
    // Cross-country.
    shell_.Commands().SetCommand(QStringLiteral("XCStartListReport"), [this] {
        // Read before the report is started and captured by value, so the function needs no access
        // to the controller.
        const int technique = Technique();
        RunTextReport(AskSortFirst(), [technique](int first, int last, bool sortFirst) {
            return XCStartList(Context(), TheReport(), first, last, sortFirst, technique);
        });
    });
    shell_.Commands().SetCommand(QStringLiteral("N2ndRunStartListforFreestyle1"), [this] {
        const int technique = Technique();
        RunTextReport(AskSortFirst(), [technique](int first, int last, bool sortFirst) {
            return XCPursuit2ndRunStartList(Context(), TheReport(), first, last, sortFirst, technique);
        });
    });
    shell_.Commands().SetCommand(QStringLiteral("RaceResultsdifferentXCformat1"), [this] {
        const int technique = Technique();
        RunTextReport(AskSortFirst(), [technique](int first, int last, bool sortFirst) {
            return XCResults2(Context(), TheReport(), first, last, sortFirst, technique);
        });
    });
    // Takes no technique, unlike the cross-country entries above. The function returns true
    // whatever happens in the report, as no result is taken from XCResultsByClass.
    shell_.Commands().SetCommand(QStringLiteral("XCResultsbyClass1"), [this] {
        RunTextReport(AskSortFirst(), [](int first, int last, bool sortFirst) {
            XCResultsByClass(Context(), TheReport(), first, last, sortFirst);
            return true;
        }, true);
    });

    // Judged events: the current round.
    shell_.Commands().SetCommand(QStringLiteral("Results3"), [this] {
        // The report's own result is passed back to RunTextReport, where the class, heats and
        // parallel list entries return a fixed true.
        RunTextReport(AskSortFirst(), [](int first, int last, bool sortFirst) {
            return HalfPResultsFromRound(Context(), TheReport(), first, last, sortFirst);
        });
    });

    // Cross events: the heats of the rounds chosen.
    shell_.Commands().SetCommand(QStringLiteral("BoarderXHeats1"), [this] {
        GuardedVoid(Module, 8001, [&] {
            TBXPrintSelectionForm selection(&shell_);
            // Leaving the selection window in any way but accepting it ends the command before a
            // report is started.
            if (selection.exec() != QDialog::Accepted)
                return;
            // Copied out of the window, because the report function should not depend on a dialog
            // that lives only inside this block.
            const BXRoundsChoiceType rounds = selection.ChosenRounds();
            // No sort question here: a default choice is passed and the function ignores its sort
            // flag.
            RunTextReport(ReportSortChoice(), [rounds](int first, int last, bool) {
                BXHeatsReport(Context(), TheReport(), first, last, rounds);
                return true;
            }, true);
        });
    });

    // Parallel events.
    shell_.Commands().SetCommand(QStringLiteral("StartList5"), [this] {
        RunTextReport(AskSortFirst(), [](int first, int last, bool sortFirst) {
            PGSFirstRunStartList(Context(), TheReport(), first, last, sortFirst, Courses());
            return true;
        }, true);
    });
    shell_.Commands().SetCommand(QStringLiteral("Results5"), [this] {
        RunTextReport(AskSortFirst(), [](int first, int last, bool sortFirst) {
            PGSQualifierResults(Context(), TheReport(), first, last, sortFirst, Courses());
            return true;
        }, true);
    });
    // Has a method of its own because it can change the competitors' order and ladder positions,
    // and so asks for confirmation first.
    shell_.Commands().SetCommand(QStringLiteral("StartListforFinalsbrackets1"), [this] { StartListforFinalsbrackets1Click(); });
    shell_.Commands().SetCommand(QStringLiteral("RaceResultswithRanks1"), [this] {
        RunTextReport(AskSortFirst(), [](int first, int last, bool sortFirst) {
            return ResultsWithRanks(Context(), TheReport(), first, last, sortFirst);
        }, true);
    });
}

// Confirms, asks about sorting, then prints the bracket. Cancelling the first question leaves list
// and ladder untouched; answering No to the second still prints.
void TReportMenuController::StartListforFinalsbrackets1Click()
{
    GuardedVoid(Module, 8002, [&] {
        if (!ThePrompts().confirmOkCancel(QStringLiteral("This will assign ladder positions.\r\rContinue ?"), PromptButton::Ok))
            return;
        // Asked whatever the automatic sort option says: the ladder follows the order.
        ReportSortChoice order;
        order.SortFirst = ThePrompts().confirmYesNo(QStringLiteral("Sort first ?"), PromptButton::Yes);
        // Taken after both questions have been answered, so it reflects the timing screens as they
        // are just before the report starts.
        order.OnCopy = WindowState().AnyTimingScreenShowing();
        RunTextReport(order, [](int first, int last, bool sortFirst) {
            if (sortFirst) {
                // The order of these three steps matters: the ladder is assigned from the sorted
                // results, and the last sort needs the positions just assigned. With No all three
                // are skipped and the bracket is given the list as it stands.
                SortFinalResults(first, last);
                AssignBracketLadder();
                SortByLadderPosition(first, last);
            }
            PGSBracket(Context(), TheReport(), first, last, Courses());
            return true;
        }, true);
    });
}

// Returns true when the race was dealt with here, even if nothing was printed, and false when its
// kind has no report in this method. The kinds are tested in turn: cross-country, judged, then
// parallel.
bool TReportMenuController::RunEventRaceResults(bool graphic)
{
    return Guarded(Module, 8003, false, [&] {
        const HeaderDataType &h = CurrentHeader();
        if (h.XC) {
            // Types up to 2 share one report, 3 is the pursuit, and anything higher only refills
            // the grid.
            if (h.XCRaceType <= 2) {
                const int technique = Technique();
                RunResultsReport([technique](int st, int fini, bool sortFirst) {
                    return XCResults(Context(), TheReport(), st, fini, sortFirst, false, technique);
                });
            } else if (h.XCRaceType == 3) {
                const int technique = Technique();
                RunResultsReport([technique](int st, int fini, bool sortFirst) {
                    return XCPursuitResults(Context(), TheReport(), st, fini, sortFirst, technique);
                });
            } else {
                // A sprint has no results list of its own here.
                list_.FillCompetitorGrid();
            }
            // True for the sprint as well, so the caller does not take it for a race still waiting
            // for its results.
            return true;
        }
        // The graphic entry gives a freeski judged event the usual race results.
        if (graphic ? h.Snowboard && IsJudgedSnowEvent(h) : IsJudgedSnowEvent(h)) {
            // The condition reads as two separate tests: with graphic set the event must be both
            // snowboard and judged, otherwise judged is enough. A judged freeski event with
            // graphic set therefore goes on to the tests below.
            RunResultsReport([](int st, int fini, bool sortFirst) { return HalfPResults(Context(), TheReport(), st, fini, sortFirst); });
            return true;
        }
        // The cross test comes first, so a cross event returns false even if it also counts as
        // parallel.
        if (IsCrossEvent(h) || !IsParallelRace(h))
            return false;
        // Fixed once, so that the warning shown and the report printed are for the same kind of
        // race.
        const bool alpine = IsAlpineRace(h);
        // Any answer but OK prints nothing yet still returns true: the user has declined, which is
        // different from a race not handled here.
        if (ThePrompts().ask(ParallelFinalOrderWarning(alpine, graphic), PromptKind::Warning, {PromptButton::Ok, PromptButton::Cancel},
                             PromptButton::Ok) != PromptButton::Ok)
            return true;
        // The sort flag is ignored, since the warning has just asked the user to put the list in
        // order by hand.
        RunTextReport(ReportSortChoice(), [alpine](int first, int last, bool) {
            if (alpine)
                AlpinePGSFinalResults(Context(), TheReport(), first, last, Courses());
            else
                SnowboardPGSFinalResults(Context(), TheReport(), first, last, Courses());
            return true;
        }, true);
        return true;
    });
}

} // namespace pistora
