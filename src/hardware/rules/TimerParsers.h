#pragma once

// The line parsers of the serial timer types. A timer's characters arrive one at a time; each goes
// into the timer's line buffer, and the rule of the timer's type decides when the buffer holds a
// complete line, where the line's input number (or bib) and time stand, and whether the buffer is
// kept or emptied. Fields are read at fixed positions counted back from the last character, as
// the timers send them; positions below are 1-based.
//
// Nothing here waits or loops over more than the buffer: a parser never hangs, and a malformed
// line (a field with a letter, a sign or a blank between its digits, or a time out of the clock's
// range) gives no impulse. Blanks and control characters around a field's digits are trimmed.

#include "core/records/TimingSetup.h"

#include <QChar>
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <optional>

namespace pistora {

class ImpulseQueue;

// A line buffer holds at most this many characters; older ones are pushed out.
inline constexpr int TimerLineLimit = 50;
// Characters with a code above this are ignored (the buffer stays as it is).
inline constexpr int TimerHighestCharacter = 150;

// What one complete line said: a raw input (the timer's own input number, 1..16) at a time of
// day, or a bib's net run time (-1: did not finish). Times are in microseconds.
struct TimerReading {
    enum class Kind { Input, NetTime };
    Kind What = Kind::Input;
    qint64 Number = 0; // the raw input, or the bib
    qint64 MicroTime = 0;
    bool operator==(const TimerReading &) const = default;
};

// What one character did to the buffer.
enum class TimerCharacterOutcome {
    Ignored,   // a code above 150: not taken
    Kept,      // no complete line yet: the buffer grows
    Cleared,   // a complete line that gives no impulse, or a line the rule refuses; buffer emptied
    Reading,   // a complete line that gives an impulse; buffer emptied
    Malformed, // a complete line whose fields do not read; no impulse, buffer emptied
};

struct TimerCharacterResult {
    TimerCharacterOutcome Outcome = TimerCharacterOutcome::Kept;
    std::optional<TimerReading> Reading; // set when the outcome is Reading
};

// One character of a timer of type `type` (a row of the serial type table) into its line buffer.
TimerCharacterResult TakeTimerCharacter(int type, QString &buffer, QChar character);

// A whole text fed character by character (tests, the fuzz target, the benchmark): the readings
// it gave, in order.
QList<TimerReading> TakeTimerText(int type, QString &buffer, QStringView text);

// The rules that other links share with the serial types, for a whole line:
// - a TAG Heuer CP 540 family line (the rule of types 23 and 24), read from its start, without its
//   line end; a line feed before it is passed over. A "TN" line (an "RR" line for net times)
//   shorter than 30 characters, or with a field that does not read, is Malformed; a line of
//   another kind is Cleared.
TimerCharacterResult ReadCP540Line(QStringView line, bool netTimes);
// - an ALGE Timy line (the rule of type 14): Kept when it is not a whole Timy time line.
TimerCharacterResult ReadTimyLine(QString line);
// A numeric field as the parsers read it: its digits, with blanks and control characters around
// them trimmed (nothing at all reads 0); nullopt when anything else is in it.
std::optional<qint64> TimerFieldNumber(QStringView field);

// One impulse as the queue takes it.
struct TimerImpulse {
    qint64 SingleCode = 0;
    qint64 DualCode = 0;
    qint64 MicroTime = 0;
    qint64 RawInput = 0;
    bool operator==(const TimerImpulse &) const = default;
};

// A reading with the timer's mapping applied: a raw input takes its single-course and dual-course
// codes from the mapping; a net time takes 1000 + bib in both and as its raw input.
TimerImpulse ImpulseOf(const TimerReading &reading, const TimerMappingType &mapping);

// The whole path of one received character: the parser of the type, the mapping of the timer
// (TNumber 2: the 2nd timer's, else timer 1's) and the impulse queue. A malformed line is
// recorded in the error trace.
void ProcessNewCharacter(const TimingDataType &timing, ImpulseQueue &queue, int TNumber, int TIndex,
                         QString &TInString, QChar InChar);

} // namespace pistora
