/*
 * Holds two dialogs for the SRT1000 timers, both of which reach the devices through the one
 * library object from TheSrt1000Library. The first chooses the number of devices and the serial
 * port, then initializes the timers; its OK stays disabled until that step has run. The second
 * sends a typed time or asks for a sync to the computer's time. Both bring their controls up to
 * date in showEvent, so one object can be shown again and again.
 */
#include "hardware/windows/SRT1000Forms.h"

#include "core/base/Clock.h"
#include "core/base/ErrorTrace.h"
#include "core/base/VersionInfo.h"
#include "core/records/TimingWindowSettings.h"
#include "hardware/rules/SRT1000Setup.h"
#include "hardware/rules/SummitSrt1000.h"
#include "hardware/rules/TimerSetup.h"
#include "vendor-interfaces/Srt1000Library.h"
#include "widgets/FieldHooks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTime>
#include <QVBoxLayout>

namespace pistora {

namespace {

const char *const Module = "SummitSRT1000";

// The lists are changed with the drop-down only.
QComboBox *NumberList(QWidget *parent, const char *name)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    // Number n stands at index n - 1, so the code below goes by the text and not by the index: the
    // entry "3" has index 2, and toInt() of its text gives 3.
    for (int n = 1; n <= 9; ++n)
        box->addItem(QString::number(n));
    PickWithMouseOnly(box);
    return box;
}

QLabel *Text(QWidget *parent, const char *text)
{
    auto *label = new QLabel(QString::fromLatin1(text), parent);
    label->setWordWrap(true);
    return label;
}

QSpinBox *ClockEdit(QWidget *parent, const char *name, int maximum)
{
    auto *edit = new QSpinBox(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setRange(0, maximum);
    return edit;
}

} // namespace

// Keeps a reference to setup, which must outlive the dialog. The port is read from there whenever
// it is needed, so the dialog holds no second copy that could differ.
TSummitSRT1000Form::TSummitSRT1000Form(TimerSetup &setup, QWidget *parent) : QDialog(parent), setup_(setup)
{
    setObjectName(QStringLiteral("SummitSRT1000Form"));
    setModal(true);
    auto *layout = new QGridLayout(this);
    layout->addWidget(Text(this, "Initialize Summit Systems SRT1000 Timer(s)"), 0, 0, 1, 2);
    layout->addWidget(Text(this, "Number of Devices (Timers)"), 1, 0);
    NumDevicesCombo = NumberList(this, "NumDevicesCombo");
    layout->addWidget(NumDevicesCombo, 1, 1);
    layout->addWidget(Text(this, "Serial Port"), 2, 0);
    ComPortCombo = NumberList(this, "ComPortCombo");
    layout->addWidget(ComPortCombo, 2, 1);
    ResetCheckBox = new QCheckBox(QStringLiteral("Reset Timers"), this);
    ResetCheckBox->setObjectName(QStringLiteral("ResetCheckBox"));
    // Ticked once here and not in showEvent, so the user's choice carries over to the next showing
    // of the same object.
    ResetCheckBox->setChecked(true);
    layout->addWidget(ResetCheckBox, 3, 0, 1, 2);
    layout->addWidget(Text(this, "'Reset Timers' will clear the timer(s) and sync them to 0. Use the option on the "
                                 "'Setup and Test' screen to sync to any other time."),
                      4, 0, 1, 2);
    InitializeButton = new QPushButton(QStringLiteral("Initialize SRT 1000 Timer(s)"), this);
    InitializeButton->setObjectName(QStringLiteral("InitializeButton"));
    layout->addWidget(InitializeButton, 5, 0, 1, 2);
    layout->addWidget(Text(this, "or"), 6, 0, 1, 2, Qt::AlignHCenter);
    NoTimerButton = new QPushButton(QStringLiteral("No Timer or Different Timer"), this);
    NoTimerButton->setObjectName(QStringLiteral("NoTimerButton"));
    layout->addWidget(NoTimerButton, 7, 0, 1, 2);
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    layout->addWidget(OKButton, 8, 0, 1, 2, Qt::AlignHCenter);

    connect(InitializeButton, &QPushButton::clicked, this, [this] { InitializeButtonClick(); });
    connect(NoTimerButton, &QPushButton::clicked, this, [this] { NoTimerButtonClick(); });
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    // activated comes from a choice by the user, not from setCurrentIndex, so showEvent and
    // showPort can set the lists without running these handlers.
    connect(ComPortCombo, &QComboBox::activated, this, [this](int index) { ComPortComboChange(index); });
    // The number is stored as text as soon as it is chosen, whether or not the timers are
    // initialized afterwards. showEvent looks up the same text.
    connect(NumDevicesCombo, &QComboBox::activated, this,
            [this](int) { TimingWindowSettings.SRTNumDevices = NumDevicesCombo->currentText(); });
}

// Puts the dialog back to its starting state, since an earlier showing may have left a step's text
// on the Initialize button, No Timer disabled and OK enabled.
void TSummitSRT1000Form::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    GuardedVoid(Module, 601, [this] {
        setWindowTitle(QStringLiteral("Pistora, Version ") + VersionNumber);
        // A stored text outside the list, such as "12", gives -1 and the list falls back to index
        // 0, the entry "1". The setting itself is not changed by this.
        const int stored = NumDevicesCombo->findText(TimingWindowSettings.SRTNumDevices);
        NumDevicesCombo->setCurrentIndex(stored >= 0 ? stored : 0);
        showPort();
        InitializeButton->setText(QStringLiteral("Initialize SRT 1000 Timer(s)"));
        InitializeButton->setEnabled(true);
        NoTimerButton->setEnabled(true);
        // Nothing runs until the devices are started.
        OKButton->setEnabled(false);
    });
}

