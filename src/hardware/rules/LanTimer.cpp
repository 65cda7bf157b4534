/*
 * Keeps a TCP connection to a LAN timer and turns the text lines it sends into timing impulses. A
 * click starts a bounded series of attempts, each ended by the socket's connected signal, a socket
 * error or the timeout; the last two meet in attemptFailed, which tries again or gives up. Once
 * connected, Poll has to be called regularly: it takes whole lines from the socket, and
 * LANProcessData records each one, decodes it by the chosen timer type and queues the impulse.
 * Address, port, type and mapping live in the shared TimerSetup, while connecting_ tells a running
 * series from an idle link.
 */
#include "hardware/rules/LanTimer.h"

#include "core/base/ErrorTrace.h"
#include "hardware/rules/ImpulseQueue.h"
#include "hardware/rules/TimerSetup.h"

#include <QTcpSocket>
#include <QTimer>

#include <algorithm>

namespace pistora {

namespace {

const char *const Module = "LANTimer";

// These values are compared with the stored LANTimerIndex, which also picks the entry of
// LANTimer(), so the numbers have to stay in step with that list.
enum LanType { None = 0, Cp540 = 1, Cp540NetTimes = 2, Rei = 3 };

struct CodeInput {
    const char *Code;
    int Input;
};

// The REI's channel codes: those at L-23 first, then the older ones at L-26.
const CodeInput ReiCodes[] = {{"0000", 1}, {"2550", 2}, {"0010", 3}, {"0020", 4},
                              {"0030", 5}, {"0040", 6}, {"0050", 7}, {"0060", 8}};
// Several codes stand for the same input here, and only inputs 1 to 4 occur.
const CodeInput ReiOlderCodes[] = {{"1000", 1}, {"1100", 1}, {"1500", 1}, {"1115", 2}, {"1015", 2}, {"1515", 2},
                                   {"1001", 3}, {"1101", 3}, {"1516", 3}, {"1501", 3}, {"1532", 3}, {"1016", 4},
                                   {"1116", 4}, {"1531", 4}, {"1502", 4}, {"1547", 4}};

// Takes the table by reference so that its length is deduced. 0 means no match, which works
// because no table entry uses input 0.
template <size_t N>
int InputOfCode(QStringView code, const CodeInput (&table)[N])
{
    const auto *found =
        std::find_if(std::begin(table), std::end(table), [&](const CodeInput &c) { return code == QLatin1String(c.Code); });
    return found == std::end(table) ? 0 : found->Input;
}

TimerCharacterResult Refused()
{
    return {TimerCharacterOutcome::Malformed, std::nullopt};
}

// An REI line, its positions counted back from its last character (1-based, L the length).
TimerCharacterResult ReiLine(QStringView s)
{
    const int L = int(s.size());
    // The fields from L-23 on must lie in the line; counted from the end of a shorter one they
    // would fall before its start.
    if (L < 24)
        return Refused();
    // Turns the 1-based position into the 0-based one that mid() expects.
    const auto field = [&](int pos, int count) { return s.mid(pos - 1, count); };
    // At the shortest length, 24, the code is characters 1..4, the time 5..13 and the extra digit
    // 14. The older codes sit three characters further left, hence the separate length check of 27
    // before they are tried.
    int input = InputOfCode(field(L - 23, 4), ReiCodes);
    if (input == 0) {
        if (L < 27)
            return Refused();
        input = InputOfCode(field(L - 26, 4), ReiOlderCodes);
    }
    // An unknown channel is dropped quietly and before the time is looked at, so such a line
    // leaves no error trace even if its time is unreadable.
    if (input == 0)
        return {TimerCharacterOutcome::Cleared, std::nullopt};
    const auto h = TimerFieldNumber(field(L - 19, 2));
    const auto m = TimerFieldNumber(field(L - 17, 2));
    const auto sec = TimerFieldNumber(field(L - 15, 2));
    const auto ms = TimerFieldNumber(field(L - 13, 3));
    const auto digit = TimerFieldNumber(field(L - 10, 1));
    if (!h || !m || !sec || !ms || !digit || *h > 23 || *m > 59 || *sec > 59)
        return Refused();
    // Milliseconds of the day, then microseconds with the last digit as tenths of a millisecond.
    // For 10:15:30.123 and digit 4: 36930123 ms, which gives 36930123400.
    const qint64 dayMs = ((*h * 60 + *m) * 60 + *sec) * 1000 + *ms;
    return {TimerCharacterOutcome::Reading,
            TimerReading{TimerReading::Kind::Input, input, dayMs * 1000 + *digit * 100}};
}

} // namespace

// A type without a decoder gives Cleared with no reading, so its lines are recorded as raw data
// and lead to no impulse.
TimerCharacterResult LANProcessLine(int lanTimerIndex, QStringView line)
{
    switch (lanTimerIndex) {
    case Cp540: return ReadCP540Line(line, false);
    case Cp540NetTimes: return ReadCP540Line(line, true);
    case Rei: return ReiLine(line);
    default: return {TimerCharacterOutcome::Cleared, std::nullopt};
    }
}

LANAddressCheck CheckLANTimerIP(const QString &answer)
{
    LANAddressCheck check;
    const QString ip = answer.trimmed();
    const QString breaks = QStringLiteral("\r\r");
    // isDigit() also accepts the digits of other scripts, so the range below 128 is asked for as
    // well. An empty answer passes this test and is refused by the four-part check.
    if (std::any_of(ip.begin(), ip.end(), [](QChar c) { return !(c.isDigit() && c.unicode() < 128) && c != u'.'; })) {
        check.Error = ip + breaks + QStringLiteral("Invalid characters in IP!") + breaks +
                      QStringLiteral("May only contain digits and periods");
        return check;
    }
    // Four parts of 0..255; counting the dots alone would take "999.1.1.1" or "1..2.3".
    const QStringList parts = ip.split(QLatin1Char('.'));
    const bool wellFormed = parts.size() == 4 && std::all_of(parts.begin(), parts.end(), [](const QString &p) {
                                return !p.isEmpty() && p.size() <= 3 && p.toInt() <= 255;
                            });
    if (!wellFormed) {
        check.Error =
            ip + breaks + QStringLiteral("Invalid format for IP!") + breaks + QStringLiteral("must be nnn.nnn.nnn.nnn");
        return check;
    }
    check.Accepted = true;
    check.IP = ip;
    return check;
}

QString LANInfoText()
{
    return QStringLiteral(
        "TAG Heuer CP 540\r\rThe data from the 540 can be obtained via a LAN. Plug the Ethernet\rcable into your LAN "
        "and there should be almost nothing left to do!\rThere is a small range of IP addresses that can be set for "
        "the 540\r(via the Parameters menu in the 540), with the default being:\r192.168.1.50\rIf you change the IP "
        "setting in the timer you will need to change\rthe IP listed on this screen to match.\rOnce you see "
        "'Connected' on this screen you should be ready to go\rbut always check you are receiving data to be "
        "sure.\r\rNote:\r- The Ethernet option in the 540 is always 'off' when it starts.\r  So whenever you start "
        "the timer you will need to turn it on if\r  communicating via LAN.\r- Some routers may not use the "
        "192.168.1.xxx range of addresses.\r  The default range or the mask may need to be changed in the\r  "
        "settings for the router.");
}

// Holds the setup by reference, so it must outlive the link. The socket and the timer are children
// of this object and are deleted with it.
LanTimerLink::LanTimerLink(TimerSetup &setup, QObject *parent) : QObject(parent), setup_(setup)
{
    LANTimerClient = new QTcpSocket(this);
    LANTimerClient->setObjectName(QStringLiteral("LANTimerClient"));
    connectTimer_ = new QTimer(this);
    connectTimer_->setSingleShot(true);
    connect(connectTimer_, &QTimer::timeout, this, [this] { attemptFailed(); });
    connect(LANTimerClient, &QTcpSocket::connected, this, [this] {
        GuardedVoid(Module, 101, [this] {
            connectTimer_->stop();
            connecting_ = false;
            setState(LANConnected);
        });
    });
    connect(LANTimerClient, &QTcpSocket::disconnected, this, [this] {
        GuardedVoid(Module, 102, [this] {
            // Aborting a socket during a series can signal a disconnect too; ignoring it then
            // keeps the shown state at connecting until the series is decided.
            if (!connecting_)
                setState(LANNotConnected);
        });
    });
    connect(LANTimerClient, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
        // A refused or unreachable attempt; the next one starts from the event loop, not inside
        // the socket's own signal.
        if (connecting_ && LANTimerClient->state() != QAbstractSocket::ConnectedState)
            QTimer::singleShot(0, this, [this, attempt = started_] {
                // The timeout may have begun a new attempt before this queued call runs. If
                // attempt 1 is refused but started_ is already 2, the call is dropped, so one
                // failure is not counted twice and does not cut off the newer attempt.
                if (connecting_ && attempt == started_ && LANTimerClient->state() != QAbstractSocket::ConnectedState)
                    attemptFailed();
            });
    });
}

