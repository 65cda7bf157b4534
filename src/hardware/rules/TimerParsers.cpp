#include "hardware/rules/TimerParsers.h"

#include "core/base/ErrorTrace.h"
#include "hardware/rules/ImpulseQueue.h"

#include <QList>

#include <algorithm>

namespace pistora {

namespace {

const char *const Module = "TimingTest";

constexpr char16_t CR = 13;
constexpr char16_t LF = 10;
constexpr char16_t NUL = 0;
constexpr char16_t STX = 2;
constexpr char16_t EOT = 4;
// What a position outside the line reads as: no character of any rule.
constexpr char16_t Outside = 0xFFFF;

using Outcome = TimerCharacterOutcome;

// The timer types by their rows in the type table.
enum Type : int {
    TagCp520 = 1,
    TagPtb605 = 2,
    Tag503 = 3,
    Tag505 = 4,
    AlgeTdC8000 = 5,
    AlgeS4At4800 = 6,
    AlgeS4At2400 = 7,
    AlgeComet = 8,
    AlgeS3 = 9,
    RaceTime2At1200 = 10,
    RaceTime2At2400 = 11,
    AlgeTdC4000 = 12,
    Tag502 = 13,
    AlgeTimy = 14,
    PtbLibrary = 15,
    Rei2 = 16,
    Tag650 = 18,
    OmegaTl5005 = 19,
    TagNetTimes = 20,
    OmegaOtr7 = 21,
    RaceTime2At9600 = 22,
    TagCp540 = 23,
    TagCp540NetTimes = 24,
};

// The line as a rule reads it. Positions are 1-based; a field that reaches outside the line reads
// as the part inside it.
class Line {
public:
    explicit Line(QStringView text) : s_(text) {}

    int Len() const { return int(s_.size()); }
    char16_t At(int pos) const { return pos >= 1 && pos <= Len() ? s_[pos - 1].unicode() : Outside; }
    bool Is(int pos, char16_t c) const { return At(pos) == c; }
    QStringView Field(int pos, int count) const
    {
        const int first = std::max(pos, 1);
        const int last = std::min(pos + count - 1, Len());
        return last < first ? QStringView() : s_.mid(first - 1, last - first + 1);
    }
    bool FieldIs(int pos, int count, const char *text) const { return Field(pos, count) == QLatin1String(text); }

