/*
 * Plays the USB control: commands are logged, and opening or closing a connection calls the
 * registered events before returning.
 */
#include "support/FakeTimyUsb.h"

namespace pistora::test {

FakeTimyUsb::FakeTimyUsb()
{
    InstallTimyUsbControl(this);
}

FakeTimyUsb::~FakeTimyUsb()
{
    InstallTimyUsbControl(nullptr);
}

bool FakeTimyUsb::Init()
{
    Calls << QStringLiteral("Init");
    return InitWorks;
}

qint32 FakeTimyUsb::OpenConnection(qint32 device)
{
    Calls << QStringLiteral("OpenConnection %1").arg(device);
    // Devices count from 0: with one attached, device 0 opens and device 1 gives 1 without an
    // event.
    if (device < 0 || device >= Devices)
        return 1;
    // Set before the event, so a handler asking for the state sees it open.
    Open = true;
    if (Events)
        Events->OnConnectionOpen();
    return 0;
}

qint32 FakeTimyUsb::CloseConnection()
{
    Calls << QStringLiteral("CloseConnection");
    if (!Open)
        return 1;
    Open = false;
    if (Events)
        Events->OnConnectionClosed();
    return 0;
}

qint32 FakeTimyUsb::FlashUpdate(const QString &fileName)
{
    Calls << QStringLiteral("FlashUpdate ") + fileName;
    return 0;
}

} // namespace pistora::test
