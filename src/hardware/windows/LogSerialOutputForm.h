#pragma once

// "Timing Log to Serial Port": the choice of the serial port that echoes the timing log (9600
// baud, 8 data bits, no parity, 1 stop bit), and for a USCSA race whether the video event feed
// goes out on it too. Shown modally by the main window, which saves the defaults afterwards.

#include <QDialog>
#include <QList>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace pistora {

class TimingLogOutput;

class TLogSerialOutputForm : public QDialog {
    Q_OBJECT

public:
    explicit TLogSerialOutputForm(TimingLogOutput &output, QWidget *parent = nullptr);

    QComboBox *ComboBox1 = nullptr; // "none" and the port numbers; changed with the mouse only
    QCheckBox *USCSAOutputForVideoCheckBox = nullptr;
    QPushButton *OKButton = nullptr;

    // The machine's port numbers, as the other port lists hold them.
    void SetAvailablePorts(const QList<int> &ports);
    // The list shows the setting in force; the video box shows with the race's "USCSA Event".
    void FormShow();
    // The user chose an entry of the list.
    void ComboBox1Change(int index);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void fillPortList();

    TimingLogOutput &output_;
    QList<int> ports_;
};

} // namespace pistora
