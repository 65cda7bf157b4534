/*
 * Keeps up to ScoreboardBoards displays showing results, a running time or nothing, for board
 * types that differ widely in protocol. Results are turned into finished lines and queued per
 * board; the tick shows them one after another, each for the freeze time, then returns to the
 * running time or blanks the board. RunningTime, the queue and CurrentMode in SBDisplay decide
 * what comes next. Display output passes through write, which is silent during a test, to
 * SendToScoreboard, which picks the board's own port or the timer's. The tick also looks after the
 * board's own port and reopens it when its device returns.
 */
#include "hardware/rules/Scoreboard.h"

#include "core/base/Clock.h"
#include "core/base/Cp1252.h"
#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "core/base/TextUtils.h"
#include "core/model/RaceData.h"
#include "core/ports/MainView.h"
#include "core/results/Lookup.h"
#include "core/records/ScoreboardSettings.h"
#include "core/results/RunStatus.h"
#include "core/results/RunTimes.h"
#include "hardware/rules/MicrogateFormats.h"
#include "hardware/rules/ScoreboardFormats.h"
#include "hardware/rules/ScoreboardTextFormats.h"
#include "hardware/rules/ScoreboardTypes.h"
#include "hardware/rules/SerialPort.h"
#include "hardware/rules/TimerSetup.h"
#include "hardware/rules/TimerTypes.h"
#include "vendor-interfaces/PtbLibrary.h"

#include <QTimer>

#include <memory>

