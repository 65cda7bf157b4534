#pragma once

// A scripted USB Timy control: a test sets how many devices are attached and what the control
// answers, raises its events, and reads back what the program asked of it. Installs itself for its
// lifetime.

#include "vendor-interfaces/TimyUsb.h"

#include <QStringList>

namespace pistora::test {

class FakeTimyUsb : public TimyUsbControl {
public:
    FakeTimyUsb();
    ~FakeTimyUsb() override;

    void SetEvents(TimyUsbEvents *events) override { Events = events; }
    bool Init() override;
    qint32 DeviceCount() override { return Devices; }
    qint32 OpenConnection(qint32 device) override;
    qint32 CloseConnection() override;
    QString Version() override { return QStringLiteral("2.1"); }
    QString DriverInfoAPIVersionAsString() override { return QStringLiteral("3.0"); }
    QString DriverInfoDriverVersionAsString() override { return QStringLiteral("1.4"); }
    QString DriverInfoDriverBuildNumberAsString() override { return QStringLiteral("77"); }
    QString DriverInfoFlagsAsString() override { return QStringLiteral("0"); }
    qint32 ConnectionStateDeviceIsConnected() override { return Open ? 1 : 0; }
    QString ConnectionStateAsString() override { return Open ? QStringLiteral("open") : QStringLiteral("closed"); }
    QString FlashStateAsString() override { return QStringLiteral(" (updated)"); }
    qint32 FlashStateIsUpdated() override { return 1; }
    qint32 FlashStateIsUndefined() override { return 0; }
    void SendCommand(const QString &command) override { Calls << QStringLiteral("SendCommand ") + command; }
    void LogSwitchOn() override { Calls << QStringLiteral("LogSwitchOn"); }
    void LogSwitchOff() override { Calls << QStringLiteral("LogSwitchOff"); }
    qint32 FlashUpdate(const QString &fileName) override;
    QString LastRawChunk() override { return RawChunk; }

    // Script.
    bool InitWorks = true;
    qint32 Devices = 1;
    QString RawChunk;
    // State and record.
    TimyUsbEvents *Events = nullptr;
    bool Open = false;
    QStringList Calls;
};

} // namespace pistora::test
