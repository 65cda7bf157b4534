// The start-order and start-time tools of the Competitors tab: the drawn start order with bibs,
// start numbers by hand, published and actual start times, elapsed-time entry, snow seeds, pursuit
// and cross-country run-2 starts, and the Move window.

#include "frame/window/StartOrderTools.h"

#include "frame/window/MainForm.h"

#include "frame/rules/CompetitorCommandRules.h"
#include "frame/rules/StartOrderRules.h"
#include "frame/tabs/CompetitorsTab.h"
#include "widgets/DialogButtons.h"
#include "widgets/TabControls.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "core/model/RaceData.h"
#include "core/results/Lookup.h"
#include "entries/windows/BibAssignForm.h"
#include "entries/windows/StartNumberEntryForm.h"
#include "entries/windows/StartTimesForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace pistora {

namespace {

const char *const Module = "Main";

// The elapsed-time entry window stands this far right of the main window's left edge.
constexpr int TimeEntryLeftOffset = 543;

} // namespace

// --- Move window ---------------------------------------------------------------------------------

TMoveForm::TMoveForm(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("MoveForm"));
    setWindowTitle(QStringLiteral("Move"));
    modeLabel = new QLabel(QStringLiteral("You are now in 'Move' mode."), this);
    hintLabel = new QLabel(
        QStringLiteral("The competitor(s) will be moved to the position BEFORE the next competitor you select"), this);
    hintLabel->setWordWrap(true);
    cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("CancelButton"));
    connect(cancelButton, &QPushButton::clicked, this, &QWidget::close);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(modeLabel);
    layout->addWidget(hintLabel);
    layout->addLayout(buttons);
    resize(320, sizeHint().height());
}

void TMoveForm::MoveTo(int row)
{
    GuardedVoid(Module, 6201, [&] {
        if (!isVisible())
            return;
        MoveBlock(FirstComp, LastComp, row);
        close();
    });
}

void TMoveForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous() && Shown)
        Shown();
}

void TMoveForm::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous() && Closed)
        Closed();
}

// --- Run choice ----------------------------------------------------------------------------------

TWhichRunForm::TWhichRunForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("WhichRunForm"));
    setWindowTitle(QStringLiteral("Which run ?"));
    RunRadioGroup = new TRadioGroup(QString(), this);
    RunRadioGroup->setObjectName(QStringLiteral("RunRadioGroup"));
    RunRadioGroup->SetItems({QStringLiteral("1st Run"), QStringLiteral("2nd Run")});
    RunRadioGroup->SetItemIndex(0);
    QHBoxLayout *buttons = OkCancelButtonRow(this, okButton, cancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(RunRadioGroup);
    layout->addLayout(buttons);
}

// --- Commands ------------------------------------------------------------------------------------

void TMainForm::InstallStartOrderTools()
{
    MoveForm = new TMoveForm(this);
    MoveForm->Shown = [this] {
        for (QPushButton *b : CompetitorsTab->ListButtons())
            SetButtonEnabled(b, false);
    };
    // The refill also takes away the empty row the end of the list was chosen by, and enables the
    // list commands again.
    MoveForm->Closed = [this] { FillCompetitorGrid(); };
    connect(CompetitorsTab, &TCompetitorsTab::CompGridRowClicked, this, [this](int row) {
        if (MoveForm->isVisible())
            MoveForm->MoveTo(row);
    });
    connect(CompetitorsTab, &TCompetitorsTab::CloseMoveDialog, MoveForm, &QWidget::close);

    SetCommand(QStringLiteral("AutomaticallyAssignBibsStartNumbers1"),
               [this] { AutomaticallyAssignBibsStartNumbers1Click(); });
    SetCommand(QStringLiteral("SetManually1"), [this] { SetManually1Click(); });
    SetCommand(QStringLiteral("AssignedStarts"), [this] { AssignedStartsClick(); });
    SetCommand(QStringLiteral("CopyAssignedStarts"), [this] { CopyAssignedStartsClick(); });
    SetCommand(QStringLiteral("SetStartTime"), [this] { SetStartTimeClick(); });
    SetCommand(QStringLiteral("AssignSnowSeed1"), [this] { AssignSnowSeed1Click(); });
    SetCommand(QStringLiteral("PursuitSet2ndRunStartTimes1"), [this] { PursuitSet2ndRunStartTimes1Click(); });
    SetCommand(QStringLiteral("XC2ndRunAdjustmentforASC1"), [this] { XC2ndRunAdjustmentforASC1Click(); });
    SetButtonCommand(CompetitorsTab->MoveButton, [this] { MoveButtonClick(); });
}

void TMainForm::SetTimeEntryOpener(std::function<QWidget *(int runNumber, const QString &caption)> open)
{
    TimeEntryOpener = std::move(open);
    // The item is in the pop-up, disabled, until the window it opens is there.
    if (!TimeEntryOpener || HasCommand(QStringLiteral("AssignTimes1")))
        return;
    if (QAction *item = Action(QStringLiteral("AssignTimes1")))
        item->setToolTip(QString());
    SetCommand(QStringLiteral("AssignTimes1"), [this] { AssignTimes1Click(); });
}

