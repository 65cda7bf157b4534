#pragma once

// The ALGE Timy's USB control (an ActiveX control on Windows): the operations and events the
// program uses and what it relies on. The control lists the attached Timy devices, opens one,
// sends it commands, flashes its firmware and reports every line the Timy sends. There is no such
// control on Linux and its device protocol is not published, so AbsentTimyUsbControl stands in:
// its Init fails, and the USB Timy control window says that the driver is missing.

#include <QString>
#include <QtGlobal>

namespace pistora {

// What the control reports, on the window thread.
class TimyUsbEvents {
public:
    virtual ~TimyUsbEvents();
    virtual void OnMessage(const QString &text) = 0;
    // A raw chunk came; the control's LastRawChunk holds it.
    virtual void OnUSBInputRaw() = 0;
    // One input line of the Timy.
    virtual void OnUSBInput(const QString &line) = 0;
    // A device was plugged in.
    virtual void OnPnPConnect() = 0;
    virtual void OnError(qint32 code, const QString &text) = 0;
    // Flash progress: bytes done of the total.
    virtual void OnProgress(qint64 done, qint64 total) = 0;
    virtual void OnUpdateCompleted() = 0;
    virtual void OnConnectionOpen() = 0;
    virtual void OnConnectionClosed() = 0;
    virtual void OnSendComplete() = 0;
};

class TimyUsbControl {
public:
    virtual ~TimyUsbControl();

    // The events go to `events` from now on (nullptr: nowhere); done before Init.
    virtual void SetEvents(TimyUsbEvents *events) = 0;
    // Prepares the control; false when it cannot (no driver).
    virtual bool Init() = 0;
    // Attached Timy devices, 0 or more.
    virtual qint32 DeviceCount() = 0;
    // The device at that 0-based position of the list; 0 = opened.
    virtual qint32 OpenConnection(qint32 device) = 0;
    // 0 = closed.
    virtual qint32 CloseConnection() = 0;
    virtual QString Version() = 0;
    virtual QString DriverInfoAPIVersionAsString() = 0;
    virtual QString DriverInfoDriverVersionAsString() = 0;
    virtual QString DriverInfoDriverBuildNumberAsString() = 0;
    virtual QString DriverInfoFlagsAsString() = 0;
    // Non-zero while a device is open.
    virtual qint32 ConnectionStateDeviceIsConnected() = 0;
    virtual QString ConnectionStateAsString() = 0;
    virtual QString FlashStateAsString() = 0;
    virtual qint32 FlashStateIsUpdated() = 0;
    virtual qint32 FlashStateIsUndefined() = 0;
    virtual void SendCommand(const QString &command) = 0;
    // The control's own log file.
    virtual void LogSwitchOn() = 0;
    virtual void LogSwitchOff() = 0;
    // Writes the firmware file to the device; 0 = success. Progress and completion come as events.
    virtual qint32 FlashUpdate(const QString &fileName) = 0;
    // The bytes last received, as text.
    virtual QString LastRawChunk() = 0;
};

// The stand-in where the control does not exist: Init fails, there is never a device.
class AbsentTimyUsbControl : public TimyUsbControl {
public:
    void SetEvents(TimyUsbEvents *) override {}
    bool Init() override { return false; }
    qint32 DeviceCount() override { return 0; }
    qint32 OpenConnection(qint32) override { return -1; }
    qint32 CloseConnection() override { return -1; }
    QString Version() override { return QString(); }
    QString DriverInfoAPIVersionAsString() override { return QString(); }
    QString DriverInfoDriverVersionAsString() override { return QString(); }
    QString DriverInfoDriverBuildNumberAsString() override { return QString(); }
    QString DriverInfoFlagsAsString() override { return QString(); }
    qint32 ConnectionStateDeviceIsConnected() override { return 0; }
    QString ConnectionStateAsString() override { return QString(); }
    QString FlashStateAsString() override { return QString(); }
    qint32 FlashStateIsUpdated() override { return 0; }
    qint32 FlashStateIsUndefined() override { return 0; }
    void SendCommand(const QString &) override {}
    void LogSwitchOn() override {}
    void LogSwitchOff() override {}
    qint32 FlashUpdate(const QString &) override { return -1; }
    QString LastRawChunk() override { return QString(); }
};

// The control in force; installing nullptr restores the stand-in. The caller keeps ownership.
// The timing station takes the one in force when it is made.
TimyUsbControl &TheTimyUsbControl();
void InstallTimyUsbControl(TimyUsbControl *control);

} // namespace pistora