namespace pistora {

namespace {

const char *const Module = "TimingTest";

qint32 Now()
{
    return qint32(TimeOfDayMs() % MsPerDay);
}

// The second modulo lifts negative values into the day: -1000 becomes MsPerDay - 1000.
qint32 OfDay(qint64 ms)
{
    return qint32(((ms % MsPerDay) + MsPerDay) % MsPerDay);
}

// ms since a moment of the day; a moment up to half a day ahead (a clock a little ahead of the
// computer's) counts as not yet passed: 0.
qint32 Since(qint32 moment, qint32 now)
{
    // From 23:59:59 to 00:00:01 gives 2000. A moment 2 s ahead gives a day less 2 s, more than
    // half a day, and so counts as 0.
    const qint32 d = MsOfDayBetween(moment, now);
    return d > MsPerDay / 2 ? 0 : d;
}

// Whether a moment of the day has passed.
bool Passed(qint32 moment, qint32 now)
{
    return Since(moment, now) > 0;
}

// A moment from now, never 0 (0 means "none" in the board records).
qint32 InMs(qint32 ms)
{
    const qint32 moment = OfDay(qint64(Now()) + ms);
    return moment == 0 ? 1 : moment;
}

// All or nothing: a text that does not fit the free transmit space is refused whole, so the board
// gets no torn message and the caller can try again.
bool WritePort(SerialPort &port, const QString &s)
{
    const QByteArray bytes = ToCp1252(s);
    if (bytes.size() >= port.FreeTxSpace())
        return false;
    return port.WriteBytes(bytes);
}

} // namespace

// The way forward from `from` to `to`, across midnight if need be: 0 up to one ms less than a day.
// Swapping the arguments gives the rest of the day, not a negative number.
qint32 MsOfDayBetween(qint32 from, qint32 to)
{
    return OfDay(qint64(to) - qint64(from));
}

CustomScoreboardLink::~CustomScoreboardLink() = default;

Scoreboard::Scoreboard(TimerSetup &setup, QObject *parent) : QObject(parent), setup_(setup)
{
    ResetScoreboards();
    // Taken as scrolling at first, so that a running text sends a reset before its first line.
    MicrotabScrolling[1] = true;
    MicrotabScrolling[2] = false;
    // Timer 1's port decides whether the board shares it, so a change there can mean opening or
    // closing the board's own port.
    connect(&setup_, &TimerSetup::Timer1Applied, this, [this] { ApplyScoreboardPort(); });
    connect(setup_.SBSerial, &SerialPort::OpenFinished, this, [this] { Q_EMIT PortStateChanged(); });
    connect(setup_.SBSerial, &SerialPort::Lost, this, [this] { Q_EMIT PortStateChanged(); });
}

Scoreboard::~Scoreboard() = default;

void Scoreboard::Tick()
{
    CheckScoreboard();
    lookAfterPort();
}

// An index beyond the known types counts as no board.
int Scoreboard::BoardType() const
{
    const int type = setup_.TimingData.SBIndex;
    return type < ScoreboardTypeCount ? type : BoardKind::None;
}

int Scoreboard::NumberOfBoards() const
{
    return NumberOfBoardsOf(BoardType());
}

bool Scoreboard::MicroGraphScoreboard() const
{
    return setup_.TimingData.SBSerialPort >= 1 && IsMicrographType(BoardType());
}

int Scoreboard::FreezeSeconds() const
{
    // An unset display time of 0 means 10 seconds.
    const int seconds = setup_.TimingData.SBDisplayTime;
    return seconds != 0 ? seconds : 10;
}

// Also true when both ports are 0; a caller that needs a real port must test for 0 itself.
bool Scoreboard::SharesTimerPort() const
{
    return setup_.TimingData.SBSerialPort == quint8(setup_.TimingData.TimerSerialPort);
}

bool Scoreboard::TypeChoiceEnabled() const
{
    // The type can be chosen while the port that carries the board is open. A timer driven by the
    // PTB library has no serial port of ours to be open, so it qualifies by its type.
    if (setup_.TimingData.SBSerialPort != 0 && !SharesTimerPort())
        return setup_.SBSerial->IsOpen();
    return SharesTimerPort() &&
           (setup_.TimerSerial->IsOpen() || setup_.TimingData.TimerIndex == TimerKind::PtbLibrary);
}

void Scoreboard::ResetScoreboards()
{
    for (int b = 1; b <= ScoreboardBoards; ++b) {
        SBDisplay[b] = SBDisplayType();
        SBDisplay[b].ToSend = Blanks(DigitBoardPositions);
        // The "x" differs from the blanks in ToSend, so digitUpdater takes each position as
        // changed and writes the whole board once.
        SBDisplay[b].Sent = RepeatChar(QLatin1Char('x'), DigitBoardPositions);
        SBDisplay[b].LastSend = Now();
        SBDisplay[b].CurrentMode = BoardMode::Blank;
    }
    RTNMScoreboardString.clear();
}

// From here write refuses everything and CheckScoreboard stands still, while results and starts
// are still recorded for EndTest to pick up.
void Scoreboard::BeginTest()
{
    TestingScoreboard = true;
}

// The flag must fall first, or the clearing would be refused by write. ClearScoreboards leaves the
// queue and RunningTime alone but sets the mode to Blank, so the modes are set again after it.
void Scoreboard::EndTest()
{
    GuardedVoid(Module, 9113, [this] {
        TestingScoreboard = false;
        // The pattern changed the digits without Sent knowing; with "x" in it they are all written
        // again.
        if (IsDigitBoard(BoardType()))
            for (int b = 1; b <= ScoreboardBoards; ++b)
                SBDisplay[b].Sent = RepeatChar(QLatin1Char('x'), DigitBoardPositions);
        ClearScoreboards();
        for (int b = 1; b <= NumberOfBoards(); ++b) {
            SBDisplayType &d = SBDisplay[b];
            // The next tick shows what was queued, or resumes the running time.
            if (d.NumInQueue > 0 || d.RunningTime != 0) {
                // With an empty queue this mode makes checkBoard start the running time afresh,
                // including the start text.
                d.CurrentMode = BoardMode::Results;
                d.ShowNextAtOnce = true;
            }
        }
    });
}

// Sends past the test lock that write applies. True means the text was handed on; an empty text
// counts as sent.
bool Scoreboard::SendToScoreboard(const QString &s)
{
    return Guarded(Module, 9101, false, [&] {
        if (s.isEmpty())
            return true;
        const TimingDataType &t = setup_.TimingData;
        if (SharesTimerPort()) {
            // On a shared port the text goes out through the timer's serial port, unless a library
            // owns that port. The PTB library can pass a line on itself; with the SRT1000 nothing
            // can be sent.
            if (t.TimerIndex != TimerKind::PtbLibrary && t.TimerIndex != TimerKind::SummitSrt1000 &&
                setup_.TimerSerial->IsOpen())
                return WritePort(*setup_.TimerSerial, s);
            if (t.TimerIndex == TimerKind::PtbLibrary && setup_.PTBSelected) {
                ThePtbLibrary().PTB_WriteToLine(setup_.PTBHandle, PtbLine(PtbDisplayLine(s)));
                return true;
            }
            return false;
        }
        if (setup_.SBSerial->IsOpen())
            return WritePort(*setup_.SBSerial, s);
        return false;
    });
}

bool Scoreboard::write(const QString &s)
{
    // A test pattern owns the board while it runs.
    if (TestingScoreboard)
        return false;
    return SendToScoreboard(s);
}

bool Scoreboard::writeBytes(const QByteArray &bytes)
{
    // Every byte has its character in the code page and back.
    return write(FromCp1252(bytes));
}

// Called when a result is queued, not when it is shown, so the line holds the place and the
// settings of that moment.
QString Scoreboard::resultLine(int board, const QString &bib, int place, qint32 ms, int crs)
{
    const int type = BoardType();
    const TimingDataType &t = setup_.TimingData;
    switch (type) {
    case BoardKind::MicrogateDisplay:
    case BoardKind::MicrogateDisplay2:
    case BoardKind::Micrograph:
    case BoardKind::Micrograph2High:
    case BoardKind::Micrograph2High2Wide:
        return FromCp1252(microgateResult(board, bib, place, ms));
    case BoardKind::TagHl980:
    case BoardKind::TwoTagHl980:
        return Tag980ResultLine(type, bib, place, ms, t.TAG980intensity, TimePrecisionOf(CurrentHalf().NonComp.Header));
    case BoardKind::TextOutput1:
    case BoardKind::TextOutput2:
        return TextOutputResultLine(type, bib, crs);
    case BoardKind::Infomaster1:
    case BoardKind::Infomaster3:
        return InfomasterResultLine(type, bib, place, ms);
    default:
        return NumericResultLine(type, board, bib, place, ms, t.SBAlgeFormat);
    }
}

// The Microgate types do not come here; ScoreboardRunningTime sends them through microgateRunning.
// The TAG 980, text output and Infomaster lines read board 1's bib whatever board is asked for.
QString Scoreboard::runningLine(int board, qint64 elapsedMs) const
{
    const int type = BoardType();
    const TimingDataType &t = setup_.TimingData;
    switch (type) {
    case BoardKind::TagHl980:
    case BoardKind::TwoTagHl980:
        return Tag980RunningLine(type, SBRunningBib[1], elapsedMs, t.TAG980intensity);
    case BoardKind::TextOutput1:
    case BoardKind::TextOutput2:
        return TextOutputRunningLine(type, SBRunningBib[1], SBRunningRun, elapsedMs,
                                     t.SBWorldCupFormat && SBRunningRun == 2);
    case BoardKind::Infomaster1:
    case BoardKind::Infomaster3:
        return InfomasterRunningLine(type, SBRunningBib[1], elapsedMs);
    default:
        return NumericRunningLine(type, board, SBRunningBib[board], elapsedMs, t.SBAlgeFormat);
    }
}

QString Scoreboard::blankLine(int board) const
{
    const int type = BoardType();
    switch (type) {
    case BoardKind::TagHl980:
    case BoardKind::TwoTagHl980:
        return Tag980BlankLine();
    case BoardKind::Infomaster1:
    case BoardKind::Infomaster3:
        return InfomasterBlankLine(type);
    default:
        return NumericBlankLine(type, board, setup_.TimingData.SBAlgeFormat);
    }
}

// Sets the wanted text and sends nothing; digitUpdater carries it to the board position by
// position.
void Scoreboard::prepareDigitStart(int board, const QString &bib)
{
    SBDisplay[board].ToSend = DigitBoardStartText(bib);
}

// StartTime is a moment of the day in ms, with 0 meaning that nobody is running. A blank or
// running board switches to this competitor at once; one showing a result waits.
void Scoreboard::ScoreboardCountFrom(int BoardNum, const QString &Bib, qint32 StartTime, int Crs)
{
    GuardedVoid(Module, 9102, [&] {
        SBDisplayType &d = SBDisplay[BoardNum];
        if (d.CurrentMode == BoardMode::Blank)
            d.CurrentMode = BoardMode::Running;
        if (d.CurrentMode == BoardMode::Running) {
            SBRunningBib[BoardNum] = Bib;
            SBRunningRun = Crs;
            // For two seconds the start text stands: self-clocking boards get their count, and the
            // custom board its time, after that.
            d.RunningStart = InMs(2000);
            d.RunningTime = StartTime;
            // 0 makes the next pass send a line without waiting for the second to end.
            d.LastAlgeSend = 0;
            const int type = BoardType();
            if (IsSelfClockingBoard(type))
                SendSouthernCrossStart(BoardNum, Bib);
            else if (IsDigitBoard(type))
                prepareDigitStart(BoardNum, Bib);
            else if (type == BoardKind::MicrogateDisplay) {
                // Ends a scroll that may still run. The flag goes down with it, so
                // microgateRunning does not send the reset again.
                writeBytes(MicrotabResetA());
                MicrotabScrolling[1] = false;
            }
        } else if (d.CurrentMode == BoardMode::Results) {
            // The result keeps its freeze time; the running time takes over after it.
            d.RunningTime = StartTime;
            SBRunningBib[BoardNum] = Bib;
        }
    });
}

void Scoreboard::ResultToScoreboard(int BoardNum, const QString &Bib, int Place, qint32 T, int Crs)
{
    GuardedVoid(Module, 9103, [&] {
        SBDisplayType &d = SBDisplay[BoardNum];
        // The finished competitor no longer runs; unless a new start comes during the freeze, the
        // board goes blank after its results.
        d.RunningTime = 0;
        // The queue counts from 1. When it is full the new result is left out on this board.
        if (d.NumInQueue < ScoreboardQueueLength) {
            const QString line = resultLine(BoardNum, Bib, Place, T, Crs);
            // A board already showing a result keeps it for its freeze time; from the other modes
            // the result appears at the next pass.
            if (d.CurrentMode != BoardMode::Results)
                d.ShowNextAtOnce = true;
            d.Queue[++d.NumInQueue] = line;
            d.CurrentMode = BoardMode::Results;
            // This type gets its line now as well as when the queue reaches it.
            if (BoardType() == BoardKind::TagHl990)
                write(line);
        }
    });
    GuardedVoid(Module, 9104, [&] {
        // The custom board follows board 1 and gets the result even when the queue had no room.
        if (BoardNum == 1)
            handToCustomBoard(Bib, T, true);
    });
}

void Scoreboard::handToCustomBoard(const QString &bib, qint32 timeMs, bool everyTime)
{
    if (!CustomBoard || !CustomBoard->Active())
        return;
    int position = 0;
    if (!FindCompetitorByBib(CurrentHalf(), bib, position, ForerunnerForms::Plain) || position < 1)
        return;
    // Set before DisplayCompetitor, so that both are already current while it runs.
    CustomSBCompetitor = position;
    CustomSBTimeMs = timeMs;
    if (!CustomBoard->DisplayCompetitor())
        return;
    // The running time changes once a second; the board gets each text once.
    const QString text = CustomBoard->TimeText(position, timeMs);
    // A result is sent even if its text equals the last one; a running time with the same text is
    // skipped.
    if (!everyTime && text == lastCustomText_)
        return;
    lastCustomText_ = text;
    CustomBoard->SendText(text);
}

// In Results mode just the running time is dropped: the result shown stays for its freeze time,
// after which checkBoard blanks the board.
void Scoreboard::ClearScoreboardCount(int BoardNum)
{
    GuardedVoid(Module, 9105, [&] {
        SBDisplayType &d = SBDisplay[BoardNum];
        d.RunningTime = 0;
        if (d.CurrentMode == BoardMode::Running)
            ClearScoreboard(BoardNum);
    });
}

void Scoreboard::ClearScoreboards()
{
    GuardedVoid(Module, 9106, [this] {
        for (int b = 1; b <= NumberOfBoards(); ++b)
            ClearScoreboard(b);
    });
}

// Digit and text output boards merely get a new wanted text, which later passes send; the others
// are written to here. The queue and RunningTime stay, which EndTest relies on.
void Scoreboard::ClearScoreboard(int BoardNum)
{
    GuardedVoid(Module, 9107, [&] {
        SBDisplayType &d = SBDisplay[BoardNum];
        const int type = BoardType();
        if (IsDigitBoard(type))
            d.ToSend = Blanks(DigitBoardPositions);
        else if (IsTextOutputBoard(type))
            RTNMScoreboardString = TextOutputBlankLine();
        else if (IsMicrogateType(type))
            microgateBlank(BoardNum);
        else
            write(blankLine(BoardNum));
        if (BoardNum == 1 && CustomBoard && CustomBoard->Active()) {
            CustomBoard->SendClear();
            // Forgotten, so that the same text is sent again after a clear.
            lastCustomText_.clear();
        }
        d.CurrentMode = BoardMode::Blank;
    });
}

void Scoreboard::SendSouthernCrossStart(int BoardNum, const QString &Bib)
{
    write(SouthernCrossStartCommand(BoardNum, Bib));
}

// T is the time already run in ms, not a moment of the day; the board counts on from there by
// itself.
void Scoreboard::CountFrom(int BoardNum, qint32 T)
{
    write(SouthernCrossCountFrom(BoardNum, T));
}

namespace {

// The list position of the bib in the half; 0 when it is not there.
int PositionOfBib(const SexType &half, const QString &bib)
{
    int position = 0;
    // Beyond the lookup's own answer the position must lie in 1..NumberComps, as the callers index
    // Comp with it.
    if (FindCompetitorByBib(half, bib, position, ForerunnerForms::Plain) && position >= 1 && position <= half.NumberComps)
        return position;
    return 0;
}

} // namespace

// Builds the scroll and notes that the board will be scrolling, so that the next running text
// resets it first. "A" and "B" share flag 1 and "C" has flag 2, matching the board numbers.
QByteArray Scoreboard::microtabScroll(QChar letter, const QString &text)
{
    MicrotabScroll scroll;
    scroll.Width = MicrotabScrollWidth(ScoreboardSettings.MicrotabBoardsWide);
    scroll.Speed = MicrotabScrollSpeed(ScoreboardSettings.MicrotabScrollSpeed);
    if (letter == QLatin1Char('A') || letter == QLatin1Char('B'))
        MicrotabScrolling[1] = true;
    else
        MicrotabScrolling[2] = true;
    return MicrotabBoardScroll(letter, text, scroll);
}

QByteArray Scoreboard::microgateResult(int board, const QString &bib, int place, qint32 ms)
{
    const int type = BoardType();
    const SexType &half = CurrentHalf();
    const int position = PositionOfBib(half, bib);
    const bool found = position != 0;
    const QString name = found ? half.Comp[position].Name : QString();
    switch (type) {
    case BoardKind::MicrogateDisplay:
    case BoardKind::MicrogateDisplay2: {
        MicrotabCompetitor c;
        c.Found = found;
        c.Name = name;
        // The combined result and rank are given just for a known competitor with a time for run
        // 3; otherwise they keep their defaults.
        if (found && RunTimeMs(half.Comp[position], 3) != 0) {
            c.CombinedResult = RunResultText(half.Comp[position], 3);
            c.CombinedRank = RunRank(half, half.Comp[position], position, 3);
        }
        const QString text = MicrotabResultText(type, bib, place, ms, c, ScoreboardSettings.MicrotabNumericOnly);
        if (type == BoardKind::MicrogateDisplay)
            return microtabScroll(QLatin1Char('A'), text);
        return microtabScroll(board == 1 ? QLatin1Char('B') : QLatin1Char('C'), text);
    }
    case BoardKind::Micrograph:
    case BoardKind::Micrograph2High: {
        // Two characters wide: place 3 gives " 3", and a place below 1 gives an empty rank.
        const QString rank = place < 1 ? QString() : PadLeft(QString::number(place), 2);
        // With the single-course screen open, board 2 of this type shows the time and rank without
        // bib or name.
        const bool underRunResult = type == BoardKind::Micrograph2High && board == 2 && SingleCourseScreenOpen;
        QByteArray out = MicroGraphBibTimeRank(type, board, underRunResult ? QString() : bib, rank,
                                               MicroGraphResultTime(ms));
        if (type == BoardKind::Micrograph) {
            // Written at once, not with the returned line: the name row is emptied when the result
            // is queued.
            if (SingleCourseScreenOpen && board == 2)
                writeBytes(MicroGraphNameRow(1, QString()));
        } else if (found && (board == 1 || !SingleCourseScreenOpen)) {
            out += MicroGraphNameRow(board, name);
        }
        return out;
    }
    case BoardKind::Micrograph2High2Wide:
        // An unknown bib gives an empty line. It is still queued, sends nothing and takes up one
        // freeze time.
        if (!found)
            return QByteArray();
        // Results go to row 1 whichever board they are for, unlike the running times.
        return MicroGraphRowString(type, 1, place, bib, name, MicroGraphWideTime(ms, false), false);
    default:
        return QByteArray();
    }
}

// Writes directly instead of returning a line, because a running time may need several messages: a
// reset, the time and a name row.
void Scoreboard::microgateRunning(int board, qint64 elapsedMs)
{
    const int type = BoardType();
    const QString &bib = SBRunningBib[board];
    const SexType &half = CurrentHalf();
    const int position = PositionOfBib(half, bib);
    const bool found = position != 0;
    const QString name = found ? half.Comp[position].Name : QString();
    switch (type) {
    case BoardKind::MicrogateDisplay:
        // A scroll has to be reset before fixed text; the flag keeps this to one reset, not one a
        // second.
        if (MicrotabScrolling[1]) {
            writeBytes(MicrotabResetA());
            MicrotabScrolling[1] = false;
        }
        writeBytes(MicrotabTextLine(MicrotabRunningText(bib, elapsedMs)));
        break;
    case BoardKind::MicrogateDisplay2: {
        const QChar letter = board == 1 ? QLatin1Char('B') : QLatin1Char('C');
        // Board 1 is letter "B" and board 2 is "C", so the flag's index is the board number.
        if (MicrotabScrolling[board]) {
            writeBytes(MicrotabBoardReset(letter));
            MicrotabScrolling[board] = false;
        }
        writeBytes(MicrotabBoardText(letter, MicrotabRunningText(bib, elapsedMs)));
        break;
    }
    case BoardKind::Micrograph:
        writeBytes(MicroGraphBibTimeRank(type, board, bib, QString(), MicroGraphRunningTime(elapsedMs)));
        // The name row follows board 1 and is used for running times just while the single-course
        // screen is open.
        if (SingleCourseScreenOpen && board == 1 && found)
            writeBytes(MicroGraphNameRow(1, name));
        break;
    case BoardKind::Micrograph2High:
        writeBytes(MicroGraphBibTimeRank(type, board, bib, QString(), MicroGraphRunningTime(elapsedMs)));
        if (found)
            writeBytes(MicroGraphNameRow(board, name));
        break;
    case BoardKind::Micrograph2High2Wide:
        // Board 1 runs in row 1 and board 2 in row 3 (2 * board - 1). An unknown bib leaves the
        // row as it is.
        if (found)
            writeBytes(MicroGraphRowString(type, 2 * board - 1, 0, bib, name, MicroGraphWideTime(elapsedMs, true), true));
        break;
    default:
        break;
    }
}

void Scoreboard::microgateBlank(int board)
{
    const int type = BoardType();
    switch (type) {
    case BoardKind::MicrogateDisplay:
        writeBytes(MicrotabResetA());
        MicrotabScrolling[1] = false;
        break;
    case BoardKind::MicrogateDisplay2:
        writeBytes(MicrotabBoardReset(board == 1 ? QLatin1Char('B') : QLatin1Char('C')));
        MicrotabScrolling[board] = false;
        break;
    case BoardKind::Micrograph:
        for (int line = 1; line <= 4; ++line)
            writeBytes(MicroGraphSBString(line, QString()));
        break;
    // Blanks both halves whichever board was asked for, so clearing one board also clears the
    // other's rows.
    case BoardKind::Micrograph2High:
        writeBytes(MicroGraphBibTimeRank(type, 1, QString(), QString(), QString()));
        writeBytes(MicroGraphNameRow(1, QString()));
        writeBytes(MicroGraphBibTimeRank(type, 2, QString(), QString(), QString()));
        writeBytes(MicroGraphNameRow(2, QString()));
        break;
    case BoardKind::Micrograph2High2Wide:
        writeBytes(MicroGraphSBString(1, QString()));
        // While the single-course screen is open its leader board owns the other rows.
        if (!SingleCourseScreenOpen)
            for (int line = 2; line <= 4; ++line)
                writeBytes(MicroGraphSBString(line, QString()));
        break;
    default:
        break;
    }
}

// Goes straight out without touching the queue or the mode, so a board with a running time
// overwrites the message at its next line. During a test it is dropped.
void Scoreboard::SendMicrotabMessage(const QString &text)
{
    GuardedVoid(Module, 9114, [&] {
        const int type = BoardType();
        if (type == BoardKind::MicrogateDisplay2) {
            MicrotabScroll scroll;
            scroll.Width = MicrotabScrollWidth(ScoreboardSettings.MicrotabBoardsWide);
            scroll.Speed = MicrotabScrollSpeed(ScoreboardSettings.MicrotabScrollSpeed);
            MicrotabScrolling[1] = true;
            writeBytes(MicrotabScrollMessage(text, scroll));
        } else {
            writeBytes(microtabScroll(NumberOfBoards() == 1 ? QLatin1Char('A') : QLatin1Char('B'), text));
        }
    });
}

// One guard per board, not one around the loop. During a test no queue moves, but the clock goes
// on, so a freeze time may have run out by the end.
void Scoreboard::CheckScoreboard()
{
    if (TestingScoreboard)
        return;
    for (int b = 1; b <= NumberOfBoards(); ++b)
        GuardedVoid(Module, 9108, [&] { checkBoard(b); });
}

// Sends the current text again about once a second, as long as there is one; LastAlgeSend 0 means
// at once.
void Scoreboard::repeatTextOutput(int board)
{
    SBDisplayType &d = SBDisplay[board];
    if (RTNMScoreboardString.isEmpty() || !(d.LastAlgeSend == 0 || Since(d.LastAlgeSend, Now()) > 1000))
        return;
    d.LastAlgeSend = Now();
    write(RTNMScoreboardString);
}

// One step of a board's cycle. Results leads to the next queued line, then to Running if someone
// is on course, else to Blank. Running and Blank are left through a new start, a result or a
// clear.
void Scoreboard::checkBoard(int board)
{
    SBDisplayType &d = SBDisplay[board];
    const int type = BoardType();
    const TimingDataType &t = setup_.TimingData;
    switch (d.CurrentMode) {
    case BoardMode::Results:
        // With a display time of 0 the next step comes after more than 10000 ms; ShowNextAtOnce
        // skips that wait once.
        if (d.ShowNextAtOnce || Since(d.TimeOfLastDisplay, Now()) > FreezeSeconds() * 1000) {
            d.ShowNextAtOnce = false;
            if (d.NumInQueue > 0) {
                // The oldest line is in slot 1. After it is taken the rest move down, so the order
                // of arrival is kept.
                const QString line = d.Queue[1];
                if (IsDigitBoard(type))
                    d.ToSend = PadRight(line, DigitBoardPositions);
                else if (IsTextOutputBoard(type))
                    RTNMScoreboardString = line;
                else
                    write(line);
                // The freeze time starts when the line is shown, not when it was queued.
                d.TimeOfLastDisplay = Now();
                for (int i = 1; i < d.NumInQueue; ++i)
                    d.Queue[i] = d.Queue[i + 1];
                d.Queue[d.NumInQueue].clear();
                --d.NumInQueue;
            } else if (d.RunningTime != 0) {
                // The competitor still on course takes the board again.
                d.RunningStart = InMs(2000);
                d.CurrentMode = BoardMode::Running;
                d.LastAlgeSend = 0;
                if (IsSelfClockingBoard(type))
                    SendSouthernCrossStart(board, SBRunningBib[board]);
                else if (IsDigitBoard(type))
                    prepareDigitStart(board, SBRunningBib[board]);
            } else {
                ClearScoreboard(board);
            }
        }
        // The mode may have changed just above; a board now in Running gets its lines from
        // ScoreboardRunningTime instead.
        if (IsTextOutputBoard(type) && d.CurrentMode != BoardMode::Running)
            repeatTextOutput(board);
        break;
    case BoardMode::Blank:
        if (IsTextOutputBoard(type))
            repeatTextOutput(board);
        break;
    case BoardMode::Running: {
        if (d.RunningTime == 0)
            break;
        // Worked out before RunningStart is zeroed below, since the custom board's hand-over also
        // depends on it.
        const bool pastStart = d.RunningStart != 0 && Passed(d.RunningStart, Now());
        // A self-clocking board gets one count and then runs alone; zeroing RunningStart prevents
        // a second. The others get a line about each second, except a TagHeuer at 1200 baud, which
        // gets none.
        if (IsSelfClockingBoard(type)) {
            if (pastStart) {
                CountFrom(board, Since(d.RunningTime, Now()));
                d.RunningStart = 0;
            }
        } else if (!(type == BoardKind::TagHeuer && ScoreboardBaudOf(type, t.SBBaud) == 1200)) {
            ScoreboardRunningTime(board);
        }
        // Cut to whole seconds, 12345 to 12000, so that the text stays the same within a second
        // and repeats are dropped.
        if (board == 1 && pastStart)
            handToCustomBoard(SBRunningBib[1], Since(d.RunningTime, Now()) / 1000 * 1000, false);
        break;
    }
    default:
        break;
    }
    // Run in all modes, since starts, results, running times and clears merely change ToSend on a
    // digit board.
    if (IsDigitBoard(type))
        digitUpdater(board);
}

void Scoreboard::ScoreboardRunningTime(int BoardNum)
{
    GuardedVoid(Module, 9109, [&] {
        SBDisplayType &d = SBDisplay[BoardNum];
        if (!(d.LastAlgeSend == 0 || Since(d.LastAlgeSend, Now()) > 1000))
            return;
        const qint32 elapsed = Since(d.RunningTime, Now());
        // The moment the shown second began, so that the next line follows just after the next
        // whole second.
        d.LastAlgeSend = OfDay(qint64(d.RunningTime) + elapsed / 1000 * 1000);
        // 0 would read as "send at once" and bring an extra line.
        if (d.LastAlgeSend == 0)
            d.LastAlgeSend = 1;
        const int type = BoardType();
        if (IsDigitBoard(type))
            d.ToSend = DigitBoardRunningText(d.ToSend, elapsed);
        else if (IsMicrogateType(type))
            microgateRunning(BoardNum, elapsed);
        else
            write(runningLine(BoardNum, elapsed));
    });
}

void Scoreboard::digitUpdater(int board)
{
    SBDisplayType &d = SBDisplay[board];
    // At least 200 ms lie between two characters, so ten changed positions need about two seconds
    // or more.
    if (Since(d.LastSend, Now()) <= 200)
        return;
    // Both texts are padded to the full width, so the index p - 1 exists in each.
    const QString toSend = PadRight(d.ToSend, DigitBoardPositions);
    QString sent = PadRight(d.Sent, DigitBoardPositions);
    // At most one position per pass, the rightmost change first, so that a slow board keeps up.
    for (int p = DigitBoardPositions; p >= 1; --p) {
        if (toSend[p - 1] == sent[p - 1])
            continue;
        // A position whose character did not go out is sent again at the next pass.
        if (write(DigitBoardMessage(board, p, toSend[p - 1])))
            sent[p - 1] = toSend[p - 1];
        // Also set when the write failed, so the retry waits its 200 ms too.
        d.LastSend = Now();
        break;
    }
    d.Sent = sent;
}

// Makes the board's own port match the settings. It starts a new round: the user may be told of a
// failure again, and one automatic reopening is allowed.
void Scoreboard::ApplyScoreboardPort()
{
    GuardedVoid(Module, 9110, [this] {
        // The new number makes the answer to an earlier, still pending opening stale.
        ++applyCount_;
        told_ = false;
        retryArmed_ = true;
        const TimingDataType &t = setup_.TimingData;
        SerialPort &port = *setup_.SBSerial;
        // With no port, or with the timer's, the board's own port must be closed; on a shared port
        // the timer's port does the sending.
        if (t.SBSerialPort == 0 || SharesTimerPort()) {
            port.Close();
            if (t.SBSerialPort == 0)
                port.SetPortNumber(0);
            Q_EMIT PortStateChanged();
            return;
        }
        // Settings and number are in place before the opening, which uses them.
        port.SetSettings(ScoreboardPortSettings(BoardType(), t.SBBaud));
        port.SetPortNumber(t.SBSerialPort);
        const int n = t.SBSerialPort;
        const int apply = applyCount_;
        switch (port.Open()) {
        case SerialPort::OpenResult::Opened:
            break;
        case SerialPort::OpenResult::Failed:
            reportNotFound(n);
            break;
        case SerialPort::OpenResult::Pending: {
            // Held in a shared pointer because the handler must cut its own connection, which does
            // not exist yet when the lambda is made. Otherwise it would answer later openings too.
            auto connection = std::make_shared<QMetaObject::Connection>();
            *connection = connect(&port, &SerialPort::OpenFinished, this, [this, n, apply, connection](bool opened) {
                disconnect(*connection);
                // A failure counts just if no newer settings were applied while it was pending.
                if (!opened && apply == applyCount_)
                    reportNotFound(n);
            });
            break;
        }
        }
        Q_EMIT PortStateChanged();
    });
}

void Scoreboard::reportNotFound(int port)
{
    // At start-up a port that is not there was told already.
    if (!setup_.PortsApplied && setup_.PortMissing(port))
        return;
    // Keeps lookAfterPort from following this message with its own question.
    told_ = true;
    TheMainView().Beep();
    ThePrompts().error(QStringLiteral("Serial Port ") + QString::number(port) +
                       QStringLiteral(" for Scoreboard cannot be found"));
    Q_EMIT PortStateChanged();
}

// Run from each tick, so it must not wait for the user: it tries the port itself and leaves the
// question to askReopen. An open port resets both flags, so a later loss is handled from the
// start.
void Scoreboard::lookAfterPort()
{
    GuardedVoid(Module, 9111, [this] {
        if (!setup_.PortsApplied)
            return;
        SerialPort &port = *setup_.SBSerial;
        const int n = setup_.TimingData.SBSerialPort;
        if (n == 0 || SharesTimerPort() || port.OpenPending())
            return;
        if (port.IsOpen()) {
            told_ = false;
            retryArmed_ = true;
            return;
        }
        // A device that is back is taken again at once, once each time it comes back.
        if (!port.DevicePresent()) {
            retryArmed_ = true;
        } else if (retryArmed_) {
            // Cleared before the try, so a device that is present but will not open is not tried
            // again at every tick.
            retryArmed_ = false;
            // A pending opening counts as under way; later ticks see how it ended.
            if (port.Open() != SerialPort::OpenResult::Failed) {
                Q_EMIT PortStateChanged();
                return;
            }
        }
        // Asked once, outside the tick, which goes on meanwhile.
        if (!told_) {
            // Set before the question is queued, so following ticks do not queue another. It stays
            // set after a "No", until the port opens or the settings are applied again.
            told_ = true;
            QTimer::singleShot(0, this, [this] { askReopen(); });
        }
    });
}

void Scoreboard::askReopen()
{
    GuardedVoid(Module, 9112, [this] {
        SerialPort &port = *setup_.SBSerial;
        const int n = setup_.TimingData.SBSerialPort;
        // Checked afresh, as the settings or the port may have changed since the tick that asked
        // for this.
        if (n == 0 || SharesTimerPort() || port.IsOpen() || port.OpenPending())
            return;
        const QString question = QStringLiteral("Serial Port for Scoreboard (") + QString::number(n) +
                                 QStringLiteral(") could not be opened.") + QStringLiteral("\r\r") +
                                 QStringLiteral("Try again?");
        // The port is checked again after the answer, because ticks go on behind the question and
        // may have opened it.
        if (ThePrompts().ask(question, PromptKind::Confirmation, {PromptButton::Yes, PromptButton::No},
                             PromptButton::Yes) == PromptButton::Yes &&
            !port.IsOpen())
            port.Open();
        Q_EMIT PortStateChanged();
    });
}

} // namespace pistora