void TMainForm::AutomaticallyAssignBibsStartNumbers1Click()
{
    GuardedVoid(Module, 6202, [this] {
        SexType &half = CurrentHalf();
        if (ResultsExist(half) && !ThePrompts().confirmOkCancel(AutomaticAssignmentStopWarning()))
            return;
        if (!ThePrompts().confirmYesNo(AutomaticAssignmentStepsText()))
            return;
        TAssignBibsForm bibs(this);
        bibs.Start = 1;
        bibs.Fini = half.NumberComps;
        if (bibs.exec() != QDialog::Accepted)
            return;
        DrawStartOrder();
        bibs.AssignBibs();
        MarkRangeChanged(half, 1, half.NumberComps);
        FillCompetitorGrid();
    });
}

void TMainForm::SetManually1Click()
{
    GuardedVoid(Module, 6203, [this] {
        if (ResultsExist(CurrentHalf()) && !ThePrompts().confirmOkCancel(StartNumbersStopWarning(true)))
            return;
        if (!ManualStartNumberEntryForm) {
            ManualStartNumberEntryForm = new TManualStartNumberEntryForm(this);
            ManualStartNumberEntryForm->SelectGridRow = [this](int position) {
                TCompetitorGrid &grid = *CompetitorsTab->CompGrid;
                FillCompetitorGrid();
                grid.SelectRows(position, position);
                grid.scrollTo(grid.Model()->index(position - 1, 0));
            };
        }
        ManualStartNumberEntryForm->show();
        ManualStartNumberEntryForm->raise();
    });
}

void TMainForm::AssignedStartsClick()
{
    GuardedVoid(Module, 6204, [this] {
        TAssignedStartForm form(this);
        form.FirstComp = GridSelectionStart();
        form.LastComp = qMin(GridSelectionEnd(), int(CurrentHalf().NumberComps));
        if (form.exec() != QDialog::Accepted)
            return;
        MarkRangeChanged(CurrentHalf(), form.FirstComp, form.LastComp);
        FillCompetitorGrid();
    });
}

void TMainForm::CopyAssignedStartsClick()
{
    GuardedVoid(Module, 6205, [this] {
        const int first = GridSelectionStart();
        const int last = GridSelectionEnd();
        const QString wording = RangeWording(first, last, CompetitorsTab->CompGrid->RowCount() - 1);
        if (!ThePrompts().confirmOkCancel(QStringLiteral("Copy the Published Start time to the Actual Start time\rfor ") +
                                          wording + QStringLiteral(" competitors")))
            return;
        CopyPublishedStarts(first, last);
        FillCompetitorGrid();
    });
}

void TMainForm::SetStartTimeClick()
{
    GuardedVoid(Module, 6206, [this] {
        const int first = GridSelectionStart();
        const int last = GridSelectionEnd();
        const QString wording = RangeWording(first, last, CompetitorsTab->CompGrid->RowCount() - 1);
        if (!AskAndSetBlockStartTime(first, last, StartTimeToSet, wording))
            return;
        FillCompetitorGrid();
        LetWindowRepaint();
        ThePrompts().information(StartTimeToSet + QStringLiteral("\r\r") + QStringLiteral("Start Time Set"));
    });
}

void TMainForm::AssignTimes1Click()
{
    GuardedVoid(Module, 6207, [this] {
        if (!TimeEntryOpener)
            return;
        int run = 1;
        QString caption = QStringLiteral("Time Entry");
        if (CurrentHeader().NumRuns != 1) {
            TWhichRunForm which(this);
            if (which.exec() != QDialog::Accepted)
                return;
            run = which.RunRadioGroup->ItemIndex() + 1;
            caption = QStringLiteral("Time Entry - Run ") + QString::number(run);
        }
        if (QWidget *entry = TimeEntryOpener(run, caption))
            entry->move(frameGeometry().left() + TimeEntryLeftOffset, frameGeometry().top());
    });
}

void TMainForm::AssignSnowSeed1Click()
{
    GuardedVoid(Module, 6208, [this] {
        if (SnowSeedCommand())
            FillCompetitorGrid();
    });
}

void TMainForm::PursuitSet2ndRunStartTimes1Click()
{
    GuardedVoid(Module, 6209, [this] {
        if (PursuitSecondRunStartsCommand(GridSelectionStart(), GridSelectionEnd()))
            FillCompetitorGrid();
    });
}

void TMainForm::XC2ndRunAdjustmentforASC1Click()
{
    GuardedVoid(Module, 6210, [this] {
        if (!ThePrompts().confirmOkCancel(
                QStringLiteral("Don't Run this for this sex if you've already done it!!!!!\r\rContinue")))
            return;
        AdjustRunTwoStartsToMicroseconds();
        FillCompetitorGrid();
    });
}

void TMainForm::MoveButtonClick()
{
    GuardedVoid(Module, 6211, [this] {
        TCompetitorGrid &grid = *CompetitorsTab->CompGrid;
        const int n = CurrentHalf().NumberComps;
        if (n == 0)
            return;
        MoveForm->FirstComp = qMax(grid.SelectionTop(), 1);
        MoveForm->LastComp = qMin(grid.SelectionBottom(), n);
        grid.Model()->AddEmptyRow();
        MoveForm->show();
        MoveForm->raise();
    });
}

} // namespace pistora
