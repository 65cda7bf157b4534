// The set-up window's side of the timer link: the link radios and their panels (serial, LAN, USB),
// the raw data as it arrives, the options button of each timer type and the input mapping buttons.

#include "hardware/windows/TimingTestForm.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "core/files/ProgramDefaults.h"
#include "core/model/Defaults.h"
#include "core/records/TimerHelpPages.h"
#include "hardware/rules/TimerTypes.h"
#include "hardware/windows/InputMappingForm.h"
#include "hardware/windows/PTBOptionsForm.h"
#include "hardware/windows/SRT1000Forms.h"
#include "hardware/windows/USBTimyForm.h"
#include "widgets/Application.h"
#include "widgets/FieldHooks.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace pistora {

namespace {

const char *const Module = "TimingTest";

QLabel *Framed(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    return label;
}

QPushButton *Button(QWidget *parent, const char *name, const char *caption)
{
    auto *button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

// Builds a list in which an item's position is the timer index kept in the set-up, so the items
// must come in index order.
QComboBox *TypeList(QWidget *parent, const char *name, const QStringList &items)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->addItems(items);
    // Changed with the mouse only, as the serial timer's list.
    PickWithMouseOnly(box);
    // StrongFocus takes the keyboard focus by Tab or click but, unlike WheelFocus, not by rolling
    // the wheel over the list.
    box->setFocusPolicy(Qt::StrongFocus);
    return box;
}

// Collects the names for index 0 to count - 1 through the given lookup function, so the LAN and
// USB timer tables share one routine.
QStringList TypeNames(const LinkTimerType &(*type)(int), int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << type(i).Name;
    return names;
}

} // namespace

// Builds the LAN and USB panels, connects their controls to the handlers below and creates the
// option windows that are kept. It must run before showLinkPanels and SetUSBTimerStuff, which use
// these widgets without testing them for null.
void TTimingTestForm::buildLinkPanels(QWidget *page, QGridLayout *layout)
{
    auto *lan = new QGroupBox(QStringLiteral("LAN"), page);
    lan->setObjectName(QStringLiteral("TimerLANPanel"));
    TimerLANPanel = lan;
    auto *lanGrid = new QGridLayout(lan);
    LANTimerType = TypeList(lan, "LANTimerType", TypeNames(&LANTimer, LANTimerTypeCount));
    lanGrid->addWidget(new QLabel(QStringLiteral("Timer"), lan), 0, 0);
    lanGrid->addWidget(LANTimerType, 0, 1, 1, 2);
    lanGrid->addWidget(new QLabel(QStringLiteral("IP"), lan), 1, 0);
    LANTimerIPLabel = Framed(lan, "LANTimerIPLabel");
    LANTimerIPLabel->setText(QStringLiteral("0.0.0.0"));
    lanGrid->addWidget(LANTimerIPLabel, 1, 1);
    ChangeIPButton = Button(lan, "ChangeIPButton", "Change IP");
    lanGrid->addWidget(ChangeIPButton, 1, 2);
    LANTimerStatusLabel = Framed(lan, "LANTimerStatusLabel");
    // The label needs a first text here because the StateChanged connection below brings only
    // later changes.
    LANTimerStatusLabel->setText(Station.Lan.State());
    lanGrid->addWidget(LANTimerStatusLabel, 2, 1);
    LANConnectButton = Button(lan, "LANConnectButton", "Connect");
    lanGrid->addWidget(LANConnectButton, 2, 2);
    LANInfoButton = Button(lan, "LANInfoButton", "TAG Heuer CP 540");
    lanGrid->addWidget(LANInfoButton, 3, 1);
    lanGrid->setRowStretch(4, 1);
    // Like the USB list, this one reacts to activated, which only a pick by the user sends.
    // Setting the index from code does not count as a change of timer.
    connect(LANTimerType, &QComboBox::activated, this, [this](int index) { LANTimerTypeChange(index); });
    connect(LANConnectButton, &QPushButton::clicked, this, [this] { LANConnectButtonClick(); });
    connect(ChangeIPButton, &QPushButton::clicked, this, [this] { ChangeIPButtonClick(); });
    connect(LANInfoButton, &QPushButton::clicked, this, [this] { LANInfoButtonClick(); });
    connect(&Station.Lan, &LanTimerLink::StateChanged, LANTimerStatusLabel, &QLabel::setText);

    auto *usb = new QGroupBox(QStringLiteral("USB"), page);
    usb->setObjectName(QStringLiteral("TimerUSBPanel"));
    TimerUSBPanel = usb;
    auto *usbGrid = new QGridLayout(usb);
    USBTimerType = TypeList(usb, "USBTimerType", TypeNames(&USBTimer, USBTimerTypeCount));
    usbGrid->addWidget(new QLabel(QStringLiteral("Timer"), usb), 0, 0);
    usbGrid->addWidget(USBTimerType, 0, 1);
    USBTimyStatusLabel = Framed(usb, "USBTimyStatusLabel");
    usbGrid->addWidget(USBTimyStatusLabel, 1, 0, 1, 2);
    USBTimyControl = Button(usb, "USBTimyControl", "Timy Control");
    usbGrid->addWidget(USBTimyControl, 2, 0);
    auto *note = new QLabel(QStringLiteral("NOTE: If you connect your timer via a USB to Serial adapter don't use this "
                                           "USB option, use Serial."),
                            usb);
    note->setWordWrap(true);
    usbGrid->addWidget(note, 3, 0, 1, 2);
    auto *trouble = new QLabel(QStringLiteral("If you are having trouble getting the timer to \"talk\" to the software "
                                              "please read the document on this page:"),
                               usb);
    trouble->setWordWrap(true);
    usbGrid->addWidget(trouble, 4, 0, 1, 2);
    // The "#" is no real target. It makes the text a link, so that linkActivated fires and
    // Label39Click opens the page.
    Label39 = new QLabel(QStringLiteral("<a href=\"#\">Click Here</a>"), usb);
    Label39->setObjectName(QStringLiteral("Label39"));
    usbGrid->addWidget(Label39, 5, 0);
    usbGrid->setRowStretch(6, 1);
    connect(USBTimerType, &QComboBox::activated, this, [this](int index) { USBTimerTypeChange(index); });
    connect(USBTimyControl, &QPushButton::clicked, this, [this] { USBTimyControlClick(); });
    connect(Label39, &QLabel::linkActivated, this, [this] { Label39Click(); });
    // The link reports its changes at any time, so the status text and buttons are refreshed here
    // as well as from showLinkPanels.
    connect(&Station.Usb, &TimyUsbLink::Changed, this, [this] { SetUSBTimerStuff(); });

    // Both panels share one grid cell, which works because showLinkPanels shows at most one of
    // them.
    layout->addWidget(TimerLANPanel, 1, 0);
    layout->addWidget(TimerUSBPanel, 1, 0);
    // These three windows are children of this one: they are reused for each opening and deleted
    // with it.
    SummitSRT1000Form = new TSummitSRT1000Form(Setup, this);
    SRT1000OptionsForm = new TSRT1000OptionsForm(this);
    USBTimyForm = new TUSBTimyForm(Station.Usb, this);
}