    // A numeric field: digits with blanks or control characters around them (a timer may put a
    // tab before the hour), which are trimmed as the number conversion trims them; nothing but
    // those reads 0. Anything else (a sign, a letter, a blank between digits) makes the line
    // malformed.
    bool Number(int pos, int count, qint64 &value) const
    {
        QStringView f = Field(pos, count);
        while (!f.isEmpty() && f.front() <= u' ')
            f = f.mid(1);
        while (!f.isEmpty() && f.back() <= u' ')
            f.chop(1);
        value = 0;
        for (QChar c : f) {
            if (c < u'0' || c > u'9')
                return false;
            value = value * 10 + (c.unicode() - u'0');
        }
        return true;
    }

private:
    QStringView s_;
};

// A field did not read; the line gives no impulse.
struct Malformed {};

qint64 Num(const Line &line, int pos, int count)
{
    qint64 value = 0;
    if (!line.Number(pos, count, value))
        throw Malformed{};
    return value;
}

qint64 Digit(const Line &line, int pos)
{
    return Num(line, pos, 1);
}

// A time of day from its fields, in ms; the hours must be those of a day.
qint64 TimeOfDayMs(const Line &line, int hours, int minutes, int seconds, int thousandths, int hourLimit = 23)
{
    const qint64 h = Num(line, hours, 2);
    const qint64 m = Num(line, minutes, 2);
    const qint64 s = Num(line, seconds, 2);
    const qint64 f = Num(line, thousandths, 3);
    if (h > hourLimit || m > 59 || s > 59)
        throw Malformed{};
    return ((h * 60 + m) * 60 + s) * 1000 + f;
}

// Net run times may run past a day's hours.
qint64 RunTimeMs(const Line &line, int hours, int minutes, int seconds, int thousandths)
{
    return TimeOfDayMs(line, hours, minutes, seconds, thousandths, 99);
}

struct RuleResult {
    Outcome outcome = Outcome::Kept;
    TimerReading reading;
};

RuleResult Keep()
{
    return {Outcome::Kept, {}};
}

RuleResult Clear()
{
    return {Outcome::Cleared, {}};
}

// A raw input; one outside 1..16 (0 included) gives no impulse.
RuleResult Input(qint64 raw, qint64 microTime)
{
    if (raw < 1 || raw > 16)
        return Clear();
    return {Outcome::Reading, {TimerReading::Kind::Input, raw, microTime}};
}

// A bib's net time; bib 0 gives no impulse unless the timer's rule passes it on.
RuleResult NetTime(qint64 bib, qint64 microTime, bool bibZeroPassed = false)
{
    if (bib < 1 && !(bib == 0 && bibZeroPassed))
        return Clear();
    return {Outcome::Reading, {TimerReading::Kind::NetTime, bib, microTime}};
}

bool EndsInCR(const Line &line)
{
    return line.Is(line.Len(), CR);
}

// TAG Heuer CP 520/705 and PTB 605 "T" lines (also the PTB library's messages and the simulator).
RuleResult TagTLine(const Line &l)
{
    const int len = l.Len();
    if (len < 31 || !l.FieldIs(len - 30, 2, "T "))
        return Clear();
    const qint64 raw = Digit(l, len - 18) == 0 ? Digit(l, len - 17) : Num(l, len - 18, 2);
    const qint64 ms = TimeOfDayMs(l, len - 15, len - 12, len - 9, len - 6);
    return Input(raw, ms * 1000 + Digit(l, len - 3) * 100);
}

// TAG 520/705 net times: "R " lines with a run time, "TA" lines for a competitor who did not
// finish.
RuleResult TagNetTimeLine(const Line &l)
{
    const int len = l.Len();
    const bool run = l.FieldIs(len - 30, 2, "R ");
    if (len < 31 || !(run || l.FieldIs(len - 30, 2, "TA")))
        return Clear();
    const qint64 bib = Num(l, len - 24, 5);
    if (!run)
        return NetTime(bib, -1);
    return NetTime(bib, RunTimeMs(l, len - 15, len - 12, len - 9, len - 6) * 1000);
}

// The fields of a CP 540 family line, counted from its start ("TN" or "RR" already checked).
RuleResult Cp540Fields(const Line &l, bool netTimes)
{
    if (netTimes) {
        const qint64 bib = Num(l, 9, 4);
        return NetTime(bib, RunTimeMs(l, 17, 20, 23, 26) * 1000 + Digit(l, 29) * 100);
    }
    const qint64 raw = Digit(l, 14) == 0 ? Digit(l, 15) : Num(l, 14, 2);
    const char16_t last = l.At(30);
    const qint64 hundredThousandths = last >= u'0' && last <= u'9' ? last - u'0' : 0;
    const qint64 ms = TimeOfDayMs(l, 17, 20, 23, 26);
    return Input(raw, ms * 1000 + Digit(l, 29) * 100 + hundredThousandths * 10);
}

// TAG Heuer CP 540/545/440 lines are read from their start; the line feed that ends the previous
// line may stand first. The length test takes the length with it.
RuleResult TagCp540Line(QString &buffer, bool netTimes)
{
    const int fullLength = int(buffer.size());
    if (!buffer.isEmpty() && buffer.front() == QChar(LF))
        buffer.remove(0, 1);
    const Line l(buffer);
    if (fullLength < 31 || !l.FieldIs(1, 2, netTimes ? "RR" : "TN"))
        return Clear();
    return Cp540Fields(l, netTimes);
}

// TAG Heuer 503, 505, 502 (and any type without a rule of its own): the input digit, then the
// nine digits HHMMSSFFF right before the CR. The 505 may put a NUL before the CR.
RuleResult TagDigitsLine(QString &buffer, int type)
{
    if (type == Tag505 && buffer.size() >= 2 && buffer[buffer.size() - 2] == QChar(NUL))
        buffer.remove(buffer.size() - 2, 1);
    const Line l(buffer);
    const int len = l.Len();
    if (len < 14)
        return Clear();
    const qint64 raw = Digit(l, type == Tag503 ? len - 11 : len - 10);
    return Input(raw, TimeOfDayMs(l, len - 9, len - 7, len - 5, len - 3) * 1000);
}

RuleResult Tag650Line(const Line &l)
{
    const int len = l.Len();
    if (len < 28 || !l.Is(len - 28, u'T'))
        return Clear();
    const bool first = l.Is(len - 17, u'1');
    qint64 raw = 0;
    if (l.Is(len - 26, u'R'))
        raw = first ? 1 : 2;
    else if (first)
        raw = 3;
    if (raw == 0)
        return Clear();
    return Input(raw, TimeOfDayMs(l, len - 15, len - 12, len - 9, len - 6) * 1000);
}

RuleResult OmegaTl5005Line(const Line &l)
{
    const int len = l.Len();
    if (len < 17 || !l.Is(len - 17, STX) || !l.Is(len - 16, u'F'))
        return Clear();
    const qint64 raw = Digit(l, len - 2);
    if (raw < 1 || raw > 3)
        return Clear();
    return Input(raw, TimeOfDayMs(l, len - 12, len - 10, len - 8, len - 6) * 1000);
}

RuleResult OmegaOtr7Line(const Line &l)
{
    const int len = l.Len();
    if (!l.Is(len, EOT))
        return Keep();
    if (len < 17)
        return Clear();
    const qint64 bib = Num(l, len - 16, 3);
    const qint64 h = Num(l, len - 12, 2);
    const qint64 m = Num(l, len - 9, 2);
    const qint64 s = Num(l, len - 6, 2);
    if (h > 99 || m > 59 || s > 59)
        throw Malformed{};
    const qint64 f = Digit(l, len - 3) * 100 + Digit(l, len - 2) * 10 + Digit(l, len - 1);
    const qint64 ms = ((h * 60 + m) * 60 + s) * 1000 + f;
    if (ms == 0)
        return Clear();
    return NetTime(bib, ms * 1000);
}

// ALGE S4: the channel pair "Z " is input 1, "01" .. "15" are inputs 2 .. 16.
RuleResult AlgeS4Line(const Line &l)
{
    const int len = l.Len();
    if (len <= 14 || l.Is(len - 14, u'N'))
        return Clear();
    const QStringView channel = l.Field(len - 15, 2);
    qint64 raw = 0;
    if (channel == QLatin1String("Z "))
        raw = 1;
    else if (channel.size() == 2 && channel[0].isDigit() && channel[1].isDigit())
        raw = (channel[0].unicode() - u'0') * 10 + (channel[1].unicode() - u'0') + 1;
    if (raw < 2 && channel != QLatin1String("Z "))
        return Clear();
    return Input(raw, TimeOfDayMs(l, len - 12, len - 9, len - 6, len - 3) * 1000);
}

// ALGE Comet: a line holding "AL" is first rewritten into the 22-character form the rest of the
// rule reads: seven fillers, the character before "AL", a filler, the twelve characters of the
// time four after "AL", and the CR.
RuleResult AlgeCometLine(QString &buffer)
{
    if (buffer.size() <= 14)
        return Clear();
    const qsizetype at = buffer.indexOf(QLatin1String("AL"));
    if (at == 0)
        return Clear();
    if (at > 0) {
        const Line original(buffer);
        const int p = int(at) + 1;
        buffer = QStringLiteral("xxxxxxx") + QChar(original.At(p - 1)) + QLatin1Char('x') +
                 original.Field(p + 4, 12).toString() + QChar(CR);
    }
    const Line l(buffer);
    const int len = l.Len();
    if (len <= 14)
        return Clear();
    qint64 raw = 0;
    switch (l.At(len - 14)) {
    case u' ':
    case u'1': raw = 1; break;
    case u'4': raw = 2; break;
    case u'8': raw = 3; break;
    case u'2': raw = 4; break;
    default: return Clear();
    }
    return Input(raw, TimeOfDayMs(l, len - 12, len - 9, len - 6, len - 3) * 1000);
}

RuleResult AlgeS3Line(const Line &l)
{
    const int len = l.Len();
    if (len < 16)
        return Clear();
    const char16_t channel = l.At(len - 15);
    qint64 raw = 0;
    if (channel >= u'1' && channel <= u'6')
        raw = channel - u'1' + 3;
    else if (channel == u'Z' && l.Is(len - 16, u'S'))
        raw = 1;
    else if (channel == u'Z' && l.Is(len - 16, u'Z'))
        raw = 2;
    else
        return Clear();
    return Input(raw, TimeOfDayMs(l, len - 12, len - 9, len - 6, len - 3) * 1000);
}

// ALGE TdC8000 Plus: channels "C0" .. "C9" are inputs 1 .. 10, with ten-thousandths.
RuleResult AlgeTdC8000Line(const Line &l)
{
    const int len = l.Len();
    if (len <= 26 || !(l.Is(len - 26, u' ') || l.Is(len - 26, u'?')))
        return Clear();
    const QStringView channel = l.Field(len - 20, 2);
    if (channel.size() != 2 || channel[0] != u'C' || !channel[1].isDigit())
        return Clear();
    const qint64 raw = channel[1].unicode() - u'0' + 1;
    const qint64 ms = TimeOfDayMs(l, len - 16, len - 13, len - 10, len - 7);
    return Input(raw, ms * 1000 + Digit(l, len - 4) * 100);
}

// ALGE TdC4000 net times: minutes, seconds and hundredths of the run. A run of bib 0 is queued
// too (code 1000, the queue shows "E0"); the timing screens take net times of bibs from 1 on.
RuleResult AlgeTdC4000Line(const Line &l)
{
    const int len = l.Len();
    if (!(len > 18 && EndsInCR(l) && l.Is(len - 19, u'C')))
        return Keep();
    const qint64 bib = Num(l, len - 22, 3);
    const qint64 m = Num(l, len - 11, 2);
    const qint64 s = Num(l, len - 8, 2);
    const qint64 hundredths = Num(l, len - 5, 2);
    if (s > 59)
        throw Malformed{};
    return NetTime(bib, ((m * 60 + s) * 1000 + hundredths * 10) * 1000, true);
}

// ALGE Timy: no terminator; the line is taken when its fourth decimal arrives, missing decimals
// sent as blanks read as zeros.
RuleResult AlgeTimyLine(QString &buffer)
{
    {
        const Line l(buffer);
        const int len = l.Len();
        if (!(len >= 16 && l.Is(len - 4, u'.')) || l.Is(len - 15, u'T'))
            return Keep();
    }
    for (qsizetype i = std::max<qsizetype>(0, buffer.size() - 3); i < buffer.size(); ++i)
        if (buffer[i] == u' ')
            buffer[i] = u'0';
    const Line l(buffer);
    const int len = l.Len();
    const qint64 raw = Digit(l, len - 15) + 1;
    if (raw > 8)
        return Clear();
    const qint64 ms = TimeOfDayMs(l, len - 12, len - 9, len - 6, len - 3);
    return Input(raw, ms * 1000 + Digit(l, len) * 100);
}

// MicroGate RaceTime2: the channel digit, then HHMMSSFFF right before the CR. A short line stays
// and is joined to the next.
RuleResult RaceTime2Line(const Line &l)
{
    const int len = l.Len();
    if (len <= 20 || !EndsInCR(l) || l.Is(len - 12, u'Z'))
        return Keep();
    qint64 raw = 5; // a channel without a name, which the default mapping leaves unused
    switch (Digit(l, len - 13)) {
    case 0: raw = 1; break;
    case 5: raw = 2; break;
    case 1: raw = 3; break;
    case 4: raw = 4; break;
    default: break;
    }
    return Input(raw, TimeOfDayMs(l, len - 9, len - 7, len - 5, len - 3) * 1000);
}

// MicroGate REI2: the line ends in a digit and a blank, not in CR; a four-character code names
// the channel.
RuleResult Rei2Line(const Line &l)
{
    const int len = l.Len();
    const char16_t beforeLast = l.At(len - 1);
    if (len <= 40 || !l.Is(len, u' ') || beforeLast < u'0' || beforeLast > u'9')
        return Keep();
    const QStringView code = l.Field(len - 26, 4);
    const auto in = [&](std::initializer_list<const char *> codes) {
        return std::any_of(codes.begin(), codes.end(), [&](const char *c) { return code == QLatin1String(c); });
    };
    qint64 raw = 0;
    if (in({"1000", "1100", "1500"}))
        raw = 1;
    else if (in({"1115", "1015", "1515"}))
        raw = 2;
    else if (in({"1001", "1101", "1516", "1501", "1532"}))
        raw = 3;
    else if (in({"1016", "1116", "1531", "1502", "1547"}))
        raw = 4;
    else
        return Clear();
    const qint64 ms = TimeOfDayMs(l, len - 18, len - 16, len - 14, len - 12);
    return Input(raw, ms * 1000 + Digit(l, len - 9) * 100);
}

// The rule of the type for the buffer as it stands after the new character.
RuleResult ApplyRule(int type, QString &buffer)
{
    const Line line(buffer);
    switch (type) {
    case AlgeTdC4000: return AlgeTdC4000Line(line);
    case AlgeTimy: return AlgeTimyLine(buffer);
    case RaceTime2At1200:
    case RaceTime2At2400:
    case RaceTime2At9600: return RaceTime2Line(line);
    case Rei2: return Rei2Line(line);
    case OmegaOtr7: return OmegaOtr7Line(line);
    default: break;
    }
    // Every other type ends its lines in CR.
    if (!EndsInCR(line))
        return Keep();
    switch (type) {
    case TagCp520:
    case TagPtb605:
    case PtbLibrary: return TagTLine(line);
    case TagNetTimes: return TagNetTimeLine(line);
    case TagCp540: return TagCp540Line(buffer, false);
    case TagCp540NetTimes: return TagCp540Line(buffer, true);
    case Tag650: return Tag650Line(line);
    case OmegaTl5005: return OmegaTl5005Line(line);
    case AlgeS4At4800:
    case AlgeS4At2400: return AlgeS4Line(line);
    case AlgeComet: return AlgeCometLine(buffer);
    case AlgeS3: return AlgeS3Line(line);
    case AlgeTdC8000: return AlgeTdC8000Line(line);
    default: return TagDigitsLine(buffer, type);
    }
}

} // namespace

TimerCharacterResult TakeTimerCharacter(int type, QString &buffer, QChar character)
{
    if (character.unicode() > TimerHighestCharacter)
        return {Outcome::Ignored, std::nullopt};
    buffer += character;
    if (buffer.size() > TimerLineLimit)
        buffer.remove(0, buffer.size() - TimerLineLimit);
    RuleResult result;
    try {
        result = ApplyRule(type, buffer);
    } catch (const Malformed &) {
        // The line is done with either way; kept, it would stand before the next line of the
        // types that read from the start of the buffer and cost that line too.
        buffer.clear();
        return {Outcome::Malformed, std::nullopt};
    }
    if (result.outcome == Outcome::Kept)
        return {Outcome::Kept, std::nullopt};
    buffer.clear();
    if (result.outcome == Outcome::Reading)
        return {Outcome::Reading, result.reading};
    return {result.outcome, std::nullopt};
}

QList<TimerReading> TakeTimerText(int type, QString &buffer, QStringView text)
{
    QList<TimerReading> readings;
    for (QChar c : text) {
        const TimerCharacterResult result = TakeTimerCharacter(type, buffer, c);
        if (result.Reading)
            readings << *result.Reading;
    }
    return readings;
}

namespace {

TimerCharacterResult ResultOf(RuleResult result)
{
    if (result.outcome == Outcome::Reading)
        return {Outcome::Reading, result.reading};
    return {result.outcome, std::nullopt};
}

} // namespace

TimerCharacterResult ReadCP540Line(QStringView line, bool netTimes)
{
    if (!line.isEmpty() && line.front() == QChar(LF))
        line = line.mid(1);
    const Line l(line);
    if (!l.FieldIs(1, 2, netTimes ? "RR" : "TN"))
        return {Outcome::Cleared, std::nullopt};
    // A short line would read its last fields as zeros, a wrong time taken for a real one.
    if (l.Len() < 30)
        return {Outcome::Malformed, std::nullopt};
    try {
        return ResultOf(Cp540Fields(l, netTimes));
    } catch (const Malformed &) {
        return {Outcome::Malformed, std::nullopt};
    }
}

TimerCharacterResult ReadTimyLine(QString line)
{
    try {
        return ResultOf(AlgeTimyLine(line));
    } catch (const Malformed &) {
        return {Outcome::Malformed, std::nullopt};
    }
}

std::optional<qint64> TimerFieldNumber(QStringView field)
{
    qint64 value = 0;
    if (!Line(field).Number(1, int(field.size()), value))
        return std::nullopt;
    return value;
}

TimerImpulse ImpulseOf(const TimerReading &reading, const TimerMappingType &mapping)
{
    if (reading.What == TimerReading::Kind::NetTime) {
        const qint64 code = NetTimeCode + reading.Number;
        return {code, code, reading.MicroTime, code};
    }
    const int raw = int(reading.Number);
    return {mapping[1][raw], mapping[2][raw], reading.MicroTime, reading.Number};
}

void ProcessNewCharacter(const TimingDataType &timing, ImpulseQueue &queue, int TNumber, int TIndex,
                         QString &TInString, QChar InChar)
{
    GuardedVoid(Module, 2101, [&] {
        const TimerCharacterResult result = TakeTimerCharacter(TIndex, TInString, InChar);
        if (result.Outcome == Outcome::Malformed) {
            LogErrorTrace(QString::fromLatin1(Module), 2102, QStringLiteral("EConvertError"));
            return;
        }
        if (!result.Reading)
            return;
        const TimerImpulse impulse =
            ImpulseOf(*result.Reading, TNumber == 2 ? timing.TimerMappingTwo : timing.TimerMapping);
        queue.AddTimerInput(impulse.SingleCode, impulse.DualCode, impulse.MicroTime, impulse.RawInput);
    });
}

} // namespace pistora
