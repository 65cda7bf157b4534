#pragma once

// One serial port of the program, named by its port number (SerialPortNumbers.h): the timers, the
// scoreboards, the overlay, the timing log's echo and the timer printers all use this class.
//
// - Received bytes arrive as Received() on the thread that owns the port: the main thread.
// - Text is written in the code page (Cp1252.h), as the devices expect single bytes.
// - FreeTxSpace() is the configured transmit capacity minus what still waits to be sent, so an
//   output can skip a write that would not fit instead of letting the queue grow.
// - A closed device is left alone for a while (ReopenQuietMs) before it is opened again, as some
//   adapters need; the wait is a timer, never a sleep: an Open() in that time is Pending and
//   OpenFinished() follows.
// - A device that goes away while open (an adapter pulled out) closes the port and raises Lost(),
//   instead of the endless read errors a vanished device gives.

#include <QByteArray>
#include <QChar>
#include <QObject>
#include <QString>
#include <QStringList>

class QSerialPort;
class QTimer;

namespace pistora {

struct SerialSettings {
    qint32 Baud = 9600;
    QChar Parity = QLatin1Char('N'); // 'N' none, 'E' even, 'O' odd
    int DataBits = 8;                // 7 or 8
    int StopBits = 1;                // 1 or 2
    // Output ports (scoreboards, the log echo) hold DTR and RTS off: a board or a video system on
    // the line reads nothing into them, and some take a raised line as a reset.
    bool DtrRtsOff = false;
    bool operator==(const SerialSettings &) const = default;
};

class SerialPort : public QObject {
    Q_OBJECT

public:
    enum class OpenResult { Opened, Failed, Pending };

    // `name` says in the error trace and in messages which port this is ("Timer", "Scoreboard").
    explicit SerialPort(const QString &name, QObject *parent = nullptr);
    ~SerialPort() override;

    QString Name() const { return name_; }

    // The port number (0 = none). Changing it closes a port that is open on another number.
    void SetPortNumber(int number);
    int PortNumber() const { return number_; }
    // The device the number stands for now; empty for none or an unassigned number.
    QString Device() const;
    // Whether the number's device is on the machine.
    bool DevicePresent() const;

    // Applied at once, also to an open port.
    void SetSettings(const SerialSettings &settings);
    SerialSettings Settings() const { return settings_; }

    // Opens the device of the port number. Opened or Failed at once; Pending while the device's
    // quiet time after a close runs, then OpenFinished() tells. A failure is recorded in the
    // error trace. An open port stays open (Opened).
    OpenResult Open();
    bool IsOpen() const;
    bool OpenPending() const;
    // Closes the port (an open still pending is dropped).
    void Close();

    // Writes; false when the port is not open or the bytes cannot be queued. Text goes out in
    // the code page.
    bool WriteText(const QString &text);
    bool WriteChar(quint8 character);
    bool WriteBytes(const QByteArray &bytes);

    // The transmit capacity (bytes) and what is free of it now; 0 while closed.
    void SetTxCapacity(qint64 bytes) { txCapacity_ = bytes; }
    qint64 TxCapacity() const { return txCapacity_; }
    qint64 FreeTxSpace() const;

    // The names of the program's ports set to this number, open or not, other than `except`: the
    // one place that tells which functions a port number already serves.
    static QStringList UsersOf(int number, const SerialPort *except = nullptr);

    // How long a device is left after a close; tests shorten it.
    static void SetReopenQuietMs(int ms);
    static int ReopenQuietMs();

Q_SIGNALS:
    void Received(const QByteArray &bytes);
    void OpenFinished(bool opened);
    void Lost();

private:
    bool openNow();
    void deviceFailed(int error);

    QString name_;
    int number_ = 0;
    SerialSettings settings_;
    qint64 txCapacity_ = 4096;
    QSerialPort *port_ = nullptr;
    QTimer *pendingOpen_ = nullptr;
};

// The warning when a port is refused because another function holds it: "the " + `holder` when
// named, "another function" when not.
QString SerialPortTakenText(const QString &holder = QString());

} // namespace pistora
