/*
 * Runs a test display on a scoreboard, one step at a time. ScoreboardTestPattern keeps a step
 * counter and turns it into the next set of raw lines, together with the text the user should see
 * and the wait that follows. ScoreboardTest owns the pattern and a single-shot timer: each step
 * sends its lines to the board, signals what is shown, then arms the timer for the following step.
 * Start() has to take over the board's output before the first line goes out, and Stop() hands it
 * back; the running flag ties the two together.
 */
#include "hardware/rules/ScoreboardTest.h"

#include "core/base/Clock.h"
#include "core/base/ErrorTrace.h"
#include "core/base/TextUtils.h"
#include "hardware/rules/Scoreboard.h"
#include "hardware/rules/ScoreboardFormats.h"
#include "hardware/rules/ScoreboardTextFormats.h"
#include "hardware/rules/ScoreboardTypes.h"
#include "hardware/rules/TimerSetup.h"

#include <QTimer>

#include <array>

namespace pistora {

namespace {

const char *const Module = "TimingTest";

const QString CR = QStringLiteral("\r");
const QString LF = QStringLiteral("\n");
const QString TAB = QStringLiteral("\t");
const QString STX = QString(QChar(2));
// A string of length one holding the zero character, not an empty string, so it adds a real
// character to the message.
const QString NUL = QString(QChar(0));

// The character is found by offset from '0', so `digit` has to be 0 to 9; 10 would give ':'.
QString Times(int digit, int n)
{
    return RepeatChar(QChar(u'0' + digit), n);
}

QString Pair(int digit)
{
    return Times(digit, 2);
}

// "dd:dd:dd.dd" of one digit.
QString ClockPattern(int digit)
{
    const QString dd = Pair(digit);
    return dd + QLatin1Char(':') + dd + QLatin1Char(':') + dd + QLatin1Char('.') + dd;
}

// "dd:dd.dd".
QString ShortClockPattern(int digit)
{
    const QString dd = Pair(digit);
    return dd + QLatin1Char(':') + dd + QLatin1Char('.') + dd;
}

// Fifteen characters with the colon at place 10 and the point at place 13. The table below skips
// those two places, so the sweep replaces blanks and digits but never the punctuation.
const QString DigitLabel = QStringLiteral("         :  .  ");
// The label character (1-based) of each digit position, 0 = rightmost.
constexpr std::array<int, DigitBoardPositions> DigitLabelPlace = {15, 14, 12, 11, 9, 6, 5, 3, 2, 1};
// One full sweep: the digit changes once every ten steps, after it has visited each position, and
// step 100 starts again with 0 at the right.
constexpr int DigitSweepSteps = 100; // ten digits over ten positions

QString ClockNow()
{
    return FormatClockHHNNSS(TimeOfDayMicro());
}

} // namespace

// Both labels start as the empty clock face, whatever the type. Next() writes into them by board
// index, so there must be at least as many entries as Boards() can return.
ScoreboardTestPattern::ScoreboardTestPattern(int type, int algeFormat, int tag980Intensity)
    : type_(type), algeFormat_(algeFormat), intensity_(tag980Intensity)
{
    labels_ = {DigitLabel, DigitLabel};
}

// The range is checked before the table lookup because ScoreboardType() answers an out-of-range
// number with the entry for type 0 instead of failing.
bool ScoreboardTestPattern::Available() const
{
    return type_ > BoardKind::None && type_ < ScoreboardTypeCount && ScoreboardType(type_).Driven &&
           !IsMicrogateType(type_);
}

// Has to agree with the number of labels Next() adds in a step. The double TAG HL 980 counts as
// one here, since its case adds a single label for the whole step.
int ScoreboardTestPattern::Boards() const
{
    return type_ == BoardKind::TwoDigits || type_ == BoardKind::TwoSouthernCross || type_ == BoardKind::TwoAlge ? 2
                                                                                                             : 1;
}

bool ScoreboardTestPattern::UsesTextPanel() const
{
    return IsTextOutputBoard(type_);
}

// Each call advances the counter, so a step can't be asked for twice. The wording or digits depend
// only on that counter, except for the text outputs, which also read the clock.
ScoreboardTestStep ScoreboardTestPattern::Next()
{
    ScoreboardTestStep s;
    const int k = step_++;
    // The digit of most patterns runs 1, 2, ..., 9, 0, 1, ...
    const int d = (k + 1) % 10;
    // Worked out for every type, but only the TAG HL 980 case puts it into its lines.
    const QChar brightness = Tag980Brightness(intensity_);
    switch (type_) {
    case BoardKind::TagHeuer:
        s.Lines << QString(BoardByte(255)) + Times(d, 13) + CR;
        s.Labels << ShortClockPattern(d);
        s.WaitMs = 3000;
        break;
    case BoardKind::Alge:
        // The two layouts place the same digit differently in the line, but the board should show
        // the same clock, so one label serves both.
        if (algeFormat_ == 1)
            s.Lines << QLatin1Char(' ') + Pair(d) + Times(d, 8) + Times(d, 1) + QLatin1Char(':') + Pair(d) +
                           QLatin1Char('.') + Pair(d) + QLatin1Char(' ') + Pair(d) + CR;
        else
            s.Lines << CR + Times(d, 8) + ClockPattern(d) + Times(d, 1) + CR;
        s.Labels << ClockPattern(d);
        s.WaitMs = 3000;
        break;
    case BoardKind::Digits:
    case BoardKind::TwoDigits: {
        // `c` is the digit and `e` the position counted from the right. At k = 23, c is 2 and e is
        // 3: board 1 gets a 2 at message position 7, and its label changes at character 11.
        const int c = (k % DigitSweepSteps) / DigitBoardPositions;
        const int e = k % DigitBoardPositions;
        for (int f = 1; f <= Boards(); ++f) {
            // The second board runs five digits ahead, wrapping at ten, so the two can be told
            // apart: while board 1 sweeps a 7, board 2 sweeps a 2.
            const int q = (c + 5 * (f - 1)) % 10;
            // Only one character changes per step and the rest stay from earlier steps, just as
            // each message sets a single position. This is why the labels are a member and not
            // rebuilt here.
            labels_[f - 1][DigitLabelPlace[size_t(e)] - 1] = QChar(u'0' + q);
            s.Lines << DigitBoardMessage(f, DigitBoardPositions - e, QChar(u'0' + q));
            s.Labels << labels_[f - 1];
        }
        s.WaitMs = 333;
        break;
    }
    case BoardKind::SouthernCross:
    case BoardKind::TwoSouthernCross:
        for (int f = 1; f <= Boards(); ++f) {
            // Board 1 counts from 0, board 2 from 9.
            const int digit = (k + (f == 1 ? 0 : 9)) % 10;
            s.Lines << NUL + QLatin1Char('S') + QString::number(f) + Times(digit, 23) + QStringLiteral("  ") + LF + NUL;
            s.Labels << Times(digit, 3) + QLatin1Char(' ') + Pair(digit) + QStringLiteral("  ") + Times(digit, 1) +
                            QLatin1Char(':') + Pair(digit) + QLatin1Char('.') + Pair(digit);
        }
        s.WaitMs = 7000;
        break;
    case BoardKind::Cp705Alge:
        s.Lines << QLatin1Char('A') + Pair(d) + Times(d, 1) + Times(d, 8) + Pair(d) + QLatin1Char(':') + Pair(d) +
                       QLatin1Char('.') + Pair(d) + QStringLiteral(" 33") + CR;
        s.Labels << ClockPattern(d);
        s.WaitMs = 3000;
        break;
    case BoardKind::TagHl990:
        s.Lines << STX + QStringLiteral("L0") + TAB + QLatin1Char('A') + Pair(d) + Times(d, 1) + TAB + Blanks(3) +
                       Pair(d) + QLatin1Char(':') + Pair(d) + QLatin1Char('.') + Pair(d) + QLatin1Char(' ') + TAB + CR +
                       LF;
        s.Labels << Times(d, 3) + Blanks(3) + ShortClockPattern(d);
        s.WaitMs = 3000;
        break;
    case BoardKind::Electronumerics:
        s.Lines << QLatin1Char('#') + Times(d, 8) + CR;
        s.Labels << Times(d, 3) + QLatin1Char(' ') + Times(d, 5);
        s.WaitMs = 3000;
        break;
    case BoardKind::TagMode000:
        s.Lines << STX + QStringLiteral("L0") + TAB + QLatin1Char('A') + Times(d, 9) + TAB + CR + LF;
        s.Labels << Times(d, 3) + Blanks(3) + ShortClockPattern(d);
        s.WaitMs = 3000;
        break;
    case BoardKind::PhoenixB: {
        static const char *const lines[] = {"\r         1:23:45.678\r", "\r          :  :  .   \r",
                                            "\r         8:88:88.888\r", "\r          :  :  .   \r"};
        static const char *const labels[] = {"123  4:56.78", "      :  .  ", "888  8:88.88", "      :  .  "};
        // The table alternates a time with a line holding only the punctuation, so each digit is
        // seen both lit and dark. Both tables use the same index and must stay in step.
        s.Lines << QString::fromLatin1(lines[k % 4]);
        s.Labels << QString::fromLatin1(labels[k % 4]);
        s.WaitMs = 3000;
        break;
    }
    case BoardKind::TwoAlge: {
        // Board 1 runs 1..4, 0; board 2 shows the digit + 5.
        const int digit = (k + 1) % 5;
        for (int f = 1; f <= 2; ++f) {
            const int shown = f == 1 ? digit : digit + 5;
            s.Lines << CR + (f == 1 ? QLatin1Char('B') : QLatin1Char('D')) + Blanks(8) + ClockPattern(shown) +
                           QLatin1Char(' ') + CR;
            s.Labels << ClockPattern(shown);
        }
        s.WaitMs = 3000;
        break;
    }
    case BoardKind::TagHl980:
    case BoardKind::TwoTagHl980:
        // Even steps fill all nine lines with one letter; odd steps show each line its own number.
        // The letter moves on every second step, so k = 0 gives A, k = 2 gives B and k = 52 is
        // back at A.
        if (k % 2 == 0) {
            const QChar letter = QChar(u'A' + (k / 2) % 26);
            for (int line = 1; line <= 9; ++line)
                s.Lines << STX + QString::number(line) + brightness + RepeatChar(letter, 8) + LF;
            s.Labels << RepeatChar(letter, 8);
        } else {
            for (int line = 1; line <= 9; ++line)
                s.Lines << STX + QString::number(line) + brightness + Blanks(4) + QString::number(line) + Blanks(3) +
                               LF;
            s.Labels << QStringLiteral("The Board Number");
        }
        s.WaitMs = 2000;
        break;
    case BoardKind::TextOutput1:
    case BoardKind::TextOutput2: {
        // Read once per step, so with the one-second wait the board shows a clock that moves.
        const QString clock = ClockNow();
        QString packet;
        if (type_ == BoardKind::TextOutput1)
            packet = TextOutput1Packet(QStringLiteral("1234"), QStringLiteral("Competitor Name"), QStringLiteral("NZL"),
                                       clock + QStringLiteral(".00"),
                                       TextOutput1LeaderPart(QStringLiteral("+1.11.11"), QStringLiteral("Leader Name"),
                                                             QStringLiteral("12:34:45.67")),
                                       123, QStringLiteral("Club"), true);
        else
            packet = TextOutput2Packet(
                QStringLiteral("1234"), QStringLiteral("Competitor Name"), QStringLiteral("TEAM"), QStringLiteral("CLASS"),
                TextOutput2Block(clock.mid(1) + QStringLiteral(".00"), 111),
                TextOutput2Block(QStringLiteral("2:22:22.22"), 222), TextOutput2Block(QStringLiteral("3:33:33.33"), 333));
        s.Lines << packet;
        // The panel gets the packet without its line end, split after character 50. Text output 1
        // with its club field has 96 characters, leaving 46 for the second part; text output 2 has
        // 79, leaving 29.
        QString shown = packet;
        shown.chop(1); // the CR
        s.Text1to50 = shown.left(50);
        s.Text51to99 = shown.mid(50, 49);
        s.WaitMs = 1000;
        break;
    }
    case BoardKind::Infomaster1: {
        const QString text = k % 2 == 0 ? QStringLiteral("12:34.56") : QStringLiteral("Testing ");
        s.Lines << text + CR;
        s.Labels << text;
        s.WaitMs = 3000;
        break;
    }
    case BoardKind::Infomaster3: {
        const QString text =
            k % 2 == 0 ? QStringLiteral("12:34.56ABCDEFGHIJKLMNOP") : QStringLiteral("Testing Line Two3rd Line");
        s.Lines << text + CR;
        s.Labels << text;
        s.WaitMs = 3000;
        break;
    }
    default:
        break;
    }
    return s;
}

ScoreboardTest::ScoreboardTest(Scoreboard &board, QObject *parent) : QObject(parent), board_(board)
{
    // The timer is a child of this object and is deleted with it. Being single-shot, it lets each
    // step choose its own wait, which begins only after that step's lines have been handed over.
    timer_ = new QTimer(this);
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, [this] { RunStep(); });
}

