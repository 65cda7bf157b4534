// The start-order and start-time tools of the Competitors tab: the drawn start order with bibs,
// start numbers by hand, published and actual start times, elapsed-time entry, snow seeds, pursuit
// and cross-country run-2 starts, and the Move window (whose command is the competitor list's).

#include "frame/window/StartOrderTools.h"

#include "frame/window/StartOrderController.h"

#include "frame/window/MainForm.h"

#include "frame/window/CompetitorListView.h"

#include "frame/rules/CompetitorCommandRules.h"
#include "frame/rules/SortCommands.h"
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
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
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
    // Cancel, Escape and a finished move all go through close(), so hideEvent is the one place
    // that reports the end of move mode.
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
        // Grid clicks may be passed on at any time; while the window is hidden there is no block
        // waiting and nothing moves.
        if (!isVisible())
            return;
        // The move must come before close(), because closing runs Closed, which refills the grid
        // and has to find the new order.
        MoveBlock(FirstComp, LastComp, row);
        close();
    });
}

void TMoveForm::PlaceBeside(const QWidget *grid)
{
    GuardedVoid(Module, 6221, [&] {
        constexpr int Gap = 8;
        // Without a screen the area stays an invalid rectangle, and the steps that fit the window
        // to the screen are skipped.
        const QScreen *screen = grid->screen();
        const QRect area = screen ? screen->availableGeometry() : QRect();
        // The part of the grid the user sees: the tab's page may scroll it.
        QRect seen = grid->visibleRegion().boundingRect();
        // A grid that is not on view has an empty visible region; its full rectangle is used
        // instead.
        if (seen.isEmpty())
            seen = grid->rect();
        const QRect gridArea(grid->mapToGlobal(seen.topLeft()), seen.size());
        // The frame is known once the window has shown; until then the desktop's frame is a guess.
        const QSize frame = frameGeometry().size().expandedTo(size() + QSize(2 * Gap, 4 * Gap));
        // With the grid ending at 1500, a frame 336 wide and a screen ending at 1919, x is 1508
        // and the window ends at 1844, outside the grid. With the grid ending at 1700 it would
        // reach 2044, so x becomes 1700 - 336 - 8 = 1356, inside the grid's right edge.
        int x = gridArea.right() + Gap;
        if (area.isValid() && x + frame.width() > area.right())
            x = gridArea.right() - frame.width() - Gap;
        int y = gridArea.top() + Gap;
        if (area.isValid()) {
            // qBound needs an upper limit that is not below the lower one. The inner qMax sees to
            // that when the window is larger than the screen, and the left and top edges then stay
            // in view.
            x = qBound(area.left(), x, qMax(area.left(), area.right() - frame.width()));
            y = qBound(area.top(), y, qMax(area.top(), area.bottom() - frame.height()));
        }
        move(x, y);
    });
}

void TMoveForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        // An accepted key goes no further, so Escape is not passed on to the parent.
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TMoveForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, as when a minimised window is restored. Move
    // mode did not start then, so Shown is not run again.
    if (!event->spontaneous() && Shown)
        Shown();
}

void TMoveForm::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Acting on the hide event covers each way the program takes the window away, not just the
    // Cancel button. Minimising gives a spontaneous event and does not end the mode.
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
    // The order matters: the caller adds 1 to the index to get the run number.
    RunRadioGroup->SetItems({QStringLiteral("1st Run"), QStringLiteral("2nd Run")});
    RunRadioGroup->SetItemIndex(0);
    QHBoxLayout *buttons = OkCancelButtonRow(this, okButton, cancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(RunRadioGroup);
    layout->addLayout(buttons);
}

// --- Commands ------------------------------------------------------------------------------------

