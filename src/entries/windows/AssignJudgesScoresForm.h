#pragma once

#include "core/base/Array1.h"
#include "core/model/RaceData.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace pistora {

// "Scores": judges' scores typed by bib for one run of the current round. It stays open beside
// the main window and writes straight into the race.
class TAssignJudgesScoresForm : public QWidget {
    Q_OBJECT

public:
    explicit TAssignJudgesScoresForm(QWidget *mainWindow = nullptr);

    // The run (1..3) of the current round being scored; set before showing.
    int RunNumber = 1;
    // Selects a row (list position) of the main window's competitor grid; nothing while not set.
    std::function<void(int position)> SelectGridRow;

    // Leaving the bib box: shows that competitor's run.
    void LeaveBib();
    // Leaving a judge's box or the status box: stores the run, then shows it again.
    void StoreScores();

    QGroupBox *runGroup = nullptr;
    QLineEdit *bibEdit = nullptr;
    Array1<QLineEdit *, MaxJudges> judgeEdits;
    Array1<QLabel *, MaxJudges> judgeCaptions;
    QComboBox *statusCombo = nullptr;
    QLabel *resultLabel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void ShowCompetitor();
    void EnableJudges();
    void NextBox(QWidget *from);
    QWidget *mainWindow_;
};

} // namespace pistora
