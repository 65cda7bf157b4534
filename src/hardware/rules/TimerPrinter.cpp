/*
 * Turns a line of text into the bytes that the chosen timer's built-in printer expects and sends
 * them over the serial port, the LAN link or the PTB library. PrinterLineFor picks route and
 * framing from the set-up, and deliver carries the result out. Single lines are sent at once or
 * dropped, while report lines that do not fit the serial port go to TimerPrinterQueue, which
 * retries them from a 50 ms timer. Both serial paths end in WriteSerialNow, so a line goes out
 * whole or not at all.
 */
#include "hardware/rules/TimerPrinter.h"

#include "core/base/Cp1252.h"
#include "core/base/ErrorTrace.h"
#include "core/base/TextUtils.h"
#include "core/records/TimingWindowSettings.h"
#include "hardware/rules/SerialPort.h"
#include "hardware/rules/TimerSetup.h"
#include "vendor-interfaces/PtbLibrary.h"

#include <QTimer>

namespace pistora {

namespace {

const char *const Module = "TimerPrinter";

constexpr int TimyMaxChars = 99;

// Sends a serial line now when it fits; false when it did not.
bool WriteSerialNow(TimerSetup &setup, const QByteArray &line)
{
    SerialPort &port = *setup.TimerSerial;
    // The free space must exceed the line's size: a 20-byte line needs at least 21 bytes free.
    if (!port.IsOpen() || port.FreeTxSpace() <= line.size())
        return false;
    return port.WriteBytes(line);
}

} // namespace

// Adds up the Windows-1252 bytes and writes the sum modulo 65536 as four upper-case hex digits.
// "PL A" gives 80 + 76 + 32 + 65 = 253, so "00FD".
QString CP540Checksum(const QString &p)
{
    quint32 sum = 0;
    // Without the cast, a character above 127 would count as negative where char is signed.
    for (const char c : ToCp1252(p))
        sum += quint8(c);
    return QStringLiteral("%1").arg(sum % 65536, 4, 16, QLatin1Char('0')).toUpper();
}

QByteArray CP540SerialPrinterLine(const QString &s)
{
    // The checksum covers "PL " and the text, but neither the "#" before them nor the tab after
    // them.
    const QString p = QStringLiteral("PL ") + s;
    return ToCp1252(QStringLiteral("#") + p + QLatin1Char('\t') + CP540Checksum(p) + QStringLiteral("\r\n"));
}

QByteArray CP540LanPrinterLine(const QString &s)
{
    return ToCp1252(QStringLiteral("#PL ") + s + QLatin1Char('\t'));
}

QByteArray TimyPrinterLine(const QString &s)
{
    // The cut to 99 applies to the text alone; "DTP" and the CR come on top.
    return ToCp1252(QStringLiteral("DTP") + s.left(TimyMaxChars) + QLatin1Char('\r'));
}

QByteArray Rei2PrinterLine(const QString &s)
{
    return QByteArray(1, char(25)) + ToCp1252(s) + QByteArray("\r\n");
}

TimerPrinterLanLink::~TimerPrinterLanLink() = default;

PrinterLine CP540PrinterLineFor(const TimerSetup &setup, const QString &s)
{
    if (setup.TimingData.SerialLAN != 0)
        return {PrinterRoute::Lan, CP540LanPrinterLine(s)};
    return {PrinterRoute::Serial, CP540SerialPrinterLine(s)};
}

PrinterLine PrinterLineFor(const TimerSetup &setup, const QString &s)
{
    // The PTB choice goes first, so it wins whatever timer type is set.
    if (setup.PTBSelected)
        return {PrinterRoute::Ptb, ToCp1252(PadRight(s, PtbLineChars))};
    if (setup.TIMY()) {
        // The USB Timy's control has no printer command.
        if (!setup.SerialLinkChosen())
            return {};
        return {PrinterRoute::Serial, TimyPrinterLine(s)};
    }
    if (setup.REI2())
        return {PrinterRoute::Serial, Rei2PrinterLine(s)};
    // Only a CP 540 family timer takes "#PL" lines; the port of any other timer gets nothing
    // it might read as a command.
    if (setup.CP540())
        return CP540PrinterLineFor(setup, s);
    return {};
}

TimerPrinter::TimerPrinter(TimerSetup &setup, QObject *parent) : QObject(parent), Queue(setup), setup_(setup) {}

bool TimerPrinter::writeSerialNow(const QByteArray &line)
{
    return WriteSerialNow(setup_, line);
}

void TimerPrinter::writePtb(const QByteArray &bytes)
{
    // Checked here too because SendToPTBPrinter comes straight to this method, without
    // PrinterLineFor.
    if (!setup_.PTBSelected)
        return;
    // The library takes 24 single bytes and a 0 byte.
    PtbLineBuffer buffer{};
    // The buffer starts zeroed and at most PtbLineChars bytes are copied, so the closing 0 byte
    // stays in place.
    for (int i = 0; i < PtbLineChars && i < bytes.size(); ++i)
        buffer[std::size_t(i)] = bytes[i];
    ThePtbLibrary().PTB_WriteToPrinter(setup_.PTBHandle, buffer);
}

// Serial lines wait behind a report that is still going out, or, when `queueSerial` is set,
// whenever they do not fit; otherwise a line that does not fit is dropped.
void TimerPrinter::deliver(const PrinterLine &line, bool queueSerial)
{
    switch (line.Route) {
    case PrinterRoute::None:
        return;
    case PrinterRoute::Ptb:
        writePtb(line.Bytes);
        return;
    case PrinterRoute::Lan:
        // Without a connected link the line is dropped; LAN lines are never queued, not even those
        // of a report.
        if (lanLink_ && lanLink_->Connected())
            lanLink_->WriteLine(line.Bytes);
        return;
    case PrinterRoute::Serial:
        // Writing directly while older lines wait would print this one ahead of them.
        if (Queue.Busy()) {
            Queue.Add(line.Bytes);
            return;
        }
        if (!writeSerialNow(line.Bytes) && queueSerial)
            Queue.Add(line.Bytes);
        return;
    }
}

bool TimerPrinter::CP540() const
{
    return Guarded(Module, 101, false, [this] { return setup_.CP540(); });
}

void TimerPrinter::SendToPrinter(const QString &s)
{
    GuardedVoid(Module, 102, [&] {
        if (!TimingWindowSettings.TimerPrinting)
            return;
        deliver(PrinterLineFor(setup_, s), false);
    });
}

// Skips both the TimerPrinting setting and the check of the timer type, unlike SendToPrinter.
void TimerPrinter::SendTo540Printer(const QString &s)
{
    GuardedVoid(Module, 103, [&] { deliver(CP540PrinterLineFor(setup_, s), false); });
}

void TimerPrinter::SendToPTBPrinter(const QString &s)
{
    GuardedVoid(Module, 104, [&] { writePtb(ToCp1252(PadRight(s, PtbLineChars))); });
}

// Copies come out one whole report after another: two copies of lines A, B print A, B, A, B. A PTB
// printer gets the report even when TimerPrinting is off.
void TimerPrinter::PrintTimerReport(const QStringList &lines, int copies)
{
    GuardedVoid(Module, 105, [&] {
        if (copies < 1)
            return;
        for (int copy = 1; copy <= copies; ++copy) {
            for (const QString &line : lines) {
                if (setup_.PTBSelected)
                    SendToPTBPrinter(line);
                else if (TimingWindowSettings.TimerPrinting)
                    deliver(PrinterLineFor(setup_, line), true);
            }
        }
    });
}

TimerPrinterQueue::TimerPrinterQueue(TimerSetup &setup, QObject *parent) : QObject(parent), setup_(setup)
{
    timer_ = new QTimer(this);
    timer_->setInterval(50);
    connect(timer_, &QTimer::timeout, this, [this] { Drain(); });
}

void TimerPrinterQueue::Add(const QByteArray &line)
{
    lines_.append(line);
    // Starting a running QTimer again would begin its 50 ms anew, so quick additions could keep
    // putting off the next Drain.
    if (!timer_->isActive())
        timer_->start();
}

void TimerPrinterQueue::Drain()
{
    GuardedVoid(Module, 106, [&] {
        // With the port closed the waiting lines are discarded, not kept for a later opening; the
        // error trace records it only if there were any.
        if (!setup_.TimerSerial->IsOpen()) {
            if (!lines_.isEmpty())
                LogErrorTrace(QString::fromLatin1(Module), 107, QStringLiteral("EInOutError"));
            Clear();
            return;
        }
        // A line leaves the list only after it was written, so one that fails stays in front for
        // the next tick and the order holds.
        while (!lines_.isEmpty() && WriteSerialNow(setup_, lines_.front()))
            lines_.removeFirst();
        if (lines_.isEmpty())
            timer_->stop();
    });
}

void TimerPrinterQueue::Clear()
{
    lines_.clear();
    timer_->stop();
}

} // namespace pistora
