// The competitor grid of the main window: filling it from the current half, the block range, the
// alternate points column, the title-click sort and the grid's mouse and key events.

#include "frame/window/CompetitorListController.h"

#include "frame/window/LifeCycleController.h"
#include "frame/window/MainForm.h"
#include "frame/window/SettingsTabsController.h"

#include "frame/tabs/CompetitorsTab.h"
#include "frame/tabs/HeaderTab.h"
#include "frame/window/SortMenu.h"
#include "frame/window/StartOrderTools.h"
#include "core/base/ErrorTrace.h"
#include "frame/rules/GridColumns.h"
#include "frame/rules/MainWindowRules.h"
#include "frame/rules/SortCommands.h"
#include "core/results/Points.h"
#include "core/results/RaceCodes.h"
#include "core/model/RaceData.h"
#include "core/base/TextUtils.h"
#include "core/records/TimingWindowSettings.h"
#include "hardware/rules/InputMapping.h"
#include "core/ports/WindowState.h"

#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTabWidget>

namespace pistora {

namespace {

// Re-entry guard: the header writer and the resize step run inside a fill.
bool FillingGrid = false;

} // namespace

// Rebuilds everything on the tab that depends on the current half: audit line, column layout, sort
// entries, buttons, rows, counts and hidden label. The order matters, because the columns are set
// up from the header tab, the rows are filled with the finished column header, and the resize
// comes last.
void TCompetitorListController::FillCompetitorGrid()
{
    // A nested call does nothing, since the fill already running will finish the job. Without
    // this, a step that asks for a refill would start the whole sequence again from inside itself.
    if (FillingGrid)
        return;
    // The rollback puts the flag back on every way out, an exception included, so one failed fill
    // can't block the later ones.
    const QScopedValueRollback<bool> filling(FillingGrid, true);
    GuardedVoid("Main", 1001, [this] {
        TCompetitorsTab &tab = *shell_.CompetitorsTab;
        const SexType &half = CurrentHalf();
        const HeaderDataType &h = half.NonComp.Header;
        const int n = half.NumberComps;

        const QString audit = ResultAuditSummary(half);
        tab.AuditLabel->setText(audit);
        tab.AuditLabel->setVisible(!audit.isEmpty());

        // The header tab shows the half first: the event tests of the columns read its Event
        // group. The writer keeps the tab's read-back off meanwhile, and one write is enough.
        shell_.SettingsTabs()->WriteHeaderToMainForm();

        // Work starts on a copy of the model's present header. A stored width above zero replaces
        // the copied one, while a zero entry keeps the width the model already has.
        GridHeaderType header = tab.CompGrid->Model()->Header();
        for (int col = 0; col < GridMaxColumns && col < CompGridColWidths.size(); ++col)
            if (CompGridColWidths[col] > 0)
                header.Width[size_t(col)] = CompGridColWidths[col];
        const int use = RacePtsColumnUse();
        SetUpGridColumns(header, h, use, LeftCourseName(TimingWindowSettings.DualLeftColor),
                         RightCourseName(TimingWindowSettings.DualRightColor));
        // The widths are kept as they stand before FormResize runs, so the next fill starts from
        // these and not from widths already spread over the window.
        CompGridColWidths.resize(GridMaxColumns);
        for (int col = 0; col < GridMaxColumns; ++col)
            CompGridColWidths[col] = header.Width[size_t(col)];

        const bool twoRuns = h.NumRuns == 2;
        // SortMenuItem gives nullptr for a name the menu lacks, so each entry is tested before
        // use. The second-run sorts are only greyed out without two runs, while the FIS points
        // entry below disappears altogether.
        for (const char *name : {"SecondRun1", "Combined1"})
            if (QAction *a = SortMenuItem(QString::fromLatin1(name)))
                a->setEnabled(twoRuns);
        if (QAction *a = SortMenuItem(QStringLiteral("FISPoints1")))
            a->setVisible(IsFISLevel(h.RaceLevel));

        // The buttons go through Commands() because a button is enabled only while its command
        // also has a handler; a direct setEnabled would bypass that rule.
        for (QPushButton *b : tab.ListButtons())
            shell_.Commands().SetButtonEnabled(b, n > 0);

        // This runs before Refill so that the rows are built after the snowboard calculation, not
        // before it.
        if (h.Snowboard)
            CalcBestFiveRaceValue(Race.CurrentSex);

        const bool uscsaNumber = shell_.HeaderTab->uscsaShowNumberCheck->isChecked();
        const bool uscsaClass = shell_.HeaderTab->uscsaShowClassCheck->isChecked();
        tab.CompGrid->Refill(header, MakeGridRowContext(h, use, uscsaNumber, uscsaClass), n);

        ShowCompetitorCounts();
        const QString hidden = HiddenCompetitorsText(half.NumberHidden);
        shell_.Commands().SetButtonEnabled(tab.ExposeButton, half.NumberHidden > 0);
        tab.HiddenLabel->setText(hidden);
        tab.HiddenLabel->setVisible(half.NumberHidden > 0);
        shell_.Life()->FormResize();
    });
}

// Marks the race as loading for the whole refresh. The rollback restores the earlier value instead
// of plain false, so a refresh inside a longer load doesn't end that load's mark. The header is
// written here even when the fill returns at once because another fill is running.
void TCompetitorListController::RefreshRaceView()
{
    GuardedVoid("Main", 1002, [this] {
        WindowStateType &windows = WindowState();
        const QScopedValueRollback<bool> loading(windows.RaceLoading, true);
        FillCompetitorGrid();
        shell_.SettingsTabs()->WriteHeaderToMainForm();
    });
}

// The namespace prefix is needed: inside the class the plain name finds this method, which takes
// no arguments, and hides the free function.
void TCompetitorListController::ShowCompetitorCounts()
{
    const WindowStateType &windows = WindowState();
    pistora::ShowCompetitorCounts(shell_.View(), windows.SelectedSport, windows.SelectedEventText, shell_.RaceShown());
}

// Row 0 holds the column titles, so the first competitor is in row 1.
void TCompetitorListController::SelectFirstCompetitorRow()
{
    GuardedVoid("Main", 1003, [this] { shell_.CompetitorsTab->CompGrid->SelectRows(1, 1); });
}

// A single selected row stands for the whole list, so this must be read together with
// GridSelectionEnd. With rows 4 to 7 selected the pair gives 4 and 7; with only row 4 selected in
// a grid of 31 rows it gives 1 and 30.
int TCompetitorListController::GridSelectionStart()
{
    return Guarded("Main", 1004, 1, [this] {
        const TCompetitorGrid &grid = *shell_.CompetitorsTab->CompGrid;
        const int top = grid.SelectionTop();
        return top == grid.SelectionBottom() ? 1 : top;
    });
}

// RowCount includes the title row, so the last competitor is at RowCount - 1. With no competitors
// and only the title row the range is 1 to 0, which is empty; the fallback values 1 and 0 of the
// two methods form the same empty range.
int TCompetitorListController::GridSelectionEnd()
{
    return Guarded("Main", 1005, 0, [this] {
        const TCompetitorGrid &grid = *shell_.CompetitorsTab->CompGrid;
        const int bottom = grid.SelectionBottom();
        return grid.SelectionTop() == bottom ? grid.RowCount() - 1 : bottom;
    });
}

// The loop makes the menu actions exclusive by ticking one and clearing the rest. setChecked
// doesn't emit triggered, the signal connected to this method, so there is no recursion. A code
// outside the range clears every tick, which RacePtsColumnUse reads as race points.
void TCompetitorListController::SetRacePtsColumnUse(int code)
{
    GuardedVoid("Main", 1006, [this, code] {
        for (int c = 0; c < AltColumnUseCount; ++c)
            shell_.CompetitorsTab->AltUse[c]->setChecked(c == code);
        FillCompetitorGrid();
    });
}

// The ticks themselves are the stored choice. If more than one were set, the lowest code from
// AltUseAmountPaid upwards would win.
int TCompetitorListController::RacePtsColumnUse() const
{
    // Tested in the order the title is chosen by; none ticked means race points.
    for (int code = AltUseAmountPaid; code < AltColumnUseCount; ++code)
        if (shell_.CompetitorsTab->AltUse[code]->isChecked())
            return code;
    return AltUseRacePts;
}

QString TCompetitorListController::RacePtsColumnTitle() const
{
    return pistora::RacePtsColumnTitle(RacePtsColumnUse());
}

// The position indexes Comp directly and must be valid for the current half; it equals the grid
// row number.
QString TCompetitorListController::RacePtsColumnText(int position) const
{
    return Guarded("Main", 1007, QString(), [&] {
        return pistora::RacePtsColumnText(CurrentHalf().Comp[position], RacePtsColumnUse());
    });
}

void TCompetitorListController::CompGridMouseMove(int titleColumn)
{
    GuardedVoid("Main", 1008, [this, titleColumn] {
        TCompetitorsTab &tab = *shell_.CompetitorsTab;
        TCompetitorGrid &grid = *tab.CompGrid;
        // Both ends count, so rows 3 to 5 make 3 selected and a single row makes 1.
        const int selected = grid.SelectionBottom() - grid.SelectionTop() + 1;
        const bool block = selected > 1;
        const QString hint = block ? QString::number(selected) + QStringLiteral(" Competitors Selected")
                                   : QStringLiteral("Hold mouse button down to select multiple competitors");
        tab.EditCompButton->setText(block ? QStringLiteral("Block &Edit") : QStringLiteral("&Edit Comp"));
        shell_.Commands().SetButtonEnabled(tab.TODEditButton, !block);
        // Mouse moves arrive in quick succession, so the hint is written only when its text
        // changes.
        if (shell_.toolTip() != hint) {
            shell_.setToolTip(hint);
            grid.Model()->SetCellHint(hint);
        }
        // A column of -1 means the pointer is over a competitor row. An empty sort hint leaves the
        // title's comment as it was.
        if (titleColumn >= 0) {
            const QString sortHint = GridTitleSortHint(TrimBlanks(grid.Cells(titleColumn, 0)), block);
            if (!sortHint.isEmpty())
                grid.Model()->SetComment(titleColumn, sortHint);
        }
    });
}

// A selected block is left alone wherever the right click lands, so the menu can act on the whole
// block.
void TCompetitorListController::CompGridMouseUp(const QPoint &viewportPos, const QPoint &globalPos)
{
    GuardedVoid("Main", 1009, [&] {
        TCompetitorGrid &grid = *shell_.CompetitorsTab->CompGrid;
        // RowAt must give more than 0, which keeps the title row from becoming the current row.
        if (grid.SelectionTop() == grid.SelectionBottom()) {
            // The pop-up menu acts on the current row, so it becomes the row under the pointer.
            if (const int row = grid.RowAt(viewportPos); row > 0)
                grid.SelectRows(row, row);
        }
        if (!shell_.CompetitorsTab->CompPopUpMenu->isEmpty())
            shell_.CompetitorsTab->CompPopUpMenu->popup(globalPos);
    });
}

void TCompetitorListController::CompGridClick()
{
    GuardedVoid("Main", 1010, [this] {
        TCompetitorsTab *tab = shell_.CompetitorsTab;
        Q_EMIT tab->CompGridRowClicked(tab->CompGrid->Row());
    });
}

void TCompetitorListController::CompGridClickCell(int col, int row)
{
    GuardedVoid("Main", 1012, [this, col, row] {
        if (row != 0)
            return;
        const QString title = TrimBlanks(shell_.CompetitorsTab->CompGrid->Cells(col, 0));
        // The title test comes first, so the timing check is made only for a click that would
        // really sort.
        if (!IsSortableTitle(title) || RefuseReorderWhileTiming())
            return;
        // The sort covers the selected block, or the whole list for a single row. The grid is
        // refilled only if the sort returns true.
        if (SortByGridTitle(title, GridSelectionStart(), GridSelectionEnd()))
            FillCompetitorGrid();
    });
}

// Escape stops here, whether or not a Move window is open. Other keys go on with empty text, so
// only bindings with a key code, such as Insert and Delete, can match.
void TCompetitorListController::CompGridKeyDown(int key)
{
    if (key == Qt::Key_Escape) {
        if (MoveForm && MoveForm->isVisible())
            MoveForm->close();
        return;
    }
    shell_.RunGridKey(key, QString());
}

// Key code 0 leaves only the letter bindings to match, in either case: "d" runs the Delete
// button's command. Splitting the two events this way keeps one keystroke from running a command
// twice.
void TCompetitorListController::CompGridKeyPress(const QString &key)
{
    shell_.RunGridKey(0, key);
}

void TCompetitorListController::OtherOptionsButtonMouseUp()
{
    GuardedVoid("Main", 1016, [this] {
        // Just below the button, as the Sort pop-up opens.
        QPushButton *button = shell_.CompetitorsTab->OtherOptionsButton;
        shell_.CompetitorsTab->OtherOptionsPopUp->popup(button->mapToGlobal(QPoint(8, button->height())));
    });
}

// The page is compared by pointer, so the tab order can change freely. The Move dialog is asked to
// close on every tab change, not just on leaving the competitors.
void TCompetitorListController::PageControl1Change(int index)
{
    GuardedVoid("Main", 1015, [this, index] {
        if (shell_.TabPage(index) == shell_.CompetitorsTab) {
            FillCompetitorGrid();
            shell_.CompetitorsTab->CompGrid->setFocus();
        }
        Q_EMIT shell_.CompetitorsTab->CloseMoveDialog();
    });
}

// The competitors tab, its actions and PageControl1 must already exist in the shell, because they
// are used and connected here.
TCompetitorListController::TCompetitorListController(TMainForm &shell)
    : shell_(shell)
{
    // Column widths as designed: Bib, St #, NAT#/FIS#, Name, YOB, Team, Club, Class, Pts.
    CompGridColWidths = {25, 30, 65, 130, 30, 35, 35, 35, 40};
    // Nine widths are designed and twelve zeros fill the list up to 21; the fill reads a zero as
    // "keep the model's width".
    while (CompGridColWidths.size() < 21)
        CompGridColWidths << 0;
    TCompetitorsTab *tab = shell_.CompetitorsTab;
    TCompetitorGrid *grid = tab->CompGrid;
    grid->setToolTipDuration(-1);
    connect(grid, &TCompetitorGrid::GridMouseMove, this, &TCompetitorListController::CompGridMouseMove);
    connect(grid, &TCompetitorGrid::GridRightMouseUp, this, &TCompetitorListController::CompGridMouseUp);
    connect(grid, &TCompetitorGrid::GridClick, this, &TCompetitorListController::CompGridClick);
    connect(grid, &TCompetitorGrid::GridDblClick, this, [this] { shell_.CompGridDblClick(); });
    connect(grid, &TCompetitorGrid::GridTitleClick, this, [this](int col) { CompGridClickCell(col, 0); });
    connect(grid, &TCompetitorGrid::GridKeyDown, this, &TCompetitorListController::CompGridKeyDown);
    connect(grid, &TCompetitorGrid::GridKeyPress, this, &TCompetitorListController::CompGridKeyPress);
    connect(shell_.PageControl1, &QTabWidget::currentChanged, this, &TCompetitorListController::PageControl1Change);
    // The code is captured by value, so each action keeps its own number after the loop ends.
    for (int code = 0; code < AltColumnUseCount; ++code)
        connect(tab->AltUse[code], &QAction::triggered, this, [this, code] { SetRacePtsColumnUse(code); });

    shell_.Commands().SetButtonCommand(tab->OtherOptionsButton, [this] { OtherOptionsButtonMouseUp(); });
    installSortMenu();
}

TCompetitorListController::~TCompetitorListController()
{
    // MoveForm stays null until the competitor commands are installed. Its callbacks are cleared
    // because the window may still be shown or closed after this object is gone.
    if (MoveForm) {
        MoveForm->Shown = nullptr;
        MoveForm->Closed = nullptr;
    }
}

} // namespace pistora
