#pragma once

// "PTB605 / CP705": sets the clock of a TAG Heuer PTB605 or CP 520/705 and clears its memory.
// Made for one showing by the set-up window's options button.

#include <QDialog>

class QPushButton;
class QSpinBox;

namespace pistora {

class TimerSetup;

class TPTBOptionsForm : public QDialog {
    Q_OBJECT

public:
    explicit TPTBOptionsForm(TimerSetup &setup, QWidget *parent = nullptr);

    QSpinBox *HourEdit = nullptr;
    QSpinBox *MinuteEdit = nullptr;
    QPushButton *SendButton = nullptr;
    QPushButton *ClearMemoryButton = nullptr;
    QPushButton *OKButton = nullptr;

    void SendButtonClick();
    void ClearMemoryButtonClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    TimerSetup &setup_;
};

} // namespace pistora
