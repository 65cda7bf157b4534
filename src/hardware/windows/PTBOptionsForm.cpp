/*
 * Shows a small modal dialog that sends a start time to the timer or clears its memory, both
 * through the TimerSetup handed in by the caller. Each showing loads the hour and minute from the
 * program clock. Send reads the two boxes at the moment of the click, Clear Memory acts at once,
 * and neither closes the dialog. OK just closes it and sends nothing.
 */
#include "hardware/windows/PTBOptionsForm.h"

#include "core/base/Clock.h"
#include "core/base/ErrorTrace.h"
#include "hardware/rules/PTBOptions.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTime>

namespace pistora {

namespace {

const char *const Module = "PTBOptions";

QSpinBox *ClockEdit(QWidget *parent, const char *name, int maximum)
{
    auto *edit = new QSpinBox(parent);
    edit->setObjectName(QString::fromLatin1(name));
    // Both ends count: a maximum of 23 gives 24 hours, 0 to 23. QSpinBox pulls typed or set values
    // into this range, so the click handlers need no check of their own.
    edit->setRange(0, maximum);
    return edit;
}

QPushButton *Button(QWidget *parent, const char *name, const char *caption)
{
    auto *button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

} // namespace

// The dialog keeps a reference to setup, not a copy, so the setup must outlive it.
TPTBOptionsForm::TPTBOptionsForm(TimerSetup &setup, QWidget *parent) : QDialog(parent), setup_(setup)
{
    setObjectName(QStringLiteral("PTBOptionsForm"));
    setWindowTitle(QStringLiteral("PTB605 / CP705"));
    setModal(true);
    auto *layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Set Time to Synchronize"), this), 0, 0, 1, 3);
    layout->addWidget(new QLabel(QStringLiteral("Hour"), this), 1, 0);
    layout->addWidget(new QLabel(QStringLiteral("Minute"), this), 1, 1);
    HourEdit = ClockEdit(this, "HourEdit", 23);
    MinuteEdit = ClockEdit(this, "MinuteEdit", 59);
    layout->addWidget(HourEdit, 2, 0);
    layout->addWidget(MinuteEdit, 2, 1);
    SendButton = Button(this, "SendButton", "&Send");
    layout->addWidget(SendButton, 2, 2);
    auto *note = new QLabel(QStringLiteral("Send the time you want to synchronize to, then when an input is received "
                                           "the timer will start from that time."),
                            this);
    note->setWordWrap(true);
    layout->addWidget(note, 3, 0, 1, 3);
    ClearMemoryButton = Button(this, "ClearMemoryButton", "&Clear Memory");
    layout->addWidget(ClearMemoryButton, 4, 0, 1, 2);
    OKButton = Button(this, "OKButton", "&OK");
    layout->addWidget(OKButton, 4, 2);
    connect(SendButton, &QPushButton::clicked, this, [this] { SendButtonClick(); });
    connect(ClearMemoryButton, &QPushButton::clicked, this, [this] { ClearMemoryButtonClick(); });
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

void TPTBOptionsForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // One reading of the clock fills both boxes. Two readings around the change from 10:59 to
    // 11:00 could pair hour 10 with minute 0.
    const QTime now = TheClock().now().time();
    HourEdit->setValue(now.hour());
    MinuteEdit->setValue(now.minute());
}

void TPTBOptionsForm::SendButtonClick()
{
    GuardedVoid(Module, 201, [this] { PtbSendTime(setup_, HourEdit->value(), MinuteEdit->value()); });
}

void TPTBOptionsForm::ClearMemoryButtonClick()
{
    GuardedVoid(Module, 202, [this] { PtbClearMemory(setup_); });
}

} // namespace pistora
