#pragma once

// The scoreboard types: for each, the entry of the set-up window's "Scoreboard" list (whose index
// the defaults file stores as SBIndex), how many boards it drives, the baud rates it offers and the
// framing of its port. The line formats are in ScoreboardFormats.h and ScoreboardTextFormats.h.

#include "hardware/rules/SerialPort.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace pistora {

inline constexpr int ScoreboardTypeCount = 24; // 0 "none" and 23 board types

// Types worth naming where rules single them out.
namespace BoardKind {
inline constexpr int None = 0;
inline constexpr int TagHeuer = 1;
inline constexpr int Alge = 2;
inline constexpr int Digits = 3;
inline constexpr int TwoDigits = 4;
inline constexpr int SouthernCross = 5;
inline constexpr int TwoSouthernCross = 6;
inline constexpr int Cp705Alge = 7;
inline constexpr int TagHl990 = 8;
inline constexpr int Electronumerics = 9;
inline constexpr int TagMode000 = 10;
inline constexpr int PhoenixB = 11;
inline constexpr int TwoAlge = 12;
inline constexpr int TagHl980 = 13;
inline constexpr int TextOutput1 = 14;
inline constexpr int TextOutput2 = 15;
inline constexpr int MicrogateDisplay = 16;
inline constexpr int MicrogateDisplay2 = 17;
inline constexpr int Infomaster1 = 18;
inline constexpr int Infomaster3 = 19;
inline constexpr int Micrograph = 20;
inline constexpr int Micrograph2High = 21;
inline constexpr int Micrograph2High2Wide = 22;
inline constexpr int TwoTagHl980 = 23;
} // namespace BoardKind

struct ScoreboardTypeInfo {
    QString Name;       // the list entry
    int Boards = 1;     // boards driven (NumberOfBoards)
    QList<int> Bauds;   // the rates offered, the first one the default
    bool SevenBitsEven = false; // 7 data bits and even parity instead of 8 and none
    // Whether this program drives the type; a type it does not drive cannot be chosen.
    bool Driven = true;
};

// The type of a list index; an index outside 0..23 gives "none".
const ScoreboardTypeInfo &ScoreboardType(int index);
QStringList ScoreboardTypeNames();

// 2 for the types that drive two boards (4, 6, 12, 17, 21, 22), else 1; type 23 shows two lines on
// one board.
int NumberOfBoardsOf(int type);
// The Micrograph boards (20, 21, 22).
bool IsMicrographType(int type);
// The Microgate boards, which take framed commands (16, 17, 20, 21, 22), and of them the character
// displays (16, 17).
bool IsMicrogateType(int type);
bool IsMicrotabType(int type);
// The digit-addressed boards (3, 4) and the self-clocking ones (5, 6).
bool IsDigitBoard(int type);
bool IsSelfClockingBoard(int type);
// The text outputs that repeat their line every second (14, 15).
bool IsTextOutputBoard(int type);

// The rate a board type's port runs at: the stored rate, or the type's first rate when none is
// stored.
int ScoreboardBaudOf(int type, int storedBaud);
// The settings of the scoreboard's own port.
SerialSettings ScoreboardPortSettings(int type, int storedBaud);

// What the "Scoreboard" tab shows for a type.
struct ScoreboardTypeChoice {
    QStringList BaudItems;     // empty for "none"
    QString BaudText;          // the rate shown: the current one when offered, else the first
    bool BaudEnabled = false;
    QString Parity, Bits, StopBits;
    bool AlgeFormatVisible = false;  // "ALGE Scoreboard" (type 2)
    bool TAG980Visible = false;      // "TAG HL 980 Options" (13, 23)
    bool TextOutputVisible = false;  // "Text Output Formats" and "Define RTNM Screens" (14, 15)
    bool MicrotabVisible = false;    // the Microtab settings and "Send Message to Microtab" (16, 17)
    bool TestAvailable = false;      // a test pattern exists
};
ScoreboardTypeChoice ScoreboardTypeChoiceOf(int type, const QString &currentBaudText);

} // namespace pistora
