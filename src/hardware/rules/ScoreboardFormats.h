#pragma once

// The lines of the numeric scoreboards (types 1 to 12 of ScoreboardTypes.h): for each type the
// result line (shown for the freeze time), the running line (once per elapsed second) and the
// blank line, plus the start and count-from commands of the self-clocking boards and the messages
// of the digit-addressed boards. Every routine is a pure function of its arguments.
//
// Lines are text whose characters are single bytes of the code page (Cp1252.h): a character such as
// "ÿ" is the board's byte 255, and a port writes it as that byte.
//
// Bibs are read from their first digit on ("F12" is 12; "ABC" or "12A" are no number and show
// blank). A field too narrow for its number keeps the number's first digits (a time field its last
// characters), so a line never changes its length and every later field stays where the board
// expects it: from 100 minutes on a two-digit minute field shows "10".

#include <QString>
#include <QtGlobal>

namespace pistora {

// A time in milliseconds as the boards show it, truncated, never rounded.
struct BoardTime {
    qint64 Minutes = 0;
    qint64 Seconds = 0;
    qint64 Thousandths = 0;
    qint64 Hundredths = 0;
};
BoardTime SplitBoardTime(qint64 ms);

// The bib's number: the text from its first digit on read as a number; 0 when there is none.
qint64 BoardBibNumber(const QString &bib);

// A board's zero-padded field: the number cut to its first `width` digits, then zeros in front up
// to `width` (the reports' IntToTextZeroPad keeps a longer number whole).
QString BoardZeroPad(qint64 value, int width);
// A board's time field: the time as FormatTimeMs writes it, right-aligned in `width` and, when
// longer, its last `width` characters (1:00:00.00 in 8 shows 00:00.00); blanks for 0.
QString BoardTimeField(qint64 ms, int width, int precision);

// The character of a code-page byte.
QChar BoardByte(int byte);

// The result line of a numeric type (board 1 or 2; the rank 0 = none). For types 3 and 4 it is the
// ten characters the digit board should show. Empty for a type that is not numeric.
QString NumericResultLine(int type, int board, const QString &bib, int place, qint64 ms, int algeFormat);
// The running line of types 1, 2, 7, 8, 9, 11 and 12; types 0 and 10, which have none of their
// own, get the ALGE line in its chosen format. Empty for every other type.
QString NumericRunningLine(int type, int board, const QString &bib, qint64 elapsedMs, int algeFormat);
// The ALGE running line, usual (0) or alternate (1) format.
QString AlgeRunningLine(const QString &bib, qint64 elapsedMs, int algeFormat);
// The blank line of a numeric type; empty for type 0 and the digit boards (which blank their
// ten characters instead).
QString NumericBlankLine(int type, int board, int algeFormat);

// Digit boards (types 3 and 4): what they show when a competitor starts (the bib and blanks; all
// blank for a bib of 0 or above 999), and each second while the competitor runs (the first five
// characters kept, the running minutes and seconds after them).
QString DigitBoardStartText(const QString &bib);
QString DigitBoardRunningText(const QString &shown, qint64 elapsedMs);
inline constexpr int DigitBoardPositions = 10;
// The message that sets one position (1 = leftmost .. 10 = rightmost) of a board: the board's
// address, the position counted from the right, the character, CR. "B"/"b", "R"/"r" and "p" go out
// as the board's own codes; a character the board cannot show leaves only the address and CR.
QString DigitBoardMessage(int board, int position, QChar character);

// Self-clocking boards (types 5 and 6): the start command, and the command that makes the board
// count on from the elapsed time; both address the board by its number.
QString SouthernCrossStartCommand(int board, const QString &bib);
QString SouthernCrossCountFrom(int board, qint64 elapsedMs);

} // namespace pistora
