// The report menu of the Competitors tab ("Report" button): the catalogue of every report, and the
// commands of the reports that are built. Every entry is a command like the main menu's, so an
// entry whose report is not built stays disabled; a report's command decides whether the list is
// sorted first, which rows it covers, runs the report, shows its preview and refills the grid.

#include "frame/window/ReportMenuController.h"

#include "frame/window/MainForm.h"

#include "frame/window/CompetitorListView.h"

#include "frame/tabs/CompetitorsTab.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "core/model/Defaults.h"
#include "core/model/RaceData.h"
#include "core/model/RaceKinds.h"
#include "core/ports/WindowState.h"
#include "reports/rules/IntervalReports.h"
#include "reports/rules/MastersReports.h"
#include "reports/rules/ReportContext.h"
#include "reports/rules/ReportOptions.h"
#include "reports/rules/ResultsByClass.h"
#include "reports/rules/ReportWriter.h"
#include "reports/rules/StartLists.h"
#include "reports/rules/GraphicReportMode.h"
#include "reports/windows/Masters2ndRunOptionsForm.h"
#include "reports/windows/PrintForm.h"
#include "reports/windows/PrintGraphicsNewForm.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace pistora {

namespace {

// GuardedVoid and Guarded take this tag together with a number, and each guarded method here
// passes a number of its own (4701 for the button, 4704 for a text report, and so on). A new
// guarded method needs an unused number to stay distinguishable.
constexpr const char *Module = "Main";

// The report pop-up's start-list entries, in the pop-up's order. The other reports join the same
// submenus with their own entries.
const MenuEntryType ReportMenu[] = {
    {"PrintPopUp/First Run/Start List", "StartListOldFormat1", "&Original Format"},
    {"PrintPopUp/First Run/Start List", "StartListGraphicsFormat1", "&Graphics Format"},
    {"PrintPopUp/First Run/Condensed Start List", "CondensedStartList1", "&Original Format"},
    {"PrintPopUp/First Run/Condensed Start List", "StartListCondensedGraphicsFormat", "Graphics Format 2 Columns"},
    {"PrintPopUp/First Run/Condensed Start List", "GraphicsFormat3Column1", "Graphics Format 3 Columns"},
    {"PrintPopUp/First Run", "StartListforhandtimers1", "Start List for hand timers"},

    {"PrintPopUp/Second Run/Start List", "StartList2", "&Original Format"},
    {"PrintPopUp/Second Run/Start List", "StartListCondensedGraphicsFormatRun2", "&Graphics Format"},
    {"PrintPopUp/Second Run/Condensed Start List", "CondensedStartList2", "&Original Format"},
    {"PrintPopUp/Second Run/Condensed Start List", "GraphicsFormat2ColumnsRun2", "Graphics Format 2 Columns"},
    {"PrintPopUp/Second Run/Condensed Start List", "GraphicsFormat3ColumnsRun2", "Graphics Format 3 Columns"},

    {"PrintPopUp/Current Round", "StartList3", "Start List"},
    {"PrintPopUp/Current Round", "StartListforhandtimers2", "Start List for hand timers"},

    // The rest of the catalogue; most of these reports are not built yet (UnbuiltCommands).
    {"PrintPopUp/First Run/Results", "Run1ResultsGraphicsFormat1", "&Graphics Format"},
    {"PrintPopUp/First Run", "Timesforproofing2", "Times for proofing"},
    {"PrintPopUp/First Run", "RefereeReport1", "Referee Report"},
    {"PrintPopUp/Second Run/Results", "Run2ResultsGraphicsFormat1", "&Graphics Format"},
    {"PrintPopUp/Second Run", "Timesforproofing1", "Times for proofing"},
    {"PrintPopUp/Second Run", "RefereeReport2", "Referee Report"},
    {"PrintPopUp/Current Round", "Results3", "Results"},
    {"PrintPopUp/Race Results", "RaceResultsGraphicsFormat", "&Graphics Format"},
    {"PrintPopUp/Penalty Report", "GraphicsFormatPenalty", "&Graphics Format"},
    {"PrintPopUp/Points List", "PointsListOriginalFormat1", "&Original Format"},
    {"PrintPopUp/Points List", "GraphicsFormatPointsList", "&Graphics Format"},
    {"PrintPopUp/PGS Qualifier", "StartListoriginal1", "Start List (original)"},
    {"PrintPopUp/PGS Qualifier", "StartList5", "Start List (new)"},
    {"PrintPopUp/PGS Qualifier", "Results5", "Results"},
    {"PrintPopUp", "StartListforFinalsbrackets1", "Start List for Finals (brackets)"},
    {"PrintPopUp", "XCStartListReport", "Start List"},
    {"PrintPopUp", "RaceResultsdifferentXCformat1", "Race Results (different XC format)"},
    {"PrintPopUp", "XCResultsbyClass1", "XC Results by Class"},
    {"PrintPopUp", "N2ndRunStartListforFreestyle1", "2nd Run Start List (for Freestyle)"},
    {"PrintPopUp", "BXQualifyingResultswhenbest21", "BX/SX Qualifying Results (when best/2)"},
    {"PrintPopUp", "BoarderXHeats1", "Boarder X / Ski Cross Heats"},
    {"PrintPopUp", "PointReport1", "Point Report"},
    {"PrintPopUp", "TransmittalSheet1", "Transmittal Sheet"},
    {"PrintPopUp/Competitor Lists", "NameOrder1", "Name Order"},
    {"PrintPopUp/Competitor Lists", "TeamOrder1", "Team Order"},
    {"PrintPopUp/Competitor Lists", "ClassOrder1", "Class Order "},
    {"PrintPopUp/Competitor Lists", "PointsOrder1", "Points Order"},
    {"PrintPopUp/Competitor Lists", "CurrentOrder1", "Current Order"},
    {"PrintPopUp/Competitor Lists", "withAllPoints1", "with All Points"},
    {"PrintPopUp/Competitor Lists", "ClubOrder1", "Club Order"},
    {"PrintPopUp", "USCSATeamScoring1", "USCSA Team Scoring"},
    {"PrintPopUp", "TeamScoring1", "Team Scoring (click for details)"},
    {"PrintPopUp/Other", "RaceResultswithRanks1", "Race Results with Ranks"},
    {"PrintPopUp/Other/Results by Class", "N1stRun2", "1st Run"},
    {"PrintPopUp/Other/Results by Class", "N2ndRun2", "2nd Run"},
    {"PrintPopUp/Other/Results by Class/Combined", "WithJustTimes2", "With Just Times"},
    {"PrintPopUp/Other/Results by Class/Combined", "WithRanksforEachRun2", "With Ranks for Each Run"},
    {"PrintPopUp/Other", "ResultsbyBestTime1", "Results by Best Time"},
    {"PrintPopUp/Other", "FinancialReport1", "Financial Report"},
    {"PrintPopUp/Other", "NotesReport1", "Notes Report"},
    {"PrintPopUp/Other", "SeedCards1", "Seed Cards"},
    {"PrintPopUp/Other", "QuotaReport1", "Quota Report"},
    {"PrintPopUp/Other/TD Result Audit Report", "Audit1stRun", "1st Run"},
    {"PrintPopUp/Other/TD Result Audit Report", "Audit2ndRun", "2nd Run"},
    {"PrintPopUp/Other/TD Result Audit Report", "AuditBothRuns", "Both Runs"},
    {"PrintPopUp/Other", "RedevovodurideSkikids10TeamReport1", "ZAR Club Scoring/ZAR Résultats par Équipe"},
    {"PrintPopUp/Intermediate Reports (orginal)", "N1Interval1RunRace1", "1 Intermediate, 1 Run Race"},
    {"PrintPopUp/Intermediate Reports (orginal)", "N1Interval2RunRace1", "1 Intermediate, 2 Run Race"},
    {"PrintPopUp/Intermediate Reports (orginal)", "N2Intervals1RunShort1", "2 Intermediates, 1 Run Short"},
    {"PrintPopUp/Intermediate Reports (orginal)", "N1Interval2RunLong1", "1 Intermediate, 2 Run, Long"},
    {"PrintPopUp/Intermediate Reports (orginal)", "N2Intervals1RunLong1", "2 Intermediates, 1 Run Long (+speed)"},
    {"PrintPopUp/Intermediate Reports (orginal)", "N2Intervals2RunsLong1", "2 Intermediates, 2 Runs Long"},
    {"PrintPopUp/Intermediate Reports (orginal)", "N2Intervals2RunShort1", "2 Intermediates, 2 Run Short"},
    {"PrintPopUp/Intermediate Reports (orginal)", "N3Intervals1RunShort1", "3 Intermediates, 1 Run, Short"},
    {"PrintPopUp/Intermediate Reports (orginal)", "N3Intervals1RunLong1", "3 Intermediates, 1 Run, Long (+speed)"},
    {"PrintPopUp/Intermediate Reports (orginal)", "N4Intervals1RunLong1", "4 Intermediates, 1 Run, Long (+speed)"},
    {"PrintPopUp/Intermediate Reports (orginal)", "N5Intervals1RunLong1", "5 Intermediates, 1 Run, Long (+speed)"},
    {"PrintPopUp/Intermediate Reports (orginal)", "N6Intervals1RunLong1", "6 Intermediates, 1 Run, Long (+speed)"},
    {"PrintPopUp/Intermediate Reports (orginal)", "N1Interval1SpeedTrap1RunRace1", "1 Intermediate, 1 Speed Trap, 1 Run"},
    {"PrintPopUp/Intermediate Reports (orginal)", "N2Interval1SpeedTrap1RunShort1",
     "2 Intermediates, 1 Speed Trap, 1 Run Short"},
    {"PrintPopUp/Intermediate Reports (orginal)", "N3Intermediates1SpeedTrap1RunShort1",
     "3 Intermediates, 1 Speed Trap, 1 Run Short"},
    {"PrintPopUp/Intermediate Reports (orginal)", "N1Intermediate1SpeedTrap2Run1", "1 Intermediate, 1 Speed Trap, 2 Run"},
    {"PrintPopUp/Intermediate Reports (Graphics)", "OneIntermediate2RunsShort1", "1 Intermediate, 2 Runs"},
    {"PrintPopUp/Intermediate Reports (Graphics)", "N2Intermediates1Run1", "2 Intermediates, 1 Run"},
    {"PrintPopUp/Intermediate Reports (Graphics)", "N2Intermediates2Runs1", "2 Intermediates, 2 Runs"},
    {"PrintPopUp/Intermediate Reports (Graphics)", "N3Intermediates1Run1", "3 Intermediates, 1 Run"},
    {"PrintPopUp/Intermediate Reports (Graphics)", "N1Intermediate1Run1", "1 Intermediate, 1 Run"},
    {"PrintPopUp/Intermediate Reports (Graphics)", "N1Intermediate1SpeedTrap1Run1", "1 Intermediate, 1 Speed Trap, 1 Run"},
    {"PrintPopUp/Intermediate Reports (Graphics)", "N1Intermediate1SpeedTrap2Runs1",
     "1 Intermediate, 1 Speed Trap, 2 Runs"},
    {"PrintPopUp/Intermediate Reports (Graphics)", "N2Intermediate21SpeedTrap1Run1",
     "2 Intermediates, 1 Speed Trap, 1 Run"},
    {"PrintPopUp/Intermediate Reports (Graphics)", "N3Intermediates1SpeedTrap1Run1",
     "3 Intermediates, 1 Speed Trap, 1 Run"},
    {"PrintPopUp/Intermediate Reports (Graphics)", "N3Intermediates2Runs1", "3 Intermediates, 2 Runs"},
    {"PrintPopUp", "UploadUserPDFtoZentrova1", "Upload User PDF to Zentrova"},
};

// The submenus the rules by race type show, hide or enable as a whole.
const struct {
    // Slash-separated captions from the pop-up's root down to the submenu. They must match a path
    // in ReportMenu letter for letter, spelling included, since NameSubmenu is given this text
    // after the entries have been added.
    const char *Path;
    // The name under which race-type settings can address the submenu. Its caption cannot serve
    // for that, as captions such as "Start List" occur under several parents.
    const char *Name;
} ReportSubmenus[] = {
    {"PrintPopUp/First Run", "PrintFirstRun1"},
    {"PrintPopUp/Second Run", "PrintSecondRun1"},
    {"PrintPopUp/Current Round", "ResultsCurrentRound1"},
    {"PrintPopUp/Points List", "PointsList1"},
    {"PrintPopUp/PGS Qualifier", "PGSQualifier1"},
    {"PrintPopUp/Other/Results by Class", "ResultsbyClass1"},
    {"PrintPopUp/Other/Results by Class/Combined", "ResultsByClassCombined"},
    {"PrintPopUp/Other/TD Result Audit Report", "AuditReport"},
    {"PrintPopUp/Intermediate Reports (orginal)", "IntervalReports1"},
    {"PrintPopUp/Intermediate Reports (Graphics)", "IntermediateReportsGraphics1"},
};

// The root of every path in the two tables above. The button handler and the aboutToShow
// connection both look the menu up by it, so it has to change together with the tables.
const QString PopUp = QStringLiteral("PrintPopUp");

// Decides whether a current-round start list asks about sorting. It is true as soon as one of the
// three tests holds for the header.
bool JudgedEvent(const HeaderDataType &h)
{
    return IsHalfpipe(h) || IsSlopestyle(h) || IsBigAir(h);
}

} // namespace