// Shows the port in force. A port that is not among 1 to 9, such as 0, gives index -1 and the list
// shows nothing chosen.
void TSummitSRT1000Form::showPort()
{
    ComPortCombo->setCurrentIndex(ComPortCombo->findText(QString::number(setup_.TimingData.TimerSerialPort)));
}

void TSummitSRT1000Form::ComPortComboChange(int index)
{
    GuardedVoid(Module, 602, [&] {
        // The list already shows the new entry when this runs. If the choice is refused, showPort
        // puts the list back to the port still held in setup_.
        if (!Srt1000ChoosePort(setup_, ComPortCombo->itemText(index).toInt()))
            showPort();
    });
}

void TSummitSRT1000Form::InitializeButtonClick()
{
    GuardedVoid(Module, 603, [this] {
        // The port comes from setup_ and not from the list, so it is the one that was accepted.
        // The step callback uses the dialog's button, so the dialog must exist for as long as the
        // call may report steps.
        InitializeSrt1000Timers(TheSrt1000Library(), NumDevicesCombo->currentText().toInt(),
                                setup_.TimingData.TimerSerialPort, ResetCheckBox->isChecked(),
                                [this](const QString &step) {
                                    InitializeButton->setText(step);
                                    // Painted at once: each step may take the library a while.
                                    InitializeButton->repaint();
                                });
        // Reached when the call returns; an exception skips both lines and leaves OK disabled.
        // From here No Timer is closed off until the next showing, while Initialize can be pressed
        // again.
        OKButton->setEnabled(true);
        NoTimerButton->setEnabled(false);
    });
}

void TSummitSRT1000Form::NoTimerButtonClick()
{
    GuardedVoid(Module, 604, [this] {
        // The setup is changed before the dialog closes, so the caller finds it up to date.
        // reject() then lets the caller tell this way out from OK, which accepts.
        Srt1000NoTimer(setup_);
        reject();
    });
}

TSRT1000OptionsForm::TSRT1000OptionsForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SRT1000OptionsForm"));
    setWindowTitle(QStringLiteral("SRT 1000 Options"));
    setModal(true);
    auto *layout = new QGridLayout(this);
    layout->addWidget(Text(this, "Set Time to Synchronize"), 0, 0, 1, 2);
    layout->addWidget(Text(this, "Hour"), 1, 0);
    HourEdit = ClockEdit(this, "HourEdit", 23);
    layout->addWidget(HourEdit, 2, 0);
    layout->addWidget(Text(this, "Minute"), 1, 1);
    MinuteEdit = ClockEdit(this, "MinuteEdit", 59);
    layout->addWidget(MinuteEdit, 2, 1);
    SendButton = new QPushButton(QStringLiteral("&Send"), this);
    SendButton->setObjectName(QStringLiteral("SendButton"));
    layout->addWidget(SendButton, 2, 2);
    layout->addWidget(Text(this, "Send the time you want to synchronize to, then when an input is received the timer "
                                 "will start from that time."),
                      3, 0, 1, 3);
    layout->addWidget(Text(this, "---------------------------- or ----------------------------"), 4, 0, 1, 3,
                      Qt::AlignHCenter);
    SyncButton = new QPushButton(QStringLiteral("Sync to Computer Time"), this);
    SyncButton->setObjectName(QStringLiteral("SyncButton"));
    layout->addWidget(SyncButton, 5, 0, 1, 3);
    // Carriage returns become spaces, so the text runs on and wraps to the width of the label. The
    // label is made in any case; showEvent decides whether it is seen.
    LibraryMissingLabel = new QLabel(Srt1000LibraryMissingText().replace(QLatin1Char('\r'), QLatin1Char(' ')), this);
    LibraryMissingLabel->setObjectName(QStringLiteral("LibraryMissingLabel"));
    LibraryMissingLabel->setWordWrap(true);
    layout->addWidget(LibraryMissingLabel, 6, 0, 1, 3);
    OKButton = new QPushButton(QStringLiteral("&OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    layout->addWidget(OKButton, 7, 0, 1, 3, Qt::AlignHCenter);
    connect(SendButton, &QPushButton::clicked, this, [this] { SendButtonClick(); });
    connect(SyncButton, &QPushButton::clicked, this, [this] { SyncButtonClick(); });
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

void TSRT1000OptionsForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Read once for both boxes, so that the hour and minute belong to the same moment.
    const QTime now = TheClock().now().time();
    HourEdit->setValue(now.hour());
    MinuteEdit->setValue(now.minute());
    // Without the library nothing reaches the devices: only what needs it is disabled.
    const bool present = TheSrt1000Library().Present();
    // Set at each showing and in both directions, so the buttons come back if a later check finds
    // the library. The label is visible exactly when the buttons are disabled.
    SendButton->setEnabled(present);
    SyncButton->setEnabled(present);
    LibraryMissingLabel->setVisible(!present);
}

void TSRT1000OptionsForm::SendButtonClick()
{
    GuardedVoid(Module, 605, [this] {
        // The boxes are read at the click, turned into one time text by Srt1000SyncTime and passed
        // with the value 1. SyncButtonClick calls the same function with 0.
        SyncTimers(TheSrt1000Library(), 1, Srt1000SyncTime(HourEdit->value(), MinuteEdit->value()));
    });
}

// Uses nothing from the hour and minute boxes; what was typed there has no effect on this sync.
void TSRT1000OptionsForm::SyncButtonClick()
{
    GuardedVoid(Module, 606, [] { SyncTimers(TheSrt1000Library(), 0, QString()); });
}

} // namespace pistora
