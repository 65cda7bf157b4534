/*
 * Edits the scores and status of the judged runs held in HPScores, which the caller fills before
 * showing the dialog and reads afterwards. The constructor builds boxes for the maximum number of
 * runs and judges, and showing the dialog hides those the current race does not use. Leaving a box
 * or status combo moves all runs from the controls into HPScores and redraws them, so results
 * follow each edit. Cancel does not undo scores already taken over this way; the caller has to
 * check the dialog result.
 */
#include "entries/windows/EditJudgeScoresForm.h"

#include "core/base/ErrorTrace.h"
#include "core/results/Judged.h"
#include "entries/rules/JudgesScoresRules.h"
#include "widgets/FieldHooks.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace pistora {

namespace {

const char *const Module = "EditJudgeScores";

// Judges count from 1, so 1 gives A and 3 gives C. The letter also becomes part of the box's
// object name, such as Run1JudgeA.
QString JudgeLetter(int judge)
{
    return QString(QChar(u'A' + judge - 1));
}

} // namespace

TEditJudgeScoresForm::TEditJudgeScoresForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("EditJudgeScoresForm"));
    setWindowTitle(QStringLiteral("Edit Judge Scores"));
    auto *outer = new QVBoxLayout(this);
    for (int r = 1; r <= MaxJudgedRuns; ++r) {
        runGroups[r] = new QGroupBox(QStringLiteral("Run %1").arg(r), this);
        runGroups[r]->setObjectName(QStringLiteral("Run%1Group").arg(r));
        auto *grid = new QGridLayout(runGroups[r]);
        for (int j = 1; j <= MaxJudges; ++j) {
            judgeCaptions[r][j] = new QLabel(QStringLiteral("- %1 -").arg(JudgeLetter(j)), runGroups[r]);
            judgeEdits[r][j] = new QLineEdit(runGroups[r]);
            judgeEdits[r][j]->setObjectName(QStringLiteral("Run%1Judge%2").arg(r).arg(JudgeLetter(j)));
            grid->addWidget(judgeCaptions[r][j], 0, j - 1);
            grid->addWidget(judgeEdits[r][j], 1, j - 1);
            // Typing a score means the run was judged.
            connect(judgeEdits[r][j], &QLineEdit::textEdited, this,
                    [this, r] { statusCombos[r]->setCurrentText(QStringLiteral("OK")); });
            OnExit(judgeEdits[r][j], [this] { ReadScores(); });
        }
        // The typing handlers connected above use this combo, yet it is created after them. That
        // works because they look it up when the user types, not when they are connected.
        statusCombos[r] = new QComboBox(runGroups[r]);
        statusCombos[r]->setObjectName(QStringLiteral("Run%1StatusCombo").arg(r));
        statusCombos[r]->addItems(JudgedStatusItems());
        // Judge boxes fill columns 0 to MaxJudges - 1, so this is the first free column, whatever
        // number of judges is visible.
        grid->addWidget(statusCombos[r], 1, MaxJudges);
        OnExit(statusCombos[r], [this] { ReadScores(); });
        resultLabels[r] = new QLabel(QStringLiteral("Result:"), runGroups[r]);
        resultLabels[r]->setObjectName(QStringLiteral("Run%1ResultLabel").arg(r));
        grid->addWidget(resultLabels[r], 1, MaxJudges + 1);
        outer->addWidget(runGroups[r]);
    }
    auto *buttons = new QHBoxLayout;
    okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setObjectName(QStringLiteral("OKButton"));
    cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("CancelButton"));
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    outer->addLayout(buttons);
    connect(okButton, &QPushButton::clicked, this, [this] {
        // Enter can trigger OK while the focus is still in a box, so the exit hook may not have
        // run; this read picks up that last text.
        ReadScores();
        accept();
    });
    connect(cancelButton, &QPushButton::clicked, this, [this] { reject(); });
}

void TEditJudgeScoresForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    GuardedVoid(Module, 201, [&] {
        const HeaderDataType &h = CurrentHeader();
        for (int r = 1; r <= MaxJudgedRuns; ++r) {
            // Hiding affects the display only: the loops that show and read scores still cover
            // hidden runs and judges, so their stored values pass through the boxes too.
            runGroups[r]->setVisible(JudgedRunShown(r, h.SnowboardBestOf));
            for (int j = 1; j <= MaxJudges; ++j) {
                const bool shown = JudgeShown(j, h.SnowboardNumJudges);
                judgeEdits[r][j]->setVisible(shown);
                judgeCaptions[r][j]->setVisible(shown);
                judgeCaptions[r][j]->setEnabled(shown);
            }
        }
        ShowScores();
        judgeEdits[1][1]->setFocus(Qt::OtherFocusReason);
    });
}

void TEditJudgeScoresForm::ShowScores()
{
    GuardedVoid(Module, 202, [&] {
        for (int r = 1; r <= MaxJudgedRuns; ++r) {
            const JudgedRunType &run = HPScores.Run[r];
            for (int j = 1; j <= MaxJudges; ++j) {
                // Keeps the refill from reaching listeners as if it were an edit. The jump to OK
                // hangs on textEdited, which setText does not emit, so a stored status survives
                // the redraw.
                const QSignalBlocker blocker(judgeEdits[r][j]);
                judgeEdits[r][j]->setText(JudgeScoreText(run.Score[j]));
            }
            const QSignalBlocker blocker(statusCombos[r]);
            statusCombos[r]->setCurrentText(JudgedStatusText(run.Status));
            resultLabels[r]->setText(QStringLiteral("Result:  ") + JudgedRunText(run));
        }
    });
}

void TEditJudgeScoresForm::ReadScores()
{
    GuardedVoid(Module, 203, [&] {
        for (int r = 1; r <= MaxJudgedRuns; ++r) {
            JudgedRunType &run = HPScores.Run[r];
            Array1<QString, MaxJudges> boxes;
            for (int j = 1; j <= MaxJudges; ++j)
                boxes[j] = judgeEdits[r][j]->text();
            // A refusal in run 2 leaves run 1 fully taken over, skips the status of run 2 and does
            // not read later runs. The redraw below then replaces the text of those unread boxes
            // with the stored scores.
            if (!ReadJudgeScores(run, boxes, MaxJudges, Module, 204))
                break; // the boxes read so far keep their scores
            // Read after the scores, so the combo has the last word. Typing a score has already
            // switched it to OK, which arrives here when the box is left.
            run.Status = JudgedStatusFromBox(statusCombos[r]->currentText(), run.Status);
        }
        ShowScores();
    });
}

} // namespace pistora
