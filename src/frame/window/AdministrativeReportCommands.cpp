// The report pop-up's entries of the race secretary's and the technical delegate's reports: the
// points list (text and graphic), the competitor lists, the financial and notes reports, the
// transmittal sheet, the seed cards, the times for proofing and the result audit.

#include "frame/window/ReportMenuController.h"

#include "frame/window/CompetitorListView.h"
#include "frame/window/MainForm.h"

#include "core/base/ErrorTrace.h"
#include "core/model/RaceData.h"
#include "core/ports/WindowState.h"
#include "reports/rules/AdministrativeReports.h"
#include "reports/rules/AuditReport.h"
#include "reports/rules/PointsListReport.h"
#include "reports/rules/ReportContext.h"
#include "reports/rules/ReportWriter.h"
#include "reports/rules/TransmittalSheet.h"
#include "reports/windows/CompetitorListsOptionsForm.h"
#include "reports/windows/PrintForm.h"
#include "reports/windows/SeedCardForm.h"

#include <memory>

namespace pistora {

namespace {

// The name that goes with the error number in this file's GuardedVoid call.
constexpr const char *Module = "Main";

// The lists that always order their range, as a sort the list keeps while a timing screen shows.
ReportSortChoice AlwaysSorted()
{
    // OnCopy is worked out at the moment the command runs, so opening or closing a timing screen
    // affects the next report.
    return {.SortFirst = true, .OnCopy = WindowState().AnyTimingScreenShowing()};
}

} // namespace

// Ties each menu command to a lambda that hands RunTextReport or RunGraphicReport a sort choice
// and a callback that writes the report. The callback receives the range and the sort flag and
// returns whether a report was produced. The header is looked up inside the callback, so a report
// follows the half that is current when it runs, not the one at installation.
void TReportMenuController::installAdministrativeReportCommands()
{
    // Created once and kept, since the competitor list commands below all ask their options
    // through this same form. The window is its parent.
    CompetitorListsOptionsForm = new TCompetitorListsOptionsForm(&shell_);
    TWindowCommands &commands = shell_.Commands();

    commands.SetCommand(QStringLiteral("PointsListOriginalFormat1"), [this] {
        // AskSortFirst is evaluated before RunTextReport is entered, so the sorting question is
        // settled before any report text is written.
        RunTextReport(AskSortFirst(), [](int first, int last, bool sortFirst) {
            return PointsList(ReportContextOf(CurrentHeader()), TheReport(), first, last, sortFirst);
        });
    });
    commands.SetCommand(QStringLiteral("GraphicsFormatPointsList"), [this] {
        // The same points list as the text command, but with the context's second argument set to
        // true and drawn through the graphic path.
        RunGraphicReport(QStringLiteral("Points List"), 0, AskSortFirst(), [](int first, int last, bool sortFirst) {
            return PointsList(ReportContextOf(CurrentHeader(), true), TheReport(), first, last, sortFirst);
        }, {.GenerateAlways = false, .RedrawAlways = true});
    });

    const struct {
        const char *Command;
        CompetitorListKind Kind;
    } lists[] = {
        {"NameOrder1", CompetitorListKind::ByName},          {"TeamOrder1", CompetitorListKind::ByTeam},
        {"ClassOrder1", CompetitorListKind::ByClass},        {"PointsOrder1", CompetitorListKind::ByPoints},
        {"CurrentOrder1", CompetitorListKind::CurrentOrder}, {"withAllPoints1", CompetitorListKind::AllPoints},
        {"ClubOrder1", CompetitorListKind::ByClub},
    };
    // The kind is copied into each lambda, because both the loop variable and the table are gone
    // by the time a command runs.
    for (const auto &list : lists)
        commands.SetCommand(QString::fromLatin1(list.Command), [this, kind = list.Kind] {
            // Five of the seven kinds impose an order of their own and use AlwaysSorted.
            // CurrentOrder and AllPoints keep the list as it stands, so they pass a default
            // choice.
            const bool orders = kind != CompetitorListKind::CurrentOrder && kind != CompetitorListKind::AllPoints;
            RunTextReport(orders ? AlwaysSorted() : ReportSortChoice(), [this, kind](int first, int last, bool) {
                // The callback ignores its sort flag, as the kind already settles the order. The
                // options form is reached through a function, which leaves it to CompetitorLists
                // when to ask and whether to show the options.
                return CompetitorLists(ReportContextOf(CurrentHeader()), TheReport(), kind, first, last,
                                       [this](bool showOptions) { return CompetitorListsOptionsForm->Ask(showOptions); });
            });
        });

    commands.SetCommand(QStringLiteral("FinancialReport1"), [this] {
        RunTextReport(AskSortFirst(), [](int first, int last, bool sortFirst) {
            FinancialReport(ReportContextOf(CurrentHeader()), TheReport(), first, last, sortFirst);
            return true;
        });
    });
    commands.SetCommand(QStringLiteral("NotesReport1"), [this] {
        RunTextReport(AskSortFirst(), [](int first, int last, bool sortFirst) {
            NotesReport(ReportContextOf(CurrentHeader()), TheReport(), first, last, sortFirst);
            return true;
        });
    });
    commands.SetCommand(QStringLiteral("TransmittalSheet1"), [this] {
        // The sheet takes neither range nor sort flag, so the callback drops all three arguments.
        RunTextReport(ReportSortChoice(), [](int, int, bool) {
            TransmittalSheet(ReportContextOf(CurrentHeader()), TheReport());
            return true;
        });
    });
    commands.SetCommand(QStringLiteral("SeedCards1"), [this] {
        GuardedVoid(Module, 9001, [this] {
            const auto dialog = std::make_unique<TSeedCardForm>(&shell_);
            // Cancelling leaves before the label mode is switched on, so there is nothing to undo.
            if (dialog->exec() != QDialog::Accepted)
                return;
            const SeedCardOptionsType options = dialog->ChosenOptions();
            // The preview prints the cards in the label mode only while they show.
            struct SeedCardModeScope {
                // The constructor and destructor pair resets the flag on every way out of the
                // block, including an exception. `mode` has to stay declared before RunTextReport
                // and live until it returns.
                SeedCardModeScope() { TheReport().DoingSeedCards = true; }
                ~SeedCardModeScope() { TheReport().DoingSeedCards = false; }
            } mode;
            // The options are captured by reference, so this callback must not be kept beyond the
            // enclosing lambda.
            RunTextReport(ReportSortChoice(), [&options](int first, int last, bool) {
                SeedCards(ReportContextOf(CurrentHeader()), TheReport(), first, last, options);
                return true;
            });
        });
    });
    // The digits in the command names run opposite to the runs: "Timesforproofing2" is run 1 and
    // "Timesforproofing1" is run 2. Keep the pairs as they are when editing the menu.
    for (const auto &[command, run] : {std::pair{"Timesforproofing2", 1}, std::pair{"Timesforproofing1", 2}})
        commands.SetCommand(QString::fromLatin1(command), [this, run] {
            RunTextReport(AskSortFirst(), [run](int first, int last, bool sortFirst) {
                ProofingReport(ReportContextOf(CurrentHeader()), TheReport(), run, first, last, sortFirst);
                return true;
            });
        });
    // The value 3 stands for both runs together; 1 and 2 select a single run.
    for (const auto &[command, runs] : {std::pair{"Audit1stRun", 1}, std::pair{"Audit2ndRun", 2}, std::pair{"AuditBothRuns", 3}})
        commands.SetCommand(QString::fromLatin1(command), [this, runs] {
            RunTextReport(ReportSortChoice(), [runs](int first, int last, bool) {
                AuditReport(ReportContextOf(CurrentHeader()), TheReport(), first, last, runs);
                return true;
            });
        });
}

} // namespace pistora
