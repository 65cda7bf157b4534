#pragma once

// The machine as a test sees it while one of these lives: no serial device at any port number
// until the test puts one there, and a short quiet time before a closed device opens again. Made
// after the clean program's set-up (which puts the port table back), gone before its tear-down.

#include "hardware/rules/SerialPort.h"
#include "hardware/rules/SerialPortNumbers.h"

namespace pistora::test {

class NoSerialDevices {
public:
    NoSerialDevices()
    {
        SerialPort::SetReopenQuietMs(50);
        ThePortNumbers().SetDeviceLister([] { return QStringList(); });
        for (int n = 1; n <= MaxSerialPortNumber; ++n)
            ThePortNumbers().SetDevice(n, QString());
    }
    ~NoSerialDevices()
    {
        SerialPort::SetReopenQuietMs(500);
        ThePortNumbers().SetDeviceLister(nullptr);
    }
    NoSerialDevices(const NoSerialDevices &) = delete;
    NoSerialDevices &operator=(const NoSerialDevices &) = delete;
};

} // namespace pistora::test
