/*
 * Checks the table that gives serial devices lasting numbers from 1 to 10. Refresh() asks the
 * device lister what is there and numbers new devices; the table is kept in the settings, so
 * another instance can read it. The tests act out plugging and unplugging with files in a
 * temporary folder.
 */
#include "hardware/rules/SerialPortNumbers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace pistora;

namespace {

// Devices are plain files of a folder of the test's own: present while the file exists.
class SerialPortNumbersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The lister reads present each time it is called, so a plug or unplug takes effect at the
        // next Refresh().
        table.SetDeviceLister([this] { return present; });
        // The table starts from the stored settings, so all numbers are emptied to give each test
        // a free table.
        for (int n = 1; n <= MaxSerialPortNumber; ++n)
            table.SetDevice(n, QString());
    }
    QString plug(const QString &name)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        // EXPECT and not ASSERT, because an ASSERT can only be used in a function that returns
        // void.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        if (!present.contains(path))
            present << path;
        return path;
    }
    void unplug(const QString &path)
    {
        QFile::remove(path);
        present.removeAll(path);
    }

    QTemporaryDir dir;
    QStringList present;
    SerialPortNumbers table;
};

TEST_F(SerialPortNumbersTest, NewDevicesTakeTheLowestFreeNumbersInTheirOrder)
{
    const QString a = plug(QStringLiteral("usb-FTDI_A"));
    const QString b = plug(QStringLiteral("usb-FTDI_B"));
    table.Refresh();
    EXPECT_EQ(table.Device(1), a);
    EXPECT_EQ(table.Device(2), b);
    EXPECT_EQ(table.NumberOf(b), 2);
    EXPECT_EQ(table.AvailableNumbers(), (QList<int>{1, 2}));
}

TEST_F(SerialPortNumbersTest, ADeviceKeepsItsNumberWhileOthersComeAndGo)
{
    const QString a = plug(QStringLiteral("a"));
    const QString b = plug(QStringLiteral("b"));
    table.Refresh();
    unplug(a);
    const QString c = plug(QStringLiteral("c"));
    table.Refresh();
    // a's number stays a's: the stored timer port still means that adapter when it is back.
    EXPECT_EQ(table.Device(1), a);
    EXPECT_FALSE(table.Present(1));
    // The new device gets 3, not 1: a number counts as taken while its device is away.
    EXPECT_EQ(table.Device(3), c);
    EXPECT_EQ(table.AvailableNumbers(), (QList<int>{2, 3}));
    plug(QStringLiteral("a"));
    table.Refresh();
    EXPECT_EQ(table.NumberOf(a), 1);
    EXPECT_EQ(table.AvailableNumbers(), (QList<int>{1, 2, 3}));
    EXPECT_EQ(table.NumberOf(b), 2);
}

TEST_F(SerialPortNumbersTest, TheTableIsKeptInTheSettingsAndTheUserMayChangeIt)
{
    const QString a = plug(QStringLiteral("a"));
    const QString b = plug(QStringLiteral("b"));
    table.Refresh();
    table.SetDevice(7, a); // moved: its old number is free again
    EXPECT_EQ(table.Device(1), QString());
    EXPECT_EQ(table.Device(7), a);

    // A new instance reads the settings when it is built. Later changes reach it only through
    // Load(), as below.
    SerialPortNumbers later; // as after a restart
    EXPECT_EQ(later.Device(7), a);
    EXPECT_EQ(later.Device(2), b);
    EXPECT_EQ(later.NumberOf(a), 7);

    table.SetDevice(2, QString());
    table.SetDevice(0, a);  // no such number: nothing changes
    table.SetDevice(11, a);
    later.Load();
    EXPECT_EQ(later.Device(2), QString());
    EXPECT_EQ(later.Device(7), a);
}

TEST_F(SerialPortNumbersTest, NoMoreThanTenNumbersAreGiven)
{
    // Two-digit names from dev00 to dev11 keep the order plain: dev00 to dev09 use up the ten
    // numbers, and dev10 gets 0, which means no number.
    for (int i = 0; i < 12; ++i)
        plug(QStringLiteral("dev%1").arg(i, 2, 10, QLatin1Char('0')));
    table.Refresh();
    EXPECT_EQ(table.AvailableNumbers().size(), MaxSerialPortNumber);
    EXPECT_EQ(table.NumberOf(dir.filePath(QStringLiteral("dev10"))), 0);
}

// This asks the real machine, so it also passes where no device is found, as the loop then has
// nothing to check.
TEST_F(SerialPortNumbersTest, TheMachinesDevicesListEachDeviceOnce)
{
    const QStringList devices = ListMachineSerialDevices();
    QStringList seen;
    for (const QString &d : devices) {
        EXPECT_FALSE(seen.contains(d)) << d.toStdString();
        seen << d;
    }
}

} // namespace
