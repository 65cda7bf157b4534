#pragma once

#include "core/base/Clock.h"

#include <QString>

namespace pistora {

// The status-bar clock: "dddd, mmm d, yyyy  h:nn:ss am/pm      " with English names whatever the
// system's language.
QString MainClockText(const QDateTime &now);

// True when more than `minutes` have passed since `last` (day counts); never when minutes <= 0.
bool IntervalElapsed(DateTimeValue now, DateTimeValue last, qint32 minutes);

// While a command holds the race in a temporarily altered state (a re-sort for one report, a
// masters half split for sending), the timed save and backup must not write it. Such a command
// keeps an AutosaveHold for as long as it runs; holds nest.
class AutosaveHold {
public:
    AutosaveHold();
    ~AutosaveHold();
    AutosaveHold(const AutosaveHold &) = delete;
    AutosaveHold &operator=(const AutosaveHold &) = delete;
};

bool AutosaveHeld();

} // namespace pistora
