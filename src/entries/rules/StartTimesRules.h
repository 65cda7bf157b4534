#pragma once

// Published start times without their window: the first start, the number of competitors that
// share each start and the interval between starts, given to a block of competitors as the
// published start (AssStart) of run 1.

#include "core/model/RaceData.h"

#include <QString>

namespace pistora {

// The "Every" choice.
enum class StartIntervalChoice { None, Seconds15, Seconds30, Seconds45, Minute, Custom };

class StartTimeSeries {
public:
    // The block (1-based positions of the current half).
    int FirstComp = 1;
    int LastComp = 0;
    int NumComps() const { return std::max(0, LastComp - FirstComp + 1); }

    // The boxes.
    QString FirstStartText;                   // FirstStartTimeEdit
    QString CustomText;                       // CustomTimeEdit
    QString NumPerIntervalText = QStringLiteral("1"); // NumPerInterval
    StartIntervalChoice Interval = StartIntervalChoice::None;

    // Milliseconds of the day of the first start, and the custom interval; 0 = not set.
    qint32 StartTime = 0;
    qint32 CustomInterval = 0;

    // "Set Published Start Times (" n " Competitors)".
    QString Caption() const;

    // Leaving the time boxes: a valid text shows in the parser's normal form, an invalid one (after
    // the parser's warning) empties the box.
    void LeaveFirstStart();
    void LeaveCustom();
    // Leaving the number box: 0 or no number shows "Must be at least 1 person per start interval"
    // and puts "1" back; false then.
    bool LeaveNumPerInterval();

    // The interval in milliseconds for the choice: 30000 when none is chosen.
    qint32 IntervalMs() const;
    int NumPerInterval() const;
    // The last competitor's start: StartTime + ((NumComps - 1) div k) x interval.
    qint64 LastStart() const;

    // OK, before the confirmation: false (after the warning) when the boxes cannot give the times.
    bool CheckBoxes();
    // The confirmation text.
    QString ConfirmationText() const;
    // Gives the times: groups of k competitors share a start, the groups one interval apart. Each
    // competitor given a time is marked changed. Returns how many were given.
    int AssignStarts(SexType &half) const;
};

} // namespace pistora
