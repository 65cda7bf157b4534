/*
 * Keeps a table from port numbers to device paths in devices_ and mirrors it in the user's
 * settings. Load() fills it when the table is built, Refresh() adds machine devices that have no
 * number yet, and SetDevice() applies a user's choice; the last two write the whole table back
 * through save(). Numbers run from 1 to MaxSerialPortNumber, and a path stands under at most one
 * of them. An unplugged device keeps its entry, so its number is not handed out again.
 */
#include "hardware/rules/SerialPortNumbers.h"

#include <QDir>
#include <QFileInfo>
#include <QSerialPortInfo>
#include <QSet>
#include <QSettings>

#include <algorithm>

namespace pistora {

namespace {

const QString Group = QStringLiteral("Serial Port Numbers");

QSettings userSettings()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Quorvel"),
                     QStringLiteral("Pistora"));
}

// Follows links to the real device node, so two paths to one device compare equal. A path that
// does not exist has no canonical form and stands for itself.
QString CanonicalDevice(const QString &path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? path : canonical;
}

} // namespace

QStringList ListMachineSerialDevices()
{
    QStringList devices;
    QSet<QString> seen;
    const QDir byId(QStringLiteral("/dev/serial/by-id"));
    // The entries are links to device nodes, not to regular files, so QDir::System is needed to
    // list them.
    QStringList links = byId.entryList(QDir::System | QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &name : links) {
        const QString path = byId.filePath(name);
        const QString canonical = CanonicalDevice(path);
        if (seen.contains(canonical))
            continue;
        seen.insert(canonical);
        devices << path;
    }
    QStringList others;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts()) {
        const QString location = info.systemLocation();
        const QString canonical = CanonicalDevice(location);
        // A port already listed through its by-id link, say /dev/ttyUSB0, is recognised by its
        // resolved path and skipped.
        if (location.isEmpty() || seen.contains(canonical))
            continue;
        seen.insert(canonical);
        others << location;
    }
    std::sort(others.begin(), others.end());
    return devices + others;
}

SerialPortNumbers::SerialPortNumbers()
{
    Load();
}

QString SerialPortNumbers::Device(int number) const
{
    return devices_.value(number);
}

int SerialPortNumbers::NumberOf(const QString &device) const
{
    if (device.isEmpty())
        return 0;
    for (auto it = devices_.cbegin(); it != devices_.cend(); ++it)
        if (it.value() == device)
            return it.key();
    return 0;
}

bool SerialPortNumbers::Present(int number) const
{
    const QString device = Device(number);
    return !device.isEmpty() && QFileInfo::exists(device);
}

QList<int> SerialPortNumbers::AvailableNumbers() const
{
    QList<int> numbers;
    // Counting up gives the ascending order, which the hash does not keep.
    for (int n = 1; n <= MaxSerialPortNumber; ++n)
        if (Present(n))
            numbers << n;
    return numbers;
}

QStringList SerialPortNumbers::MachineDevices() const
{
    return lister_ ? lister_() : ListMachineSerialDevices();
}

void SerialPortNumbers::Refresh()
{
    bool added = false;
    // Stored paths are resolved too: a device stored as /dev/ttyUSB0 is recognised when the list
    // now gives its by-id link, and gets no second number.
    QSet<QString> known;
    for (const QString &device : std::as_const(devices_))
        known.insert(CanonicalDevice(device));
    for (const QString &device : MachineDevices()) {
        if (NumberOf(device) != 0 || known.contains(CanonicalDevice(device)))
            continue;
        int free = 0;
        // With 1, 2 and 4 taken, the new device gets 3.
        for (int n = 1; n <= MaxSerialPortNumber && free == 0; ++n)
            if (!devices_.contains(n))
                free = n;
        if (free == 0)
            break;
        devices_.insert(free, device);
        known.insert(CanonicalDevice(device));
        added = true;
    }
    if (added)
        save();
}

void SerialPortNumbers::SetDevice(int number, const QString &device)
{
    if (number < 1 || number > MaxSerialPortNumber)
        return;
    // Moving a device from 2 to 5 frees 2 and drops whatever 5 held before.
    if (const int old = NumberOf(device); old != 0 && old != number)
        devices_.remove(old);
    if (device.isEmpty())
        devices_.remove(number);
    else
        devices_.insert(number, device);
    save();
}

void SerialPortNumbers::Load()
{
    devices_.clear();
    QSettings s = userSettings();
    s.beginGroup(Group);
    for (int n = 1; n <= MaxSerialPortNumber; ++n) {
        const QString device = s.value(QString::number(n)).toString();
        // When a path is stored under two numbers the lower one wins, as the loop counts up.
        if (!device.isEmpty() && NumberOf(device) == 0)
            devices_.insert(n, device);
    }
    s.endGroup();
}

void SerialPortNumbers::SetDeviceLister(DeviceLister lister)
{
    lister_ = std::move(lister);
}

void SerialPortNumbers::save() const
{
    QSettings s = userSettings();
    s.beginGroup(Group);
    // An empty key removes all keys of the group, so freed numbers do not come back at the next
    // Load().
    s.remove(QString());
    for (auto it = devices_.cbegin(); it != devices_.cend(); ++it)
        s.setValue(QString::number(it.key()), it.value());
    s.endGroup();
    s.sync();
}

SerialPortNumbers &ThePortNumbers()
{
    // Built, and so loaded, at the first call. That does not look for new devices; they get their
    // numbers from Refresh().
    static SerialPortNumbers table;
    return table;
}

} // namespace pistora
