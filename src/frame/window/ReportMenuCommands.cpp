// The report menu of the Competitors tab ("Report" button): the catalogue of every report, and the
// commands of the reports that are built. Every entry is a command like the main menu's, so an
// entry whose report is not built stays disabled; a report's command decides whether the list is
// sorted first, which rows it covers, runs the report, shows its preview and refills the grid.

#include "frame/window/MainForm.h"

#include "frame/tabs/CompetitorsTab.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "core/model/Defaults.h"
#include "core/model/RaceData.h"
#include "core/model/RaceKinds.h"
#include "reports/rules/StartLists.h"
#include "reports/windows/PrintForm.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

namespace pistora {

namespace {

constexpr const char *Module = "Main";

// The catalogue. The names are those of the commands; an "&Original Format" entry of a submenu
// that the rules by race type show or hide as a whole is named for its report.
const MenuEntryType ReportMenu[] = {
    {"PrintPopUp/Points List", "PointsListOriginalFormat", "&Original Format"},
    {"PrintPopUp/Points List", "GraphicsFormatPointsList", "&Graphics Format"},

    {"PrintPopUp/First Run/Start List", "StartListOldFormat1", "&Original Format"},
    {"PrintPopUp/First Run/Start List", "StartListGraphicsFormat1", "&Graphics Format"},
    {"PrintPopUp/First Run/Condensed Start List", "CondensedStartList1", "&Original Format"},
    {"PrintPopUp/First Run/Condensed Start List", "StartListCondensedGraphicsFormat", "Graphics Format 2 Columns"},
    {"PrintPopUp/First Run/Condensed Start List", "GraphicsFormat3Column1", "Graphics Format 3 Columns"},
    {"PrintPopUp/First Run", "StartListforhandtimers1", "Start List for hand timers"},
    {"PrintPopUp/First Run/Results", "Results1", "&Original Format"},
    {"PrintPopUp/First Run/Results", "Run1ResultsGraphicsFormat1", "&Graphics Format"},
    {"PrintPopUp/First Run", "TrainingResults1", "Training Results"},
    {"PrintPopUp/First Run", "Timesforproofing2", "Times for proofing"},
    {"PrintPopUp/First Run", "RefereeReport1", "Referee Report"},

    {"PrintPopUp/Second Run/Start List", "StartList2", "&Original Format"},
    {"PrintPopUp/Second Run/Start List", "StartListCondensedGraphicsFormatRun2", "&Graphics Format"},
    {"PrintPopUp/Second Run/Condensed Start List", "CondensedStartList2", "&Original Format"},
    {"PrintPopUp/Second Run/Condensed Start List", "GraphicsFormat2ColumnsRun2", "Graphics Format 2 Columns"},
    {"PrintPopUp/Second Run/Condensed Start List", "GraphicsFormat3ColumnsRun2", "Graphics Format 3 Columns"},
    {"PrintPopUp/Second Run/Results", "Results2", "&Original Format"},
    {"PrintPopUp/Second Run/Results", "Run2ResultsGraphicsFormat1", "&Graphics Format"},
    {"PrintPopUp/Second Run", "Timesforproofing1", "Times for proofing"},
    {"PrintPopUp/Second Run", "RefereeReport2", "Referee Report"},

    {"PrintPopUp/Current Round", "StartList3", "Start List"},
    {"PrintPopUp/Current Round", "StartListforhandtimers2", "Start List for hand timers"},
    {"PrintPopUp/Current Round", "Results3", "Results"},

    {"PrintPopUp/PGS Qualifier", "StartListoriginal1", "Start List (original)"},
    {"PrintPopUp/PGS Qualifier", "StartList5", "Start List (new)"},
    {"PrintPopUp/PGS Qualifier", "Results5", "Results"},
    {"PrintPopUp", "StartListforFinalsbrackets1", "Start List for Finals (brackets)"},

    {"PrintPopUp", "XCStartListReport", "Start List"},
    {"PrintPopUp", "N2ndRunStartListforFreestyle1", "2nd Run Start List (for Freestyle)"},
    {"PrintPopUp", "BXQualifyingResultswhenbest21", "BX/SX Qualifying Results (when best/2)"},
    {"PrintPopUp", "BoarderXHeats1", "Boarder X / Ski Cross Heats"},

    {"PrintPopUp/Race Results", "RaceResults1", "&Original Format"},
    {"PrintPopUp/Race Results", "RaceResultsGraphicsFormat", "&Graphics Format"},
    {"PrintPopUp", "RaceResultsdifferentXCformat1", "Race Results (different XC format)"},
    {"PrintPopUp", "XCResultsbyClass1", "XC Results by Class"},
    {"PrintPopUp/Penalty Report", "PenaltyReportOriginalFormat", "&Original Format"},
    {"PrintPopUp/Penalty Report", "GraphicsFormatPenalty", "&Graphics Format"},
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
    {"PrintPopUp/Intermediate Reports (Graphics)", "N1Intermediate1SpeedTrap2Runs1", "1 Intermediate, 1 Speed Trap, 2 Runs"},
    {"PrintPopUp/Intermediate Reports (Graphics)", "N2Intermediate21SpeedTrap1Run1", "2 Intermediates, 1 Speed Trap, 1 Run"},
    {"PrintPopUp/Intermediate Reports (Graphics)", "N3Intermediates1SpeedTrap1Run1", "3 Intermediates, 1 Speed Trap, 1 Run"},
    {"PrintPopUp/Intermediate Reports (Graphics)", "N3Intermediates2Runs1", "3 Intermediates, 2 Runs"},

    {"PrintPopUp/Reports to Printing Timer", "StartList4", "Start List"},
    {"PrintPopUp/Reports to Printing Timer", "N2ndRunStartList1", "2nd Run Start List"},
    {"PrintPopUp/Reports to Printing Timer", "Results4", "Results"},

    {"PrintPopUp", "", ""},
    {"PrintPopUp", "DefineHeaderandFooterGraphics1", "Define Header and Footer Graphics"},
    {"PrintPopUp", "UploadUserPDFtoZentrova1", "Upload User PDF to Zentrova"},
};

// The submenus the rules by race type show, hide or enable as a whole.
const struct {
    const char *Path;
    const char *Name;
} ReportSubmenus[] = {
    {"PrintPopUp/Points List", "PointsList1"},
    {"PrintPopUp/First Run", "PrintFirstRun1"},
    {"PrintPopUp/Second Run", "PrintSecondRun1"},
    {"PrintPopUp/Current Round", "ResultsCurrentRound1"},
    {"PrintPopUp/PGS Qualifier", "PGSQualifier1"},
    {"PrintPopUp/Penalty Report", "PenaltyReport1"},
    {"PrintPopUp/Other/Results by Class", "ResultsbyClass1"},
    {"PrintPopUp/Other/Results by Class/Combined", "ResultsByClassCombined"},
    {"PrintPopUp/Other/TD Result Audit Report", "AuditReport"},
    {"PrintPopUp/Intermediate Reports (orginal)", "IntervalReports1"},
    {"PrintPopUp/Intermediate Reports (Graphics)", "IntermediateReportsGraphics1"},
    {"PrintPopUp/Reports to Printing Timer", "ReportstoPTB605ver131"},
};

const QString PopUp = QStringLiteral("PrintPopUp");

bool JudgedEvent(const HeaderDataType &h)
{
    return IsHalfpipe(h) || IsSlopestyle(h) || IsBigAir(h);
}

} // namespace

void TMainForm::InstallReportMenuCommands()
{
    addMenuEntries(ReportMenu, int(std::size(ReportMenu)));
    for (const auto &sub : ReportSubmenus)
        if (QMenu *menu = menus_.value(QString::fromUtf8(sub.Path))) {
            menu->menuAction()->setObjectName(QString::fromUtf8(sub.Name));
            actions_.insert(QString::fromUtf8(sub.Name), menu->menuAction());
        }
    QMenu *popUp = menus_.value(PopUp);
    // The report language comes last, beside the other settings of the reports.
    if (QAction *language = Action(QStringLiteral("ReportLanguage1")); popUp && language) {
        popUp->removeAction(language);
        popUp->insertAction(Action(QStringLiteral("DefineHeaderandFooterGraphics1")), language);
    }
    if (popUp)
        connect(popUp, &QMenu::aboutToShow, this, [this] { PrintPopUpPopup(); });
    SetButtonCommand(CompetitorsTab->PrintButton, [this] { PrintButtonMouseUp(); });

    // First-run start lists.
    SetCommand(QStringLiteral("StartListOldFormat1"), [this] {
        if (CurrentHeader().Masters)
            return TellMastersListNotAvailable();
        RunTextReport(AskSortFirst(), [](int first, int last, bool sortFirst) {
            return FirstRunStartList(first, last, sortFirst, false);
        });
    });
    SetCommand(QStringLiteral("StartListforhandtimers1"), [this] {
        RunTextReport(AskSortFirst(), [](int first, int last, bool sortFirst) {
            return FirstRunStartList(first, last, sortFirst, true);
        });
    });
    SetCommand(QStringLiteral("CondensedStartList1"), [this] {
        RunTextReport(AskSortFirst(), [](int first, int last, bool sortFirst) {
            return FirstRunStartListCondensed(first, last, sortFirst);
        });
    });
    // The current round of a judged event prints the list as it stands.
    for (const auto &[name, forHandTimers] : {std::pair{"StartList3", false}, std::pair{"StartListforhandtimers2", true}})
        SetCommand(QString::fromLatin1(name), [this, forHandTimers] {
            const bool sortFirst = JudgedEvent(CurrentHeader()) ? false : AskSortFirst();
            RunTextReport(sortFirst, [forHandTimers](int first, int last, bool sort) {
                return FirstRunStartList(first, last, sort, forHandTimers);
            });
        });

    // Second-run start lists.
    SetCommand(QStringLiteral("StartList2"), [this] {
        if (CurrentHeader().Masters)
            return TellMastersListNotAvailable();
        const bool sortFirst = AskSortFirst();
        const bool include = AskIncludeNonFinishers();
        RunTextReport(sortFirst, [include](int first, int last, bool sort) {
            return SecondRunStartList(first, last, sort, include, include);
        });
    });
    SetCommand(QStringLiteral("CondensedStartList2"), [this] {
        const bool sortFirst = AskSortFirst();
        const bool include = AskIncludeNonFinishers();
        RunTextReport(sortFirst, [include](int first, int last, bool sort) {
            return SecondRunStartListCondensed(first, last, sort, include, include);
        });
    });
}

void TMainForm::PrintButtonMouseUp()
{
    GuardedVoid(Module, 4101, [&] {
        QMenu *popUp = menus_.value(PopUp);
        if (!popUp)
            return;
        const QPushButton *button = CompetitorsTab->PrintButton;
        popUp->popup(button->mapToGlobal(QPoint(8, button->height())));
    });
}

void TMainForm::PrintPopUpPopup()
{
    GuardedVoid(Module, 4102, [&] {
        const QString upload = QStringLiteral("UploadUserPDFtoZentrova1");
        if (QAction *item = Action(upload))
            item->setEnabled(HasCommand(upload) && CurrentHalf().NonComp.RTData.RTRaceID != 0);
    });
}

bool TMainForm::AskSortFirst()
{
    return Guarded(Module, 4103, false, [&] {
        return ProgramDefaults.Options.AutoSort || ThePrompts().confirmYesNo(QStringLiteral("Sort first ?"), PromptButton::Yes);
    });
}

bool TMainForm::AskIncludeNonFinishers()
{
    return Guarded(Module, 4104, false, [&] {
        const HeaderDataType &h = CurrentHeader();
        if (h.RaceType != 5 && h.RaceLevel != u'U')
            return false;
        return ThePrompts().confirmYesNo(QStringLiteral("Include DNFs, DQs and DNSs in the start list ?"), PromptButton::Yes);
    });
}

void TMainForm::RunTextReport(bool sortFirst, const std::function<bool(int, int, bool)> &report, bool previewAlways)
{
    GuardedVoid(Module, 4105, [&] {
        const int first = GridSelectionStart();
        // An empty list shows one empty grid row; a report never reads past the list.
        const int last = std::min(GridSelectionEnd(), CurrentHalf().NumberComps);
        const bool made = report(first, last, sortFirst);
        if ((made || previewAlways) && PrintForm)
            PrintForm->exec();
        FillCompetitorGrid();
    });
}

void TMainForm::TellMastersListNotAvailable()
{
    ThePrompts().information(QStringLiteral("This start list is not available for masters races yet."));
}

} // namespace pistora
