#pragma once

// "Time Of Day Fix": repairs one competitor's run from the timing log. The log is shown twenty
// lines at a time with the competitor's lines marked; the mouse over a line tells what its time
// would give, and a click takes it into the working copy (FixComp). OK stores the copy through
// the core's merge (a time a screen stored meanwhile is kept, and the user is told); Cancel and
// the close box store nothing. The reading of the log is in timing/rules/TODFixRules.h.

#include "core/model/RaceData.h"
#include "timing/rules/TODFixRules.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace pistora {

class TTODFixForm : public QDialog {
    Q_OBJECT

public:
    explicit TTODFixForm(QWidget *parent = nullptr);

    int Who = 0;
    CompetitorType FixComp;
    // The competitor as the race held it when the working copy was taken (at show or revert):
    // what the merge compares with.
    CompetitorType FixOriginal;
    QString OriginalTimeForAudit[2];
    int LinesInLog = 0;
    int LogStart = 0;
    FixLogType Log;

    static constexpr int RowHeight = 18;

    int SelectedFixRun() const;
    void ShowFixTimes();
    void FillLogGrid();
    void UpdateScrollButtons();
    void ShowFixHint(int row);
    void ScrollBy(int lines);
    void ClickRow(int row);
    void UndoButtonClick();
    void RunRadioClick();
    // Adds the audit lines and stores the working copy; true when stored.
    bool StoreFix();

    QLabel *CompLabel = nullptr;
    QRadioButton *Run1Radio = nullptr;
    QRadioButton *Run2Radio = nullptr;
    QLabel *StartLabel = nullptr;
    QLabel *FinishLabel = nullptr;
    QLabel *ElapsedLabel = nullptr;
    QPushButton *UndoButton = nullptr;
    QPushButton *Up100Button = nullptr;
    QPushButton *Up10Button = nullptr;
    QPushButton *Up1Button = nullptr;
    QPushButton *Down1Button = nullptr;
    QPushButton *Down10Button = nullptr;
    QPushButton *Down100Button = nullptr;
    QTableWidget *TODGrid = nullptr;
    QWidget *PositionTrack = nullptr;
    QWidget *PositionPanel = nullptr;
    QWidget *Panel1 = nullptr;
    QLabel *PLabel1 = nullptr;
    QLabel *PLabel2 = nullptr;
    QLabel *PLabel3 = nullptr;
    QPushButton *OKButton = nullptr;
    QPushButton *CancelButton = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int gridTop() const;
};

// Opens the fix for the competitor at list position `position` of the current half with run `run`
// chosen; true when the user confirmed and the competitor was stored.
bool FixTimeOfDayAt(int position, int run, QWidget *parent);

} // namespace pistora
