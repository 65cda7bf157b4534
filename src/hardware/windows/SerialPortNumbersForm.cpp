/*
 * Lets the user tie each port number to a serial device and writes the ties into the shared port
 * number table. The constructor refreshes that table and fills one editable box per number from
 * it. Edits stay in the boxes until OK, which runs accept, then StoreNumbers, then the dialog's
 * own accept; Cancel stores nothing. The boxes are added in number order, so port n is at index n
 * - 1 of DeviceBoxes.
 */
#include "hardware/windows/SerialPortNumbersForm.h"

#include "core/base/ErrorTrace.h"
#include "hardware/rules/SerialPortNumbers.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace pistora {

namespace {

const char *const Module = "TimingTest";

} // namespace

TSerialPortNumbersForm::TSerialPortNumbersForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SerialPortNumbersForm"));
    setWindowTitle(QStringLiteral("Serial Port Numbers"));
    auto *layout = new QVBoxLayout(this);
    auto *note = new QLabel(QStringLiteral("Each port number of the timing set-up stands for one serial device. A "
                                           "device keeps its number when others are plugged in or out."),
                            this);
    note->setWordWrap(true);
    layout->addWidget(note);

    SerialPortNumbers &table = ThePortNumbers();
    table.Refresh();
    const QStringList machine = table.MachineDevices();
    auto *form = new QFormLayout;
    for (int n = 1; n <= MaxSerialPortNumber; ++n) {
        auto *box = new QComboBox(this);
        box->setObjectName(QStringLiteral("PortDevice%1").arg(n));
        box->setEditable(true);
        box->addItem(QString());
        box->addItems(machine);
        const QString device = table.Device(n);
        // A stored device that the machine does not list now is added to its own box, so it can
        // still be picked again after another choice was tried.
        if (!device.isEmpty() && box->findText(device) < 0)
            box->addItem(device);
        box->setCurrentText(device);
        box->setMinimumContentsLength(40);
        // A stored device whose path does not exist is marked: port 3 then reads "Port 3
        // (missing)". A number without a device keeps the plain caption.
        const QString caption = QStringLiteral("Port %1%2").arg(n).arg(
            !device.isEmpty() && !QFileInfo::exists(device) ? QStringLiteral(" (missing)") : QString());
        form->addRow(caption, box);
        DeviceBoxes << box;
    }
    layout->addLayout(form);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void TSerialPortNumbersForm::StoreNumbers()
{
    GuardedVoid(Module, 601, [this] {
        SerialPortNumbers &table = ThePortNumbers();
        // Freed numbers first, so that a device moved to another number is not dropped again.
        for (int n = 1; n <= DeviceBoxes.size(); ++n)
            if (DeviceBoxes[n - 1]->currentText().trimmed().isEmpty())
                table.SetDevice(n, QString());
        // The second pass writes only numbers whose device differs from the table's, so untouched
        // boxes cause no store. Text is trimmed in both passes, so a box holding only spaces
        // counts as empty.
        for (int n = 1; n <= DeviceBoxes.size(); ++n) {
            const QString device = DeviceBoxes[n - 1]->currentText().trimmed();
            if (!device.isEmpty() && table.Device(n) != device)
                table.SetDevice(n, device);
        }
    });
}

void TSerialPortNumbersForm::accept()
{
    StoreNumbers();
    QDialog::accept();
}

} // namespace pistora
