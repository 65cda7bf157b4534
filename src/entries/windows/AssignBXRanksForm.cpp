/*
 * Shows one heat of a cross round in a grid and turns single key presses into ranks, written
 * through TypeRank into the current half of the race. RoundNumber and CurrentHeat select what is
 * shown; the heat buttons change CurrentHeat and call FillGrid, which rebuilds the rows and sets
 * the buttons to match. After a rank is stored or a competitor added, the main window's competitor
 * grid is refilled too. The window keeps no copy of the race: the current half is fetched again
 * for each action, so it can stay open while the race changes.
 */
#include "entries/windows/AssignBXRanksForm.h"

#include "core/base/ErrorTrace.h"
#include "core/base/NumberText.h"
#include "core/base/Prompts.h"
#include "core/model/RaceData.h"
#include "core/ports/MainView.h"
#include "core/ports/WindowState.h"
#include "core/results/Judged.h"
#include "entries/rules/CrossHeatsRules.h"
#include "widgets/FieldHooks.h"
#include "widgets/DialogButtons.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>

namespace pistora {

namespace {

const char *const Module = "AssignBXRanks";

constexpr int BibColumn = 0;
constexpr int NameColumn = 1;
constexpr int RankColumn = 2;

// The window state is read at each call and not kept, because the single course display can change
// while this window stays open.
ForerunnerForms Forms()
{
    const WindowStateType &w = WindowState();
    return ForerunnerFormsWhile(w.SingleCourseShowing, w.SingleCourseRun);
}

// Leaving out the editable flag keeps the cell from being edited in place. Just the rank cells of
// real competitors are made selectable; the table owns the item once setItem has been called.
QTableWidgetItem *Cell(const QString &text, bool selectable)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(selectable ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::ItemIsEnabled);
    return item;
}

} // namespace

TAssignBXRanksForm::TAssignBXRanksForm(QWidget *mainWindow)
    : QWidget(mainWindow, Qt::Tool)
    , mainWindow_(mainWindow)
{
    setObjectName(QStringLiteral("AssignBXRanksForm"));
    setWindowTitle(QStringLiteral("Assign BX/SX Ranks"));
    CloseOnEscape(this);
    auto *grid = new QGridLayout(this);
    previousHeatButton = new QPushButton(QStringLiteral("Previous Heat"), this);
    previousHeatButton->setObjectName(QStringLiteral("PreviousHeatButton"));
    nextHeatButton = new QPushButton(QStringLiteral("Next Heat"), this);
    nextHeatButton->setObjectName(QStringLiteral("NextHeatButton"));
    addCompButton = new QPushButton(QStringLiteral("Add Comp. to heat"), this);
    addCompButton->setObjectName(QStringLiteral("AddCompButton"));
    AdvanceCheckBox = new QCheckBox(this);
    AdvanceCheckBox->setObjectName(QStringLiteral("AdvanceCheckBox"));
    RanksGrid = new QTableWidget(1, 3, this);
    RanksGrid->setObjectName(QStringLiteral("RanksGrid"));
    RanksGrid->setHorizontalHeaderLabels({QStringLiteral("Bib"), QStringLiteral("Name"), QStringLiteral("Rank")});
    RanksGrid->setColumnWidth(BibColumn, 40);
    RanksGrid->setColumnWidth(NameColumn, 150);
    RanksGrid->setColumnWidth(RankColumn, 40);
    RanksGrid->verticalHeader()->hide();
    // With no edit triggers, a typed key does not open a cell editor and is dealt with by the key
    // hook below.
    RanksGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    RanksGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->addWidget(previousHeatButton, 0, 0);
    grid->addWidget(nextHeatButton, 0, 1);
    grid->addWidget(addCompButton, 0, 2);
    grid->addWidget(AdvanceCheckBox, 1, 0, 1, 3);
    grid->addWidget(RanksGrid, 2, 0, 1, 3);
    connect(previousHeatButton, &QPushButton::clicked, this, [this] { PreviousHeatClick(); });
    connect(nextHeatButton, &QPushButton::clicked, this, [this] { NextHeatClick(); });
    connect(addCompButton, &QPushButton::clicked, this, [this] { AddCompClick(); });
    connect(AdvanceCheckBox, &QCheckBox::toggled, this, [this](bool on) { AdvanceToggled(on); });
    OnKeyPress(RanksGrid, [this](QKeyEvent *key) {
        // Arrow keys carry no text, and Enter and Backspace carry a control character, so they
        // give false and are not taken as ranks. A key such as 3 has one printable character and
        // goes to RanksGridKeyPress.
        if (key->text().size() != 1 || !key->text().front().isPrint())
            return false; // moving around the grid
        RanksGridKeyPress(key->text().front());
        return true;
    });
}

void TAssignBXRanksForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    GuardedVoid(Module, 201, [&] {
        // Showing starts at the first heat, whatever heat was open before; RoundNumber stays as
        // the caller set it.
        CurrentHeat = 1;
        AdvanceCheckBox->setText(AdvanceCaption(CurrentHeader()));
        FillGrid();
        // The window may have been made without a main window. Otherwise it is placed from that
        // window's top left corner: with the corner at (10, 20) it goes to (500, 120).
        if (mainWindow_)
            move(mainWindow_->frameGeometry().topLeft() + QPoint(490, 100));
    });
}

