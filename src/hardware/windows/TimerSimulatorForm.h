#pragma once

// "Input": the manual timer's tool window. Each of its eight buttons fires an impulse on that
// input of timer 1, as the timer would send it.

#include <QDialog>
#include <QList>

class QPushButton;

namespace pistora {

class TimerLink;

class TTimerSimulatorForm : public QDialog {
    Q_OBJECT

public:
    explicit TTimerSimulatorForm(TimerLink &link, QWidget *parent = nullptr);

    QList<QPushButton *> InputButtons; // "1" .. "8"

    void SimulateTimerInput(int n);

private:
    TimerLink &link_;
};

} // namespace pistora