// Keeps references, so the window, the list and the live link must outlive this object. The
// handlers installed here capture this, so the controller must in turn still exist whenever one of
// its commands can be triggered. The report windows are installed before the commands that open
// them.
TReportMenuController::TReportMenuController(TMainForm &shell, CompetitorListView &list, const LiveResultsView &live)
    : shell_(shell), list_(list), live_(live)
{
    installReportWindows();
    installGraphicReportWindows();
    installReportMenuCommands();
}

// Builds the pop-up and then gives the start-list entries their handlers, leaving the other report
// groups to their own installers. Handlers read the header, the selection and the half when they
// are clicked, not now, so they need no reinstalling when another race is opened or the half
// changes.
void TReportMenuController::installReportMenuCommands()
{
    // Has to come first: naming the submenus and looking up the pop-up below both need the menus
    // that these entries create.
    shell_.Commands().AddMenuEntries(ReportMenu, int(std::size(ReportMenu)));
    for (const auto &sub : ReportSubmenus)
        shell_.Commands().NameSubmenu(QString::fromUtf8(sub.Path), QString::fromUtf8(sub.Name));
    // The button gets its handler through the command table instead of a plain signal connection,
    // because ConfigureMainFormForRace enables a button according to its command.
    shell_.Commands().SetButtonCommand(shell_.CompetitorsTab->PrintButton, [this] { PrintButtonMouseUp(); });
    // aboutToShow fires before each showing, so the upload entry is worked out anew for the race
    // and half then on screen. With no such menu the connection is left out.
    if (QMenu *popUp = shell_.Commands().Menu(PopUp))
        connect(popUp, &QMenu::aboutToShow, this, [this] { PrintPopUpPopup(); });
    installResultsByClassCommands();
    installIntermediateReportCommands();
    installAdministrativeReportCommands();
    installEventReportCommands();
    installTeamReportCommands();

    // First-run start lists.
    shell_.Commands().SetCommand(QStringLiteral("StartListOldFormat1"), [this] {
        // Leaves before AskSortFirst because RunMastersReport puts its own questions; falling
        // through would ask the user twice and print the ordinary list as well.
        if (CurrentHeader().Masters)
            return RunMastersReport(1);
        // The sort question is an argument, so it is answered before RunTextReport reads the
        // selected rows. The closing false in the report call asks for the normal list; the hand
        // timers' command passes true to the same routine.
        RunTextReport(AskSortFirst(), [](int first, int last, bool sortFirst) {
            return FirstRunStartList(ReportContextOf(CurrentHeader()), TheReport(), first, last, sortFirst, false);
        });
    });
    // Has no masters branch, so a masters race gets the ordinary hand-timer list from this
    // command.
    shell_.Commands().SetCommand(QStringLiteral("StartListforhandtimers1"), [this] {
        RunTextReport(AskSortFirst(), [](int first, int last, bool sortFirst) {
            return FirstRunStartList(ReportContextOf(CurrentHeader()), TheReport(), first, last, sortFirst, true);
        });
    });
    // Like the hand-timer list, this takes no account of Masters. The condensed routine is
    // separate from FirstRunStartList and takes no hand-timer flag.
    shell_.Commands().SetCommand(QStringLiteral("CondensedStartList1"), [this] {
        RunTextReport(AskSortFirst(), [](int first, int last, bool sortFirst) {
            return FirstRunStartListCondensed(ReportContextOf(CurrentHeader()), TheReport(), first, last, sortFirst);
        });
    });
    // The current round of a judged event prints the list as it stands.
    for (const auto &[name, forHandTimers] : {std::pair{"StartList3", false}, std::pair{"StartListforhandtimers2", true}})
        shell_.Commands().SetCommand(QString::fromLatin1(name), [this, forHandTimers] {
            // A judged event gets a default-made choice, so no question appears. Other events are
            // asked as usual. The flag for hand timers is captured by value because the pair it
            // comes from is gone once the loop ends.
            const ReportSortChoice order = JudgedEvent(CurrentHeader()) ? ReportSortChoice() : AskSortFirst();
            RunTextReport(order, [forHandTimers](int first, int last, bool sort) {
                return FirstRunStartList(ReportContextOf(CurrentHeader()), TheReport(), first, last, sort, forHandTimers);
            });
        });

    shell_.Commands().SetCommand(QStringLiteral("StartListGraphicsFormat1"), [this] {
        // A masters start list exists only as text.
        if (CurrentHeader().Masters)
            return RunMastersReport(1);
        // A race of one run has no run number in its title: NumRuns 1 gives "Start List", NumRuns
        // 2 gives "Run 1 Start List".
        const QString title = CurrentHeader().NumRuns == 1 ? QStringLiteral("Start List") : QStringLiteral("Run 1 Start List");
        // Uses the same list routine as the text format; the true given to ReportContextOf and the
        // mode switched on by RunGraphicReport are what differ. The 0 leaves the window's
        // condensed number alone. With these options the report is generated only if the routine
        // returned true, while the grid is refilled even after Cancel.
        RunGraphicReport(title, 0, AskSortFirst(), [](int first, int last, bool sortFirst) {
            return FirstRunStartList(ReportContextOf(CurrentHeader(), true), TheReport(), first, last, sortFirst, false);
        }, {.GenerateAlways = false, .RedrawAlways = true});
    });
    // The lists that exist only in graphic form.
    const struct {
        // Must equal a command name in ReportMenu, because the handler is attached to the entry by
        // this text.
        const char *Command;
        const char *Title;
        // Handed to the graphics window when not 0. The condensed lists use 1 and 2 for the first
        // run and 3 and 4 for the second; the plain second-run list passes 0, which leaves the
        // window's number unchanged.
        int CondensedNum;
        // The list routine returns nothing, so it cannot report that no lines were made. The
        // handler below returns true in its place.
        void (*List)(const ReportContext &, TReportWriter &, int, int, bool);
    } graphicLists[] = {
        {"StartListCondensedGraphicsFormat", "Run 1 Condensed St", 1, GraphicsCondensedStartListRun1},
        {"GraphicsFormat3Column1", "Run 1 Condensed St", 2, GraphicsCondensedStartListRun1_3Column},
        {"StartListCondensedGraphicsFormatRun2", "Run 2 Start List", 0, GraphicsStartListRun2},
        {"GraphicsFormat2ColumnsRun2", "Run 2 Condensed St", 3, GraphicsCondensedStartListRun2},
        {"GraphicsFormat3ColumnsRun2", "Run 2 Condensed St", 4, GraphicsCondensedStartListRun2_3column},
    };
    // The table is local to this method, so each handler copies its row. A reference would dangle
    // by the time the user clicks.
    for (const auto &list : graphicLists)
        shell_.Commands().SetCommand(QString::fromLatin1(list.Command), [this, list] {
            // Once the options are accepted, the report is generated whatever MakeReportLines
            // returns. After Cancel the grid is left as it is, unlike with the first-run graphics
            // start list.
            RunGraphicReport(QString::fromLatin1(list.Title), list.CondensedNum, AskSortFirst(),
                             [list](int first, int last, bool sortFirst) {
                                 list.List(ReportContextOf(CurrentHeader(), true), TheReport(), first, last, sortFirst);
                                 return true;
                             },
                             {.GenerateAlways = true, .RedrawAlways = false});
        });

    // Second-run start lists.
    shell_.Commands().SetCommand(QStringLiteral("StartList2"), [this] {
        // As with the first run, the masters path must leave before the two questions below. Type
        // 3 takes the place of the 1 used for the first-run list.
        if (CurrentHeader().Masters)
            return RunMastersReport(3);
        // Both questions are settled before any row is read, sorting first. The answer about
        // non-finishers is copied into the report's lambda and fills both of the routine's last
        // two arguments, so they cannot differ from here.
        const ReportSortChoice order = AskSortFirst();
        const bool include = AskIncludeNonFinishers();
        RunTextReport(order, [include](int first, int last, bool sort) {
            return SecondRunStartList(ReportContextOf(CurrentHeader()), TheReport(), first, last, sort, include, include);
        });
    });
    // Asks the same two questions in the same order as the full list, but makes no exception for
    // masters.
    shell_.Commands().SetCommand(QStringLiteral("CondensedStartList2"), [this] {
        const ReportSortChoice order = AskSortFirst();
        const bool include = AskIncludeNonFinishers();
        RunTextReport(order, [include](int first, int last, bool sort) {
            return SecondRunStartListCondensed(ReportContextOf(CurrentHeader()), TheReport(), first, last, sort, include,
                                               include);
        });
    });
}

