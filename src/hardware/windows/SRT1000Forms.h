#pragma once

// The Summit SRT1000 windows: "Summit Systems SRT1000", which starts the devices when the type is
// applied to timer 1, and "SRT 1000 Options", which sets their clocks. Both live for the whole
// run; the set-up window shows them modally. Without the library the options window's Send and
// Sync are disabled and say why.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace pistora {

class TimerSetup;

class TSummitSRT1000Form : public QDialog {
    Q_OBJECT

public:
    explicit TSummitSRT1000Form(TimerSetup &setup, QWidget *parent = nullptr);

    QComboBox *NumDevicesCombo = nullptr;
    QComboBox *ComPortCombo = nullptr;
    QCheckBox *ResetCheckBox = nullptr;
    QPushButton *InitializeButton = nullptr;
    QPushButton *NoTimerButton = nullptr;
    QPushButton *OKButton = nullptr;

    void InitializeButtonClick();
    void NoTimerButtonClick();
    void ComPortComboChange(int index);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showPort();

    TimerSetup &setup_;
};

class TSRT1000OptionsForm : public QDialog {
    Q_OBJECT

public:
    explicit TSRT1000OptionsForm(QWidget *parent = nullptr);

    QSpinBox *HourEdit = nullptr;
    QSpinBox *MinuteEdit = nullptr;
    QPushButton *SendButton = nullptr;
    QPushButton *SyncButton = nullptr;
    QLabel *LibraryMissingLabel = nullptr; // shown while the library is missing
    QPushButton *OKButton = nullptr;

    void SendButtonClick();
    void SyncButtonClick();

protected:
    void showEvent(QShowEvent *event) override;
};

} // namespace pistora