TStartOrderController::TStartOrderController(TMainForm &shell, CompetitorListView &list)
    : shell_(shell), list_(list)
{
    // Commands are tied to the pop-up's items by name. "AssignTimes1" is left out here, because it
    // gets its command in SetTimeEntryOpener once there is a window to open. Each command holds
    // this controller's address, so the controller must outlive them.
    shell_.Commands().SetCommand(QStringLiteral("AutomaticallyAssignBibsStartNumbers1"),
                      [this] { AutomaticallyAssignBibsStartNumbers1Click(); });
    shell_.Commands().SetCommand(QStringLiteral("SetManually1"), [this] { SetManually1Click(); });
    shell_.Commands().SetCommand(QStringLiteral("AssignedStarts"), [this] { AssignedStartsClick(); });
    shell_.Commands().SetCommand(QStringLiteral("CopyAssignedStarts"), [this] { CopyAssignedStartsClick(); });
    shell_.Commands().SetCommand(QStringLiteral("SetStartTime"), [this] { SetStartTimeClick(); });
    shell_.Commands().SetCommand(QStringLiteral("AssignSnowSeed1"), [this] { AssignSnowSeed1Click(); });
    shell_.Commands().SetCommand(QStringLiteral("PursuitSet2ndRunStartTimes1"), [this] { PursuitSet2ndRunStartTimes1Click(); });
    shell_.Commands().SetCommand(QStringLiteral("XC2ndRunAdjustmentforASC1"), [this] { XC2ndRunAdjustmentforASC1Click(); });
}

void TStartOrderController::SetTimeEntryOpener(std::function<QWidget *(int runNumber, const QString &caption)> open)
{
    // The opener is replaced even when the command exists already. The command reads this member
    // at each click, so a later opener takes effect without being installed again.
    TimeEntryOpener = std::move(open);
    // The item is in the pop-up, disabled, until the window it opens is there.
    if (!TimeEntryOpener || shell_.Commands().HasCommand(QStringLiteral("AssignTimes1")))
        return;
    if (QAction *item = shell_.Commands().Action(QStringLiteral("AssignTimes1")))
        item->setToolTip(QString());
    shell_.Commands().SetCommand(QStringLiteral("AssignTimes1"), [this] { AssignTimes1Click(); });
}

void TStartOrderController::AutomaticallyAssignBibsStartNumbers1Click()
{
    GuardedVoid(Module, 6202, [this] {
        // The questions run from refusal to choice, and each one can end the command before
        // anything in the half has changed.
        if (RefuseReorderWhileTiming())
            return;
        SexType &half = CurrentHalf();
        // The warning about existing results appears just when there are some; the text explaining
        // the steps is shown either way.
        if (ResultsExist(half) && !ThePrompts().confirmOkCancel(AutomaticAssignmentStopWarning()))
            return;
        if (!ThePrompts().confirmYesNo(AutomaticAssignmentStepsText()))
            return;
        TAssignBibsForm bibs(&shell_);
        // The bibs cover the whole half, whatever is selected in the grid.
        bibs.Start = 1;
        bibs.Fini = half.NumberComps;
        if (bibs.exec() != QDialog::Accepted)
            return;
        // The dialog is accepted before the draw, so cancelling it leaves the order alone. The
        // bibs are assigned after the draw because they are to follow the drawn order.
        DrawStartOrder();
        bibs.AssignBibs();
        MarkRangeChanged(half, 1, half.NumberComps);
        list_.FillCompetitorGrid();
    });
}

void TStartOrderController::SetManually1Click()
{
    GuardedVoid(Module, 6203, [this] {
        if (ResultsExist(CurrentHalf()) && !ThePrompts().confirmOkCancel(StartNumbersStopWarning(true)))
            return;
        // The window is made once and kept. It is not modal, so the grid can be used while it is
        // open.
        if (!ManualStartNumberEntryForm) {
            ManualStartNumberEntryForm = new TManualStartNumberEntryForm(&shell_);
            ManualStartNumberEntryForm->SelectGridRow = [this](int position) {
                TCompetitorGrid &grid = *shell_.CompetitorsTab->CompGrid;
                // The grid is refilled before the row is selected, so that the selection is made
                // on the new contents.
                list_.FillCompetitorGrid();
                grid.SelectRows(position, position);
                // Grid rows count from 1 under the heading, model rows from 0: position 5 selects
                // grid row 5 and scrolls to model row 4.
                grid.scrollTo(grid.Model()->index(position - 1, 0));
            };
        }
        ManualStartNumberEntryForm->show();
        // If the window is already open, show() changes nothing and this brings it to the front.
        ManualStartNumberEntryForm->raise();
    });
}