// Opens the report menu under the button and returns at once: popup() does not wait for a choice,
// and the chosen entry's command runs later by itself.
void TReportMenuController::PrintButtonMouseUp()
{
    GuardedVoid(Module, 4701, [&] {
        QMenu *popUp = shell_.Commands().Menu(PopUp);
        if (!popUp)
            return;
        const QPushButton *button = shell_.CompetitorsTab->PrintButton;
        // The offset is in the button's own coordinates, 8 pixels in from the left and level with
        // its lower edge, while popup() expects screen coordinates. A button 25 high at screen
        // position (100, 200) opens the menu at (108, 225).
        popUp->popup(button->mapToGlobal(QPoint(8, button->height())));
    });
}

// Refreshes what can change between two openings of the menu. Choosing "No" to keeping the
// registration in Save As, for example, sets RTRaceID to 0 in both halves, and the upload entry is
// then disabled at the next opening.
void TReportMenuController::PrintPopUpPopup()
{
    GuardedVoid(Module, 10002, [&] {
        // A user's own PDF goes to the race's page, which only a registered race has.
        const QString upload = QStringLiteral("UploadUserPDFtoZentrova1");
        // Both conditions count: an entry without a handler stays disabled even when the race is
        // registered. The id is that of the current half, so the two halves of one file can give
        // different answers.
        if (QAction *item = shell_.Commands().Action(upload))
            item->setEnabled(shell_.Commands().HasCommand(upload) && CurrentHalf().NonComp.RTData.RTRaceID != 0);
    });
}

