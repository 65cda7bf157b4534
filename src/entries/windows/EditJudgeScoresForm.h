#pragma once

#include "core/base/Array1.h"
#include "core/model/RaceData.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace pistora {

// "Edit Judge Scores": the modal editor of every run of one judged round of one competitor. The
// caller sets HPScores and copies it back when the editor closes with OK.
class TEditJudgeScoresForm : public QDialog {
    Q_OBJECT

public:
    explicit TEditJudgeScoresForm(QWidget *parent = nullptr);

    HalfPipeScoresType HPScores;

    // Shows every run of HPScores; runs when the editor shows and after every box left.
    void ShowScores();
    // Reads every box back into HPScores, then shows them again.
    void ReadScores();

    Array1<QGroupBox *, MaxJudgedRuns> runGroups;
    Array1<Array1<QLineEdit *, MaxJudges>, MaxJudgedRuns> judgeEdits;
    Array1<Array1<QLabel *, MaxJudges>, MaxJudgedRuns> judgeCaptions;
    Array1<QComboBox *, MaxJudgedRuns> statusCombos;
    Array1<QLabel *, MaxJudgedRuns> resultLabels;
    QPushButton *okButton = nullptr;
    QPushButton *cancelButton = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
};

} // namespace pistora
