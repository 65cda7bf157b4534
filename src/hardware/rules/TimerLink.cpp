/*
 * Feeds timer data into the set-up, whichever way the timer is connected. Serial bytes come in
 * through the Received signals and pass TakeText(), which records them as raw text and hands them
 * one by one to setup_.TakeTimerCharacter(). LAN and USB timers are polled instead, by LANUSBTimer
 * through lanLink_ or usbLink_. TimingData.SerialLAN decides whether that polling runs and which
 * link it asks; StartStoredLink() follows it and TimerSerialRadioClick() changes it. The built-in
 * LAN and USB types stand in tables whose entry 0, "none", also serves indexes out of range.
 */
#include "hardware/rules/TimerLink.h"

#include "core/base/ErrorTrace.h"
#include "hardware/rules/SerialPort.h"
#include "hardware/rules/TimerSetup.h"
#include "online/net/Diagnostics.h"

#include <QTimer>

#include <array>

namespace pistora {

namespace {

const char *const Module = "TimingTest";

bool ShownAsItself(quint8 c)
{
    // Lower-case letters are folded so that one range test covers both cases; the callers still
    // show c itself. Bytes from 128 up match none of the ranges.
    const char u = char(c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c);
    return u == ' ' || u == '.' || u == ':' || (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z');
}

// Raw input and code of each non-zero mapping entry, course 1 then course 2.
TimerMappingType MappingOf(std::initializer_list<std::pair<int, int>> single,
                           std::initializer_list<std::pair<int, int>> dual)
{
    TimerMappingType map;
    for (const auto &[input, code] : single)
        map[1][input] = qint8(code);
    // An entry {4, 3} here makes map[2][4] 3, so raw input 4 yields code 3.
    for (const auto &[input, code] : dual)
        map[2][input] = qint8(code);
    return map;
}

InputDescriptionType Names(std::initializer_list<const char *> names)
{
    InputDescriptionType list;
    int i = 0;
    // The pre-increment puts the first name at index 1, as inputs count from 1.
    for (const char *name : names)
        list[++i] = QString::fromLatin1(name);
    return list;
}

// `first` is the number shown for input 1: with the prefix "Channel ", count 8 and first 0, input
// 1 is "Channel 0" and input 8 is "Channel 7".
InputDescriptionType Numbered(const char *prefix, int count, int first)
{
    InputDescriptionType list;
    for (int i = 1; i <= count; ++i)
        list[i] = QString::fromLatin1(prefix) + QString::number(first + i - 1);
    return list;
}

LinkTimerType Row(const char *name, qint32 inputs, TimerMappingType map, InputDescriptionType names,
                  const char *ip = "", qint32 port = 0)
{
    LinkTimerType t;
    t.Name = QString::fromLatin1(name);
    t.NumInputs = inputs;
    t.Mapping = map;
    t.InputNames = std::move(names);
    t.IP = QString::fromLatin1(ip);
    t.Port = port;
    return t;
}

const std::array<LinkTimerType, LANTimerTypeCount> &LANTable()
{
    // Built once, by a lambda, so that rows can share one mapping and one name list. The table is
    // static, so the references LANTimer() hands out stay valid.
    static const std::array<LinkTimerType, LANTimerTypeCount> table = [] {
        const TimerMappingType map = MappingOf({{1, 1}, {2, 2}}, {{1, 1}, {2, 2}, {3, 3}, {4, 4}});
        const InputDescriptionType inputs = Numbered("Input ", 16, 1);
        return std::array<LinkTimerType, LANTimerTypeCount>{
            Row("none", 0, {}, {}, "0.0.0.0", 0),
            Row("TAG Heuer CP 540/545", 16, map, inputs, "192.168.1.50", 7000),
            Row("TAG Heuer CP 540/545  Net Times Only", 16, map, inputs, "192.168.1.50", 7000),
            Row("Microgate REI Pro and REI 2", 8, map,
                Names({"Start", "Stop", "Lap 1", "Lap 2/Aux", "Lap 3", "Lap 4", "Lap 5", "Lap 6"}), "192.168.1.50",
                21968),
        };
    }();
    return table;
}

const std::array<LinkTimerType, USBTimerTypeCount> &USBTable()
{
    // The ALGE Timy's channels are named from 0 while raw inputs count from 1, so inputs 4 and 5
    // of its second mapping are Channel 3 and Channel 4.
    static const std::array<LinkTimerType, USBTimerTypeCount> table = {
        Row("none", 0, {}, {}),
        Row("ALGE Timy", 8, MappingOf({{1, 1}, {2, 2}}, {{1, 1}, {2, 2}, {4, 3}, {5, 4}}),
            Numbered("Channel ", 8, 0)),
    };
    return table;
}

} // namespace

TimerLinkKind StoredTimerLink(const TimingDataType &timing)
{
    // A stored value other than 1 and 2 counts as serial here, whereas TimerSet() accepts only 0
    // as serial and reports no timer for an unknown value.
    switch (timing.SerialLAN) {
    case 1: return TimerLinkKind::LAN;
    case 2: return TimerLinkKind::USB;
    default: return TimerLinkKind::Serial;
    }
}

const LinkTimerType &LANTimer(int index)
{
    return LANTable()[index >= 0 && index < LANTimerTypeCount ? size_t(index) : 0];
}

const LinkTimerType &USBTimer(int index)
{
    return USBTable()[index >= 0 && index < USBTimerTypeCount ? size_t(index) : 0];
}

bool TimerSet(const TimingDataType &timing)
{
    // A serial timer needs both a port and a type; for LAN and USB the type is enough.
    switch (timing.SerialLAN) {
    case 0: return timing.TimerSerialPort != 0 && timing.TimerIndex != 0;
    case 1: return timing.LANTimerIndex != 0;
    case 2: return timing.USBTimerIndex != 0;
    default: return false;
    }
}

QString RawCharacterText(quint8 c)
{
    // 'A' stays 'A' and a line feed becomes "(10)". A carriage return gives a line break, and 255
    // adds nothing to the text.
    if (ShownAsItself(c))
        return QString(QLatin1Char(char(c)));
    if (c == 13)
        return QStringLiteral("\r\n");
    if (c == 255)
        return QString();
    return QLatin1Char('(') + QString::number(c) + QLatin1Char(')');
}

QString DiagnosticsCharacterText(quint8 c)
{
    // Carriage return and 255 get no special treatment here, and numbers stand without brackets:
    // 13 gives "13".
    return ShownAsItself(c) ? QString(QLatin1Char(char(c))) : QString::number(c);
}

NetworkTimerLink::~NetworkTimerLink() = default;

TimerLink::TimerLink(TimerSetup &setup, QObject *parent) : QObject(parent), setup_(setup)
{
    LANUSBTimer = new QTimer(this);
    LANUSBTimer->setObjectName(QStringLiteral("LANUSBTimer"));
    connect(LANUSBTimer, &QTimer::timeout, this, [this] { LANUSBTimerTimer(); });
    // Both serial ports stay connected whatever link is stored. The set-up is held by reference,
    // so it has to outlive this object.
    connect(setup.TimerSerial, &SerialPort::Received, this, [this](const QByteArray &bytes) { TimerSerialRxChar(bytes); });
    connect(setup.TimerSerial2, &SerialPort::Received, this,
            [this](const QByteArray &bytes) { TimerSerial2RxChar(bytes); });
}

void TimerLink::LANUSBTimerTimer()
{
    GuardedVoid(Module, 2201, [this] {
        // Whatever is not USB goes to lanLink_, serial included, so the timer has to be stopped
        // while the serial link is in use.
        NetworkTimerLink *link = StoredTimerLink(setup_.TimingData) == TimerLinkKind::USB ? usbLink_ : lanLink_;
        if (link)
            link->Poll();
    });
}

void TimerLink::StartStoredLink()
{
    GuardedVoid(Module, 2205, [this] {
        const TimerLinkKind link = StoredTimerLink(setup_.TimingData);
        if (link == TimerLinkKind::Serial) {
            LANUSBTimer->stop();
            return;
        }
        // In milliseconds: a USB timer is polled once a second, a LAN timer four times a second.
        LANUSBTimer->setInterval(link == TimerLinkKind::USB ? 1000 : 250);
        LANUSBTimer->start();
    });
}

void TimerLink::TimerSerialRxChar(const QByteArray &bytes)
{
    TakeText(1, bytes, true);
}

void TimerLink::TimerSerial2RxChar(const QByteArray &bytes)
{
    TakeText(2, bytes, false);
}

void TimerLink::TakeText(int timer, const QByteArray &bytes, bool diagnostics)
{
    GuardedVoid(Module, 2202, [&] {
        QString shown;
        for (char byte : bytes) {
            const quint8 c = quint8(byte);
            // One character that fails costs only itself.
            GuardedVoid(Module, 2203, [&] {
                const bool capture = diagnostics && DiagnosticsCapture().Capture;
                if (capture)
                    AddToDiagnostics(QStringLiteral("Rx B ") + DiagnosticsCharacterText(c));
                const QString raw = RawCharacterText(c);
                // The raw text is stored before the character is interpreted, so a character that
                // fails there is still on record and shown.
                setup_.RawDataText[timer] += raw;
                shown += raw;
                // The line belongs to the set-up and is passed on by reference, so a line split
                // over two reads goes on where the first one ended.
                QString &line = timer == 2 ? setup_.TimerInString2 : setup_.TimerInString1;
                const int type = timer == 2 ? setup_.TimingData.TimerIndexTwo : setup_.TimingData.TimerIndex;
                setup_.TakeTimerCharacter(timer, type, line, QChar(c));
                if (capture)
                    AddToDiagnostics(QStringLiteral("Rx E ") + DiagnosticsCharacterText(c));
            });
        }
        // The window takes what one read brought at once.
        TimerSetupView *view = setup_.View();
        // The raw text above is kept even with no window open; this passes on just the new part.
        // The bytes '1', '2' and 13 arrive as one "12" with a line break.
        if (view && view->Showing() && !shown.isEmpty())
            view->AppendRawData(timer, shown);
    });
}

void TimerLink::TakeCharacter(int timer, quint8 c, bool diagnostics)
{
    // One byte takes the same path as a serial read, so it is recorded, interpreted and shown
    // alike.
    TakeText(timer, QByteArray(1, char(c)), diagnostics);
}

void TimerLink::TimerSerialRadioClick(TimerLinkKind link)
{
    GuardedVoid(Module, 2204, [&] {
        TimingDataType &t = setup_.TimingData;
        // Compared before SerialLAN is overwritten below, or the new link would seem unchanged.
        const bool changed = link != StoredTimerLink(t);
        switch (link) {
        case TimerLinkKind::USB:
        case TimerLinkKind::LAN:
            // StoredTimerLink() reads 1 as LAN and 2 as USB, so the enumerators must keep those
            // values.
            t.SerialLAN = int(link);
            LANUSBTimer->setInterval(link == TimerLinkKind::USB ? 1000 : 250);
            LANUSBTimer->start();
            // The primary timer is no longer on its serial port.
            if (t.TimerSerialPort != 0)
                setup_.TimerPortChange(TimerSetupBox::TimerPort, 0);
            break;
        // State() is compared as text, so both strings must match the link's own wording exactly.
        case TimerLinkKind::Serial:
            // A connection being made is dropped too: it would come up on a link no longer read.
            if (lanLink_ && (lanLink_->State() == QLatin1String("Connected") ||
                             lanLink_->State() == QLatin1String("Connecting...")))
                lanLink_->Disconnect();
            LANUSBTimer->stop();
            t.SerialLAN = 0;
            break;
        }
        TimerSetupView *view = setup_.View();
        // The new link's timer type brings its own mapping. A click on the link already in use
        // leaves the present mapping alone, and so does a change while the window is not showing.
        if (changed && view && view->Showing()) {
            switch (link) {
            case TimerLinkKind::USB: t.TimerMapping = USBTimer(t.USBTimerIndex).Mapping; break;
            case TimerLinkKind::LAN: t.TimerMapping = LANTimer(t.LANTimerIndex).Mapping; break;
            case TimerLinkKind::Serial: t.TimerMapping = ExternalTimer(t.TimerIndex).Mapping; break;
            }
        }
        // Comes last, so the window shows the new link and mapping together.
        if (view)
            view->ShowSetup();
    });
}

} // namespace pistora