// Offers Yes as the default answer and passes on whether a timing screen is showing. Keeping this
// in one place gives all the report commands the same question.
ReportSortChoice TReportMenuController::AskSortFirst()
{
    return AskReportSort(PromptButton::Yes, WindowState().AnyTimingScreenShowing());
}

// Returns whether a second-run start list also takes competitors who did not finish. If something
// fails in here, Guarded gives false, the same as a race that is not asked.
bool TReportMenuController::AskIncludeNonFinishers()
{
    return Guarded(Module, 4703, false, [&] {
        const HeaderDataType &h = CurrentHeader();
        // The question is put if either condition is met. Type 5 at level 'F' asks, and so does
        // type 1 at level 'U'; type 1 at level 'F' returns false without a prompt.
        if (h.RaceType != 5 && h.RaceLevel != u'U')
            return false;
        return ThePrompts().confirmYesNo(QStringLiteral("Include DNFs, DQs and DNSs in the start list ?"), PromptButton::Yes);
    });
}

// The common path of the text reports: take the selected rows, make the lines, show the preview,
// refill the grid. The callback gets the first row, the last row and the sort flag; its result
// counts towards opening the preview, which previewAlways forces.
void TReportMenuController::RunTextReport(const ReportSortChoice &sort, const std::function<bool(int, int, bool)> &report,
                                          bool previewAlways)
{
    GuardedVoid(Module, 4704, [&] {
        // Read before the report can sort, so the numbers are positions in the list: after a sort
        // they cover whoever then stands there. For an empty list whose one blank row is selected,
        // the end becomes min(1, 0) = 0.
        const int first = list_.GridSelectionStart();
        // An empty list shows one empty grid row; a report never reads past the list.
        const int last = std::min(list_.GridSelectionEnd(), CurrentHalf().NumberComps);
        // The callback uses the sort flag MakeReportLines hands it, not the one in the user's
        // choice. Capturing first and last by reference is fine because the call completes before
        // they go out of scope.
        const bool made = MakeReportLines(sort, screens_, [&](bool sortFirst) { return report(first, last, sortFirst); });
        // exec() blocks until the preview is closed, so the grid is refilled only afterwards.
        // Without a preview window the report still runs and the refill still follows.
        if ((made || previewAlways) && PrintForm)
            PrintForm->exec();
        // Done even when no lines were made, since a report that sorted the list has changed the
        // order behind the grid.
        list_.FillCompetitorGrid();
    });
}