bool ScoreboardTest::Start()
{
    return Guarded(Module, 9201, false, [this] {
        // A second Start() during a test leaves the pattern and its counter alone and still
        // reports success.
        if (running_)
            return true;
        const TimingDataType &t = board_.Setup().TimingData;
        // The board type and options are copied into the pattern here, so a change in the set-up
        // takes effect at the next Start(), not in the middle of a test.
        pattern_ = std::make_unique<ScoreboardTestPattern>(board_.BoardType(), t.SBAlgeFormat, t.TAG980intensity);
        if (!pattern_->Available()) {
            Q_EMIT Finished();
            return false;
        }
        // Must be set before RunStep(), which does nothing while the flag is false.
        running_ = true;
        board_.BeginTest();
        RunStep();
        return true;
    });
}

// Calling this by hand during a test restarts the pending wait instead of adding a second one,
// because starting an active QTimer resets it. Before Start() or after Stop() it has no effect.
void ScoreboardTest::RunStep()
{
    GuardedVoid(Module, 9202, [this] {
        if (!running_ || !pattern_)
            return;
        const ScoreboardTestStep step = pattern_->Next();
        for (const QString &line : step.Lines)
            board_.SendToScoreboard(line);
        Q_EMIT StepShown(step);
        timer_->start(step.WaitMs);
    });
}

// The timer is stopped even when no test is running, but the board is released and Finished sent
// only if one was. Repeated calls therefore can't end the board's test twice.
void ScoreboardTest::Stop()
{
    GuardedVoid(Module, 9203, [this] {
        timer_->stop();
        if (!running_)
            return;
        running_ = false;
        board_.EndTest();
        Q_EMIT Finished();
    });
}

} // namespace pistora
