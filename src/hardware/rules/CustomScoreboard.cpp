/*
 * Fills text templates for a scoreboard and sends the characters to a serial port, a UDP address
 * or both. ProduceText evaluates a template for a list position and expands its escapes; send
 * encodes the text and gives it to whichever outputs are open. leaderBoard_ selects between the
 * board's competitor and pages of standings, which CustomSBTimer's ticks produce. Pages read the
 * current half through order_, sorted at the start of a cycle, and LeaderPageStart carries the
 * place from one page to the next. The port and UDP methods set up the state that send tests.
 */
#include "hardware/rules/CustomScoreboard.h"

#include "core/base/Cp1252.h"
#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "core/model/RaceData.h"
#include "core/ports/MainView.h"
#include "core/records/TimingSetup.h"
#include "core/records/TimingWindowSettings.h"
#include "core/results/RunTimes.h"
#include "hardware/rules/SerialPort.h"

#include <QHostInfo>
#include <QUdpSocket>

#include <algorithm>
#include <memory>

namespace pistora {

namespace {

const char *const Module = "TimingTest";

// The time and clear texts go out only with this much room in the port's transmit buffer.
constexpr qint64 TextRoom = 200;
// The defaults stand in when the set-up holds zero or less.
constexpr int DefaultPerPage = 5;
constexpr int DefaultFreezeSeconds = 10;
// The run codes passed to RunTimeMs; standingCode returns one of them, or 0 when nobody has a time
// yet.
constexpr int FirstRun = 1;
constexpr int Combined = 3;

} // namespace

QString ExpandCharCodes(const QString &text, bool *ok)
{
    if (ok)
        *ok = true;
    QString out = text;
    int i = 0;
    while (i < out.size()) {
        const QChar c = out[i];
        if (c == QLatin1Char('#') || c == QLatin1Char('$')) {
            // Counts the characters between the mark and the next dot: 2 for "#13.". Without a
            // dot, indexOf gives -1 and the count turns negative, so the mark stays as text.
            const int dot = out.indexOf(QLatin1Char('.'), i + 1) - (i + 1);
            // "#." counts 0 and "#1234." counts 4, so both are left as they are.
            if (dot >= 1 && dot <= 3) {
                bool read = false;
                // The mark sets the base: "$0D." gives 13, but "#1A." fails as a decimal number
                // and empties the whole text.
                const uint code = out.mid(i + 1, dot).toUInt(&read, c == QLatin1Char('#') ? 10 : 16);
                if (!read) {
                    LogErrorTrace(QString::fromLatin1(Module), 9701, QStringLiteral("EConvertError"));
                    if (ok)
                        *ok = false;
                    return QString();
                }
                // The two extra characters are the mark and the dot, so "#13." is replaced as four
                // characters.
                out.replace(i, dot + 2, QChar(char16_t(code)));
            }
        }
        // Steps past the inserted character, so it cannot open a new escape: "#35.13." becomes
        // "#13." and stays that way.
        ++i;
    }
    return out;
}

QString CustomSBPortNotFoundText(int port)
{
    return QStringLiteral("Serial Port ") + QString::number(port) + QStringLiteral(" for Custom Scoreboard cannot be found");
}

CustomScoreboard::CustomScoreboard(TimingDataType &data, Scoreboard &board, QObject *parent)
    : QObject(parent), data_(data), board_(board)
{
    CustomSBSerial = new SerialPort(QStringLiteral("Custom Scoreboard"), this);
    udp_ = new QUdpSocket(this);
    CustomSBTimer.setInterval(1000);
    connect(&CustomSBTimer, &QTimer::timeout, this, [this] { CustomSBTimerTimer(); });
    connect(CustomSBSerial, &SerialPort::OpenFinished, this, [this] { Q_EMIT PortStateChanged(); });
    connect(CustomSBSerial, &SerialPort::Lost, this, [this] { Q_EMIT PortStateChanged(); });
    evaluator_.SetErrorSink([this](const QString &text) { reportError(text); });
}

CustomScoreboard::~CustomScoreboard() = default;

bool CustomScoreboard::Active() const
{
    return CustomSBSerial->IsOpen() || udpActive_;
}

void CustomScoreboard::reportError(const QString &text)
{
    // Templates are evaluated inside the scoreboard's tick: the box waits for the event loop.
    if (errorPosted_)
        return;
    // Stays set until TemplateEdited clears it, so a template that fails on every tick brings up
    // one message, not one a second.
    errorPosted_ = true;
    // With this object as context, the message is dropped if the object is destroyed before the
    // event loop gets to it.
    QTimer::singleShot(0, this, [text] { ThePrompts().error(text); });
}

void CustomScoreboard::TemplateEdited()
{
    // The evaluator and the message flag are released together, so a template that still fails
    // after the edit is reported again.
    evaluator_.Resume();
    errorPosted_ = false;
}

QString CustomScoreboard::ProduceText(const QString &templateText, int position, qint32 timeMs) const
{
    ReportDefinition::Context context;
    context.Half = &CurrentHalf();
    context.TimeMs = timeMs;
    // Escapes are expanded last, so a quote written as "#34." is not taken for one of the
    // template's own quotes.
    return ExpandCharCodes(StripQuotes(evaluator_.Evaluate(templateText, position, context)));
}

QString CustomScoreboard::TimeText(int competitor, qint32 timeMs) const
{
    return ProduceText(data_.CustomSBTime, competitor, timeMs);
}

void CustomScoreboard::send(const QString &text, bool page)
{
    GuardedVoid(Module, 9702, [&] {
        // A template that failed yields an empty text, so the device keeps what it shows.
        if (text.isEmpty())
            return;
        // Encoded first, because the room in the port is measured in bytes.
        const QByteArray bytes = ToCp1252(text);
        if (CustomSBSerial->IsOpen()) {
            const qint64 free = CustomSBSerial->FreeTxSpace();
            // A page must fit as a whole, with at least one byte to spare: 300 bytes need 301
            // free. Other texts need more than TextRoom free, whatever their own length. What does
            // not pass is dropped rather than queued, so the tick is not held up.
            if (page ? bytes.size() < free : free > TextRoom)
                CustomSBSerial->WriteBytes(bytes);
        }
        // Independent of the serial port: the datagram goes out even when the port is closed or
        // full.
        if (udpActive_)
            udp_->writeDatagram(bytes, udpHost_, udpPort_);
    });
}

void CustomScoreboard::SendText(const QString &text)
{
    send(text, false);
}

void CustomScoreboard::SendClear()
{
    // List positions start at 1, so a board without a competitor (0) uses the first one.
    send(ProduceText(data_.CustomSBClear, qMax(1, board_.CustomSBCompetitor), board_.CustomSBTimeMs), false);
}

void CustomScoreboard::SendCustomSBTime()
{
    send(TimeText(qMax(1, board_.CustomSBCompetitor), board_.CustomSBTimeMs), false);
}

void CustomScoreboard::SendTestTime()
{
    // 1 h, 23 min and 45.678 s: 3600000 + 1380000 + 45678 ms. The board keeps this time and
    // competitor after the test.
    board_.CustomSBTimeMs = 5025678;
    board_.CustomSBCompetitor = 1;
    SendCustomSBTime();
}

void CustomScoreboard::SetCustomSBRadio(int item)
{
    leaderBoard_ = item == 1;
    if (leaderBoard_) {
        // Both counters start over, so the first tick, one second later, sends the first page.
        LeaderPageStart = 1;
        LeaderTick = 0;
        CustomSBTimer.start();
    } else {
        CustomSBTimer.stop();
    }
    Q_EMIT ChoiceChanged();
}

// Picks the run to rank by: a single combined time is enough for Combined, otherwise any first-run
// time gives FirstRun.
int CustomScoreboard::standingCode() const
{
    const SexType &half = CurrentHalf();
    bool anyFirst = false;
    for (int p = 1; p <= half.NumberComps; ++p) {
        if (RunTimeMs(half.Comp[p], Combined) != 0)
            return Combined;
        // A first-run time does not end the loop, since a later competitor may still have a
        // combined time.
        anyFirst = anyFirst || RunTimeMs(half.Comp[p], FirstRun) != 0;
    }
    return anyFirst ? FirstRun : 0;
}

void CustomScoreboard::sortStandings(int code)
{
    const SexType &half = CurrentHalf();
    order_.clear();
    for (int p = 1; p <= half.NumberComps; ++p)
        order_ << p;
    // With no times at all, the standings are the list order.
    if (code == 0)
        return;
    // Those with a time first, fastest first; the others keep their list order.
    std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
        const qint32 ta = RunTimeMs(half.Comp[a], code), tb = RunTimeMs(half.Comp[b], code);
        // Exactly one of the two has a time: a goes first if b is the one without.
        if ((ta == 0) != (tb == 0))
            return tb == 0;
        // Two competitors without a time compare as equal, which lets the stable sort keep their
        // list order. Times of 0, 52000 and 51000 for positions 1 to 3 give the order 3, 2, 1.
        return ta != 0 && ta < tb;
    });
}

