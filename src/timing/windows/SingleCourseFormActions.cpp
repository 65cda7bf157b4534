// The single-course screen's clicks on competitors: the pop-ups (SingleCoursePopUps.h) and what
// their choices do. The grid actions are the rules' (SingleCourseActions.cpp); the editors are
// opened here on copies that are stored through the core's merge.

#include "timing/windows/SingleCourseForm.h"

#include "core/base/ErrorTrace.h"
#include "core/results/RunStatus.h"
#include "timing/rules/SingleCourseOutputs.h"
#include "timing/windows/SingleCoursePopUps.h"
#include "timing/windows/TODEditForm.h"
#include "timing/windows/TODFixForm.h"
#include "timing/windows/TimingScreenEditing.h"

#include <QTableView>

namespace pistora {

namespace {

// Turns clicks on the grids into modal pop-ups and carries out what is chosen in them. A click
// becomes a screen row and then a bib. The pop-up is fitted to that competitor before it is shown,
// and RunPopUp hands it back to a switch on its action code. The bib is the key to the record: the
// position is looked up anew when a record is needed, while some race actions also get the clicked
// row. After a pop-up has closed, with or without a choice, ShowState redraws the screen.
const char *const Module = "SingleCourse";

// The pop-ups open this far right of the screen's left edge.
constexpr int PopUpLeft = 370;
constexpr int IntermediatePopUpTop = 100;
// The index is the type given to CompetitorPopup: 1 start, 2 on course, 3 finished, 4 leaders. A
// click in the finished grid thus opens its pop-up 250 below the top of the frame. TrashGridClick
// borrows entry 2.
const int PopUpTops[] = {0, 50, 100, 250, 300}; // by the grid clicked

QString BibAt(const TTimingGrid &grid, int row, int column)
{
    return grid.Cell(row, column).trimmed();
}

} // namespace

void TSingleCourseForm::connectGridClicks()
{
    // Screen rows: a view row plus the grid's first row number.
    auto row = [](const TTimingGrid &grid, const QModelIndex &index) { return index.row() + grid.FirstRow(); };
    connect(StartGrid, &QTableView::clicked, this, [this, row](const QModelIndex &index) {
        const int r = row(Timing.StartGrid, index);
        CompetitorPopup(1, PopUpTops[1], BibAt(Timing.StartGrid, r, 1), r);
    });
    connect(OnCourseGrid, &QTableView::clicked, this, [this, row](const QModelIndex &index) {
        const int r = row(Timing.OnCourseGrid, index);
        // On-course lines come in pairs: the odd row holds the competitor, the even row below it
        // the intermediates. A click on row 3 or on row 4 therefore reads slot 3, the first for
        // the competitor pop-up, the second for the intermediate one.
        if (r % 2 == 0)
            IntermediatePopup(Timing.SlotBib(r - 1)); // the line below the competitor of row r - 1
        else
            CompetitorPopup(2, PopUpTops[2], Timing.SlotBib(r), r);
        // The pop-ups are modal, so this runs after the choice has been carried out and leaves no
        // on-course row highlighted.
        OnCourseGrid->clearSelection();
    });
    connect(FinishedGrid, &QTableView::clicked, this, [this, row](const QModelIndex &index) {
        // CompetitorPopup raises this flag while it moves the current cell of this grid; a click
        // reported meanwhile must not open another pop-up.
        if (Timing.IgnoreFinishedGridClick)
            return;
        const int r = row(Timing.FinishedGrid, index);
        CompetitorPopup(3, PopUpTops[3], BibAt(Timing.FinishedGrid, r, 1), r);
    });
    connect(LeadersGrid, &QTableView::clicked, this, [this, row](const QModelIndex &index) {
        const int r = row(Timing.LeadersGrid, index);
        CompetitorPopup(4, PopUpTops[4], BibAt(Timing.LeadersGrid, r, 1), r);
    });
    connect(TrashGrid, &QTableView::clicked, this,
            [this, row](const QModelIndex &index) { TrashGridClick(row(Timing.TrashGrid, index)); });
}

// Opens the editor for an action code: 10 the fix, 9 the time-of-day editor, any other code the
// general competitor editor. A bib that is not found gives false and no window. The general editor
// takes the bib itself, so for it the lookup only proves that the competitor exists.
bool TSingleCourseForm::editorAction(int action, const QString &bib)
{
    return Guarded(Module, 1101, false, [&] {
        int position = 0;
        if (!FindCompetitorByBib(CurrentHalf(), bib, position, Timing.Forms()))
            return false;
        if (action == 10)
            return FixTimeOfDayAt(position, Timing.RunNumber, this);
        if (action == 9)
            return EditTimeOfDayAt(position, ShowAuditTrail, this);
        EditCompOptions options;
        options.CanEditTimeOfDay = true;
        options.ShowAuditTrail = ShowAuditTrail;
        const EditCompOutcome outcome = EditCompetitorOnScreen(bib, Timing.Forms(), this, options);
        // The general editor can ask for the time-of-day editor to follow. That one opens at the
        // position the first editor reports, and cancelling it does not change the result, which
        // stays true for the edit already accepted.
        if (outcome.Accepted && outcome.WantTODEdit)
            EditTimeOfDayAt(outcome.Position, ShowAuditTrail, this);
        return outcome.Accepted;
    });
}

// The type says which grid was clicked; the row is an on-course slot only for type 2. Captions and
// enabled items have to be set before RunPopUp, which blocks until the window closes. A click on a
// line without a bib ends here, with no redraw.
void TSingleCourseForm::CompetitorPopup(int type, int offset, const QString &bib, int row)
{
    GuardedVoid(Module, 1102, [&] {
        if (bib.isEmpty())
            return;
        TTimingPopUpForm popUp(this);
        popUp.setWindowTitle(QStringLiteral("Bib - ") + bib);
        popUp.move(frameGeometry().left() + PopUpLeft, frameGeometry().top() + offset);
        popUp.SetDakControlsShown(Timing.Outputs().DakControlsAvailable());
        popUp.DNFLabel->setEnabled(type != 1);
        popUp.EditLabel->setEnabled(true);
        popUp.PassedBibLabel->SetCaption(QStringLiteral("&Passed bib . . ."));
        popUp.PassedByLabel->SetCaption(QStringLiteral("&Was passed by bib . . ."));
        // Both passing items start disabled and are enabled only for an on-course competitor with
        // a neighbour on that side.
        popUp.PassedBibLabel->setEnabled(false);
        popUp.PassedByLabel->setEnabled(false);
        if (type == 2) {
            // Neighbours are two rows apart, and rows 1 and 7 are the ends. For row 3, slot 5
            // supplies the bib that can have been passed and slot 1 the one that can have passed.
            // The row is tested first, so slot 9 or slot -1 is never asked for.
            if (row != 7 && !Timing.SlotBib(row + 2).isEmpty()) {
                popUp.PassedBibLabel->SetCaption(QStringLiteral("&Passed bib ") + Timing.SlotBib(row + 2));
                popUp.PassedBibLabel->setEnabled(true);
            }
            if (row != 1 && !Timing.SlotBib(row - 2).isEmpty()) {
                popUp.PassedByLabel->SetCaption(QStringLiteral("&Was passed by bib ") + Timing.SlotBib(row - 2));
                popUp.PassedByLabel->setEnabled(true);
            }
        }
        popUp.SwapWithStartLabel->setEnabled(type == 2 || type == 3);
        // The row count is tested before the cell, so an empty finished grid is not read.
        popUp.SwapWithFinisherLabel->setEnabled((type == 1 || type == 2) && Timing.FinishedGrid.RowCount() > 0 &&
                                                !Timing.FinishedGrid.Cell(0, 1).isEmpty());
        RunPopUp(Timing.Timer1, popUp, [&](TSingleCoursePopUp &chosen) {
            switch (chosen.puAction) {
            case 1: Timing.DNFAction(bib); break;
            case 2:
            case 9:
                // For codes 2 and 9 the editor's result is not looked at: AfterTimeFix follows a
                // cancelled edit too. Code 10 calls it only when the fix reports success.
                editorAction(chosen.puAction, bib);
                Timing.AfterTimeFix(bib, -1);
                break;
            case 3: Timing.PassedBibAction(row); break;
            case 4: Timing.WasPassedByAction(row); break;
            case 5: Timing.SwapWithStarterAction(bib, type, row); break;
            case 6: Timing.SwapWithFinisherAction(bib, type, row); break;
            case 7: Timing.ToDakAction(bib); break;
            // Only an on-course row is a slot number; for the other grids 0 is passed in its
            // place.
            case 8: Timing.ToCodiAction(bib, type == 2 ? row : 0); break;
            case 10:
                if (editorAction(10, bib))
                    Timing.AfterTimeFix(bib, type == 2 ? 2 : -1);
                break;
            default: break;
            }
        });
        // This and the lines below run after a cancel as well, since they stand outside the
        // switch.
        Timing.CommitStartGate();
        Timing.IgnoreFinishedGridClick = true;
        FinishedGrid->setCurrentIndex(Timing.FinishedGrid.index(0, 0));
        Timing.IgnoreFinishedGridClick = false;
        ShowState();
    });
}

// Takes the bib of the competitor one row above the clicked line. Items are found by object name,
// so the names put together here must match those given in the TIntervalPopUpForm constructor.
void TSingleCourseForm::IntermediatePopup(const QString &bib)
{
    GuardedVoid(Module, 1103, [&] {
        if (bib.isEmpty())
            return;
        TIntervalPopUpForm popUp(this);
        popUp.setWindowTitle(QStringLiteral("Bib - ") + bib + QStringLiteral(" Intervals"));
        popUp.move(frameGeometry().left() + PopUpLeft, frameGeometry().top() + IntermediatePopUpTop);
        const HeaderDataType &header = CurrentHeader();
        const QString missed[] = {QStringLiteral("&Int 1 missed"), QStringLiteral("I&nt 2 missed"),
                                  QStringLiteral("In&t 3 missed"), QStringLiteral("Int 4 missed"),
                                  QStringLiteral("Int 5 missed"), QStringLiteral("Int 6 missed")};
        int position = 0;
        const bool found = FindCompetitorByBib(CurrentHalf(), bib, position, Timing.Forms());
        // The captions and the pop-up's rows are six, so MaxIntervals must not exceed 6; likewise
        // MaxSpeedTraps must not exceed the three speed items.
        for (int n = 1; n <= MaxIntervals; ++n) {
            const bool has = n <= header.NumIntervals;
            TPopUpItem *falseItem = popUp.Item(QStringLiteral("FalseInt%1Label").arg(n));
            TPopUpItem *missedItem = popUp.Item(QStringLiteral("Int%1MissedLabel").arg(n));
            missedItem->SetCaption(missed[n - 1]);
            missedItem->setEnabled(has);
            // A split of 0 means none is there, -1 that it was marked as missed. With two
            // intermediates on the course and splits -1 and 0, item 1 reads "undo Int 1 missed"
            // and its false item is enabled; item 2 can only be marked missed; items 3 and up are
            // disabled. The undo caption keeps action code 2.
            const qint64 split = found ? CurrentHalf().Comp[position].Time[Timing.RunNumber].Interval[n] : 0;
            falseItem->setEnabled(has && split != 0);
            if (has && split == -1)
                missedItem->SetCaption(QStringLiteral("undo ") + missed[n - 1]);
        }
        for (int k = 1; k <= MaxSpeedTraps; ++k)
            popUp.Item(QStringLiteral("FalseSpeed%1Label").arg(k))->setEnabled(k <= header.ST.STNumSTs);
        RunPopUp(Timing.Timer1, popUp, [&](TSingleCoursePopUp &chosen) {
            // The cast holds because RunPopUp passes back the very object it was given.
            auto &intervals = static_cast<TIntervalPopUpForm &>(chosen);
            switch (chosen.puAction) {
            case 1: Timing.FalseIntermediateAction(bib, intervals.puInt); break;
            case 2: Timing.MissedIntermediateAction(bib, intervals.puInt); break;
            case 3: Timing.FalseSpeedAction(bib, intervals.puSpeed); break;
            default: break;
            }
        });
        ShowState();
    });
}

// Here the bib stands in column 0, not 1. Nothing opens for rows below 1, for a blank line, or
// while on-course slot 1 is taken.
void TSingleCourseForm::TrashGridClick(int row)
{
    GuardedVoid(Module, 1104, [&] {
        const QString bib = BibAt(Timing.TrashGrid, row, 0);
        if (row < 1 || bib.isEmpty() || !Timing.SlotBib(1).isEmpty())
            return;
        TDNFPopUpForm popUp(this);
        popUp.setWindowTitle(QStringLiteral("Bib - ") + bib);
        popUp.move(frameGeometry().left() + PopUpLeft, frameGeometry().top() + PopUpTops[2]);
        RunPopUp(Timing.Timer1, popUp, [&](TSingleCoursePopUp &chosen) {
            switch (chosen.puAction) {
            case 1: Timing.UndoDNFAction(bib); break;
            case 2:
            case 9: {
                editorAction(chosen.puAction, bib);
                int position = 0;
                // The competitor is looked up again because the editor may have changed the
                // record. If its status for this run is no longer DNF, the bib leaves the DNF
                // list; an edit that keeps the DNF leaves the list alone. Positions from
                // LowestForerunnerSlot up are not considered.
                if (FindCompetitorByBib(CurrentHalf(), bib, position, Timing.Forms()) &&
                    position < LowestForerunnerSlot &&
                    CurrentHalf().Comp[position].Time[Timing.RunNumber].Status != StatusDNF)
                    Timing.RemoveFromDNFList(bib);
                Timing.AfterTimeFix(bib, -1);
                break;
            }
            case 10:
                if (editorAction(10, bib))
                    Timing.AfterTimeFix(bib, 0);
                break;
            default: break;
            }
        });
        ShowState();
    });
}

} // namespace pistora
