#pragma once

// "USB Timy Control - courtesy of ALGE": the USB Timy link's window (UsbTimer.h holds its state
// and does what its buttons ask), and the "TIMY3 Quickstart Guide".

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;

namespace pistora {

class TimyUsbLink;

class TUSBTimyForm : public QDialog {
    Q_OBJECT

public:
    explicit TUSBTimyForm(TimyUsbLink &link, QWidget *parent = nullptr);

    TimyUsbLink &Link;

    QComboBox *ComboBox1 = nullptr;
    QPushButton *Open = nullptr;
    QPushButton *Close = nullptr;
    QPushButton *SendCommand = nullptr;
    QLineEdit *CommandEdit = nullptr;
    QCheckBox *WithCR = nullptr;
    QPushButton *Flash = nullptr;
    QLineEdit *FlashFileEdit = nullptr;
    QPushButton *Search = nullptr;
    QPushButton *FlashState = nullptr;
    QPushButton *ConnectionState = nullptr;
    QPushButton *TimyLog = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QPlainTextEdit *Messages = nullptr;
    QPlainTextEdit *RawChunk = nullptr;
    QPlainTextEdit *USBInput = nullptr;
    QPlainTextEdit *ErrorMemo = nullptr;
    QLabel *Label8 = nullptr; // "click here for Timy USB driver"

    void SearchClick();
    void Label8Click();
    // Shows the link's state.
    void ShowState();
};

class TTIMY3GuideForm : public QDialog {
    Q_OBJECT

public:
    explicit TTIMY3GuideForm(QWidget *parent = nullptr);

    QTabWidget *PageControl1 = nullptr;
};

} // namespace pistora
