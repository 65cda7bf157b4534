// The competitor grid of the main window: filling it from the current half, the block range, the
// alternate points column, the title-click sort and the grid's mouse and key events.

#include "frame/window/MainForm.h"
#include "frame/window/SettingsTabsController.h"

#include "frame/tabs/CompetitorsTab.h"
#include "frame/tabs/HeaderTab.h"
#include "frame/dialogs/NotesForm.h"
#include "frame/window/SortMenu.h"
#include "core/base/ErrorTrace.h"
#include "frame/rules/GridColumns.h"
#include "frame/rules/MainWindowRules.h"
#include "core/results/Points.h"
#include "core/results/RaceCodes.h"
#include "core/model/RaceData.h"
#include "core/base/TextUtils.h"
#include "core/records/TimingWindowSettings.h"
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

void InstallRaceFileCommands(TMainForm &form); // RaceFileCommands.cpp

namespace {

// Re-entry guard: the header writer and the resize step run inside a fill.
bool FillingGrid = false;

} // namespace

void TMainForm::FillCompetitorGrid()
{
    if (FillingGrid)
        return;
    const QScopedValueRollback<bool> filling(FillingGrid, true);
    GuardedVoid("Main", 1001, [this] {
        TCompetitorsTab &tab = *CompetitorsTab;
        const SexType &half = CurrentHalf();
        const HeaderDataType &h = half.NonComp.Header;
        const int n = half.NumberComps;

        const QString audit = ResultAuditSummary(half);
        tab.AuditLabel->setText(audit);
        tab.AuditLabel->setVisible(!audit.isEmpty());

        // The header tab shows the half first: the event tests of the columns read its Event
        // group. The writer keeps the tab's read-back off meanwhile, and one write is enough.
        SettingsTabs()->WriteHeaderToMainForm();

        GridHeaderType header = tab.CompGrid->Model()->Header();
        for (int col = 0; col < GridMaxColumns && col < CompGridColWidths.size(); ++col)
            if (CompGridColWidths[col] > 0)
                header.Width[size_t(col)] = CompGridColWidths[col];
        const int use = RacePtsColumnUse();
        SetUpGridColumns(header, h, use, TimingWindowSettings.DualLeftColor, TimingWindowSettings.DualRightColor);
        CompGridColWidths.resize(GridMaxColumns);
        for (int col = 0; col < GridMaxColumns; ++col)
            CompGridColWidths[col] = header.Width[size_t(col)];

        const bool twoRuns = h.NumRuns == 2;
        for (const char *name : {"SecondRun1", "Combined1"})
            if (QAction *a = SortMenuItem(QString::fromLatin1(name)))
                a->setEnabled(twoRuns);
        if (QAction *a = SortMenuItem(QStringLiteral("FISPoints1")))
            a->setVisible(IsFISLevel(h.RaceLevel));

        for (QPushButton *b : tab.ListButtons())
            SetButtonEnabled(b, n > 0);

        if (h.Snowboard)
            CalcBestFiveRaceValue(Race.CurrentSex);

        const bool uscsaNumber = HeaderTab->uscsaShowNumberCheck->isChecked();
        const bool uscsaClass = HeaderTab->uscsaShowClassCheck->isChecked();
        tab.CompGrid->Refill(header, MakeGridRowContext(h, use, uscsaNumber, uscsaClass), n);

        ShowCompetitorCounts();
        const QString hidden = HiddenCompetitorsText(half.NumberHidden);
        SetButtonEnabled(tab.ExposeButton, half.NumberHidden > 0);
        tab.HiddenLabel->setText(hidden);
        tab.HiddenLabel->setVisible(half.NumberHidden > 0);
        FormResize();
    });
}

void TMainForm::RefreshRaceView()
{
    GuardedVoid("Main", 1002, [this] {
        WindowStateType &windows = WindowState();
        const QScopedValueRollback<bool> loading(windows.RaceLoading, true);
        FillCompetitorGrid();
        SettingsTabs()->WriteHeaderToMainForm();
    });
}

void TMainForm::ShowCompetitorCounts()
{
    const WindowStateType &windows = WindowState();
    pistora::ShowCompetitorCounts(*this, windows.SelectedSport, windows.SelectedEventText, RaceShown());
}

void TMainForm::SelectFirstCompetitorRow()
{
    GuardedVoid("Main", 1003, [this] { CompetitorsTab->CompGrid->SelectRows(1, 1); });
}

int TMainForm::GridSelectionStart()
{
    return Guarded("Main", 1004, 1, [this] {
        const TCompetitorGrid &grid = *CompetitorsTab->CompGrid;
        const int top = grid.SelectionTop();
        return top == grid.SelectionBottom() ? 1 : top;
    });
}

int TMainForm::GridSelectionEnd()
{
    return Guarded("Main", 1005, 0, [this] {
        const TCompetitorGrid &grid = *CompetitorsTab->CompGrid;
        const int bottom = grid.SelectionBottom();
        return grid.SelectionTop() == bottom ? grid.RowCount() - 1 : bottom;
    });
}

void TMainForm::SetRacePtsColumnUse(int code)
{
    GuardedVoid("Main", 1006, [this, code] {
        for (int c = 0; c < AltColumnUseCount; ++c)
            CompetitorsTab->AltUse[c]->setChecked(c == code);
        FillCompetitorGrid();
    });
}

