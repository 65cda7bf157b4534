/*
 * Runs the ALGE Timy's USB control for a window that only shows state and forwards clicks. The
 * click methods call the control, whose events come back through the On... methods; both write the
 * public state fields and emit Changed so that the window redraws. FormCreate has to come first,
 * because it registers for the events and sets usable_, without which the buttons do nothing to
 * the control. A timing line enters at OnUSBInput, is parsed by USBTimyLineReading and ends as a
 * row of the impulse queue. Poll, on the shared tick, opens a chosen link again while the status
 * text says it is not connected.
 */
#include "hardware/rules/UsbTimer.h"

#include "core/base/ErrorTrace.h"
#include "hardware/rules/ImpulseQueue.h"
#include "hardware/rules/TimerSetup.h"

#include <QFileInfo>
#include <QTimer>

#include <algorithm>

namespace pistora {

namespace {

const char *const Module = "USBTimy";

// Room is made before the line is added, so the memo never passes the limit: at 30 lines the
// oldest goes and the new one becomes the 30th.
void AddKeepingRecent(QStringList &memo, const QString &line)
{
    while (memo.size() >= USBTimyMemoLines)
        memo.removeFirst();
    memo << line;
}

} // namespace

std::optional<TimerReading> USBTimyLineReading(const QString &s)
{
    // The last four characters are cut off unread, so a shorter line cannot be a reading. A line
    // of exactly four passes and hands an empty text to ReadTimyLine.
    if (s.size() < 4)
        return std::nullopt;
    const TimerCharacterResult result = ReadTimyLine(s.chopped(4));
    return result.Reading;
}

QStringList USBTimyDriverMissingLines()
{
    return {QStringLiteral("Error - TIMY USB Driver may not have been installed"),
            QStringLiteral("Driver must be downloaded via the link above and"),
            QStringLiteral("then the Timy must be attached to the computer for"),
            QStringLiteral("the computer to finish installation."),
            QStringLiteral("This must be done before starting the software.")};
}

TimyUsbLink::TimyUsbLink(TimerSetup &setup, TimerLink &link, TimyUsbControl &control, QObject *parent)
    : QObject(parent), setup_(setup), link_(link), control_(control)
{
}

TimyUsbLink::~TimyUsbLink()
{
    // The control is held by reference and can outlive this object, so it must let go of the event
    // receiver here.
    control_.SetEvents(nullptr);
}

void TimyUsbLink::addMessage(const QString &text)
{
    Messages << text;
    Q_EMIT Changed();
}

void TimyUsbLink::FormCreate()
{
    const bool ready = Guarded(Module, 101, false, [this] {
        // The receiver is set before Init, so an event raised during the preparation can already
        // reach this object.
        control_.SetEvents(this);
        if (!control_.Init())
            return false;
        Messages << QStringLiteral("Init done");
        RefreshDevices();
        return true;
    });
    usable_ = ready;
    if (!ready) {
        control_.SetEvents(nullptr);
        Messages << USBTimyDriverMissingLines();
        // Nothing can be opened without the control.
        Devices.clear();
        SelectedDevice = -1;
        OpenEnabled = false;
    }
    Q_EMIT Changed();
}

void TimyUsbLink::RefreshDevices()
{
    // The names count from 1 but SelectedDevice is an index from 0: with two devices the list is
    // Timy1 and Timy2, and index 0 selects Timy1. A negative count is taken as 0, which leaves no
    // selection and disables opening.
    GuardedVoid(Module, 102, [this] {
        Devices.clear();
        const int count = std::max(0, int(control_.DeviceCount()));
        for (int n = 1; n <= count; ++n)
            Devices << QStringLiteral("Timy") + QString::number(n);
        SelectedDevice = count > 0 ? 0 : -1;
        OpenEnabled = count > 0;
        Q_EMIT Changed();
    });
}

void TimyUsbLink::OpenClick()
{
    GuardedVoid(Module, 103, [this] {
        if (!usable_ || SelectedDevice < 0)
            return;
        // The control answers 0 for success; on any other answer the state stays as it was.
        // StatusText is left to OnConnectionOpen, so Poll regards the link as closed until that
        // event arrives.
        if (control_.OpenConnection(SelectedDevice) != 0)
            return;
        Messages << QStringLiteral("ALGEUSB Version: ") + control_.Version();
        Messages << QStringLiteral("Driver API Version: ") + control_.DriverInfoAPIVersionAsString();
        Messages << QStringLiteral("Driver Version: ") + control_.DriverInfoDriverVersionAsString() +
                        QStringLiteral(" Build:") + control_.DriverInfoDriverBuildNumberAsString() +
                        QStringLiteral(" Flags:") + control_.DriverInfoFlagsAsString();
        SendCommandEnabled = true;
        FlashEnabled = true;
        Q_EMIT Changed();
    });
}

void TimyUsbLink::CloseClick()
{
    GuardedVoid(Module, 104, [this] {
        // Only the message depends on a successful close. The timer below stops in every case,
        // otherwise Poll could reopen what the user has just closed.
        if (usable_ && control_.CloseConnection() == 0)
            Messages << QStringLiteral("Close done");
        // The automatic re-open ends until a link is chosen again.
        link_.LANUSBTimer->stop();
        Q_EMIT Changed();
    });
}

void TimyUsbLink::SendCommandClick(const QString &command, bool withCR)
{
    GuardedVoid(Module, 105, [&] {
        if (!usable_ || control_.ConnectionStateDeviceIsConnected() == 0)
            return;
        // The Timy ends a command at a carriage return.
        control_.SendCommand(withCR ? command + QLatin1Char('\r') : command);
    });
}

void TimyUsbLink::TimyLogClick()
{
    GuardedVoid(Module, 106, [this] {
        if (!usable_)
            return;
        if (!LogOn)
            control_.LogSwitchOn();
        else
            control_.LogSwitchOff();
        LogOn = !LogOn;
        Q_EMIT Changed();
    });
}

void TimyUsbLink::FlashClick(const QString &fileName)
{
    GuardedVoid(Module, 107, [&] {
        if (!usable_ || control_.ConnectionStateDeviceIsConnected() == 0) {
            addMessage(QStringLiteral("No device open!"));
            return;
        }
        if (!QFileInfo(fileName).isFile()) {
            addMessage(QStringLiteral("Flash File not found!"));
            return;
        }
        // The buttons are disabled and the window told before FlashUpdate is called, so no other
        // command is offered once the update begins.
        FlashEnabled = false;
        CloseEnabled = false;
        SendCommandEnabled = false;
        Progress = 0;
        Q_EMIT Changed();
        if (control_.FlashUpdate(fileName) == 0)
            addMessage(QStringLiteral("Flash ok"));
    });
}

void TimyUsbLink::FlashStateClick()
{
    GuardedVoid(Module, 108, [this] {
        if (usable_)
            addMessage(control_.FlashStateAsString());
    });
}

void TimyUsbLink::ConnectionStateClick()
{
    GuardedVoid(Module, 109, [this] {
        if (usable_)
            addMessage(control_.ConnectionStateAsString());
    });
}

void TimyUsbLink::USBTimerTypeChange(int index)
{
    GuardedVoid(Module, 110, [&] {
        TimingDataType &t = setup_.TimingData;
        // The index is limited before the type is looked up, so -1 from an empty selection becomes
        // type 0. The type's mapping is stored with it, because USBTimyTimeReceived translates
        // inputs by TimerMapping and not by the index.
        t.USBTimerIndex = std::clamp(index, 0, USBTimerTypeCount - 1);
        t.TimerMapping = USBTimer(t.USBTimerIndex).Mapping;
        Q_EMIT Changed();
    });
}

void TimyUsbLink::USBTimyTimeReceived(const QString &s)
{
    GuardedVoid(Module, 111, [&] {
        const std::optional<TimerReading> reading = USBTimyLineReading(s);
        if (!reading)
            return;
        // The mapping is read for each line, so a changed timer type applies from the next impulse
        // on.
        const TimerImpulse impulse = ImpulseOf(*reading, setup_.TimingData.TimerMapping);
        setup_.Impulses->AddTimerInput(impulse.SingleCode, impulse.DualCode, impulse.MicroTime, impulse.RawInput);
    });
}

void TimyUsbLink::Poll()
{
    GuardedVoid(Module, 112, [this] {
        const TimingDataType &t = setup_.TimingData;
        // The connection state is taken from the label: "not" occurs in USBTimyNotConnected and is
        // absent from USBTimyConnected. Rewording either text can therefore start or stop the
        // automatic opening.
        if (StoredTimerLink(t) == TimerLinkKind::USB && t.USBTimerIndex == 1 && StatusText.contains(QLatin1String("not")) &&
            !Devices.isEmpty() && OpenEnabled)
            OpenClick();
    });
}

bool TimyUsbLink::flashStateKnown()
{
    // Gates the button and status changes of both connection events. In any other flash state an
    // opening or closing connection is only logged, and the buttons stay as they are.
    return control_.FlashStateIsUpdated() != 0 || control_.FlashStateIsUndefined() != 0;
}

void TimyUsbLink::OnMessage(const QString &text)
{
    addMessage(text);
}

void TimyUsbLink::OnUSBInputRaw()
{
    GuardedVoid(Module, 113, [this] {
        // The event carries no data, so the chunk is fetched from the control here.
        AddKeepingRecent(RawChunk, control_.LastRawChunk());
        Q_EMIT Changed();
    });
}

void TimyUsbLink::OnUSBInput(const QString &line)
{
    GuardedVoid(Module, 114, [&] {
        // The line goes to the memo before it is parsed, so lines that give no reading can still
        // be seen.
        AddKeepingRecent(USBInput, line);
        // The Timy's own lines are shown only.
        if (!line.startsWith(QLatin1String("TIMY")))
            USBTimyTimeReceived(line);
        Q_EMIT Changed();
    });
}

void TimyUsbLink::OnPnPConnect()
{
    GuardedVoid(Module, 115, [this] {
        Messages << QStringLiteral("OnPnPConnect");
        RefreshDevices();
    });
}

void TimyUsbLink::OnError(qint32, const QString &text)
{
    // The code is dropped and only the text kept. Unlike the two input memos, this one has no line
    // limit.
    ErrorMemo << text;
    Q_EMIT Changed();
}

void TimyUsbLink::OnProgress(qint64 done, qint64 total)
{
    // A total of zero would divide by zero. The percentage is computed in 64 bits and rounds down,
    // so 1 of 3 gives 33. A repeated percentage is skipped to spare redraws, except while the bar
    // is hidden, so that a first report of 0 still shows it.
    if (total <= 0)
        return;
    const int value = int(done * 100 / total);
    if (ProgressVisible && value == Progress)
        return;
    ProgressVisible = true;
    Progress = value;
    Q_EMIT Changed();
}

void TimyUsbLink::OnUpdateCompleted()
{
    ProgressVisible = false;
    addMessage(QStringLiteral("Update Complete"));
}

void TimyUsbLink::OnConnectionOpen()
{
    GuardedVoid(Module, 116, [this] {
        Messages << QStringLiteral("Connection opend") + control_.FlashStateAsString();
        if (flashStateKnown()) {
            CloseEnabled = true;
            SendCommandEnabled = true;
            FlashEnabled = true;
            OpenEnabled = false;
            StatusText = QString::fromLatin1(USBTimyConnected);
        }
        Q_EMIT Changed();
    });
}

void TimyUsbLink::OnConnectionClosed()
{
    GuardedVoid(Module, 117, [this] {
        Messages << QStringLiteral("Connection closed");
        if (flashStateKnown()) {
            OpenEnabled = true;
            CloseEnabled = false;
            SendCommandEnabled = false;
            FlashEnabled = false;
            StatusText = QString::fromLatin1(USBTimyNotConnected);
        }
        Q_EMIT Changed();
    });
}

void TimyUsbLink::OnSendComplete()
{
    addMessage(QStringLiteral("Send Complete"));
}

} // namespace pistora
