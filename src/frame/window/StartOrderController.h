#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QWidget;

namespace pistora {

class CompetitorListView;
class TMainForm;
class TManualStartNumberEntryForm;

// The start-order and start-time tools of the Other Options pop-up: the drawn start order with
// bibs, start numbers by hand, published and actual start times, elapsed-time entry, snow seeds,
// pursuit and cross-country run-2 starts.
class TStartOrderController : public QObject {
    Q_OBJECT

public:
    // Installs the tools' commands.
    TStartOrderController(TMainForm &shell, CompetitorListView &list);

    void AutomaticallyAssignBibsStartNumbers1Click();
    void SetManually1Click();
    void AssignedStartsClick();
    void CopyAssignedStartsClick();
    void SetStartTimeClick();
    void AssignTimes1Click();
    void AssignSnowSeed1Click();
    void PursuitSet2ndRunStartTimes1Click();
    void XC2ndRunAdjustmentforASC1Click();
    // Installs what opens the elapsed-time entry window of the timing screens (run 1 or 2, with its
    // caption) and returns it shown, and with it the "Enter Times (Elapsed)" command; the window is
    // placed beside the grid.
    void SetTimeEntryOpener(std::function<QWidget *(int runNumber, const QString &caption)> open);
    std::function<QWidget *(int runNumber, const QString &caption)> TimeEntryOpener;
    TManualStartNumberEntryForm *ManualStartNumberEntryForm = nullptr; // created when first needed
    // The start time the last "Assign Start Time" set, said again after the assignment.
    QString StartTimeToSet;

private:
    TMainForm &shell_;
    CompetitorListView &list_;
};

} // namespace pistora