void TStartOrderController::AssignedStartsClick()
{
    GuardedVoid(Module, 6204, [this] {
        TAssignedStartForm form(&shell_);
        form.FirstComp = list_.GridSelectionStart();
        // The selection may reach past the last competitor: rows 10 to 60 with 45 competitors
        // become 10 to 45. The cast gives qMin two values of the same type.
        form.LastComp = qMin(list_.GridSelectionEnd(), int(CurrentHalf().NumberComps));
        if (form.exec() != QDialog::Accepted)
            return;
        // The range is read back from the form, and nothing is marked as changed after a cancel.
        MarkRangeChanged(CurrentHalf(), form.FirstComp, form.LastComp);
        list_.FillCompetitorGrid();
    });
}

void TStartOrderController::CopyAssignedStartsClick()
{
    GuardedVoid(Module, 6205, [this] {
        const int first = list_.GridSelectionStart();
        const int last = list_.GridSelectionEnd();
        // The heading row is taken off, so that the wording compares the selection with the number
        // of competitor rows: 41 grid rows give 40.
        const QString wording = RangeWording(first, last, shell_.CompetitorsTab->CompGrid->RowCount() - 1);
        if (!ThePrompts().confirmOkCancel(QStringLiteral("Copy the Published Start time to the Actual Start time\rfor ") +
                                          wording + QStringLiteral(" competitors")))
            return;
        CopyPublishedStarts(first, last);
        list_.FillCompetitorGrid();
    });
}

void TStartOrderController::SetStartTimeClick()
{
    GuardedVoid(Module, 6206, [this] {
        const int first = list_.GridSelectionStart();
        const int last = list_.GridSelectionEnd();
        const QString wording = RangeWording(first, last, shell_.CompetitorsTab->CompGrid->RowCount() - 1);
        // A false result leaves before the grid is redrawn and before the message claims that a
        // time was set.
        if (!AskAndSetBlockStartTime(first, last, StartTimeToSet, wording))
            return;
        list_.FillCompetitorGrid();
        // The message box below holds up this method, so the window is repainted first and the new
        // times can be seen behind it.
        shell_.LetWindowRepaint();
        ThePrompts().information(StartTimeToSet + QStringLiteral("\r\r") + QStringLiteral("Start Time Set"));
    });
}

void TStartOrderController::AssignTimes1Click()
{
    GuardedVoid(Module, 6207, [this] {
        // The command can remain installed after an empty opener has been set; it then does
        // nothing.
        if (!TimeEntryOpener)
            return;
        int run = 1;
        QString caption = QStringLiteral("Time Entry");
        // A race with one run needs no question: it keeps run 1 and the plain caption. Otherwise
        // choosing the second entry, index 1, gives run 2 and "Time Entry - Run 2".
        if (CurrentHeader().NumRuns != 1) {
            TWhichRunForm which(&shell_);
            if (which.exec() != QDialog::Accepted)
                return;
            run = which.RunRadioGroup->ItemIndex() + 1;
            caption = QStringLiteral("Time Entry - Run ") + QString::number(run);
        }
        // The opener may return null, and then there is nothing to place. With the main window's
        // left edge at 100 the entry window goes to 643, level with its top.
        if (QWidget *entry = TimeEntryOpener(run, caption))
            entry->move(shell_.frameGeometry().left() + TimeEntryLeftOffset, shell_.frameGeometry().top());
    });
}

void TStartOrderController::AssignSnowSeed1Click()
{
    GuardedVoid(Module, 6208, [this] {
        if (RefuseReorderWhileTiming())
            return;
        // This command takes no range from the grid, unlike the pursuit starts below, and redraws
        // just when it reports a change.
        if (SnowSeedCommand())
            list_.FillCompetitorGrid();
    });
}

void TStartOrderController::PursuitSet2ndRunStartTimes1Click()
{
    GuardedVoid(Module, 6209, [this] {
        if (RefuseReorderWhileTiming())
            return;
        // The starts are set for the selected rows, so the selection decides who gets one.
        if (PursuitSecondRunStartsCommand(list_.GridSelectionStart(), list_.GridSelectionEnd()))
            list_.FillCompetitorGrid();
    });
}

void TStartOrderController::XC2ndRunAdjustmentforASC1Click()
{
    GuardedVoid(Module, 6210, [this] {
        // Nothing here records that the adjustment was made, so the user's answer is what keeps it
        // from being applied twice to the same starts.
        if (!ThePrompts().confirmOkCancel(
                QStringLiteral("Don't Run this for this sex if you've already done it!!!!!\r\rContinue")))
            return;
        AdjustRunTwoStartsToMicroseconds();
        list_.FillCompetitorGrid();
    });
}

} // namespace pistora