// The graphic counterpart of RunTextReport. The options window comes before the report here, so
// Cancel prevents both the sort and the report, although the sort question has already been
// answered as an argument. The run options say whether a false result still generates and whether
// Cancel still refills.
void TReportMenuController::RunGraphicReport(const QString &title, int condensedNum, const ReportSortChoice &sort,
                                             const std::function<bool(int, int, bool)> &report, GraphicReportRun run)
{
    // The report routines fill the graphic table only while the mode is on; it goes off again
    // however the command ends.
    struct ModeScope {
        ModeScope() { GraphicReportMode = true; }
        // Sets the flag to false instead of restoring an earlier value, so one graphic run must
        // not be started inside another: the inner one would end the mode for both.
        ~ModeScope() { GraphicReportMode = false; }
    };
    GuardedVoid(Module, 4705, [&] {
        if (!PrintGraphicsNewForm)
            return;
        // Made after the check for the window and kept to the end of the lambda, so the mode is on
        // during the options dialog, the report, its generation and the refill.
        const ModeScope mode;
        PrintGraphicsNewForm->ZVNameEdit->setText(title);
        // Zero means "leave as is", not "set to 0": the window keeps the number it already had.
        if (condensedNum != 0)
            PrintGraphicsNewForm->CondensedNum = condensedNum;
        const bool generate = PrintGraphicsNewForm->exec() == QDialog::Accepted;
        if (generate) {
            // The user's zebra-striping choice is back however the report ends.
            struct ZebraScope {
                QCheckBox *Box;
                // Filled from the check box when zebra is created, which must happen before the
                // box is cleared below; otherwise the cleared state would be the one put back.
                bool Was;
                // Runs at the end of the accepted branch, after GenerateReport and before the grid
                // is refilled.
                ~ZebraScope() { Box->setChecked(Was); }
            } zebra{PrintGraphicsNewForm->ZebraStripingCheckBox, PrintGraphicsNewForm->ZebraStripingCheckBox->isChecked()};
            if (run.WithoutZebraStriping)
                zebra.Box->setChecked(false);
            // Taken after the options window has closed, so the rows and the number of competitors
            // are those of that moment. The end is clamped in the same way as for text reports.
            const int first = list_.GridSelectionStart();
            const int last = std::min(list_.GridSelectionEnd(), CurrentHalf().NumberComps);
            const bool made =
                MakeReportLines(sort, screens_, [&](bool sortFirst) { return report(first, last, sortFirst); });
            if (made || run.GenerateAlways)
                PrintGraphicsNewForm->GenerateReport();
        }
        // An accepted run always refills, since the report may have sorted the list. A cancelled
        // one refills only if the command asked for it.
        if (generate || run.RedrawAlways)
            list_.FillCompetitorGrid();
    });
}

