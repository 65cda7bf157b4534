#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;
class QTimer;

namespace pistora {

// "FIS Live Set for 1st Run" / "... 2nd Run": sets a run up on FIS live timing in four steps two
// seconds apart (show the run, the race information, the start list, show the run again). Retry
// starts again at step 1; OK closes it, and what was queued stays queued.
class TFISLiveSetRunForm : public QDialog {
    Q_OBJECT

public:
    explicit TFISLiveSetRunForm(QWidget *parent = nullptr);

    int RunNum = 1;
    int StepNum = 0;
    int StepIntervalMs = 2000;

    // What each step queues, for the run.
    std::function<void(int run)> ShowRun;
    std::function<void(int run)> SendRaceInformation;
    std::function<void(int run)> SendStartList;

    // Step 1 (on showing and on Retry).
    void Begin();

    QLabel *tick[5] = {};
    QLabel *sendingLabel = nullptr;
    QLabel *finishedLabel = nullptr;
    QPushButton *okButton = nullptr;
    QPushButton *retryButton = nullptr;
    QTimer *timer = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void nextStep();
};

} // namespace pistora
