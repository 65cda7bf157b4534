// The commands that only open a window of another subsystem: the judges' scores and the cross
// ranks of the Other Options pop-up, Edit > Notes and the Zentrova tab's logo help. The windows
// that stay open beside the main window are its children, made once and found by their names.

#include "frame/window/WindowOpenersController.h"
#include "frame/window/MainForm.h"

#include "frame/dialogs/HelpForms.h"
#include "frame/dialogs/NotesForm.h"
#include "frame/tabs/CompetitorsTab.h"
#include "frame/window/OnlineController.h"
#include "frame/window/ReportMenuController.h"
#include "frame/rules/EETWorksheet.h"
#include "online/windows/ZentrovaLinkPanel.h"
#include "widgets/TabControls.h"
#include "widgets/WindowRoom.h"

#include "core/base/ErrorTrace.h"
#include "entries/windows/AssignBXRanksForm.h"
#include "core/model/RaceData.h"
#include "core/ports/MainView.h"
#include "core/results/Lookup.h"
#include "entries/windows/AssignJudgesScoresForm.h"
#include "reports/rules/ReportContext.h"
#include "reports/rules/ReportWriter.h"
#include "reports/windows/PrintForm.h"
#include "timing/windows/EETForm.h"

#include <QPushButton>

namespace pistora {

namespace {

const char *const Module = "Main";

void InstallJudgesScores(TMainForm &form)
{
    auto *scores = new TAssignJudgesScoresForm(&form);
    scores->SelectGridRow = [&form](int position) {
        TCompetitorGrid &grid = *form.CompetitorsTab->CompGrid;
        grid.SelectRows(position, position);
        grid.scrollTo(grid.Model()->index(position - 1, 0));
    };
    const char *const runs[] = {"Run11", "Run21", "Run31"};
    for (int run = 1; run <= 3; ++run)
        form.Commands().SetCommand(QString::fromLatin1(runs[run - 1]), [scores, run] {
            GuardedVoid(Module, 7201, [&] {
                scores->RunNumber = run;
                // A window already open shows the new run at once.
                scores->hide();
                ShowBeside(scores);
            });
        });
}

void InstallCrossRanks(TMainForm &form)
{
    auto *ranks = new TAssignBXRanksForm(&form);
    const char *const rounds[] = {"Round11", "Round21", "Round31", "Round41", "Round51"};
    for (int round = 1; round <= 5; ++round)
        form.Commands().SetCommand(QString::fromLatin1(rounds[round - 1]), [ranks, round] {
            GuardedVoid(Module, 7202, [&] {
                ranks->RoundNumber = round;
                ranks->CurrentHeat = 1;
                ranks->hide();
                ShowBeside(ranks);
            });
        });
}

void InstallNotes(TMainForm &form)
{
    form.Commands().SetCommand(QStringLiteral("Notes2"), [&form] {
        GuardedVoid(Module, 7203, [&] {
            if (!form.NotesForm)
                return;
            form.NotesForm->SetHeaders();
            ShowBeside(form.NotesForm);
        });
    });
}

// The ten EET items of the Other Options pop-up: the window edits that record of the current half,
// then the items' captions and the grid show what it now holds. Its "Print" previews the worksheet
// of what it shows.
void InstallEET(TMainForm &form)
{
    auto *eet = new TEETForm(&form);
    eet->PrintWorksheet = [&form, eet](const EETView &view) {
        GuardedVoid(Module, 9804, [&] {
            EETreport(ReportContextOf(CurrentHeader()), TheReport(), eet->EETnum, EETWorksheetOf(view));
            if (TPrintForm *preview = form.ReportMenu() ? form.ReportMenu()->PrintForm : nullptr)
                preview->exec();
        });
    };
    for (int n = 1; n <= MaxEETRecords; ++n)
        form.Commands().SetCommand(QStringLiteral("N%1unused1").arg(n), [eet, n] {
            GuardedVoid(Module, 9801, [&] {
                eet->EETnum = n;
                eet->exec();
                UpdateEETMenu();
                TheMainView().FillCompetitorGrid();
            });
        });
    UpdateEETMenu();
}

void InstallLogoHelp(TMainForm &form)
{
    const TZentrovaLinkPanel *link = form.Online()->ZentrovaLink;
    if (!link || !link->loadLogosButton)
        return;
    const QPushButton *load = link->loadLogosButton;
    QPushButton *help = PlaceButton(load->parentWidget(), "RTLogoHelpButton", QStringLiteral("?"),
                                    load->geometry().right() + 6, load->y(), 24);
    form.Commands().BindButton(help, help->objectName());
    form.Commands().SetButtonCommand(help, [&form] {
        GuardedVoid(Module, 7204, [&] {
            TLogoHelpForm logos(&form);
            logos.exec();
        });
    });
}

} // namespace

TWindowOpenersController::TWindowOpenersController(TMainForm &shell)
    : shell_(shell)
{
    InstallJudgesScores(shell);
    InstallCrossRanks(shell);
    InstallNotes(shell);
    InstallEET(shell);
    InstallLogoHelp(shell);
}

} // namespace pistora
