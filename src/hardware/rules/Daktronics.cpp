/*
 * Builds text records for a Daktronics display controller and keeps the display fed once a second.
 * The timer's tick picks the content by the chosen display type, and both the tick and the page
 * series end in SendToDak, which prepares the text, updates the monitor lines and hands the bytes
 * to the serial port and to each UDP target that is on. DakSeries holds the pages and the place in
 * them; ShowSeriesPage calls Advance before it reads CurrentText. Pages have to be added before
 * StartSeries, which does nothing on an empty series.
 */
#include "hardware/rules/Daktronics.h"

#include "core/base/Clock.h"
#include "core/base/Cp1252.h"
#include "core/base/ErrorTrace.h"
#include "core/model/Defaults.h"
#include "core/records/ScoreboardSettings.h"
#include "hardware/rules/SerialPort.h"
#include "hardware/rules/TimingLog.h"

#include <QHostAddress>
#include <QTimer>
#include <QUdpSocket>

namespace pistora {

namespace {

const char *const Module = "Dak";

// Cuts first and pads second, so the result has exactly `width` characters: at width 4, "AB"
// becomes "AB  " and "ABCDE" becomes "ABCD".
QString Fitted(const QString &s, int width)
{
    return s.left(width).leftJustified(width, QLatin1Char(' '));
}

QString TwoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

QString DakLineText(const QString &s, bool blankType, qint64 timeOfDayMs)
{
    QString text = s;
    // Each bracket is swapped for one blank rather than removed, so the columns after it do not
    // shift.
    text.replace(QLatin1Char('('), QLatin1Char(' ')).replace(QLatin1Char(')'), QLatin1Char(' '));
    if (blankType)
        return text;
    // The prefix counts towards the frame's width: its ten characters leave 210 of the 220 serial
    // characters for the text itself.
    return FormatClockHHNNSS(timeOfDayMs * 1000) + QStringLiteral("  ") + text;
}

int DakFrame(int frame)
{
    return frame >= 1 && frame <= 9 ? frame : 1;
}

QByteArray DakSerialRecord(int frame, const QString &s)
{
    // The length is fixed whatever the text: 1 + 1 + 2 + 4 + 220 + 1 = 229 characters. The
    // free-space test in SendToDak has to stay above that.
    const QString record = QStringLiteral("\r0") + TwoDigits(DakFrame(frame)) + QStringLiteral("    ") +
                           Fitted(s, DakSerialTextWidth) + QStringLiteral("\r");
    return ToCp1252(record);
}

QByteArray DakDatagram(int changeDigit, int frame, const QString &s)
{
    // The double remainder keeps the digit to one character even for a negative count: -3 gives
    // -3, then 7, then 7.
    const QString datagram = QStringLiteral("\r") + QString::number(((changeDigit % 10) + 10) % 10) +
                             TwoDigits(DakFrame(frame)) + QStringLiteral("    ") + Fitted(s, DakUdpTextWidth) +
                             QStringLiteral("\r");
    // Clearing the top bit turns an accented letter into a different one: "é" is 0xE9 and goes out
    // as 0x69, "i".
    QByteArray bytes = datagram.toLatin1();
    // The controller reads 7-bit text.
    for (char &c : bytes)
        c = char(c & 0x7F);
    return bytes;
}

QStringList DakMonitorRuler()
{
    // Column c of the text stands at position c + 1 of a line, after the two characters of ">>".
    QString hundreds(2 + 300, QLatin1Char(' '));
    QString tens(2 + 300, QLatin1Char(' '));
    QString units = QStringLiteral("  ");
    for (int column = 1; column <= 300; ++column)
        units += QChar(QLatin1Char(char('0' + column % 10)));
    // Read downwards, the three lines give the column: column 120 has 1, 2 and 0 at position 121.
    for (int column = 10; column <= 300; column += 10) {
        hundreds[column + 1] = QChar(QLatin1Char(char('0' + (column / 100) % 10)));
        tens[column + 1] = QChar(QLatin1Char(char('0' + (column / 10) % 10)));
    }
    const QString label = QStringLiteral("Sent to Dak:");
    // The label's 12 characters cover positions 0 to 11, so the colon replaces the hundreds digit
    // of column 10.
    hundreds.replace(0, label.size(), label);
    return {hundreds, tens, units};
}

bool DakSeries::Advance(qint64 nowMs)
{
    if (Pages.isEmpty())
        return false;
    // The comparison is strict: with 10 seconds per page, a page put up at 50,000 ms stays through
    // 60,000 and moves on at 60,001.
    if (qint64(SecondsPerPage) * 1000 + SeriesPageTime >= nowMs)
        return false;
    // Page 0 steps to page 1 like any other. A series of one page returns to itself, with its time
    // renewed and true returned.
    CurrentSeriesPage = CurrentSeriesPage >= Pages.size() ? 1 : CurrentSeriesPage + 1;
    SeriesPageTime = nowMs;
    return true;
}

QString DakSeries::CurrentText() const
{
    // Page 0, before the first advance, and a page past the end give an empty text instead of a
    // bad index.
    return CurrentSeriesPage >= 1 && CurrentSeriesPage <= Pages.size() ? Pages.at(CurrentSeriesPage - 1) : QString();
}

QString DakSeries::FrameLabel() const
{
    return QStringLiteral("Page ") + QString::number(CurrentSeriesPage) + QStringLiteral(" of ") +
           QString::number(Pages.size()) + QStringLiteral(" to frame ") + QString::number(SeriesFrameNum);
}

QStringList DakDisplayNames()
{
    // The order has to match the values of DakDisplay, since a place in this list stands for the
    // type of that number.
    return {QStringLiteral("Blank (1)"), QStringLiteral("Time (1)"), QStringLiteral("Test (2)   blank and stop"),
            QStringLiteral("Single Page"), QStringLiteral("Series"), QStringLiteral("Custom")};
}

DakOutput::DakOutput(QObject *parent) : QObject(parent)
{
    Port = new SerialPort(QStringLiteral("Daktronics"), this);
    SerialSettings settings;
    settings.Baud = 9600;
    settings.Parity = QLatin1Char('E');
    settings.DtrRtsOff = true;
    Port->SetSettings(settings);
    // The loop variable is a reference to the pointer, so the array's own entries are filled; a
    // plain copy would leave them null.
    for (QUdpSocket *&socket : udp_)
        socket = new QUdpSocket(this);
    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("DakTimer"));
    Timer->setInterval(1000);
    connect(Timer, &QTimer::timeout, this, [this] { TimerTick(); });
    Timer->start();
}

DakOutput::~DakOutput() = default;

void DakOutput::SetDisplay(DakDisplay display)
{
    display_ = display;
    // Test stops the timer after one tick, so it is restarted here. The restart also puts the next
    // tick a full second away.
    Timer->start();
    Q_EMIT DisplayChanged();
}

bool DakOutput::ChooseDisplay(DakDisplay display)
{
    // The page types belong to the program's callers; the user's click leaves the last type.
    Timer->start();
    // The signal goes out although nothing changed, so a listener that already shows the clicked
    // item can return to the type still in force.
    if (display == DakDisplay::SinglePage || display == DakDisplay::Series) {
        Q_EMIT DisplayChanged();
        return false;
    }
    SetDisplay(display);
    return true;
}

bool DakOutput::ChoosePort(int number, QStringList *conflicts)
{
    return Guarded(Module, 101, false, [&] { return ChooseOutputPort(*Port, number, conflicts); });
}

int DakOutput::PortNumber() const
{
    return Port->PortNumber();
}

bool DakOutput::SetTarget(int index, const QString &address, const QString &port, bool on)
{
    return Guarded(Module, 102, false, [&] {
        DakUdpTarget &t = Target[index == 1 ? 1 : 0];
        bool ok = false;
        const uint number = port.trimmed().toUInt(&ok);
        // A failed check switches the target off but keeps the address and port it had before; 0
        // and 65536 both fail.
        if (on && (address.trimmed().isEmpty() || !ok || number == 0 || number > 65535)) {
            t.On = false;
            return false;
        }
        if (on) {
            t.Address = address.trimmed();
            t.Port = quint16(number);
        }
        t.On = on;
        return true;
    });
}

void DakOutput::SendToDak(int frame, const QString &s)
{
    GuardedVoid(Module, 103, [&] {
        const QString text = DakLineText(s, display_ == DakDisplay::Blank, TimeOfDayMs());
        // With no way out, the monitor still shows the text, but the change digits stay as they
        // are.
        if (!Port->IsOpen() && !Target[0].On && !Target[1].On) {
            MonitorLine4 = QStringLiteral(">>");
            MonitorLine5 = QStringLiteral("Serial Port to Dak not Active");
            Q_EMIT MonitorChanged();
            return;
        }
        frame = DakFrame(frame);
        MonitorLine4 = QStringLiteral(">>") + text;
        MonitorLine5 = QStringLiteral("  Sent to RTD frame: ") + QString::number(frame);
        Q_EMIT MonitorChanged();
        // Requires more than the 229 characters of a record, with the text's length on top as a
        // margin. A record that does not fit is dropped, not queued.
        if (Port->IsOpen() && Port->FreeTxSpace() > text.size() + 230)
            Port->WriteBytes(DakSerialRecord(frame, text));
        for (int i = 0; i < 2; ++i) {
            DakUdpTarget &t = Target[i];
            if (!t.On)
                continue;
            GuardedVoid(Module, 104, [&] {
                udp_[i]->writeDatagram(DakDatagram(t.ChangeFlag, frame, text), QHostAddress(t.Address), t.Port);
            });
            // Each target counts its own datagrams, and 9 is followed by 0. The digit moves on
            // whatever writeDatagram returns.
            t.ChangeFlag = (t.ChangeFlag + 1) % 10;
        }
    });
}

void DakOutput::ClearSeries()
{
    GuardedVoid(Module, 105, [&] {
        Series.Clear();
        Q_EMIT SeriesChanged();
    });
}

void DakOutput::AddToSeries(const QString &s)
{
    GuardedVoid(Module, 106, [&] {
        Series.Add(s);
        Q_EMIT SeriesChanged();
    });
}

void DakOutput::StartSeries(int frameNum)
{
    GuardedVoid(Module, 107, [&] {
        if (Series.Pages.isEmpty())
            return;
        Series.SeriesFrameNum = frameNum;
        // Page 0 makes the first advance land on page 1.
        Series.CurrentSeriesPage = 0;
        Series.SeriesPageTime = 0;
        SetDisplay(DakDisplay::Series);
        ShowSeriesPage();
    });
}

void DakOutput::ShowSeriesPage()
{
    GuardedVoid(Module, 108, [&] {
        if (Series.Pages.isEmpty())
            return;
        if (Series.Advance(TimeOfDayMs()))
            Q_EMIT SeriesChanged();
        // Sent even when the page did not change, which keeps the time in front of the text
        // current.
        SendToDak(Series.SeriesFrameNum, Series.CurrentText());
    });
}

void DakOutput::ShowPage(int page)
{
    GuardedVoid(Module, 109, [&] {
        // Stores the page before the wanted one because Advance adds one: for page 3 it stores 2.
        Series.CurrentSeriesPage = page - 1;
        Series.SeriesPageTime = 0;
        ShowSeriesPage();
    });
}

void DakOutput::SetCustom(int frame, const QString &text)
{
    GuardedVoid(Module, 110, [&] {
        // A frame outside 1 to 9 leaves the earlier custom frame in place, while the text is taken
        // over regardless.
        if (frame >= 1 && frame <= 9)
            CustomFrame = frame;
        CustomText = text;
        MonitorLine6 = QStringLiteral("  Custom(") + QString::number(CustomFrame) + QStringLiteral(")>") + CustomText;
        Q_EMIT MonitorChanged();
    });
}

void DakOutput::TimerTick()
{
    GuardedVoid(Module, 111, [&] {
        switch (display_) {
        case DakDisplay::Blank:
        case DakDisplay::Time:
            SendToDak(1, QString());
            break;
        case DakDisplay::Test:
            SendToDak(2, QString());
            // One record is enough here; the feed rests until SetDisplay or ChooseDisplay starts
            // the timer again.
            Timer->stop();
            break;
        // The tick sends nothing, so a page sent through SendToDak is not overwritten.
        case DakDisplay::SinglePage:
            break;
        case DakDisplay::Series:
            ShowSeriesPage();
            break;
        case DakDisplay::Custom:
            SendToDak(CustomFrame, CustomText);
            break;
        }
    });
}

} // namespace pistora
