#pragma once

#include "frame/window/ReportSorting.h"
#include "frame/window/ReportWindowsView.h"

#include <QObject>
#include <QString>

#include <functional>

namespace pistora {

class CompetitorListView;
class LiveResultsView;
class TCompetitorListsOptionsForm;
class TCondensedReportOptionsForm;
class TMasters2ndRunOptionsForm;
class TGraphicsReportProgressForm;
class TMainForm;
class TPrintGraphicsNewForm;
class TPrintGraphicsPreviewForm;
class TReportOptionsForm;
class TTeamScoringForm;
class TimingScreensView;

// The report menu of the Competitors tab and the report windows it shows: the print preview and
// the two report option windows (ReportWindows.cpp), the graphic report windows
// (GraphicReportWindows.cpp), the report pop-up with the start-list commands
// (ReportMenuCommands.cpp) and the results commands (ResultsCommands.cpp).
class TReportMenuController : public QObject, public ReportWindowsView {
    Q_OBJECT

public:
    // Creates the report windows, which live for the whole run, builds the report pop-up (every
    // report's entry, disabled until its command is installed) and installs the commands of the
    // start lists that are built. The live-results link's upload timer pauses while a preview shows.
    TReportMenuController(TMainForm &shell, CompetitorListView &list, const LiveResultsView &live);
    // Installs the results commands of the report pop-up; run by the window after the timing areas.
    void InstallResultsCommands();
    // The timing screens, which wait while a report sorts the list they follow; set by the window
    // once its timing area exists.
    void SetTimingScreens(TimingScreensView *screens) { screens_ = screens; }

    TPrintForm *Preview() const override { return PrintForm; }

    void PrintButtonMouseUp();
    // Run each time the report pop-up opens: "Upload User PDF to Zentrova" only for a registered race.
    void PrintPopUpPopup();
    // Whether a report sorts its rows first: always with the automatic sort option, else the
    // user's answer to "Sort first ?"; while a timing screen shows, on a copy (ReportSorting.h).
    ReportSortChoice AskSortFirst();
    // The second-run lists of a combined or national race ask whether the run-1 non-finishers
    // are listed; false without asking on other races.
    bool AskIncludeNonFinishers();
    // A text report's command: the report over the grid's selected rows (the whole list for one
    // row), the preview when it made its report (or always), then the grid refilled.
    void RunTextReport(const ReportSortChoice &sort,
                       const std::function<bool(int first, int last, bool sortFirst)> &report,
                       bool previewAlways = false);
    // A graphic report's command: the options window under the report's title (and condensed
    // list), and on "Generate Report" the report over the grid's selected rows, laid out when it
    // made its rows (or always); the grid refilled after "Generate Report" (or always).
    struct GraphicReportRun {
        bool GenerateAlways = false;
        bool RedrawAlways = false;
        // The report is laid out without zebra striping; the user's choice is put back after it.
        bool WithoutZebraStriping = false;
    };
    void RunGraphicReport(const QString &title, int condensedNum, const ReportSortChoice &sort,
                          const std::function<bool(int first, int last, bool sortFirst)> &report, GraphicReportRun run);
    // The masters lists of the usual entries: type 1 start list, 2 first-run results, 3 second-run
    // start list (after its options window), 4 race results.
    void RunMastersReport(int reportType);
    // Results by class: one run (1, 2) on the half as for a one-run race of that run, or combined
    // (0) with or without the run ranks.
    void RunResultsByClass(int run, bool withRanks);
    void installResultsByClassCommands();
    void installIntermediateReportCommands();
    // The team scoring, USCSA and club team reports, results by best run, cross qualifying
    // results, quota and snowboard point reports (TeamReportCommands.cpp).
    void installTeamReportCommands();

    // A results command: the sort-first question, the report over the grid's range, the preview
    // when the report was made, the grid refilled.
    void RunResultsReport(const std::function<bool(int st, int fini, bool sortFirst)> &report);
    void PenaltyReport1Click();
    void Results1Click();
    void Results2Click();
    void TrainingResults1Click();
    void RaceResults1Click();
    // The graphic forms of the run results, the race results and the penalty calculation, and the
    // referee reports of run 1 and 2.
    void Run1ResultsGraphicsFormat1Click();
    void Run2ResultsGraphicsFormat1Click();
    void RaceResultsGraphicsFormatClick();
    void GraphicsFormatPenaltyClick();
    void RefereeReportClick(int run);
    // The race-results dispatch of both entries: the report by kind of race, in text or graphic form.
    void RunRaceResults(bool graphic);
    // The entries of the cross-country, judged, cross and parallel events' reports
    // (EventReportCommands.cpp), the finals ladder, and the race results of those kinds of race
    // (false for the kinds the race results report makes), in text or graphic form.
    void installEventReportCommands();
    void StartListforFinalsbrackets1Click();
    bool RunEventRaceResults(bool graphic);
    // The header tab's technique choice: 1 classic, 2 freestyle.
    int Technique() const;

    TPrintForm *PrintForm = nullptr;
    TReportOptionsForm *ReportOptionsForm = nullptr;
    TCondensedReportOptionsForm *CondensedReportOptionsForm = nullptr;
    TMasters2ndRunOptionsForm *Masters2ndRunOptionsForm = nullptr;
    // The competitor lists' options window, kept so its choices last (AdministrativeReportCommands.cpp).
    TCompetitorListsOptionsForm *CompetitorListsOptionsForm = nullptr;
    TTeamScoringForm *TeamScoringForm = nullptr;
    // The options window of the graphic reports (which also lays them out, uploads and previews
    // them), its progress window and the page viewer.
    TPrintGraphicsNewForm *PrintGraphicsNewForm = nullptr;
    TGraphicsReportProgressForm *GraphicsReportProgressForm = nullptr;
    TPrintGraphicsPreviewForm *PrintGraphicsPreviewForm = nullptr;

private:
    void installReportWindows();
    void installGraphicReportWindows();
    void installReportMenuCommands();
    // The secretary's and the technical delegate's reports: points list, competitor lists, fees,
    // notes, transmittal sheet, seed cards, times for proofing, result audit.
    void installAdministrativeReportCommands();

    TMainForm &shell_;
    CompetitorListView &list_;
    const LiveResultsView &live_;
    TimingScreensView *screens_ = nullptr;
};

} // namespace pistora
