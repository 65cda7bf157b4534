#pragma once

// Rules of the main window's settings tabs that do not need a window: how their number fields are
// shown and read back, the option lists and repairs of judged and cross events, and the heat
// summary of a cross event.

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace pistora {

struct HeaderDataType;

// ---- Number fields ----
// A whole-number field: blanks around the text are ignored, an empty text is 0. False (and
// `value` untouched) for anything else that is not a whole number in the 32-bit range, so a typed
// "12,5" or "12a" is refused instead of becoming 0.
bool ReadIntegerText(const QString &text, qint32 &value);
// A field in hundredths ("12.5" -> 1250; further decimals are dropped): an empty text and the word
// "none" (any case) are 0. False for anything else that is not a decimal number in range.
bool ReadHundredthsText(const QString &text, qint32 &value);
// "none" for 0, else two decimals (1250 -> "12.50").
QString HundredthsOrNoneText(qint32 value);
// Two decimals, 0 shown as "0.00".
QString HundredthsText(qint32 value);
// The number, or an empty text for 0.
QString BlankZeroText(qint64 value);
// The number of a selection box whose items begin with it ("2 - Semi-Finals" -> 2): the first
// character as a whole number; 0 when it is not a digit.
qint32 LeadingNumber(const QString &text);

// ---- Judged and cross events ----
// "Number of Rounds": three items for judged events, five for cross events.
QStringList NumberRoundsItems(bool crossEvent);
const QStringList &CurrentRoundItems();
// "Number of Judges" (on a cross event: the number in each heat).
QStringList NumberJudgesItems(bool crossEvent);
// "Score is Best" (on a cross event: every whole number from 1 to numberInHeat - 1 that divides
// numberInHeat, none when numberInHeat is below 2).
QStringList ScoreBestItems(bool crossEvent, int numberInHeat);
const QStringList &ScoreBestOfItems();

// Brings the judging settings into range when a half is shown, in this order: rounds of a judged
// event to 2 and of a cross event to 3 when out of range; the current round to the number of
// rounds; the judges to 5; the best count to 2 and then to at most the best-of count.
void RepairJudgedSettings(HeaderDataType &header, bool judgedEvent, bool crossEvent);

// One line per round of a cross event: "4 competitors in 1 heat round 1", "8 in 2 heats round 2",
// each ended by CR.
QString CrossHeatSummary(const HeaderDataType &header);

} // namespace pistora