// Runs a masters report in one of two ways: the second-run start list takes its choices from its
// own options window, while the others ask about sorting first and, for race results, then show
// the report options.
void TReportMenuController::RunMastersReport(int reportType)
{
    GuardedVoid(Module, 4706, [&] {
        // The conversion checks nothing, so callers must pass a number that MastersReportType
        // defines.
        const auto type = MastersReportType(reportType);
        if (type == MastersReportType::SecondRunStartList) {
            // The options window's sort choice stands for "Sort first ?".
            int made = MastersReportCancelled;
            // The fixed SortFirst replaces the question. The result starts as cancelled, so it
            // holds a defined value even if the callback is never reached; capturing it by
            // reference works because RunTextReport finishes before this block ends.
            RunTextReport(ReportSortChoice{.SortFirst = true}, [this, &made](int first, int last, bool sortFirst) {
                made = MastersReports(ReportContextOf(CurrentHeader()), TheReport(), MastersReportType::SecondRunStartList,
                                      first, last, sortFirst, [this] { return Masters2ndRunOptionsForm->Ask(); });
                // The routine has more outcomes than made or not, so its result is reduced to a
                // yes or no here. Cancelling the options therefore opens no preview, though the
                // grid is still refilled.
                return made == MastersReportMade;
            });
            return;
        }
        const ReportSortChoice order = AskSortFirst();
        if (type == MastersReportType::RaceResults) {
            ReportChoicesType choices;
            choices.WantOfficials = true;
            // Cancelling here ends the command before any row is read: no report, no preview and
            // no refill.
            if (!TheReportOptionWindows().ShowReportOptions(choices))
                return;
        }
        // The routine's result is not used. The callback returns true and the closing true forces
        // the preview, so it opens whatever MakeReportLines returns.
        RunTextReport(order, [type](int first, int last, bool sortFirst) {
            MastersReports(ReportContextOf(CurrentHeader()), TheReport(), type, first, last, sortFirst);
            return true;
        }, true);
    });
}

