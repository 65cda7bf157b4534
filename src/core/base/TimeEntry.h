#pragma once

// Reading times that a person typed into an edit field. On success the text is rewritten in the
// program's normal time layout, so the field shows what was understood; a text that cannot be read
// gets a warning box and leaves the value 0 and the text trimmed.

#include <QString>
#include <QtGlobal>

namespace pistora {

// Whether a text that cannot be read gets its warning box. Texts that come from a device rather
// than a person are read quietly: a poll never stops for a box, and the caller logs the refusal.
enum class TimeEntryWarnings { Shown, Quiet };

// [[h:]m:]s[.fff] (a lone decimal number is seconds), or digits only read as hhmmssttt from the
// right, into milliseconds. A zero result clears the text and still returns true. A value beyond
// the 32-bit range returns false without a message (it is recorded in the error trace).
bool ParseTimeEntry(QString &text, qint32 &ms, TimeEntryWarnings warnings = TimeEntryWarnings::Shown);

// A time of day to the microsecond: hh:mm:ss.xxxxxx or a subset; without colons, the digits
// before the point split from the right into seconds, minutes and hours, and digits without a point
// are taken as hundredths ('12345' is 1:23.45). A zero result clears the text and returns true.
bool ParseTimeEntryMicro(QString &text, qint64 &microseconds, TimeEntryWarnings warnings = TimeEntryWarnings::Shown);

} // namespace pistora
