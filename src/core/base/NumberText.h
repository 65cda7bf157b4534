#pragma once

// How the number fields of the settings tabs and dialogs are shown and read back: whole numbers and
// hundredths, with the refusals that keep a mistyped text from becoming 0.

#include <QString>
#include <QtGlobal>

namespace pistora {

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

} // namespace pistora
