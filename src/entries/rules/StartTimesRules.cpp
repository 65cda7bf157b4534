/*
 * Works out a series of published starts from the texts in the boxes and stores them as run 1's
 * AssStart for a block of competitors. The Leave methods and CheckBoxes turn the texts into
 * StartTime and CustomInterval; LastStart, ConfirmationText and AssignStarts only read those
 * numbers. CheckBoxes therefore has to succeed before the confirmation is shown or starts are
 * assigned.
 */
#include "entries/rules/StartTimesRules.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "core/base/TextUtils.h"
#include "core/base/TimeEntry.h"
#include "core/model/ChangeStamps.h"
#include "core/results/RunTimes.h"

#include <limits>
#include <vector>

namespace pistora {

namespace {

const char *const Module = "AssignedStarts";

const QString NoStartMessage = QStringLiteral("Must enter a Start Time for the First Competitor");
const QString NoIntervalMessage = QStringLiteral("Must enter an time between each start if 'Custom' is selected");
const QString NumberMessage = QStringLiteral("Must be at least 1 person per start interval");

// Reads a time box into `ms`; an invalid text (the parser warned) empties the box and gives 0.
bool ReadTimeBox(QString &text, qint32 &ms)
{
    if (ParseTimeEntry(text, ms))
        return true;
    text.clear();
    ms = 0;
    return false;
}

} // namespace

QString StartTimeSeries::Caption() const
{
    return QStringLiteral("Set Published Start Times (") + QString::number(NumComps()) + QStringLiteral(" Competitors)");
}

void StartTimeSeries::LeaveFirstStart()
{
    // The answer of ReadTimeBox is not needed here: a refused text has already emptied the box and
    // set the time to 0.
    GuardedVoid(Module, 101, [&] { ReadTimeBox(FirstStartText, StartTime); });
}

void StartTimeSeries::LeaveCustom()
{
    GuardedVoid(Module, 102, [&] { ReadTimeBox(CustomText, CustomInterval); });
}

bool StartTimeSeries::LeaveNumPerInterval()
{
    return Guarded(Module, 103, false, [&] {
        // NumPerInterval gives 0 for text that is no number, so "abc", "0" and "-2" all end in the
        // same message.
        if (NumPerInterval() >= 1)
            return true;
        ThePrompts().error(NumberMessage);
        NumPerIntervalText = QStringLiteral("1");
        return false;
    });
}

int StartTimeSeries::NumPerInterval() const
{
    bool ok = false;
    // Blanks around the number are allowed, so " 3 " gives 3; "2.5" is not a whole number and
    // gives 0.
    const int value = TrimBlanks(NumPerIntervalText).toInt(&ok);
    return ok ? value : 0;
}

qint32 StartTimeSeries::IntervalMs() const
{
    switch (Interval) {
    case StartIntervalChoice::Seconds15:
        return 15000;
    case StartIntervalChoice::Seconds30:
        return 30000;
    case StartIntervalChoice::Seconds45:
        return 45000;
    case StartIntervalChoice::Minute:
        return 60000;
    case StartIntervalChoice::Custom:
        return CustomInterval;
    case StartIntervalChoice::None:
        break;
    }
    return 30000;
}

qint64 StartTimeSeries::LastStart() const
{
    // At least 1, because the box may hold 0 or no number and k is a divisor.
    const int k = std::max(1, NumPerInterval());
    // The whole-number division counts the full groups before the last competitor: 10 competitors
    // in groups of 3 at 30 seconds give 9 / 3 = 3 intervals, 90000 ms after the first start. The
    // sum is made in 64 bits so that a long interval cannot overflow it.
    return qint64(StartTime) + qint64((NumComps() - 1) / k) * IntervalMs();
}

bool StartTimeSeries::CheckBoxes()
{
    return Guarded(Module, 104, false, [&] {
        // The boxes are read again: OK may come with the focus still in one of them.
        if (TrimBlanks(FirstStartText).isEmpty()) {
            ThePrompts().warning(NoStartMessage);
            return false;
        }
        // No second message is needed on failure, as the parser has already warned.
        if (!ReadTimeBox(FirstStartText, StartTime))
            return false;
        if (FirstStartText.isEmpty()) {
            ThePrompts().warning(NoStartMessage);
            return false;
        }
        if (Interval == StartIntervalChoice::Custom) {
            // An empty box is not parsed, so CustomInterval may still hold an earlier value; that
            // is why the next test looks at the text as well as the number.
            if (!TrimBlanks(CustomText).isEmpty() && !ReadTimeBox(CustomText, CustomInterval))
                return false;
            // A box that reads as 0 gives no interval either: every start would be the same.
            if (TrimBlanks(CustomText).isEmpty() || CustomInterval <= 0) {
                ThePrompts().warning(NoIntervalMessage);
                return false;
            }
        }
        // A refused count is replaced by "1" but still answers false, so the user sees the
        // corrected box before the times are confirmed.
        return LeaveNumPerInterval();
    });
}

QString StartTimeSeries::ConfirmationText() const
{
    return Guarded(Module, 105, QString(), [&] {
        const QString last = TrimBlanks(FormatTimeMs(LastStart(), 13, TimePrecisionOf(CurrentHeader())));
        return QStringLiteral("Published Times will be set for ") + QString::number(NumComps()) +
               QStringLiteral(" Competitors") + QStringLiteral("\r") + QStringLiteral("First competitor  ") +
               FirstStartText + QStringLiteral("\r") + QStringLiteral("Last competitor  ") + last;
    });
}

int StartTimeSeries::AssignStarts(SexType &half) const
{
    return Guarded(Module, 106, 0, [&] {
        // The block is cut to competitors that exist: a block of 0 to 50 in a list of 40 becomes 1
        // to 40.
        const int first = std::max(FirstComp, 1);
        const int last = std::min<int>(LastComp, half.NumberComps);
        if (first > last)
            return 0;
        const int perInterval = std::max(1, NumPerInterval());
        const qint64 interval = IntervalMs();
        // Every time is worked out before any is stored, so a series that runs out of range
        // changes nothing.
        std::vector<qint32> starts;
        qint64 t = StartTime;
        // k counts the places left in the current group. With 2 per interval, 30000 ms and a first
        // start of 36000000, the starts are 36000000, 36000000, 36030000, 36030000.
        int k = perInterval;
        for (int i = first; i <= last; ++i) {
            // Only a time that a competitor really gets is tested; the step made after the last
            // group may pass the limit without harm because t has 64 bits.
            if (t < 0 || t > std::numeric_limits<qint32>::max())
                throw ERangeError("published start beyond the 32-bit range");
            starts.push_back(static_cast<qint32>(t));
            if (k == 1) {
                t += interval;
                k = perInterval;
            } else {
                --k;
            }
        }
        for (int i = first; i <= last; ++i) {
            // The starts vector begins at 0 while the block begins at `first`, hence the shift.
            half.Comp[i].Time[1].AssStart = starts[std::size_t(i - first)];
            MarkCompetitorChanged(half.Comp[i]);
        }
        return last - first + 1;
    });
}

} // namespace pistora
