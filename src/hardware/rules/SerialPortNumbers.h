#pragma once

// Serial port numbers. The files and the set-up windows name a serial port by number ("none" = 0,
// then 1, 2, ...), as a timing crew knows it from the adapter's label; the machine names devices
// by path. One table maps each number to a device, and keeps it: a device keeps its number when
// others come and go, so a stored timer port still means the same adapter after a restart. New
// devices take the lowest free number: first those of /dev/serial/by-id (names that stay the same
// when an adapter is plugged in again), in name order, then the machine's other serial ports. The
// user may change the table. It is kept in the program's settings (Quorvel/Pistora).

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace pistora {

inline constexpr int MaxSerialPortNumber = 10;

class SerialPortNumbers {
public:
    // The machine's serial devices as paths, in the order they take free numbers.
    using DeviceLister = std::function<QStringList()>;

    SerialPortNumbers();

    // The device of a number; empty when none is given.
    QString Device(int number) const;
    // The number of a device; 0 when it has none.
    int NumberOf(const QString &device) const;
    // Whether the number's device is on the machine now.
    bool Present(int number) const;
    // The numbers whose devices are present, ascending.
    QList<int> AvailableNumbers() const;

    // Looks at the machine's devices and gives each one without a number the lowest free one
    // (while one is free); saved when anything was added.
    void Refresh();
    // The user's choice of device for a number (empty: the number is free again); a device moved
    // to another number leaves its old one. Saved at once.
    void SetDevice(int number, const QString &device);
    // The machine's serial devices now, as the table's default order lists them.
    QStringList MachineDevices() const;

    // Reads the table from the settings again (a test or another window changed it).
    void Load();

    // Tests list devices of their own (pseudo-terminals); nullptr restores the machine's.
    void SetDeviceLister(DeviceLister lister);

private:
    void save() const;
    QHash<int, QString> devices_;
    DeviceLister lister_;
};

// The one table of the program.
SerialPortNumbers &ThePortNumbers();

// The machine's serial devices: /dev/serial/by-id in name order, then the other serial ports the
// system reports, each device once.
QStringList ListMachineSerialDevices();

} // namespace pistora