LanTimerLink::~LanTimerLink()
{
    // Going away is no change of state to tell anyone about.
    connecting_ = false;
    // Cut off before abort(), which can signal a disconnect on the spot; the constructor's
    // handlers would otherwise run during the teardown.
    LANTimerClient->disconnect(this);
    blockSignals(true);
    LANTimerClient->abort();
}

// Emits only on a real change, so callers may set a state again, as Disconnect does after the
// socket's own signal may already have set it.
void LanTimerLink::setState(const char *state)
{
    const QString text = QString::fromLatin1(state);
    if (state_ == text)
        return;
    state_ = text;
    Q_EMIT StateChanged(state_);
}

void LanTimerLink::LANConnectButtonClick()
{
    GuardedVoid(Module, 103, [this] {
        // One connection at a time: a second click while one runs (or is up) changes nothing.
        if (connecting_ || LANTimerClient->state() == QAbstractSocket::ConnectedState)
            return;
        connecting_ = true;
        attempts_ = 0;
        started_ = 0;
        setState(LANConnecting);
        attempt();
    });
}

// Reads address and port from the setup each time, so a retry uses the values then in force.
void LanTimerLink::attempt()
{
    GuardedVoid(Module, 104, [this] {
        // The socket must be idle before connectToHost(), which refuses to start while an earlier
        // attempt is still under way.
        LANTimerClient->abort();
        ++started_;
        const TimingDataType &t = setup_.TimingData;
        connectTimer_->start(ConnectTimeoutMs);
        // Clamped before the cast, which would wrap: 70000 would become port 4464 instead of
        // 65535.
        LANTimerClient->connectToHost(t.LANTimerIP, quint16(std::clamp(t.LANTimerPort, 0, 65535)),
                                      QIODevice::ReadWrite, QAbstractSocket::IPv4Protocol);
    });
}