// Run 0 stands for the combined results, 1 or 2 for a single run. The withRanks flag matters only
// for the combined report, as a single run is always printed with ranks.
void TReportMenuController::RunResultsByClass(int run, bool withRanks)
{
    GuardedVoid(Module, 4707, [&] {
        const ReportSortChoice order = AskSortFirst();
        if (run == 0) {
            const QString title = withRanks ? QStringLiteral("RESULTS BY CLASS WITH RANKS") : QStringLiteral("RESULTS BY CLASS");
            RunTextReport(order, [withRanks, title](int first, int last, bool sortFirst) {
                ResultsByClass(ReportContextOf(CurrentHeader()), TheReport(), first, last, sortFirst, withRanks, title);
                return true;
            }, true);
            return;
        }
        // The title depends on the number of runs as well as on the run asked for, and is taken
        // from the live header before the copy is made.
        const QString title = ClassResultsOneRunTitle(CurrentHeader().NumRuns, run);
        const int first = list_.GridSelectionStart();
        const int last = std::min(list_.GridSelectionEnd(), CurrentHalf().NumberComps);
        // The report sorts and reads a changed copy, so the list keeps its order and every time a
        // screen records meanwhile; the list is not redrawn.
        const std::unique_ptr<SexType> oneRun = OneRunClassResultsHalf(CurrentHalf(), run);
        // Called directly instead of through RunTextReport, which would work on the live half and
        // refill the grid. The context is built from the copy's header so that it agrees with the
        // changed data, and the user's sort answer is passed straight on.
        ResultsByClass(*oneRun, ReportContextOf(oneRun->NonComp.Header), TheReport(), first, last, order.SortFirst, true,
                       title);
        // The copy is owned by the lambda and freed when it ends, so it stays alive for as long as
        // the modal preview is open.
        if (PrintForm)
            PrintForm->exec();
    });
}