bool CustomScoreboard::usable(int slot, int code) const
{
    const SexType &half = CurrentHalf();
    // Checked against both sizes, because order_ may date from before competitors were added or
    // removed.
    if (slot < 1 || slot > order_.size() || slot > half.NumberComps)
        return false;
    const CompetitorType &c = half.Comp[order_[slot - 1]];
    if (code == Combined)
        return RunTimeMs(c, Combined) != 0;
    if (code == FirstRun)
        return RunTimeMs(c, FirstRun) != 0;
    // Without a run to rank by, each slot in range can be shown.
    return true;
}

QString CustomScoreboard::LeaderPageText(int &start)
{
    const SexType &half = CurrentHalf();
    const int n = half.NumberComps;
    const int code = standingCode();
    // The number of competitors changed since the last sort, so the old positions no longer cover
    // the list.
    if (order_.size() != n)
        sortStandings(code);
    int s = start;
    // Those with a time come first, so a start on a slot without one means that the rest have none
    // either, and the cycle begins again.
    if (s < 1 || s > n || !usable(s, code))
        s = 1;
    // New times enter the order at the start of a cycle; sorting between pages could repeat or
    // skip a competitor.
    if (s == 1)
        sortStandings(code);
    const int perPage = data_.CustomSBLNum > 0 ? data_.CustomSBLNum : DefaultPerPage;
    const qint32 time = board_.CustomSBTimeMs;
    // An empty order falls back to position 1 for the head and foot of the page.
    const int leader = order_.value(0, 1);
    QString page = ProduceText(data_.CustomSBLStart, leader, time);
    // With 7 competitors, all timed, and 5 lines, the first page shows slots 1 to 5. The second
    // shows 6 and 7 plus three filler lines and leaves the start at 11, which the next call turns
    // back to 1.
    for (int k = s; k < s + perPage; ++k) {
        // Filler lines keep the number of lines per page constant. Past the end of the list the
        // slot number itself serves as position, capped at MaxCompetitors.
        if (k > n || !usable(k, code))
            page += ProduceText(data_.CustomSBLAlt, k <= n ? order_[k - 1] : qMin(k, MaxCompetitors), time);
        else
            page += ProduceText(data_.CustomSBLData, order_[k - 1], time);
    }
    page += ProduceText(data_.CustomSBLEnd, leader, time);
    start = s + perPage;
    return page;
}

