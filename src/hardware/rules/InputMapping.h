#pragma once

// What the input mapping window edits: for timer 1 or the 2nd timer, the use of each raw input on
// the single course and the dual course, the raw inputs that start and end the three speed traps
// and the dual course's "Simultaneous Start". The window works on a copy (InputMappingChoice);
// OK writes it back into the set-up, Cancel leaves the set-up as it was.

#include "core/base/Array1.h"
#include "core/records/TimingSetup.h"
#include "hardware/rules/TimerTypes.h"

#include <QString>
#include <QStringList>

namespace pistora {

// The inputs of the timer being mapped: timer 2 is always serial; timer 1 by its link.
struct InputMappingSource {
    qint32 MaxInputs = 0;
    InputDescriptionType InputDescription;
};
InputMappingSource MappingInputs(const TimingDataType &timing, int mapTimerNum);

// "Input Mapping for " + the serial type, "Input Mapping for LAN " / "for USB " + the link's type,
// or "2nd Timer Input Mapping for " + the 2nd timer's type.
QString InputMappingCaption(const TimingDataType &timing, int mapTimerNum);

struct InputMappingChoice {
    TimerMappingType Map;
    Array1<qint32, 3> STStart;
    Array1<qint32, 3> STEnd;
    bool DualSimultaneousStart = false;
    bool operator==(const InputMappingChoice &) const = default;
};
// The copy the window starts from, and OK's write-back (the mapping of that timer, the speed
// traps and the dual start).
InputMappingChoice MappingChoiceOf(const TimingDataType &timing, int mapTimerNum);
void ApplyMappingChoice(TimingDataType &timing, int mapTimerNum, const InputMappingChoice &choice);

// The items of the use lists, whose index is the impulse code; the dual ones name the courses.
QStringList SingleCourseUses();
QStringList DualCourseUses(const QString &leftCourse, const QString &rightCourse);
// The course names of the dual items: the chosen course colours, "Red" and "Blue" when unset.
QString LeftCourseName(const QString &chosen);
QString RightCourseName(const QString &chosen);
// "not used", then the input names 1..MaxInputs; the item of a stored input (0 when it is not one
// of those inputs, which stays stored until the list is changed).
QStringList SpeedTrapChoices(const InputMappingSource &source);
int SpeedTrapItem(qint32 stored, const InputMappingSource &source);

// The information box of the dual tab.
QString SimultaneousStartInfoText();

} // namespace pistora