int TMainForm::RacePtsColumnUse() const
{
    // Tested in the order the title is chosen by; none ticked means race points.
    for (int code = AltUseAmountPaid; code < AltColumnUseCount; ++code)
        if (CompetitorsTab->AltUse[code]->isChecked())
            return code;
    return AltUseRacePts;
}

QString TMainForm::RacePtsColumnTitle() const
{
    return pistora::RacePtsColumnTitle(RacePtsColumnUse());
}

QString TMainForm::RacePtsColumnText(int position) const
{
    return Guarded("Main", 1007, QString(), [&] {
        return pistora::RacePtsColumnText(CurrentHalf().Comp[position], RacePtsColumnUse());
    });
}

void TMainForm::CompGridMouseMove(int titleColumn)
{
    GuardedVoid("Main", 1008, [this, titleColumn] {
        TCompetitorsTab &tab = *CompetitorsTab;
        TCompetitorGrid &grid = *tab.CompGrid;
        const int selected = grid.SelectionBottom() - grid.SelectionTop() + 1;
        const bool block = selected > 1;
        const QString hint = block ? QString::number(selected) + QStringLiteral(" Competitors Selected")
                                   : QStringLiteral("Hold mouse button down to select multiple competitors");
        tab.EditCompButton->setText(block ? QStringLiteral("Block &Edit") : QStringLiteral("&Edit Comp"));
        SetButtonEnabled(tab.TODEditButton, !block);
        if (toolTip() != hint) {
            setToolTip(hint);
            grid.Model()->SetCellHint(hint);
        }
        if (titleColumn >= 0) {
            const QString sortHint = GridTitleSortHint(TrimBlanks(grid.Cells(titleColumn, 0)), block);
            if (!sortHint.isEmpty())
                grid.Model()->SetComment(titleColumn, sortHint);
        }
    });
}

void TMainForm::CompGridMouseUp(const QPoint &viewportPos, const QPoint &globalPos)
{
    GuardedVoid("Main", 1009, [&] {
        TCompetitorGrid &grid = *CompetitorsTab->CompGrid;
        if (grid.SelectionTop() == grid.SelectionBottom()) {
            // The pop-up menu acts on the current row, so it becomes the row under the pointer.
            if (const int row = grid.RowAt(viewportPos); row > 0)
                grid.SelectRows(row, row);
        }
        if (!CompetitorsTab->CompPopUpMenu->isEmpty())
            CompetitorsTab->CompPopUpMenu->popup(globalPos);
    });
}

void TMainForm::CompGridClick()
{
    GuardedVoid("Main", 1010, [this] { Q_EMIT CompetitorsTab->CompGridRowClicked(CompetitorsTab->CompGrid->Row()); });
}

void TMainForm::CompGridClickCell(int col, int row)
{
    GuardedVoid("Main", 1012, [this, col, row] {
        if (row != 0)
            return;
        const QString title = TrimBlanks(CompetitorsTab->CompGrid->Cells(col, 0));
        if (SortByGridTitle(title, GridSelectionStart(), GridSelectionEnd()))
            FillCompetitorGrid();
    });
}

void TMainForm::CompGridKeyDown(int key)
{
    RunGridKey(key, QString());
}

void TMainForm::CompGridKeyPress(const QString &key)
{
    RunGridKey(0, key);
}

void TMainForm::OtherOptionsButtonMouseUp()
{
    GuardedVoid("Main", 1016, [this] {
        // Just below the button, as the Sort pop-up opens.
        QPushButton *button = CompetitorsTab->OtherOptionsButton;
        CompetitorsTab->OtherOptionsPopUp->popup(button->mapToGlobal(QPoint(8, button->height())));
    });
}

void TMainForm::PageControl1Change(int index)
{
    GuardedVoid("Main", 1015, [this, index] {
        if (TabPage(index) == CompetitorsTab) {
            FillCompetitorGrid();
            CompetitorsTab->CompGrid->setFocus();
        }
        Q_EMIT CompetitorsTab->CloseMoveDialog();
    });
}

void TMainForm::InstallCompetitorGridAndFileCommands()
{
    TCompetitorsTab *tab = CompetitorsTab;
    TCompetitorGrid *grid = tab->CompGrid;
    grid->setToolTipDuration(-1);
    connect(grid, &TCompetitorGrid::GridMouseMove, this, &TMainForm::CompGridMouseMove);
    connect(grid, &TCompetitorGrid::GridRightMouseUp, this, &TMainForm::CompGridMouseUp);
    connect(grid, &TCompetitorGrid::GridClick, this, &TMainForm::CompGridClick);
    connect(grid, &TCompetitorGrid::GridDblClick, this, &TMainForm::CompGridDblClick);
    connect(grid, &TCompetitorGrid::GridTitleClick, this, [this](int col) { CompGridClickCell(col, 0); });
    connect(grid, &TCompetitorGrid::GridKeyDown, this, &TMainForm::CompGridKeyDown);
    connect(grid, &TCompetitorGrid::GridKeyPress, this, &TMainForm::CompGridKeyPress);
    connect(PageControl1, &QTabWidget::currentChanged, this, &TMainForm::PageControl1Change);
    for (int code = 0; code < AltColumnUseCount; ++code)
        connect(tab->AltUse[code], &QAction::triggered, this, [this, code] { SetRacePtsColumnUse(code); });

    SetButtonCommand(tab->OtherOptionsButton, [this] { OtherOptionsButtonMouseUp(); });
    NotesForm = new TNotesForm(this);
    InstallSortMenu(*this);
    InstallRaceFileCommands(*this);
}

} // namespace pistora
