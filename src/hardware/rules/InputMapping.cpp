/*
 * Supplies the data behind the input mapping window: the input names of the chosen timer, the
 * caption, the list items and an editable copy of the stored choices. MappingChoiceOf takes the
 * copy and ApplyMappingChoice writes the same four values back. Timer number 2 selects the second
 * timer, and any other number is handled as the first, whose type depends on the stored link. The
 * lists are built so that an item's index is the number that gets stored, so their order must not
 * change.
 */
#include "hardware/rules/InputMapping.h"

#include "hardware/rules/TimerLink.h"

namespace pistora {

namespace {

InputMappingSource SourceOf(qint32 inputs, const InputDescriptionType &names)
{
    // The count is held between 0 and TimerMappingInputs because SpeedTrapChoices uses it as the
    // upper index into the names.
    return {qBound(0, inputs, TimerMappingInputs), names};
}

} // namespace

InputMappingSource MappingInputs(const TimingDataType &timing, int mapTimerNum)
{
    // The second timer is settled before the link is looked at, as the link concerns timer 1.
    if (mapTimerNum == 2) {
        const ExternalTimerType &type = ExternalTimer(timing.TimerIndexTwo);
        return SourceOf(type.NumInputs, type.InputNames);
    }
    switch (StoredTimerLink(timing)) {
    case TimerLinkKind::LAN: {
        const LinkTimerType &type = LANTimer(timing.LANTimerIndex);
        return SourceOf(type.NumInputs, type.InputNames);
    }
    case TimerLinkKind::USB: {
        const LinkTimerType &type = USBTimer(timing.USBTimerIndex);
        return SourceOf(type.NumInputs, type.InputNames);
    }
    // Serial leaves the switch and uses the external timer table below.
    case TimerLinkKind::Serial: break;
    }
    const ExternalTimerType &type = ExternalTimer(timing.TimerIndex);
    return SourceOf(type.NumInputs, type.InputNames);
}

QString InputMappingCaption(const TimingDataType &timing, int mapTimerNum)
{
    if (mapTimerNum == 2)
        return QStringLiteral("2nd Timer Input Mapping for ") + SecondTimerTypeNames().value(timing.TimerIndexTwo);
    switch (StoredTimerLink(timing)) {
    case TimerLinkKind::LAN: return QStringLiteral("Input Mapping for LAN ") + LANTimer(timing.LANTimerIndex).Name;
    case TimerLinkKind::USB: return QStringLiteral("Input Mapping for USB ") + USBTimer(timing.USBTimerIndex).Name;
    case TimerLinkKind::Serial: break;
    }
    return QStringLiteral("Input Mapping for ") + ExternalTimer(timing.TimerIndex).Name;
}

InputMappingChoice MappingChoiceOf(const TimingDataType &timing, int mapTimerNum)
{
    InputMappingChoice choice;
    // The mapping alone depends on the timer; the speed traps and the simultaneous start are
    // shared by both.
    choice.Map = mapTimerNum == 2 ? timing.TimerMappingTwo : timing.TimerMapping;
    choice.STStart = timing.STStart;
    choice.STEnd = timing.STEnd;
    choice.DualSimultaneousStart = timing.DualSimultaneousStart;
    return choice;
}

// Applying a choice for either timer also overwrites the shared speed traps and simultaneous
// start, so a copy taken before another change to them would bring the old values back.
void ApplyMappingChoice(TimingDataType &timing, int mapTimerNum, const InputMappingChoice &choice)
{
    (mapTimerNum == 2 ? timing.TimerMappingTwo : timing.TimerMapping) = choice.Map;
    timing.STStart = choice.STStart;
    timing.STEnd = choice.STEnd;
    timing.DualSimultaneousStart = choice.DualSimultaneousStart;
}

QStringList SingleCourseUses()
{
    QStringList uses{QStringLiteral("- not used -"), QStringLiteral("Start"), QStringLiteral("Finish")};
    // Intermediates 1 to 6 take indexes 3 to 8, which leaves 9 and 10 for the hand timing items,
    // in line with the impulse codes.
    for (int i = 1; i <= 6; ++i)
        uses << QStringLiteral("Intermediate ") + QString::number(i);
    uses << QStringLiteral("Hand Timing Start") << QStringLiteral("Hand Timing Finish");
    return uses;
}

QStringList DualCourseUses(const QString &leftCourse, const QString &rightCourse)
{
    // Puts the course name in brackets after the side, for example "Left (Red) Start".
    const auto item = [](const char *side, const QString &course, const char *what) {
        return QString::fromLatin1(side) + QStringLiteral(" (") + course + QStringLiteral(") ") + QString::fromLatin1(what);
    };
    return {QStringLiteral("- not used -"), item("Left", leftCourse, "Start"), item("Left", leftCourse, "Finish"),
            item("Right", rightCourse, "Start"), item("Right", rightCourse, "Finish")};
}

QString LeftCourseName(const QString &chosen)
{
    return chosen.isEmpty() ? QStringLiteral("Red") : chosen;
}

QString RightCourseName(const QString &chosen)
{
    return chosen.isEmpty() ? QStringLiteral("Blue") : chosen;
}

QStringList SpeedTrapChoices(const InputMappingSource &source)
{
    QStringList choices{QStringLiteral("not used")};
    // "not used" holds index 0, so input i sits at index i and no offset is needed between item
    // and stored input.
    for (int i = 1; i <= source.MaxInputs; ++i)
        choices << source.InputDescription[i];
    return choices;
}

int SpeedTrapItem(qint32 stored, const InputMappingSource &source)
{
    // With 4 inputs, a stored 4 selects item 4, while a stored 5 or a negative number selects "not
    // used". The stored value itself is not touched.
    return stored >= 1 && stored <= source.MaxInputs ? int(stored) : 0;
}

QString SimultaneousStartInfoText()
{
    return QStringLiteral("If this is checked a Left Start or a\rRight Start will trigger both starts!");
}

} // namespace pistora