void CustomScoreboard::CustomSBTimerTimer()
{
    GuardedVoid(Module, 9703, [this] {
        const int freeze = data_.CustomSBLFreeze > 0 ? data_.CustomSBLFreeze : DefaultFreezeSeconds;
        // With a freeze of 10, ticks 0, 10 and 20 send a page.
        if (LeaderTick % freeze == 0) {
            // Returns before the count moves on, so the page stays due and goes out on the first
            // tick that finds a competitor.
            if (CurrentHalf().NumberComps == 0)
                return;
            int start = LeaderPageStart;
            send(LeaderPageText(start), true);
            LeaderPageStart = start;
        }
        ++LeaderTick;
    });
}

void CustomScoreboard::ApplyCustomSBPort(bool atStartUp)
{
    GuardedVoid(Module, 9704, [this, atStartUp] {
        // Closed before the settings change; with port number 0 it then stays closed.
        CustomSBSerial->Close();
        SerialSettings settings;
        settings.Baud = data_.CustomSBBaud > 0 ? data_.CustomSBBaud : 9600;
        // Values outside the choices fall back to 8 data bits, 1 stop bit and no parity.
        settings.DataBits = data_.CustomSBBits == 7 ? 7 : 8;
        settings.StopBits = data_.CustomSBStopBits == 2 ? 2 : 1;
        // The first letter decides, in either case: "even" gives E, "Odd" gives O, and an empty
        // text gives N.
        const QString parity = data_.CustomSBParity.trimmed().toUpper();
        settings.Parity = parity.startsWith(QLatin1Char('E'))   ? QLatin1Char('E')
                          : parity.startsWith(QLatin1Char('O')) ? QLatin1Char('O')
                                                                : QLatin1Char('N');
        CustomSBSerial->SetSettings(settings);
        CustomSBSerial->SetPortNumber(data_.CustomSBPort);
        if (data_.CustomSBPort != 0)
            OpenCustomSBPort(atStartUp);
        Q_EMIT PortStateChanged();
    });
}

