/*
 * Ties a port number to an open QSerialPort and moves bytes both ways. Open() goes to openNow()
 * straight away or leaves it to the pendingOpen_ timer, which answers through OpenFinished().
 * port_ is set after the device has opened and nulled before it is closed, so it doubles as the
 * open state that reading, writing and settings test. Bytes arrive through readyRead and leave
 * through WriteBytes(); a failing device ends in Close() and then Lost(). The port list, the close
 * times and the quiet time are shared by the ports without a lock, hence the main-thread rule.
 */
#include "hardware/rules/SerialPort.h"

#include "core/base/Cp1252.h"
#include "core/base/ErrorTrace.h"
#include "hardware/rules/SerialPortNumbers.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QSerialPort>
#include <QTimer>

namespace pistora {

namespace {

const char *const Module = "TimingTest";

int quietMs = 500;

// When each device was last closed, by whichever port closed it: the quiet time belongs to the
// device, so another port may take a different device at once.
QHash<QString, QElapsedTimer> &closedAt()
{
    static QHash<QString, QElapsedTimer> times;
    return times;
}

// Milliseconds still to wait for this exact device string, 0 when no close is recorded for it.
// With quietMs at 500 and 200 ms elapsed, 300 are left; after 600 ms the negative difference
// becomes 0.
qint64 QuietLeftMs(const QString &device)
{
    auto it = closedAt().constFind(device);
    if (it == closedAt().cend() || !it->isValid())
        return 0;
    const qint64 left = quietMs - it->elapsed();
    return left > 0 ? left : 0;
}

void MarkClosed(const QString &device)
{
    if (device.isEmpty())
        return;
    QElapsedTimer t;
    t.start();
    closedAt().insert(device, t);
}

// Any letter but 'E' and 'O', lower case included, means no parity.
QSerialPort::Parity ParityOf(QChar parity)
{
    if (parity == QLatin1Char('E'))
        return QSerialPort::EvenParity;
    if (parity == QLatin1Char('O'))
        return QSerialPort::OddParity;
    return QSerialPort::NoParity;
}

// Every port of the program, for UsersOf. Ports live on the main thread only.
QList<SerialPort *> &allPorts()
{
    static QList<SerialPort *> ports;
    return ports;
}

} // namespace

SerialPort::SerialPort(const QString &name, QObject *parent) : QObject(parent), name_(name)
{
    allPorts().append(this);
    pendingOpen_ = new QTimer(this);
    pendingOpen_->setSingleShot(true);
    // The timeout goes to openNow() and not to Open(), so the answer is a plain opened or failed
    // and cannot be Pending once more.
    connect(pendingOpen_, &QTimer::timeout, this, [this] { Q_EMIT OpenFinished(openNow()); });
}

SerialPort::~SerialPort()
{
    // Taken off the list before the object goes, or UsersOf() would follow a dangling pointer.
    allPorts().removeAll(this);
    Close();
}

QStringList SerialPort::UsersOf(int number, const SerialPort *except)
{
    QStringList users;
    // Ports set to none share the number 0, yet they do not compete for a device.
    if (number == 0)
        return users;
    for (const SerialPort *port : allPorts())
        if (port != except && port->number_ == number)
            users << port->name_;
    return users;
}

void SerialPort::SetReopenQuietMs(int ms)
{
    quietMs = ms;
}

int SerialPort::ReopenQuietMs()
{
    return quietMs;
}

void SerialPort::SetPortNumber(int number)
{
    if (number == number_)
        return;
    // Close() also stops a pending open. openNow() looks the device up when it runs, so a wait
    // begun for the old number would otherwise open the new number's device.
    Close();
    number_ = number;
}

QString SerialPort::Device() const
{
    return number_ > 0 ? ThePortNumbers().Device(number_) : QString();
}

bool SerialPort::DevicePresent() const
{
    const QString device = Device();
    return !device.isEmpty() && QFileInfo::exists(device);
}

void SerialPort::SetSettings(const SerialSettings &settings)
{
    settings_ = settings;
    // While the port is closed the settings are just kept, and openNow() applies them. A DataBits
    // other than 7 counts as 8 and a StopBits other than 2 as 1, here as there.
    if (port_) {
        port_->setBaudRate(settings_.Baud);
        port_->setParity(ParityOf(settings_.Parity));
        port_->setDataBits(settings_.DataBits == 7 ? QSerialPort::Data7 : QSerialPort::Data8);
        port_->setStopBits(settings_.StopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop);
    }
}

SerialPort::OpenResult SerialPort::Open()
{
    return Guarded(Module, 301, OpenResult::Failed, [this] {
        if (IsOpen())
            return OpenResult::Opened;
        // A second call during the wait leaves the timer running, so one OpenFinished() answers
        // both.
        if (pendingOpen_->isActive())
            return OpenResult::Pending;
        const QString device = Device();
        if (device.isEmpty())
            return OpenResult::Failed;
        if (const qint64 left = QuietLeftMs(device); left > 0) {
            pendingOpen_->start(int(left));
            return OpenResult::Pending;
        }
        return openNow() ? OpenResult::Opened : OpenResult::Failed;
    });
}

bool SerialPort::openNow()
{
    return Guarded(Module, 302, false, [this] {
        // Looked up again, as the table may have changed while the timer ran.
        const QString device = Device();
        if (device.isEmpty())
            return false;
        auto *port = new QSerialPort(this);
        port->setPortName(device);
        port->setBaudRate(settings_.Baud);
        port->setParity(ParityOf(settings_.Parity));
        port->setDataBits(settings_.DataBits == 7 ? QSerialPort::Data7 : QSerialPort::Data8);
        port->setStopBits(settings_.StopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop);
        port->setFlowControl(QSerialPort::NoFlowControl);
        if (!port->open(QIODevice::ReadWrite)) {
            // port_ does not point to this object yet, so Close() would not find it. As a child of
            // this it would stay until the SerialPort is destroyed.
            delete port;
            throw EInOutError("serial port " + device.toStdString() + " cannot be opened");
        }
        if (settings_.DtrRtsOff) {
            // A pseudo-terminal has no modem lines; that is no reason to refuse the port.
            port->setDataTerminalReady(false);
            port->setRequestToSend(false);
            // This comes before errorOccurred is connected, so a refused line setting does not
            // reach deviceFailed().
            port->clearError();
        }
        port_ = port;
        connect(port_, &QSerialPort::readyRead, this, [this] {
            if (port_) {
                const QByteArray bytes = port_->readAll();
                if (!bytes.isEmpty())
                    Q_EMIT Received(bytes);
            }
        });
        connect(port_, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError error) {
            deviceFailed(int(error));
        });
        return true;
    });
}

