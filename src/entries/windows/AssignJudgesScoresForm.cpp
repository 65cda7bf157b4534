/*
 * Lets the user enter the judges' scores of one run by bib, driven by the focus moving between the
 * boxes. Leaving the bib box looks the competitor up and shows the run; leaving a judge's box or
 * the status box stores the run and shows it again from the race. Enter just moves the focus, and
 * the exit hooks do the rest. RunNumber selects the run and has to be set before showing, while
 * the number of judges is read from the current header whenever it is needed.
 */
#include "entries/windows/AssignJudgesScoresForm.h"

#include "core/base/ErrorTrace.h"
#include "core/ports/MainView.h"
#include "core/ports/WindowState.h"
#include "core/results/Lookup.h"
#include "entries/rules/JudgesScoresRules.h"
#include "widgets/FieldHooks.h"
#include "widgets/DialogButtons.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace pistora {

namespace {

const char *const Module = "AssignJudgesScores";

ForerunnerForms Forms()
{
    const WindowStateType &w = WindowState();
    return ForerunnerFormsWhile(w.SingleCourseShowing, w.SingleCourseRun);
}

} // namespace

TAssignJudgesScoresForm::TAssignJudgesScoresForm(QWidget *mainWindow)
    : QWidget(mainWindow, Qt::Tool)
    , mainWindow_(mainWindow)
{
    setObjectName(QStringLiteral("AssignJudgesScoresForm"));
    setWindowTitle(QStringLiteral("Scores"));
    CloseOnEscape(this);
    auto *outer = new QVBoxLayout(this);
    runGroup = new QGroupBox(this);
    runGroup->setObjectName(QStringLiteral("RunGroup"));
    outer->addWidget(runGroup);
    auto *grid = new QGridLayout(runGroup);
    grid->addWidget(new QLabel(QStringLiteral("Bib:"), runGroup), 0, 0);
    bibEdit = new QLineEdit(runGroup);
    bibEdit->setObjectName(QStringLiteral("BibEdit"));
    grid->addWidget(bibEdit, 1, 0);
    for (int j = 1; j <= MaxJudges; ++j) {
        // Judges are lettered from their number: j = 1 gives A, j = 2 gives B and j = 6 gives F.
        const QChar letter(u'A' + j - 1);
        judgeCaptions[j] = new QLabel(QStringLiteral("- %1 -").arg(letter), runGroup);
        judgeEdits[j] = new QLineEdit(runGroup);
        judgeEdits[j]->setObjectName(QStringLiteral("Judge%1Edit").arg(letter));
        grid->addWidget(judgeCaptions[j], 0, j);
        grid->addWidget(judgeEdits[j], 1, j);
        // textEdited is sent for the user's typing but not for setText or clear, so filling the
        // boxes from the program leaves the status alone. Typing a score turns a status such as
        // DNS into OK. The combo box is made after this loop, which works because the lambda reads
        // the pointer when it runs.
        connect(judgeEdits[j], &QLineEdit::textEdited, this,
                [this] { statusCombo->setCurrentText(QStringLiteral("OK")); });
        OnExit(judgeEdits[j], [this] { StoreScores(); });
        OnKeyPress(judgeEdits[j], [this, j](QKeyEvent *key) {
            if (!IsEnterKey(key->key()))
                return false;
            // Moving the focus makes the box being left run its exit hook, so Enter stores the
            // scores without a call to StoreScores here.
            NextBox(judgeEdits[j]);
            return true;
        });
    }
    statusCombo = new QComboBox(runGroup);
    statusCombo->setObjectName(QStringLiteral("StatusCombo"));
    statusCombo->addItems(JudgedStatusItems());
    grid->addWidget(statusCombo, 1, MaxJudges + 1);
    OnExit(statusCombo, [this] { StoreScores(); });
    resultLabel = new QLabel(QStringLiteral("Result:"), runGroup);
    resultLabel->setObjectName(QStringLiteral("ResultLabel"));
    grid->addWidget(resultLabel, 2, 0, 1, MaxJudges + 2);
    OnExit(bibEdit, [this] { LeaveBib(); });
    OnKeyPress(bibEdit, [this](QKeyEvent *key) {
        if (!IsEnterKey(key->key()))
            return false;
        NextBox(bibEdit);
        return true;
    });
}

void TAssignJudgesScoresForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    GuardedVoid(Module, 201, [&] {
        runGroup->setTitle(QStringLiteral("Run ") + QString::number(RunNumber));
        bibEdit->clear();
        for (QLineEdit *judge : judgeEdits)
            judge->clear();
        // The combo box is not editable, so setCurrentText selects an item with exactly this text
        // and does nothing if there is none. DNS and OK therefore have to be among
        // JudgedStatusItems.
        statusCombo->setCurrentText(QStringLiteral("DNS"));
        resultLabel->setText(QStringLiteral("Result:"));
        EnableJudges();
        if (mainWindow_)
            move(mainWindow_->frameGeometry().topLeft() + QPoint(600, 100));
        bibEdit->setFocus(Qt::OtherFocusReason);
    });
}

// With three judges, boxes A to C are enabled, D and E are greyed and F is hidden. ShowCompetitor
// calls this again, so a changed number of judges is picked up while the window stays open.
void TAssignJudgesScoresForm::EnableJudges()
{
    // Exactly the judges the race has can be typed; the sixth box shows only for six judges.
    const int judges = BulkJudges(CurrentHeader());
    for (int j = 1; j <= MaxJudges; ++j) {
        judgeEdits[j]->setEnabled(j <= judges);
        judgeCaptions[j]->setEnabled(j <= judges);
    }
    judgeEdits[MaxJudges]->setVisible(judges == MaxJudges);
    judgeCaptions[MaxJudges]->setVisible(judges == MaxJudges);
}

// Enter walks from the bib to judge A, on through the judges in use and back to the bib for the
// next competitor. With five judges, D leads to E and E leads to the bib. The status box is not on
// this path.
void TAssignJudgesScoresForm::NextBox(QWidget *from)
{
    const int judges = BulkJudges(CurrentHeader());
    if (from == bibEdit) {
        judgeEdits[1]->setFocus(Qt::TabFocusReason);
        return;
    }
    for (int j = 1; j <= MaxJudges; ++j)
        if (judgeEdits[j] == from) {
            if (j < judges)
                judgeEdits[j + 1]->setFocus(Qt::TabFocusReason);
            else
                bibEdit->setFocus(Qt::TabFocusReason);
            return;
        }
}

// Both the lookup and the redisplay after storing come through here. When the bib is not found, no
// grid row is selected and the result goes back to its bare caption, while the boxes and status
// still take what ShowBibScores returned.
void TAssignJudgesScoresForm::ShowCompetitor()
{
    const BibScores shown = ShowBibScores(bibEdit->text(), RunNumber, Forms());
    // Calling an empty std::function throws, so the hook is tested as well as the lookup.
    if (shown.Found && SelectGridRow)
        SelectGridRow(shown.Position);
    for (int j = 1; j <= MaxJudges; ++j) {
        const QSignalBlocker blocker(judgeEdits[j]);
        judgeEdits[j]->setText(shown.Judge[j]);
    }
    const QSignalBlocker blocker(statusCombo);
    statusCombo->setCurrentText(shown.Status);
    resultLabel->setText(shown.Found ? shown.Result : QStringLiteral("Result:"));
    EnableJudges();
    TheMainView().FillCompetitorGrid();
}

void TAssignJudgesScoresForm::LeaveBib()
{
    GuardedVoid(Module, 202, [&] { ShowCompetitor(); });
}

void TAssignJudgesScoresForm::StoreScores()
{
    GuardedVoid(Module, 203, [&] {
        // All the boxes are collected, including disabled or hidden ones, so the array index stays
        // equal to the judge's number.
        Array1<QString, MaxJudges> judges;
        for (int j = 1; j <= MaxJudges; ++j)
            judges[j] = judgeEdits[j]->text();
        StoreBibScores(bibEdit->text(), RunNumber, judges, statusCombo->currentText(), Forms());
        // Showing the run again replaces the typed text with what the race now holds and brings
        // the result up to date.
        ShowCompetitor();
    });
}

} // namespace pistora
