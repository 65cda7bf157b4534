/*
 * Turns a moment into the status-bar text, decides whether an interval has run out, and counts the
 * holds on timed saving. AutosaveHold raises and lowers one count shared by the whole program, and
 * AutosaveHeld reads it.
 */
#include "core/files/MainClock.h"

#include <QTime>

#include <cmath>

namespace pistora {

namespace {

int &holds()
{
    // Starts at 0 on first use, whatever the order in which static objects are built.
    static int count = 0;
    return count;
}

const char *const DayNames[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
const char *const MonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

} // namespace

QString MainClockText(const QDateTime &now)
{
    // Needs a valid date: dayOfWeek runs from 1 for Monday to 7.
    const QDate d = now.date();
    const QTime t = now.time();
    // 00:05 and 12:05 both give 0 here and show as 12:05.
    int hour = t.hour() % 12;
    if (hour == 0)
        hour = 12;
    return QStringLiteral("%1, %2 %3, %4  %5:%6:%7 %8      ")
        .arg(QLatin1String(DayNames[d.dayOfWeek() - 1]), QLatin1String(MonthNames[d.month() - 1]))
        .arg(d.day())
        .arg(d.year())
        .arg(hour)
        .arg(t.minute(), 2, 10, QChar(u'0'))
        .arg(t.second(), 2, 10, QChar(u'0'))
        .arg(t.hour() < 12 ? QStringLiteral("am") : QStringLiteral("pm"));
}

bool IntervalElapsed(DateTimeValue now, DateTimeValue last, qint32 minutes)
{
    if (minutes <= 0)
        return false;
    // Compared in whole milliseconds: day fractions are not exact, and exactly one interval must
    // not count as passed.
    const qint64 elapsedMs = qint64(std::llround((now - last) * 86400000.0));
    // For 5 minutes the limit is 300000 ms: 300001 passes, 300000 does not.
    return elapsedMs > qint64(minutes) * 60000;
}

AutosaveHold::AutosaveHold()
{
    ++holds();
}

AutosaveHold::~AutosaveHold()
{
    --holds();
}

bool AutosaveHeld()
{
    return holds() > 0;
}

} // namespace pistora