void SerialPort::deviceFailed(int error)
{
    GuardedVoid(Module, 303, [&] {
        // A vanished device (or a read that fails) would report the same error on every turn of
        // the event loop; the port is closed and its owner told, so the loop stays free.
        if (error != QSerialPort::ResourceError && error != QSerialPort::ReadError)
            return;
        if (!port_)
            return;
        // Closed before Lost() is raised, so an owner that reacts to it finds IsOpen() false.
        Close();
        Q_EMIT Lost();
    });
}

bool SerialPort::IsOpen() const
{
    return port_ && port_->isOpen();
}

bool SerialPort::OpenPending() const
{
    return pendingOpen_->isActive();
}

void SerialPort::Close()
{
    pendingOpen_->stop();
    if (!port_)
        return;
    // port_ is cleared and the signals are cut before close(), so nothing the device still reports
    // comes back into this object. deleteLater() is needed because Close() can run inside a signal
    // of this very QSerialPort, by way of deviceFailed() or a Received() handler.
    QSerialPort *port = port_;
    port_ = nullptr;
    port->disconnect(this);
    port->close();
    port->deleteLater();
    MarkClosed(port->portName());
}

bool SerialPort::WriteText(const QString &text)
{
    return WriteBytes(ToCp1252(text));
}

bool SerialPort::WriteChar(quint8 character)
{
    return WriteBytes(QByteArray(1, char(character)));
}

bool SerialPort::WriteBytes(const QByteArray &bytes)
{
    return Guarded(Module, 304, false, [&] {
        if (!IsOpen())
            return false;
        // write() queues the bytes, so true means accepted, not sent. The transmit capacity is not
        // enforced here: a caller that wants to keep to it asks FreeTxSpace() first.
        return port_->write(bytes) == bytes.size();
    });
}

qint64 SerialPort::FreeTxSpace() const
{
    if (!IsOpen())
        return 0;
    // With the default capacity of 4096 and 4000 bytes waiting, 96 are free. The queue can outgrow
    // the capacity, and then the answer is 0, not a negative number.
    const qint64 free = txCapacity_ - port_->bytesToWrite();
    return free > 0 ? free : 0;
}

QString SerialPortTakenText(const QString &holder)
{
    return QStringLiteral("Sorry, that serial port is already\rassigned to ") +
           (holder.isEmpty() ? QStringLiteral("another function") : QStringLiteral("the ") + holder);
}

} // namespace pistora