// Brings the panels in line with the stored set-up. It reads the set-up and the links and changes
// only widgets, so it can be called again after any change.
void TTimingTestForm::showLinkPanels()
{
    const TimingDataType &t = Setup.TimingData;
    // All three panels are tested against this one value, so no two can be visible together.
    const TimerLinkKind link = StoredTimerLink(t);
    TimerSerialPanel->setVisible(link == TimerLinkKind::Serial);
    TimerLANPanel->setVisible(link == TimerLinkKind::LAN);
    TimerUSBPanel->setVisible(link == TimerLinkKind::USB);
    TimerLANRadio->setEnabled(Link.LANAvailable());
    TimerUSBRadio->setEnabled(Link.USBAvailable());
    {
        // The blocker keeps the list's signals quiet while the index is set from the set-up. An
        // index outside the table, such as -1, shows the first timer; the stored value itself is
        // not corrected.
        const QSignalBlocker quiet(LANTimerType);
        LANTimerType->setCurrentIndex(t.LANTimerIndex >= 0 && t.LANTimerIndex < LANTimerTypeCount ? t.LANTimerIndex : 0);
    }
    {
        const QSignalBlocker quiet(USBTimerType);
        USBTimerType->setCurrentIndex(t.USBTimerIndex >= 0 && t.USBTimerIndex < USBTimerTypeCount ? t.USBTimerIndex : 0);
    }
    LANTimerIPLabel->setText(t.LANTimerIP.isEmpty() ? QStringLiteral("0.0.0.0") : t.LANTimerIP);
    LANTimerStatusLabel->setText(Station.Lan.State());
    // This tests the stored index and not the one shown, so an index out of range, displayed as
    // the first timer, hides the button.
    LANInfoButton->setVisible(t.LANTimerIndex == 1 || t.LANTimerIndex == 2);
    SetUSBTimerStuff();
}

void TTimingTestForm::LANTimerTypeChange(int index)
{
    GuardedVoid(Module, 2404, [&] {
        // The link takes the new index first; ShowSetup follows, so that the window is redrawn
        // after the change and not before it.
        Station.Lan.LANTimerTypeChange(index);
        ShowSetup();
    });
}

void TTimingTestForm::LANConnectButtonClick()
{
    GuardedVoid(Module, 2405, [this] { Station.Lan.LANConnectButtonClick(); });
}

void TTimingTestForm::ChangeIPButtonClick()
{
    GuardedVoid(Module, 2406, [this] {
        QString answer = LANTimerIPLabel->text();
        if (!ThePrompts().inputQuery(QStringLiteral("LAN Timer"), QStringLiteral("Enter IP Address of Timer"), answer))
            return;
        // An empty result means that the address was accepted, otherwise it is the message to
        // show. ShowSetup follows in both cases, and the typed text is never put into the label
        // directly.
        const QString error = Station.Lan.ChangeIP(answer);
        if (!error.isEmpty())
            ThePrompts().error(error);
        ShowSetup();
    });
}