void TAssignBXRanksForm::FillGrid()
{
    GuardedVoid(Module, 202, [&] {
        const SexType &half = CurrentHalf();
        const HeaderDataType &h = half.NonComp.Header;
        setWindowTitle(AssignRanksCaption(h, RoundNumber, CurrentHeat));
        // The buttons keep CurrentHeat between 1 and HeatCount. With four heats, heat 1 disables
        // Previous and heat 4 disables Next; with a single heat both are off.
        previousHeatButton->setEnabled(CurrentHeat > 1);
        nextHeatButton->setEnabled(CurrentHeat < HeatCount(h, RoundNumber));
        const QList<int> members = HeatMembers(half, RoundNumber, CurrentHeat);
        RanksGrid->clearContents();
        // An empty heat still gets one row. It is filled with blank cells below, and its empty bib
        // makes RanksGridKeyPress return without storing.
        RanksGrid->setRowCount(std::max<int>(1, int(members.size())));
        for (int row = 0; row < members.size(); ++row) {
            // HeatMembers gives positions in the half's Comp list, not bibs, so each one is used
            // directly as an index.
            const CompetitorType &c = half.Comp[members[row]];
            RanksGrid->setItem(row, BibColumn, Cell(c.Bib, false));
            RanksGrid->setItem(row, NameColumn, Cell(c.Name, false));
            RanksGrid->setItem(row, RankColumn, Cell(BlankZeroText(c.BXRound[RoundNumber].Rank), true));
        }
        if (members.isEmpty())
            for (int col = BibColumn; col <= RankColumn; ++col)
                RanksGrid->setItem(0, col, Cell(QString(), false));
        else
            RanksGrid->setCurrentCell(0, RankColumn);
    });
}

// The row is tied to a competitor by the bib in its first cell, not by a remembered position.
// TypeRank decides what the key means and may also move competitors on, depending on the check
// box.
void TAssignBXRanksForm::RanksGridKeyPress(QChar key)
{
    GuardedVoid(Module, 203, [&] {
        const int row = RanksGrid->currentRow();
        // currentRow is -1 when no cell is current, so the row is tested before the item is
        // fetched.
        const QTableWidgetItem *bibItem = row >= 0 ? RanksGrid->item(row, BibColumn) : nullptr;
        if (!bibItem || bibItem->text().isEmpty())
            return;
        SexType &half = CurrentHalf();
        const RankTyped typed =
            TypeRank(half, bibItem->text(), RoundNumber, CurrentHeat, key, AdvanceCheckBox->isChecked(), Forms());
        if (typed == RankTyped::Ignored)
            return;
        // The rank is read back from the race, so the cell shows what was stored and not the raw
        // key. Just this cell is updated, because FillGrid would jump back to the first row in the
        // middle of typing.
        int position = 0;
        if (FindCompetitorByBib(half, bibItem->text(), position, Forms()))
            RanksGrid->item(row, RankColumn)->setText(BlankZeroText(half.Comp[position].BXRound[RoundNumber].Rank));
        TheMainView().FillCompetitorGrid();
        // The rank itself has been stored in this case; the warning is about the advancement that
        // did not take place.
        if (typed == RankTyped::StoredNotMoved)
            ThePrompts().warning(AdvancementRefusal(half.NonComp.Header, true));
    });
}

void TAssignBXRanksForm::AdvanceToggled(bool on)
{
    GuardedVoid(Module, 204, [&] {
        // Moving on cannot work when more advance than race in a heat: refuse it at once.
        if (on && !AdvancementPossible(CurrentHeader())) {
            // Unchecking sends toggled(false) and enters this method again, where the test on "on"
            // ends it at once. It is done before the warning, so the box is already clear while
            // the message shows.
            AdvanceCheckBox->setChecked(false);
            ThePrompts().warning(AdvancementRefusal(CurrentHeader(), false));
        }
    });
}

void TAssignBXRanksForm::PreviousHeatClick()
{
    if (CurrentHeat > 1)
        --CurrentHeat;
    FillGrid();
}

void TAssignBXRanksForm::NextHeatClick()
{
    // There is no upper test here: FillGrid disables the button at the last heat, and a direct
    // caller has to keep to the same limit.
    ++CurrentHeat;
    FillGrid();
}

void TAssignBXRanksForm::AddCompClick()
{
    GuardedVoid(Module, 205, [&] {
        QString bib;
        // Cancelling the prompt leaves before the race or either grid is touched.
        if (!ThePrompts().inputQuery(QStringLiteral("Add to heat"), QStringLiteral("Bib to add to heat"), bib))
            return;
        // The heat is redrawn just when AddToHeat reports success, which also puts the current
        // cell back on the first row. The main grid is refilled in both cases.
        if (AddToHeat(CurrentHalf(), bib, RoundNumber, CurrentHeat, Forms()))
            FillGrid();
        TheMainView().FillCompetitorGrid();
    });
}

} // namespace pistora
