// The Competitors tab's commands that add, change, remove, find, hide, move and tidy competitors of
// the current half, and the items of the tab's pop-ups that the list commands of the window run.

#include "frame/window/CompetitorListController.h"

#include "frame/window/MainForm.h"

#include "frame/dialogs/AuditTrailForm.h"
#include "frame/rules/CompetitorCommandRules.h"
#include "frame/rules/SortCommands.h"
#include "frame/tabs/CompetitorsTab.h"
#include "frame/tabs/HeaderTab.h"
#include "frame/window/StartOrderTools.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "core/model/ChangeStamps.h"
#include "core/model/Hiding.h"
#include "core/results/Lookup.h"
#include "entries/windows/AgeClassesForm.h"
#include "entries/windows/BibAssignForm.h"
#include "entries/windows/BlockEditForm.h"
#include "entries/windows/EditCompHandOver.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

namespace pistora {

namespace {

// The name that each GuardedVoid call in this file passes beside its own number.
const char *const Module = "Main";

// The items of the grid's pop-up.
const MenuEntryType CompetitorPopUpItems[] = {
    {"", "Insert1", "&Insert   [Ins]"},
    {"", "EditPopup", "&Edit"},
    {"", "DeletePopUp", "&Delete  [Del]"},
};

// The list commands' items of the Other Options pop-up, placed above what the pop-up holds
// already. A path names the submenu and its component name ("Bibs|ReassignBibs1").
const MenuEntryType OtherOptionsItems[] = {
    {"", "AutomaticallyAssignBibsStartNumbers1", "Automatically Assign Bibs/Start Numbers"},
    {"Bibs|ReassignBibs1", "ReassignBibs2", "Reassign"},
    {"Bibs|ReassignBibs1", "ClearBibs1", "Clear"},
    {"Start Numbers|ReassignStartNumbers1", "ReassignStartNumbers2", "&Reassign From 1..."},
    {"Start Numbers|ReassignStartNumbers1", "SetManually1", "&Set Manually"},
    {"Start Numbers|ReassignStartNumbers1", "ClearStartNumbers1", "&Clear"},
    {"", "AssignSnowSeed1", "Snow Seed"},
    {"", "AssignedStarts", "Published Start Times"},
    {"", "CopyAssignedStarts", "Copy Published to Actual Start Time"},
    {"", "SetStartTime", "Assign Start Time to Block / All"},
    {"", "AssignTimes1", "Enter Times (Elapsed)"},
    {"", "PursuitSet2ndRunStartTimes1", "Pursuit - Set 2nd Run Start Times"},
    {"", "XC2ndRunAdjustmentforASC1", "XC 2nd Run Adjustment for ASC"},
    {"", "", ""},
    {"HP / SS Judges Scores|AssignJudgesScores1", "Run11", "Run 1"},
    {"HP / SS Judges Scores|AssignJudgesScores1", "Run21", "Run 2"},
    {"HP / SS Judges Scores|AssignJudgesScores1", "Run31", "Run 3"},
    {"BX/SX Ranks|BXRanks1", "Round11", "Finals Round"},
    {"BX/SX Ranks|BXRanks1", "Round21", "Round 2"},
    {"BX/SX Ranks|BXRanks1", "Round31", "Round 3"},
    {"BX/SX Ranks|BXRanks1", "Round41", "Round 4"},
    {"BX/SX Ranks|BXRanks1", "Round51", "Round 5"},
    {"EET (Electronic Equiv Times)|EETElectronicEquivTimes1", "N1unused1", "EET 1: unused"},
    {"EET (Electronic Equiv Times)|EETElectronicEquivTimes1", "N2unused1", "EET 2: unused"},
    {"EET (Electronic Equiv Times)|EETElectronicEquivTimes1", "N3unused1", "EET 3: unused"},
    {"EET (Electronic Equiv Times)|EETElectronicEquivTimes1", "N4unused1", "EET 4: unused"},
    {"EET (Electronic Equiv Times)|EETElectronicEquivTimes1", "N5unused1", "EET 5: unused"},
    {"EET (Electronic Equiv Times)|EETElectronicEquivTimes1", "N6unused1", "EET 6: unused"},
    {"EET (Electronic Equiv Times)|EETElectronicEquivTimes1", "N7unused1", "EET 7: unused"},
    {"EET (Electronic Equiv Times)|EETElectronicEquivTimes1", "N8unused1", "EET 8: unused"},
    {"EET (Electronic Equiv Times)|EETElectronicEquivTimes1", "N9unused1", "EET 9: unused"},
    {"EET (Electronic Equiv Times)|EETElectronicEquivTimes1", "N10unused1", "EET 10: unused"},
    {"", "", ""},
    {"", "ReloadFromSeedList1", "Reload Points from Points Lists"},
    {"", "ClearTimes1", "Clear Times"},
    {"", "", ""},
};

// Shown when editing is asked for on an empty list.
const QString NoCompetitorsYetText =
    QStringLiteral("No competitors yet, hit the 'Insert' button to create competitors");

// What the editor offers when the main window opens it: another competitor after this one, the
// time-of-day editor when that command is there, and the audit trail of a run.
EditCompOptions EditorOptions(TMainForm &form)
{
    // Built anew for every editor that is opened, so the time-of-day option follows the commands
    // installed at that moment. The audit callback holds a reference to the main window, which
    // must outlive the editor.
    EditCompOptions options;
    options.CanContinueEditing = true;
    options.CanEditTimeOfDay = form.Commands().HasCommand(form.Commands().ButtonCommand(form.CompetitorsTab->TODEditButton));
    options.ShowAuditTrail = [&form](const CompetitorType &competitor, int run) {
        TAuditForm audit(&form);
        // The competitor and the run are set before exec, since the dialog is modal and returns
        // only when it is closed.
        audit.AuditComp = competitor;
        audit.SetRun(run);
        audit.exec();
    };
    return options;
}

} // namespace

// Builds the items of both pop-ups from the tables above, then connects menu items and buttons to
// the methods of this class and sets up the move window. Items are registered by object name, and
// that name is what SetCommand refers to. Some table entries get no command here, so a name must
// stay the same wherever else it is used.
void TCompetitorListController::InstallCompetitorCommands()
{
    TCompetitorsTab &tab = *shell_.CompetitorsTab;
    for (const MenuEntryType &e : CompetitorPopUpItems) {
        QAction *a = tab.CompPopUpMenu->addAction(QString::fromUtf8(e.Caption));
        a->setObjectName(QString::fromUtf8(e.Name));
        shell_.Commands().RegisterAction(a);
    }

    QMenu *popup = tab.OtherOptionsPopUp;
    // The first item already in the pop-up. Everything below is inserted before it, which keeps
    // the table's order and leaves the older items at the end. For an empty pop-up this is null,
    // and Qt then appends.
    QAction *before = popup->actions().value(0);
    QHash<QString, QMenu *> submenus;
    for (const MenuEntryType &e : OtherOptionsItems) {
        QMenu *menu = popup;
        if (const QString path = QString::fromUtf8(e.Path); !path.isEmpty()) {
            // Entries with the same path share one submenu. It is created at the first such entry,
            // so its place in the pop-up is that of the first entry.
            menu = submenus.value(path);
            if (!menu) {
                // "Bibs|ReassignBibs1" gives the caption "Bibs" and the object name
                // "ReassignBibs1". A path without the bar would have no second part to read.
                const QStringList parts = path.split(u'|');
                menu = new QMenu(parts[0], popup);
                menu->setObjectName(parts[1]);
                // The menu's action needs the name as well, because it is the action, not the
                // menu, that is registered.
                menu->menuAction()->setObjectName(parts[1]);
                popup->insertMenu(before, menu);
                shell_.Commands().RegisterAction(menu->menuAction());
                // A submenu has no work of its own: it is there whenever its items are.
                shell_.Commands().SetCommand(parts[1], {});
                submenus.insert(path, menu);
            }
        }
        // An entry without a name is a separator. It goes into the pop-up itself, as `before`
        // belongs to the pop-up and not to a submenu.
        if (QString::fromUtf8(e.Name).isEmpty()) {
            popup->insertSeparator(before);
            continue;
        }
        auto *a = new QAction(QString::fromUtf8(e.Caption), menu);
        a->setObjectName(QString::fromUtf8(e.Name));
        // Top-level items must go before the older ones, while a submenu starts empty and can
        // simply be appended to.
        if (menu == popup)
            popup->insertAction(before, a);
        else
            menu->addAction(a);
        shell_.Commands().RegisterAction(a);
    }

    shell_.Commands().SetCommand(QStringLiteral("Insert1"), [this] { InsertCompetitor(); });
    shell_.Commands().SetCommand(QStringLiteral("EditPopup"), [this] { EditCompetitor(); });
    shell_.Commands().SetCommand(QStringLiteral("DeletePopUp"), [this] { DeleteClick(); });
    shell_.Commands().SetButtonCommand(tab.FindButton, [this] { FindClick(); });
    shell_.Commands().SetCommand(QStringLiteral("ReassignBibs2"), [this] { ReassignBibs2Click(); });
    shell_.Commands().SetCommand(QStringLiteral("ClearBibs1"), [this] { ClearBibs1Click(); });
    shell_.Commands().SetCommand(QStringLiteral("ReassignStartNumbers2"), [this] { ReassignStartNumbers2Click(); });
    shell_.Commands().SetCommand(QStringLiteral("ClearStartNumbers1"), [this] { ClearStartNumbers1Click(); });
    shell_.Commands().SetCommand(QStringLiteral("ClearTimes1"), [this] { ClearTimes1Click(); });
    shell_.Commands().SetButtonCommand(tab.HideButton, [this] { HideButtonClick(); });
    shell_.Commands().SetButtonCommand(tab.ExposeButton, [this] { ExposeButtonClick(); });
    shell_.Commands().SetButtonCommand(tab.HideHelpButton, [this] { HideHelpButtonClick(); });
    // These two buttons sit on the Header tab, but their work is on the competitor list, so they
    // are connected here.
    shell_.Commands().SetButtonCommand(shell_.HeaderTab->hideNonCanadiansButton, [this] { CanHideButtonClick(); });
    shell_.Commands().SetButtonCommand(shell_.HeaderTab->hideNonCanadiansHelpButton, [this] { CanHideHelpButtonClick(); });
    shell_.Commands().SetCommand(QStringLiteral("Classes1"), [this] { Classes1Click(); });

    MoveForm = new TMoveForm(&shell_);
    // While the move window is open the list buttons are disabled, so that they cannot change the
    // list under the range it is about to move.
    MoveForm->Shown = [this] {
        for (QPushButton *b : shell_.CompetitorsTab->ListButtons())
            shell_.Commands().SetButtonEnabled(b, false);
    };
    // The refill also takes away the empty row the end of the list was chosen by, and enables the
    // list commands again.
    MoveForm->Closed = [this] { FillCompetitorGrid(); };
    // A click on a grid row names the destination only while the move window is visible; at other
    // times it has no effect here.
    connect(shell_.CompetitorsTab, &TCompetitorsTab::CompGridRowClicked, this, [this](int row) {
        if (MoveForm->isVisible())
            MoveForm->MoveTo(row);
    });
    connect(shell_.CompetitorsTab, &TCompetitorsTab::CloseMoveDialog, MoveForm, &QWidget::close);
    shell_.Commands().SetButtonCommand(shell_.CompetitorsTab->MoveButton, [this] { MoveButtonClick(); });
}

// Inserts after the current row, or at row 0 when the list is empty. When the editor is cancelled
// nothing is queued or refilled.
void TCompetitorListController::InsertCompetitor()
{
    GuardedVoid(Module, 6901, [this] {
        const int row = CurrentHalf().NumberComps == 0 ? 0 : shell_.CompetitorsTab->CompGrid->Row();
        const EditCompOutcome outcome = InsertCompetitorAfter(row, EditorOptions(shell_), &shell_);
        if (!outcome.Accepted)
            return;
        QueueLiveResultsChange(outcome.Position);
        // The refill comes before the selection, because the new competitor's row is not in the
        // grid until then.
        FillCompetitorGrid();
        shell_.CompetitorsTab->CompGrid->SelectRows(outcome.Position, outcome.Position);
        // The editor may have closed with a request for another competitor, which is carried out
        // from here.
        ContinueCompetitorEditing(outcome);
    });
}

// Edits a block when several rows are selected and otherwise the one current row, then follows up
// whatever the editor asked for next.
void TCompetitorListController::EditCompetitor()
{
    GuardedVoid(Module, 6902, [this] {
        TCompetitorGrid &grid = *shell_.CompetitorsTab->CompGrid;
        if (grid.SelectionBottom() > grid.SelectionTop()) {
            TBlockEditForm block(&shell_);
            // Lets the block editor read the selection whenever it needs it, rather than working
            // from a copy taken when it was opened.
            block.ReadGridSelection = [this](int &top, int &bottom) {
                top = shell_.CompetitorsTab->CompGrid->SelectionTop();
                bottom = shell_.CompetitorsTab->CompGrid->SelectionBottom();
            };
            block.exec();
            // Done however the dialog was closed, without looking at its result.
            FillCompetitorGrid();
            return;
        }
        const int row = grid.Row();
        if (CurrentHalf().NumberComps == 0) {
            ThePrompts().warning(NoCompetitorsYetText);
            return;
        }
        // Competitors are numbered from 1. A header row or the empty row past the end is passed
        // over silently.
        if (row < 1 || row > CurrentHalf().NumberComps)
            return;
        EditCompOutcome outcome = EditCompetitorAt(row, EditorOptions(shell_), &shell_);
        if (outcome.Accepted)
            QueueLiveResultsChange(outcome.Position);
        else
            outcome.Position = row;
        FillCompetitorGrid();
        ContinueCompetitorEditing(outcome);
    });
}

// Carries out the request an editor closed with: insert another, go to the next or previous
// competitor, or open the time-of-day editor. Inserting is checked first, then moving, then time
// of day, and a result with none of these ends the loop. During the loop, an editor that is not
// accepted ends it too.
void TCompetitorListController::ContinueCompetitorEditing(const EditCompOutcome &first)
{
    GuardedVoid(Module, 6903, [&] {
        TCompetitorGrid &grid = *shell_.CompetitorsTab->CompGrid;
        EditCompOutcome outcome = first;
        // One request at a time, until the editor closes without one. Each step is a new editor
        // on the competitor the request names; the loop keeps a long run of "Next" flat.
        for (;;) {
            const int handled = outcome.Position;
            // Read again in every round, since an insertion makes the list longer.
            const int n = CurrentHalf().NumberComps;
            // "Next" on the last competitor becomes an insertion: with 5 competitors, next after 5
            // inserts a sixth, while next after 4 edits 5.
            const bool insert = outcome.WantInsertNext || (outcome.WantNext && handled >= n);
            if (insert) {
                // Selecting the handled competitor first makes grid.Row() below name it, so the
                // new one goes right after it.
                if (handled >= 1 && handled <= n)
                    grid.SelectRows(handled, handled);
                const int row = n == 0 ? 0 : grid.Row();
                outcome = InsertCompetitorAfter(row, EditorOptions(shell_), &shell_);
                if (!outcome.Accepted)
                    return;
                QueueLiveResultsChange(outcome.Position);
                FillCompetitorGrid();
                grid.SelectRows(outcome.Position, outcome.Position);
                continue;
            }
            if (outcome.WantNext || outcome.WantPrevious) {
                // Going back stops at the first row: previous from 3 gives 2, and previous from 1
                // opens 1 again.
                const int row = outcome.WantNext ? handled + 1 : qMax(handled - 1, 1);
                if (row < 1 || row > n)
                    return;
                // The selection moves before the editor opens, so the grid already marks the
                // competitor being edited.
                grid.SelectRows(row, row);
                outcome = EditCompetitorAt(row, EditorOptions(shell_), &shell_);
                if (outcome.Accepted)
                    QueueLiveResultsChange(outcome.Position);
                // Refilled even when the edit was not accepted; only the live results change
                // depends on acceptance.
                FillCompetitorGrid();
                if (!outcome.Accepted)
                    return;
                continue;
            }
            if (outcome.WantTODEdit) {
                // The time-of-day command takes no competitor argument, so the selection is set to
                // the one just handled before it runs.
                if (handled >= 1 && handled <= n)
                    grid.SelectRows(handled, handled);
                shell_.Commands().RunCommand(shell_.Commands().ButtonCommand(shell_.CompetitorsTab->TODEditButton));
            }
            return;
        }
    });
}

// Deletes the selected rows after a confirmation and queues the whole listing for live results, as
// the competitors below the gap get new positions.
void TCompetitorListController::DeleteClick()
{
    GuardedVoid(Module, 6904, [this] {
        TCompetitorGrid &grid = *shell_.CompetitorsTab->CompGrid;
        SexType &half = CurrentHalf();
        const int row = grid.Row();
        if (row < 1 || row > half.NumberComps) {
            ThePrompts().warning(QStringLiteral("No competitors or invalid selection"));
            return;
        }
        // The selection may reach outside the list, so it is cut to 1..NumberComps. With 7
        // competitors, a selection of 5 to 8 deletes 5 to 7.
        const int top = qMax(grid.SelectionTop(), 1);
        const int bottom = qMin(grid.SelectionBottom(), int(half.NumberComps));
        if (top > bottom)
            return;
        // The text is built from the cut range, so the question covers exactly the rows that would
        // go.
        if (!ThePrompts().confirmYesNo(DeleteConfirmationText(half, top, bottom)))
            return;
        pistora::DeleteCompetitors(half, top, bottom);
        grid.SelectRows(top, top);
        FillCompetitorGrid();
        // The result is the number of entries the queue refused; zero means all were taken and no
        // warning is needed.
        if (const int refused = QueueLiveResultsListing(); refused > 0)
            ThePrompts().warning(RTQueueFullText(refused));
    });
}

// Asks for a bib or a name and selects the competitor found. The last text entered is kept in
// FindText and offered again the next time.
void TCompetitorListController::FindClick()
{
    GuardedVoid(Module, 6905, [this] {
        // A copy is edited, so cancelling leaves the remembered text as it was.
        QString text = FindText;
        if (!ThePrompts().inputQuery(QStringLiteral("Find"), QStringLiteral("Bib or last name or partial last name"),
                                     text))
            return;
        FindText = text;
        TCompetitorGrid &grid = *shell_.CompetitorsTab->CompGrid;
        // Rows count from 1, which leaves 0 free to mean that nothing was found.
        const int found = FindCompetitorRow(CurrentHalf(), text, grid.Row());
        if (found == 0) {
            ThePrompts().information(QStringLiteral("Sorry, '") + text + QStringLiteral("' not found"));
            return;
        }
        grid.SelectRows(found, found);
        // The model counts rows from 0, so competitor 12 is model row 11. Selecting alone is not
        // relied on to bring the row into view.
        grid.scrollTo(grid.Model()->index(found - 1, 0));
    });
}

// Sets the range on the dialog, and assigns bibs only after it is accepted. The changed mark then
// covers the range the form holds at that point.
void TCompetitorListController::ReassignBibs2Click()
{
    GuardedVoid(Module, 6906, [this] {
        TAssignBibsForm form(&shell_);
        form.Start = GridSelectionStart();
        // The end is limited to the number of competitors, as the grid can have a row beyond the
        // last one.
        form.Fini = qMin(GridSelectionEnd(), int(CurrentHalf().NumberComps));
        if (form.exec() == QDialog::Accepted) {
            form.AssignBibs();
            MarkRangeChanged(CurrentHalf(), form.Start, form.Fini);
        }
        FillCompetitorGrid();
    });
}

namespace {

// Whether a single row is selected, which makes the range the whole list.
bool WholeListSelected(const TCompetitorGrid &grid)
{
    // Also true for a list of one competitor, where the single row and the whole list are the
    // same.
    return grid.SelectionTop() == grid.SelectionBottom();
}

} // namespace

// Like the three commands after it, this passes on whether the whole list is meant along with the
// range, and refills the grid only when the command returns true.
void TCompetitorListController::ClearBibs1Click()
{
    GuardedVoid(Module, 6907, [this] {
        if (ClearBibsCommand(WholeListSelected(*shell_.CompetitorsTab->CompGrid), GridSelectionStart(),
                             GridSelectionEnd()))
            FillCompetitorGrid();
    });
}

// The range and the whole-list flag are read from the same selection just before the call, so they
// agree with each other.
void TCompetitorListController::ReassignStartNumbers2Click()
{
    GuardedVoid(Module, 6908, [this] {
        if (ReassignStartNumbersCommand(WholeListSelected(*shell_.CompetitorsTab->CompGrid), GridSelectionStart(),
                                        GridSelectionEnd()))
            FillCompetitorGrid();
    });
}

void TCompetitorListController::ClearStartNumbers1Click()
{
    GuardedVoid(Module, 6909, [this] {
        if (ClearStartNumbersCommand(WholeListSelected(*shell_.CompetitorsTab->CompGrid), GridSelectionStart(),
                                     GridSelectionEnd()))
            FillCompetitorGrid();
    });
}

// Returning false, the command leaves the grid as it is, selection included.
void TCompetitorListController::ClearTimes1Click()
{
    GuardedVoid(Module, 6910, [this] {
        if (ClearTimesCommand(WholeListSelected(*shell_.CompetitorsTab->CompGrid), GridSelectionStart(),
                              GridSelectionEnd()))
            FillCompetitorGrid();
    });
}

// Hides the selected competitors, without a confirmation because ExposeButtonClick can bring them
// back.
void TCompetitorListController::HideButtonClick()
{
    GuardedVoid(Module, 6911, [this] {
        SexType &half = CurrentHalf();
        if (half.NumberComps == 0)
            return;
        TCompetitorGrid &grid = *shell_.CompetitorsTab->CompGrid;
        const int top = qMax(grid.SelectionTop(), 1);
        const int bottom = qMin(grid.SelectionBottom(), int(half.NumberComps));
        // Goes from the bottom up, so that taking a competitor out does not shift those still to
        // be hidden. For rows 3 to 5 the order is 5, 4, 3; going down, row 4 would already hold a
        // different competitor after the first step.
        for (int p = bottom; p >= top; --p)
            HideCompetitor(half, p);
        grid.SelectRows(top, top);
        FillCompetitorGrid();
        // The whole listing is queued rather than single changes, since competitors below the
        // hidden ones have moved up.
        if (const int refused = QueueLiveResultsListing(); refused > 0)
            ThePrompts().warning(RTQueueFullText(refused));
    });
}

// Brings back all hidden competitors at the end of the list. The message appears even when none
// were hidden.
void TCompetitorListController::ExposeButtonClick()
{
    GuardedVoid(Module, 6912, [this] {
        SexType &half = CurrentHalf();
        const int before = half.NumberComps;
        ExposeAllCompetitors(half);
        // The competitors already listed keep their positions, so only the added ones are queued.
        // If the count goes from 40 to 43, these are 41, 42 and 43.
        for (int p = before + 1; p <= half.NumberComps; ++p)
            QueueLiveResultsChange(p);
        FillCompetitorGrid();
        ThePrompts().information(
            QStringLiteral("All Hidden Competitors have been\radded to the bottom of the Competitor List"));
    });
}

void TCompetitorListController::HideHelpButtonClick()
{
    ThePrompts().information(QStringLiteral(
        "Hide and Expose\r\rThe Hide option removes a competitor or a block of competitors,\rwith the ability to "
        "bring them back using the Expose option.\rOnce a competitor is hidden, they don't exist as far as the\r"
        "rest of the software is concerned.\rThe Expose option will add all hidden competitors to end the\rof the "
        "competitor list."));
}

// Hides by nation over the whole current half, whatever is selected in the grid.
void TCompetitorListController::CanHideButtonClick()
{
    GuardedVoid(Module, 6913, [this] {
        HideNonCanadians(CurrentHalf());
        ThePrompts().information(QStringLiteral(
            "All Non-Canadian competitors have been hidden.\rAll features of the software will now act as though "
            "those\rcompetitors don't exist.\rTo bring them back use the 'Expose' option from the\rCompetitor Screen"));
        // The warning about a full queue comes after the message above, so the user first learns
        // that the hiding itself is done.
        if (const int refused = QueueLiveResultsListing(); refused > 0)
            ThePrompts().warning(RTQueueFullText(refused));
        // The Header tab is showing; the grid follows when the Competitors tab is shown.
    });
}

void TCompetitorListController::CanHideHelpButtonClick()
{
    ThePrompts().information(QStringLiteral(
        "Hide Non-Canadians\r\rThis option will use the 'Hide' feature from the competitor screen\rto hide all "
        "competitors whose Team/Area/Nation is not listed as CAN.\r This option was created to deal with the "
        "following request:\r\r\"If a US racer is in a CAN race, they are allowed to race, but their\rresults are "
        "not allowed to be included in the final sent to our points\rsystem.\"\r\rTo bring the competitors back "
        "into the list once finished use the\r'Expose' option from the Competitors screen."));
}

// Opens the class editor as a modal dialog; the grid is not refilled afterwards.
void TCompetitorListController::Classes1Click()
{
    GuardedVoid(Module, 6914, [this] {
        TEditClassesForm form(&shell_);
        form.exec();
    });
}

// Starts a move: records the selected block, adds a row to the grid and shows the move window. The
// move itself happens later, when a click on a grid row reaches MoveTo.
void TCompetitorListController::MoveButtonClick()
{
    GuardedVoid(Module, 6211, [this] {
        TCompetitorGrid &grid = *shell_.CompetitorsTab->CompGrid;
        const int n = CurrentHalf().NumberComps;
        // An empty list leaves first, so the check for running timing is made only when there is
        // something to move.
        if (n == 0 || RefuseReorderWhileTiming())
            return;
        // The block is fixed before the window shows, because the next click in the grid chooses
        // the destination and changes the selection.
        MoveForm->FirstComp = qMax(grid.SelectionTop(), 1);
        MoveForm->LastComp = qMin(grid.SelectionBottom(), n);
        // Gives a place to click for moving the block behind the last competitor. The refill when
        // the window closes removes it again.
        grid.Model()->AddEmptyRow();
        MoveForm->PlaceBeside(&grid);
        // Shown without exec, as the grid has to keep taking clicks while the window is open.
        MoveForm->show();
        MoveForm->raise();
    });
}

} // namespace pistora
