/*
 * Turns a bib, a rank and a time in milliseconds into the exact character sequence a scoreboard
 * type reads. The public routines choose a layout by type and return an empty string where a type
 * has no such line. Times pass through SplitBoardTime and bibs through BoardBibNumber; small
 * padding helpers then fill fixed-width fields, so a change to one helper moves fields on several
 * boards. Nothing is remembered between calls: DigitBoardRunningText, which builds on what is
 * already shown, gets that text from its caller.
 */
#include "hardware/rules/ScoreboardFormats.h"

#include "core/base/Cp1252.h"
#include "core/base/TextUtils.h"
#include "hardware/rules/ScoreboardTypes.h"

namespace pistora {

namespace {

const QString CR = QStringLiteral("\r");
const QString LF = QStringLiteral("\n");
const QString TAB = QStringLiteral("\t");
const QString STX = QString(QChar(2));
// One character with the code 0, not an empty string; QString stores its length, so the character
// survives concatenation and reaches the line.
const QString NUL = QString(QChar(0));
// Wider than any time's text, so that FormatTimeMs only aligns it.
constexpr int TimeTextWidth = 16;

// v right-aligned in w; a longer number keeps its first w digits.
QString W(qint64 v, int w)
{
    return w == 0 ? QString::number(v) : PadLeft(QString::number(v), w);
}

// W, or w blanks for 0.
QString WB(qint64 v, int w)
{
    return v == 0 ? Blanks(w) : W(v, w);
}

// Zero-padded counterpart of W: 5 in width 2 gives "05", where W gives a blank and the 5.
QString Z(qint64 v, int w)
{
    return BoardZeroPad(v, w);
}

// Keeps the last digit, whereas W and Z keep the first ones: 12 minutes show as "2" here.
QString Digit(qint64 v)
{
    return QString::number(v % 10);
}

// B3: the bib's number right-aligned in 3, 3 blanks for none.
QString B3(const QString &bib)
{
    return WB(BoardBibNumber(bib), 3);
}

// Minutes and seconds in five characters: "mm:ss", or "  : s" under a minute.
QString MinSec5(const BoardTime &t)
{
    return t.Minutes > 0 ? W(t.Minutes, 2) + QLatin1Char(':') + Z(t.Seconds, 2)
                         : QStringLiteral("  :") + W(t.Seconds, 2);
}

// One minute digit and the seconds: "mss", or " ss" under a minute. A board with a single minute
// digit shows the minute's last digit.
QString MinSec3(const BoardTime &t)
{
    return t.Minutes > 0 ? Digit(t.Minutes) + Z(t.Seconds, 2) : QStringLiteral(" ") + W(t.Seconds, 2);
}

// The same with a colon: "m:ss", or " : s" under a minute.
QString MinColonSec4(const BoardTime &t)
{
    return t.Minutes > 0 ? Digit(t.Minutes) + QLatin1Char(':') + Z(t.Seconds, 2)
                         : QStringLiteral(" :") + W(t.Seconds, 2);
}

// The last minute digit and the tens of the seconds, blank where they lead.
QString MinuteAndTens(const BoardTime &t)
{
    // Under a minute the minute digit is blank, and so is a tens digit of 0: 42 s gives a blank
    // and "4", 7 s gives two blanks. The caller adds the last second digit itself, so 0 s still
    // shows a 0.
    if (t.Minutes == 0)
        return QStringLiteral(" ") + (t.Seconds < 10 ? QStringLiteral(" ") : Digit(t.Seconds / 10));
    // Once there are minutes, the tens digit is written even when it is 0: 1:05 gives "10".
    return Digit(t.Minutes) + Digit(t.Seconds / 10);
}

// Leading zeros at positions first..last (1-based) become "?", from the left, while they are "0".
void BlankLeadingZeros(QString &line, int first, int last)
{
    // Position 1 is the first character of the line, hence the index i - 1. The first character
    // other than "0" ends the run, so zeros inside a number stay.
    for (int i = first; i <= last && i <= line.size(); ++i) {
        if (line[i - 1] != QLatin1Char('0'))
            return;
        line[i - 1] = QLatin1Char('?');
    }
}

QString TagBib(const QString &bib)
{
    return Z(BoardBibNumber(bib), 3);
}

QString TagResult(const QString &bib, int place, const BoardTime &t)
{
    QString line = QString(BoardByte(255)) + TagBib(bib) + QLatin1Char('0') + Z(t.Minutes, 2) + Z(t.Seconds, 2) +
                   Z(t.Hundredths, 2) + W(place, 3) + CR;
    // Both ranges stop one short of the field's last digit, so a bib field of zeros still shows
    // one 0, and so does the seconds field at 0 s. The positions are tied to the concatenation
    // above: a field added or widened there moves them.
    BlankLeadingZeros(line, 2, 3);
    BlankLeadingZeros(line, 6, 8);
    return line;
}

QString TagRunning(const BoardTime &t)
{
    QString line = QString(BoardByte(255)) + QStringLiteral("0000") + Z(t.Minutes, 2) + Z(t.Seconds, 2) +
                   QStringLiteral("??000") + CR;
    BlankLeadingZeros(line, 2, 4);
    BlankLeadingZeros(line, 6, 8);
    return line;
}

// The punctuation stands where the result line has it: in the alternate format the colon is
// character 14, in the usual one the colons are 11 and 14 and the point 17, not counting the
// result's leading CR.
QString AlgeBlank(int algeFormat)
{
    if (algeFormat == 1)
        return Blanks(13) + QStringLiteral(":  .     ") + CR;
    return Blanks(10) + QStringLiteral(":  :  .   ") + CR;
}

// The alternate format has one minute digit and hundredths and leaves out the rank; the usual one
// has two minute digits, thousandths and a two-character rank.
QString AlgeResult(const QString &bib, int place, const BoardTime &t, int algeFormat)
{
    if (algeFormat == 1)
        return B3(bib) + Blanks(9) + MinColonSec4(t) + QLatin1Char('.') + Z(t.Hundredths, 2) + Blanks(3) + CR;
    return CR + B3(bib) + Blanks(7) + QLatin1Char(':') + MinSec5(t) + QLatin1Char('.') + Z(t.Thousandths, 3) +
           W(place, 2) + CR;
}

// Exactly ten characters, one per board position: bib 3, rank 2, minute, tens of seconds, seconds,
// hundredths 2. Bib 12, rank 3 and 65.43 s give " 12 310543".
QString DigitBoardResult(const QString &bib, int place, const BoardTime &t)
{
    const qint64 n = BoardBibNumber(bib);
    const QString number = n >= 1 && n <= 999 ? W(n, 3) : Blanks(3);
    // Ranks from 100 on show as 99, because W would cut 100 to "10", a believable but false rank.
    // Rank 0 stays blank.
    const QString rank = place >= 100 ? QStringLiteral("99") : place >= 1 ? W(place, 2) : Blanks(2);
    return number + rank + MinuteAndTens(t) + Digit(t.Seconds) + Z(t.Hundredths, 2);
}

// The board number is followed by exactly 25 characters before LF, as in the blank line and the
// start command. In the time field 1:05 becomes 1005 and thus " 1005".
QString SouthernCrossResult(int board, const QString &bib, int place, const BoardTime &t)
{
    const qint64 n = BoardBibNumber(bib);
    // The time field is the board's five positions "mm:ss", whose colon position takes the 0 of
    // minutes x 1000.
    return NUL + QLatin1Char('S') + QString::number(board) + (n == 0 ? Blanks(6) : W(n, 3) + Blanks(3)) +
           W(place, 3) + Blanks(6) + W(t.Minutes * 1000 + t.Seconds, 5) + QLatin1Char('.') + Z(t.Hundredths, 2) +
           Blanks(2) + LF + NUL;
}

QString Hl990Head(const QString &bib)
{
    return STX + QStringLiteral("L0") + TAB + QLatin1Char('A') + bib;
}

// The Phoenix board's clock-style field: three characters laid out as "r:rr:".
QString PhoenixLead(const QString &text)
{
    // Padding to three characters comes first so that r[0] exists even for an empty text. "12"
    // becomes "1:2 :" and "123" becomes "1:23:".
    const QString r = PadRight(text, 3);
    return QString(r[0]) + QLatin1Char(':') + r.mid(1, 2) + QLatin1Char(':');
}

// The lead field carries the rank here, but the bib in PhoenixRunning, so the bib disappears from
// the board when the result comes up. The point falls between the tens and the units of the
// seconds: 65.43 s is sent as "10.543".
QString PhoenixResult(int place, const BoardTime &t)
{
    return CR + Blanks(9) + PhoenixLead(QString::number(place)) + MinuteAndTens(t) + QLatin1Char('.') +
           Digit(t.Seconds) + Z(t.Hundredths, 2) + CR;
}

QString PhoenixRunning(const QString &bib, const BoardTime &t)
{
    const qint64 n = BoardBibNumber(bib);
    return CR + Blanks(9) + PhoenixLead(n == 0 ? QString() : QString::number(n)) + MinuteAndTens(t) +
           QLatin1Char('.') + Digit(t.Seconds) + Blanks(2) + CR;
}

QString TwoAlgeLetter(int board)
{
    return board == 2 ? QStringLiteral("D") : QStringLiteral("B");
}

// The elapsed running time cut to whole seconds.
BoardTime RunningTime(qint64 elapsedMs)
{
    // 65430 ms becomes 65000 ms, so the text changes only once per elapsed second.
    return SplitBoardTime(elapsedMs - elapsedMs % 1000);
}

} // namespace

BoardTime SplitBoardTime(qint64 ms)
{
    BoardTime t;
    // The remainder of a negative number is negative in C++, which would put minus signs into the
    // digit fields; a negative time counts as 0 instead.
    if (ms < 0)
        ms = 0;
    // There is no hour field, so minutes run past 59: 3725678 ms gives 62 minutes, 5 seconds, 678
    // thousandths and 67 hundredths.
    t.Minutes = ms / 60000;
    t.Seconds = (ms % 60000) / 1000;
    t.Thousandths = ms % 1000;
    t.Hundredths = t.Thousandths / 10;
    return t;
}

qint64 BoardBibNumber(const QString &bib)
{
    const qint64 n = StrToInt64Safe(StripLeadingNonDigits(bib));
    // 0 stands for "no number" in the callers, so a bib of 0 is treated like a missing one.
    return n > 0 ? n : 0;
}

QString BoardZeroPad(qint64 value, int width)
{
    // Cut before padding: the board reads every later field from its place.
    return QString::number(value).left(width).rightJustified(width, QLatin1Char('0'));
}

QString BoardTimeField(qint64 ms, int width, int precision)
{
    // The board's own rule keeps the last characters; a report would print the whole time.
    return FormatTimeMs(ms, TimeTextWidth, precision).right(width).rightJustified(width, QLatin1Char(' '));
}

QChar BoardByte(int byte)
{
    // The conversion goes through the code page so that the port writes the same byte back.
    // QChar(byte) would differ for some values: in Windows-1252 byte 128 is the euro sign, not
    // code point 128.
    return FromCp1252(QByteArray(1, char(byte)))[0];
}

QString NumericResultLine(int type, int board, const QString &bib, int place, qint64 ms, int algeFormat)
{
    const BoardTime t = SplitBoardTime(ms);
    switch (type) {
    case BoardKind::TagHeuer:
        return TagResult(bib, place, t);
    case BoardKind::Alge:
        return AlgeResult(bib, place, t, algeFormat);
    case BoardKind::Digits:
    case BoardKind::TwoDigits:
        return DigitBoardResult(bib, place, t);
    case BoardKind::SouthernCross:
    case BoardKind::TwoSouthernCross:
        return SouthernCrossResult(board, bib, place, t);
    case BoardKind::Cp705Alge:
        return QLatin1Char('A') + B3(bib) + Blanks(8) + MinSec5(t) + QLatin1Char('.') + Z(t.Thousandths, 3) +
               W(place, 2) + CR;
    case BoardKind::TagHl990:
        return Hl990Head(B3(bib)) + TAB + Blanks(3) + MinSec5(t) + QLatin1Char('.') + Z(t.Thousandths, 3) + TAB +
               CR + LF;
    case BoardKind::Electronumerics:
        // There is no separator at all, so only the position tells the fields apart: bib 7 and
        // 65.43 s give "#  710543".
        return QLatin1Char('#') + B3(bib) + MinSec3(t) + Z(t.Hundredths, 2) + CR;
    case BoardKind::TagMode000:
        return Hl990Head(B3(bib)) + QLatin1Char(' ') + MinSec3(t) + Z(t.Hundredths, 2) + TAB + CR + LF;
    case BoardKind::PhoenixB:
        return PhoenixResult(place, t);
    case BoardKind::TwoAlge:
        return CR + TwoAlgeLetter(board) + B3(bib) + Blanks(7) + QLatin1Char(':') + MinSec5(t) + QLatin1Char('.') +
               Z(t.Thousandths, 3) + W(place, 2) + CR;
    default:
        return QString();
    }
}

QString AlgeRunningLine(const QString &bib, qint64 elapsedMs, int algeFormat)
{
    const BoardTime t = RunningTime(elapsedMs);
    if (algeFormat == 1)
        return B3(bib) + Blanks(9) + MinColonSec4(t) + QLatin1Char('.') + Blanks(5) + CR;
    // The usual format ends at the point, without blanks for the fraction and rank; the alternate
    // format above is filled up to the length of its result line.
    return CR + B3(bib) + Blanks(7) + QLatin1Char(':') + MinSec5(t) + QLatin1Char('.') + CR;
}

QString NumericRunningLine(int type, int board, const QString &bib, qint64 elapsedMs, int algeFormat)
{
    const BoardTime t = RunningTime(elapsedMs);
    switch (type) {
    case BoardKind::None:
    case BoardKind::Alge:
    case BoardKind::TagMode000:
        return AlgeRunningLine(bib, elapsedMs, algeFormat);
    case BoardKind::TagHeuer:
        return TagRunning(t);
    case BoardKind::Cp705Alge:
        return QLatin1Char('A') + B3(bib) + Blanks(8) + MinSec5(t) + QLatin1Char('.') + Blanks(5) + CR;
    case BoardKind::TagHl990:
        return Hl990Head(B3(bib)) + TAB + Blanks(3) + MinSec5(t) + QLatin1Char('.') + Blanks(3) + TAB + CR + LF;
    case BoardKind::Electronumerics:
        return QLatin1Char('#') + B3(bib) + MinSec3(t) + Blanks(2) + CR;
    case BoardKind::PhoenixB:
        return PhoenixRunning(bib, t);
    case BoardKind::TwoAlge:
        return CR + TwoAlgeLetter(board) + B3(bib) + Blanks(7) + QLatin1Char(':') + MinSec5(t) + QLatin1Char('.') + CR;
    // Digit boards end here because their text comes from DigitBoardRunningText and goes out one
    // position at a time, and the self-clocking boards because they count by themselves.
    default:
        return QString();
    }
}

QString NumericBlankLine(int type, int board, int algeFormat)
{
    switch (type) {
    case BoardKind::TagHeuer:
        return QString(BoardByte(255)) + RepeatChar(QLatin1Char('?'), 13) + CR;
    case BoardKind::Alge:
        return AlgeBlank(algeFormat);
    case BoardKind::SouthernCross:
    case BoardKind::TwoSouthernCross:
        return NUL + QLatin1Char('S') + QString::number(board) + Blanks(25) + LF + NUL;
    case BoardKind::Cp705Alge:
        return QLatin1Char('A') + Blanks(22) + CR;
    case BoardKind::TagHl990:
        return Hl990Head(Blanks(3)) + TAB + Blanks(5) + QStringLiteral(":  .   ") + TAB + CR + LF;
    case BoardKind::Electronumerics:
        return QLatin1Char('#') + Blanks(8) + CR;
    case BoardKind::TagMode000:
        return Hl990Head(Blanks(9)) + TAB + CR + LF;
    case BoardKind::PhoenixB:
        // The usual ALGE blank line fits because PhoenixLead puts its colons at characters 11 and
        // 14 and the point follows at 17.
        return AlgeBlank(0);
    case BoardKind::TwoAlge:
        return TwoAlgeLetter(board) + Blanks(10) + QStringLiteral(":  :  .   ") + CR;
    default:
        return QString();
    }
}

QString DigitBoardStartText(const QString &bib)
{
    const qint64 n = BoardBibNumber(bib);
    return n >= 1 && n <= 999 ? W(n, 3) + Blanks(7) : Blanks(DigitBoardPositions);
}

QString DigitBoardRunningText(const QString &shown, qint64 elapsedMs)
{
    const BoardTime t = RunningTime(elapsedMs);
    // The first five characters are the bib and rank; padding first keeps the time in its place
    // even when the shown text is short. The last two blanks remove the hundredths of an earlier
    // result. With bib 12 shown, 65430 ms gives " 12  105  ".
    return PadRight(shown, DigitBoardPositions).left(5) + MinuteAndTens(t) + Digit(t.Seconds) + Blanks(2);
}

QString DigitBoardMessage(int board, int position, QChar character)
{
    // Both parts must be single digits, which holds for boards 1 and 2 and positions 1 to 10.
    // Board 2, position 3 and the character "7" give "17" and then "7".
    QString message = QString::number(board - 1) + QString::number(DigitBoardPositions - position);
    const char16_t c = character.unicode();
    if (c == u' ' || (c >= u'0' && c <= u'9'))
        message += character;
    else if (c == u'B' || c == u'b')
        message += BoardByte(252);
    else if (c == u'R' || c == u'r')
        message += BoardByte(208);
    else if (c == u'p')
        message += BoardByte(243);
    return message + CR;
}

// Without a bib number this equals the blank line character for character.
QString SouthernCrossStartCommand(int board, const QString &bib)
{
    const qint64 n = BoardBibNumber(bib);
    return NUL + QLatin1Char('S') + QString::number(board) + WB(n, 3) + Blanks(22) + LF + NUL;
}

QString SouthernCrossCountFrom(int board, qint64 elapsedMs)
{
    const BoardTime t = SplitBoardTime(elapsedMs);
    // Hours stay 0 and the minutes carry the whole time, and the fraction is fixed at .000, so up
    // to 999 ms are dropped. 3725678 ms on board 1 gives "T1 0H 62M 05.000S".
    const QString command = QLatin1Char('T') + QString::number(board) + QStringLiteral(" 0H ") + Z(t.Minutes, 2) +
                            QStringLiteral("M ") + Z(t.Seconds, 2) + QStringLiteral(".000S");
    // Every character of the command itself goes out with its high bit set.
    QString high;
    // "T" is 84 and goes out as 212. The framing NUL and LF are added after the loop and keep
    // their plain codes.
    for (QChar c : command)
        high += BoardByte(c.unicode() + 128);
    return NUL + high + LF + NUL;
}

} // namespace pistora
