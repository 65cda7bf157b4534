#pragma once

// The ALGE Timy on its USB link, through the USB Timy control (vendor-interfaces/TimyUsb.h): the
// control window's state (device list, buttons, the four memos, the flash progress), what its
// buttons and the control's events do, the automatic re-open on the shared LAN/USB tick and the
// Timy's input lines into the impulse queue. The window "USB Timy Control - courtesy of ALGE"
// shows it and forwards the clicks.

#include "hardware/rules/TimerLink.h"
#include "hardware/rules/TimerParsers.h"
#include "vendor-interfaces/TimyUsb.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace pistora {

class TimerSetup;

// What an input line of the USB Timy gives: the line without its last four characters read by
// the Timy's rule (channel 0 is input 1; inputs 1..8 only). Nothing for any other line.
std::optional<TimerReading> USBTimyLineReading(const QString &s);

// The USB state label's texts.
inline constexpr const char *USBTimyNotConnected = "ALGE Timy Status : not connected";
inline constexpr const char *USBTimyConnected = "ALGE Timy Status : connected";

// What Messages shows when the control cannot be prepared.
QStringList USBTimyDriverMissingLines();

// A memo that keeps its 30 most recent lines.
inline constexpr int USBTimyMemoLines = 30;

class TimyUsbLink : public QObject, public NetworkTimerLink, public TimyUsbEvents {
    Q_OBJECT

public:
    TimyUsbLink(TimerSetup &setup, TimerLink &link, TimyUsbControl &control, QObject *parent = nullptr);
    ~TimyUsbLink() override;

    TimyUsbControl &Control() const { return control_; }

    // Creation: the events connected, the control prepared, the devices listed; when the control
    // cannot be prepared, the driver is said to be missing and the link stays unusable.
    void FormCreate();
    bool Usable() const { return usable_; }

    // The window's state.
    QStringList Devices; // "Timy1", "Timy2", ...
    int SelectedDevice = -1;
    bool OpenEnabled = true;
    bool CloseEnabled = true;
    bool SendCommandEnabled = true;
    bool FlashEnabled = true;
    bool LogOn = false; // the caption "Timy Log ON" (else "Timy Log OFF")
    bool ProgressVisible = false;
    int Progress = 0;
    QStringList Messages, RawChunk, USBInput, ErrorMemo;
    QString StatusText = QString::fromLatin1(USBTimyNotConnected);

    // The buttons.
    void OpenClick();
    void CloseClick();
    void SendCommandClick(const QString &command, bool withCR);
    void TimyLogClick();
    void FlashClick(const QString &fileName);
    void FlashStateClick();
    void ConnectionStateClick();
    void RefreshDevices();

    // The set-up window's USB type list.
    void USBTimerTypeChange(int index);
    // One input line of the Timy into the queue.
    void USBTimyTimeReceived(const QString &s);

    // NetworkTimerLink: the automatic re-open, on the shared tick while the USB link is chosen.
    void Poll() override;

    // TimyUsbEvents.
    void OnMessage(const QString &text) override;
    void OnUSBInputRaw() override;
    void OnUSBInput(const QString &line) override;
    void OnPnPConnect() override;
    void OnError(qint32 code, const QString &text) override;
    void OnProgress(qint64 done, qint64 total) override;
    void OnUpdateCompleted() override;
    void OnConnectionOpen() override;
    void OnConnectionClosed() override;
    void OnSendComplete() override;

Q_SIGNALS:
    // Something the window or the set-up window's USB panel shows changed.
    void Changed();

private:
    void addMessage(const QString &text);
    bool flashStateKnown();

    TimerSetup &setup_;
    TimerLink &link_;
    TimyUsbControl &control_;
    bool usable_ = false;
};

} // namespace pistora
