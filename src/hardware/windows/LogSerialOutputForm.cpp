/*
 * Lets the user choose the serial port that repeats the timing log, and switch the USCSA video
 * output held in Race. The port list is rebuilt from the available ports and the stored setting
 * when ports are handed in, on each show and after each choice. The stored setting, not the combo
 * box, decides which entry is selected. Choices take effect immediately, so OK only closes the
 * dialog and there is nothing to undo.
 */
#include "hardware/windows/LogSerialOutputForm.h"

#include "core/base/ErrorTrace.h"
#include "core/model/RaceData.h"
#include "core/ports/WindowState.h"
#include "core/records/TimingWindowSettings.h"
#include "hardware/rules/TimingLog.h"
#include "hardware/windows/TimingTestForm.h"
#include "widgets/FieldHooks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace pistora {

namespace {

const char *const Module = "TimingLogToSerial";

} // namespace

// The output is kept by reference and must outlive the dialog.
TLogSerialOutputForm::TLogSerialOutputForm(TimingLogOutput &output, QWidget *parent)
    : QDialog(parent), output_(output)
{
    setObjectName(QStringLiteral("LogSerialOutputForm"));
    setWindowTitle(QStringLiteral("Timing Log to Serial Port"));
    setWindowFlag(Qt::Tool);

    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // The list is changed with the mouse only, so a stray key never moves the echo off its port.
    PickWithMouseOnly(ComboBox1);
    auto *rate = new QLabel(QStringLiteral("Data will be sent at 9600 N81"), this);
    QFont bold = rate->font();
    bold.setBold(true);
    rate->setFont(bold);
    auto *note = new QLabel(QStringLiteral("If a serial port is selected here the data going to \n"
                                           "the timing log will also be sent out via the serial \n"
                                           "port.\n"
                                           "If a port in the range 1..9 is not listed here it is \n"
                                           "already selected for a Timer or Scoreboard."),
                            this);
    USCSAOutputForVideoCheckBox = new QCheckBox(QStringLiteral("Use for USCSA data output for video"), this);
    USCSAOutputForVideoCheckBox->setObjectName(QStringLiteral("USCSAOutputForVideoCheckBox"));
    // Hidden until FormShow has asked the window state whether it applies.
    USCSAOutputForVideoCheckBox->hide();
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Serial Port"), this), 0, 0);
    grid->addWidget(ComboBox1, 0, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(rate);
    layout->addWidget(note);
    layout->addWidget(USCSAOutputForVideoCheckBox);
    layout->addWidget(OKButton, 0, Qt::AlignRight);

    // activated comes only from a choice by the user, not from setCurrentIndex, so rebuilding the
    // list cannot choose a port. The check box uses clicked for the same reason: setChecked does
    // not emit it.
    connect(ComboBox1, &QComboBox::activated, this, &TLogSerialOutputForm::ComboBox1Change);
    connect(USCSAOutputForVideoCheckBox, &QCheckBox::clicked, this,
            [](bool checked) { Race.USCSAVideoOutput = checked; });
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

// Replaces the earlier list completely. It may be called before the dialog is shown or while it is
// open.
void TLogSerialOutputForm::SetAvailablePorts(const QList<int> &ports)
{
    ports_ = ports;
    fillPortList();
}

void TLogSerialOutputForm::fillPortList()
{
    GuardedVoid(Module, 101, [&] {
        const int stored = TimingWindowSettings.LogSerialPort;
        // Clearing and refilling would emit index changes for entries that are only passing
        // through; signals come back when the blocker goes out of scope.
        const QSignalBlocker quiet(ComboBox1);
        ComboBox1->clear();
        ComboBox1->addItem(TTimingTestForm::PortItemText(0, false), 0);
        // A copy, so that a missing port added below does not get into ports_ and count as
        // available next time.
        QList<int> numbers = ports_;
        // A stored port that is not there now is shown as missing rather than as "none".
        const bool missing = stored != 0 && !ports_.contains(stored);
        if (missing)
            numbers << stored;
        std::sort(numbers.begin(), numbers.end());
        // Each entry carries its port number as data, with 0 for none. With ports 3 and 1
        // available and 5 stored, the list reads none, 1, 3, 5, and 5 is marked missing.
        for (int n : numbers)
            ComboBox1->addItem(TTimingTestForm::PortItemText(n, missing && n == stored), n);
        // findData gives -1 if nothing matches, which is raised to 0, the "none" entry.
        ComboBox1->setCurrentIndex(std::max(0, ComboBox1->findData(stored)));
    });
}

void TLogSerialOutputForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only a show made by the program counts; restoring a minimized window does not refill the
    // list.
    if (!event->spontaneous())
        FormShow();
}

void TLogSerialOutputForm::FormShow()
{
    GuardedVoid(Module, 102, [&] {
        // Read again at each show, since the setting and the race can change while the dialog is
        // hidden.
        fillPortList();
        USCSAOutputForVideoCheckBox->setVisible(WindowState().USCSAOutputForVideoVisible);
        USCSAOutputForVideoCheckBox->setChecked(Race.USCSAVideoOutput);
    });
}

void TLogSerialOutputForm::ComboBox1Change(int index)
{
    GuardedVoid(Module, 103, [&] {
        // Uses the number stored with the entry, because the position in the list depends on which
        // ports are present.
        output_.ChooseLogSerialPort(ComboBox1->itemData(index).toInt());
        // The list shows what is in force (a refused port reads "none").
        fillPortList();
    });
}

} // namespace pistora