void LanTimerLink::attemptFailed()
{
    GuardedVoid(Module, 105, [this] {
        if (!connecting_)
            return;
        connectTimer_->stop();
        // Counted before the comparison, so ConnectAttempts is the total including the first: with
        // 3, two failures lead to a new attempt and the third ends the series.
        if (++attempts_ < ConnectAttempts) {
            attempt();
            return;
        }
        connecting_ = false;
        LANTimerClient->abort();
        setState(LANNotConnected);
    });
}

void LanTimerLink::Disconnect()
{
    GuardedVoid(Module, 106, [this] {
        // Cleared first, so a timeout or queued error that still arrives finds no series and
        // starts no further attempt.
        connecting_ = false;
        connectTimer_->stop();
        LANTimerClient->abort();
        // Needed even though the socket has a disconnect handler: a socket that never got
        // connected gives no such signal.
        setState(LANNotConnected);
    });
}

// Drops the link first, since lines from the old timer would be read in the new type's format. The
// type's own address, port and mapping replace the stored ones, so an address set through ChangeIP
// has to be entered again afterwards.
void LanTimerLink::LANTimerTypeChange(int index)
{
    GuardedVoid(Module, 107, [&] {
        if (state_ != QLatin1String(LANNotConnected))
            Disconnect();
        TimingDataType &t = setup_.TimingData;
        t.LANTimerIndex = std::clamp(index, 0, LANTimerTypeCount - 1);
        const LinkTimerType &type = LANTimer(t.LANTimerIndex);
        t.TimerMapping = type.Mapping;
        t.LANTimerIP = type.IP;
        t.LANTimerPort = type.Port;
    });
}