void TTimingTestForm::LANInfoButtonClick()
{
    GuardedVoid(Module, 2407, [] { ThePrompts().information(LANInfoText()); });
}

void TTimingTestForm::USBTimerTypeChange(int index)
{
    GuardedVoid(Module, 2408, [&] {
        Station.Usb.USBTimerTypeChange(index);
        ShowSetup();
    });
}

// Runs both from showLinkPanels and on the USB link's Changed signal, so it takes everything from
// the set-up and the link and needs no arguments.
void TTimingTestForm::SetUSBTimerStuff()
{
    GuardedVoid(Module, 2409, [this] {
        const int index = Setup.TimingData.USBTimerIndex;
        USBTimyStatusLabel->setText(Station.Usb.StatusText);
        // Index 0 hides both the status and the control button, index 1 shows both, and a higher
        // index shows the status alone.
        USBTimyStatusLabel->setVisible(index > 0);
        USBTimyControl->setVisible(index == 1);
        TIMY3GuideButton->setVisible(Setup.TIMY());
    });
}

void TTimingTestForm::USBTimyControlClick()
{
    GuardedVoid(Module, 2410, [this] { USBTimyForm->exec(); });
}

void TTimingTestForm::Label39Click()
{
    GuardedVoid(Module, 2411, [] { OpenLink(TimerHelpPages().TimyConnectionHelp); });
}

void TTimingTestForm::TIMY3GuideButtonClick()
{
    GuardedVoid(Module, 2412, [this] {
        TTIMY3GuideForm guide(this);
        guide.exec();
    });
}

// Opens the mapping of timer 1 or 2. When OpenInputMapping returns false, neither the defaults nor
// their file is touched.
void TTimingTestForm::openInputMapping(int timer)
{
    GuardedVoid(Module, 2413, [&] {
        if (!OpenInputMapping(Setup.TimingData, timer, this))
            return;
        // The copy must come before SaveDefaults, or the old mapping would be saved. The whole
        // timing data is copied, so other timing settings changed since the last copy become
        // defaults too.
        ProgramDefaults.TimingData = Setup.TimingData;
        SaveDefaults();
    });
}

void TTimingTestForm::MappingButtonClick()
{
    openInputMapping(1);
}

void TTimingTestForm::MappingButton2Click()
{
    openInputMapping(2);
}

void TTimingTestForm::timerSerialRadioClick(TimerLinkKind link)
{
    GuardedVoid(Module, 2401, [&] { Link.TimerSerialRadioClick(link); });
}

// Chooses by the stored serial timer kind. Kinds without a case have no options here, and the
// click does nothing.
void TTimingTestForm::optionsButtonClick()
{
    GuardedVoid(Module, 2402, [this] {
        switch (Setup.TimingData.TimerIndex) {
        case TimerKind::TagCp520:
        case TimerKind::TagPtb605:
        case TimerKind::PtbLibrary: {
            // This window is built for each opening and destroyed on leaving the block, unlike the
            // SRT1000 one, which is kept.
            TPTBOptionsForm options(Setup, this);
            options.exec();
            break;
        }
        case TimerKind::SummitSrt1000:
            SRT1000OptionsForm->exec();
            break;
        case TimerKind::AlgeS4At4800:
        case TimerKind::AlgeS4At2400:
            // These two kinds open no window of this class; the click goes straight to the
            // set-up's baud rate change.
            Setup.ChangeS4BaudRate();
            break;
        default:
            break;
        }
    });
}

// Adds received text to the timer's memo but holds back one final line break until more text
// comes, so the memo does not end in an empty line. "A\r\n" shows "A"; a following "B\r\n" then
// adds "\nB". Timer 2 has its own memo, and any other number goes to the first.
void TTimingTestForm::AppendRawData(int timer, const QString &text)
{
    QPlainTextEdit *memo = timer == 2 ? RawData2 : RawData;
    // A reference, so the flag set below lasts until the next call. Each memo has its own flag,
    // because the two timers' texts arrive independently.
    bool &pending = rawBreakPending_[timer == 2 ? 2 : 1];
    QString shown = text;
    shown.remove(QLatin1Char('\r'));
    if (pending)
        shown.prepend(QLatin1Char('\n'));
    // Tested after the held break was put in front, so an empty text arriving meanwhile becomes
    // "\n", is cut back to nothing and leaves the break pending.
    pending = shown.endsWith(QLatin1Char('\n'));
    if (pending)
        shown.chop(1);
    // The user may have clicked elsewhere in the memo, so the caret goes to the end first.
    // Inserting there continues the current line, which keeps a packet that arrives in pieces
    // together; appendPlainText would start a new line for each piece.
    memo->moveCursor(QTextCursor::End);
    memo->insertPlainText(shown);
    memo->ensureCursorVisible();
}

void TTimingTestForm::ShowSrt1000Initialisation()
{
    GuardedVoid(Module, 2403, [this] { SummitSRT1000Form->exec(); });
}

} // namespace pistora
