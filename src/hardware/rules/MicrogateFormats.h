#pragma once

// The commands of the Microgate boards (types 16, 17, 20, 21 and 22 of ScoreboardTypes.h): the
// character displays ("Microtab", displays A, B and C) and the graphic Micrograph boards, which
// place text at pixel positions. Every command is a frame of bytes (ESC, payload, ETX, checksum);
// several frames may be written one after the other. Every routine is a pure function: which
// display still scrolls is the caller's to keep.
//
// Texts are converted to the code page (Cp1252.h) before they are framed, so the checksum runs
// over the bytes the board receives; "ÿ" is the board's byte 255, a narrow gap on a Micrograph.

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QtGlobal>

namespace pistora {

// ESC, the payload, ETX and the checksum over all of them: each byte is added and, when the sum is
// then 128 or more, 128 is taken off; a sum still past one byte loses 128 once more.
QByteArray MicrogateFrame(const QByteArray &payload);

// The scroll parameters of the scoreboard page: "How many boards wide?" ("1", "2", "3"; anything
// else counts as 1) gives "09", "18" or "27"; "Hundredths to pause when scrolling" its number in
// two digits.
QString MicrotabScrollWidth(const QString &boardsWide);
QString MicrotabScrollSpeed(const QString &hundreds);
struct MicrotabScroll {
    QString Width = QStringLiteral("09");
    QString Speed = QStringLiteral("01");
};

// A static text of 20 characters on display A, on a display letter, or on a Micrograph line
// (1 = "A" ...).
QByteArray MicrotabTextLine(const QString &text);
QByteArray MicrotabBoardText(QChar letter, const QString &text);
QByteArray MicroGraphSBString(int lineNum, const QString &text);
// A scrolling message on display A: the reset of A, then the scroll.
QByteArray MicrotabScrollMessage(const QString &text, const MicrotabScroll &scroll);
// A scrolling message on a display: for "A" the same as MicrotabScrollMessage, else the scroll.
QByteArray MicrotabBoardScroll(QChar letter, const QString &text, const MicrotabScroll &scroll);
// Stops what a display shows.
QByteArray MicrotabResetA();
QByteArray MicrotabBoardReset(QChar letter);

// A text at pixel column x and row y of a Micrograph.
QByteArray MicroGraphGraphicalSBString(int x, int y, const QString &text);
// Bib, time and rank of a board (1 or 2) of a type; all three empty blanks them.
QByteArray MicroGraphBibTimeRank(int type, int board, const QString &bib, const QString &rank, const QString &time);
// The name under a board's times (row 2 for board 1, row 4 for board 2).
QByteArray MicroGraphNameRow(int board, const QString &name);
// One leader-board row (1..4): rank (0 = none, 100 and more show 99), bib, the name on the wide
// type 22 only, and the time; a running time ends in a narrow gap instead of its decimals.
QByteArray MicroGraphRowString(int type, int row, int rank, const QString &bib, const QString &name,
                               const QString &time, bool runningTime);

// The texts of the character displays. `Found` tells whether the competitor is in the current half.
struct MicrotabCompetitor {
    bool Found = false;
    QString Name;
    QString CombinedResult; // the combined result text; empty without a combined time
    int CombinedRank = 0;
};
// The result text of type 16 or 17 (rank 0 = none).
QString MicrotabResultText(int type, const QString &bib, int place, qint64 ms, const MicrotabCompetitor &c,
                           bool numericOnly);
// A running second of types 16 and 17.
QString MicrotabRunningText(const QString &bib, qint64 elapsedMs);

// The Micrograph times of types 20 and 21: a result, and a running time without its decimals.
QString MicroGraphResultTime(qint64 ms);
QString MicroGraphRunningTime(qint64 elapsedMs);
// The times of type 22's rows: a result with hundredths, a running time with ".00".
QString MicroGraphWideTime(qint64 ms, bool running);

} // namespace pistora