// Returns the text to show, or empty when the address was taken. A refused answer leaves setting
// and connection alone; an accepted one ends any connection or attempt, and the new address is
// used at the next connect click.
QString LanTimerLink::ChangeIP(const QString &answer)
{
    return Guarded(Module, 108, QString(), [&] {
        const LANAddressCheck check = CheckLANTimerIP(answer);
        if (!check.Accepted)
            return check.Error;
        setup_.TimingData.LANTimerIP = check.IP;
        if (state_ != QLatin1String(LANNotConnected))
            Disconnect();
        return QString();
    });
}

void LanTimerLink::Poll()
{
    GuardedVoid(Module, 109, [this] {
        // While another kind of link is chosen, nothing is taken from the socket.
        if (StoredTimerLink(setup_.TimingData) != TimerLinkKind::LAN)
            return;
        // Only whole lines, and only those already here: the tick never waits.
        while (LANTimerClient->canReadLine()) {
            QByteArray bytes = LANTimerClient->readLine();
            // Strips "\r\n" as well as a lone "\n"; a line with nothing else in it is skipped.
            while (!bytes.isEmpty() && (bytes.back() == '\n' || bytes.back() == '\r'))
                bytes.chop(1);
            if (!bytes.isEmpty())
                LANProcessData(QString::fromLatin1(bytes));
        }
    });
}

void LanTimerLink::LANProcessData(const QString &s)
{
    GuardedVoid(Module, 110, [&] {
        // Recorded before decoding, so lines that turn out malformed or carry no reading are in
        // the raw text too.
        setup_.RawDataText[1] += s + QStringLiteral("\r\n");
        TimerSetupView *view = setup_.View();
        if (view && view->Showing())
            view->AddRawDataLine(1, s);
        const TimerCharacterResult result = LANProcessLine(setup_.TimingData.LANTimerIndex, s);
        if (result.Outcome == TimerCharacterOutcome::Malformed) {
            LogErrorTrace(QString::fromLatin1(Module), 111, QStringLiteral("EConvertError"));
            return;
        }
        if (!result.Reading)
            return;
        const TimerImpulse impulse = ImpulseOf(*result.Reading, setup_.TimingData.TimerMapping);
        setup_.Impulses->AddTimerInput(impulse.SingleCode, impulse.DualCode, impulse.MicroTime, impulse.RawInput);
    });
}

// Asks the socket itself rather than state_, which is the text for display.
bool LanTimerLink::Connected() const
{
    return LANTimerClient->state() == QAbstractSocket::ConnectedState;
}

// The line end is added here, so callers pass the bytes without one. Without a connection the line
// is dropped, not kept for later.
void LanTimerLink::WriteLine(const QByteArray &bytes)
{
    GuardedVoid(Module, 112, [&] {
        if (Connected())
            LANTimerClient->write(bytes + "\r\n");
    });
}

} // namespace pistora