bool CustomScoreboard::OpenCustomSBPort(bool atStartUp)
{
    const int n = data_.CustomSBPort;
    if (n == 0)
        return false;
    // Tested before opening: a missing device at start-up shows no message, while one that is
    // present but fails to open still does.
    const bool quiet = atStartUp && !CustomSBSerial->DevicePresent();
    // Captures by value, since it may run from OpenFinished long after this method has returned.
    auto notFound = [this, n, quiet] {
        if (quiet) {
            Q_EMIT PortStateChanged();
            return;
        }
        TheMainView().Beep();
        ThePrompts().error(CustomSBPortNotFoundText(n));
        Q_EMIT PortStateChanged();
    };
    switch (CustomSBSerial->Open()) {
    case SerialPort::OpenResult::Opened:
        return true;
    case SerialPort::OpenResult::Failed:
        notFound();
        return false;
    case SerialPort::OpenResult::Pending: {
        // Shared with the handler so that it can disconnect itself: it serves this one attempt and
        // does not answer for later ones.
        auto connection = std::make_shared<QMetaObject::Connection>();
        *connection = connect(CustomSBSerial, &SerialPort::OpenFinished, this, [this, n, notFound, connection](bool opened) {
            disconnect(*connection);
            // If another port was chosen in the meantime, the failure of the old one is not
            // reported.
            if (!opened && data_.CustomSBPort == n)
                notFound();
        });
        // The port is not open yet at this point; the result comes later through OpenFinished.
        return false;
    }
    }
    return false;
}

QString CustomScoreboard::PortConflict(int port) const
{
    // Without this, "no port" would clash with another function whose port is also 0.
    if (port == 0)
        return QString();
    if (port == int(data_.TimerSerialPort))
        return SerialPortTakenText(QStringLiteral("Timer"));
    if (port == int(data_.SBSerialPort))
        return SerialPortTakenText(QStringLiteral("other Scoreboard output"));
    if (port == TimingWindowSettings.LogSerialPort)
        return SerialPortTakenText(QStringLiteral("Timing Log output"));
    return QString();
}

void CustomScoreboard::CustomSBPortComboChange(int port)
{
    GuardedVoid(Module, 9705, [&] {
        // The old port is closed before the check, so a refused choice leaves the scoreboard
        // without a port.
        CustomSBSerial->Close();
        const QString conflict = PortConflict(port);
        if (!conflict.isEmpty()) {
            ThePrompts().warning(conflict);
            data_.CustomSBPort = 0;
            CustomSBSerial->SetPortNumber(0);
            Q_EMIT PortStateChanged();
            return;
        }
        // Stored first, because ApplyCustomSBPort reads the number from the set-up.
        data_.CustomSBPort = port;
        ApplyCustomSBPort();
    });
}

bool CustomScoreboard::UDPCheckBox1Click(bool checked)
{
    return Guarded(Module, 9706, false, [&] {
        // Switched off first, so each early return below leaves UDP off and unchecked.
        udpActive_ = false;
        data_.CustomSBUDPChecked = false;
        if (!checked)
            return false;
        const QString address = data_.CustomSBUDPIP.trimmed();
        bool number = false;
        // Read as a 64-bit number so that 70000 or -1 still converts and gets the range message;
        // text and 0 count as a missing entry.
        const qint64 port = data_.CustomSBUDPPort.trimmed().toLongLong(&number);
        if (address.isEmpty() || !number || port == 0) {
            ThePrompts().error(QString::fromLatin1(CustomSBUDPEntryMissingText));
            return false;
        }
        if (port < 0 || port > 65535) {
            LogErrorTrace(QString::fromLatin1(Module), 9707, QStringLiteral("ERangeError"));
            ThePrompts().error(QString::fromLatin1(CustomSBUDPPortRangeText));
            return false;
        }
        // A numeric address needs no lookup; a host name leaves this null.
        QHostAddress host(address);
        if (host.isNull()) {
            // This lookup blocks until it has an answer. The first address found is used.
            const QList<QHostAddress> found = QHostInfo::fromName(address).addresses();
            if (found.isEmpty()) {
                LogErrorTrace(QString::fromLatin1(Module), 9708, QStringLiteral("EIdSocketError"));
                ThePrompts().error(QStringLiteral("The UDP address ") + address + QStringLiteral(" cannot be found"));
                return false;
            }
            host = found.first();
        }
        udpHost_ = host;
        // The range check above guarantees that the port fits into 16 bits.
        udpPort_ = quint16(port);
        // Set after host and port, because send uses both as soon as this is true.
        udpActive_ = true;
        data_.CustomSBUDPChecked = true;
        return true;
    });
}

} // namespace pistora