// Attaches the intermediate reports from two tables, so a new variant takes one row here and one
// entry in ReportMenu under the same command name.
void TReportMenuController::installIntermediateReportCommands()
{
    // Text variants. All of them go through IntervalReports, and the enumerator alone tells them
    // apart.
    const struct {
        const char *Command;
        IntervalTextReport Report;
    } textReports[] = {
        {"N1Interval1RunRace1", IntervalTextReport::OneIntOneRun},
        {"N1Interval2RunRace1", IntervalTextReport::OneIntTwoRuns},
        {"N2Intervals1RunShort1", IntervalTextReport::TwoIntOneRunShort},
        {"N1Interval2RunLong1", IntervalTextReport::OneIntTwoRunsLong},
        {"N2Intervals1RunLong1", IntervalTextReport::TwoIntOneRunLong},
        {"N2Intervals2RunsLong1", IntervalTextReport::TwoIntTwoRunsLong},
        {"N2Intervals2RunShort1", IntervalTextReport::TwoIntTwoRunsShort},
        {"N3Intervals1RunShort1", IntervalTextReport::ThreeIntOneRunShort},
        {"N3Intervals1RunLong1", IntervalTextReport::ThreeIntOneRunLong},
        {"N4Intervals1RunLong1", IntervalTextReport::FourIntOneRunLong},
        {"N5Intervals1RunLong1", IntervalTextReport::FiveIntOneRunLong},
        {"N6Intervals1RunLong1", IntervalTextReport::SixIntOneRunLong},
        {"N1Interval1SpeedTrap1RunRace1", IntervalTextReport::OneIntSpeedOneRun},
        {"N2Interval1SpeedTrap1RunShort1", IntervalTextReport::TwoIntSpeedShort},
        {"N3Intermediates1SpeedTrap1RunShort1", IntervalTextReport::ThreeIntSpeedShort},
        {"N1Intermediate1SpeedTrap2Run1", IntervalTextReport::OneIntSpeedTwoRuns},
    };
    // Graphic variants, with an enumeration of their own. The two sets do not match one to one:
    // the four to six intermediate reports are in the text table only, for example.
    const struct {
        const char *Command;
        IntervalGraphicReport Report;
    } graphicReports[] = {
        {"OneIntermediate2RunsShort1", IntervalGraphicReport::OneIntTwoRuns},
        {"N2Intermediates1Run1", IntervalGraphicReport::TwoIntOneRun},
        {"N2Intermediates2Runs1", IntervalGraphicReport::TwoIntTwoRuns},
        {"N3Intermediates1Run1", IntervalGraphicReport::ThreeIntOneRun},
        {"N1Intermediate1Run1", IntervalGraphicReport::OneIntOneRun},
        {"N1Intermediate1SpeedTrap1Run1", IntervalGraphicReport::OneIntSpeedOneRun},
        {"N1Intermediate1SpeedTrap2Runs1", IntervalGraphicReport::OneIntSpeedTwoRuns},
        {"N2Intermediate21SpeedTrap1Run1", IntervalGraphicReport::TwoIntSpeedOneRun},
        {"N3Intermediates1SpeedTrap1Run1", IntervalGraphicReport::ThreeIntSpeedOneRun},
        {"N3Intermediates2Runs1", IntervalGraphicReport::ThreeIntTwoRuns},
    };
    for (const auto &entry : graphicReports)
        shell_.Commands().SetCommand(QString::fromLatin1(entry.Command), [this, entry] {
            // The speed-trap question sits inside the report callback, so it comes after the sort
            // question and the options window. The tests stop at the first that fails: with
            // STNumSTs 0 nothing is asked and speeds is false, while with STNumSTs 2 a variant
            // without a speed column asks.
            RunGraphicReport(QStringLiteral("Intermediate Report"), 0, AskSortFirst(), [entry](int first, int last, bool sortFirst) {
                // A variant without a speed column asks, once the options are confirmed, whether the
                // speed traps are described.
                const bool speeds = !IntervalGraphicHasSpeedColumn(entry.Report) && CurrentHeader().ST.STNumSTs > 0 &&
                                    ThePrompts().confirmYesNo(QStringLiteral("Add speed trap data?"), PromptButton::Yes);
                return GraphicsIntermediateReports(ReportContextOf(CurrentHeader(), true), TheReport(), entry.Report, first,
                                                   last, sortFirst, speeds);
            }, {.GenerateAlways = true, .RedrawAlways = true});
        });
    for (const auto &entry : textReports)
        shell_.Commands().SetCommand(QString::fromLatin1(entry.Command), [this, entry] {
            RunTextReport(AskSortFirst(), [entry](int first, int last, bool sortFirst) {
                // No result is taken from the routine, so the callback returns true and the
                // preview is forced, even if the report has no lines.
                IntervalReports(ReportContextOf(CurrentHeader()), TheReport(), entry.Report, first, last, sortFirst);
                return true;
            }, true);
        });
}

void TReportMenuController::installResultsByClassCommands()
{
    // The flag given for a single run has no effect, because RunResultsByClass reads it only for
    // run 0. For the two combined entries below it selects both the title and the ranks.
    shell_.Commands().SetCommand(QStringLiteral("N1stRun2"), [this] { RunResultsByClass(1, true); });
    shell_.Commands().SetCommand(QStringLiteral("N2ndRun2"), [this] { RunResultsByClass(2, true); });
    shell_.Commands().SetCommand(QStringLiteral("WithJustTimes2"), [this] { RunResultsByClass(0, false); });
    shell_.Commands().SetCommand(QStringLiteral("WithRanksforEachRun2"), [this] { RunResultsByClass(0, true); });
}

} // namespace pistora
