/*
 * Takes a bib, a result and, where one applies, a gate from the keyboard and writes them straight
 * into the current half, with no OK step. An event filter on the three edits drives it: entering
 * the result edit checks the bib and raises resultPending_, leaving it stores the result and
 * lowers the flag, and leaving the gate edit stores the gate. Each step looks the bib up again
 * instead of keeping a position, because sorting can move competitors. The competitor grid is
 * reached through two callbacks that may be unset.
 */
#include "timing/windows/TimeEntryForm.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "core/model/Defaults.h"
#include "core/model/RaceData.h"
#include "core/ports/WindowState.h"
#include "core/results/Lookup.h"
#include "core/results/RunTimes.h"
#include "timing/rules/TimeEntryRules.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace pistora {

namespace {

const char *const Module = "TimeEntry";

// The bib forms in force: a forerunner typed while run 2 is timed is its run-2 record.
ForerunnerForms Forms()
{
    return ForerunnerFormsWhile(WindowState().SingleCourseShowing, WindowState().SingleCourseRun);
}

} // namespace

TTimeEntryForm::TTimeEntryForm(QWidget *parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("TimeEntryForm"));
    setWindowTitle(QStringLiteral("Time Entry"));
    setFixedSize(237, 78);

    auto *bibLabel = new QLabel(QStringLiteral("Bib"), this);
    bibLabel->setGeometry(6, 8, 30, 18);
    BibEdit = new QLineEdit(this);
    BibEdit->setObjectName(QStringLiteral("BibEdit"));
    BibEdit->setGeometry(36, 6, 50, 21);
    Label2 = new QLabel(QStringLiteral("Result"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(92, 8, 40, 18);
    ResultEdit = new QLineEdit(this);
    ResultEdit->setObjectName(QStringLiteral("ResultEdit"));
    ResultEdit->setGeometry(132, 6, 100, 21);
    ResultEdit->setMaxLength(15);
    ResultEdit->setToolTip(QStringLiteral("can be DNS, DNF, DSQ, S, F, Q or time as mm:ss.hh, sss.hh or mmsshh"));
    CheckBox1 = new QCheckBox(QStringLiteral("Jump to Competitor"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setGeometry(6, 32, 130, 18);
    CheckBox2 = new QCheckBox(QStringLiteral("Keep list sorted"), this);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    CheckBox2->setGeometry(6, 54, 130, 18);
    for (QCheckBox *box : {CheckBox1, CheckBox2}) {
        box->setChecked(true);
        box->setFocusPolicy(Qt::ClickFocus); // skipped by Tab
    }
    Label3 = new QLabel(QStringLiteral("Gate"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(140, 34, 30, 18);
    GateEdit = new QLineEdit(this);
    GateEdit->setObjectName(QStringLiteral("GateEdit"));
    GateEdit->setGeometry(172, 32, 60, 21);
    showGate(false);

    // textEdited fires for typing but not for setText, so a bib set by code would not run
    // BibEditChange.
    connect(BibEdit, &QLineEdit::textEdited, this, [this] { BibEditChange(); });
    for (QLineEdit *edit : {BibEdit, ResultEdit, GateEdit})
        edit->installEventFilter(this);
}

// Returns 0 for an empty bib as well as for an unknown one, so position 0 can never stand for a
// competitor here.
int TTimeEntryForm::findBib() const
{
    int position = 0;
    if (BibEdit->text().trimmed().isEmpty() ||
        !FindCompetitorByBib(CurrentHalf(), BibEdit->text().trimmed(), position, Forms()))
        return 0;
    return position;
}

// The visibility of GateEdit also serves as state: GateEditExit and the Return handling read it to
// tell whether a gate is wanted.
void TTimeEntryForm::showGate(bool shown)
{
    Label3->setVisible(shown);
    GateEdit->setVisible(shown);
}

void TTimeEntryForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    GuardedVoid(Module, 201, [this] {
        if (ProgramDefaults.CurrentRace.isEmpty())
            return;
        // Reset before KeepSorted, so the no-sort notice can appear once per showing of the
        // window.
        noSortTold_ = false;
        KeepSorted();
        if (FillCompetitorGrid)
            FillCompetitorGrid();
        Label2->setText(IsTimeOfDayEntryMode(RunNumber) ? QStringLiteral("  TOD:") : QStringLiteral("Result"));
    });
}

void TTimeEntryForm::KeepSorted()
{
    GuardedVoid(Module, 202, [this] {
        if (!CheckBox2->isChecked())
            return;
        // The sort comes first in the condition, so it is tried each time even after the notice
        // was given. KeepSorted runs after each stored result, and without the flag the notice
        // would come up every time.
        if (!SortForTimeEntry(CurrentHalf(), RunNumber, WindowState().AnyTimingScreenShowing()) && !noSortTold_) {
            // Raised before the prompt opens, so a further call while it is up does not open a
            // second one.
            noSortTold_ = true;
            ThePrompts().information(TimeEntryNoSortText());
        }
    });
}

void TTimeEntryForm::BibEditChange()
{
    GuardedVoid(Module, 203, [this] {
        // The old gate and result go at each edit, so they never stand beside a different bib.
        // With the jump box checked, typing 123 looks up 1, then 12, then 123, and shows each one
        // that exists.
        showGate(false);
        ResultEdit->clear();
        if (!CheckBox1->isChecked())
            return;
        const int position = findBib();
        if (position == 0)
            return;
        if (SelectCompetitorRow)
            SelectCompetitorRow(position);
        const CompetitorType &c = CurrentHalf().Comp[position];
        ResultEdit->setText(TimeEntryShownText(c, RunNumber, TimeRulesOf(CurrentHeader()).xc));
        if (TimeEntryGateShown(c, RunNumber)) {
            showGate(true);
            GateEdit->setText(QString::number(c.Time[TimeEntryRun(RunNumber)].GateNumber));
        }
    });
}

bool TTimeEntryForm::ResultEditEnter()
{
    return Guarded(Module, 204, false, [this] {
        // Lowered until the bib has passed both checks. Sending the focus back to the bib makes
        // the result edit lose it, and ResultEditExit then finds the flag down and stores nothing.
        resultPending_ = false;
        if (BibEdit->text().trimmed().isEmpty()) {
            BibEdit->setFocus();
            return false;
        }
        if (findBib() == 0) {
            QApplication::beep();
            ThePrompts().warning(BibEdit->text().trimmed() + QStringLiteral("\r\r") + QStringLiteral("Unable to find bib"));
            BibEdit->setFocus();
            return false;
        }
        resultPending_ = true;
        return true;
    });
}

void TTimeEntryForm::ResultEditExit()
{
    GuardedVoid(Module, 205, [this] {
        if (!resultPending_)
            return;
        // Cleared before storing, because Return calls this directly and the focus change that
        // follows calls it again; the second call must not enter the result twice.
        resultPending_ = false;
        const int position = findBib();
        if (position == 0)
            return;
        CompetitorType &c = CurrentHalf().Comp[position];
        EnterTimeEntryResult(c, RunNumber, ResultEdit->text());
        // Worked out, like the gate text, before afterEntry: sorting there can put another
        // competitor at this position, and c would then refer to that one.
        const bool gate = TimeEntryGateShown(c, RunNumber);
        showGate(gate);
        if (gate)
            GateEdit->setText(QString::number(c.Time[TimeEntryRun(RunNumber)].GateNumber));
        afterEntry(position);
        if (gate)
            GateEdit->setFocus();
    });
}

void TTimeEntryForm::GateEditExit()
{
    GuardedVoid(Module, 206, [this] {
        // A hidden gate edit means that the result takes no gate. After Return this can run twice,
        // by the key and by the focus loss, and the second run enters the same text again.
        if (!GateEdit->isVisible())
            return;
        const int position = findBib();
        if (position == 0)
            return;
        EnterTimeEntryGate(CurrentHalf().Comp[position], RunNumber, GateEdit->text());
    });
}

void TTimeEntryForm::afterEntry(int position)
{
    // Copied before sorting, since afterwards the position may hold someone else and the bib is
    // the way to find the competitor again.
    const QString bib = CurrentHalf().Comp[position].Bib;
    KeepSorted();
    if (FillCompetitorGrid)
        FillCompetitorGrid();
    if (!SelectCompetitorRow)
        return;
    // Row 1 remains selected if the bib is not found after the sort.
    SelectCompetitorRow(1);
    int now = 0;
    if (FindCompetitorByBib(CurrentHalf(), bib, now, Forms()))
        SelectCompetitorRow(now);
}

bool TTimeEntryForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == BibEdit) {
                ResultEdit->setFocus();
                if (!ResultEdit->hasFocus()) // a window that is not active gets no focus events
                    ResultEditEnter();
            } else if (watched == ResultEdit) {
                ResultEditExit();
                // With a gate wanted, ResultEditExit has already moved the focus there; otherwise
                // the bib edit is ready for the next competitor.
                if (!GateEdit->isVisible())
                    BibEdit->setFocus();
            } else if (watched == GateEdit) {
                GateEditExit();
                BibEdit->setFocus();
            }
            return true; // the key itself is swallowed
        }
    } else if (event->type() == QEvent::FocusIn && watched == ResultEdit) {
        ResultEditEnter();
    } else if (event->type() == QEvent::FocusOut && watched == ResultEdit) {
        ResultEditExit();
    } else if (event->type() == QEvent::FocusOut && watched == GateEdit) {
        GateEditExit();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace pistora
