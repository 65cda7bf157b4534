#pragma once

// "Serial Port Numbers": which serial device each port number stands for. The timers, boards and
// other outputs are set up by port number; this table says which adapter a number means.

#include <QDialog>
#include <QList>

class QComboBox;

namespace pistora {

class TSerialPortNumbersForm : public QDialog {
    Q_OBJECT

public:
    explicit TSerialPortNumbersForm(QWidget *parent = nullptr);

    // One box per port number 1..10: the device, typed or picked from the machine's devices;
    // empty for none.
    QList<QComboBox *> DeviceBoxes;

    // Stores the boxes into the table (OK does it).
    void StoreNumbers();

protected:
    void accept() override;
};

} // namespace pistora
