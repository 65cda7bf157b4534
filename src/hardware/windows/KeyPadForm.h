#pragma once

// "Keypad Interface": the judges' keypad scoring of a judged event. The main window makes one
// for a run of the current round (InitialRunNumber) and shows it, on top of the other windows,
// while the keypad log's poll fills the log; its 100 ms tick takes the log's valid records into
// the scores grid. The rules are KeyPadScoring's; the window shows them, asks the user and
// forwards the clicks.

#include "hardware/rules/KeyPadScoring.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTimer;

namespace pistora {

class TAnnouncerScreenForm;
class TKeyPadLogForm;
class TRadioGroup;

// The columns of the scores grid.
enum KeyPadGridColumn {
    BibCol = 0, NameCol = 1, FirstJudgeCol = 2, ScoreCol = 8, StatusCol = 9, MadeAtCol = 10, DakCol = 11,
    RemCol = 12, BestCol = 13, KeyPadGridColumns = 14
};

class TKeyPadForm : public QWidget {
    Q_OBJECT

public:
    TKeyPadForm(TKeyPadLogForm *log, TAnnouncerScreenForm *announcer, QWidget *parent = nullptr);
    ~TKeyPadForm() override;

    KeyPadScoring Scoring;
    int InitialRunNumber = 1; // set by the opener before showing
    int LineCount = 0;

    QTableWidget *ScoresGrid = nullptr;
    QTableWidget *LeaderGrid = nullptr;
    TRadioGroup *RunNumberRadio = nullptr;
    QLabel *RoundDescriptionLabel = nullptr;
    QLineEdit *HeatEdit = nullptr;
    QCheckBox *AutoToDakCheckBox = nullptr;
    QCheckBox *TwoSetsJudgesCheckBox = nullptr;
    QCheckBox *ActionSportsCheckBox = nullptr;
    QPushButton *ShowKeyPadLogButton = nullptr;
    QPushButton *DakControlButton = nullptr;
    QPushButton *SpeedButton1 = nullptr; // "Add Competitor"
    QPushButton *LeadersToDakButton = nullptr;
    QPushButton *SpeedButton2 = nullptr; // "Announcer Screen"
    QPushButton *HelpButton = nullptr;
    QPushButton *CloseButton = nullptr;
    QLabel *StatusPanel[3] = {};
    QTimer *Timer1 = nullptr;

    // What the main window tells: its "Rankings by heat".
    std::function<bool()> RankingsByHeat;

    // The handlers.
    void FormShow();
    void Timer1Timer();
    void ScoresGridClick(int row, int column);
    void SpeedButton1Click();
    void LeadersToDakButtonClick();
    void DakControlButtonClick();
    void SpeedButton2Click();
    void ShowKeyPadLogButtonClick();
    void HideHelpButtonClick();
    // False when the user keeps the window open (rows not confirmed).
    bool FormCloseQuery();

    // The grids from the rules.
    void ShowScores();
    void ShowLeaders();

Q_SIGNALS:
    // A note was written into the keypad log.
    void LogChanged();
    // The window has closed (the user let it go).
    void Closed();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void build();
    // The window's choices into the rules.
    void takeChoices();
    void followShown(const KeyPadScoring::Shown &shown);
    void setCell(QTableWidget *grid, int row, int column, const QString &text);

    TKeyPadLogForm *log_;
    TAnnouncerScreenForm *announcer_;
};

} // namespace pistora
